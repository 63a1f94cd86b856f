// Feature table, builder part 5: 91 rows, rows 355 to 445 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues732[] = {168, 747, 947, 980, 374, 999};
constexpr std::int32_t kSameValues175[] = {859, 2411, 2410, 1065};
constexpr std::int32_t kSameValues655[] = {619};
constexpr std::int32_t kSameValues619[] = {655};
constexpr std::int32_t kSameValues447[] = {63, 67};
constexpr std::int32_t kSameValues448[] = {452};
constexpr std::int32_t kSameValues956[] = {88};
constexpr std::int32_t kSameValues191[] = {162, 163, 177, 573, 193, 944, 803, 710, 2069, 2335};
constexpr std::int32_t kSameValues137[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136};
constexpr std::int32_t kSameValues135[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 136, 137};
constexpr std::int32_t kSameValues136[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 137};

constexpr FeatureTableRow kFeatureRowsPart05[] = {
    {184, "media-pre-printed", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, nullptr, 0},
    {185, "media-recycled", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, nullptr, 0},
    {164, "media-size", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 133, 221, 416, nullptr, 0},
    {732, "media-size-name", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues732, std::size(kSameValues732)},
    {894, "media-status-change-counter", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {182, "media-tooth", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, nullptr, 0},
    {175, "media-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 415, kSameValues175, std::size(kSameValues175)},
    {179, "media-weight-metric", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 192, 101, 131, 221, 401, nullptr, 0},
    {862, "my-jobs", false, 6, 3, 111, 161, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {728, "natural-language-adjustment-col", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {730, "natural-language-adjustment-string", true, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 423, nullptr, 0},
    {729, "natural-language-adjustment-version", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {1061, "notification-email-address", true, 5, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 423, nullptr, 0},
    {1059, "notification-email-confirmation", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {741, "number-of-sheets-per-pad", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {655, "operation-id", false, 2, 3, 111, 161, 23, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, kSameValues655, std::size(kSameValues655)},
    {619, "operations", false, 2, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 404, kSameValues619, std::size(kSameValues619)},
    {89, "opi-image-insertion", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {90, "opi-image-pre-scan", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {139, "output-bin", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {967, "output-gloss", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {818, "output-gloss-col", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 432, nullptr, 0},
    {820, "output-gloss-level", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {819, "output-gloss-scope", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1114, "output-gloss-speed", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {1116, "output-layercount", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 401, nullptr, 0},
    {348, "output-quality", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {1145, "output-white", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1131, "output-white-col", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 432, nullptr, 0},
    {1132, "output-white-level", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1133, "output-white-scope", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {450, "overlay-merge-method", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {447, "overlay-save-disposition", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues447, std::size(kSameValues447)},
    {448, "overlay-save-name", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, kSameValues448, std::size(kSameValues448)},
    {449, "overlay-save-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {739, "pad-printing", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 416, nullptr, 0},
    {740, "pad-printing-type", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {154, "page-delivery", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {199, "page-overrides", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {60, "page-ranges", true, 7, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 424, nullptr, 0},
    {956, "page-rotation", false, 2, 1, 110, 161, 23, 11, 32, 44, 52, 62, 82, 92, 172, 181, 192, 101, 131, 222, 415, kSameValues956, std::size(kSameValues956)},
    {188, "pages", true, 7, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 424, nullptr, 0},
    {148, "pages-per-subset", true, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 418, nullptr, 0},
    {191, "paper-source-number", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 404, kSameValues191, std::size(kSameValues191)},
    {201, "pcl-paper-source-col", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 432, nullptr, 0},
    {755, "pdl-override-supported", false, 2, 3, 110, 161, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {1038, "perfect-bind-bottom-square-adjust", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {1033, "perfect-bind-cover-x-align", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {1034, "perfect-bind-cover-y-align", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {1037, "perfect-bind-face-edge-square-adjust", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {988, "perfect-bind-finished-size-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {987, "perfect-bind-reference-edge", false, 2, 1, 110, 161, 23, 13, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1036, "perfect-bind-top-square-adjust", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {986, "perfect-bind-trim-control", false, 2, 1, 110, 161, 23, 13, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {991, "perfect-bind-trim-height", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 195, 101, 131, 221, 413, nullptr, 0},
    {1035, "perfect-bind-trim-vertical-adjust", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {990, "perfect-bind-trim-width", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 185, 195, 101, 131, 221, 413, nullptr, 0},
    {984, "perfect-binding", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {936, "pre-cut-tabs-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {1135, "print-multipass", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {719, "print-optimization-mixed-color-bw", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {52, "print-quality-level", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {717, "print-settings", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {734, "print-with-context", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {906, "printer-current-time", false, 14, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 412, nullptr, 0},
    {907, "printer-location", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {621, "printer-make-and-model", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {620, "printer-name", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {94, "printer-resolution", false, 10, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 410, nullptr, 0},
    {908, "printer-state", false, 2, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 404, nullptr, 0},
    {895, "printer-state-change-date-time", false, 14, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 412, nullptr, 0},
    {872, "printer-state-change-time", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {909, "printer-state-message", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {910, "printer-state-reasons", true, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 419, nullptr, 0},
    {622, "printer-uri", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {642, "proof-print", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {644, "proof-print-copies", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {898, "ready-change-counter", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {383, "recipient-email-address", true, 5, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 423, nullptr, 0},
    {384, "recipient-mailbox-number", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 401, nullptr, 0},
    {379, "recipient-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 406, nullptr, 0},
    {381, "recipient-organization", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 406, nullptr, 0},
    {382, "recipient-voice-phone-number", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {377, "recipients-col", true, 12, 1, 110, 161, 21, 11, 32, 48, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {137, "rendering-intent-graphics", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues137, std::size(kSameValues137)},
    {135, "rendering-intent-images", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues135, std::size(kSameValues135)},
    {136, "rendering-intent-text", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues136, std::size(kSameValues136)},
    {863, "requested-attributes", true, 5, 3, 111, 161, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 419, nullptr, 0},
    {82, "requesting-user-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {617, "restricted", false, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 416, nullptr, 0},
    {618, "restricted-all-but", false, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 416, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart05()
{
    return {kFeatureRowsPart05, std::size(kFeatureRowsPart05)};
}
