// Attribute paths written as text, turned into setting identifiers, and the
// user interface's pseudo-attribute names.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "settingidtesting.h"

namespace attributestringconverter_test {

using namespace settingidtesting;

// The path again, as the feature names and item numbers of the identifier.
std::string Text(const SettingIdentifier& id)
{
    std::vector<SettingIdentifier> components;
    id.GetComponents(components);
    std::string text;
    for (const SettingIdentifier& component : components) {
        text += (text.empty() ? "" : "/") + FeatureId(component.GetLeafFeatureEnum()).GetUniqueName().ToUtf8();
        if (component.IsLeafAListOfValuesItemId()) {
            text += "/" + std::to_string(component.GetLeafListOfValuesItemIdIndex());
        }
    }
    return text;
}

TEST(AttributeStringConverter, PathsOfNamesAndItemsConvertAndReadBackTheSame)
{
    const struct {
        const char* path;
        SettingIdentifier expected;
    } cases[] = {
        {"media-col/media-type", Id({{210, kNone}, {175, kNone}})},
        {"finishings/2", Id({{144, 2}})},
        {"media-col", Id({{210, kNone}})},
        {"page-overrides/3/media-col/media-type", Id({{199, 3}, {210, kNone}, {175, kNone}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SettingIdentifier result(Id({{5, kNone}}));
        ASSERT_TRUE(AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(CXString(c.path), result));
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(result.IsFeatureIdentifier());
        EXPECT_EQ(Text(result), c.path);
    }
}

TEST(AttributeStringConverter, ANumberBeforeAnyFeatureIsDropped)
{
    SettingIdentifier result;
    EXPECT_TRUE(AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(CXString("2/media-type"),
                                                                                        result));
    EXPECT_EQ(result, Id({{175, kNone}}));
}

TEST(AttributeStringConverter, RefusedPathsLeaveAnEmptyResult)
{
    const char* refused[] = {
        "media-col/no-such-feature",  // a name no feature has, after a good one
        "finishings/32768",           // too large for an item index
        "finishings/65534",
        "finishings/4294967297",      // would wrap in 32 bits
        "finishings/-1",
        "finishings/1x",
        "media-col//media-type",  // an empty segment is no number
        "media-col/",
        "",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        SettingIdentifier result(Id({{5, kNone}}));
        EXPECT_FALSE(AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(CXString(path), result));
        EXPECT_EQ(result, SettingIdentifier());
    }
}

TEST(AttributeStringConverter, TheLargestItemIndexIsTaken)
{
    SettingIdentifier result;
    ASSERT_TRUE(AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(
        CXString("finishings/32767"), result));
    EXPECT_EQ(result.GetLeafListOfValuesItemIdIndex(), SettingIdentifier::kMaxItemIndex);
}

TEST(AttributeStringConverter, HelperAndAliasNamesAreTold)
{
    const struct {
        const char* name;
        bool helper;
    } cases[] = {
        {"stapling.helper", true}, {"media-type.alias", true}, {"a.b.helper", true}, {"helper", false},
        {".helper", false},        {"sides", false},           {"sides.helpers", false}, {"sides.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributeStringConverter().IsHelperAttribute(CXString(c.name)), c.helper);
    }
}

TEST(AttributeStringConverter, ANameWithoutAliasIsItsOwnExpansion)
{
    EXPECT_EQ(AttributeStringConverter().ExpandAliases(CXString("media-type")), CXString("media-type"));
    EXPECT_EQ(AttributeStringConverter().ExpandAliases(CXString("sides")), CXString("sides"));
}

}  // namespace attributestringconverter_test
