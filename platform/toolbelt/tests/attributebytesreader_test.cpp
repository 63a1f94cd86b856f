// The typed reads of an attribute-bytes reader over the list its derived
// class supplies.
#include <gtest/gtest.h>

#include "attributebytestesting.h"
#include "toolbelt/attributebytesreader.h"

namespace attributebytesreader_test {

using namespace attributebytestesting;

TEST(AttributeBytesReader, ReadsByKindWithTheDefaultForAbsentSettings)
{
    const ListReader reader(Raw({
        OptionEntry(52, 6001, false),
        IntegerEntry(2, 4),
        Entry(Feature(3), std::make_unique<AttributeBytesBooleanValue>(true, true)),
        Entry(Feature(4), std::make_unique<AttributeBytesStringValue>("Floor 3", true)),
        ListEntry(144, 0, Raw({OptionEntry(0, 28)})),
    }));
    // Reused by the calls below with changing expectations, so a call that left it untouched would
    // be caught by the next check.
    bool found = false;
    // Entry 52 is marked unspecified and is read all the same: the value 6001 comes back and found
    // is true. The flag matters to IsSpecifiedInAttributeBytes, which says false for it further
    // down.
    EXPECT_EQ(reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(52), &found, 7), 6001);
    EXPECT_TRUE(found);
    EXPECT_EQ(reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(53), &found, 7), 7);
    EXPECT_FALSE(found);
    // With neither a flag nor a default given, an absent option reads as 5001.
    EXPECT_EQ(reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(53)), 5001);
    EXPECT_EQ(reader.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(2), &found, -1), 4);
    EXPECT_TRUE(found);
    // Feature 3 is in the list but holds a boolean. A value of another kind counts as absent, so
    // the default comes back and found is cleared.
    EXPECT_EQ(reader.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(3), &found, -1), -1);
    EXPECT_FALSE(found);
    EXPECT_TRUE(reader.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(3)));
    // The found pointer may be null when the caller needs nothing but the value or its default.
    EXPECT_TRUE(reader.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(9), nullptr, true));
    EXPECT_EQ(reader.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(4)), CXString("Floor 3"));
    EXPECT_EQ(reader.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(2), &found, "none"), CXString("none"));
    EXPECT_FALSE(found);

    EXPECT_FALSE(reader.IsSpecifiedInAttributeBytes(AttributeBytesFeatureId(52)));
    EXPECT_TRUE(reader.IsSpecifiedInAttributeBytes(AttributeBytesFeatureId(2)));
    // An absent feature gives the same answer as one that is present but marked unspecified.
    EXPECT_FALSE(reader.IsSpecifiedInAttributeBytes(AttributeBytesFeatureId(99)));

    const auto finishings = reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(144));
    // An ASSERT, because the next line goes through the pointer and the test has to stop here if
    // it is null.
    ASSERT_NE(finishings, nullptr);
    EXPECT_EQ(finishings->GetOptionValue(AttributeBytesFeatureId(0)), 28);
    // A value that is not a list gives a null pointer, so callers must test the result before they
    // use it.
    EXPECT_EQ(reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(2)), nullptr);
}

TEST(AttributeBytesReader, GivesTheNameOfAnOptionHeldByNameOnly)
{
    const ListReader reader(Raw({
        NewOptionEntry(1112, CXString("Dept-42")),
        OptionEntry(246, 7681),
        IntegerEntry(733, 5),
    }));
    // This read has no found flag. An empty string is the one sign that there is no name, whatever
    // the reason.
    EXPECT_EQ(reader.GetNewValueIdFromAttributeBytes(AttributeBytesFeatureId(1112)), CXString("Dept-42"));
    // A value of the tables, a value of another kind and an absent one have no name here.
    EXPECT_EQ(reader.GetNewValueIdFromAttributeBytes(AttributeBytesFeatureId(246)), CXString());
    EXPECT_EQ(reader.GetNewValueIdFromAttributeBytes(AttributeBytesFeatureId(733)), CXString());
    EXPECT_EQ(reader.GetNewValueIdFromAttributeBytes(AttributeBytesFeatureId(245)), CXString());
}

}  // namespace attributebytesreader_test
