// Checks of builder parts 16 to 35 of the value table, on their raw rows and
// together with parts 1 to 15: part sizes, unique keys over all 35 parts, the
// layout of the runs, the feature lists of values that features share, and a
// sample of rows field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datamodel/tables/valueenums.h"
#include "datamodel/tables/valuetablerow.h"

namespace valuetablesecondhalf_test {

constexpr std::int32_t AVTE_OPTION = 2;
constexpr int kFirstPart = 1;
constexpr int kFirstPartOfSecondHalf = 16;
constexpr int kLastPart = 35;
// Values above this number are made at run time, never by the table.
constexpr std::int32_t kLastTableValue = 11292;

// The most rows each builder part of the second half enters.
std::size_t MostRowsOf(int part)
{
    if (part >= 16 && part <= 18) {
        return 91;
    }
    if (part == 19) {
        return 26;
    }
    if (part >= 20 && part <= 34) {
        return 91;
    }
    return part == 35 ? 37 : 0;
}

struct PlacedRow {
    int part;
    std::size_t index;  // within its part
    const ValueTableRow* row;
};

const std::vector<PlacedRow>& RowsOfParts(int first, int last)
{
    static std::map<std::pair<int, int>, std::vector<PlacedRow>> cache;
    auto found = cache.find({first, last});
    if (found != cache.end()) {
        return found->second;
    }
    std::vector<PlacedRow> rows;
    for (int part = first; part <= last; ++part) {
        const ValueTablePart p = GetValueTablePart(part);
        for (std::size_t i = 0; i < p.count; ++i) {
            rows.push_back({part, i, &p.rows[i]});
        }
    }
    return cache.emplace(std::make_pair(first, last), std::move(rows)).first->second;
}

const std::vector<PlacedRow>& SecondHalf()
{
    return RowsOfParts(kFirstPartOfSecondHalf, kLastPart);
}

const std::vector<PlacedRow>& WholeTable()
{
    return RowsOfParts(kFirstPart, kLastPart);
}

std::vector<std::int32_t> FeaturesOf(const ValueTableRow& row)
{
    if (row.features == nullptr) {
        return {};
    }
    return std::vector<std::int32_t>(row.features, row.features + row.featureCount);
}

// The feature of a row's run: the last of its list.
std::int32_t RunFeatureOf(const ValueTableRow& row)
{
    return row.featureCount > 0 && row.features != nullptr ? row.features[row.featureCount - 1] : -1;
}

// The name key of the value dictionary: feature in five digits, then the name.
std::string NameKey(std::int32_t feature, const char* keyword)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.5d", static_cast<int>(feature));
    return std::string(digits) + keyword;
}

// Name key -> value over all 35 parts, one key per feature of each row.
const std::map<std::string, std::int32_t>& ByNameKey()
{
    static const auto index = [] {
        std::map<std::string, std::int32_t> m;
        for (const PlacedRow& r : WholeTable()) {
            for (std::int32_t feature : FeaturesOf(*r.row)) {
                m.emplace(NameKey(feature, r.row->keyword), r.row->value);
            }
        }
        return m;
    }();
    return index;
}

const ValueTableRow* FindValue(std::int32_t value)
{
    for (const PlacedRow& r : WholeTable()) {
        if (r.row->value == value) {
            return r.row;
        }
    }
    return nullptr;
}

TEST(ValueTableSecondHalf, PartsStayWithinTheirSizes)
{
    std::size_t secondHalf = 0;
    for (int part = kFirstPartOfSecondHalf; part <= kLastPart; ++part) {
        const ValueTablePart p = GetValueTablePart(part);
        EXPECT_LE(p.count, MostRowsOf(part)) << "part " << part;
        EXPECT_EQ(p.rows == nullptr, p.count == 0) << "part " << part;
        secondHalf += p.count;
    }
    EXPECT_EQ(secondHalf, SecondHalf().size());
    EXPECT_GT(secondHalf, 0u);
    // Both halves together enter 3,067 rows once complete; the first half has
    // all of its 1,366.
    EXPECT_LE(secondHalf, 3067u - 1366u);
    EXPECT_EQ(RowsOfParts(kFirstPart, kFirstPartOfSecondHalf - 1).size(), 1366u);
}

TEST(ValueTableSecondHalf, PartsFillInOrder)
{
    // No part of the second half stays short of its size while a later part
    // already has rows.
    for (int part = kFirstPartOfSecondHalf; part < kLastPart; ++part) {
        if (GetValueTablePart(part + 1).count > 0) {
            EXPECT_EQ(GetValueTablePart(part).count, MostRowsOf(part)) << "part " << part;
        }
    }
}

TEST(ValueTableSecondHalf, AccessorsMatchTheLookup)
{
    using Accessor = ValueTablePart (*)();
    const Accessor accessors[] = {
        GetValueTablePart16, GetValueTablePart17, GetValueTablePart18,
        GetValueTablePart19, GetValueTablePart20,
    };
    int part = kFirstPartOfSecondHalf;
    for (Accessor accessor : accessors) {
        const ValueTablePart a = accessor();
        const ValueTablePart b = GetValueTablePart(part);
        EXPECT_EQ(a.rows, b.rows) << "part " << part;
        EXPECT_EQ(a.count, b.count) << "part " << part;
        EXPECT_GT(a.count, 0u) << "part " << part;
        ++part;
    }
}

TEST(ValueTableSecondHalf, NoValueTwiceInTheWholeTable)
{
    std::map<std::int32_t, int> partOf;
    for (const PlacedRow& r : WholeTable()) {
        const auto inserted = partOf.emplace(r.row->value, r.part);
        EXPECT_TRUE(inserted.second) << r.row->value << " in part " << r.part << " and part "
                                     << inserted.first->second;
    }
}

TEST(ValueTableSecondHalf, NoNameKeyTwiceInTheWholeTable)
{
    // The dictionary's index by feature and value name takes one key per
    // feature of each row; a key twice would fail its construction.
    std::map<std::string, std::int32_t> seen;
    for (const PlacedRow& r : WholeTable()) {
        for (std::int32_t feature : FeaturesOf(*r.row)) {
            const auto inserted = seen.emplace(NameKey(feature, r.row->keyword), r.row->value);
            EXPECT_TRUE(inserted.second) << NameKey(feature, r.row->keyword) << ": " << r.row->value
                                         << " and " << inserted.first->second;
        }
    }
}

TEST(ValueTableSecondHalf, EveryRowIsATableOptionValue)
{
    for (const PlacedRow& r : SecondHalf()) {
        SCOPED_TRACE(::testing::Message() << "part " << r.part << " row " << r.index);
        EXPECT_GT(r.row->value, 5001);
        EXPECT_LE(r.row->value, kLastTableValue);
        EXPECT_EQ(r.row->syntax, AVTE_OPTION);
        ASSERT_NE(r.row->keyword, nullptr);
        const std::string keyword = r.row->keyword;
        EXPECT_GE(keyword.size(), 1u);
        EXPECT_LE(keyword.size(), 48u);
        for (char c : keyword) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << keyword;
        }
        ASSERT_NE(r.row->features, nullptr);
        ASSERT_GE(r.row->featureCount, 1u);
        std::set<std::int32_t> distinct;
        for (std::int32_t feature : FeaturesOf(*r.row)) {
            // Feature 1 belongs to "unspecified" alone; the feature numbers of
            // the table run from 2 to 2454.
            EXPECT_GE(feature, 2);
            EXPECT_LE(feature, 2454);
            EXPECT_TRUE(distinct.insert(feature).second) << "feature " << feature << " twice";
        }
    }
}

TEST(ValueTableSecondHalf, RunsAreGroupedAndAscending)
{
    // Rows of one feature form one run; each run lists its values in ascending
    // order, the runs follow one another by their first value, and every row
    // of a run has the same feature list.
    std::set<std::int32_t> finished;
    std::int32_t runFeature = -1;
    std::int32_t previousValue = 0;
    std::int32_t previousRunStart = 0;
    std::vector<std::int32_t> runFeatures;
    for (const PlacedRow& r : SecondHalf()) {
        SCOPED_TRACE(::testing::Message() << "part " << r.part << " row " << r.index);
        const std::int32_t feature = RunFeatureOf(*r.row);
        if (feature != runFeature) {
            EXPECT_EQ(finished.count(feature), 0u) << "run of " << feature << " resumes";
            if (runFeature != -1) {
                finished.insert(runFeature);
            }
            EXPECT_GT(r.row->value, previousRunStart);
            previousRunStart = r.row->value;
            runFeature = feature;
            runFeatures = FeaturesOf(*r.row);
        } else {
            EXPECT_GT(r.row->value, previousValue);
            EXPECT_EQ(FeaturesOf(*r.row), runFeatures);
        }
        previousValue = r.row->value;
    }
}

TEST(ValueTableSecondHalf, NoFeatureOfTheFirstHalfGetsMoreValues)
{
    // The features of parts 1 to 15 have all their values there, except the
    // one run that goes on in part 16.
    constexpr std::int32_t kRunGoingOn = 2369;
    std::set<std::int32_t> firstHalf;
    for (const PlacedRow& r : RowsOfParts(kFirstPart, kFirstPartOfSecondHalf - 1)) {
        for (std::int32_t feature : FeaturesOf(*r.row)) {
            firstHalf.insert(feature);
        }
    }
    for (const PlacedRow& r : SecondHalf()) {
        for (std::int32_t feature : FeaturesOf(*r.row)) {
            if (feature != kRunGoingOn) {
                EXPECT_EQ(firstHalf.count(feature), 0u)
                    << r.row->value << " \"" << r.row->keyword << "\" of feature " << feature;
            }
        }
    }
}

TEST(ValueTableSecondHalf, NumbersWithoutADictionaryEntryStayOut)
{
    // Numbers that the DEVMODE tables and the configuration mapping use
    // without a value of the dictionary behind them.
    for (std::int32_t value : {5110, 5111, 5130, 5131, 5132, 5133, 5260, 5261, 5423}) {
        EXPECT_EQ(FindValue(value), nullptr) << value;
    }
}

struct PageSize {
    std::int32_t value;
    const char* keyword;
};

// The predefined page sizes of the page-size dictionary, in its load order.
const PageSize kPredefinedPageSizes[] = {
    {6430, "na-letter"}, {6436, "iso-a4"}, {6431, "ledger"}, {6432, "na-legal"}, {6433, "invoice"},
    {6434, "executive"}, {6435, "iso-a3"}, {6437, "iso-a5"}, {6438, "jis-b4"}, {6439, "jis-b5"},
    {6440, "folio"}, {6441, "na-number-10-envelope"}, {6442, "iso-designated-long-envelope-dl"},
    {6443, "iso-c5-envelope-c5"}, {6444, "iso-c4-envelope-c4"}, {6445, "iso-c6-envelope-c6"},
    {6448, "iso-b4"}, {6446, "iso-b5-envelope-b5"}, {6447, "na-3.875x7.5-envelope-monarch"},
    {6449, "jp-hagaki-postcard"}, {6450, "na-letter-cover"}, {6451, "na-12x18"},
    {6515, "12x17_99"}, {6452, "iso-a6"}, {6453, "jp-reply-postcard"}, {6454, "jis-b6"},
    {6455, "iso-b5"}, {6456, "na-5.25x7.25-envelope-a7"}, {6457, "sra3"}, {6458, "iso-a4-wide"},
    {6459, "na-5x7"}, {6460, "iso-b6"}, {6461, "na-8x10"}, {6516, "na-8x10.5"},
    {6518, "iso-a4-tab"}, {6462, "na-3x5"}, {6511, "na-3.5x5.5"}, {6463, "na-4x6"},
    {6464, "na-postcard"}, {6466, "na-6x9"}, {6467, "na-7x10"}, {6468, "na-8x13"},
    {6469, "na-9x14"}, {6470, "na-9.25x11.75-sandrel"}, {6471, "na-9.5x11"}, {6472, "na-2up-6x9"},
    {6473, "na-11x15"}, {6474, "na-12x18.5"}, {6475, "na-12x19"}, {6476, "na-12.6x18.5"},
    {6477, "na-12.6x19.2"}, {6733, "na-12.5x18.5"}, {6478, "na-13x18"}, {6479, "na-13x19"},
    {6513, "12_99x18"}, {6514, "12_99x19"}, {6480, "iso-b3"}, {6481, "iso-a5-wide"},
    {6482, "metric-215x315-spanish-folio"}, {6483, "sra4"}, {6484, "taiwan-815"},
    {6485, "prc-8k-270x390"}, {6486, "taiwan-16K-194x267"}, {6487, "prc-16k-195x270"},
    {6488, "metric-210x270"}, {6489, "metric-210x330"}, {6490, "metric-215x275"},
    {6491, "iso-220x330"}, {6492, "metric-226x310"}, {6493, "metric-252x358"},
    {6494, "metric-310x432"}, {6495, "metric-328x453"}, {6496, "na-6x9-envelope"},
    {6497, "na-9x12-envelope"}, {6499, "metric-220x312-envelope"}, {6500, "na-6x9-envelope-open"},
    {6501, "na-7x10-envelope-open"}, {6502, "metric-178x254-envelope-open"},
    {6503, "iso-c5-envelope-open"}, {6504, "metric-215x330"}, {6505, "na-5.5x7"},
    {6506, "na-4.375x6.5-envelope-5.5"}, {6529, "na-4.375x5.75-envelope-5.5"},
    {6507, "na-3.625x6.5-envelope-6.75"}, {6519, "jp-240x332-envelope-kakugata-2-gou"},
    {6508, "jp-120x235-envelope-choukei-3-gou"}, {6509, "jp-90x205-envelope-choukei-4-gou"},
    {6510, "na-number-9-envelope"}, {6522, "jp-114x162-envelope-youkei-2-gou"},
    {6523, "jp-98x148-envelope-youkei-3-gou"}, {6524, "jp-105x235-envelope-youkei-4-gou"},
    {6525, "jp-229x324-envelope-kakugata-20-gou"}, {6526, "jp-162x229-envelope-kakugata-6-gou"},
    {6527, "jp-120x235-envelope-you-choukei-3-gou"}, {6512, "na-8.5x13.4"},
    {11213, "sa-216x343-oficio"}, {6528, "na-4.25x5.5-postcard"}, {10960, "metric-210x900-banner"},
    {10961, "metric-297x1200-banner"},
};

TEST(ValueTableSecondHalf, EveryPredefinedPageSizeIsAMediaSizeValue)
{
    constexpr std::int32_t kMediaSizeOption = 168;       // tkdv-media-size-option
    constexpr std::int32_t kCoverSheetMediaSize = 374;   // tkdv-lanfax-coversheet-media-size
    constexpr std::int32_t kMediaSizeName = 732;         // media-size-name
    const std::vector<std::int32_t> sharing = {732, 747, 947, 980, 374, 999, 168};
    std::set<std::int32_t> values;
    for (const PageSize& size : kPredefinedPageSizes) {
        SCOPED_TRACE(size.keyword);
        EXPECT_TRUE(values.insert(size.value).second);
        const ValueTableRow* row = FindValue(size.value);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->keyword, size.keyword);
        EXPECT_EQ(row->syntax, AVTE_OPTION);
        EXPECT_EQ(FeaturesOf(*row), sharing);
        EXPECT_EQ(row->featureCount, sharing.size());
        for (std::int32_t feature : {kMediaSizeOption, kCoverSheetMediaSize, kMediaSizeName}) {
            const auto found = ByNameKey().find(NameKey(feature, size.keyword));
            ASSERT_NE(found, ByNameKey().end()) << feature;
            EXPECT_EQ(found->second, size.value);
        }
    }
    EXPECT_EQ(values.size(), 99u);
}

TEST(ValueTableSecondHalf, SampledRowsFieldByField)
{
    struct Case {
        std::int32_t value;
        const char* keyword;
        std::vector<std::int32_t> features;
    };
    const std::vector<std::int32_t> mediaSizes = {732, 747, 947, 980, 374, 999, 168};
    const std::vector<std::int32_t> units = {77, 237, 436, 762, 1119, 1121, 432, 1000, 2358, 1095, 238};
    const std::vector<std::int32_t> trays = {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335, 193};
    const std::vector<std::int32_t> mediaTypes = {859, 2411, 2410, 1065, 175};
    const std::vector<std::int32_t> colourCorrection = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294,
                                                       295, 128, 127, 126, 673, 135, 136, 137, 143};
    const Case cases[] = {
        {5010, "ms-portrait", {2256, 3}},
        {5020, "200 x 200 x 3", {470, 8}},
        {5028, "2400 x 2400 x 3", {470, 8}},
        {5190, "ms-off", {1021, 27}},
        {5410, "collated", {45, 6}},
        {5530, "none", {67, 447, 63}},
        {5971, "monochrome-grayscale", {9, 600, 115}},
        {6018, "monochrome-grayscale", colourCorrection},
        {6019, "automatic", colourCorrection},
        {6520, "sef-paper-only", mediaSizes},
        {6730, "TavikCustom", mediaSizes},
        {6732, "Mixed_Sizes", mediaSizes},
        {6800, "stationery", mediaTypes},
        {6854, "labels-heavyweight", mediaTypes},
        {9228, "archival", mediaTypes},
        {10376, "tab_thick1", mediaTypes},
        {10650, "custom-media-type-1", mediaTypes},
        {7165, "automatic", trays},
        {8260, "post-fuser-inserter", trays},
        {7172, "blended", {156, 372}},
        {7202, "wm-type-text", {158, 373}},
        {7283, "drv-saved-settings-app-settings", {565, 220}},
        {7480, "wm-first-page-only-on", {157}},
        {7490, "drv-units-system-default", units},
        {7492, "drv-units-inches", units},
        {7631, "billing", {938, 239}},
        {7642, "not-installed", {939, 593}},
        {8000, "AM", {344, 41}},
        {8011, "tkdv-margins-none", {813, 311}},
        {8023, "tkdv-20", {317}},
        {8061, "tkdv-20", {314}},
        {10242, "tkdv-40", {955}},
        {10610, "tkdv-20", {1013}},
        {8795, "tavik-simple-1", {1020, 639, 641, 848, 849, 844, 843}},
        {9468, "Yes", {660}},
        {10301, "sync-bw-on", {972, 971}},
        {10443, "tkdv-priv-ui-lanfax-recipient-personal-group", {2317}},
        {10645, "tkdv-priv-ui-lanfax-recipient-device-entry", {2317}},
        {11022, "tkdv-ui-fax-passcode-enable", {1048}},
        {11141, "draft-on", {1091}},
        {11213, "sa-216x343-oficio", mediaSizes},
        {11287, "Enabled", {1154}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const ValueTableRow* row = FindValue(c.value);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->value, c.value);
        EXPECT_STREQ(row->keyword, c.keyword);
        EXPECT_EQ(row->syntax, AVTE_OPTION);
        EXPECT_EQ(row->featureCount, c.features.size());
        EXPECT_EQ(FeaturesOf(*row), c.features);
    }
}

TEST(ValueTableSecondHalf, SharedKeywordsResolveByFeature)
{
    struct Case {
        std::int32_t feature;
        const char* keyword;
        std::int32_t value;
    };
    const Case cases[] = {
        {314, "tkdv-20", 8061}, {317, "tkdv-20", 8023}, {1013, "tkdv-20", 10610},
        {314, "tkdv-28", 8062}, {319, "tkdv-28", 8031},
        {193, "automatic", 7165}, {673, "automatic", 6019}, {671, "automatic", 9517},
        {115, "monochrome-grayscale", 5971}, {9, "monochrome-grayscale", 5971},
        {673, "monochrome-grayscale", 6018}, {143, "monochrome-grayscale", 6018},
        {63, "none", 5530}, {239, "none", 7620}, {673, "none", 6017}, {444, "none", 6930},
        {711, "manual", 9605}, {193, "manual", 9163},
        {175, "stationery-s1", 6817}, {175, "stationery_s1", 10346},
        {156, "background", 7170}, {372, "background", 7170},
        {45, "collated", 5410}, {6, "collated", 5410},
    };
    for (const Case& c : cases) {
        const auto found = ByNameKey().find(NameKey(c.feature, c.keyword));
        ASSERT_NE(found, ByNameKey().end()) << NameKey(c.feature, c.keyword);
        EXPECT_EQ(found->second, c.value) << NameKey(c.feature, c.keyword);
    }
    // A value is found only under the features of its own list.
    EXPECT_EQ(ByNameKey().count(NameKey(46, "collated")), 0u);
    EXPECT_EQ(ByNameKey().count(NameKey(174, "stationery")), 0u);
}

TEST(ValueTableSecondHalf, NamedConstantsName)
{
    struct Case {
        std::int32_t constant;
        std::int32_t value;
        const char* keyword;
    };
    using namespace DataModelValues;
    const Case cases[] = {
        {VAL_NA_LETTER, 6430, "na-letter"},
        {VAL_ISO_A4, 6436, "iso-a4"},
        {VAL_TAVIKCUSTOM, 6730, "TavikCustom"},
        {VAL_MIXED_SIZES, 6732, "Mixed_Sizes"},
        {VAL_200_X_200_X_3, 5020, "200 x 200 x 3"},
        {VAL_DRV_UNITS_MILLIMETERS, 7491, "drv-units-millimeters"},
        {VAL_INPUT_TRAY_AUTOMATIC, 7165, "automatic"},
        {VAL_TKDV_COLOR_OUTPUT_CORRECTION_AUTOMATIC, 6019, "automatic"},
        {VAL_TKDV_MS_PS_MIRRORED_IMAGE_MS_OFF, 5190, "ms-off"},
        {VAL_TKDV_UI_FINSHING_SIMPLE_STAPLE_TKDV_20, 8061, "tkdv-20"},
        {VAL_TKDV_UI_FINSHING_1_STAPLE_TKDV_20, 8023, "tkdv-20"},
        {VAL_MEDIA_TYPE_STATIONERY_S1, 6817, "stationery-s1"},
        {VAL_MEDIA_TYPE_STATIONERY_S1_10346, 10346, "stationery_s1"},
        {VAL_CUSTOM_MEDIA_TYPE_1, 10650, "custom-media-type-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.constant, c.value) << c.keyword;
        const ValueTableRow* row = FindValue(c.value);
        ASSERT_NE(row, nullptr) << c.keyword;
        EXPECT_STREQ(row->keyword, c.keyword);
    }
    // The names of parts 1 to 15 stay as they were.
    EXPECT_EQ(VAL_OUTPUT_BIN_AUTOMATIC, 6380);
    EXPECT_EQ(VAL_PRINT_QUALITY_LEVEL_AUTOMATIC, 5475);
}

}  // namespace valuetablesecondhalf_test
