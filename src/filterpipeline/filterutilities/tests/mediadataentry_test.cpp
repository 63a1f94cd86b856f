#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/tables/valueenums.h"
#include "filterpipeline/filterutilities/mediacolordataentry.h"
#include "filterpipeline/filterutilities/mediatypedataentry.h"
#include "printschematesting.h"

namespace mediadataentry_test {

using namespace printschematesting;
using namespace DataModelValues;

const DataModelIds::tagFeatureEnum kMediaColor = static_cast<DataModelIds::tagFeatureEnum>(174);
const DataModelIds::tagFeatureEnum kMediaType = static_cast<DataModelIds::tagFeatureEnum>(175);

DataModelIds::tagValueEnum Value(std::int32_t number)
{
    return static_cast<DataModelIds::tagValueEnum>(number);
}

// python3's names for the display names: the prefix and the CRC-32 of the
// name's UTF-16LE bytes, one a line.
std::string PythonNames(const std::string& prefix, const std::vector<std::string>& displayNames)
{
    std::string lines;
    for (const std::string& name : displayNames) {
        lines += name + "\n";
    }
    return tavik::test::Python3Output(
        "import sys, zlib\n"
        "for name in open(sys.argv[1], encoding='utf-8').read().splitlines():\n"
        "    print('" +
            prefix + "%d' % zlib.crc32(name.encode('utf-16-le')))\n",
        lines);
}

TEST(MediaColorDataEntry, ColoursMapToTheirPrintSchemaOptions)
{
    const struct {
        std::int32_t value;
        const char* name;
        bool keyword;
        const char* argb;
    } cases[] = {
        {VAL_UNSPECIFIED, "media-color-unspecified", false, ""},
        {VAL_NO_COLOR, "NoColor", true, ""},
        {VAL_MEDIA_COLOR_WHITE, "White", true, "#FFFFFFFF"},
        {VAL_PINK, "Pink", true, "#FFFFC0CB"},
        {VAL_MEDIA_COLOR_YELLOW, "Yellow", true, "#FFFFFF00"},
        {VAL_MEDIA_COLOR_BLUE, "Blue", true, "#FF0000FF"},
        {VAL_MEDIA_COLOR_GREEN, "Green", true, "#FF008000"},
        {VAL_GOLDENROD, "GoldenRod", true, "#FFDAA520"},
        {VAL_MEDIA_COLOR_RED, "Red", true, "#FFFF0000"},
        {VAL_GRAY, "Gray", true, "#FF808080"},
        {VAL_IVORY, "Ivory", true, "#FFFFFFF0"},
        {VAL_MEDIA_COLOR_ORANGE, "Orange", true, "#FFFFA500"},
        {VAL_BUFF, "buff", false, "#FFFEE0C6"},
        {VAL_STATIONERY_LETTERHEAD, "stationery-letterhead", false, ""},
    };
    const MediaColorDataEntry maker;
    for (const auto& c : cases) {
        const DataModelIds::tagValueEnum value = Value(c.value);
        const MediaColorDataEntry entry = maker.GetMediaColorAndPrintSchemaMappings(&value);
        EXPECT_EQ(entry.m_eValue, value);
        EXPECT_EQ(entry.m_strPrintSchemaName.ToUtf8(), c.name) << c.value;
        EXPECT_EQ(entry.m_bIsPrintSchemaKeyword, c.keyword) << c.value;
        EXPECT_EQ(Utf8(entry.m_pszColorArgb), c.argb) << c.value;
        EXPECT_EQ(entry.m_strDisplayName, ValueId(value).GetDisplayString()) << c.value;
    }
    const MediaColorDataEntry empty;
    EXPECT_EQ(empty.m_eValue, DataModelIds::VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(Utf8(empty.m_pszColorArgb), "");
    EXPECT_TRUE(maker.GetMediaColorAndPrintSchemaMappings(nullptr).m_strPrintSchemaName.IsEmpty());
}

TEST(MediaTypeDataEntry, TypesMapToTheirOptionsAndScoredProperties)
{
    const struct {
        std::int32_t value;
        const char* name;
        bool keyword;
        // back coating, front coating, material, pre-printed, pre-punched, recycled
        const char* scored[6];
    } cases[] = {
        {VAL_UNSPECIFIED, "AutoSelect", true, {"", "", "", "", "", ""}},
        {VAL_STATIONERY, "Plain", true, {"None", "None", "Paper", "None", "None", "None"}},
        {VAL_TRANSPARENCY, "Transparency", true, {"", "", "Transparency", "", "", ""}},
        {VAL_PRE_CUT_TABS, "TabStockPreCut", true, {"", "", "", "", "", ""}},
        {VAL_FULL_CUT_TABS, "TabStockFull", true, {"", "", "", "", "", ""}},
        {VAL_LABELS, "Label", true, {"", "", "", "", "", ""}},
        {VAL_ENVELOPE, "EnvelopePlain", true, {"", "", "", "", "", ""}},
        {VAL_BOND, "Bond", true, {"", "", "Paper", "", "", ""}},
        {VAL_CARDSTOCK, "CardStock", true, {"", "", "Paper", "", "", ""}},
        {VAL_MEDIA_TYPE_PHOTOGRAPHIC, "Photographic", true, {"", "", "", "", "", ""}},
        {VAL_ARCHIVAL, "Archive", true, {"", "", "", "", "", ""}},
        {VAL_STATIONERY_LETTERHEAD, "stationery-letterhead", false, {"", "", "Paper", "Letterhead", "", ""}},
        {VAL_STATIONERY_PRE_PUNCHED, "stationery-pre-punched", false, {"", "", "Paper", "", "PrePunched", ""}},
        {VAL_STATIONERY_PRE_PRINTED, "stationery-pre-printed", false, {"", "", "Paper", "PrePrinted", "", ""}},
        {VAL_STATIONERY_RECYCLED, "stationery-recycled", false, {"", "", "Paper", "", "", "Standard"}},
        {VAL_STATIONERY_HEAVYWEIGHT, "stationery-heavyweight", false, {"", "", "", "", "", ""}},
    };
    const MediaTypeDataEntry maker;
    for (const auto& c : cases) {
        const DataModelIds::tagValueEnum value = Value(c.value);
        const MediaTypeDataEntry entry = maker.GetMediaTypeAndPrintSchemaMappings(&value, CXString());
        EXPECT_EQ(entry.m_strPrintSchemaName.ToUtf8(), c.name) << c.value;
        EXPECT_EQ(entry.m_bIsPrintSchemaKeyword, c.keyword) << c.value;
        const WCHAR* scored[] = {entry.m_pszBackCoating, entry.m_pszFrontCoating, entry.m_pszMaterial,
                                 entry.m_pszPrePrinted,  entry.m_pszPrePunched,   entry.m_pszRecycled};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Utf8(scored[i]), c.scored[i]) << c.value << " property " << i;
        }
        EXPECT_EQ(entry.m_nScoredValue, -1);
        EXPECT_EQ(entry.m_strDisplayName, ValueId(value).GetDisplayString())
            << "an empty display name takes the value's";
    }
    const DataModelIds::tagValueEnum bond = Value(VAL_BOND);
    EXPECT_EQ(maker.GetMediaTypeAndPrintSchemaMappings(&bond, "Fine bond").m_strDisplayName, CXString("Fine bond"));

    MediaTypeDataEntry set;
    set.SetScoredProperties(u"a", u"b", u"c", u"d", u"e", u"f", 42);
    EXPECT_EQ(Utf8(set.m_pszRecycled), "f");
    EXPECT_EQ(set.m_nScoredValue, 42);
    const MediaTypeDataEntry copy = set;
    EXPECT_EQ(copy.m_pszBackCoating, set.m_pszBackCoating);
}

TEST(MediaDataEntryCustomNames, AgreeWithZlibOverTheUtf16DisplayName)
{
    // The user's own types: the display name, not the number, decides.
    const std::vector<std::string> typeNames = {"Custom Blue",
                                                "Karton \xC3\xBC"
                                                "ber 300 g",
                                                "A"};
    const MediaTypeDataEntry maker;
    std::string mine;
    for (const std::string& name : typeNames) {
        const DataModelIds::tagValueEnum first = Value(ValueId::kLastTableValue + 1);
        const DataModelIds::tagValueEnum second = Value(20000);
        const MediaTypeDataEntry entry = maker.GetMediaTypeAndPrintSchemaMappings(&first, CXString::FromUtf8(name));
        const MediaTypeDataEntry again = maker.GetMediaTypeAndPrintSchemaMappings(&second, CXString::FromUtf8(name));
        EXPECT_EQ(entry.m_strPrintSchemaName, again.m_strPrintSchemaName);
        EXPECT_FALSE(entry.m_bIsPrintSchemaKeyword);
        EXPECT_EQ(Utf8(entry.m_pszMaterial), "");
        mine += entry.m_strPrintSchemaName.ToUtf8() + "\n";
    }
    // A run-time type without a display name of its own takes its value's.
    const ValueId type = ValueId::CreateNewValue(FeatureId(kMediaType), "tkdv-user-type", "Heavy gloss",
                                                 DataModelIds::VALUE_ENUM_UNSPECIFIED);
    const DataModelIds::tagValueEnum typeValue = type.GetValueEnum();
    mine += maker.GetMediaTypeAndPrintSchemaMappings(&typeValue, CXString()).m_strPrintSchemaName.ToUtf8() + "\n";
    std::vector<std::string> allTypeNames = typeNames;
    allTypeNames.push_back("Heavy gloss");
    EXPECT_EQ(CXString("Custom Blue").GetLength(), 11);
    EXPECT_EQ(mine, PythonNames("CustomType_", allTypeNames));

    // The user's own colours take the display string of their value.
    const std::vector<std::string> colourNames = {"Sea green", "Lachs"};
    const MediaColorDataEntry colours;
    mine.clear();
    int n = 0;
    for (const std::string& name : colourNames) {
        const ValueId made = ValueId::CreateNewValue(FeatureId(kMediaColor),
                                                     CXString::FromUtf8("tkdv-user-colour-" + std::to_string(n++)),
                                                     CXString::FromUtf8(name), DataModelIds::VALUE_ENUM_UNSPECIFIED);
        ASSERT_GT(made.GetValueEnum(), ValueId::kLastTableValue);
        const DataModelIds::tagValueEnum value = made.GetValueEnum();
        const MediaColorDataEntry entry = colours.GetMediaColorAndPrintSchemaMappings(&value);
        EXPECT_EQ(entry.m_strDisplayName.ToUtf8(), name);
        EXPECT_FALSE(entry.m_bIsPrintSchemaKeyword);
        EXPECT_EQ(Utf8(entry.m_pszColorArgb), "");
        mine += entry.m_strPrintSchemaName.ToUtf8() + "\n";
    }
    EXPECT_EQ(mine, PythonNames("CustomColor_", colourNames));
}

}  // namespace mediadataentry_test
