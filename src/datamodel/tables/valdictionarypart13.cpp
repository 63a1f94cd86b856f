// Value table, builder part 13: 91 rows of 23 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature1112[] = {1112};
constexpr std::int32_t kFeature334[] = {334};
constexpr std::int32_t kFeature335[] = {335};
constexpr std::int32_t kFeature341[] = {341};
constexpr std::int32_t kFeature336[] = {336};
constexpr std::int32_t kFeature860[] = {860};
constexpr std::int32_t kFeature443[] = {443};
constexpr std::int32_t kFeature1064[] = {1064};
constexpr std::int32_t kFeature23[] = {23};
constexpr std::int32_t kFeature16[] = {16};
constexpr std::int32_t kFeature15[] = {15};
constexpr std::int32_t kFeature21[] = {21};
constexpr std::int32_t kFeature25[] = {25};
constexpr std::int32_t kFeature28[] = {28};
constexpr std::int32_t kFeature24[] = {24};
constexpr std::int32_t kFeature26[] = {26};
constexpr std::int32_t kFeature29[] = {29};
constexpr std::int32_t kFeature11[] = {11};
constexpr std::int32_t kFeature31[] = {31};
constexpr std::int32_t kFeature33[] = {33};
constexpr std::int32_t kFeature30[] = {30};
constexpr std::int32_t kFeature32[] = {32};
constexpr std::int32_t kFeature976[] = {976};

constexpr ValueTableRow kValueRowsPart13[] = {
    // 1112 tkdv-job-xmlconfig-account-id
    {11201, "default-group-account-xml-dummy", 2, kFeature1112, 1},
    {11202, "general-account-xml-dummy", 2, kFeature1112, 1},
    {11203, "group-account-xml-dummy", 2, kFeature1112, 1},
    // 334 tkdv-lanfax-coversheet
    {8210, "lanfax-coversheet-off", 2, kFeature334, 1},
    {8211, "lanfax-coversheet-on", 2, kFeature334, 1},
    // 335 tkdv-lanfax-recipientinfo
    {8360, "lanfax-recipientinfo-show", 2, kFeature335, 1},
    {8361, "lanfax-recipientinfo-hide", 2, kFeature335, 1},
    {8362, "lanfax-recipientinfo-custom", 2, kFeature335, 1},
    // 341 tkdv-lanfax-send
    {8230, "lanfax-send-now", 2, kFeature341, 1},
    {8231, "lanfax-send-at", 2, kFeature341, 1},
    // 336 tkdv-lanfax-senderinfo
    {8370, "lanfax-senderinfo-show", 2, kFeature336, 1},
    {8371, "lanfax-senderinfo-hide", 2, kFeature336, 1},
    {8372, "lanfax-senderinfo-custom", 2, kFeature336, 1},
    // 860 tkdv-language
    {9860, "tkdv-language-use-system", 2, kFeature860, 1},
    {11045, "ar", 2, kFeature860, 1},
    {9861, "bg", 2, kFeature860, 1},
    {9862, "ca-es", 2, kFeature860, 1},
    {11253, "hr", 2, kFeature860, 1},
    {9863, "cs", 2, kFeature860, 1},
    {9864, "da", 2, kFeature860, 1},
    {9865, "de", 2, kFeature860, 1},
    {9866, "el", 2, kFeature860, 1},
    {9867, "en-us", 2, kFeature860, 1},
    {9868, "es", 2, kFeature860, 1},
    {9869, "fi", 2, kFeature860, 1},
    {9870, "fr", 2, kFeature860, 1},
    {9871, "he", 2, kFeature860, 1},
    {9872, "hu", 2, kFeature860, 1},
    {9873, "it", 2, kFeature860, 1},
    {9874, "ja", 2, kFeature860, 1},
    {9875, "ko", 2, kFeature860, 1},
    {9876, "nl", 2, kFeature860, 1},
    {9877, "no", 2, kFeature860, 1},
    {9878, "pl", 2, kFeature860, 1},
    {9879, "pt-br", 2, kFeature860, 1},
    {9880, "ro", 2, kFeature860, 1},
    {9881, "ru", 2, kFeature860, 1},
    {9882, "sv", 2, kFeature860, 1},
    {9883, "tr", 2, kFeature860, 1},
    {9884, "uk", 2, kFeature860, 1},
    {9885, "zh-chs", 2, kFeature860, 1},
    {9886, "zh-cht", 2, kFeature860, 1},
    {9887, "tkdv-language-resource-ids", 2, kFeature860, 1},
    // 443 tkdv-media-sides-coated
    {6980, "uncoated", 2, kFeature443, 1},
    {6981, "one-sided", 2, kFeature443, 1},
    {6982, "two-sided", 2, kFeature443, 1},
    // 1064 tkdv-media-type-state
    {11053, "set-by-user", 2, kFeature1064, 1},
    {11054, "set-by-application", 2, kFeature1064, 1},
    {11055, "set-by-driver", 2, kFeature1064, 1},
    // 23 tkdv-ms-adv-printing-feat
    {5150, "ms-off", 2, kFeature23, 1},
    {5151, "ms-on", 2, kFeature23, 1},
    // 16 tkdv-ms-icm-intent
    {5090, "ms-abs-colorimetric", 2, kFeature16, 1},
    {5091, "ms-colorimetric", 2, kFeature16, 1},
    {5092, "ms-contrast", 2, kFeature16, 1},
    {5093, "ms-saturation", 2, kFeature16, 1},
    // 15 tkdv-ms-icm-method
    {5070, "ms-none", 2, kFeature15, 1},
    {5071, "ms-system", 2, kFeature15, 1},
    {5072, "ms-driver", 2, kFeature15, 1},
    {5073, "ms-device", 2, kFeature15, 1},
    // 21 tkdv-ms-page-order
    {5120, "ms-normal", 2, kFeature21, 1},
    {5121, "ms-reverse", 2, kFeature21, 1},
    // 25 tkdv-ms-ps-language-level
    {5170, "ms-1", 2, kFeature25, 1},
    {5171, "ms-2", 2, kFeature25, 1},
    {5172, "ms-3", 2, kFeature25, 1},
    // 28 tkdv-ms-ps-negative-image
    {5200, "ms-off", 2, kFeature28, 1},
    {5201, "ms-on", 2, kFeature28, 1},
    // 24 tkdv-ms-ps-output-format
    {5160, "ms-speed", 2, kFeature24, 1},
    {5161, "ms-portability", 2, kFeature24, 1},
    {5162, "ms-eps", 2, kFeature24, 1},
    {5163, "ms-archive", 2, kFeature24, 1},
    // 26 tkdv-ms-ps-send-error-handler
    {5180, "ms-off", 2, kFeature26, 1},
    {5181, "ms-on", 2, kFeature26, 1},
    // 29 tkdv-ms-ps-true-type-dl-option
    {5210, "ms-auto", 2, kFeature29, 1},
    {5211, "ms-outline", 2, kFeature29, 1},
    {5212, "ms-bitmap", 2, kFeature29, 1},
    {5213, "ms-native", 2, kFeature29, 1},
    // 11 tkdv-ms-true-type-opt
    {5050, "ms-bitmap", 2, kFeature11, 1},
    {5051, "ms-download", 2, kFeature11, 1},
    {5052, "ms-outline", 2, kFeature11, 1},
    {5053, "ms-subst-device", 2, kFeature11, 1},
    // 31 tkdv-ms-uni-graphics-mode
    {5230, "ms-raster", 2, kFeature31, 1},
    {5231, "ms-vector", 2, kFeature31, 1},
    // 33 tkdv-ms-uni-halftone
    {5240, "ms-normal", 2, kFeature33, 1},
    {5241, "ms-hi-contrast", 2, kFeature33, 1},
    {5242, "ms-hi-brightness", 2, kFeature33, 1},
    // 30 tkdv-ms-uni-print-opt
    {5220, "ms-off", 2, kFeature30, 1},
    {5221, "ms-on", 2, kFeature30, 1},
    // 32 tkdv-ms-uni-true-type-dl-option
    {5250, "ms-true-type", 2, kFeature32, 1},
    {5251, "ms-bitmap", 2, kFeature32, 1},
    {5252, "ms-none", 2, kFeature32, 1},
    // 976 tkdv-notification-alert-tone, continues in part 14
    {10306, "notification-alert-tone-enable", 2, kFeature976, 1},
};

}  // namespace

ValueTablePart GetValueTablePart13()
{
    return {kValueRowsPart13, std::size(kValueRowsPart13)};
}
