// Checks of the generated capability table on its raw rows: counts, keys,
// shapes, syntaxes, flags, keyword rules, the three fixed sets, a sample of
// rows field by field, and its agreement with the feature table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/tables/capabilitytablerow.h"
#include "datamodel/tables/featuretablerow.h"

namespace capabilitytable_test {

// Capability types as they stand in a row's capabilityType. Their numeric order matters: the rows
// of a feature are checked for ascending type, so an int-range row (24002) comes before a
// supported-values row (24005), and that before a characters row (24006).
constexpr std::int32_t INT_RANGE = 24002;
constexpr std::int32_t DIMENSION_RANGE = 24003;
constexpr std::int32_t SUPPORTED_FEATURES = 24004;
constexpr std::int32_t SUPPORTED_VALUES = 24005;
constexpr std::int32_t SUPPORTED_CHARS = 24006;
constexpr std::int32_t REQUIRED_FEATURES = 24007;
constexpr std::int32_t USER_DEFINABLE = 24008;
constexpr std::int32_t IS_SUPPORTED = 24009;
constexpr std::int32_t LIST_OF_RANGES = 24010;

// Value syntaxes, with the same codes as the syntax column of the feature table, so the two tables
// can be compared without translation.
constexpr std::int32_t AVTE_OPTION = 2;
constexpr std::int32_t AVTE_STRING = 5;
constexpr std::int32_t AVTE_BOOLEAN = 6;
constexpr std::int32_t AVTE_RANGEOFINTEGER = 7;
constexpr std::int32_t AVTE_RANGEOFDIMENSION = 8;
constexpr std::int32_t AVTE_RESOLUTION = 10;

// CPSS syntaxes. Codes below 417 are single forms and those from 417 up are set forms, a border
// that SetOfForm relies on.
constexpr std::int32_t ECPSS_BOOLEAN = 402;
constexpr std::int32_t ECPSS_TEXT = 405;
constexpr std::int32_t ECPSS_RANGE = 408;
constexpr std::int32_t ECPSS_RANGEOFDIMENSION = 414;
constexpr std::int32_t ECPSS_1SETOF_INTEGER = 418;
constexpr std::int32_t ECPSS_1SETOF_KEYWORD = 419;
constexpr std::int32_t ECPSS_1SETOF_ENUM = 420;
constexpr std::int32_t ECPSS_1SETOF_NAME = 421;
constexpr std::int32_t ECPSS_1SETOF_URI = 422;
constexpr std::int32_t ECPSS_1SETOF_RANGE = 424;
constexpr std::int32_t ECPSS_1SETOF_MIMEMEDIA = 425;
constexpr std::int32_t ECPSS_1SETOF_RESOLUTION = 426;
constexpr std::int32_t ECPSS_1SETOF_KEYWORD_OR_NAME = 431;

// The same two codes stand in the feature table's cpssDefined column, which lets the flag test
// compare the columns directly.
constexpr std::int32_t IS_CPSS = 161;
constexpr std::int32_t NOT_CPSS = 162;

constexpr int kParts = 16;
// Parts 1 to 8 hold 8 * 91 = 728 rows and parts 9 to 16 hold 7 * 91 + 87 = 724. The halves are
// told apart because the rules for "-length" keywords and for the CPSS flag differ between them.
constexpr int kFirstHalfParts = 8;

// A row together with its place, which the raw row does not carry; failure messages and the
// per-half rules need it.
struct PlacedRow {
    int part;
    std::size_t position;  // from 1, within its part
    // Points into the array the part accessor returned; nothing is copied or owned here.
    const CapabilityTableRow* row;
};

// Flattens the sixteen parts into one list in table order. The list is built on the first call and
// then shared by the tests, so element addresses stay the same for the whole run; FindKeyword
// hands out such addresses and the order test compares them.
const std::vector<PlacedRow>& AllRows()
{
    static const std::vector<PlacedRow> rows = [] {
        std::vector<PlacedRow> all;
        // Going through the parts in ascending order makes the vector index the place in the whole
        // table: index 0 is part 1 row 1, and index 727 is part 8 row 91.
        for (int part = 1; part <= kParts; ++part) {
            const CapabilityTablePart p = GetCapabilityTablePart(part);
            for (std::size_t i = 0; i < p.count; ++i) {
                all.push_back({part, i + 1, &p.rows[i]});
            }
        }
        return all;
    }();
    return rows;
}

bool FirstHalf(const PlacedRow& r) { return r.part <= kFirstHalfParts; }

bool EndsWith(const std::string& s, const std::string& tail)
{
    // The length test must come first: with a tail longer than s the unsigned subtraction would
    // wrap and compare would throw. A string equal to the tail counts as a match.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Searching backwards from position 0 can match at position 0 alone, so the rest of the string is
// not scanned. An empty head matches.
bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// Names a row in failure messages by part, position from 1, and keyword.
std::string Describe(const PlacedRow& r)
{
    return "part " + std::to_string(r.part) + " row " + std::to_string(r.position) + " \"" +
           r.row->keyword + "\"";
}

// Linear search for one feature and type; null when there is no such row, so callers assert before
// they dereference. Returning the first match is enough because PairsAndKeywordsAreUnique checks
// that a pair occurs once.
const CapabilityTableRow* FindRow(std::int32_t feature, std::int32_t type)
{
    for (const PlacedRow& r : AllRows()) {
        if (r.row->feature == feature && r.row->capabilityType == type) {
            return r.row;
        }
    }
    return nullptr;
}

// Gives the placed row and not the bare one, so a caller can read its part or compare two results
// for table order. The pointer goes into the shared list of AllRows.
const PlacedRow* FindKeyword(const char* keyword)
{
    for (const PlacedRow& r : AllRows()) {
        if (std::strcmp(r.row->keyword, keyword) == 0) {
            return &r;
        }
    }
    return nullptr;
}

// Collects the types into a set, which drops their table order; tests that care about the order
// gather a vector instead. A feature with no rows gives an empty set.
std::set<std::int32_t> TypesOf(std::int32_t feature)
{
    std::set<std::int32_t> types;
    for (const PlacedRow& r : AllRows()) {
        if (r.row->feature == feature) {
            types.insert(r.row->capabilityType);
        }
    }
    return types;
}

// Membership needs both the feature and the type: feature 60 is in the inverted set with its
// int-range row, while its is-supported row is not.
bool InSet(const CapabilityTableSet& set, std::int32_t feature, std::int32_t type)
{
    for (std::size_t i = 0; i < set.count; ++i) {
        if (set.members[i].feature == feature && set.members[i].capabilityType == type) {
            return true;
        }
    }
    return false;
}

// The capabilities whose keywords are not their feature's keyword with a
// suffix, with their features' keywords.
struct NamedException {
    std::int32_t feature;
    std::int32_t type;
    const char* keyword;
    // The keyword the capability would be expected to extend. Taking "-supported" off
    // "media-weight-depiction-supported" leaves "media-weight-depiction", which lacks the "tkdv-"
    // of this keyword.
    const char* featureKeyword;
};
// The keyword tests look here before they apply a suffix rule. The required-features and
// user-definable rows of feature 2 must be listed, because StemOf has no rule for those two types.
const NamedException kNameExceptions[] = {
    {2, SUPPORTED_FEATURES, "job-creation-attributes-supported", "tkdv-job"},
    {2, REQUIRED_FEATURES, "attributes-required", "tkdv-job"},
    {2, USER_DEFINABLE, "user-defined-values-supported", "tkdv-job"},
    {539, SUPPORTED_VALUES, "media-weight-depiction-supported", "tkdv-media-weight-depiction"},
    {540, LIST_OF_RANGES, "media-weight-groups-supported", "tkdv-media-weight-groups"},
};

// Null means the row follows the ordinary suffix rules.
const NamedException* FindNameException(std::int32_t feature, std::int32_t type)
{
    for (const NamedException& e : kNameExceptions) {
        if (e.feature == feature && e.type == type) {
            return &e;
        }
    }
    return nullptr;
}

// The feature keyword a row's keyword extends, taking off the suffix its type
// and the keyword rules give it; empty when no rule fits.
std::string StemOf(const PlacedRow& r)
{
    const std::string k = r.row->keyword;
    auto strip = [&](const char* suffix) {
        // Takes one suffix off the end: "job-account-id-length" with "-length" gives
        // "job-account-id". A keyword without the suffix gives an empty string, which callers
        // treat as a failure.
        return EndsWith(k, suffix) ? k.substr(0, k.size() - std::strlen(suffix)) : std::string();
    };
    switch (r.row->capabilityType) {
    case SUPPORTED_CHARS:
        return strip("-characters-supported");
    case SUPPORTED_VALUES:
        // The possible-named rows extend a feature keyword that ends in "-actual", so the stem is
        // rebuilt with that ending in place of "-possible".
        if (InSet(GetPossibleNamedCapabilities(), r.row->feature, SUPPORTED_VALUES)) {
            const std::string s = strip("-possible");
            // An empty result has to stay empty. Adding "-actual" to it would give a stem that is
            // not empty and hide that the suffix did not fit.
            return s.empty() ? s : s + "-actual";
        }
        return strip("-supported");
    case DIMENSION_RANGE:
    case SUPPORTED_FEATURES:
    case IS_SUPPORTED:
    case LIST_OF_RANGES:
        return strip("-supported");
    case INT_RANGE: {
        // "-range" for the range-named four; "-length" for option, text and
        // byte features; "-supported" for integers, ranges, dates, and text
        // features that are not CPSS-defined.
        if (InSet(GetRangeNamedCapabilities(), r.row->feature, INT_RANGE)) {
            return strip("-range");
        }
        // The feature's syntax is inferred from its other rows, without the feature table. In the
        // first half a characters or supported-values row beside the int-range row marks an
        // option, text or byte feature; integers, ranges and dates have neither.
        const std::set<std::int32_t> types = TypesOf(r.row->feature);
        bool length;
        if (FirstHalf(r)) {
            const bool textNotCpss = r.row->feature == 842 || r.row->feature == 659;
            // The two excluded features do have a characters row, yet their int-range keywords end
            // in "-supported", as "tkdv-ad-color-group-list-supported" does for 659.
            length = !textNotCpss && (types.count(SUPPORTED_CHARS) || types.count(SUPPORTED_VALUES));
        } else {
            // The byte features of the second half; every text feature there
            // is not CPSS-defined.
            const bool bytes = r.row->feature == 2055 || r.row->feature == 2156 || r.row->feature == 2318;
            // A characters row alone proves nothing here, since the text features of this half
            // have one and still take "-supported". So byte features are named by number, as with
            // 2156 and "tkdv-priv-print-with-passcode-length", and options are known by their
            // supported-values row.
            length = bytes || types.count(SUPPORTED_VALUES);
        }
        return strip(length ? "-length" : "-supported");
    }
    default:
        // Reached by the required-features and user-definable types, among others. The suffix test
        // skips feature 2's rows of those types before it calls StemOf, so an empty stem there
        // means a row that fits no rule.
        return std::string();
    }
}

// Takes the numbers next to both ends of the valid range, 0 and 17, and one further out on each
// side.
TEST(CapabilityTable, PartsOutsideOneToSixteenAreEmpty)
{
    for (int part : {-1, 0, 17, 100}) {
        const CapabilityTablePart p = GetCapabilityTablePart(part);
        EXPECT_EQ(p.rows, nullptr) << part;
        EXPECT_EQ(p.count, 0u) << part;
    }
}

// Counts each part's rows by type and compares them with a fixed table, so a row that moves to
// another part is noticed even when the table's totals stay the same.
TEST(CapabilityTable, EachPartHoldsItsRows)
{
    struct Expect {
        int part;
        // From intRange to listOfRanges, one count for each of the nine types; listItems and
        // features are counted separately and overlap with them.
        std::size_t rows, intRange, dimRange, supFeatures, supValues, supChars, required, userDef,
            isSupported, listOfRanges, listItems, features;
        const char* first;
        const char* last;
    };
    // part, rows, IR, DR, SF, SV, SC, RQ, UD, IS, LR, list items, features, first, last
    const Expect kExpected[] = {
        {1, 91, 36, 1, 12, 20, 15, 0, 0, 7, 0, 32, 61, "adjust-bw-darkness-mode-length", "colorant-set-col-supported"},
        {2, 91, 25, 2, 12, 30, 15, 0, 0, 7, 0, 42, 60, "colorant-set-name-supported", "halftone-text-characters-supported"},
        {3, 91, 16, 0, 9, 51, 11, 0, 0, 4, 0, 60, 68, "hash-algorithm-supported", "job-account-id-length"},
        {4, 91, 31, 0, 5, 10, 25, 0, 0, 20, 0, 15, 45, "job-account-id-characters-supported",
         "ldap-business-office-characters-supported"},
        {5, 91, 31, 0, 3, 12, 26, 0, 0, 18, 1, 16, 40, "ldap-business-office-supported", "media-order-count-supported"},
        {6, 91, 20, 9, 9, 35, 12, 0, 0, 5, 1, 45, 64, "media-pre-printed-length", "printer-location-supported"},
        {7, 91, 28, 0, 8, 29, 14, 0, 0, 12, 0, 37, 61, "printer-make-and-model-length", "tray-selection-policy-supported"},
        {8, 91, 26, 7, 3, 19, 25, 0, 0, 11, 0, 22, 42, "tray-status-supported",
         "tkdv-ad-color-group-list-characters-supported"},
        {9, 91, 23, 0, 3, 51, 14, 0, 0, 0, 0, 54, 74, "tkdv-adv-doc-encryption-supported",
         "tkdv-device-printermem-supported"},
        {10, 91, 27, 0, 3, 37, 22, 1, 1, 0, 0, 42, 63, "tkdv-device-printrate-supported",
         "tkdv-job-submit-time-characters-supported"},
        {11, 91, 27, 2, 2, 35, 24, 0, 0, 0, 1, 38, 57, "tkdv-job-type-supported",
         "tkdv-ms-ps-send-error-handler-supported"},
        {12, 91, 18, 0, 6, 58, 9, 0, 0, 0, 0, 64, 77, "tkdv-ms-ps-true-type-dl-option-supported",
         "tkdv-priv-range-high-supported"},
        {13, 91, 41, 5, 0, 25, 20, 0, 0, 0, 0, 25, 71, "tkdv-priv-range-low-supported",
         "tkdv-priv-ui-lanfax-watermark-edit-choosefile-characters-supported"},
        {14, 91, 40, 1, 1, 26, 23, 0, 0, 0, 0, 27, 68, "tkdv-priv-ui-lanfax-watermark-edit-scale-supported",
         "tkdv-priv-ui-type-mismatch-resolution-supported"},
        {15, 91, 33, 5, 2, 34, 17, 0, 0, 0, 0, 36, 69, "tkdv-priv-ui-unsupported-trays-msg-supported",
         "tkdv-ui-color-access-pcl-characters-supported"},
        {16, 87, 13, 5, 5, 57, 7, 0, 0, 0, 0, 62, 77, "tkdv-ui-color-access-ps-supported",
         "y-side2-image-shift-supported"},
    };
    for (const Expect& e : kExpected) {
        SCOPED_TRACE("part " + std::to_string(e.part));
        const CapabilityTablePart p = GetCapabilityTablePart(e.part);
        // Stops the test before any row is read. With fewer rows than expected, or none, p.rows[0]
        // or p.rows[p.count - 1] would read outside the array.
        ASSERT_EQ(p.count, e.rows);
        ASSERT_NE(p.rows, nullptr);
        std::map<std::int32_t, std::size_t> byType;
        std::size_t items = 0;
        std::set<std::int32_t> features;
        for (std::size_t i = 0; i < p.count; ++i) {
            // The map's operator[] starts a new type at zero, so a type with no rows in this part
            // later compares equal to an expected 0.
            ++byType[p.rows[i].capabilityType];
            items += p.rows[i].listItem ? 1 : 0;
            features.insert(p.rows[i].feature);
        }
        EXPECT_EQ(byType[INT_RANGE], e.intRange);
        EXPECT_EQ(byType[DIMENSION_RANGE], e.dimRange);
        EXPECT_EQ(byType[SUPPORTED_FEATURES], e.supFeatures);
        EXPECT_EQ(byType[SUPPORTED_VALUES], e.supValues);
        EXPECT_EQ(byType[SUPPORTED_CHARS], e.supChars);
        EXPECT_EQ(byType[REQUIRED_FEATURES], e.required);
        EXPECT_EQ(byType[USER_DEFINABLE], e.userDef);
        EXPECT_EQ(byType[IS_SUPPORTED], e.isSupported);
        EXPECT_EQ(byType[LIST_OF_RANGES], e.listOfRanges);
        // No type outside those counted.
        EXPECT_EQ(e.intRange + e.dimRange + e.supFeatures + e.supValues + e.supChars + e.required + e.userDef +
                      e.isSupported + e.listOfRanges,
                  e.rows);
        EXPECT_EQ(items, e.listItems);
        EXPECT_EQ(features.size(), e.features);
        EXPECT_STREQ(p.rows[0].keyword, e.first);
        EXPECT_STREQ(p.rows[p.count - 1].keyword, e.last);
    }
}

// Repeats the counts over each half. They should equal the column sums of the part table above, so
// a change to one table calls for the same change in the other.
TEST(CapabilityTable, TotalsByTypeAndHalf)
{
    const std::vector<PlacedRow>& rows = AllRows();
    // Fifteen parts of 91 rows and one of 87 make 1,452.
    ASSERT_EQ(rows.size(), 1452u);
    std::map<std::int32_t, std::size_t> first, second;
    std::size_t firstItems = 0, secondItems = 0;
    for (const PlacedRow& r : rows) {
        (FirstHalf(r) ? first : second)[r.row->capabilityType]++;
        (FirstHalf(r) ? firstItems : secondItems) += r.row->listItem ? 1 : 0;
    }
    // Map equality compares keys as well as counts, and the counting loop creates keys for the
    // types it meets and no others. One is-supported row in the second half would therefore fail
    // the comparison, as kSecond has no such key. The values here add up to 728, those of kSecond
    // to 724.
    const std::map<std::int32_t, std::size_t> kFirst = {
        {INT_RANGE, 213}, {DIMENSION_RANGE, 19}, {SUPPORTED_CHARS, 143}, {IS_SUPPORTED, 84},
        {SUPPORTED_FEATURES, 61}, {SUPPORTED_VALUES, 206}, {LIST_OF_RANGES, 2}};
    const std::map<std::int32_t, std::size_t> kSecond = {
        {INT_RANGE, 222}, {DIMENSION_RANGE, 18}, {SUPPORTED_FEATURES, 22}, {SUPPORTED_VALUES, 323},
        {SUPPORTED_CHARS, 136}, {REQUIRED_FEATURES, 1}, {USER_DEFINABLE, 1}, {LIST_OF_RANGES, 1}};
    EXPECT_EQ(first, kFirst);
    EXPECT_EQ(second, kSecond);
    // List items are the list types taken together: 61 + 206 + 2 = 269 here, and 22 + 323 + 1 + 1
    // + 1 = 348 in the second half.
    EXPECT_EQ(firstItems, 269u);
    EXPECT_EQ(secondItems, 348u);
}

// FindRow and FindKeyword return the first match, so the tests built on them rely on what is
// checked here.
TEST(CapabilityTable, PairsAndKeywordsAreUnique)
{
    std::set<std::pair<std::int32_t, std::int32_t>> pairs;
    std::set<std::string> keywords;
    for (const PlacedRow& r : AllRows()) {
        // The second member of insert's result is false when the value was already there, which
        // reports the later of two equal rows.
        EXPECT_TRUE(pairs.insert({r.row->feature, r.row->capabilityType}).second) << Describe(r);
        EXPECT_TRUE(keywords.insert(r.row->keyword).second) << Describe(r);
        // Keywords are lower-case words joined by hyphens, two with underscores.
        const std::string k = r.row->keyword;
        // The feature table names the entry of a list-of-values row "value", so a capability
        // keyword must not take that name.
        EXPECT_NE(k, "value");
        EXPECT_EQ(k.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos) << Describe(r);
        // The empty test comes first because front and back are undefined on an empty string.
        EXPECT_FALSE(k.empty() || k.front() == '-' || k.back() == '-' || k.find("--") != std::string::npos)
            << Describe(r);
        if (k.find('_') != std::string::npos) {
            // The prefixes end in a hyphen, so the underscore is accepted inside the complete
            // feature keywords of 1026 and 1065 and nowhere else.
            EXPECT_TRUE(StartsWith(k, "tkdv-custom_media-types-source-") || StartsWith(k, "tkdv-prev_media-type-"))
                << Describe(r);
        }
    }
}

// Walks the table once, collecting for each feature its types in row order and the parts it occurs
// in, then checks order and placement feature by feature.
TEST(CapabilityTable, RowsOfAFeatureStandTogetherInAscendingType)
{
    // Features whose rows do not come in ascending type, with their order.
    const std::map<std::int32_t, std::vector<std::int32_t>> kOtherOrder = {
        {1052, {IS_SUPPORTED, SUPPORTED_CHARS, INT_RANGE}},
        {1061, {INT_RANGE, IS_SUPPORTED, SUPPORTED_CHARS}},
    };
    // Features whose rows run across a part boundary, with the part they start in.
    const std::map<std::int32_t, int> kSplit = {{79, 3}, {400, 4}};

    std::vector<std::int32_t> order;
    std::map<std::int32_t, std::vector<std::int32_t>> types;
    std::map<std::int32_t, std::set<int>> parts;
    for (const PlacedRow& r : AllRows()) {
        // A new run starts where the feature differs from the row before. A feature that already
        // has types at that moment has stood earlier in the table, with other rows in between.
        if (order.empty() || order.back() != r.row->feature) {
            EXPECT_EQ(types.count(r.row->feature), 0u) << "feature rows apart: " << Describe(r);
            order.push_back(r.row->feature);
        }
        // This has to follow the check above; adding the type first would make each new feature
        // look as if it had been seen before.
        types[r.row->feature].push_back(r.row->capabilityType);
        parts[r.row->feature].insert(r.part);
    }
    std::size_t firstHalf = 0, secondHalf = 0;
    for (const auto& [feature, ts] : types) {
        const auto other = kOtherOrder.find(feature);
        if (other != kOtherOrder.end()) {
            EXPECT_EQ(ts, other->second) << feature;
        } else {
            for (std::size_t i = 1; i < ts.size(); ++i) {
                // Strictly less, so a repeated type fails as well as a falling one. Feature 2
                // passes with 24004, 24007, 24008.
                EXPECT_LT(ts[i - 1], ts[i]) << "feature " << feature;
            }
        }
        const std::set<int>& ps = parts[feature];
        const auto split = kSplit.find(feature);
        if (split != kSplit.end()) {
            // The set must hold exactly the starting part and the next one, so a listed feature
            // that no longer crosses the boundary fails too.
            EXPECT_EQ(ps, (std::set<int>{split->second, split->second + 1})) << feature;
        } else {
            EXPECT_EQ(ps.size(), 1u) << "feature " << feature;
        }
        (*ps.begin() <= kFirstHalfParts ? firstHalf : secondHalf)++;
        // No feature may have rows on both sides of the border between parts 8 and 9.
        // TypesOfAFeatureFollowItsSyntax depends on this, since it files a whole feature under one
        // half.
        EXPECT_TRUE(*ps.rbegin() <= kFirstHalfParts || *ps.begin() > kFirstHalfParts) << feature;
    }
    // Together 995 features with at least one capability, out of the 1,416 in the feature table.
    EXPECT_EQ(firstHalf, 439u);
    EXPECT_EQ(secondHalf, 556u);

    // Features of the first stretch that have no capability at all.
    for (std::int32_t feature : {247, 862, 755, 961, 959}) {
        EXPECT_EQ(types.count(feature), 0u) << feature;
    }
}

TEST(CapabilityTable, ShapeFollowsType)
{
    const std::set<std::int32_t> kListTypes = {SUPPORTED_FEATURES, SUPPORTED_VALUES, REQUIRED_FEATURES,
                                               USER_DEFINABLE, LIST_OF_RANGES};
    for (const PlacedRow& r : AllRows()) {
        // Compares the two truth values, so a list type without the flag fails and so does a
        // single-valued type with it.
        EXPECT_EQ(r.row->listItem, kListTypes.count(r.row->capabilityType) == 1) << Describe(r);
    }
}

// For eight of the nine types both syntaxes follow from the type alone. Supported values are
// handled apart, because there they depend on the feature.
TEST(CapabilityTable, SyntaxAndCpssSyntaxFollowType)
{
    const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> kByType = {
        {INT_RANGE, {AVTE_RANGEOFINTEGER, ECPSS_RANGE}},
        {DIMENSION_RANGE, {AVTE_RANGEOFDIMENSION, ECPSS_RANGEOFDIMENSION}},
        {SUPPORTED_CHARS, {AVTE_STRING, ECPSS_TEXT}},
        {IS_SUPPORTED, {AVTE_BOOLEAN, ECPSS_BOOLEAN}},
        {SUPPORTED_FEATURES, {AVTE_OPTION, ECPSS_1SETOF_KEYWORD}},
        {REQUIRED_FEATURES, {AVTE_OPTION, ECPSS_1SETOF_KEYWORD}},
        {USER_DEFINABLE, {AVTE_OPTION, ECPSS_1SETOF_KEYWORD}},
        {LIST_OF_RANGES, {AVTE_RANGEOFINTEGER, ECPSS_1SETOF_RANGE}},
    };
    // Supported-values rows whose CPSS syntax is not 1setOf keyword: the
    // set-of form of their feature's (and 1setOf range for 178 and 655).
    const std::map<std::int32_t, std::int32_t> kValuesCpss = {
        // builder parts 1 to 8
        {151, ECPSS_1SETOF_KEYWORD_OR_NAME}, {612, ECPSS_1SETOF_NAME}, {613, ECPSS_1SETOF_NAME},
        {673, ECPSS_1SETOF_KEYWORD_OR_NAME}, {134, ECPSS_1SETOF_KEYWORD_OR_NAME}, {133, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {132, ECPSS_1SETOF_KEYWORD_OR_NAME}, {889, ECPSS_1SETOF_KEYWORD_OR_NAME}, {623, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {628, ECPSS_1SETOF_KEYWORD_OR_NAME}, {236, ECPSS_1SETOF_MIMEMEDIA}, {146, ECPSS_1SETOF_NAME},
        {144, ECPSS_1SETOF_ENUM}, {72, ECPSS_1SETOF_URI}, {68, ECPSS_1SETOF_MIMEMEDIA}, {70, ECPSS_1SETOF_URI},
        {91, ECPSS_1SETOF_KEYWORD_OR_NAME}, {92, ECPSS_1SETOF_KEYWORD_OR_NAME}, {93, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {101, ECPSS_1SETOF_KEYWORD_OR_NAME}, {104, ECPSS_1SETOF_KEYWORD_OR_NAME}, {103, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {102, ECPSS_1SETOF_KEYWORD_OR_NAME}, {59, ECPSS_1SETOF_KEYWORD_OR_NAME}, {193, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {944, ECPSS_1SETOF_KEYWORD_OR_NAME}, {928, ECPSS_1SETOF_INTEGER}, {708, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {153, ECPSS_1SETOF_KEYWORD_OR_NAME}, {706, ECPSS_1SETOF_KEYWORD_OR_NAME}, {279, ECPSS_1SETOF_ENUM},
        {392, ECPSS_1SETOF_KEYWORD_OR_NAME}, {162, ECPSS_1SETOF_KEYWORD_OR_NAME}, {181, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {174, ECPSS_1SETOF_KEYWORD_OR_NAME}, {177, ECPSS_1SETOF_NAME}, {180, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {183, ECPSS_1SETOF_KEYWORD_OR_NAME}, {178, ECPSS_1SETOF_RANGE}, {163, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {184, ECPSS_1SETOF_KEYWORD_OR_NAME}, {185, ECPSS_1SETOF_KEYWORD_OR_NAME}, {732, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {182, ECPSS_1SETOF_KEYWORD_OR_NAME}, {175, ECPSS_1SETOF_KEYWORD_OR_NAME}, {729, ECPSS_1SETOF_NAME},
        {655, ECPSS_1SETOF_RANGE}, {619, ECPSS_1SETOF_ENUM}, {139, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {448, ECPSS_1SETOF_NAME}, {956, ECPSS_1SETOF_KEYWORD_OR_NAME}, {191, ECPSS_1SETOF_ENUM},
        {94, ECPSS_1SETOF_RESOLUTION}, {908, ECPSS_1SETOF_ENUM}, {622, ECPSS_1SETOF_URI}, {64, ECPSS_1SETOF_MIMEMEDIA},
        {66, ECPSS_1SETOF_URI}, {145, ECPSS_1SETOF_KEYWORD_OR_NAME}, {654, ECPSS_1SETOF_ENUM},
        {710, ECPSS_1SETOF_KEYWORD_OR_NAME}, {138, ECPSS_1SETOF_NAME}, {130, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {129, ECPSS_1SETOF_KEYWORD_OR_NAME}, {131, ECPSS_1SETOF_KEYWORD_OR_NAME}, {127, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {126, ECPSS_1SETOF_KEYWORD_OR_NAME}, {128, ECPSS_1SETOF_KEYWORD_OR_NAME}, {124, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {123, ECPSS_1SETOF_KEYWORD_OR_NAME}, {125, ECPSS_1SETOF_KEYWORD_OR_NAME}, {294, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {293, ECPSS_1SETOF_KEYWORD_OR_NAME}, {295, ECPSS_1SETOF_KEYWORD_OR_NAME},
        // builder parts 9 to 16
        {694, ECPSS_1SETOF_KEYWORD_OR_NAME}, {693, ECPSS_1SETOF_KEYWORD_OR_NAME}, {980, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {751, ECPSS_1SETOF_KEYWORD_OR_NAME}, {803, ECPSS_1SETOF_KEYWORD_OR_NAME}, {979, ECPSS_1SETOF_NAME},
        {1112, ECPSS_1SETOF_NAME}, {374, ECPSS_1SETOF_KEYWORD_OR_NAME}, {365, ECPSS_1SETOF_NAME},
        {860, ECPSS_1SETOF_NAME}, {747, ECPSS_1SETOF_KEYWORD_OR_NAME}, {444, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {573, ECPSS_1SETOF_KEYWORD_OR_NAME}, {443, ECPSS_1SETOF_KEYWORD_OR_NAME}, {168, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {483, ECPSS_1SETOF_KEYWORD_OR_NAME}, {599, ECPSS_1SETOF_KEYWORD_OR_NAME}, {88, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {999, ECPSS_1SETOF_KEYWORD_OR_NAME}, {1065, ECPSS_1SETOF_KEYWORD_OR_NAME}, {255, ECPSS_1SETOF_KEYWORD_OR_NAME},
        {464, ECPSS_1SETOF_NAME}, {220, ECPSS_1SETOF_NAME}, {565, ECPSS_1SETOF_NAME},
        {947, ECPSS_1SETOF_KEYWORD_OR_NAME}, {325, ECPSS_1SETOF_NAME}, {574, ECPSS_1SETOF_NAME},
        {155, ECPSS_1SETOF_NAME}, {657, ECPSS_1SETOF_MIMEMEDIA},
    };
    // Besides the count for each half, this catches a feature listed twice: the map keeps the
    // first entry and drops the other, which would leave it smaller than 102.
    ASSERT_EQ(kValuesCpss.size(), 73u + 29u);
    std::size_t departures = 0;
    for (const PlacedRow& r : AllRows()) {
        const CapabilityTableRow& row = *r.row;
        if (row.capabilityType == SUPPORTED_VALUES) {
            EXPECT_EQ(row.syntax, row.feature == 94 ? AVTE_RESOLUTION : AVTE_OPTION) << Describe(r);
            const auto it = kValuesCpss.find(row.feature);
            EXPECT_EQ(row.cpssSyntax, it == kValuesCpss.end() ? ECPSS_1SETOF_KEYWORD : it->second) << Describe(r);
            // Counts how many list entries met a row. Without it, an entry whose feature has no
            // supported-values row would go unnoticed.
            departures += it != kValuesCpss.end() ? 1 : 0;
            continue;
        }
        const auto it = kByType.find(row.capabilityType);
        // Must stop here for an unknown type, as the next lines dereference the iterator.
        ASSERT_NE(it, kByType.end()) << Describe(r);
        EXPECT_EQ(row.syntax, it->second.first) << Describe(r);
        EXPECT_EQ(row.cpssSyntax, it->second.second) << Describe(r);
    }
    // Equal numbers mean that each of the 102 entries was met by a row, given that no feature has
    // two supported-values rows.
    EXPECT_EQ(departures, kValuesCpss.size());
}

TEST(CapabilityTable, CpssDefinedFlags)
{
    // Builder parts 1 to 8: the rows that are not CPSS-defined (the four
    // range-named rows of CPSS-defined features, and every row of the five
    // features that are not CPSS-defined).
    const std::set<std::string> kNotCpssFirstHalf = {
        "colorant-print-pass-range-range", "input-documents-range", "page-ranges-range", "pages-per-subset-range",
        "installable-authentication-module-possible", "media-info-priv-supported",
        "media-info-priv-characters-supported", "tkdv-active-named-paper-list-supported",
        "tkdv-ad-color-access-control-supported", "tkdv-ad-color-group-list-supported",
        "tkdv-ad-color-group-list-characters-supported"};
    std::size_t notFirst = 0, notSecond = 0, isSecond = 0;
    for (const PlacedRow& r : AllRows()) {
        const std::string k = r.row->keyword;
        // Rules out a third code first; the counting below would otherwise put any other value of
        // the second half under isSecond.
        ASSERT_TRUE(r.row->cpssDefinedFlag == IS_CPSS || r.row->cpssDefinedFlag == NOT_CPSS) << Describe(r);
        if (FirstHalf(r)) {
            EXPECT_EQ(r.row->cpssDefinedFlag, kNotCpssFirstHalf.count(k) ? NOT_CPSS : IS_CPSS) << Describe(r);
            notFirst += r.row->cpssDefinedFlag == NOT_CPSS ? 1 : 0;
        } else {
            // Builder parts 9 to 16: "tkdv-" keywords are not CPSS-defined, all others are.
            EXPECT_EQ(r.row->cpssDefinedFlag, StartsWith(k, "tkdv-") ? NOT_CPSS : IS_CPSS) << Describe(r);
            (r.row->cpssDefinedFlag == NOT_CPSS ? notSecond : isSecond)++;
        }
    }
    // Matches the size of the list above, so a misspelled entry there would show as a lower count.
    EXPECT_EQ(notFirst, 11u);
    EXPECT_EQ(notSecond, 714u);
    // With the 714 rows above this makes the 724 rows of the second half.
    EXPECT_EQ(isSecond, 10u);
}

// Works from the capability table alone: it strips the suffix that a row's type calls for and
// requires the rows of one feature to leave the same stem.
TEST(CapabilityTable, KeywordsTakeTheSuffixOfTheirType)
{
    std::map<std::int32_t, std::string> stems;
    for (const PlacedRow& r : AllRows()) {
        // Listed exceptions are compared as a whole and skipped. Feature 2's "attributes-required"
        // has no suffix rule and would otherwise end the test at the stem check.
        const NamedException* e = FindNameException(r.row->feature, r.row->capabilityType);
        if (e != nullptr) {
            EXPECT_STREQ(r.row->keyword, e->keyword);
            continue;
        }
        const std::string stem = StemOf(r);
        ASSERT_FALSE(stem.empty()) << "suffix does not fit the type: " << Describe(r);
        // Every row of a feature extends the same feature keyword.
        const auto [it, fresh] = stems.emplace(r.row->feature, stem);
        // emplace leaves an existing stem in place, so later rows are compared with the stem of
        // the feature's first row. "job-account-id-length" and
        // "job-account-id-characters-supported" both give "job-account-id".
        if (!fresh) {
            EXPECT_EQ(stem, it->second) << Describe(r);
        }
    }
    // Only the possible-named rows end in "-possible", only the range-named in "-range".
    for (const PlacedRow& r : AllRows()) {
        const std::string k = r.row->keyword;
        // An equality of two conditions checks both directions: a set member must have the ending,
        // and a row with the ending must be a set member.
        EXPECT_EQ(EndsWith(k, "-possible"),
                  InSet(GetPossibleNamedCapabilities(), r.row->feature, r.row->capabilityType))
            << Describe(r);
        EXPECT_EQ(EndsWith(k, "-range"), InSet(GetRangeNamedCapabilities(), r.row->feature, r.row->capabilityType))
            << Describe(r);
    }
    // Where the second half names a "-length" row: options and byte strings.
    std::size_t length15 = 0, length16 = 0;
    for (const PlacedRow& r : AllRows()) {
        if (r.row->capabilityType == INT_RANGE && EndsWith(r.row->keyword, "-length")) {
            // Counts the last two parts, which hold both kinds of "-length" rows or one of them;
            // rows of the other parts do not enter either number.
            length15 += r.part == 15 ? 1 : 0;
            length16 += r.part == 16 ? 1 : 0;
        }
    }
    EXPECT_EQ(length15, 5u);
    EXPECT_EQ(length16, 3u);
}

// The suffix test shows that the stems of a feature agree with each other; here they are compared
// with fixed feature keywords, so an error shared by all rows of a feature is found as well.
TEST(CapabilityTable, KeywordsExtendTheirFeatureKeywords)
{
    // Feature keywords as the feature table gives them.
    struct Feature {
        std::int32_t feature;
        const char* keyword;
    };
    // A sample with the awkward cases. Feature 350's keyword itself ends in "-supported", so its
    // row reads "max-recipients-col-supported-supported" and one suffix must come off, not two.
    // Unusual spellings such as "finshing" and "watermak" are part of the keywords and are matched
    // exactly.
    const Feature kFeatures[] = {
        {151, "adjust-bw-darkness-mode"},
        {612, "applications"},
        {79, "job-account-id"},
        {350, "max-recipients-col-supported"},
        {842, "media-info-priv"},
        {176, "media-order-count"},
        {1052, "confirmation-sheet-email"},
        {1061, "notification-email-address"},
        {94, "printer-resolution"},
        {659, "tkdv-ad-color-group-list"},
        {1026, "tkdv-custom_media-types-source"},
        {1065, "tkdv-prev_media-type"},
        {325, "tkdv-ui-finshing-custom"},
        {2437, "tkdv-priv-ui-draft-watermak"},
        {2156, "tkdv-priv-print-with-passcode"},
        {937, "tkdv-unsupported-requested-attributes"},
        {566, "tkdv-saved-settings-permissions"},
        {657, "tkdf-mime-type"},
        {98, "y-side2-image-shift"},
    };
    for (const Feature& f : kFeatures) {
        std::size_t seen = 0;
        for (const PlacedRow& r : AllRows()) {
            if (r.row->feature == f.feature) {
                EXPECT_EQ(StemOf(r), f.keyword) << Describe(r);
                ++seen;
            }
        }
        // Without this a feature number that has no rows would pass, since the comparison in the
        // loop would not run once.
        EXPECT_GT(seen, 0u) << f.keyword;
    }
    // The fixed sets name their features.
    for (CapabilityTableSet set : {GetRangeNamedCapabilities(), GetPossibleNamedCapabilities()}) {
        // The sets carry feature keywords of their own. They are compared with the stems of every
        // row of the feature, so the is-supported row of a range-named feature is covered along
        // with its "-range" row.
        for (std::size_t i = 0; i < set.count; ++i) {
            for (const PlacedRow& r : AllRows()) {
                if (r.row->feature == set.members[i].feature) {
                    EXPECT_EQ(StemOf(r), set.members[i].featureKeyword) << Describe(r);
                }
            }
        }
    }
    // The exceptions' features.
    for (const NamedException& e : kNameExceptions) {
        const CapabilityTableRow* row = FindRow(e.feature, e.type);
        ASSERT_NE(row, nullptr) << e.keyword;
        EXPECT_STREQ(row->keyword, e.keyword);
        // Shows that the entry really is an exception: a keyword that did begin with its feature's
        // keyword could go through the ordinary rules.
        EXPECT_FALSE(StartsWith(row->keyword, e.featureKeyword)) << e.keyword;
    }
    // Feature 1124 is "vora-alert-code" in the feature table; its
    // capabilities are spelled "tkdev-alert-code-...".
    for (const PlacedRow& r : AllRows()) {
        if (r.row->feature == 1124) {
            EXPECT_EQ(StemOf(r), "tkdev-alert-code") << Describe(r);
            EXPECT_FALSE(StartsWith(r.row->keyword, "vora-alert-code")) << Describe(r);
        }
    }
    // The loop above would pass if the feature had no rows, so the exact set of types also proves
    // that the spelling was checked on something.
    EXPECT_EQ(TypesOf(1124), (std::set<std::int32_t>{INT_RANGE, SUPPORTED_CHARS, IS_SUPPORTED}));
}

// Checks the three sets against the rows they describe: which pairs they hold, which flag and
// keyword the rows have, and which other rows their features own.
TEST(CapabilityTable, FixedSets)
{
    const CapabilityTableSet inverted = GetCpssFlagInvertedCapabilities();
    const CapabilityTableSet ranged = GetRangeNamedCapabilities();
    const CapabilityTableSet possible = GetPossibleNamedCapabilities();
    // The counts are asserted before the contents. Six members that also form the six distinct
    // pairs below leave no room for a duplicate, which the set used for comparing would hide.
    ASSERT_EQ(inverted.count, 6u);
    ASSERT_EQ(ranged.count, 4u);
    ASSERT_EQ(possible.count, 39u);

    const std::set<std::pair<std::int32_t, std::int32_t>> kInverted = {
        {60, INT_RANGE}, {148, INT_RANGE}, {187, INT_RANGE}, {539, SUPPORTED_VALUES}, {540, LIST_OF_RANGES},
        {1138, INT_RANGE}};
    std::set<std::pair<std::int32_t, std::int32_t>> got;
    for (std::size_t i = 0; i < inverted.count; ++i) {
        got.insert({inverted.members[i].feature, inverted.members[i].capabilityType});
    }
    EXPECT_EQ(got, kInverted);

    // The range-named four: int-range rows of CPSS-defined features (their
    // is-supported rows are CPSS-defined), inverted to not CPSS-defined.
    for (std::size_t i = 0; i < ranged.count; ++i) {
        const CapabilityTableSetMember& m = ranged.members[i];
        EXPECT_EQ(m.capabilityType, INT_RANGE);
        // A range-named row belongs to two sets at once: one decides its "-range" ending, the
        // other turns its flag round. Adding a row to one of them without the other fails here.
        EXPECT_TRUE(InSet(inverted, m.feature, INT_RANGE)) << m.featureKeyword;
        const CapabilityTableRow* row = FindRow(m.feature, INT_RANGE);
        ASSERT_NE(row, nullptr) << m.featureKeyword;
        EXPECT_EQ(std::string(row->keyword), std::string(m.featureKeyword) + "-range");
        EXPECT_EQ(row->cpssDefinedFlag, NOT_CPSS);
        // This row is not inverted, so it shows the feature's own flag and confirms that the
        // int-range row differs from it.
        const CapabilityTableRow* supported = FindRow(m.feature, IS_SUPPORTED);
        ASSERT_NE(supported, nullptr) << m.featureKeyword;
        EXPECT_EQ(supported->cpssDefinedFlag, IS_CPSS);
        EXPECT_EQ(TypesOf(m.feature), (std::set<std::int32_t>{INT_RANGE, IS_SUPPORTED}));
    }
    // The two inverted rows of builder part 11: CPSS-defined capabilities of
    // "tkdv-" features, which are not.
    for (std::int32_t feature : {539, 540}) {
        // Looks the member up by feature because the two have different types, supported values
        // for 539 and list of ranges for 540. The type is then taken from the member.
        for (std::size_t i = 0; i < inverted.count; ++i) {
            const CapabilityTableSetMember& m = inverted.members[i];
            if (m.feature != feature) {
                continue;
            }
            EXPECT_TRUE(StartsWith(m.featureKeyword, "tkdv-"));
            const CapabilityTableRow* row = FindRow(m.feature, m.capabilityType);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->cpssDefinedFlag, IS_CPSS);
            // FindRow gives the bare row without its part, so the row is looked up again by
            // keyword to learn where it stands.
            const PlacedRow* placed = FindKeyword(row->keyword);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->part, 11);
        }
    }
    // The possible-named 39: supported-values rows of builder part 3, named
    // after their "-actual" features.
    std::set<std::int32_t> possibleFeatures;
    for (std::size_t i = 0; i < possible.count; ++i) {
        const CapabilityTableSetMember& m = possible.members[i];
        // A feature may be listed once, so 39 members stand for 39 different features.
        EXPECT_TRUE(possibleFeatures.insert(m.feature).second) << m.featureKeyword;
        EXPECT_EQ(m.capabilityType, SUPPORTED_VALUES);
        const std::string k = m.featureKeyword;
        ASSERT_TRUE(EndsWith(k, "-actual")) << k;
        // Seven is the length of "-actual", whose presence has just been asserted. A keyword
        // "x-actual" leads to the capability "x-possible".
        const std::string name = k.substr(0, k.size() - 7) + "-possible";
        const PlacedRow* placed = FindKeyword(name.c_str());
        ASSERT_NE(placed, nullptr) << name;
        EXPECT_EQ(placed->part, 3) << name;
        EXPECT_EQ(placed->row->feature, m.feature) << name;
        EXPECT_EQ(placed->row->capabilityType, SUPPORTED_VALUES) << name;
        // These features have no other capability, so no int-range or characters row is expected
        // beside them.
        EXPECT_EQ(TypesOf(m.feature), (std::set<std::int32_t>{SUPPORTED_VALUES})) << name;
        EXPECT_EQ(placed->row->cpssSyntax, m.feature == 928 ? ECPSS_1SETOF_INTEGER : ECPSS_1SETOF_KEYWORD) << name;
        // Feature 814 is in none of the inverted pairs; its row is not CPSS-defined because the
        // feature itself is not.
        EXPECT_EQ(placed->row->cpssDefinedFlag, m.feature == 814 ? NOT_CPSS : IS_CPSS) << name;
    }
}

// Compares whole rows at fixed places, which the rule-based tests cannot do: two rows that swap
// places within a part can satisfy the counts and still fail here.
TEST(CapabilityTable, SampleRowsFieldByField)
{
    struct Expect {
        int part;
        // From 1, like PlacedRow's position, so one is taken off before indexing.
        std::size_t position;
        const char* keyword;
        bool listItem;
        std::int32_t feature, type, syntax, cpss, flag;
    };
    // The sample includes both sides of the boundary that feature 79 crosses, the three rows of
    // feature 2, the two CPSS-defined rows of 539 and 540, and the one supported-values row with
    // resolution syntax.
    const Expect kRows[] = {
        {1, 1, "adjust-bw-darkness-mode-length", false, 151, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE, IS_CPSS},
        {1, 2, "adjust-bw-darkness-mode-supported", true, 151, SUPPORTED_VALUES, AVTE_OPTION,
         ECPSS_1SETOF_KEYWORD_OR_NAME, IS_CPSS},
        {1, 89, "colorant-print-pass-range-range", false, 1138, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE, NOT_CPSS},
        {2, 40, "document-format-supported", true, 236, SUPPORTED_VALUES, AVTE_OPTION, ECPSS_1SETOF_MIMEMEDIA, IS_CPSS},
        {3, 28, "input-documents-range", false, 187, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE, NOT_CPSS},
        {3, 41, "installable-authentication-module-possible", true, 814, SUPPORTED_VALUES, AVTE_OPTION,
         ECPSS_1SETOF_KEYWORD, NOT_CPSS},
        {3, 91, "job-account-id-length", false, 79, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE, IS_CPSS},
        {4, 1, "job-account-id-characters-supported", false, 79, SUPPORTED_CHARS, AVTE_STRING, ECPSS_TEXT, IS_CPSS},
        {5, 58, "max-recipients-col-supported-supported", false, 350, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE,
         IS_CPSS},
        {5, 80, "media-hole-count-supported", true, 178, SUPPORTED_VALUES, AVTE_OPTION, ECPSS_1SETOF_RANGE, IS_CPSS},
        {5, 91, "media-order-count-supported", true, 176, LIST_OF_RANGES, AVTE_RANGEOFINTEGER, ECPSS_1SETOF_RANGE,
         IS_CPSS},
        {6, 18, "media-weight-metric-supported", true, 179, LIST_OF_RANGES, AVTE_RANGEOFINTEGER, ECPSS_1SETOF_RANGE,
         IS_CPSS},
        {6, 59, "page-ranges-range", false, 60, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE, NOT_CPSS},
        {7, 7, "printer-resolution-supported", true, 94, SUPPORTED_VALUES, AVTE_RESOLUTION, ECPSS_1SETOF_RESOLUTION,
         IS_CPSS},
        {8, 87, "tkdev-alert-code-supported", false, 1124, IS_SUPPORTED, AVTE_BOOLEAN, ECPSS_BOOLEAN, IS_CPSS},
        {8, 90, "tkdv-ad-color-group-list-supported", false, 659, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE,
         NOT_CPSS},
        {8, 91, "tkdv-ad-color-group-list-characters-supported", false, 659, SUPPORTED_CHARS, AVTE_STRING, ECPSS_TEXT,
         NOT_CPSS},
        {9, 1, "tkdv-adv-doc-encryption-supported", true, 1126, SUPPORTED_VALUES, AVTE_OPTION, ECPSS_1SETOF_KEYWORD,
         NOT_CPSS},
        {9, 40, "tkdv-custom_media-types-source-supported", false, 1026, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE,
         NOT_CPSS},
        {9, 43, "tkdv-default-undefined-source-cmyk-images-supported", true, 694, SUPPORTED_VALUES, AVTE_OPTION,
         ECPSS_1SETOF_KEYWORD_OR_NAME, NOT_CPSS},
        {10, 58, "job-creation-attributes-supported", true, 2, SUPPORTED_FEATURES, AVTE_OPTION, ECPSS_1SETOF_KEYWORD,
         IS_CPSS},
        {10, 59, "attributes-required", true, 2, REQUIRED_FEATURES, AVTE_OPTION, ECPSS_1SETOF_KEYWORD, IS_CPSS},
        {10, 60, "user-defined-values-supported", true, 2, USER_DEFINABLE, AVTE_OPTION, ECPSS_1SETOF_KEYWORD, IS_CPSS},
        {11, 72, "media-weight-depiction-supported", true, 539, SUPPORTED_VALUES, AVTE_OPTION, ECPSS_1SETOF_KEYWORD,
         IS_CPSS},
        {11, 73, "media-weight-groups-supported", true, 540, LIST_OF_RANGES, AVTE_RANGEOFINTEGER, ECPSS_1SETOF_RANGE,
         IS_CPSS},
        {12, 44, "tkdv-print-tkif-supported", true, 286, SUPPORTED_FEATURES, AVTE_OPTION, ECPSS_1SETOF_KEYWORD,
         NOT_CPSS},
        {12, 87, "tkdv-priv-print-with-passcode-length", false, 2156, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE,
         NOT_CPSS},
        {13, 1, "tkdv-priv-range-low-supported", false, 2168, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE, NOT_CPSS},
        {14, 52, "tkdv-priv-ui-save-passcode-length", false, 2318, INT_RANGE, AVTE_RANGEOFINTEGER, ECPSS_RANGE,
         NOT_CPSS},
        {14, 91, "tkdv-priv-ui-type-mismatch-resolution-supported", true, 2323, SUPPORTED_VALUES, AVTE_OPTION,
         ECPSS_1SETOF_KEYWORD, NOT_CPSS},
        {15, 51, "tkdv-saved-settings-permissions-supported", true, 566, SUPPORTED_VALUES, AVTE_OPTION,
         ECPSS_1SETOF_KEYWORD, NOT_CPSS},
        {16, 68, "tkdv-unsupported-requested-attributes-supported", false, 937, INT_RANGE, AVTE_RANGEOFINTEGER,
         ECPSS_RANGE, NOT_CPSS},
        {16, 83, "tkdf-mime-type-supported", true, 657, SUPPORTED_VALUES, AVTE_OPTION, ECPSS_1SETOF_MIMEMEDIA, IS_CPSS},
        {16, 87, "y-side2-image-shift-supported", false, 98, DIMENSION_RANGE, AVTE_RANGEOFDIMENSION,
         ECPSS_RANGEOFDIMENSION, IS_CPSS},
    };
    for (const Expect& e : kRows) {
        SCOPED_TRACE(e.keyword);
        const CapabilityTablePart p = GetCapabilityTablePart(e.part);
        // Guards the indexing below; a position beyond the part's end must not be read.
        ASSERT_LE(e.position, p.count);
        const CapabilityTableRow& row = p.rows[e.position - 1];
        EXPECT_STREQ(row.keyword, e.keyword);
        EXPECT_EQ(row.listItem, e.listItem);
        EXPECT_EQ(row.feature, e.feature);
        EXPECT_EQ(row.capabilityType, e.type);
        EXPECT_EQ(row.syntax, e.syntax);
        EXPECT_EQ(row.cpssSyntax, e.cpss);
        EXPECT_EQ(row.cpssDefinedFlag, e.flag);
    }
}

// The order is part of the table's contract, so these pairs would expose a sort that leaves every
// row's content intact.
TEST(CapabilityTable, TableOrderIsKeptNotSorted)
{
    // Pairs of rows in table order that a sort by feature or by keyword would swap.
    struct Before {
        const char* earlier;
        const char* later;
    };
    // A sort by keyword would put "confirmation-sheet-email-length" before "-supported" and
    // "job-creation-attributes-supported" before a "tkdv-" keyword; the table has both the other
    // way round.
    const Before kOrder[] = {
        {"tkdv-booklet-gutter-creep-x-supported", "tkdv-booklet-gutter-dimension-x-supported"},
        {"tkdv-dev-accounting-mask-billing-id-supported", "tkdv-dev-accounting-mask-user-id-supported"},
        {"tkdv-priv-ui-delay-hour-supported", "tkdv-priv-ui-delay-hour-characters-supported"},
        {"tkdv-priv-ui-tray-supported", "tkdv-priv-ui-tray-mapping-device-tray-supported"},
        {"tkdv-priv-ui-saved-setting-string-supported", "tkdv-priv-ui-saved-settings-count-supported"},
        {"confirmation-sheet-email-supported", "confirmation-sheet-email-length"},
        {"tkdv-intelligent-rotation-supported", "job-creation-attributes-supported"},
        {"user-defined-values-supported", "tkdv-job-account-id-supported"},
    };
    for (const Before& b : kOrder) {
        const PlacedRow* earlier = FindKeyword(b.earlier);
        const PlacedRow* later = FindKeyword(b.later);
        ASSERT_NE(earlier, nullptr) << b.earlier;
        ASSERT_NE(later, nullptr) << b.later;
        // Both pointers lead into the one vector of AllRows, so comparing them compares places in
        // the table. A null result has to be ruled out first.
        EXPECT_LT(earlier, later) << b.earlier << " / " << b.later;
    }
}

// ---- Agreement with the feature table ---------------------------------------

constexpr std::int32_t AVTE_INTEGER = 3;
constexpr std::int32_t AVTE_DIMENSION = 4;
constexpr std::int32_t AVTE_LISTOFATTRIBUTES = 12;
constexpr std::int32_t AVTE_BYTES = 13;
constexpr std::int32_t AVTE_DATETIME = 14;

// Joins a feature's row to its place, so the tests can check contents and order from one lookup.
struct FeatureInfo {
    const FeatureTableRow* row;
    std::size_t index;  // place in the whole feature table
};

// Indexes the feature table by feature number, built once on first use. The map sorts by number,
// so the table's own order survives only in the index field.
const std::map<std::int32_t, FeatureInfo>& Features()
{
    static const std::map<std::int32_t, FeatureInfo> features = [] {
        std::map<std::int32_t, FeatureInfo> all;
        std::size_t index = 0;
        for (int part = 1; part <= kParts; ++part) {
            const FeatureTablePart p = GetFeatureTablePart(part);
            for (std::size_t i = 0; i < p.count; ++i) {
                // emplace keeps the first row of a repeated feature number, and the map then ends
                // up smaller than the table. The index still goes up for such a row, so it keeps
                // counting rows.
                all.emplace(p.rows[i].feature, FeatureInfo{&p.rows[i], index++});
            }
        }
        return all;
    }();
    return features;
}

// Null for an unknown feature; most callers assert on it so that the failure message names the
// row.
const FeatureTableRow* FeatureOf(std::int32_t feature)
{
    const auto it = Features().find(feature);
    return it == Features().end() ? nullptr : it->second.row;
}

// The set-of form of a CPSS syntax: 1setOf X for a single form X, a set form
// unchanged; 0 for boolean, which has none.
std::int32_t SetOfForm(std::int32_t cpss)
{
    // A lookup table is needed because the distance is not constant: 401 goes to 418, 403 to 419,
    // and text, 405, goes to 423, after the forms for 406 and 407.
    static const std::map<std::int32_t, std::int32_t> kSetOf = {
        {401, 418}, {403, 419}, {404, 420}, {405, 423}, {406, 421}, {407, 422}, {408, 424}, {409, 425},
        {410, 426}, {411, 427}, {412, 428}, {413, 429}, {414, 430}, {415, 431}, {416, 432}};
    // A feature that already has a set form, such as 419, keeps it.
    if (cpss >= 417) {
        return cpss;
    }
    const auto it = kSetOf.find(cpss);
    // Zero is not a CPSS syntax code, so a boolean feature with a supported-values row would fail
    // the comparison and not pass by chance.
    return it == kSetOf.end() ? 0 : it->second;
}

TEST(CapabilityTable, EveryFeatureIsInTheFeatureTable)
{
    // 81 + 14 * 91 + 61 = 1,416. As the map drops repeated numbers, this also shows that many
    // distinct features.
    ASSERT_EQ(Features().size(), 1416u);
    for (const PlacedRow& r : AllRows()) {
        EXPECT_NE(FeatureOf(r.row->feature), nullptr) << Describe(r);
    }
}

// Walks the capabilities in table order and requires the place of their features in the feature
// table never to go back.
TEST(CapabilityTable, FeaturesFollowTheFeatureTableOrder)
{
    std::size_t last = 0;
    bool first = true;
    std::set<std::int32_t> withRows;
    for (const PlacedRow& r : AllRows()) {
        const auto it = Features().find(r.row->feature);
        ASSERT_NE(it, Features().end()) << Describe(r);
        if (!first) {
            // Greater or equal, because the rows of one feature share the same index. Features
            // without capabilities just leave a gap.
            EXPECT_GE(it->second.index, last) << Describe(r);
        }
        first = false;
        last = it->second.index;
        withRows.insert(r.row->feature);
    }
    // Builder parts 1 to 8 cover the stretch from 151 to 659 of the feature
    // table, all but five features of it.
    const std::size_t from = Features().at(151).index;
    const std::size_t to = Features().at(659).index;
    const std::set<std::int32_t> kWithout = {247, 862, 755, 961, 959};
    std::size_t inStretch = 0;
    for (const auto& [feature, info] : Features()) {
        if (info.index >= from && info.index <= to) {
            ++inStretch;
            // Checked both ways: a feature in the stretch without rows must be one of the five,
            // and one of the five must have no rows.
            EXPECT_EQ(withRows.count(feature) == 0, kWithout.count(feature) == 1) << feature;
        }
    }
    // 439 features with capabilities and the five without make 444.
    EXPECT_EQ(inStretch, 439u + kWithout.size());
    EXPECT_EQ(AllRows()[0].row->feature, 151);
    // The last row of part 8, at 8 * 91 - 1. With the order checked above, it pins the end of the
    // first half to feature 659.
    EXPECT_EQ(AllRows()[727].row->feature, 659);
}

// Goes the opposite way from StemOf: it starts at the feature table's keyword, picks the suffix by
// the feature's real syntax and compares the complete keyword. The two tests thus reach the
// "-length" rule from different data.
TEST(CapabilityTable, KeywordsAreTheFeatureKeywordWithASuffix)
{
    for (const PlacedRow& r : AllRows()) {
        const FeatureTableRow* f = FeatureOf(r.row->feature);
        ASSERT_NE(f, nullptr) << Describe(r);
        if (FindNameException(r.row->feature, r.row->capabilityType) != nullptr) {
            // An exception must not begin with its feature's keyword, and no suffix is tried on
            // it.
            EXPECT_FALSE(StartsWith(r.row->keyword, f->keyword)) << Describe(r);
            continue;
        }
        // Feature 1124: the capabilities keep their own spelling.
        const std::string k = r.row->feature == 1124 ? "tkdev-alert-code" : f->keyword;
        std::string suffix;
        switch (r.row->capabilityType) {
        case SUPPORTED_CHARS:
            suffix = "-characters-supported";
            break;
        case SUPPORTED_VALUES:
            if (InSet(GetPossibleNamedCapabilities(), r.row->feature, SUPPORTED_VALUES)) {
                // Must hold before seven characters are cut off; on a shorter keyword the
                // subtraction would wrap.
                ASSERT_TRUE(EndsWith(k, "-actual")) << Describe(r);
                EXPECT_EQ(r.row->keyword, k.substr(0, k.size() - 7) + "-possible") << Describe(r);
                // Goes on to the next row, past the common comparison after the switch, because
                // this keyword replaces an ending and does not add one.
                continue;
            }
            suffix = "-supported";
            break;
        case INT_RANGE:
            // Comes before the syntax rules, since the range-named features would otherwise be
            // given "-supported".
            if (InSet(GetRangeNamedCapabilities(), r.row->feature, INT_RANGE)) {
                suffix = "-range";
            } else if (f->syntax == AVTE_OPTION || f->syntax == AVTE_BYTES ||
                       (f->syntax == AVTE_STRING && f->cpssDefined == IS_CPSS)) {
                suffix = "-length";
            } else {
                // Text reaches this branch when it is not CPSS-defined, as for 842 and 659. Any
                // other syntax with an int-range row would be a combination the keyword rules do
                // not know.
                EXPECT_TRUE(f->syntax == AVTE_STRING || f->syntax == AVTE_INTEGER ||
                            f->syntax == AVTE_RANGEOFINTEGER || f->syntax == AVTE_DATETIME)
                    << Describe(r);
                suffix = "-supported";
            }
            break;
        default:
            // Covers dimension ranges, supported features, is-supported and lists of ranges.
            // Feature 2's required-features and user-definable rows have already been skipped as
            // exceptions.
            suffix = "-supported";
            break;
        }
        EXPECT_EQ(r.row->keyword, k + suffix) << Describe(r);
    }
    // Pins the spelling that makes the special case above necessary; if the feature's keyword
    // changes, this line fails and the special case has to be looked at again.
    EXPECT_STREQ(FeatureOf(1124)->keyword, "vora-alert-code");
}

TEST(CapabilityTable, FlagsAreTheFeatureFlagsButForTheInvertedSet)
{
    for (const PlacedRow& r : AllRows()) {
        const FeatureTableRow* f = FeatureOf(r.row->feature);
        ASSERT_NE(f, nullptr) << Describe(r);
        const bool inverted = InSet(GetCpssFlagInvertedCapabilities(), r.row->feature, r.row->capabilityType);
        // Inverting swaps 161 and 162: feature 60 is 161 and its int-range row 162, feature 539 is
        // 162 and its supported-values row 161. Other rows repeat the feature's flag.
        const std::int32_t want = inverted ? (f->cpssDefined == IS_CPSS ? NOT_CPSS : IS_CPSS) : f->cpssDefined;
        EXPECT_EQ(r.row->cpssDefinedFlag, want) << Describe(r);
    }
}

// Checks by derivation what SyntaxAndCpssSyntaxFollowType checks against a fixed list, so a
// feature whose syntax changes in one table but not the other is caught.
TEST(CapabilityTable, SupportedValuesTakeTheFeatureSyntaxes)
{
    for (const PlacedRow& r : AllRows()) {
        if (r.row->capabilityType != SUPPORTED_VALUES) {
            continue;
        }
        const FeatureTableRow* f = FeatureOf(r.row->feature);
        ASSERT_NE(f, nullptr) << Describe(r);
        EXPECT_EQ(r.row->syntax, f->syntax) << Describe(r);
        // 178 and 655 are integer features whose values are ranges.
        const std::int32_t want =
            r.row->feature == 178 || r.row->feature == 655 ? ECPSS_1SETOF_RANGE : SetOfForm(f->cpssSyntax);
        // A feature with the single form 406 must have a row with 421, and one with 419 a row with
        // 419.
        EXPECT_EQ(r.row->cpssSyntax, want) << Describe(r);
    }
}

// Groups features by their syntax and complete set of types, then counts each group. A combination
// that is not listed fails even if the totals by type still agree.
TEST(CapabilityTable, TypesOfAFeatureFollowItsSyntax)
{
    using Key = std::pair<std::int32_t, std::set<std::int32_t>>;  // feature syntax, types
    // Sets compare by content, so the order of types inside the braces has no meaning. The counts
    // add up to 439, the features of the first half; those of kSecondHalf add up to 556.
    const std::map<Key, std::size_t> kFirstHalf = {
        {{AVTE_STRING, {INT_RANGE, SUPPORTED_CHARS, IS_SUPPORTED}}, 77},
        {{AVTE_STRING, {INT_RANGE, SUPPORTED_CHARS}}, 2},
        {{AVTE_BYTES, {INT_RANGE, SUPPORTED_CHARS, IS_SUPPORTED}}, 3},
        {{AVTE_BYTES, {INT_RANGE, SUPPORTED_CHARS}}, 5},
        {{AVTE_OPTION, {INT_RANGE, SUPPORTED_VALUES, SUPPORTED_CHARS}}, 56},
        {{AVTE_OPTION, {INT_RANGE, SUPPORTED_VALUES}}, 6},
        {{AVTE_OPTION, {SUPPORTED_VALUES}}, 143},
        {{AVTE_RESOLUTION, {SUPPORTED_VALUES}}, 1},
        {{AVTE_INTEGER, {INT_RANGE}}, 52},
        {{AVTE_INTEGER, {INT_RANGE, IS_SUPPORTED}}, 1},
        {{AVTE_INTEGER, {LIST_OF_RANGES}}, 2},
        {{AVTE_RANGEOFINTEGER, {INT_RANGE}}, 2},
        {{AVTE_RANGEOFINTEGER, {INT_RANGE, IS_SUPPORTED}}, 3},
        {{AVTE_DATETIME, {INT_RANGE}}, 6},
        {{AVTE_DIMENSION, {DIMENSION_RANGE}}, 19},
        {{AVTE_LISTOFATTRIBUTES, {SUPPORTED_FEATURES}}, 61},
    };
    const std::map<Key, std::size_t> kSecondHalf = {
        {{AVTE_OPTION, {SUPPORTED_VALUES}}, 293},
        {{AVTE_OPTION, {INT_RANGE, SUPPORTED_VALUES, SUPPORTED_CHARS}}, 29},
        {{AVTE_OPTION, {INT_RANGE, SUPPORTED_VALUES}}, 1},
        {{AVTE_STRING, {INT_RANGE, SUPPORTED_CHARS}}, 104},
        {{AVTE_BYTES, {INT_RANGE, SUPPORTED_CHARS}}, 3},
        {{AVTE_INTEGER, {INT_RANGE}}, 85},
        {{AVTE_INTEGER, {LIST_OF_RANGES}}, 1},
        {{AVTE_DIMENSION, {DIMENSION_RANGE}}, 18},
        {{AVTE_LISTOFATTRIBUTES, {SUPPORTED_FEATURES}}, 20},
        {{AVTE_LISTOFATTRIBUTES, {SUPPORTED_FEATURES, REQUIRED_FEATURES, USER_DEFINABLE}}, 1},
        {{AVTE_BOOLEAN, {SUPPORTED_FEATURES}}, 1},
    };
    std::map<std::int32_t, std::set<std::int32_t>> types;
    std::map<std::int32_t, bool> firstHalf;
    for (const PlacedRow& r : AllRows()) {
        types[r.row->feature].insert(r.row->capabilityType);
        // Each row overwrites the value of the one before. That is harmless because no feature has
        // rows in both halves.
        firstHalf[r.row->feature] = FirstHalf(r);
    }
    std::map<Key, std::size_t> first, second;
    for (const auto& [feature, ts] : types) {
        const FeatureTableRow* f = FeatureOf(feature);
        ASSERT_NE(f, nullptr) << feature;
        (firstHalf[feature] ? first : second)[{f->syntax, ts}]++;
    }
    // Equality covers the keys too, so an unexpected combination and a listed one that no longer
    // occurs both fail.
    EXPECT_EQ(first, kFirstHalf);
    EXPECT_EQ(second, kSecondHalf);
}

}  // namespace capabilitytable_test
