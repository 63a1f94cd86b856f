/*
 * These tests pin down the event and thread wrappers: an event stays set for later waits until
 * Reset, WaitForAnyEvent answers with a position in its list, and a ThreadHandle has an ended
 * event that can be waited on with others. Waits that must succeed use INFINITE, so a broken
 * wake-up shows as a hang and not as a failed check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "win/manualresetevent.h"
#include "win/threadhandle.h"

namespace manualresetevent_test {

TEST(ManualResetEvent, StaysSetForEveryWaiterUntilReset)
{
    ManualResetEvent event;
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set();
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(INFINITE));
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.IsSet());
}

TEST(ManualResetEvent, WaitEndsWhenAnotherThreadSetsIt)
{
    ManualResetEvent event;
    std::thread setter([&event] { event.Set(); });
    EXPECT_TRUE(event.Wait(INFINITE));
    setter.join();
}

TEST(WaitForAnyEvent, GivesThePositionOfTheFirstSetEventOrTimesOut)
{
    ManualResetEvent a;
    ManualResetEvent b;
    EXPECT_EQ(WaitForAnyEvent({&a, &b}, 10), WAIT_TIMEOUT);
    b.Set();
    EXPECT_EQ(WaitForAnyEvent({&a, &b}, INFINITE), 1u);
    // A null entry is skipped but keeps its place, so b is found at 2 here and not at 1.
    EXPECT_EQ(WaitForAnyEvent({nullptr, &a, &b}, 0), 2u);
    a.Set();
    EXPECT_EQ(WaitForAnyEvent({&a, &b}, 0), 0u);
}

TEST(ThreadHandle, EndedEventIsSetWhenTheBodyReturnsAndTheDestructorWaits)
{
    ManualResetEvent release;
    std::atomic<bool> ran{false};
    {
        ThreadHandle thread([&] {
            // Holding the body here keeps the thread running through the checks before
            // release.Set(), so they do not depend on timing.
            release.Wait(INFINITE);
            ran = true;
        });
        EXPECT_TRUE(thread.IsRunning());
        EXPECT_FALSE(thread.Wait(10));
        EXPECT_EQ(WaitForAnyEvent({&thread.GetEndedEvent(), &release}, 0), WAIT_TIMEOUT);
        release.Set();
        EXPECT_TRUE(thread.Wait(INFINITE));
        EXPECT_FALSE(thread.IsRunning());
    }
    EXPECT_TRUE(ran);
}

TEST(ThreadHandle, AnEscapingExceptionEndsTheThreadQuietly)
{
    ThreadHandle thread([] { throw 42; });
    EXPECT_TRUE(thread.Wait(INFINITE));
}

}  // namespace manualresetevent_test
