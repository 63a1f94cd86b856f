// Feature table, builder part 16: 61 rows, rows 1,356 to 1,416 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues324[] = {323};
constexpr std::int32_t kSameValues541[] = {467};
constexpr std::int32_t kSameValues452[] = {448};
constexpr std::int32_t kSameValues1144[] = {1143};
constexpr std::int32_t kSameValues1139[] = {1088};
constexpr std::int32_t kSameValues1143[] = {1144};
constexpr std::int32_t kSameValues1140[] = {1089};
constexpr std::int32_t kSameValues467[] = {541};
constexpr std::int32_t kSameValues1119[] = {77, 237, 238, 436, 762, 1121, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues1121[] = {77, 237, 238, 436, 762, 1119, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues482[] = {291, 428, 429};
constexpr std::int32_t kSameValues237[] = {77, 238, 436, 762, 1119, 1121, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues156[] = {372};
constexpr std::int32_t kSameValues158[] = {373};
constexpr std::int32_t kSameValues1021[] = {27};

constexpr FeatureTableRow kFeatureRowsPart16[] = {
    {314, "tkdv-ui-finshing-simple-staple", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {406, "tkdv-ui-finshing-single-bind", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {413, "tkdv-ui-finshing-slipsheet", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {324, "tkdv-ui-finshing-z-fold", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues324, std::size(kSameValues324)},
    {541, "tkdv-ui-form-save-name", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues541, std::size(kSameValues541)},
    {452, "tkdv-ui-image-overlay-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues452, std::size(kSameValues452)},
    {805, "tkdv-ui-insert-sheet-temp-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {1048, "tkdv-ui-installable-fax-passcode", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1060, "tkdv-ui-lanfax-confirmation-sheet", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1055, "tkdv-ui-line-weight-adjustment", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1115, "tkdv-ui-number-of-passes", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {459, "tkdv-ui-offset", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 94, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {545, "tkdv-ui-ok-or-apply-result", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {968, "tkdv-ui-output-gloss", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {841, "tkdv-ui-output-gloss-level", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1144, "tkdv-ui-output-gloss-print-multi-pass", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1144, std::size(kSameValues1144)},
    {966, "tkdv-ui-output-gloss-scope", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1139, "tkdv-ui-output-white-level", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1139, std::size(kSameValues1139)},
    {1143, "tkdv-ui-output-white-print-multi-pass", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1143, std::size(kSameValues1143)},
    {1140, "tkdv-ui-output-white-scope", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1140, std::size(kSameValues1140)},
    {804, "tkdv-ui-page-overrides-temp-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {998, "tkdv-ui-pb-trim-height-custom", false, 4, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 185, 195, 101, 131, 221, 413, nullptr, 0},
    {997, "tkdv-ui-pb-trim-width-custom", false, 4, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 185, 195, 101, 131, 221, 413, nullptr, 0},
    {816, "tkdv-ui-pcl-tray-temp-col", false, 12, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {721, "tkdv-ui-save-location", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {467, "tkdv-ui-save-name", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues467, std::size(kSameValues467)},
    {1091, "tkdv-ui-saved-watermark-setting", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {1077, "tkdv-ui-select-booklet-size", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {763, "tkdv-ui-square-fold", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 81, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {460, "tkdv-ui-subset", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1149, "tkdv-ui-trim-feed-edge", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {1119, "tkdv-ui-trimming-dialog-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 191, 101, 131, 221, 403, kSameValues1119, std::size(kSameValues1119)},
    {1121, "tkdv-ui-trimming-pad-dialog-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 92, 172, 181, 191, 101, 131, 221, 403, kSameValues1121, std::size(kSameValues1121)},
    {1127, "tkdv-ui-white-cmyk-lower-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1128, "tkdv-ui-white-cmyk-upper-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1136, "tkdv-ui-white-lower-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1137, "tkdv-ui-white-upper-range", false, 3, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {1090, "tkdv-ui-xml-pre-config-one-sided", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {482, "tkdv-unconfirmed-tray-resolution", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues482, std::size(kSameValues482)},
    {776, "tkdv-unidrv-changecolormodeondoc", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 84, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {237, "tkdv-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues237, std::size(kSameValues237)},
    {574, "tkdv-universal-driver-models", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {937, "tkdv-unsupported-requested-attributes", true, 5, 3, 111, 162, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 419, nullptr, 0},
    {722, "tkdv-use-1st-gen-constraint-engine", false, 6, 3, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 191, 102, 131, 221, 402, nullptr, 0},
    {572, "tkdv-use-media-by-name", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1014, "tkdv-user-name-override", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {569, "tkdv-user-paper-col", false, 12, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 182, 195, 101, 132, 221, 416, nullptr, 0},
    {1147, "tkdv-user-settings", false, 6, 1, 111, 162, 22, 11, 32, 41, 52, 61, 82, 92, 172, 181, 191, 101, 131, 221, 402, nullptr, 0},
    {155, "tkdv-watermark", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {704, "tkdv-watermark-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {156, "tkdv-watermark-drawmode", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues156, std::size(kSameValues156)},
    {157, "tkdv-watermark-firstpage", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {158, "tkdv-watermark-type", false, 2, 1, 111, 162, 21, 11, 32, 41, 51, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues158, std::size(kSameValues158)},
    {749, "tkdv-wcs-supported", false, 6, 1, 111, 162, 21, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {1113, "tkdv-xmlconfig-job-accountid-file", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {1021, "tkdv-xps-mirrored-image", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues1021, std::size(kSameValues1021)},
    {657, "tkdf-mime-type", false, 2, 3, 111, 161, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 409, nullptr, 0},
    {173, "y-dimension", false, 4, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 185, 195, 101, 131, 221, 413, nullptr, 0},
    {100, "y-image-shift", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 401, nullptr, 0},
    {96, "y-side1-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 413, nullptr, 0},
    {98, "y-side2-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 413, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart16()
{
    return {kFeatureRowsPart16, std::size(kFeatureRowsPart16)};
}
