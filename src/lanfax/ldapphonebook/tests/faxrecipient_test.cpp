/*
 * Checks how text is copied into the fixed-size fields of a FAX_RECIPIENT and read back, and how
 * such records compare when a set holds them through shared pointers.
 */
#include "lanfax/ldapphonebook/faxrecipient.h"

#include <gtest/gtest.h>

#include <set>

namespace faxrecipient_test {

TEST(FaxRecipient, FieldsAreCutAndAlwaysTerminated)
{
    FAX_RECIPIENT recipient{};
    // 40 characters go in and 31 come back: index 31 is kept for the terminator.
    CopyToFaxRecipientField(recipient.name, CXString(u'x', 40));
    EXPECT_EQ(FaxRecipientFieldText(recipient.name), CXString(u'x', 31));
    EXPECT_EQ(recipient.name[31], 0);
    CopyToFaxRecipientField(recipient.emailAddress, "someone@example.test", 4);
    EXPECT_EQ(FaxRecipientFieldText(recipient.emailAddress), CXString("some"));
    // A shorter text leaves nothing of a longer one behind.
    CopyToFaxRecipientField(recipient.name, "Ann");
    // Index 3 ends "Ann"; index 4 held an x before, which a copy that stopped at the terminator
    // would leave.
    EXPECT_EQ(recipient.name[4], 0);
    EXPECT_EQ(FaxRecipientFieldText(recipient.name), CXString("Ann"));
}

TEST(FaxRecipient, ListsOrderRecordsByTheirFields)
{
    auto make = [](std::int32_t id, const char* name) {
        TvkSharedPtr<FAX_RECIPIENT> recipient(new FAX_RECIPIENT{});
        recipient->id = id;
        CopyToFaxRecipientField(recipient->name, name);
        return recipient;
    };
    // The comparison looks at the records, not at their addresses, so the second "Amy" is dropped
    // although it is another object. The id decides first and then the name: 1 Zoe, 2 Amy, 2 Bob.
    std::set<TvkSharedPtr<FAX_RECIPIENT>, SharedPtrCompare> ordered;
    ordered.insert(make(2, "Bob"));
    ordered.insert(make(1, "Zoe"));
    ordered.insert(make(2, "Amy"));
    ordered.insert(make(2, "Amy"));
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(FaxRecipientFieldText((*ordered.begin())->name), CXString("Zoe"));
    EXPECT_EQ(FaxRecipientFieldText((*std::next(ordered.begin()))->name), CXString("Amy"));
    EXPECT_TRUE(*make(3, "Ann") == *make(3, "Ann"));
}

}  // namespace faxrecipient_test
