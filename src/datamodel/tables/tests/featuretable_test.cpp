#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/tables/featuretablerow.h"

namespace featuretable_test {

struct PlacedRow {
    int part;
    std::size_t place;  // from 1 within its part
    const FeatureTableRow* row;
};

const std::vector<PlacedRow>& AllRows()
{
    static const std::vector<PlacedRow> rows = [] {
        std::vector<PlacedRow> all;
        for (int part = 1; part <= 16; ++part) {
            const FeatureTablePart p = GetFeatureTablePart(part);
            for (std::size_t i = 0; i < p.count; ++i) {
                all.push_back({part, i + 1, &p.rows[i]});
            }
        }
        return all;
    }();
    return rows;
}

const std::map<std::int32_t, PlacedRow>& ByFeature()
{
    static const std::map<std::int32_t, PlacedRow> index = [] {
        std::map<std::int32_t, PlacedRow> m;
        for (const PlacedRow& r : AllRows()) {
            m.emplace(r.row->feature, r);
        }
        return m;
    }();
    return index;
}

const std::map<std::string, PlacedRow>& ByKeyword()
{
    static const std::map<std::string, PlacedRow> index = [] {
        std::map<std::string, PlacedRow> m;
        for (const PlacedRow& r : AllRows()) {
            m.emplace(r.row->keyword, r);
        }
        return m;
    }();
    return index;
}

const FeatureTableRow* Find(std::int32_t feature)
{
    auto it = ByFeature().find(feature);
    return it == ByFeature().end() ? nullptr : it->second.row;
}

std::vector<std::int32_t> SameValues(const FeatureTableRow& row)
{
    return std::vector<std::int32_t>(row.sameValues, row.sameValues + row.sameValuesCount);
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The enumeration columns of a row, in constructor order, with their labels.
using Column = std::pair<const char*, std::int32_t>;
std::array<Column, 19> Columns(const FeatureTableRow& r)
{
    return {{{"syntax", r.syntax},
             {"mode", r.mode},
             {"capabilitySource", r.capabilitySource},
             {"cpssDefined", r.cpssDefined},
             {"required", r.required},
             {"immutable", r.immutable},
             {"status", r.status},
             {"tkif", r.tkif},
             {"codeDriven", r.codeDriven},
             {"devmode", r.devmode},
             {"savedSettings", r.savedSettings},
             {"defaultSettings", r.defaultSettings},
             {"driverDefaults", r.driverDefaults},
             {"stockList", r.stockList},
             {"capabilitiesValidation", r.capabilitiesValidation},
             {"stateOnly", r.stateOnly},
             {"parentType", r.parentType},
             {"xxxDefault", r.xxxDefault},
             {"cpssSyntax", r.cpssSyntax}}};
}

// The sixteen policies alone.
std::vector<std::int32_t> Policies(const FeatureTableRow& r)
{
    std::vector<std::int32_t> p;
    for (std::size_t i = 2; i < 18; ++i) {
        p.push_back(Columns(r)[i].second);
    }
    return p;
}

constexpr std::int32_t kParentCpssXxxContext = 134;
constexpr std::int32_t kHasXxxDefault = 222;

TEST(FeatureTable, PartsHoldTheirRowCounts)
{
    std::size_t total = 0;
    for (int part = 1; part <= 16; ++part) {
        const std::size_t expected = part == 1 ? 81 : part == 16 ? 61 : 91;
        const FeatureTablePart p = GetFeatureTablePart(part);
        EXPECT_EQ(p.count, expected) << "part " << part;
        EXPECT_NE(p.rows, nullptr) << "part " << part;
        total += p.count;
    }
    EXPECT_EQ(total, 1416u);
    EXPECT_EQ(AllRows().size(), 1416u);
    for (int part : {-1, 0, 17, 100}) {
        const FeatureTablePart p = GetFeatureTablePart(part);
        EXPECT_EQ(p.count, 0u) << "part " << part;
        EXPECT_EQ(p.rows, nullptr) << "part " << part;
    }
}

TEST(FeatureTable, EveryEnumeratorAndKeywordOccursOnce)
{
    EXPECT_EQ(ByFeature().size(), AllRows().size());
    EXPECT_EQ(ByKeyword().size(), AllRows().size());
    for (const PlacedRow& r : AllRows()) {
        EXPECT_FALSE(std::string(r.row->keyword).empty()) << r.row->feature;
    }
}

// Private features ("tkdv-priv-") have their own enumerator range; all other
// features lie below it. Both ranges have gaps.
TEST(FeatureTable, EnumeratorRangesFollowThePrivatePrefix)
{
    std::int32_t privateMin = INT32_MAX, privateMax = 0, otherMin = INT32_MAX, otherMax = 0;
    std::size_t privateCount = 0, otherCount = 0;
    for (const PlacedRow& r : AllRows()) {
        const std::int32_t f = r.row->feature;
        if (StartsWith(r.row->keyword, "tkdv-priv-")) {
            EXPECT_TRUE(f >= 2001 && f <= 2454) << r.row->keyword << " " << f;
            privateMin = std::min(privateMin, f);
            privateMax = std::max(privateMax, f);
            ++privateCount;
        } else {
            EXPECT_TRUE(f >= 2 && f <= 1155) << r.row->keyword << " " << f;
            otherMin = std::min(otherMin, f);
            otherMax = std::max(otherMax, f);
            ++otherCount;
        }
    }
    EXPECT_EQ(privateMin, 2001);
    EXPECT_EQ(privateMax, 2454);
    EXPECT_EQ(otherMin, 2);
    EXPECT_EQ(otherMax, 1155);
    EXPECT_LT(privateCount, 454u);
    EXPECT_LT(otherCount, 1154u);
}

TEST(FeatureTable, DeprecatedFeaturesHaveNoRow)
{
    // The 170 deprecated enumerators, as inclusive ranges.
    const std::vector<std::pair<std::int32_t, std::int32_t>> deprecated = {
        {1, 1}, {7, 7}, {10, 10}, {12, 14}, {17, 20}, {22, 22}, {34, 35}, {42, 42}, {49, 49},
        {56, 56}, {61, 61}, {165, 167}, {169, 171}, {194, 194}, {218, 218}, {222, 229},
        {234, 235}, {258, 258}, {261, 261}, {275, 276}, {280, 280}, {287, 290}, {296, 310},
        {330, 331}, {338, 340}, {349, 349}, {355, 362}, {378, 378}, {385, 385}, {387, 387},
        {393, 393}, {411, 411}, {426, 427}, {430, 430}, {433, 433}, {453, 456}, {465, 466},
        {474, 476}, {479, 481}, {484, 484}, {491, 491}, {515, 526}, {547, 564}, {592, 592},
        {601, 603}, {627, 627}, {648, 649}, {669, 670}, {674, 674}, {677, 681}, {683, 686},
        {688, 690}, {700, 703}, {760, 760}, {766, 766}, {768, 768}, {773, 775}, {784, 784},
        {796, 796}, {811, 811}, {845, 846}, {850, 851}, {940, 940}, {964, 964}, {1023, 1025},
    };
    std::size_t count = 0;
    for (const auto& [first, last] : deprecated) {
        for (std::int32_t f = first; f <= last; ++f) {
            EXPECT_EQ(Find(f), nullptr) << f;
            ++count;
        }
    }
    EXPECT_EQ(count, 170u);
}

TEST(FeatureTable, EveryColumnHoldsAValueOfItsEnumeration)
{
    const std::map<std::string, std::pair<std::int32_t, std::int32_t>> ranges = {
        {"syntax", {1, 14}},
        {"mode", {1, 3}},
        {"capabilitySource", {110, 111}},
        {"cpssDefined", {161, 162}},
        {"required", {21, 23}},
        {"immutable", {11, 13}},
        {"status", {31, 32}},
        {"tkif", {41, 48}},
        {"codeDriven", {51, 52}},
        {"devmode", {61, 64}},
        {"savedSettings", {81, 84}},
        {"defaultSettings", {91, 94}},
        {"driverDefaults", {171, 172}},
        {"stockList", {181, 186}},
        {"capabilitiesValidation", {191, 195}},
        {"stateOnly", {101, 102}},
        {"parentType", {131, 134}},
        {"xxxDefault", {221, 222}},
        {"cpssSyntax", {401, 432}},
    };
    for (const PlacedRow& r : AllRows()) {
        for (const auto& [label, value] : Columns(*r.row)) {
            const auto& [low, high] = ranges.at(label);
            EXPECT_TRUE(value >= low && value <= high) << r.row->keyword << " " << label << " " << value;
        }
    }
}

// A list-of-values row gives the syntax of one item, never AVTE_LISTOFVALUES,
// with a set form of CPSS syntax; every other row has a single form.
TEST(FeatureTable, SyntaxFormsMatchTheKindOfRow)
{
    std::size_t lists = 0;
    for (const PlacedRow& r : AllRows()) {
        EXPECT_NE(r.row->syntax, 11) << r.row->keyword;
        if (r.row->listOfValues) {
            ++lists;
            EXPECT_TRUE(r.row->cpssSyntax >= 417 && r.row->cpssSyntax <= 432) << r.row->keyword;
        } else {
            EXPECT_TRUE(r.row->cpssSyntax >= 401 && r.row->cpssSyntax <= 416) << r.row->keyword;
        }
    }
    EXPECT_EQ(lists, 52u);
}

// Builder part 1 holds the context features, and only they have parent type
// 134; each is its feature's keyword with "-context", and that feature is a
// row of a later part.
TEST(FeatureTable, ContextFeaturesAreExactlyPartOne)
{
    for (const PlacedRow& r : AllRows()) {
        EXPECT_EQ(r.part == 1, r.row->parentType == kParentCpssXxxContext) << r.row->keyword;
    }
    const FeatureTablePart part1 = GetFeatureTablePart(1);
    for (std::size_t i = 0; i < part1.count; ++i) {
        const FeatureTableRow& row = part1.rows[i];
        const std::string name = row.keyword;
        ASSERT_TRUE(EndsWith(name, "-context")) << name;
        const std::string base = name.substr(0, name.size() - 8);
        auto it = ByKeyword().find(base);
        ASSERT_NE(it, ByKeyword().end()) << name;
        EXPECT_GT(it->second.part, 1) << name;
        EXPECT_TRUE(it->second.row->parentType == 132 || it->second.row->parentType == 133) << name;

        // The columns that all context features share.
        const std::vector<std::pair<const char*, std::int32_t>> shared = {
            {"syntax", 12}, {"mode", 1}, {"required", 22}, {"immutable", 13}, {"status", 32},
            {"tkif", 41}, {"codeDriven", 52}, {"devmode", 62}, {"savedSettings", 82},
            {"defaultSettings", 91}, {"driverDefaults", 172}, {"stockList", 181},
            {"capabilitiesValidation", 194}, {"stateOnly", 101}, {"parentType", 134},
            {"xxxDefault", 221}, {"cpssSyntax", 416},
        };
        for (const auto& [label, value] : shared) {
            for (const auto& column : Columns(row)) {
                if (std::string(column.first) == label) {
                    EXPECT_EQ(column.second, value) << name << " " << label;
                }
            }
        }
        EXPECT_FALSE(row.listOfValues) << name;
        EXPECT_EQ(row.sameValuesCount, 0u) << name;
        const bool isPrivate = StartsWith(name, "tkdv-");
        EXPECT_EQ(row.cpssDefined, isPrivate ? 162 : 161) << name;
        EXPECT_EQ(row.capabilitySource, isPrivate && name != "tkdv-ldap-print-col-context" ? 111 : 110) << name;
    }
}

// Ordered by the name of the feature they belong to in byte order, except that
// the 20 "tkdv-" context features come last.
TEST(FeatureTable, ContextFeaturesFollowTheNamesOfTheirFeatures)
{
    const FeatureTablePart part1 = GetFeatureTablePart(1);
    std::vector<std::string> others, privates;
    bool privateSeen = false;
    for (std::size_t i = 0; i < part1.count; ++i) {
        std::string base = part1.rows[i].keyword;
        base.resize(base.size() - 8);
        if (StartsWith(base, "tkdv-")) {
            privateSeen = true;
            privates.push_back(base);
        } else {
            EXPECT_FALSE(privateSeen) << base << " after a tkdv- context feature";
            others.push_back(base);
        }
    }
    EXPECT_EQ(others.size(), 61u);
    EXPECT_EQ(privates.size(), 20u);
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end()));
    EXPECT_TRUE(std::is_sorted(privates.begin(), privates.end()));
    EXPECT_EQ(std::string(part1.rows[0].keyword), "adjust-custom-color-col-context");
    EXPECT_EQ(std::string(part1.rows[60].keyword), "wrap-cover-col-context");
    EXPECT_EQ(std::string(part1.rows[80].keyword), "tkdv-watermark-col-context");
    // "context" sorts before "context-based-restrictions".
    EXPECT_LT(ByKeyword().at("context-context").place, ByKeyword().at("context-based-restrictions-context").place);
}

TEST(FeatureTable, EveryContextParentHasItsContextFeature)
{
    std::size_t parents = 0;
    for (const PlacedRow& r : AllRows()) {
        if ((r.row->parentType == 132 || r.row->parentType == 133) && std::string(r.row->keyword) != "tkdv-job") {
            ++parents;
            auto it = ByKeyword().find(std::string(r.row->keyword) + "-context");
            ASSERT_NE(it, ByKeyword().end()) << r.row->keyword;
            EXPECT_EQ(it->second.part, 1) << r.row->keyword;
        }
    }
    EXPECT_EQ(parents, 81u);
    EXPECT_EQ(ByKeyword().at("tkdv-job").row->parentType, 132);
    EXPECT_EQ(ByKeyword().count("tkdv-job-context"), 0u);
    // Names that merely end in "-context" are ordinary features.
    for (const char* name : {"print-with-context", "save-context"}) {
        ASSERT_EQ(ByKeyword().count(name), 1u) << name;
        EXPECT_NE(ByKeyword().at(name).part, 1) << name;
        EXPECT_NE(ByKeyword().at(name).row->parentType, kParentCpssXxxContext) << name;
    }
}

TEST(FeatureTable, PartsStartAndEndWhereTheTableSplits)
{
    struct Bounds {
        int part;
        std::int32_t firstFeature;
        const char* firstKeyword;
        std::int32_t lastFeature;
        const char* lastKeyword;
    };
    const Bounds bounds[] = {
        {1, 724, "adjust-custom-color-col-context", 705, "tkdv-watermark-col-context"},
        {2, 151, "adjust-bw-darkness-mode", 934, "document-reading-orientation"},
        {3, 952, "edge-enhancement-col", 1017, "installable-secure-digital-card-actual"},
        {4, 757, "installable-square-fold-trimmer-actual", 176, "media-order-count"},
        {5, 184, "media-pre-printed", 618, "restricted-all-but"},
        {6, 57, "rgb-monochrome-grayline-mapping", 232, "tkdv-basekit"},
        {7, 672, "tkdv-black-configuration", 1062, "tkdv-device-configure-saved-settings"},
        {8, 421, "tkdv-device-connection", 36, "tkdv-job-type"},
        {9, 1112, "tkdv-job-xmlconfig-account-id", 976, "tkdv-notification-alert-tone"},
        {10, 974, "tkdv-notify-for-completed-jobs", 2438, "tkdv-priv-size-adjusted-default-booklet-trim-height"},
        {11, 2439, "tkdv-priv-size-adjusted-default-booklet-trim-position", 2121, "tkdv-priv-ui-fax-open-ldap-information"},
        {12, 2119, "tkdv-priv-ui-fax-open-personal-phonebook", 2299, "tkdv-priv-ui-lanfax-useprefix"},
        {13, 2314, "tkdv-priv-ui-lanfax-watermark-angle", 2428, "tkdv-priv-ui-secure-print-job-notes"},
        {14, 2055, "tkdv-priv-ui-secure-print-passcode", 2246, "tkdv-priv-ui-watermark-preview"},
        {15, 2306, "tkdv-priv-ui-watermark-scale", 316, "tkdv-ui-finshing-simple-fold"},
        {16, 314, "tkdv-ui-finshing-simple-staple", 98, "y-side2-image-shift"},
    };
    for (const Bounds& b : bounds) {
        const FeatureTablePart p = GetFeatureTablePart(b.part);
        ASSERT_GT(p.count, 0u) << "part " << b.part;
        EXPECT_EQ(p.rows[0].feature, b.firstFeature) << "part " << b.part;
        EXPECT_EQ(std::string(p.rows[0].keyword), b.firstKeyword) << "part " << b.part;
        EXPECT_EQ(p.rows[p.count - 1].feature, b.lastFeature) << "part " << b.part;
        EXPECT_EQ(std::string(p.rows[p.count - 1].keyword), b.lastKeyword) << "part " << b.part;
    }
}

// Builder parts 2 to 4 run in byte order of the keywords, with one feature
// out of place; part 7 is in byte order too.
TEST(FeatureTable, OrderedStretchesFollowByteOrder)
{
    std::vector<std::string> names;
    for (int part = 2; part <= 4; ++part) {
        const FeatureTablePart p = GetFeatureTablePart(part);
        for (std::size_t i = 0; i < p.count; ++i) {
            names.push_back(p.rows[i].keyword);
        }
    }
    auto corvane = std::find(names.begin(), names.end(), "installable-corvane-module-actual");
    ASSERT_NE(corvane, names.end());
    ASSERT_TRUE(corvane != names.begin() && corvane + 1 != names.end());
    EXPECT_EQ(*(corvane - 1), "installable-perfect-binder-actual");
    EXPECT_EQ(*(corvane + 1), "installable-print-engine-actual");
    names.erase(corvane);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    const FeatureTablePart part7 = GetFeatureTablePart(7);
    std::vector<std::string> part7Names;
    for (std::size_t i = 0; i < part7.count; ++i) {
        part7Names.push_back(part7.rows[i].keyword);
    }
    EXPECT_TRUE(std::is_sorted(part7Names.begin(), part7Names.end()));
    // The table's order elsewhere is its own: "tkdf-mime-type" follows every
    // "tkdv-" row of the last part.
    EXPECT_EQ(ByKeyword().at("tkdf-mime-type").part, 16);
    EXPECT_EQ(ByKeyword().at("tkdf-mime-type").place, 57u);
}

TEST(FeatureTable, PartsHoldTheirListsSharersAndDefaultNames)
{
    struct PartCounts {
        int part;
        std::size_t listsOfValues;
        std::size_t sharingValues;
        std::size_t withDefaultName;
    };
    const PartCounts counts[] = {
        {1, 0, 0, 0},   {2, 13, 7, 32}, {3, 10, 12, 19}, {4, 7, 11, 28},  {5, 13, 11, 15}, {6, 3, 21, 32},
        {7, 0, 9, 0},   {8, 1, 8, 2},   {9, 0, 20, 0},   {10, 3, 9, 2},   {11, 0, 1, 0},   {12, 0, 1, 0},
        {13, 0, 1, 0},  {14, 0, 2, 0},  {15, 1, 17, 0},  {16, 1, 15, 3},
    };
    for (const PartCounts& c : counts) {
        const FeatureTablePart p = GetFeatureTablePart(c.part);
        std::size_t lists = 0, sharing = 0, defaults = 0;
        for (std::size_t i = 0; i < p.count; ++i) {
            lists += p.rows[i].listOfValues ? 1 : 0;
            sharing += p.rows[i].sameValuesCount > 0 ? 1 : 0;
            defaults += p.rows[i].xxxDefault == kHasXxxDefault ? 1 : 0;
        }
        EXPECT_EQ(lists, c.listsOfValues) << "part " << c.part;
        EXPECT_EQ(sharing, c.sharingValues) << "part " << c.part;
        EXPECT_EQ(defaults, c.withDefaultName) << "part " << c.part;
    }
}

// Where a column value is rare, the features that hold it within a stretch of
// parts are exactly these.
TEST(FeatureTable, RareColumnValuesBelongToTheirFeatures)
{
    struct Holders {
        int firstPart;
        int lastPart;
        const char* label;
        std::int32_t value;
        std::set<std::int32_t> features;
    };
    const Holders holders[] = {
        {1, 4, "stockList", 186, {567}},
        {1, 4, "stockList", 184, {578, 842}},
        {1, 4, "stockList", 185, {181, 210, 174, 177, 180, 183, 178, 163, 176}},
        {1, 4, "tkif", 47, {163}},
        {1, 4, "codeDriven", 51, {281, 279, 925, 765, 278}},
        {2, 2, "mode", 2, {247}},
        {6, 6, "codeDriven", 51, {232}},
        {6, 6, "stockList", 185, {172}},
        {8, 8, "status", 31, {421, 283, 277, 284, 282}},
        {8, 8, "cpssDefined", 161, {2}},
        {8, 8, "xxxDefault", 222, {840, 803}},
        {10, 10, "xxxDefault", 222, {948, 88}},
        {11, 11, "required", 21, {2393, 2083}},
        {12, 12, "codeDriven", 51, {ByKeyword().at("tkdv-priv-ui-holepunch-on-enabled").row->feature}},
        {13, 13, "parentType", 132, {2107}},
        {14, 14, "codeDriven", 51, {2021, 2019, 2018, 2017, 2024, 2023, 2020, 2022}},
        {14, 14, "mode", 3, {2016}},
        {14, 16, "cpssDefined", 161, {657, 173, 100, 96, 98}},
        {14, 16, "tkif", 48, {173, 100, 96, 98}},
        {14, 16, "xxxDefault", 222, {100, 96, 98}},
        {15, 15, "status", 31, {463, 274}},
        {15, 15, "stockList", 185, {947}},
        {16, 16, "stateOnly", 102, {ByKeyword().at("tkdv-use-1st-gen-constraint-engine").row->feature}},
    };
    for (const Holders& h : holders) {
        std::set<std::int32_t> found;
        for (const PlacedRow& r : AllRows()) {
            if (r.part < h.firstPart || r.part > h.lastPart) {
                continue;
            }
            for (const auto& [label, value] : Columns(*r.row)) {
                if (std::string(label) == h.label && value == h.value) {
                    found.insert(r.row->feature);
                }
            }
        }
        EXPECT_EQ(found, h.features) << "parts " << h.firstPart << "-" << h.lastPart << " " << h.label << " " << h.value;
    }
}

TEST(FeatureTable, SharedValuesAreMutualAndNeverSelf)
{
    for (const PlacedRow& r : AllRows()) {
        const std::vector<std::int32_t> same = SameValues(*r.row);
        EXPECT_EQ(same.empty(), r.row->sameValues == nullptr) << r.row->keyword;
        EXPECT_EQ(std::set<std::int32_t>(same.begin(), same.end()).size(), same.size()) << r.row->keyword;
        for (std::int32_t other : same) {
            EXPECT_NE(other, r.row->feature) << r.row->keyword;
            const FeatureTableRow* o = Find(other);
            ASSERT_NE(o, nullptr) << r.row->keyword << " lists " << other;
            const std::vector<std::int32_t> back = SameValues(*o);
            EXPECT_NE(std::find(back.begin(), back.end(), r.row->feature), back.end())
                << o->keyword << " does not list " << r.row->keyword;
        }
    }
}

// The 145 sharing rows form 44 groups; every member lists the others in the
// one order of its group.
TEST(FeatureTable, ValueSharingGroupsKeepOneOrder)
{
    std::map<std::set<std::int32_t>, std::vector<const FeatureTableRow*>> groups;
    std::size_t sharing = 0;
    for (const PlacedRow& r : AllRows()) {
        if (r.row->sameValuesCount == 0) {
            continue;
        }
        ++sharing;
        std::vector<std::int32_t> members = SameValues(*r.row);
        members.push_back(r.row->feature);
        groups[std::set<std::int32_t>(members.begin(), members.end())].push_back(r.row);
    }
    EXPECT_EQ(sharing, 145u);
    EXPECT_EQ(groups.size(), 44u);
    for (const auto& [members, rows] : groups) {
        ASSERT_EQ(rows.size(), members.size()) << "group of " << rows.front()->keyword;
        // Recover the group order from the first member and check the others.
        const std::vector<std::int32_t> first = SameValues(*rows.front());
        bool someOrderFits = false;
        for (std::size_t at = 0; at <= first.size() && !someOrderFits; ++at) {
            std::vector<std::int32_t> order = first;
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), rows.front()->feature);
            someOrderFits = std::all_of(rows.begin(), rows.end(), [&](const FeatureTableRow* m) {
                std::vector<std::int32_t> expected;
                std::copy_if(order.begin(), order.end(), std::back_inserter(expected),
                             [&](std::int32_t f) { return f != m->feature; });
                return expected == SameValues(*m);
            });
        }
        EXPECT_TRUE(someOrderFits) << "group of " << rows.front()->keyword;
    }
}

TEST(FeatureTable, SharedValueListsKeepTheirOrder)
{
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> lists = {
        {193, {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335}},
        {673, {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 143, 135, 136, 137}},
        {136, {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 137}},
        {128, {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 127, 126, 673, 143, 135, 136, 137}},
        {641, {1020, 639, 848, 849, 843, 844}},
        {859, {175, 2411, 2410, 1065}},
        {2411, {175, 859, 2410, 1065}},
        {432, {77, 237, 238, 436, 762, 1119, 1121, 1000, 2358, 1095}},
        {2358, {77, 237, 238, 436, 762, 1119, 1121, 432, 1000, 1095}},
        {999, {168, 732, 747, 947, 980, 374}},
        {2069, {162, 163, 177, 573, 191, 193, 944, 803, 710, 2335}},
        {2335, {162, 163, 177, 573, 191, 193, 944, 803, 710, 2069}},
        {482, {291, 428, 429}},
        {612, {613, 628}},
        {619, {655}},
        {2355, {62}},
        {2256, {3}},
        {565, {220}},
        {184, {}},
        {36, {}},
    };
    for (const auto& [feature, expected] : lists) {
        const FeatureTableRow* row = Find(feature);
        ASSERT_NE(row, nullptr) << feature;
        EXPECT_EQ(SameValues(*row), expected) << row->keyword;
    }
}

// Features with a "-default" name are keyed twice by name; all keys differ.
TEST(FeatureTable, DefaultNamesMakeTheKeywordKeys)
{
    std::set<std::string> keys;
    std::size_t withDefault = 0;
    for (const PlacedRow& r : AllRows()) {
        keys.insert(r.row->keyword);
        if (r.row->xxxDefault == kHasXxxDefault) {
            ++withDefault;
            keys.insert(std::string(r.row->keyword) + "-default");
        }
    }
    EXPECT_EQ(withDefault, 133u);
    EXPECT_EQ(keys.size(), 1549u);
    EXPECT_EQ(ByKeyword().count("value"), 0u);
}

// Builder parts 14 to 16 share 42 policy profiles (distinct combinations of
// the sixteen policies), each used by a known number of rows.
TEST(FeatureTable, LastThreePartsUseTheirPolicyProfiles)
{
    std::map<std::vector<std::int32_t>, std::size_t> uses;
    for (const PlacedRow& r : AllRows()) {
        if (r.part >= 14) {
            ++uses[Policies(*r.row)];
        }
    }
    std::vector<std::size_t> ranked;
    for (const auto& entry : uses) {
        ranked.push_back(entry.second);
    }
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<std::size_t> expected = {50, 39, 31, 24, 14, 11, 9, 6, 5, 5, 4, 4, 3};
    expected.insert(expected.end(), 9, 2);
    expected.insert(expected.end(), 20, 1);
    EXPECT_EQ(ranked, expected);
    // The two most used: the plain profile and the state-only one.
    EXPECT_EQ(uses[(std::vector<std::int32_t>{111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221})], 50u);
    EXPECT_EQ(uses[(std::vector<std::int32_t>{111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221})], 39u);
}

// Keywords are kept letter for letter; the regular spellings are no keywords.
TEST(FeatureTable, KeywordsKeepTheirOddSpellings)
{
    const std::vector<std::pair<std::int32_t, const char*>> odd = {
        {2129, "tkdv-priv-ui-color-summery"},
        {2224, "tkdv-priv-ui-obel-color-summary"},
        {2128, "tkdv-priv-ui-finishing-summery"},
        {2220, "tkdv-priv-ui-finishing-summary"},
        {1065, "tkdv-prev_media-type"},
        {935, "tkdv-insert-Before-one"},
        {2253, "tkdv-priv-ui-do-not-show-again-PadPrint_warning"},
        {1026, "tkdv-custom_media-types-source"},
        {1146, "tkdv-dummy-atribute-bytes"},
        {316, "tkdv-ui-finshing-simple-fold"},
        {2016, "tkdv-priv-ui-select-snmp_community_name"},
        {2437, "tkdv-priv-ui-draft-watermak"},
        {2050, "tkdv-priv-ui-is-custom-app-szie"},
        {2443, "tkdv-priv-ui-finishings_trimming_menu_selection"},
        {2362, "tkdv-priv-ui-device-compatability-pack-update-button"},
        {2432, "tkdv-priv-ui-web_link"},
    };
    for (const auto& [feature, keyword] : odd) {
        const FeatureTableRow* row = Find(feature);
        ASSERT_NE(row, nullptr) << keyword;
        EXPECT_EQ(std::string(row->keyword), keyword);
    }
    for (const char* regular : {"tkdv-prev-media-type", "tkdv-insert-before-one", "tkdv-custom-media-types-source",
                                "tkdv-dummy-attribute-bytes", "tkdv-ui-finishing-simple-fold",
                                "tkdv-priv-ui-select-snmp-community-name", "tkdv-priv-ui-draft-watermark",
                                "tkdv-priv-ui-do-not-show-again-padprint-warning"}) {
        EXPECT_EQ(ByKeyword().count(regular), 0u) << regular;
    }
}

// Single rows, every column as the table gives it.
TEST(FeatureTable, SampleRowsMatchTheTable)
{
    struct Sample {
        int part;
        std::size_t place;
        std::int32_t feature;
        const char* keyword;
        bool listOfValues;
        std::array<std::int32_t, 19> columns;  // syntax to cpssSyntax, as Columns()
        std::vector<std::int32_t> sameValues;
    };
    const Sample samples[] = {
        // Context features.
        {1, 1, 724, "adjust-custom-color-col-context", false,
         {12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416}, {}},
        {1, 68, 1031, "tkdv-ldap-print-col-context", false,
         {12, 1, 110, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416}, {}},
        // Builder parts 2 to 4.
        {2, 1, 151, "adjust-bw-darkness-mode", false,
         {2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415}, {}},
        {2, 4, 723, "adjust-custom-color-col", true,
         {12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432}, {}},
        {2, ByKeyword().at("administrator-location").place, 876, "administrator-location", false,
         {5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405}, {}},
        {3, ByKeyword().at("input-tray").place, 193, "input-tray", false,
         {2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415},
         {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335}},
        // Builder parts 5 to 13.
        {5, 40, 60, "page-ranges", true,
         {7, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 424}, {}},
        {5, 74, 910, "printer-state-reasons", true,
         {2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 419}, {}},
        {7, 18, 233, "tkdv-colorcapability", false,
         {2, 3, 111, 162, 21, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403}, {}},
        {8, 67, 979, "tkdv-installable-finishing-profiles", true,
         {2, 2, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 171, 181, 191, 101, 131, 221, 421}, {146}},
        {9, 55, 5, "tkdv-ms-copies", false,
         {3, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 401}, {}},
        {11, 29, 2060, "tkdv-priv-ui-button", false,
         {3, 1, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401}, {}},
        {13, 77, 2107, "tkdv-priv-ui-recipient-col", false,
         {12, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 416}, {}},
        // Builder parts 14 to 16, with their profiles expanded.
        {14, 15, 2016, "tkdv-priv-ui-select-snmp_community_name", false,  // P02
         {3, 3, 111, 162, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 401}, {}},
        {14, 58, 2335, "tkdv-priv-ui-tray-mapping-device-tray", false,  // P05
         {2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403},
         {162, 163, 177, 573, 191, 193, 944, 803, 710, 2069}},
        {15, 31, 462, "tkdv-shared-saved-jobs", true,  // P31
         {12, 3, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 194, 101, 132, 221, 432}, {}},
        {16, 43, 937, "tkdv-unsupported-requested-attributes", true,  // P37
         {5, 3, 111, 162, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 419}, {}},
        {16, 57, 657, "tkdf-mime-type", false,  // P27
         {2, 3, 111, 161, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 409}, {}},
        {16, 59, 100, "y-image-shift", false,  // P13
         {3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 401}, {}},
    };
    for (const Sample& s : samples) {
        const FeatureTablePart p = GetFeatureTablePart(s.part);
        ASSERT_TRUE(s.place >= 1 && s.place <= p.count) << s.keyword;
        const FeatureTableRow& row = p.rows[s.place - 1];
        EXPECT_EQ(row.feature, s.feature) << s.keyword;
        EXPECT_EQ(std::string(row.keyword), s.keyword);
        EXPECT_EQ(row.listOfValues, s.listOfValues) << s.keyword;
        const auto columns = Columns(row);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].second, s.columns[i]) << s.keyword << " " << columns[i].first;
        }
        EXPECT_EQ(SameValues(row), s.sameValues) << s.keyword;
    }
    // The two list-of-values entries of parts 15 and 16 are their features'
    // only rows, and 462 matches its personal twin 461 in every column.
    const FeatureTableRow* personal = Find(461);
    const FeatureTableRow* shared = Find(462);
    ASSERT_TRUE(personal && shared);
    EXPECT_TRUE(personal->listOfValues);
    for (std::size_t i = 0; i < 19; ++i) {
        EXPECT_EQ(Columns(*personal)[i].second, Columns(*shared)[i].second) << Columns(*shared)[i].first;
    }
}

}  // namespace featuretable_test
