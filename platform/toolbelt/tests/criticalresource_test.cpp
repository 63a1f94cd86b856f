/*
 * Tests that CriticalResource can be entered again by the thread that holds it while another
 * thread is refused, and that OwnedCriticalResource holds it for a scope. Each enter needs its own
 * leave before others get in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "toolbelt/criticalresource.h"

namespace criticalresource_test {

bool OtherThreadCanEnter(CriticalResource& resource)
{
    bool entered = false;
    // The attempt needs a thread of its own, since the owner's would simply succeed again. The
    // join comes before entered is read.
    std::thread([&] {
        entered = resource.TryEnter();
        if (entered) {
            resource.Leave();
        }
    }).join();
    return entered;
}

TEST(CriticalResource, OwnerReentersWhileOthersAreKeptOut)
{
    CriticalResource resource;
    resource.Enter();
    {
        OwnedCriticalResource nested(resource);
        EXPECT_TRUE(resource.TryEnter());
        EXPECT_FALSE(OtherThreadCanEnter(resource));
        resource.Leave();
    }
    EXPECT_FALSE(OtherThreadCanEnter(resource)) << "still entered once";
    resource.Leave();
    EXPECT_TRUE(OtherThreadCanEnter(resource));
}

TEST(CriticalResource, KeepsTwoThreadsApart)
{
    CriticalResource resource;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    long counter = 0;  // deliberately not atomic

    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            OwnedCriticalResource owned(resource);
            if (++inside != 1) {
                ++overlaps;
            }
            OwnedCriticalResource again(resource);
            ++counter;
            // The count drops while both guards are still held, so the next thread to enter finds
            // 0 and raises it to 1.
            --inside;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(counter, 40000);
}

}  // namespace criticalresource_test
