// Checks of the generated value table on its raw rows, builder parts 1 to 15:
// counts, keys, runs, order, keyword spelling, the named constants, and a
// sample of rows field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/tables/valueenums.h"
#include "datamodel/tables/valuetablerow.h"

namespace valuetable_test {

constexpr std::int32_t AVTE_OPTION = 2;
constexpr int kFirstPart = 1;
constexpr int kLastPart = 15;

static_assert(DataModelValues::VAL_UNSPECIFIED == 5001);

struct PlacedRow {
    int part;
    std::size_t index;  // within its part
    const ValueTableRow* row;
};

std::int32_t FeatureOf(const ValueTableRow& row)
{
    return row.featureCount > 0 && row.features != nullptr ? row.features[0] : -1;
}

// Every row of parts 1 to 15 in entry order.
const std::vector<PlacedRow>& AllRows()
{
    static const std::vector<PlacedRow> rows = [] {
        std::vector<PlacedRow> all;
        for (int part = kFirstPart; part <= kLastPart; ++part) {
            const ValueTablePart p = GetValueTablePart(part);
            for (std::size_t i = 0; i < p.count; ++i) {
                all.push_back({part, i, &p.rows[i]});
            }
        }
        return all;
    }();
    return rows;
}

// The name key of the value dictionary: feature in five digits, then the name.
std::string NameKey(std::int32_t feature, const char* keyword)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.5d", static_cast<int>(feature));
    return std::string(digits) + keyword;
}

// (feature, keyword) -> value, exactly as spelled.
const std::map<std::pair<std::int32_t, std::string>, std::int32_t>& ByFeatureAndKeyword()
{
    static const auto index = [] {
        std::map<std::pair<std::int32_t, std::string>, std::int32_t> m;
        for (const PlacedRow& r : AllRows()) {
            m.emplace(std::make_pair(FeatureOf(*r.row), std::string(r.row->keyword)), r.row->value);
        }
        return m;
    }();
    return index;
}

// The values of one feature in entry order.
std::vector<std::int32_t> ValuesOf(std::int32_t feature)
{
    std::vector<std::int32_t> values;
    for (const PlacedRow& r : AllRows()) {
        if (FeatureOf(*r.row) == feature) {
            values.push_back(r.row->value);
        }
    }
    return values;
}

TEST(ValueTable, RowCountsPerPart)
{
    struct Case {
        int part;
        std::size_t count;
    };
    const Case cases[] = {
        {1, 92}, {2, 91}, {3, 91}, {4, 91}, {5, 91}, {6, 91}, {7, 91}, {8, 91},
        {9, 91}, {10, 91}, {11, 91}, {12, 91}, {13, 91}, {14, 91}, {15, 91},
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        const ValueTablePart p = GetValueTablePart(c.part);
        EXPECT_EQ(p.count, c.count) << "part " << c.part;
        EXPECT_NE(p.rows, nullptr) << "part " << c.part;
        total += p.count;
    }
    EXPECT_EQ(total, 1366u);
    EXPECT_EQ(AllRows().size(), 1366u);
}

TEST(ValueTable, PartNumbersOutsideTheTableAreEmpty)
{
    for (int part : {-1, 0, 36, 100}) {
        const ValueTablePart p = GetValueTablePart(part);
        EXPECT_EQ(p.count, 0u) << "part " << part;
        EXPECT_EQ(p.rows, nullptr) << "part " << part;
    }
}

TEST(ValueTable, AccessorsMatchTheLookup)
{
    using Accessor = ValueTablePart (*)();
    const Accessor accessors[] = {
        GetValueTablePart01, GetValueTablePart02, GetValueTablePart03, GetValueTablePart04,
        GetValueTablePart05, GetValueTablePart06, GetValueTablePart07, GetValueTablePart08,
        GetValueTablePart09, GetValueTablePart10, GetValueTablePart11, GetValueTablePart12,
        GetValueTablePart13, GetValueTablePart14, GetValueTablePart15,
    };
    for (int part = kFirstPart; part <= kLastPart; ++part) {
        const ValueTablePart a = accessors[part - 1]();
        const ValueTablePart b = GetValueTablePart(part);
        EXPECT_EQ(a.rows, b.rows) << "part " << part;
        EXPECT_EQ(a.count, b.count) << "part " << part;
    }
}

TEST(ValueTable, EveryRowIsAnOptionValueOfOneFeature)
{
    for (const PlacedRow& r : AllRows()) {
        SCOPED_TRACE(::testing::Message() << "part " << r.part << " row " << r.index);
        EXPECT_EQ(r.row->syntax, AVTE_OPTION);
        ASSERT_EQ(r.row->featureCount, 1u);
        ASSERT_NE(r.row->features, nullptr);
        EXPECT_GE(r.row->features[0], 1);
        EXPECT_LE(r.row->features[0], 2437);
        ASSERT_NE(r.row->keyword, nullptr);
    }
}

TEST(ValueTable, KeywordsArePrintableAsciiOfOneTo48Characters)
{
    std::size_t longest = 0;
    for (const PlacedRow& r : AllRows()) {
        const char* kw = r.row->keyword;
        const std::size_t len = std::strlen(kw);
        SCOPED_TRACE(kw);
        EXPECT_GE(len, 1u);
        EXPECT_LE(len, 48u);
        longest = std::max(longest, len);
        for (std::size_t i = 0; i < len; ++i) {
            const unsigned char c = static_cast<unsigned char>(kw[i]);
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "character " << i;
        }
        EXPECT_NE(kw[0], ' ');
        EXPECT_NE(kw[len - 1], ' ');
    }
    EXPECT_EQ(longest, 48u);
}

TEST(ValueTable, EnumeratorsAreUniqueAndInTheTableRange)
{
    std::set<std::int32_t> seen;
    for (const PlacedRow& r : AllRows()) {
        EXPECT_TRUE(seen.insert(r.row->value).second) << "value " << r.row->value << " twice";
        EXPECT_GE(r.row->value, 5001);
        EXPECT_LE(r.row->value, 11292);  // nothing here counts as a run-time value
    }
    EXPECT_EQ(*seen.begin(), 5001);
    EXPECT_EQ(*seen.rbegin(), 11292);
}

TEST(ValueTable, NameKeysAreUnique)
{
    std::set<std::string> keys;
    for (const PlacedRow& r : AllRows()) {
        const std::string key = NameKey(FeatureOf(*r.row), r.row->keyword);
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
    }
    EXPECT_EQ(keys.size(), 1366u);
    const ValueTableRow& first = *AllRows().front().row;
    EXPECT_EQ(NameKey(FeatureOf(first), first.keyword), "00001unspecified");
    EXPECT_EQ(keys.count("00151unspecified"), 0u);
    EXPECT_EQ(keys.count("00087none"), 1u);
    EXPECT_EQ(keys.count("02369tkdv-priv-ui-image-options-office-color-ps"), 1u);
}

TEST(ValueTable, UnspecifiedBelongsOnlyToTheWildcardFeature)
{
    const PlacedRow& first = AllRows().front();
    EXPECT_EQ(first.row->value, 5001);
    EXPECT_STREQ(first.row->keyword, "unspecified");
    EXPECT_EQ(FeatureOf(*first.row), 1);
    for (const PlacedRow& r : AllRows()) {
        if (&r == &first) {
            continue;
        }
        EXPECT_NE(FeatureOf(*r.row), 1) << "value " << r.row->value;
        EXPECT_NE(r.row->value, 5001);
        EXPECT_STRNE(r.row->keyword, "unspecified") << "value " << r.row->value;
    }
}

TEST(ValueTable, EachFeatureHasOneRunOfRows)
{
    std::set<std::int32_t> finished;
    std::int32_t current = -1;
    for (const PlacedRow& r : AllRows()) {
        const std::int32_t f = FeatureOf(*r.row);
        if (f != current) {
            EXPECT_TRUE(finished.insert(f).second)
                << "feature " << f << " comes back at part " << r.part << " row " << r.index;
            current = f;
        }
    }
    EXPECT_EQ(finished.size(), 266u);
}

TEST(ValueTable, RunsSplitAtPartBorders)
{
    // For the border after each part: the feature whose run goes on in the
    // next part, or 0 when the border falls between features.
    const std::int32_t continuing[] = {337, 144, 933, 263, 1001, 392, 967,
                                       910, 995, 242, 0, 0, 976, 2260};
    for (int part = kFirstPart; part < kLastPart; ++part) {
        const ValueTablePart a = GetValueTablePart(part);
        const ValueTablePart b = GetValueTablePart(part + 1);
        ASSERT_GT(a.count, 0u);
        ASSERT_GT(b.count, 0u);
        const std::int32_t last = FeatureOf(a.rows[a.count - 1]);
        const std::int32_t next = FeatureOf(b.rows[0]);
        const std::int32_t expected = continuing[part - 1];
        if (expected != 0) {
            EXPECT_EQ(last, expected) << "after part " << part;
            EXPECT_EQ(next, expected) << "after part " << part;
        } else {
            EXPECT_NE(last, next) << "after part " << part;
        }
    }
    // The last run goes on after part 15.
    const ValueTablePart p15 = GetValueTablePart(15);
    EXPECT_EQ(FeatureOf(p15.rows[p15.count - 1]), 2369);
}

TEST(ValueTable, FeaturesPerPart)
{
    auto featuresIn = [](std::initializer_list<int> parts) {
        std::set<std::int32_t> fs;
        for (const PlacedRow& r : AllRows()) {
            for (int p : parts) {
                if (r.part == p) {
                    fs.insert(FeatureOf(*r.row));
                }
            }
        }
        return fs.size();
    };
    EXPECT_EQ(featuresIn({2, 3}), 35u);
    EXPECT_EQ(featuresIn({4, 5}), 18u);
    EXPECT_EQ(featuresIn({6, 7}), 30u);
    EXPECT_EQ(featuresIn({8, 9}), 38u);
    EXPECT_EQ(featuresIn({10, 11}), 45u);
    EXPECT_EQ(featuresIn({12, 13}), 50u);
    EXPECT_EQ(featuresIn({14, 15}), 36u);
    EXPECT_EQ(featuresIn({12}), 27u);
    EXPECT_EQ(featuresIn({13}), 23u);
    EXPECT_EQ(featuresIn({14}), 19u);
    EXPECT_EQ(featuresIn({15}), 18u);
}

TEST(ValueTable, DigestOfEachPart)
{
    // FNV-1a (64 bits) over "<value> <feature> <keyword>\n" of every row of a
    // part in entry order, taken from the vocabulary when the rows were
    // written: any changed, added, dropped or moved row changes it.
    struct Case {
        int part;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {1, 0xd0f4422c2b1a739eull},
        {2, 0xc91a015300626fbdull},
        {3, 0xa37d03e480240c4aull},
        {4, 0xc9f46635531031adull},
        {5, 0xbe962f23dd214d9aull},
        {6, 0x50fc0256e91654abull},
        {7, 0x61dda1dc66cd5916ull},
        {8, 0xad5274db75b0dca4ull},
        {9, 0xf7c0270c322cdbe4ull},
        {10, 0x43ad35a91b0d0900ull},
        {11, 0x845e896f7c1c753dull},
        {12, 0x88521ba4083aeb83ull},
        {13, 0x57965144f76ff1caull},
        {14, 0xc445f9b624b48d85ull},
        {15, 0xdc1d1887a548e8e2ull},
    };
    for (const Case& c : cases) {
        const ValueTablePart p = GetValueTablePart(c.part);
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (std::size_t i = 0; i < p.count; ++i) {
            const std::string line = std::to_string(p.rows[i].value) + " " +
                                     std::to_string(FeatureOf(p.rows[i])) + " " +
                                     p.rows[i].keyword + "\n";
            for (unsigned char b : line) {
                h ^= b;
                h *= 0x100000001b3ull;
            }
        }
        EXPECT_EQ(h, c.digest) << "part " << c.part;
    }
}

TEST(ValueTable, SampleRowsFieldByField)
{
    struct Case {
        int part;
        std::size_t index;
        std::int32_t value;
        std::int32_t feature;
        const char* keyword;
    };
    const Case cases[] = {
        {1, 0, 5001, 1, "unspecified"},
        {1, 81, 9995, 890, "oader-jam"},
        {1, 83, 9997, 890, "3rd-party-cru-presented"},
        {1, 91, 8220, 337, "never"},
        {2, 0, 8221, 337, "after-all-recipients"},
        {2, 30, 8631, 236, "application/vnd.hp-PCL"},
        {2, 31, 8632, 236, "application/vnd.hp-PCLXL"},
        {2, 72, 6273, 144, "1011"},
        {3, 0, 6293, 144, "42"},
        {3, 88, 11145, 1092, "enabled"},
        {4, 0, 9823, 933, "installed"},
        {5, 89, 11264, 263, "office-finisher-staple-free-staple-booklet-maker"},
        {6, 12, 10340, 269, "M415 Series"},
        {7, 52, 6387, 139, "stacker1"},
        {7, 67, 6403, 139, "stacker-1"},
        {8, 0, 10179, 967, "on"},
        {8, 63, 5476, 52, "600_DPI"},
        {8, 68, 5481, 52, "toner-saver"},
        {9, 0, 10039, 910, "marker-supply-empty"},
        {10, 0, 11004, 995, "print-outside"},
        {11, 15, 11292, 1155, "explorer-dev-app-defaults-context"},
        {11, 23, 9825, 825, "tkdv-device-clips-punched-media"},
        {12, 7, 8391, 54, "Enabled"},
        {12, 90, 7904, 36, "none"},
        {13, 42, 9887, 860, "tkdv-language-resource-ids"},
        {14, 0, 10307, 976, "notification-alert-tone-disable"},
        {14, 18, 11210, 230, "os-winserver2008R2-32"},
        {14, 25, 11194, 230, "os-win8.1-64"},
        {14, 56, 9735, 767, "Off"},
        {15, 0, 10550, 2260, "tkdv-sedate"},
        {15, 90, 10595, 2369, "tkdv-priv-ui-image-options-office-color-ps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "part " << c.part << " row " << c.index);
        const ValueTablePart p = GetValueTablePart(c.part);
        ASSERT_LT(c.index, p.count);
        const ValueTableRow& row = p.rows[c.index];
        EXPECT_EQ(row.value, c.value);
        EXPECT_STREQ(row.keyword, c.keyword);
        EXPECT_EQ(row.syntax, AVTE_OPTION);
        ASSERT_EQ(row.featureCount, 1u);
        EXPECT_EQ(row.features[0], c.feature);
    }
}

TEST(ValueTable, SharedKeywordsAreFoundOnlyWithTheirFeature)
{
    struct Case {
        std::int32_t feature;
        const char* keyword;
        std::int32_t value;  // 0: no such row
    };
    const Case cases[] = {
        {87, "none", 5591}, {699, "none", 9546}, {771, "none", 9755}, {132, "none", 6110},
        {889, "none", 9969}, {1083, "none", 11100}, {151, "normal", 7070},
        {758, "normal", 9712}, {1080, "normal", 11091}, {748, "normal", 9675},
        {265, "installed", 7835}, {265, "not-installed", 7836},
        {1069, "installed", 11062}, {1069, "not-installed", 11061},
        {489, "sbm", 8642}, {263, "sbm", 7813}, {942, "user-id", 10216}, {943, "user-id", 10221},
        {279, "3", 10100}, {178, "3", 6921}, {144, "3", 6250}, {144, "30", 6260},
        {101, "use-ready", 5763}, {102, "use-ready", 5813}, {104, "use-ready", 5900},
        {348, "standard", 8110}, {150, "standard", 7060}, {52, "toner-saver", 5481},
        {150, "toner-saver", 0}, {860, "no", 9877}, {726, "no", 9640},
        {2260, "tkdv-white", 10542}, {2258, "tkdv-white", 10516}, {2257, "tkdv-dark", 10490},
        {217, "on", 7610}, {2437, "on", 11175}, {1151, "on", 11283},
        {151, "unspecified", 0}, {1, "none", 0},
    };
    const auto& index = ByFeatureAndKeyword();
    for (const Case& c : cases) {
        const auto it = index.find({c.feature, c.keyword});
        if (c.value == 0) {
            EXPECT_EQ(it, index.end()) << c.feature << " " << c.keyword;
        } else {
            ASSERT_NE(it, index.end()) << c.feature << " " << c.keyword;
            EXPECT_EQ(it->second, c.value) << c.feature << " " << c.keyword;
        }
    }
}

TEST(ValueTable, KeywordCaseIsSignificant)
{
    struct Case {
        std::int32_t feature;
        const char* keyword;
        std::int32_t value;  // 0: no such row
    };
    const Case cases[] = {
        {1092, "enabled", 11145}, {1092, "Enabled", 0}, {1092, "disabled", 11146},
        {1075, "Enabled", 11088}, {1075, "enabled", 0}, {1075, "Disabled", 11087},
        {658, "Enabled", 9466}, {47, "Enabled", 5431}, {691, "Enabled", 9560},
        {54, "Enabled", 8391}, {1054, "Enabled", 11037}, {53, "Enabled", 5491},
        {767, "Off", 9735}, {767, "On", 9736}, {767, "off", 0}, {767, "on", 0},
        {217, "off", 7611}, {217, "Off", 0},
        {236, "application/vnd.hp-PCL", 8631}, {236, "application/vnd.hp-pcl", 0},
        {230, "os-winserver2012R2-64", 11196}, {230, "os-winserver2012r2-64", 0},
        {269, "M415 Series", 10340}, {269, "m415 series", 0}, {269, "M415-Series", 0},
        {44, "Use-Application-Copies", 5400},
    };
    const auto& index = ByFeatureAndKeyword();
    for (const Case& c : cases) {
        const auto it = index.find({c.feature, c.keyword});
        if (c.value == 0) {
            EXPECT_EQ(it, index.end()) << c.feature << " " << c.keyword;
        } else {
            ASSERT_NE(it, index.end()) << c.feature << " " << c.keyword;
            EXPECT_EQ(it->second, c.value) << c.feature << " " << c.keyword;
        }
    }
}

TEST(ValueTable, KeywordsWithCapitalsBlanksOrPunctuation)
{
    // Every keyword holding a capital, a blank, '/', '.' or '_'.
    const std::set<std::string> expected = {
        "1200_DPI", "600_DPI", "Disabled", "Enabled", "M415 Series", "Off", "On",
        "Override-Application-Copies", "Printer-Default-Copies", "Use-Application-Copies",
        "application/octet-stream", "application/pdf", "application/postscript",
        "application/vnd.hp-PCL", "application/vnd.hp-PCLXL", "application/vnd.ms-xpsdocument",
        "os-win8.1-32", "os-win8.1-64", "os-winserver2008R2-32", "os-winserver2008R2-64",
        "os-winserver2012R2-32", "os-winserver2012R2-64",
    };
    std::set<std::string> found;
    for (const PlacedRow& r : AllRows()) {
        for (const char* c = r.row->keyword; *c != '\0'; ++c) {
            if ((*c >= 'A' && *c <= 'Z') || std::strchr(" /._", *c) != nullptr) {
                found.insert(r.row->keyword);
                break;
            }
        }
    }
    EXPECT_EQ(found, expected);
}

TEST(ValueTable, KeywordSharing)
{
    std::map<std::string, std::set<std::int32_t>> featuresOf;
    for (const PlacedRow& r : AllRows()) {
        featuresOf[r.row->keyword].insert(FeatureOf(*r.row));
    }
    EXPECT_EQ(featuresOf.size(), 1124u);
    EXPECT_EQ(featuresOf["none"].size(), 27u);
    EXPECT_EQ(featuresOf["standard"].size(), 14u);
}

TEST(ValueTable, FeatureValuesKeepEntryOrder)
{
    struct Case {
        std::int32_t feature;
        std::vector<std::int32_t> values;
    };
    const Case cases[] = {
        {337, {8220, 8221, 11028, 8222}},
        {1083, {11152, 11151, 11150, 11093, 11094, 11095, 11096, 11097, 11098, 11099, 11100, 11223}},
        {236, {8630, 8631, 8632, 8633, 8635, 8634}},
        {144, {6250, 6251, 6252, 6253, 6254, 6255, 6256, 6257, 6258, 6259, 6260, 6261, 6262, 6263,
               6264, 6265, 6266, 6267, 6268, 6269, 6270, 6271, 6272, 6273, 6274, 6275, 6276, 6277,
               6278, 6279, 6280, 6281, 6282, 6283, 6284, 6285, 6287, 6288, 6289, 6290, 6291, 6292,
               6293, 6294, 6295, 6296, 6297, 6298, 6299, 6300, 11257, 11258, 11281, 11282, 11260,
               11259, 11262, 11261}},
        {262, {7780, 7781, 7782, 7783, 7784, 7785, 7786, 7867, 7868, 7869, 7871, 11170, 11169, 8880,
               8881, 8882, 8883, 9422, 9423, 9424, 10182, 10183, 11111}},
        {1122, {11209, 11208}},
        {279, {8354, 8355, 8356, 8357, 8358, 8359, 10100}},
        {139, {6380, 6381, 6382, 6383, 6384, 6385, 6386, 6387, 6388, 6389, 6390, 6391, 6393, 6394,
               6395, 6396, 6397, 6398, 6399, 6400, 6401, 6402, 6403, 6404, 6405, 6408, 6411, 6412,
               6413, 6419, 6420, 6414, 6415, 6416, 6417, 6418, 9440, 10290, 10291, 6421, 6422, 6423,
               6424, 6425}},
        {1032, {11014, 11013}},
        {347, {8100, 8102, 8105, 8106, 8107, 8108, 8109, 9805}},
        {995, {10320, 10321, 11003, 11004, 11005}},
        {922, {10120, 10121, 10122, 10123, 11267, 11268}},
        {47, {5430, 5431}},
        {230, {7330, 7331, 7332, 7333, 7334, 7335, 7336, 7337, 7338, 7339, 7340, 7341, 7342, 11210,
               11211, 11011, 11012, 11024, 11025, 11193, 11194, 11195, 11196, 11197, 11198, 11199,
               11200, 7343}},
        {860, {9860, 11045, 9861, 9862, 11253, 9863, 9864, 9865, 9866, 9867, 9868, 9869, 9870, 9871,
               9872, 9873, 9874, 9875, 9876, 9877, 9878, 9879, 9880, 9881, 9882, 9883, 9884, 9885,
               9886, 9887}},
        {2260, {10532, 10533, 10534, 10535, 10536, 10537, 10538, 10540, 10541, 10542, 10543, 10544,
                10545, 10546, 10547, 10548, 10549, 10550, 10551, 10552, 10553, 10554, 10556, 10557,
                10558, 10559, 10560, 10561, 10562, 10563, 10564}},
        {2369, {10595}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValuesOf(c.feature), c.values) << "feature " << c.feature;
    }
}

TEST(ValueTable, ValueCountsOfLongRuns)
{
    const std::pair<std::int32_t, std::size_t> cases[] = {
        {263, 111}, {910, 39}, {889, 17}, {868, 27}, {1028, 34}, {646, 15}, {36, 15}, {174, 23},
    };
    for (const auto& [feature, count] : cases) {
        EXPECT_EQ(ValuesOf(feature).size(), count) << "feature " << feature;
    }
    // 10025 to 10063 without a gap.
    std::vector<std::int32_t> reasons;
    for (std::int32_t v = 10025; v <= 10063; ++v) {
        reasons.push_back(v);
    }
    EXPECT_EQ(ValuesOf(910), reasons);
}

TEST(ValueTable, NumbersTheTableLeavesOut)
{
    std::set<std::int32_t> values;
    for (const PlacedRow& r : AllRows()) {
        values.insert(r.row->value);
    }
    const std::int32_t absent[] = {
        6286, 7806, 7823, 8346, 8350, 6763, 6771, 6772, 6773, 6392, 6406, 6407, 6409, 6410,
        8101, 8103, 8104, 11206, 11207, 9838, 9839, 9840, 10539, 10555, 10497, 10499, 7642, 7643,
    };
    for (std::int32_t v : absent) {
        EXPECT_EQ(values.count(v), 0u) << v;
    }
}

TEST(ValueTable, FeatureOrderAcrossRuns)
{
    struct Case {
        std::vector<std::int32_t> features;  // in the order their runs must come
    };
    const Case cases[] = {
        {{920, 923, 962, 919, 924, 921, 932, 922}},
        {{2319, 2260, 2272, 2258, 2259, 2257}},
        {{1043, 750}},
    };
    std::map<std::int32_t, std::size_t> firstRow;
    for (std::size_t i = 0; i < AllRows().size(); ++i) {
        firstRow.emplace(FeatureOf(*AllRows()[i].row), i);
    }
    for (const Case& c : cases) {
        for (std::size_t i = 0; i + 1 < c.features.size(); ++i) {
            ASSERT_TRUE(firstRow.count(c.features[i]) && firstRow.count(c.features[i + 1]));
            EXPECT_LT(firstRow[c.features[i]], firstRow[c.features[i + 1]])
                << c.features[i] << " before " << c.features[i + 1];
        }
    }
}

TEST(ValueTable, NamedConstantsNameTheirRows)
{
    namespace V = DataModelValues;
    struct Case {
        std::int32_t constant;
        std::int32_t feature;
        const char* keyword;
    };
    const Case cases[] = {
        {V::VAL_UNSPECIFIED, 1, "unspecified"},
        {V::VAL_ANTI_ALIASING_NONE, 87, "none"},
        {V::VAL_OADER_JAM, 890, "oader-jam"},
        {V::VAL_3RD_PARTY_CRU_PRESENTED, 890, "3rd-party-cru-presented"},
        {V::VAL_APPLICATION_VND_HP_PCL, 236, "application/vnd.hp-PCL"},
        {V::VAL_APPLICATION_VND_HP_PCLXL, 236, "application/vnd.hp-PCLXL"},
        {V::VAL_M415_SERIES, 269, "M415 Series"},
        {V::VAL_STACKER1, 139, "stacker1"},
        {V::VAL_STACKER_1, 139, "stacker-1"},
        {V::VAL_600_DPI, 52, "600_DPI"},
        {V::VAL_OS_WIN8_1_64, 230, "os-win8.1-64"},
        {V::VAL_OS_WINSERVER2008R2_32, 230, "os-winserver2008R2-32"},
        {V::VAL_INSTALLABLE_ENVELOPE_MEDIA_ACTUAL_ENABLED, 1092, "enabled"},
        {V::VAL_TKDV_PCL_PASS_THROUGH_ENABLED, 1075, "Enabled"},
        {V::VAL_TKDV_PRINT_PAGE_MODE_OFF, 767, "Off"},
        {V::VAL_TKDV_PAGE_LAYOUT_OUTLINES_OFF, 217, "off"},
        {V::VAL_TONER_SAVER, 52, "toner-saver"},
        {V::VAL_FINISHINGS_3, 144, "3"},
        {V::VAL_TKDV_DEVICE_CLIPS_PUNCHED_MEDIA, 825, "tkdv-device-clips-punched-media"},
        {V::VAL_EXPLORER_DEV_APP_DEFAULTS_CONTEXT, 1155, "explorer-dev-app-defaults-context"},
        {V::VAL_TKDV_PRIV_UI_IMAGE_OPTIONS_OFFICE_COLOR_PS, 2369,
         "tkdv-priv-ui-image-options-office-color-ps"},
    };
    const auto& index = ByFeatureAndKeyword();
    for (const Case& c : cases) {
        const auto it = index.find({c.feature, c.keyword});
        ASSERT_NE(it, index.end()) << c.keyword;
        EXPECT_EQ(it->second, c.constant) << c.keyword;
    }
}

}  // namespace valuetable_test
