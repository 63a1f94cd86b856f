// Value table, builder part 9: 91 rows of 18 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature910[] = {910};
constexpr std::int32_t kFeature57[] = {57};
constexpr std::int32_t kFeature635[] = {635};
constexpr std::int32_t kFeature347[] = {347};
constexpr std::int32_t kFeature145[] = {145};
constexpr std::int32_t kFeature46[] = {46};
constexpr std::int32_t kFeature1032[] = {1032};
constexpr std::int32_t kFeature718[] = {718};
constexpr std::int32_t kFeature150[] = {150};
constexpr std::int32_t kFeature117[] = {117};
constexpr std::int32_t kFeature946[] = {946};
constexpr std::int32_t kFeature855[] = {855};
constexpr std::int32_t kFeature856[] = {856};
constexpr std::int32_t kFeature945[] = {945};
constexpr std::int32_t kFeature196[] = {196};
constexpr std::int32_t kFeature830[] = {830};
constexpr std::int32_t kFeature864[] = {864};
constexpr std::int32_t kFeature995[] = {995};

constexpr ValueTableRow kValueRowsPart09[] = {
    // 910 printer-state-reasons, continued
    {10039, "marker-supply-empty", 2, kFeature910, 1},
    {10040, "marker-supply-low", 2, kFeature910, 1},
    {10041, "marker-waste-almost-full", 2, kFeature910, 1},
    {10042, "marker-waste-full", 2, kFeature910, 1},
    {10043, "media-empty", 2, kFeature910, 1},
    {10044, "media-jam", 2, kFeature910, 1},
    {10045, "media-low", 2, kFeature910, 1},
    {10046, "media-needed", 2, kFeature910, 1},
    {10047, "moving-to-paused", 2, kFeature910, 1},
    {10048, "opc-life-over", 2, kFeature910, 1},
    {10049, "opc-near-eol", 2, kFeature910, 1},
    {10050, "output-area-almost-full", 2, kFeature910, 1},
    {10051, "output-area-full", 2, kFeature910, 1},
    {10052, "output-tray-missing", 2, kFeature910, 1},
    {10053, "paused", 2, kFeature910, 1},
    {10054, "power-saver", 2, kFeature910, 1},
    {10055, "power-saver-low", 2, kFeature910, 1},
    {10056, "power-saver-sleep", 2, kFeature910, 1},
    {10057, "shutdown", 2, kFeature910, 1},
    {10058, "spool-area-full", 2, kFeature910, 1},
    {10059, "stopped-partly", 2, kFeature910, 1},
    {10060, "stopping", 2, kFeature910, 1},
    {10061, "timed-out", 2, kFeature910, 1},
    {10062, "toner-empty", 2, kFeature910, 1},
    {10063, "toner-low", 2, kFeature910, 1},
    // 57 rgb-monochrome-grayline-mapping
    {8410, "automatic", 2, kFeature57, 1},
    {8411, "pure-black", 2, kFeature57, 1},
    {8412, "rich-black", 2, kFeature57, 1},
    {8413, "automatic-full-black", 2, kFeature57, 1},
    // 635 save-context
    {8785, "public", 2, kFeature635, 1},
    {8786, "private", 2, kFeature635, 1},
    {8787, "mailbox", 2, kFeature635, 1},
    // 347 send-speed
    {8100, "forced", 2, kFeature347, 1},
    {8102, "g3", 2, kFeature347, 1},
    {8105, "g3-auto", 2, kFeature347, 1},
    {8106, "g3-fixed", 2, kFeature347, 1},
    {8107, "g3-fixed-international", 2, kFeature347, 1},
    {8108, "g3-international", 2, kFeature347, 1},
    {8109, "g4-auto", 2, kFeature347, 1},
    {9805, "super-g3", 2, kFeature347, 1},
    // 145 separator-sheets-type
    {6350, "slip-sheets", 2, kFeature145, 1},
    {6351, "none", 2, kFeature145, 1},
    {6352, "end-sheet", 2, kFeature145, 1},
    // 46 sides
    {5420, "one-sided", 2, kFeature46, 1},
    {5421, "two-sided-long-edge", 2, kFeature46, 1},
    {5422, "two-sided-short-edge", 2, kFeature46, 1},
    // 1032 skip-blank-page
    {11014, "none", 2, kFeature1032, 1},
    {11013, "all", 2, kFeature1032, 1},
    // 718 spot-color-mapping
    {9625, "use-pdl-values", 2, kFeature718, 1},
    {9626, "use-local-printer-values", 2, kFeature718, 1},
    // 150 toner-saver
    {7060, "standard", 2, kFeature150, 1},
    {7061, "none", 2, kFeature150, 1},
    // 117 trapping
    {6000, "all", 2, kFeature117, 1},
    {6001, "off", 2, kFeature117, 1},
    {6002, "black-only", 2, kFeature117, 1},
    // 946 tray-configuration-type
    {10230, "dedicated", 2, kFeature946, 1},
    {10231, "fully-adjustable", 2, kFeature946, 1},
    // 855 tray-fuser-position
    {9849, "post-fuser", 2, kFeature855, 1},
    {9850, "pre-fuser", 2, kFeature855, 1},
    // 856 tray-paper-path
    {9854, "bypass-tray", 2, kFeature856, 1},
    {9855, "envelope-tray", 2, kFeature856, 1},
    {9856, "normal", 2, kFeature856, 1},
    // 945 tray-selection-policy
    {10225, "automatic", 2, kFeature945, 1},
    {10226, "direct-only", 2, kFeature945, 1},
    // 196 tray-status
    {7560, "disabled", 2, kFeature196, 1},
    {7561, "empty", 2, kFeature196, 1},
    {7562, "jammed", 2, kFeature196, 1},
    {7563, "lifting", 2, kFeature196, 1},
    {7564, "low", 2, kFeature196, 1},
    {7565, "missing", 2, kFeature196, 1},
    {7566, "not-low", 2, kFeature196, 1},
    {7567, "not-ready", 2, kFeature196, 1},
    {7568, "open", 2, kFeature196, 1},
    {7569, "ready", 2, kFeature196, 1},
    {7570, "stock-mismatch", 2, kFeature196, 1},
    {7571, "warming", 2, kFeature196, 1},
    {7572, "unknown", 2, kFeature196, 1},
    // 830 web-link-support-branding
    {9830, "corvane-smart", 2, kFeature830, 1},
    {9831, "glint-esolutions", 2, kFeature830, 1},
    // 864 which-jobs
    {9910, "completed", 2, kFeature864, 1},
    {9911, "not-completed", 2, kFeature864, 1},
    {9912, "pending", 2, kFeature864, 1},
    {9913, "pending-held", 2, kFeature864, 1},
    {9914, "processing", 2, kFeature864, 1},
    {9915, "processing-stopped", 2, kFeature864, 1},
    {9916, "canceled", 2, kFeature864, 1},
    {9917, "aborted", 2, kFeature864, 1},
    {9918, "all", 2, kFeature864, 1},
    // 995 wrap-cover-imaging, continues in part 10
    {10320, "none", 2, kFeature995, 1},
    {10321, "auto-by-page-size", 2, kFeature995, 1},
    {11003, "print-inside", 2, kFeature995, 1},
};

}  // namespace

ValueTablePart GetValueTablePart09()
{
    return {kValueRowsPart09, std::size(kValueRowsPart09)};
}
