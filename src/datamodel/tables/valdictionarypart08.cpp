// Value table, builder part 8: 91 rows of 21 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature967[] = {967};
constexpr std::int32_t kFeature820[] = {820};
constexpr std::int32_t kFeature819[] = {819};
constexpr std::int32_t kFeature1114[] = {1114};
constexpr std::int32_t kFeature348[] = {348};
constexpr std::int32_t kFeature1145[] = {1145};
constexpr std::int32_t kFeature1132[] = {1132};
constexpr std::int32_t kFeature1133[] = {1133};
constexpr std::int32_t kFeature450[] = {450};
constexpr std::int32_t kFeature449[] = {449};
constexpr std::int32_t kFeature740[] = {740};
constexpr std::int32_t kFeature154[] = {154};
constexpr std::int32_t kFeature987[] = {987};
constexpr std::int32_t kFeature986[] = {986};
constexpr std::int32_t kFeature1135[] = {1135};
constexpr std::int32_t kFeature719[] = {719};
constexpr std::int32_t kFeature52[] = {52};
constexpr std::int32_t kFeature717[] = {717};
constexpr std::int32_t kFeature734[] = {734};
constexpr std::int32_t kFeature908[] = {908};
constexpr std::int32_t kFeature910[] = {910};

constexpr ValueTableRow kValueRowsPart08[] = {
    // 967 output-gloss, continued
    {10179, "on", 2, kFeature967, 1},
    // 820 output-gloss-level
    {10166, "clear", 2, kFeature820, 1},
    {10167, "none", 2, kFeature820, 1},
    {10168, "standard", 2, kFeature820, 1},
    {10169, "maximum-gloss", 2, kFeature820, 1},
    {10170, "high-gloss", 2, kFeature820, 1},
    {10171, "medium-gloss", 2, kFeature820, 1},
    {10172, "minimum-gloss", 2, kFeature820, 1},
    // 819 output-gloss-scope
    {10173, "full-page-flood", 2, kFeature819, 1},
    {10174, "images", 2, kFeature819, 1},
    {10175, "text", 2, kFeature819, 1},
    {10176, "graphics", 2, kFeature819, 1},
    {11247, "all-objects", 2, kFeature819, 1},
    // 1114 output-gloss-speed
    {11204, "standard", 2, kFeature1114, 1},
    {11205, "enhanced", 2, kFeature1114, 1},
    {11212, "optimal", 2, kFeature1114, 1},
    // 348 output-quality
    {8110, "standard", 2, kFeature348, 1},
    {8111, "fine", 2, kFeature348, 1},
    {8112, "super-fine", 2, kFeature348, 1},
    {8113, "ultra-fine", 2, kFeature348, 1},
    // 1145 output-white
    {11248, "off", 2, kFeature1145, 1},
    {11249, "use-pdl-white-commands", 2, kFeature1145, 1},
    {11250, "on", 2, kFeature1145, 1},
    // 1132 output-white-level
    {11232, "clear", 2, kFeature1132, 1},
    {11233, "none", 2, kFeature1132, 1},
    {11234, "standard", 2, kFeature1132, 1},
    {11235, "maximum-white", 2, kFeature1132, 1},
    {11236, "high-white", 2, kFeature1132, 1},
    {11237, "medium-white", 2, kFeature1132, 1},
    {11238, "minimum-white", 2, kFeature1132, 1},
    // 1133 output-white-scope
    {11239, "full-page-flood", 2, kFeature1133, 1},
    {11240, "images", 2, kFeature1133, 1},
    {11241, "text", 2, kFeature1133, 1},
    {11242, "graphics", 2, kFeature1133, 1},
    {11243, "all-objects", 2, kFeature1133, 1},
    // 450 overlay-merge-method
    {8190, "blend", 2, kFeature450, 1},
    {8191, "watermark", 2, kFeature450, 1},
    // 449 overlay-save-type
    {8180, "none", 2, kFeature449, 1},
    {8181, "public", 2, kFeature449, 1},
    {8182, "private", 2, kFeature449, 1},
    // 740 pad-printing-type
    {9665, "pads-single-no-cover", 2, kFeature740, 1},
    {9666, "pads-single-back-cover", 2, kFeature740, 1},
    // 154 page-delivery
    {7100, "same-order-face-up", 2, kFeature154, 1},
    {7101, "same-order-face-down", 2, kFeature154, 1},
    {7102, "reverse-order-face-up", 2, kFeature154, 1},
    {7103, "reverse-order-face-down", 2, kFeature154, 1},
    {7104, "system-specified", 2, kFeature154, 1},
    // 987 perfect-bind-reference-edge
    {10318, "left", 2, kFeature987, 1},
    {10319, "right", 2, kFeature987, 1},
    {11006, "top", 2, kFeature987, 1},
    // 986 perfect-bind-trim-control
    {10315, "none", 2, kFeature986, 1},
    {10316, "face", 2, kFeature986, 1},
    {10317, "full-bleed", 2, kFeature986, 1},
    // 1135 print-multipass
    {11244, "auto", 2, kFeature1135, 1},
    {11245, "manual", 2, kFeature1135, 1},
    // 719 print-optimization-mixed-color-bw
    {9630, "eco-friendly", 2, kFeature719, 1},
    {9631, "speed", 2, kFeature719, 1},
    // 52 print-quality-level
    {5470, "enhanced", 2, kFeature52, 1},
    {5471, "standard", 2, kFeature52, 1},
    {5472, "photographic", 2, kFeature52, 1},
    {5473, "fast-draft", 2, kFeature52, 1},
    {5474, "fast-color", 2, kFeature52, 1},
    {5475, "automatic", 2, kFeature52, 1},
    {5476, "600_DPI", 2, kFeature52, 1},
    {5477, "1200_DPI", 2, kFeature52, 1},
    {5478, "highest-resolution", 2, kFeature52, 1},
    {5479, "highest-quality", 2, kFeature52, 1},
    {5480, "high-speed", 2, kFeature52, 1},
    {5481, "toner-saver", 2, kFeature52, 1},
    // 717 print-settings
    {9620, "none", 2, kFeature717, 1},
    {9621, "all-color-adjustments", 2, kFeature717, 1},
    // 734 print-with-context
    {9660, "supplied-pdl", 2, kFeature734, 1},
    {9661, "public", 2, kFeature734, 1},
    {9662, "private", 2, kFeature734, 1},
    // 908 printer-state
    {10015, "idle", 2, kFeature908, 1},
    {10016, "processing", 2, kFeature908, 1},
    {10017, "stopped", 2, kFeature908, 1},
    // 910 printer-state-reasons, continues in part 9
    {10025, "other", 2, kFeature910, 1},
    {10026, "none", 2, kFeature910, 1},
    {10027, "connecting-to-device", 2, kFeature910, 1},
    {10028, "cover-open", 2, kFeature910, 1},
    {10029, "deactivated", 2, kFeature910, 1},
    {10030, "developer-empty", 2, kFeature910, 1},
    {10031, "developer-low", 2, kFeature910, 1},
    {10032, "door-open", 2, kFeature910, 1},
    {10033, "fuser-over-temp", 2, kFeature910, 1},
    {10034, "fuser-under-temp", 2, kFeature910, 1},
    {10035, "hold-new-jobs", 2, kFeature910, 1},
    {10036, "input-tray-missing", 2, kFeature910, 1},
    {10037, "interlock-open", 2, kFeature910, 1},
    {10038, "interpreter-resource-unavailable", 2, kFeature910, 1},
};

}  // namespace

ValueTablePart GetValueTablePart08()
{
    return {kValueRowsPart08, std::size(kValueRowsPart08)};
}
