// Value table, builder part 17: 91 rows of 2 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The features of each run of rows: the run's feature alone, or, when it
// shares its values with other features, those features in the order of its
// feature table row followed by the run's feature itself.
constexpr std::int32_t kFeature168[] = {732, 747, 947, 980, 374, 999, 168};
constexpr std::int32_t kFeature175[] = {859, 2411, 2410, 1065, 175};

constexpr ValueTableRow kValueRowsPart17[] = {
    // 168 tkdv-media-size-option, continued
    {6484, "taiwan-815", 2, kFeature168, 7},
    {6485, "prc-8k-270x390", 2, kFeature168, 7},
    {6486, "taiwan-16K-194x267", 2, kFeature168, 7},
    {6487, "prc-16k-195x270", 2, kFeature168, 7},
    {6488, "metric-210x270", 2, kFeature168, 7},
    {6489, "metric-210x330", 2, kFeature168, 7},
    {6490, "metric-215x275", 2, kFeature168, 7},
    {6491, "iso-220x330", 2, kFeature168, 7},
    {6492, "metric-226x310", 2, kFeature168, 7},
    {6493, "metric-252x358", 2, kFeature168, 7},
    {6494, "metric-310x432", 2, kFeature168, 7},
    {6495, "metric-328x453", 2, kFeature168, 7},
    {6496, "na-6x9-envelope", 2, kFeature168, 7},
    {6497, "na-9x12-envelope", 2, kFeature168, 7},
    {6499, "metric-220x312-envelope", 2, kFeature168, 7},
    {6500, "na-6x9-envelope-open", 2, kFeature168, 7},
    {6501, "na-7x10-envelope-open", 2, kFeature168, 7},
    {6502, "metric-178x254-envelope-open", 2, kFeature168, 7},
    {6503, "iso-c5-envelope-open", 2, kFeature168, 7},
    {6504, "metric-215x330", 2, kFeature168, 7},
    {6505, "na-5.5x7", 2, kFeature168, 7},
    {6506, "na-4.375x6.5-envelope-5.5", 2, kFeature168, 7},
    {6507, "na-3.625x6.5-envelope-6.75", 2, kFeature168, 7},
    {6508, "jp-120x235-envelope-choukei-3-gou", 2, kFeature168, 7},
    {6509, "jp-90x205-envelope-choukei-4-gou", 2, kFeature168, 7},
    {6510, "na-number-9-envelope", 2, kFeature168, 7},
    {6511, "na-3.5x5.5", 2, kFeature168, 7},
    {6512, "na-8.5x13.4", 2, kFeature168, 7},
    {6513, "12_99x18", 2, kFeature168, 7},
    {6514, "12_99x19", 2, kFeature168, 7},
    {6515, "12x17_99", 2, kFeature168, 7},
    {6516, "na-8x10.5", 2, kFeature168, 7},
    {6518, "iso-a4-tab", 2, kFeature168, 7},
    {6519, "jp-240x332-envelope-kakugata-2-gou", 2, kFeature168, 7},
    {6520, "sef-paper-only", 2, kFeature168, 7},
    {6521, "all-paper-sizes", 2, kFeature168, 7},
    {6522, "jp-114x162-envelope-youkei-2-gou", 2, kFeature168, 7},
    {6523, "jp-98x148-envelope-youkei-3-gou", 2, kFeature168, 7},
    {6524, "jp-105x235-envelope-youkei-4-gou", 2, kFeature168, 7},
    {6525, "jp-229x324-envelope-kakugata-20-gou", 2, kFeature168, 7},
    {6526, "jp-162x229-envelope-kakugata-6-gou", 2, kFeature168, 7},
    {6527, "jp-120x235-envelope-you-choukei-3-gou", 2, kFeature168, 7},
    {6528, "na-4.25x5.5-postcard", 2, kFeature168, 7},
    {6529, "na-4.375x5.75-envelope-5.5", 2, kFeature168, 7},
    {6730, "TavikCustom", 2, kFeature168, 7},
    {6732, "Mixed_Sizes", 2, kFeature168, 7},
    {6733, "na-12.5x18.5", 2, kFeature168, 7},
    {10960, "metric-210x900-banner", 2, kFeature168, 7},
    {10961, "metric-297x1200-banner", 2, kFeature168, 7},
    {11213, "sa-216x343-oficio", 2, kFeature168, 7},
    // 175 media-type, continues in part 18
    {6800, "stationery", 2, kFeature175, 5},
    {6801, "transparency", 2, kFeature175, 5},
    {6802, "tab-stock", 2, kFeature175, 5},
    {6803, "pre-cut-tabs", 2, kFeature175, 5},
    {6804, "full-cut-tabs", 2, kFeature175, 5},
    {6805, "labels", 2, kFeature175, 5},
    {6806, "envelope", 2, kFeature175, 5},
    {6807, "stationery-heavyweight", 2, kFeature175, 5},
    {6808, "bond", 2, kFeature175, 5},
    {6809, "other", 2, kFeature175, 5},
    {6810, "system-default", 2, kFeature175, 5},
    {6812, "self-adhesive", 2, kFeature175, 5},
    {6814, "cardstock-lightweight", 2, kFeature175, 5},
    {6815, "stationery-glossy-a", 2, kFeature175, 5},
    {6816, "stationery-glossy-b", 2, kFeature175, 5},
    {6817, "stationery-s1", 2, kFeature175, 5},
    {6818, "stationery-reloaded-s1", 2, kFeature175, 5},
    {6819, "cardstock-s1", 2, kFeature175, 5},
    {6820, "cardstock-glossy", 2, kFeature175, 5},
    {6821, "stationery-letterhead", 2, kFeature175, 5},
    {6822, "cardstock", 2, kFeature175, 5},
    {6825, "photographic", 2, kFeature175, 5},
    {6830, "stationery-colored", 2, kFeature175, 5},
    {6832, "stationery-lightweight", 2, kFeature175, 5},
    {6833, "stationery-pre-punched", 2, kFeature175, 5},
    {6834, "stationery-pre-printed", 2, kFeature175, 5},
    {6838, "stationery-reloaded", 2, kFeature175, 5},
    {6839, "stationery-recycled", 2, kFeature175, 5},
    {6840, "custom1", 2, kFeature175, 5},
    {6841, "custom2", 2, kFeature175, 5},
    {6842, "custom3", 2, kFeature175, 5},
    {6843, "custom4", 2, kFeature175, 5},
    {6844, "custom5", 2, kFeature175, 5},
    {6845, "custom6", 2, kFeature175, 5},
    {6846, "custom7", 2, kFeature175, 5},
    {6851, "cardstock-reloaded", 2, kFeature175, 5},
    {6853, "cardstock-heavyweight-reloaded", 2, kFeature175, 5},
    {6854, "labels-heavyweight", 2, kFeature175, 5},
    {6855, "labels-extra-heavyweight", 2, kFeature175, 5},
    {6856, "cardstock-lightweight-glossy", 2, kFeature175, 5},
    {6857, "cardstock-lightweight-glossy-reloaded", 2, kFeature175, 5},
};

}  // namespace

ValueTablePart GetValueTablePart17()
{
    return {kValueRowsPart17, std::size(kValueRowsPart17)};
}
