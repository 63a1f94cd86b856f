// Value table, builder part 18: 91 rows of 3 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The features of each run of rows: the run's feature alone, or, when it
// shares its values with other features, those features in the order of its
// feature table row followed by the run's feature itself.
constexpr std::int32_t kFeature175[] = {859, 2411, 2410, 1065, 175};
// This set goes with the three 444 rows below, and each of them states the length 3 beside the
// array. Adding or dropping an id here means changing that 3 in the rows for 6930, 6931 and 6936,
// because the length is written by hand and not taken from the array.
constexpr std::int32_t kFeature444[] = {180, 181, 444};
// The 193 run is split over two parts, so part 19 declares an array with the same name and the
// same eleven ids for its `manual` row. The unnamed namespace gives each file its own copy and
// keeps the two from clashing at link time. A change to the id list or to the count 11 has to be
// made in both files, or the rows of one feature would disagree about which features share them.
constexpr std::int32_t kFeature193[] = {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335, 193};

// Within a run the values rise, but they fall back where the next run starts: 10799 is followed by
// 6930, and 6936 by 7122. A binary search by value over the whole part would therefore go wrong;
// it needs a linear scan or a separate index. Values also leave gaps, for instance 6865 is
// followed by 6869, so a row's position can't be worked out from its value. The 70, 3 and 18 rows
// of the three runs add up to the 91 that the accessor reports.
constexpr ValueTableRow kValueRowsPart18[] = {
    // 175 media-type, continued
    {6859, "cardstock-glossy-reloaded", 2, kFeature175, 5},
    {6860, "cardstock-heavyweight-glossy", 2, kFeature175, 5},
    {6861, "cardstock-heavyweight-glossy-reloaded", 2, kFeature175, 5},
    {6862, "stationery2", 2, kFeature175, 5},
    {6863, "cardstock-lightweight-reloaded", 2, kFeature175, 5},
    {6864, "stationery-rough-surface", 2, kFeature175, 5},
    {6865, "tkdv-ordered-stock", 2, kFeature175, 5},
    {6869, "cardstock-postcard", 2, kFeature175, 5},
    {6873, "stationery-lightweight-glossy", 2, kFeature175, 5},
    {6874, "stationery-lightweight-glossy-reloaded", 2, kFeature175, 5},
    {6875, "lightweight-cardstock", 2, kFeature175, 5},
    {6877, "cardstock-extra-heavyweight", 2, kFeature175, 5},
    {6878, "cardstock-heavyweight", 2, kFeature175, 5},
    {6879, "pre-cut-tabs-textured", 2, kFeature175, 5},
    {6881, "ordered-textured", 2, kFeature175, 5},
    {6885, "cardstock-pre-cut-tabs", 2, kFeature175, 5},
    {6886, "cardstock-heavyweight-pre-cut-tabs", 2, kFeature175, 5},
    {6887, "cardstock-extra-heavyweight-pre-cut-tabs", 2, kFeature175, 5},
    {6888, "stationery-lightweight-pre-printed", 2, kFeature175, 5},
    {6889, "stationery-heavyweight-pre-printed", 2, kFeature175, 5},
    {9228, "archival", 2, kFeature175, 5},
    {10146, "cardstock-extra-heavyweight-reloaded", 2, kFeature175, 5},
    {10147, "cardstock-heavyweight-pre-punched", 2, kFeature175, 5},
    {10148, "cardstock-lightweight-pre-punched", 2, kFeature175, 5},
    {10149, "cardstock-pre-punched", 2, kFeature175, 5},
    {10153, "stationery-heavyweight-reloaded", 2, kFeature175, 5},
    {10294, "cardstock-pre-printed", 2, kFeature175, 5},
    {10296, "cardstock-extra-heavyweight-pre-punched", 2, kFeature175, 5},
    {10346, "stationery_s1", 2, kFeature175, 5},
    {10347, "used", 2, kFeature175, 5},
    {10348, "used_s1", 2, kFeature175, 5},
    {10349, "prepunched", 2, kFeature175, 5},
    {10350, "thin", 2, kFeature175, 5},
    {10351, "preprinted", 2, kFeature175, 5},
    {10352, "preprinted_s1", 2, kFeature175, 5},
    {10353, "preprinted_thin", 2, kFeature175, 5},
    {10354, "preprinted_thick1", 2, kFeature175, 5},
    {10355, "preprinted_thick1_s1", 2, kFeature175, 5},
    {10356, "preprinted_thick2", 2, kFeature175, 5},
    {10357, "preprinted_thick2_s1", 2, kFeature175, 5},
    {10358, "recycled", 2, kFeature175, 5},
    {10359, "letterhead", 2, kFeature175, 5},
    {10360, "thick1", 2, kFeature175, 5},
    {10361, "thick1_s1", 2, kFeature175, 5},
    {10362, "thick1_rev", 2, kFeature175, 5},
    {10363, "thick2", 2, kFeature175, 5},
    {10364, "thick2_s1", 2, kFeature175, 5},
    {10365, "thick2_rev", 2, kFeature175, 5},
    {10366, "thick3", 2, kFeature175, 5},
    {10367, "thick3_rev", 2, kFeature175, 5},
    {10368, "coating1", 2, kFeature175, 5},
    {10369, "coating1_rev", 2, kFeature175, 5},
    {10370, "coating_a", 2, kFeature175, 5},
    {10371, "coating_b", 2, kFeature175, 5},
    {10372, "coating2", 2, kFeature175, 5},
    {10373, "coating2_rev", 2, kFeature175, 5},
    {10374, "label1", 2, kFeature175, 5},
    {10375, "label2", 2, kFeature175, 5},
    {10376, "tab_thick1", 2, kFeature175, 5},
    {10377, "tab_thick2", 2, kFeature175, 5},
    {10378, "hagaki", 2, kFeature175, 5},
    {10379, "user1", 2, kFeature175, 5},
    {10383, "user5", 2, kFeature175, 5},
    {10396, "cardstock-heavyweight-s1", 2, kFeature175, 5},
    {10397, "stationery-recycled-s1", 2, kFeature175, 5},
    {10398, "stationery-pre-printed-s1", 2, kFeature175, 5},
    {10400, "stationery-heavyweight-pre-printed-s1", 2, kFeature175, 5},
    {10401, "cardstock-pre-printed-s1", 2, kFeature175, 5},
    {10650, "custom-media-type-1", 2, kFeature175, 5},
    {10799, "custom-media-type-150", 2, kFeature175, 5},
    // 444 tkdv-media-coating
    {6930, "none", 2, kFeature444, 3},
    {6931, "glossy", 2, kFeature444, 3},
    {6936, "treated", 2, kFeature444, 3},
    // 193 input-tray, continues in part 19
    {7122, "3", 2, kFeature193, 11},
    {7123, "4", 2, kFeature193, 11},
    {7124, "5", 2, kFeature193, 11},
    {7125, "6", 2, kFeature193, 11},
    {7147, "top", 2, kFeature193, 11},
    {7148, "auto", 2, kFeature193, 11},
    {7149, "middle", 2, kFeature193, 11},
    {7151, "bypass-tray", 2, kFeature193, 11},
    {7153, "tray-1", 2, kFeature193, 11},
    {7154, "tray-2", 2, kFeature193, 11},
    {7155, "tray-3", 2, kFeature193, 11},
    {7156, "tray-4", 2, kFeature193, 11},
    {7157, "tray-5", 2, kFeature193, 11},
    {7158, "tray-6", 2, kFeature193, 11},
    {7163, "large-format", 2, kFeature193, 11},
    {7164, "small-format", 2, kFeature193, 11},
    {7165, "automatic", 2, kFeature193, 11},
    {8260, "post-fuser-inserter", 2, kFeature193, 11},
};

}  // namespace

// Defined outside the unnamed namespace so that other files can link to it, while the rows and the
// feature arrays stay private to this file. The table is constexpr data with static storage, so
// what the caller gets stays valid for the whole run of the program and must not be freed.
ValueTablePart GetValueTablePart18()
{
    // std::size works only because kValueRowsPart18 is still a real array here. It gives 91 at
    // compile time and follows when a row is added or removed, unlike the feature counts inside
    // the rows.
    return {kValueRowsPart18, std::size(kValueRowsPart18)};
}
