// Value table, builder part 7: 91 rows of 13 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature392[] = {392};
constexpr std::int32_t kFeature687[] = {687};
constexpr std::int32_t kFeature174[] = {174};
constexpr std::int32_t kFeature183[] = {183};
constexpr std::int32_t kFeature178[] = {178};
constexpr std::int32_t kFeature184[] = {184};
constexpr std::int32_t kFeature185[] = {185};
constexpr std::int32_t kFeature182[] = {182};
constexpr std::int32_t kFeature1059[] = {1059};
constexpr std::int32_t kFeature89[] = {89};
constexpr std::int32_t kFeature90[] = {90};
constexpr std::int32_t kFeature139[] = {139};
constexpr std::int32_t kFeature967[] = {967};

constexpr ValueTableRow kValueRowsPart07[] = {
    // 392 ldap-server-type, continued
    {8255, "other", 2, kFeature392, 1},
    // 687 line-thickening
    {9540, "standard", 2, kFeature687, 1},
    {9541, "pdl", 2, kFeature687, 1},
    // 174 media-color
    {6750, "no-color", 2, kFeature174, 1},
    {6751, "white", 2, kFeature174, 1},
    {6752, "pink", 2, kFeature174, 1},
    {6753, "yellow", 2, kFeature174, 1},
    {6754, "blue", 2, kFeature174, 1},
    {6755, "green", 2, kFeature174, 1},
    {6756, "buff", 2, kFeature174, 1},
    {6757, "goldenrod", 2, kFeature174, 1},
    {6758, "red", 2, kFeature174, 1},
    {6759, "gray", 2, kFeature174, 1},
    {6760, "ivory", 2, kFeature174, 1},
    {6761, "orange", 2, kFeature174, 1},
    {6762, "other", 2, kFeature174, 1},
    {6764, "custom1", 2, kFeature174, 1},
    {6765, "custom2", 2, kFeature174, 1},
    {6766, "custom3", 2, kFeature174, 1},
    {6767, "custom4", 2, kFeature174, 1},
    {6768, "custom5", 2, kFeature174, 1},
    {6769, "custom6", 2, kFeature174, 1},
    {6770, "custom7", 2, kFeature174, 1},
    {6774, "unknown", 2, kFeature174, 1},
    {6775, "system-default", 2, kFeature174, 1},
    {6776, "use-ready", 2, kFeature174, 1},
    // 183 media-grain
    {7050, "y-grain", 2, kFeature183, 1},
    {7051, "x-grain", 2, kFeature183, 1},
    // 178 media-hole-count
    {6920, "0", 2, kFeature178, 1},
    {6921, "3", 2, kFeature178, 1},
    // 184 media-pre-printed
    {6890, "pre-printed", 2, kFeature184, 1},
    {6891, "blank", 2, kFeature184, 1},
    {6892, "letter-head", 2, kFeature184, 1},
    // 185 media-recycled
    {6910, "standard", 2, kFeature185, 1},
    {6911, "none", 2, kFeature185, 1},
    // 182 media-tooth
    {7030, "fine", 2, kFeature182, 1},
    {7031, "medium", 2, kFeature182, 1},
    {7032, "coarse", 2, kFeature182, 1},
    {7033, "semi-coarse", 2, kFeature182, 1},
    // 1059 notification-email-confirmation
    {11049, "after-all-recipients", 2, kFeature1059, 1},
    // 89 opi-image-insertion
    {5610, "insert", 2, kFeature89, 1},
    {5611, "do-not-insert", 2, kFeature89, 1},
    // 90 opi-image-pre-scan
    {5620, "pre-scan", 2, kFeature90, 1},
    {5621, "no-pre-scan", 2, kFeature90, 1},
    {5622, "pre-scan-and-gather", 2, kFeature90, 1},
    // 139 output-bin
    {6380, "automatic", 2, kFeature139, 1},
    {6381, "top", 2, kFeature139, 1},
    {6382, "center", 2, kFeature139, 1},
    {6383, "right-top", 2, kFeature139, 1},
    {6384, "right-middle", 2, kFeature139, 1},
    {6385, "right-bottom", 2, kFeature139, 1},
    {6386, "stacker", 2, kFeature139, 1},
    {6387, "stacker1", 2, kFeature139, 1},
    {6388, "stacker2", 2, kFeature139, 1},
    {6389, "main", 2, kFeature139, 1},
    {6390, "booklet-maker-bin", 2, kFeature139, 1},
    {6391, "finisher-output", 2, kFeature139, 1},
    {6393, "mailbox-1", 2, kFeature139, 1},
    {6394, "mailbox-2", 2, kFeature139, 1},
    {6395, "mailbox-3", 2, kFeature139, 1},
    {6396, "mailbox-4", 2, kFeature139, 1},
    {6397, "mailbox-5", 2, kFeature139, 1},
    {6398, "mailbox-6", 2, kFeature139, 1},
    {6399, "mailbox-7", 2, kFeature139, 1},
    {6400, "mailbox-8", 2, kFeature139, 1},
    {6401, "mailbox-9", 2, kFeature139, 1},
    {6402, "mailbox-10", 2, kFeature139, 1},
    {6403, "stacker-1", 2, kFeature139, 1},
    {6404, "stacker-2", 2, kFeature139, 1},
    {6405, "side", 2, kFeature139, 1},
    {6408, "center-top", 2, kFeature139, 1},
    {6411, "stacker-3", 2, kFeature139, 1},
    {6412, "tray-1", 2, kFeature139, 1},
    {6413, "tray-2", 2, kFeature139, 1},
    {6419, "tray-3", 2, kFeature139, 1},
    {6420, "tray-4", 2, kFeature139, 1},
    {6414, "left-top", 2, kFeature139, 1},
    {6415, "bottom", 2, kFeature139, 1},
    {6416, "left", 2, kFeature139, 1},
    {6417, "right", 2, kFeature139, 1},
    {6418, "finisher-tray", 2, kFeature139, 1},
    {9440, "center-bottom", 2, kFeature139, 1},
    {10290, "tray-hcs", 2, kFeature139, 1},
    {10291, "stacker-hcs", 2, kFeature139, 1},
    {6421, "stacker-4", 2, kFeature139, 1},
    {6422, "stacker-5", 2, kFeature139, 1},
    {6423, "stacker-6", 2, kFeature139, 1},
    {6424, "external", 2, kFeature139, 1},
    {6425, "output-tray", 2, kFeature139, 1},
    // 967 output-gloss, continues in part 8
    {10177, "off", 2, kFeature967, 1},
    {10178, "use-pdl-clear-commands", 2, kFeature967, 1},
};

}  // namespace

ValueTablePart GetValueTablePart07()
{
    return {kValueRowsPart07, std::size(kValueRowsPart07)};
}
