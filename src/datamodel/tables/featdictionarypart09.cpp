// Feature table, builder part 9: 91 rows, rows 719 to 809 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues374[] = {168, 732, 747, 947, 980, 999};
constexpr std::int32_t kSameValues372[] = {156};
constexpr std::int32_t kSameValues373[] = {158};
constexpr std::int32_t kSameValues344[] = {41};
constexpr std::int32_t kSameValues747[] = {168, 732, 947, 980, 374, 999};
constexpr std::int32_t kSameValues311[] = {813};
constexpr std::int32_t kSameValues444[] = {180, 181};
constexpr std::int32_t kSameValues573[] = {162, 163, 177, 191, 193, 944, 803, 710, 2069, 2335};
constexpr std::int32_t kSameValues436[] = {77, 237, 238, 762, 1119, 1121, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues168[] = {732, 747, 947, 980, 374, 999};
constexpr std::int32_t kSameValues238[] = {77, 237, 436, 762, 1119, 1121, 432, 1000, 2358, 1095};
constexpr std::int32_t kSameValues539[] = {483};
constexpr std::int32_t kSameValues483[] = {539};
constexpr std::int32_t kSameValues6[] = {45};
constexpr std::int32_t kSameValues9[] = {115, 600};
constexpr std::int32_t kSameValues3[] = {2256};
constexpr std::int32_t kSameValues27[] = {1021};
constexpr std::int32_t kSameValues8[] = {470};
constexpr std::int32_t kSameValues579[] = {575, 591};
constexpr std::int32_t kSameValues591[] = {575, 579};

constexpr FeatureTableRow kFeatureRowsPart09[] = {
    {1112, "tkdv-job-xmlconfig-account-id", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {351, "tkdv-lanfax-add-duplicate-recipients-prompt", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 91, 171, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {334, "tkdv-lanfax-coversheet", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {363, "tkdv-lanfax-coversheet-col", false, 12, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {370, "tkdv-lanfax-coversheet-email", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {369, "tkdv-lanfax-coversheet-faxnumber", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {374, "tkdv-lanfax-coversheet-media-size", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 415, kSameValues374, std::size(kSameValues374)},
    {375, "tkdv-lanfax-coversheet-media-size-x", false, 3, 1, 111, 162, 23, 11, 32, 41, 51, 61, 81, 91, 171, 181, 195, 101, 131, 221, 401, nullptr, 0},
    {376, "tkdv-lanfax-coversheet-media-size-y", false, 3, 1, 111, 162, 23, 11, 32, 41, 51, 61, 81, 91, 171, 181, 195, 101, 131, 221, 401, nullptr, 0},
    {366, "tkdv-lanfax-coversheet-name", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {371, "tkdv-lanfax-coversheet-notes", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {367, "tkdv-lanfax-coversheet-organization", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {364, "tkdv-lanfax-coversheet-text", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {368, "tkdv-lanfax-coversheet-voicenumber", false, 5, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {365, "tkdv-lanfax-coversheet-watermark", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 406, nullptr, 0},
    {372, "tkdv-lanfax-coversheet-watermark-drawmode", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, kSameValues372, std::size(kSameValues372)},
    {373, "tkdv-lanfax-coversheet-watermark-type", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, kSameValues373, std::size(kSameValues373)},
    {344, "tkdv-lanfax-delay-am-pm", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, kSameValues344, std::size(kSameValues344)},
    {342, "tkdv-lanfax-delay-hour", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {343, "tkdv-lanfax-delay-minute", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {333, "tkdv-lanfax-firsttime", false, 6, 1, 111, 162, 21, 11, 32, 41, 51, 62, 82, 92, 172, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {1018, "tkdv-lanfax-passcode", false, 5, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {1053, "tkdv-lanfax-persist-confirmation-email", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 91, 171, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {354, "tkdv-lanfax-persist-coversheet-notes", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 91, 171, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {353, "tkdv-lanfax-persist-recipients", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 91, 171, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {345, "tkdv-lanfax-prefix", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 405, nullptr, 0},
    {335, "tkdv-lanfax-recipientinfo", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {352, "tkdv-lanfax-remove-recipient-prompt", false, 6, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 91, 171, 181, 195, 101, 131, 221, 402, nullptr, 0},
    {341, "tkdv-lanfax-send", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {336, "tkdv-lanfax-senderinfo", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {860, "tkdv-language", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {747, "tkdv-last-ui-app-media-size-option", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 82, 92, 172, 181, 195, 101, 131, 221, 415, kSameValues747, std::size(kSameValues747)},
    {1030, "tkdv-ldap-print-col", false, 12, 2, 110, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 191, 101, 132, 221, 416, nullptr, 0},
    {441, "tkdv-login-name", false, 5, 1, 111, 162, 22, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {440, "tkdv-login-name-as-recipient-name", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {439, "tkdv-login-name-as-sender-name", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {311, "tkdv-margins", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues311, std::size(kSameValues311)},
    {444, "tkdv-media-coating", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues444, std::size(kSameValues444)},
    {573, "tkdv-media-or-media-key-name", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 415, kSameValues573, std::size(kSameValues573)},
    {443, "tkdv-media-sides-coated", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, nullptr, 0},
    {435, "tkdv-media-size-custom-length", false, 4, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {437, "tkdv-media-size-custom-name", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {436, "tkdv-media-size-custom-units", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues436, std::size(kSameValues436)},
    {434, "tkdv-media-size-custom-width", false, 4, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {168, "tkdv-media-size-option", false, 2, 1, 110, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 415, kSameValues168, std::size(kSameValues168)},
    {238, "tkdv-media-size-units", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues238, std::size(kSameValues238)},
    {1064, "tkdv-media-type-state", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {539, "tkdv-media-weight-depiction", false, 2, 1, 111, 162, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues539, std::size(kSameValues539)},
    {540, "tkdv-media-weight-groups", false, 3, 1, 111, 162, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {483, "tkdv-media-weight-option", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 415, kSameValues483, std::size(kSameValues483)},
    {695, "tkdv-mpd-printer-display", false, 5, 1, 111, 162, 21, 13, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {23, "tkdv-ms-adv-printing-feat", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {6, "tkdv-ms-collation", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues6, std::size(kSameValues6)},
    {9, "tkdv-ms-color-mode", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues9, std::size(kSameValues9)},
    {5, "tkdv-ms-copies", false, 3, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {16, "tkdv-ms-icm-intent", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {15, "tkdv-ms-icm-method", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {3, "tkdv-ms-orientation", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues3, std::size(kSameValues3)},
    {21, "tkdv-ms-page-order", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {25, "tkdv-ms-ps-language-level", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {27, "tkdv-ms-ps-mirrored-image", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues27, std::size(kSameValues27)},
    {28, "tkdv-ms-ps-negative-image", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {24, "tkdv-ms-ps-output-format", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {26, "tkdv-ms-ps-send-error-handler", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {29, "tkdv-ms-ps-true-type-dl-option", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {8, "tkdv-ms-resolution", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues8, std::size(kSameValues8)},
    {4, "tkdv-ms-scale", false, 3, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {490, "tkdv-ms-separator", false, 6, 1, 111, 162, 21, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {11, "tkdv-ms-true-type-opt", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {31, "tkdv-ms-uni-graphics-mode", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {33, "tkdv-ms-uni-halftone", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {30, "tkdv-ms-uni-print-opt", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {32, "tkdv-ms-uni-true-type-dl-option", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 62, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {599, "tkdv-msdevcap-input-tray", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 415, nullptr, 0},
    {982, "tkdv-named-paper-attribute-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {586, "tkdv-named-paper-coating-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {582, "tkdv-named-paper-color-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {590, "tkdv-named-paper-comment-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {589, "tkdv-named-paper-description-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {588, "tkdv-named-paper-grain-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {579, "tkdv-named-paper-list-origin", false, 2, 1, 111, 162, 22, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues579, std::size(kSameValues579)},
    {591, "tkdv-named-paper-list-preference", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues591, std::size(kSameValues591)},
    {583, "tkdv-named-paper-punch-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {585, "tkdv-named-paper-sides-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {580, "tkdv-named-paper-size-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {581, "tkdv-named-paper-type-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {587, "tkdv-named-paper-uncoated-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {983, "tkdv-named-paper-value-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {584, "tkdv-named-paper-weight-preference", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {597, "tkdv-new-edit-named-paper-col", false, 12, 1, 111, 162, 22, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 133, 221, 416, nullptr, 0},
    {976, "tkdv-notification-alert-tone", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart09()
{
    return {kFeatureRowsPart09, std::size(kFeatureRowsPart09)};
}
