#include <gtest/gtest.h>

#include "netkit/simpleoid.h"
#include "toolbelt/exceptions.h"

namespace simpleoid_test {

TEST(CSimpleOIDList, RecordsKeepTheirPlaceWhileTheListGrows)
{
    CSimpleOIDList list(1);
    SimpleOID* first = list.AddOID("1.3.6.1.2.1.1.6.0");
    for (int i = 0; i < 100; ++i) {
        list.AddOID("1.3.6.1.2.1.1.5.0");
    }
    SimpleOID copied("1.3.6.1.2.1.1.4.0");
    copied.m_iValue = 7;
    SimpleOID* last = list.AddItem(copied);
    EXPECT_EQ(list.GetSize(), 102);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(first->m_strName, CXString("1.3.6.1.2.1.1.6.0"));
    EXPECT_EQ(list[101], last);
    EXPECT_EQ(last->m_iValue, 7);
    EXPECT_THROW(list[102], ExceptionIndexOutOfBounds);
    EXPECT_THROW(list[-1], ExceptionIndexOutOfBounds);
}

}  // namespace simpleoid_test
