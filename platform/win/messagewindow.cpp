/*
 * Gives each thread a queue of posted messages and runs the window procedures when that thread
 * pumps. A process-wide registry under one mutex maps handle numbers to windows and holds the
 * timers and the message clock; a window and its timers share the queue of the thread that created
 * the window. PostMessageW finds the queue through the registry and appends to it.
 * PumpThreadMessages adds WM_TIMER for due timers, takes the whole queue and calls the procedures
 * with no lock held. Waits on the message clock sleep in real time and are woken through a shared
 * event when the clock is replaced or moved.
 */
#include "win/messagewindow.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

#include "win/headlessuser.h"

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
    // An eventfd, made when a main loop first asks for it; -1 until then.
    int descriptor = -1;
    ~ThreadMessageQueue()
    {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
};

struct MessageWindow {
    std::u16string name;
    std::shared_ptr<ThreadMessageQueue> queue;
    // Shared, so that a call in progress keeps its procedure alive even when the procedure
    // destroys its own window.
    std::shared_ptr<const MessageWindowProcedure> procedure;
};

struct WindowTimer {
    std::uintptr_t window;
    UINT_PTR id;
    std::uint64_t period;
    // An absolute time on the message clock, not a remaining time; SetMessageClock has to work it
    // out anew when the clock changes.
    std::uint64_t due;
    std::shared_ptr<ThreadMessageQueue> queue;
};

struct MessageWindowRegistry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, MessageWindow> windows;
    // Starts at 1, so that a null handle, number 0, never names a window.
    std::uintptr_t nextHandle = 1;
    std::vector<WindowTimer> timers;
    // Empty means the steady clock. It is called with the registry's lock held, so it must not
    // call back into functions that take that lock, such as GetMessageClockTime.
    MessageClock clock;
    // The clock's milliseconds per real one (at least 1).
    std::uint32_t rate = 1;
    // Set when the clock is replaced or moved, for the waits on it that
    // began before; a later wait takes a fresh one. Null until a wait needs it.
    std::shared_ptr<ManualResetEvent> moved;
};

MessageWindowRegistry& Windows()
{
    static MessageWindowRegistry registry;
    return registry;
}

std::shared_ptr<ThreadMessageQueue>& CallingThreadQueue()
{
    // The thread holds one reference and its windows and timers hold others, so a window that
    // outlives its thread still has a queue to post to.
    thread_local std::shared_ptr<ThreadMessageQueue> queue = std::make_shared<ThreadMessageQueue>();
    return queue;
}

std::uintptr_t HandleNumber(HWND window)
{
    return reinterpret_cast<std::uintptr_t>(window);
}

// The registry's lock is held.
std::uint64_t MessageClockNow(const MessageWindowRegistry& registry)
{
    if (registry.clock) {
        return registry.clock();
    }
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Queues WM_TIMER for the calling thread's timers that are due and starts
// their next periods; returns how long until the next one is due (none:
// the largest value).
std::uint64_t QueueDueTimers(const std::shared_ptr<ThreadMessageQueue>& queue)
{
    MessageWindowRegistry& registry = Windows();
    // Collected here and queued after the registry's lock is released, so that the registry's and
    // the queue's locks are not held together.
    std::vector<PostedMessage> due;
    std::uint64_t untilNext = UINT64_MAX;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        const std::uint64_t now = MessageClockNow(registry);
        for (WindowTimer& timer : registry.timers) {
            if (timer.queue != queue) {
                continue;
            }
            if (timer.due <= now) {
                due.push_back(PostedMessage{reinterpret_cast<HWND>(timer.window), WM_TIMER, timer.id, 0});
                // Counted from now and not from the missed time, so a late pump gives one message
                // however many periods have passed. A timer of period 10 due at 100 and pumped at
                // 135 queues one WM_TIMER and is next due at 145.
                timer.due = now + timer.period;
            }
            untilNext = std::min(untilNext, timer.due - std::min(timer.due, now));
        }
    }
    if (!due.empty()) {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->messages.insert(queue->messages.end(), due.begin(), due.end());
    }
    return untilNext;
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
    const std::uintptr_t number = HandleNumber(window);
    // The timers go with the window. Messages already queued stay in the queue, and the pump drops
    // them when it no longer finds the window.
    std::erase_if(registry.timers, [number](const WindowTimer& timer) { return timer.window == number; });
    return registry.windows.erase(number) != 0 ? TRUE : FALSE;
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
    // This copy keeps the queue, and with it the descriptor written to below, alive after the
    // registry's lock is released, even if the window is destroyed meanwhile.
    std::shared_ptr<ThreadMessageQueue> queue;
    {
        MessageWindowRegistry& registry = Windows();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.windows.find(HandleNumber(window));
        if (found != registry.windows.end()) {
            queue = found->second.queue;
        }
    }
    // A running dialog of the headless user interface takes its posts itself.
    if (!queue) {
        return PostToHeadlessDialog(window, message, wParam, lParam) ? TRUE : FALSE;
    }
    int descriptor = -1;
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->messages.push_back(PostedMessage{window, message, wParam, lParam});
        descriptor = queue->descriptor;
    }
    queue->posted.notify_all();
    if (descriptor >= 0) {
        const std::uint64_t one = 1;
        // Written after the message is in the queue, so that a loop woken by the descriptor finds
        // it there. The result is not needed: a counter too full to add to is readable already.
        [[maybe_unused]] const ssize_t written = write(descriptor, &one, sizeof(one));
    }
    return TRUE;
}

bool CallMessageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer)
{
    std::shared_ptr<const MessageWindowProcedure> procedure;
    {
        MessageWindowRegistry& registry = Windows();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.windows.find(HandleNumber(window));
        // A window of another thread is treated like a missing one, so that a procedure does not
        // run outside its owner's thread; the answer is then left untouched.
        if (found == registry.windows.end() || found->second.queue != CallingThreadQueue()) {
            return false;
        }
        procedure = found->second.procedure;
    }
    // Called without the registry's lock, since a procedure that posts, sets a timer or destroys a
    // window takes that lock itself.
    answer = (*procedure)(window, message, wParam, lParam);
    return true;
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

std::size_t PumpThreadMessages(DWORD timeoutMilliseconds)
{
    const std::shared_ptr<ThreadMessageQueue> owned = CallingThreadQueue();
    ThreadMessageQueue& queue = *owned;
    std::deque<PostedMessage> taken;
    // Done before the wait, so that a timer already due ends it at once with its message.
    const std::uint64_t untilTimer = QueueDueTimers(owned);
    {
        std::unique_lock<std::mutex> lock(queue.mutex);
        const auto hasMessages = [&queue] { return !queue.messages.empty(); };
        // The one case without any limit. In the other branch at least one of the two times is
        // finite, so UINT64_MAX never reaches wait_for, where it would not fit the signed
        // duration.
        if (timeoutMilliseconds == INFINITE && untilTimer == UINT64_MAX) {
            queue.posted.wait(lock, hasMessages);
        } else {
            // A timer that falls due ends the wait as a posted message would.
            const std::uint64_t wait = std::min<std::uint64_t>(
                untilTimer, timeoutMilliseconds == INFINITE ? UINT64_MAX : timeoutMilliseconds);
            const bool woken = queue.posted.wait_for(lock, std::chrono::milliseconds(wait), hasMessages);
            // A wait shorter than the timeout was cut by a timer: with 30 until the timer and a
            // timeout of 100, it lasts 30 and the timer's message has to be queued now. The lock
            // is released first because QueueDueTimers locks the same mutex.
            if (!woken && wait < timeoutMilliseconds) {
                lock.unlock();
                QueueDueTimers(owned);
                lock.lock();
            }
        }
        if (queue.descriptor >= 0) {
            // Emptied with the queue, under its lock: a post after this
            // makes it readable again.
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = read(queue.descriptor, &count, sizeof(count));
        }
        // The messages run from this local queue after the lock is released, since a procedure
        // that posts to its own thread would otherwise block on the mutex its thread holds.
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

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT periodMilliseconds, void* timerProcedure)
{
    if (id == 0 || timerProcedure != nullptr) {
        return 0;
    }
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const std::uintptr_t number = HandleNumber(window);
    const auto found = registry.windows.find(number);
    if (found == registry.windows.end()) {
        return 0;
    }
    // Removing the old timer first makes a second call with the same id a restart, with a full
    // period from now, and keeps a window from having two timers of one id.
    std::erase_if(registry.timers,
                  [number, id](const WindowTimer& timer) { return timer.window == number && timer.id == id; });
    const std::uint64_t now = MessageClockNow(registry);
    // The timer takes the window's queue and not the caller's, so WM_TIMER reaches the owner
    // thread whichever thread sets the timer.
    registry.timers.push_back(WindowTimer{number, id, periodMilliseconds, now + periodMilliseconds,
                                          found->second.queue});
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const std::uintptr_t number = HandleNumber(window);
    // Only the timer goes: a WM_TIMER it has already put in the queue is still delivered.
    const std::size_t removed = std::erase_if(
        registry.timers, [number, id](const WindowTimer& timer) { return timer.window == number && timer.id == id; });
    return removed != 0 ? TRUE : FALSE;
}

// The registry's lock is held.
void WakeMessageClockWaits(MessageWindowRegistry& registry)
{
    if (registry.moved) {
        registry.moved->Set();
        // The event is never reset. Waits that began earlier hold their own reference and see it
        // set; a later wait must get a new one, or it would wake at once on every round.
        registry.moved.reset();
    }
}

void SetMessageClock(MessageClock clock, std::uint32_t rate)
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.clock = std::move(clock);
    // Without a clock of its own the registry counts real time, so the given rate is ignored. A
    // rate of 0 becomes 1 as well, which the division in WaitForAnyEventOnMessageClock relies on.
    registry.rate = registry.clock && rate > 1 ? rate : 1;
    WakeMessageClockWaits(registry);
    // The periods running go on from the new clock's now.
    const std::uint64_t now = MessageClockNow(registry);
    // Due times of the old clock mean nothing on the new one, so each timer starts a whole period
    // again: with period 500 and a new clock at 2000 it is due at 2500, however little was left
    // before.
    for (WindowTimer& timer : registry.timers) {
        timer.due = now + timer.period;
    }
}

int GetThreadMessageDescriptor()
{
    ThreadMessageQueue& queue = *CallingThreadQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (queue.descriptor < 0) {
        // Posts made before the descriptor existed wrote nothing to it, so it starts readable when
        // messages already wait. The queue owns it and closes it. If eventfd fails, -1 is returned
        // and the next call tries again.
        queue.descriptor = eventfd(queue.messages.empty() ? 0 : 1, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    return queue.descriptor;
}

std::uint64_t GetMillisecondsToNextTimer()
{
    const std::shared_ptr<ThreadMessageQueue> queue = CallingThreadQueue();
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const std::uint64_t now = MessageClockNow(registry);
    std::uint64_t untilNext = UINT64_MAX;
    for (const WindowTimer& timer : registry.timers) {
        if (timer.queue == queue) {
            // The inner minimum keeps the unsigned difference from wrapping for an overdue timer:
            // due at 90 with now at 100 gives 90 - 90 = 0.
            untilNext = std::min(untilNext, timer.due - std::min(timer.due, now));
        }
    }
    return untilNext;
}

std::uint64_t GetMessageClockTime()
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return MessageClockNow(registry);
}

void MessageClockMoved()
{
    MessageWindowRegistry& registry = Windows();
    std::lock_guard<std::mutex> lock(registry.mutex);
    WakeMessageClockWaits(registry);
}

DWORD WaitForAnyEventOnMessageClock(std::initializer_list<const ManualResetEvent*> events, DWORD clockMilliseconds)
{
    if (clockMilliseconds == INFINITE) {
        return WaitForAnyEvent(events, INFINITE);
    }
    MessageWindowRegistry& registry = Windows();
    std::uint64_t deadline = 0;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        deadline = MessageClockNow(registry) + clockMilliseconds;
    }
    std::vector<const ManualResetEvent*> waited(events);
    // A last slot for the event that tells of a changed clock. Being behind the caller's events,
    // it leaves their positions as they were.
    waited.push_back(nullptr);
    for (;;) {
        std::shared_ptr<ManualResetEvent> moved;
        std::uint64_t now = 0;
        std::uint64_t rate = 1;
        {
            std::lock_guard<std::mutex> lock(registry.mutex);
            if (!registry.moved) {
                registry.moved = std::make_shared<ManualResetEvent>();
            }
            // Taken under the same lock as the clock's reading: a replacement or MessageClockMoved
            // after this sets the very event held here, so no change is missed between the reading
            // and the wait.
            moved = registry.moved;
            now = MessageClockNow(registry);
            rate = registry.rate;
        }
        if (now >= deadline) {
            // The slot may still point to the previous round's event, which is no longer held, so
            // it is removed before this last look. An event set by now still wins over
            // WAIT_TIMEOUT.
            waited.pop_back();
            return WaitForAnyEvent(waited, 0);
        }
        // The real time the rest takes on the clock, rounded up: the clock
        // is read again when it is up, or sooner when the clock moved.
        const std::uint64_t real = (deadline - now + rate - 1) / rate;
        // The local reference keeps the event alive during the wait. As an example of the sleep,
        // 1000 left at rate 60 gives (1000 + 59) / 60 = 17 real milliseconds, as 16 would cover
        // only 960.
        waited.back() = moved.get();
        const DWORD woken =
            WaitForAnyEvent(waited, static_cast<DWORD>(std::min<std::uint64_t>(real, INFINITE - 1)));
        // True only for the caller's events: with two of them the size is 3, so positions 0 and 1
        // return, while 2, the changed clock, goes round again as a timeout does.
        if (woken != WAIT_TIMEOUT && woken + 1 < waited.size()) {
            return woken;
        }
    }
}
