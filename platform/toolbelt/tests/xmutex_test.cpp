// The named lock of the user's processes and threads: one holder at a time,
// names that never leave the lock folder.
#include <gtest/gtest.h>

#include <string>

#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/xmutex.h"

namespace xmutex_test {

TEST(XMutexTest, OneNameExcludesEveryOtherHolderUntilReleased)
{
    tavik::test::TemporaryFolder folder("tavik-root");
    tavik::test::ScopedEnvironment root("TAVIK_ROOT", folder.Path().c_str());
    const CXString name = TavikUtilities::GetUniqueMutexName(CXString("Printer/../x"), CXString("Purpose"));
    EXPECT_EQ(name.ToUtf8().substr(0, 8), "Purpose_");
    EXPECT_EQ(name.GetLength(), 16);
    EXPECT_NE(TavikUtilities::GetUniqueMutexName(CXString("Printer 2"), CXString("Purpose")), name);
    XMutex first(name);
    XMutex second(name);
    ASSERT_TRUE(first.WaitWithRetry(10, 50));
    EXPECT_FALSE(second.WaitWithRetry(10, 50));
    first.Release();
    EXPECT_TRUE(second.WaitWithRetry(10, 50));
    EXPECT_EQ(first.GetPath().find(folder.Path() + "/Locks/"), 0u);
    // A name that could leave the folder is no lock at all.
    XMutex hostile(CXString("../escape"));
    EXPECT_FALSE(hostile.WaitWithRetry(1, 1));
}

}  // namespace xmutex_test
