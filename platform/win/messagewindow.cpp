#include "win/messagewindow.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The posted messages of one thread's windows.
struct ThreadMessageQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<PostedMessage> messages;
};

struct MessageWindow {
    std::u16string name;
    std::shared_ptr<ThreadMessageQueue> queue;
    std::shared_ptr<const MessageWindowProcedure> procedure;
};

struct MessageWindowRegistry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, MessageWindow> windows;
    std::uintptr_t nextHandle = 1;
};

MessageWindowRegistry& Windows()
{
    static MessageWindowRegistry registry;
    return registry;
}

std::shared_ptr<ThreadMessageQueue>& CallingThreadQueue()
{
    thread_local std::shared_ptr<ThreadMessageQueue> queue = std::make_shared<ThreadMessageQueue>();
    return queue;
}

std::uintptr_t HandleNumber(HWND window)
{
    return reinterpret_cast<std::uintptr_t>(window);
}

}  // namespace

HWND CreateMessageOnlyWindow(std::u16string_view name, MessageWindowProcedure procedure)
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const std::uintptr_t handle = registry.nextHandle++;
    registry.windows.emplace(handle, MessageWindow{std::u16string(name), CallingThreadQueue(),
                                                   std::make_shared<const MessageWindowProcedure>(std::move(procedure))});
    return reinterpret_cast<HWND>(handle);
}

BOOL DestroyWindow(HWND window)
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.windows.erase(HandleNumber(window)) != 0 ? TRUE : FALSE;
}

std::u16string GetMessageWindowName(HWND window)
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.windows.find(HandleNumber(window));
    return found != registry.windows.end() ? found->second.name : std::u16string();
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<ThreadMessageQueue> queue;
    {
        MessageWindowRegistry& registry = Windows();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.windows.find(HandleNumber(window));
        if (found == registry.windows.end()) {
            return FALSE;
        }
        queue = found->second.queue;
    }
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->messages.push_back(PostedMessage{window, message, wParam, lParam});
    }
    queue->posted.notify_all();
    return TRUE;
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

std::size_t PumpThreadMessages(DWORD timeoutMilliseconds)
{
    ThreadMessageQueue& queue = *CallingThreadQueue();
    std::deque<PostedMessage> taken;
    {
        std::unique_lock<std::mutex> lock(queue.mutex);
        const auto hasMessages = [&queue] { return !queue.messages.empty(); };
        if (timeoutMilliseconds == INFINITE) {
            queue.posted.wait(lock, hasMessages);
        } else {
            queue.posted.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), hasMessages);
        }
        taken.swap(queue.messages);
    }
    std::size_t dispatched = 0;
    for (const PostedMessage& posted : taken) {
        // Looked up again for every message: an earlier procedure may have
        // destroyed the window.
        std::shared_ptr<const MessageWindowProcedure> procedure;
        {
            MessageWindowRegistry& registry = Windows();
            std::lock_guard<std::mutex> lock(registry.mutex);
            const auto found = registry.windows.find(HandleNumber(posted.window));
            if (found != registry.windows.end()) {
                procedure = found->second.procedure;
            }
        }
        if (procedure != nullptr) {
            (*procedure)(posted.window, posted.message, posted.wParam, posted.lParam);
            ++dispatched;
        }
    }
    return dispatched;
}
