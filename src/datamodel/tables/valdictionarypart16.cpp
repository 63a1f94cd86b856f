// Value table, builder part 16: 91 rows of 9 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The features of each run of rows: the run's feature alone, or, when it
// shares its values with other features, those features in the order of its
// feature table row followed by the run's feature itself.
constexpr std::int32_t kFeature3[] = {2256, 3};
constexpr std::int32_t kFeature8[] = {470, 8};
constexpr std::int32_t kFeature27[] = {1021, 27};
constexpr std::int32_t kFeature6[] = {45, 6};
constexpr std::int32_t kFeature63[] = {67, 447, 63};
constexpr std::int32_t kFeature88[] = {956, 88};
constexpr std::int32_t kFeature115[] = {9, 600, 115};
constexpr std::int32_t kFeature143[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 135, 136, 137, 143};
constexpr std::int32_t kFeature168[] = {732, 747, 947, 980, 374, 999, 168};

constexpr ValueTableRow kValueRowsPart16[] = {
    // 3 tkdv-ms-orientation
    {5010, "ms-portrait", 2, kFeature3, 2},
    {5011, "ms-landscape", 2, kFeature3, 2},
    {5012, "ms-rotated-landscape", 2, kFeature3, 2},
    // 8 tkdv-ms-resolution
    {5020, "200 x 200 x 3", 2, kFeature8, 2},
    {5021, "300 x 300 x 3", 2, kFeature8, 2},
    {5022, "400 x 400 x 3", 2, kFeature8, 2},
    {5023, "600 x 600 x 3", 2, kFeature8, 2},
    {5024, "600 x 1200 x 3", 2, kFeature8, 2},
    {5025, "1200 x 600 x 3", 2, kFeature8, 2},
    {5026, "1200 x 1200 x 3", 2, kFeature8, 2},
    {5027, "1800 x 1800 x 3", 2, kFeature8, 2},
    {5028, "2400 x 2400 x 3", 2, kFeature8, 2},
    {5029, "400 x 200 x 3", 2, kFeature8, 2},
    // 27 tkdv-ms-ps-mirrored-image
    {5190, "ms-off", 2, kFeature27, 2},
    {5191, "ms-on", 2, kFeature27, 2},
    // 6 tkdv-ms-collation
    {5410, "collated", 2, kFeature6, 2},
    {5411, "uncollated", 2, kFeature6, 2},
    // 63 save-disposition
    {5530, "none", 2, kFeature63, 3},
    {5531, "save-only", 2, kFeature63, 3},
    {5532, "print-save", 2, kFeature63, 3},
    // 88 tkdv-page-rotation
    {5600, "rotate-0", 2, kFeature88, 2},
    // 115 color-effects-type
    {5970, "color", 2, kFeature115, 3},
    {5971, "monochrome-grayscale", 2, kFeature115, 3},
    {5972, "monochrome-custom", 2, kFeature115, 3},
    // 143 tkdv-color-output-correction
    {6012, "srgb", 2, kFeature143, 19},
    {6014, "tkdv-apple-rgb", 2, kFeature143, 19},
    {6017, "none", 2, kFeature143, 19},
    {6018, "monochrome-grayscale", 2, kFeature143, 19},
    {6019, "automatic", 2, kFeature143, 19},
    {6043, "simulate-srgb-display", 2, kFeature143, 19},
    {6061, "swop", 2, kFeature143, 19},
    {6063, "commercial", 2, kFeature143, 19},
    {6074, "snap", 2, kFeature143, 19},
    {6075, "euroscale", 2, kFeature143, 19},
    {6076, "japan-color", 2, kFeature143, 19},
    {6080, "tkdv-press-match", 2, kFeature143, 19},
    {6081, "tkdv-use-printer-control-panel-setting", 2, kFeature143, 19},
    {6087, "tkdv-custom-color-correction", 2, kFeature143, 19},
    // 168 tkdv-media-size-option, continues in part 17
    {6430, "na-letter", 2, kFeature168, 7},
    {6431, "ledger", 2, kFeature168, 7},
    {6432, "na-legal", 2, kFeature168, 7},
    {6433, "invoice", 2, kFeature168, 7},
    {6434, "executive", 2, kFeature168, 7},
    {6435, "iso-a3", 2, kFeature168, 7},
    {6436, "iso-a4", 2, kFeature168, 7},
    {6437, "iso-a5", 2, kFeature168, 7},
    {6438, "jis-b4", 2, kFeature168, 7},
    {6439, "jis-b5", 2, kFeature168, 7},
    {6440, "folio", 2, kFeature168, 7},
    {6441, "na-number-10-envelope", 2, kFeature168, 7},
    {6442, "iso-designated-long-envelope-dl", 2, kFeature168, 7},
    {6443, "iso-c5-envelope-c5", 2, kFeature168, 7},
    {6444, "iso-c4-envelope-c4", 2, kFeature168, 7},
    {6445, "iso-c6-envelope-c6", 2, kFeature168, 7},
    {6446, "iso-b5-envelope-b5", 2, kFeature168, 7},
    {6447, "na-3.875x7.5-envelope-monarch", 2, kFeature168, 7},
    {6448, "iso-b4", 2, kFeature168, 7},
    {6449, "jp-hagaki-postcard", 2, kFeature168, 7},
    {6450, "na-letter-cover", 2, kFeature168, 7},
    {6451, "na-12x18", 2, kFeature168, 7},
    {6452, "iso-a6", 2, kFeature168, 7},
    {6453, "jp-reply-postcard", 2, kFeature168, 7},
    {6454, "jis-b6", 2, kFeature168, 7},
    {6455, "iso-b5", 2, kFeature168, 7},
    {6456, "na-5.25x7.25-envelope-a7", 2, kFeature168, 7},
    {6457, "sra3", 2, kFeature168, 7},
    {6458, "iso-a4-wide", 2, kFeature168, 7},
    {6459, "na-5x7", 2, kFeature168, 7},
    {6460, "iso-b6", 2, kFeature168, 7},
    {6461, "na-8x10", 2, kFeature168, 7},
    {6462, "na-3x5", 2, kFeature168, 7},
    {6463, "na-4x6", 2, kFeature168, 7},
    {6464, "na-postcard", 2, kFeature168, 7},
    {6466, "na-6x9", 2, kFeature168, 7},
    {6467, "na-7x10", 2, kFeature168, 7},
    {6468, "na-8x13", 2, kFeature168, 7},
    {6469, "na-9x14", 2, kFeature168, 7},
    {6470, "na-9.25x11.75-sandrel", 2, kFeature168, 7},
    {6471, "na-9.5x11", 2, kFeature168, 7},
    {6472, "na-2up-6x9", 2, kFeature168, 7},
    {6473, "na-11x15", 2, kFeature168, 7},
    {6474, "na-12x18.5", 2, kFeature168, 7},
    {6475, "na-12x19", 2, kFeature168, 7},
    {6476, "na-12.6x18.5", 2, kFeature168, 7},
    {6477, "na-12.6x19.2", 2, kFeature168, 7},
    {6478, "na-13x18", 2, kFeature168, 7},
    {6479, "na-13x19", 2, kFeature168, 7},
    {6480, "iso-b3", 2, kFeature168, 7},
    {6481, "iso-a5-wide", 2, kFeature168, 7},
    {6482, "metric-215x315-spanish-folio", 2, kFeature168, 7},
    {6483, "sra4", 2, kFeature168, 7},
};

}  // namespace

ValueTablePart GetValueTablePart16()
{
    return {kValueRowsPart16, std::size(kValueRowsPart16)};
}
