// Feature table, builder part 2: 91 rows, rows 82 to 172 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues612[] = {613, 628};
// Each list leaves out the feature it belongs to, so the lists of one group differ although they
// describe the same group. For 612, 613 and 628 they are {613, 628}, {612, 628} and {612, 613}. A
// fourth member would have to be added to all three lists and would need a list of three numbers
// for its own row.
constexpr std::int32_t kSameValues613[] = {612, 628};
// The longest list in this part, 18 numbers, and not in ascending order, so it has to be scanned
// from end to end rather than searched by halves. It cannot be replaced by a range either: it
// holds 123 to 131, 135 to 137 and 143, but not 132, 133 and 134, which have rows of their own
// below. None of the 18 features has a row in this part, so a change to the values of 673 concerns
// rows entered by other parts.
constexpr std::int32_t kSameValues673[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 143, 135, 136, 137};
// A list of one is still an array, so its row is filled in like the others and std::size gives 1.
// Features 134 and 133 name each other, and both directions are written by hand: nothing in this
// file derives one list from the other.
constexpr std::int32_t kSameValues134[] = {133};
// The other half of the pair: the row of 133 points to 134. Both rows have syntax 2 and CPSS
// syntax 415, and differ only in feature, keyword and list.
constexpr std::int32_t kSameValues133[] = {134};
// This group crosses the parts. Feature 600, force-color-pdl, has its row in part 3, where its
// list reads {9, 115}; feature 9 has no row in this part. The lists have internal linkage and
// cannot be shared between the files, so a change to the group has to be made in each file that
// holds one of its lists.
constexpr std::int32_t kSameValues115[] = {9, 600};
// Having the same values does not mean having the same shape. Feature 628 takes a single value in
// mode 1 with CPSS syntax 415, while 612 and 613 take lists of values in mode 3 with CPSS syntax
// 421. Code that follows this list must therefore read those columns from the row of the other
// feature, not carry them over from 628.
constexpr std::int32_t kSameValues628[] = {612, 613};

// Index i here is row 82 + i of the whole table: applications, at index 21, is row 103. The
// columns are positional, but each policy column draws on its own range of codes, which helps to
// spot a misplaced one: 48 belongs in the sixth policy, 192 in the thirteenth. The thirteen rows
// with a list of values have CPSS syntax codes from 419 up, the others from 401 to 416, so turning
// a row into a list means changing both columns. The fifteenth policy is 132 or 133 for syntax 12
// and 131 for the rest.
constexpr FeatureTableRow kFeatureRowsPart02[] = {
    {151, "adjust-bw-darkness-mode", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {152, "adjust-bw-darkness-value", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {121, "adjust-contrast", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {723, "adjust-custom-color-col", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {140, "adjust-cyan-red", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {120, "adjust-lightness", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {141, "adjust-magenta-green", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {122, "adjust-saturation", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {142, "adjust-yellow-blue", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {876, "administrator-location", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {875, "administrator-name", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {877, "administrator-phone-number", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {873, "administrator-profiles-col", true, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {886, "alert-functional-area", false, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {883, "alert-severity-level", false, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {879, "alert-status-col", true, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {881, "alert-text-brief", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {882, "alert-text-detailed", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {885, "alert-time-stamp", false, 14, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 412, nullptr, 0},
    {884, "alert-uri", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {87, "anti-aliasing", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {612, "applications", true, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 421, kSameValues612, std::size(kSameValues612)},
    {613, "applications-all-but", true, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 421, kSameValues613, std::size(kSameValues613)},
    {1086, "attributes-charset", false, 2, 1, 110, 161, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {951, "black-enhancement-col", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {699, "black-enhancement-level", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {116, "black-overprint", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {770, "booklet-fold-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {769, "booklet-making", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {758, "booklet-square-fold-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {771, "booklet-staple-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {759, "booklet-trim-width", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 413, nullptr, 0},
    {893, "capabilities-change-counter", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {346, "charge-number", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 411, nullptr, 0},
    {753, "client-default-attributes-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {673, "color-adjustment-set", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues673, std::size(kSameValues673)},
    {134, "color-destination-profile-back", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues134, std::size(kSameValues134)},
    {133, "color-destination-profile-front", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues133, std::size(kSameValues133)},
    {114, "color-device-cmyk-black", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {214, "color-device-cmyk-col", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 416, nullptr, 0},
    {111, "color-device-cmyk-cyan", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {112, "color-device-cmyk-magenta", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {113, "color-device-cmyk-yellow", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {115, "color-effects-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues115, std::size(kSameValues115)},
    {132, "color-emulation", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {213, "color-hsv-col", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 416, nullptr, 0},
    {108, "color-hsv-hue", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {109, "color-hsv-saturation", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {110, "color-hsv-value", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {107, "color-srgb-blue", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {212, "color-srgb-col", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 416, nullptr, 0},
    {106, "color-srgb-green", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {105, "color-srgb-red", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {247, "color-supported", false, 6, 2, 110, 161, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {889, "colorant", false, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 415, nullptr, 0},
    {1081, "colorant-col", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 432, nullptr, 0},
    {1099, "colorant-drop-size", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {887, "colorant-housing-col", true, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {891, "colorant-level", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {1083, "colorant-name", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1138, "colorant-print-pass-range", false, 7, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 408, nullptr, 0},
    {1078, "colorant-set-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {1080, "colorant-set-name", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {890, "colorant-status", false, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {892, "colorant-type", false, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {1084, "colorant-use", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {337, "confirmation-sheet", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {1052, "confirmation-sheet-email", false, 5, 1, 110, 161, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {610, "context", false, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 416, nullptr, 0},
    {609, "context-based-restrictions", true, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {608, "context-based-restrictions-change-counter", false, 3, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {43, "copies", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {198, "cover-back", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 222, 416, nullptr, 0},
    {743, "cover-back-pad", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {197, "cover-front", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 222, 416, nullptr, 0},
    {186, "cover-type", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {623, "creator-name-attributes", false, 2, 3, 110, 161, 21, 12, 32, 45, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 415, nullptr, 0},
    {628, "creator-name-pdl", false, 2, 1, 110, 161, 21, 12, 32, 42, 52, 62, 83, 93, 172, 181, 192, 101, 131, 221, 415, kSameValues628, std::size(kSameValues628)},
    {624, "creator-version-attributes", false, 5, 3, 110, 161, 21, 12, 32, 45, 52, 63, 83, 93, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {629, "creator-version-pdl", false, 5, 1, 110, 161, 21, 12, 32, 42, 52, 62, 83, 93, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {725, "custom-object-type", true, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 419, nullptr, 0},
    {727, "custom-source-space", true, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 419, nullptr, 0},
    {726, "custom-spot-emulation", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {837, "date-time-at-completed", false, 14, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 412, nullptr, 0},
    {836, "date-time-at-creation", false, 14, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 412, nullptr, 0},
    {616, "day-time-periods", true, 7, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 424, nullptr, 0},
    {615, "days-of-week", true, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 419, nullptr, 0},
    {380, "destination-uri", false, 5, 1, 110, 161, 21, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 407, nullptr, 0},
    {1067, "document-encryption-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {236, "document-format", false, 2, 1, 110, 161, 23, 12, 32, 42, 52, 62, 82, 92, 172, 181, 192, 101, 131, 222, 409, nullptr, 0},
    {934, "document-reading-orientation", false, 2, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
};

}  // namespace

// Gives access to the array, which the unnamed namespace hides from other files. The array lives
// as long as the program, so a caller may keep the result without copying the rows and must not
// free them. The same holds for the lists of same values that the rows point to. A test source
// installed in FeatDictionary has no effect here: the result is the built-in part 2 every time.
FeatureTablePart GetFeatureTablePart02()
{
    // std::size counts the 91 rows at compile time and compiles only while the name still stands
    // for the array itself, not for a pointer to it. The result therefore follows when a row is
    // added or removed, but the row numbers of part 3 move with it: with one row fewer here, part
    // 3 would begin at row 172 instead of 173. The policies cannot be filled in from the mode:
    // most mode 3 rows here have 31 as their fifth policy, but 623 and 624 have 32.
    return {kFeatureRowsPart02, std::size(kFeatureRowsPart02)};
}
