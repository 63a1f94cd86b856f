// Value table, builder part 1: 92 rows of 20 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature1[] = {1};
constexpr std::int32_t kFeature151[] = {151};
constexpr std::int32_t kFeature886[] = {886};
constexpr std::int32_t kFeature883[] = {883};
constexpr std::int32_t kFeature87[] = {87};
constexpr std::int32_t kFeature1086[] = {1086};
constexpr std::int32_t kFeature699[] = {699};
constexpr std::int32_t kFeature116[] = {116};
constexpr std::int32_t kFeature770[] = {770};
constexpr std::int32_t kFeature758[] = {758};
constexpr std::int32_t kFeature771[] = {771};
constexpr std::int32_t kFeature132[] = {132};
constexpr std::int32_t kFeature889[] = {889};
constexpr std::int32_t kFeature1099[] = {1099};
constexpr std::int32_t kFeature1083[] = {1083};
constexpr std::int32_t kFeature1080[] = {1080};
constexpr std::int32_t kFeature890[] = {890};
constexpr std::int32_t kFeature892[] = {892};
constexpr std::int32_t kFeature1084[] = {1084};
constexpr std::int32_t kFeature337[] = {337};

constexpr ValueTableRow kValueRowsPart01[] = {
    // 1 (wildcard feature)
    {5001, "unspecified", 2, kFeature1, 1},
    // 151 adjust-bw-darkness-mode
    {7070, "normal", 2, kFeature151, 1},
    {7071, "ironleaf180-adjustable", 2, kFeature151, 1},
    // 886 alert-functional-area
    {9950, "print", 2, kFeature886, 1},
    {9951, "scan", 2, kFeature886, 1},
    {9952, "fax", 2, kFeature886, 1},
    {9953, "finish", 2, kFeature886, 1},
    {9954, "system", 2, kFeature886, 1},
    // 883 alert-severity-level
    {9940, "critical", 2, kFeature883, 1},
    {9941, "warning", 2, kFeature883, 1},
    {9942, "info", 2, kFeature883, 1},
    // 87 anti-aliasing
    {5590, "standard", 2, kFeature87, 1},
    {5591, "none", 2, kFeature87, 1},
    {5592, "high-res-black", 2, kFeature87, 1},
    // 1086 attributes-charset
    {11114, "utf-8", 2, kFeature1086, 1},
    {11115, "us-ascii", 2, kFeature1086, 1},
    // 699 black-enhancement-level
    {9545, "standard", 2, kFeature699, 1},
    {9546, "none", 2, kFeature699, 1},
    // 116 black-overprint
    {5990, "black-overprint-on", 2, kFeature116, 1},
    {5991, "black-overprint-off", 2, kFeature116, 1},
    // 770 booklet-fold-type
    {9750, "short-edge-n-sheet-convex", 2, kFeature770, 1},
    {9751, "short-edge-single-sheet-convex", 2, kFeature770, 1},
    {9752, "short-edge-single-sheet-concave", 2, kFeature770, 1},
    // 758 booklet-square-fold-type
    {9710, "high-2", 2, kFeature758, 1},
    {9711, "high-1", 2, kFeature758, 1},
    {9712, "normal", 2, kFeature758, 1},
    {9713, "low-1", 2, kFeature758, 1},
    {9714, "low-2", 2, kFeature758, 1},
    // 771 booklet-staple-type
    {9755, "none", 2, kFeature771, 1},
    {9756, "standard", 2, kFeature771, 1},
    // 132 color-emulation
    {6110, "none", 2, kFeature132, 1},
    {6111, "swop", 2, kFeature132, 1},
    {6112, "euroscale", 2, kFeature132, 1},
    {6113, "japan-color", 2, kFeature132, 1},
    {6114, "enhanced-swop", 2, kFeature132, 1},
    {6115, "euroscale-matte", 2, kFeature132, 1},
    {6116, "euroscale-uncoated", 2, kFeature132, 1},
    // 889 colorant
    {9960, "black", 2, kFeature889, 1},
    {9961, "black1", 2, kFeature889, 1},
    {9962, "black2", 2, kFeature889, 1},
    {9963, "blue", 2, kFeature889, 1},
    {9964, "brown", 2, kFeature889, 1},
    {9965, "cardinal", 2, kFeature889, 1},
    {9966, "cyan", 2, kFeature889, 1},
    {9967, "green", 2, kFeature889, 1},
    {9968, "magenta", 2, kFeature889, 1},
    {9969, "none", 2, kFeature889, 1},
    {9970, "other", 2, kFeature889, 1},
    {9971, "red", 2, kFeature889, 1},
    {9972, "royal", 2, kFeature889, 1},
    {9973, "ruby", 2, kFeature889, 1},
    {9974, "violet", 2, kFeature889, 1},
    {9975, "yellow", 2, kFeature889, 1},
    {9976, "use-ready", 2, kFeature889, 1},
    // 1099 colorant-drop-size
    {11177, "small", 2, kFeature1099, 1},
    {11178, "medium", 2, kFeature1099, 1},
    {11179, "large", 2, kFeature1099, 1},
    {11180, "max", 2, kFeature1099, 1},
    // 1083 colorant-name
    {11152, "green", 2, kFeature1083, 1},
    {11151, "blue", 2, kFeature1083, 1},
    {11150, "orange", 2, kFeature1083, 1},
    {11093, "cyan", 2, kFeature1083, 1},
    {11094, "magenta", 2, kFeature1083, 1},
    {11095, "yellow", 2, kFeature1083, 1},
    {11096, "black", 2, kFeature1083, 1},
    {11097, "gold", 2, kFeature1083, 1},
    {11098, "silver", 2, kFeature1083, 1},
    {11099, "clear", 2, kFeature1083, 1},
    {11100, "none", 2, kFeature1083, 1},
    {11223, "white", 2, kFeature1083, 1},
    // 1080 colorant-set-name
    {11091, "normal", 2, kFeature1080, 1},
    {11092, "extended-spot", 2, kFeature1080, 1},
    {11116, "extended-gloss", 2, kFeature1080, 1},
    {11153, "extended-gamut-green", 2, kFeature1080, 1},
    {11154, "extended-gamut-blue", 2, kFeature1080, 1},
    {11155, "extended-gamut-orange", 2, kFeature1080, 1},
    // 890 colorant-status
    {9990, "ready", 2, kFeature890, 1},
    {9991, "not-in-position", 2, kFeature890, 1},
    {9992, "empty", 2, kFeature890, 1},
    {9993, "near-empty", 2, kFeature890, 1},
    {9994, "mismatch", 2, kFeature890, 1},
    {9995, "oader-jam", 2, kFeature890, 1},
    {9996, "comm-fail", 2, kFeature890, 1},
    {9997, "3rd-party-cru-presented", 2, kFeature890, 1},
    // 892 colorant-type
    {10005, "toner", 2, kFeature892, 1},
    {10006, "solid-ink", 2, kFeature892, 1},
    {10007, "ink", 2, kFeature892, 1},
    {10008, "tintbloc", 2, kFeature892, 1},
    // 1084 colorant-use
    {11102, "process", 2, kFeature1084, 1},
    {11103, "spot", 2, kFeature1084, 1},
    {11104, "gloss", 2, kFeature1084, 1},
    // 337 confirmation-sheet, continues in part 2
    {8220, "never", 2, kFeature337, 1},
};

}  // namespace

ValueTablePart GetValueTablePart01()
{
    return {kValueRowsPart01, std::size(kValueRowsPart01)};
}
