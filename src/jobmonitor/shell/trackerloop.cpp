/*
 * Joins the thread's message windows to GLib's main loop. A custom source wakes the loop when the
 * message descriptor is readable or a timer is due, and its dispatch pumps the messages; watched
 * descriptors are further sources on the same context, with their functions owned by the loop
 * object. The message clock may run faster than real time, so the source divides timer waits by
 * the rate. InstallMessageClock and the constructor take that rate separately and need the same
 * value, or the waits do not fit the clock.
 */
#include "jobmonitor/shell/trackerloop.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <glib-unix.h>
#include <glib.h>

#include "win/messagewindow.h"

namespace {

TrackerLoop* g_currentLoop = nullptr;

// The source of the thread's message windows: readable while posts wait,
// due when a timer is.
struct LoopMessageSource {
    GSource base;
    gpointer descriptorTag;
    int rate;
};

// Tells GLib how long it may sleep: not at all when a timer is due, without limit when there is
// none (UINT64_MAX), else until the next timer. At rate 20 a timer 50 ms away gives (50 + 19) / 20
// = 3 real ms; rounding down to 2 would wake the loop at 40, before the timer is due.
gboolean LoopMessagePrepare(GSource* source, gint* timeout)
{
    const auto* messages = reinterpret_cast<LoopMessageSource*>(source);
    const std::uint64_t untilTimer = GetMillisecondsToNextTimer();
    if (untilTimer == 0) {
        *timeout = 0;
        return TRUE;
    }
    if (untilTimer == UINT64_MAX) {
        *timeout = -1;
        return FALSE;
    }
    // Message-clock milliseconds in real ones, rounded up.
    const std::uint64_t real = (untilTimer + static_cast<std::uint64_t>(messages->rate) - 1) /
                               static_cast<std::uint64_t>(messages->rate);
    *timeout = static_cast<gint>(std::min<std::uint64_t>(real, INT_MAX));
    return FALSE;
}

// The timer is asked about again because it can fall due during the poll, when the descriptor
// shows nothing.
gboolean LoopMessageCheck(GSource* source)
{
    const auto* messages = reinterpret_cast<LoopMessageSource*>(source);
    return (g_source_query_unix_fd(source, messages->descriptorTag) & G_IO_IN) != 0 ||
           GetMillisecondsToNextTimer() == 0;
}

gboolean LoopMessageDispatch(GSource*, GSourceFunc, gpointer)
{
    PumpThreadMessages(0);
    // Removing the source here would end message delivery after the first dispatch.
    return G_SOURCE_CONTINUE;
}

GSourceFuncs g_loopMessageFuncs = {LoopMessagePrepare, LoopMessageCheck, LoopMessageDispatch, nullptr, nullptr,
                                   nullptr};

gboolean LoopWatchReady(gint, GIOCondition, gpointer data)
{
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_CONTINUE;
}

}  // namespace

struct TrackerLoop::Impl {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GSource* messages = nullptr;
    // Each function has its own allocation, so the raw pointer GLib holds stays good when the
    // vector grows.
    std::vector<std::unique_ptr<std::function<void()>>> watches;
    std::vector<guint> watchIds;
};

int TrackerLoop::ClockRateFromEnvironment()
{
    const char* text = std::getenv("TAVIK_MESSAGE_CLOCK_RATE");
    // Four characters hold the largest rate, 1000, and keep atoi far from overflow. "0020" still
    // reads as 20.
    if (text == nullptr || *text == '\0' || std::string(text).size() > 4) {
        return 1;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return 1;
        }
    }
    const int rate = std::atoi(text);
    return rate >= 1 && rate <= 1000 ? rate : 1;
}

void TrackerLoop::InstallMessageClock(int rate)
{
    if (rate <= 1) {
        SetMessageClock(nullptr);
        return;
    }
    // Only the time passed since this moment is multiplied, so the clock starts at the steady
    // clock's reading without a jump: 3 real seconds at rate 20 move it 60 s.
    const auto start = std::chrono::steady_clock::now();
    const auto startMilliseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count());
    SetMessageClock([start, startMilliseconds, rate] {
        const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return startMilliseconds + static_cast<std::uint64_t>(passed.count()) * static_cast<std::uint64_t>(rate);
    }, static_cast<std::uint32_t>(rate));
}

// The rate is kept at 1 or more because LoopMessagePrepare divides by it.
TrackerLoop::TrackerLoop(int clockRate) : m_impl(std::make_unique<Impl>()), m_rate(clockRate < 1 ? 1 : clockRate)
{
    m_impl->context = g_main_context_ref_thread_default();
    m_impl->loop = g_main_loop_new(m_impl->context, FALSE);
    m_impl->messages = g_source_new(&g_loopMessageFuncs, sizeof(LoopMessageSource));
    auto* messages = reinterpret_cast<LoopMessageSource*>(m_impl->messages);
    // Set before the source is attached: g_source_new fills the structure with zeros, and a zero
    // rate would be a division by zero.
    messages->rate = m_rate;
    messages->descriptorTag = g_source_add_unix_fd(m_impl->messages, GetThreadMessageDescriptor(), G_IO_IN);
    g_source_attach(m_impl->messages, m_impl->context);
    g_currentLoop = this;
}

TrackerLoop::~TrackerLoop()
{
    // A loop constructed later has taken the pointer over and keeps it.
    if (g_currentLoop == this) {
        g_currentLoop = nullptr;
    }
    for (const guint id : m_impl->watchIds) {
        g_source_remove(id);
    }
    g_source_destroy(m_impl->messages);
    g_source_unref(m_impl->messages);
    g_main_loop_unref(m_impl->loop);
    g_main_context_unref(m_impl->context);
}

void TrackerLoop::WatchDescriptor(int descriptor, std::function<void()> onReadable)
{
    m_impl->watches.push_back(std::make_unique<std::function<void()>>(std::move(onReadable)));
    GSource* source = g_unix_fd_source_new(descriptor, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP));
    // GLib calls a descriptor source's function with descriptor, condition and data, so
    // LoopWatchReady has that signature despite the cast to GSourceFunc.
    g_source_set_callback(source, reinterpret_cast<GSourceFunc>(reinterpret_cast<void*>(&LoopWatchReady)),
                          m_impl->watches.back().get(), nullptr);
    m_impl->watchIds.push_back(g_source_attach(source, m_impl->context));
    // The context holds its own reference once the source is attached.
    g_source_unref(source);
}

void TrackerLoop::Run()
{
    g_main_loop_run(m_impl->loop);
}

void TrackerLoop::Quit()
{
    g_main_loop_quit(m_impl->loop);
}

TrackerLoop* TrackerLoop::Current()
{
    return g_currentLoop;
}
