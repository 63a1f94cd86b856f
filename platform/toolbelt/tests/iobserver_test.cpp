/*
 * Pins down how an observer's references and copies behave. Each test makes observers on the spot,
 * asks them for ObserverRef values with a priority, and checks what a reference finds, how
 * references sort and what copying does to identity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "toolbelt/iobserver.h"

namespace iobserver_test {

class CountingObserver : public IObserver {
public:
    void ProcessNotification(const INotification&, std::uint32_t) override { ++calls; }
    int calls = 0;
};

TEST(ObserverRef, IsAWeakLink)
{
    auto observer = std::make_unique<CountingObserver>();
    const ObserverRef ref = observer->GetObserverRef(26009);
    EXPECT_TRUE(ref.DoesObserverExist());
    EXPECT_EQ(ref.GetObserver(), observer.get());
    EXPECT_EQ(ref.GetObserverPriority(), 26009u);
    // The reference outlives its observer here and has to notice: it turns to null instead of
    // keeping the old pointer.
    observer.reset();
    EXPECT_FALSE(ref.DoesObserverExist());
    EXPECT_EQ(ref.GetObserver(), nullptr);
}

TEST(ObserverRef, OrdersByPriorityThenKeepsObserversApart)
{
    CountingObserver a;
    CountingObserver b;
    std::set<ObserverRef> refs{b.GetObserverRef(26001), a.GetObserverRef(26001), a.GetObserverRef(0),
                               a.GetObserverRef(26001)};
    ASSERT_EQ(refs.size(), 3u);  // the same observer at the same priority counts once
    auto it = refs.begin();
    EXPECT_EQ(it->GetObserverPriority(), 0u);
    ++it;
    // b's reference went into the set first, so insertion order does not decide between equal
    // priorities.
    EXPECT_EQ(it->GetObserver(), &a);  // made first
    ++it;
    EXPECT_EQ(it->GetObserver(), &b);
    EXPECT_TRUE(a.GetObserverRef(5) == a.GetObserverRef(5));
    EXPECT_FALSE(a.GetObserverRef(5) == b.GetObserverRef(5));
}

TEST(IObserver, CopyIsANewObserver)
{
    CountingObserver a;
    CountingObserver b(a);
    EXPECT_NE(a.GetObserverId(), b.GetObserverId());
    EXPECT_EQ(b.GetObserverRef(1).GetObserver(), &b);
    // Assignment leaves b its own identity, so its references still lead to b, not a.
    b = a;
    EXPECT_EQ(b.GetObserverRef(1).GetObserver(), &b);
    EXPECT_EQ(a.GetObserverClassNameHeirarchy(), CXString("IObserver"));
}

}  // namespace iobserver_test
