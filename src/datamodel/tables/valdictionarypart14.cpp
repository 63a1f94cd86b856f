// Value table, builder part 14: 91 rows of 19 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature976[] = {976};
constexpr std::int32_t kFeature974[] = {974};
constexpr std::int32_t kFeature975[] = {975};
constexpr std::int32_t kFeature230[] = {230};
constexpr std::int32_t kFeature948[] = {948};
constexpr std::int32_t kFeature737[] = {737};
constexpr std::int32_t kFeature215[] = {215};
constexpr std::int32_t kFeature217[] = {217};
constexpr std::int32_t kFeature1075[] = {1075};
constexpr std::int32_t kFeature37[] = {37};
constexpr std::int32_t kFeature418[] = {418};
constexpr std::int32_t kFeature1039[] = {1039};
constexpr std::int32_t kFeature767[] = {767};
constexpr std::int32_t kFeature468[] = {468};
constexpr std::int32_t kFeature607[] = {607};
constexpr std::int32_t kFeature285[] = {285};
constexpr std::int32_t kFeature963[] = {963};
constexpr std::int32_t kFeature2319[] = {2319};
constexpr std::int32_t kFeature2260[] = {2260};

constexpr ValueTableRow kValueRowsPart14[] = {
    // 976 tkdv-notification-alert-tone, continued
    {10307, "notification-alert-tone-disable", 2, kFeature976, 1},
    // 974 tkdv-notify-for-completed-jobs
    {10302, "notify-for-completed-jobs-enable", 2, kFeature974, 1},
    {10303, "notify-for-completed-jobs-disable", 2, kFeature974, 1},
    // 975 tkdv-notify-for-other-jobs
    {10304, "notify-for-other-jobs-enable", 2, kFeature975, 1},
    {10305, "notify-for-other-jobs-disable", 2, kFeature975, 1},
    // 230 tkdv-operating-system
    {7330, "os-nt4", 2, kFeature230, 1},
    {7331, "os-win2000", 2, kFeature230, 1},
    {7332, "os-xp", 2, kFeature230, 1},
    {7333, "os-dotnetserver", 2, kFeature230, 1},
    {7334, "os-other", 2, kFeature230, 1},
    {7335, "os-vista", 2, kFeature230, 1},
    {7336, "os-xp64", 2, kFeature230, 1},
    {7337, "os-dotnetserver64", 2, kFeature230, 1},
    {7338, "os-vista64", 2, kFeature230, 1},
    {7339, "os-win7-32", 2, kFeature230, 1},
    {7340, "os-win7-64", 2, kFeature230, 1},
    {7341, "os-winserver2008-32", 2, kFeature230, 1},
    {7342, "os-winserver2008-64", 2, kFeature230, 1},
    {11210, "os-winserver2008R2-32", 2, kFeature230, 1},
    {11211, "os-winserver2008R2-64", 2, kFeature230, 1},
    {11011, "os-win8-32", 2, kFeature230, 1},
    {11012, "os-win8-64", 2, kFeature230, 1},
    {11024, "os-winserver2012-32", 2, kFeature230, 1},
    {11025, "os-winserver2012-64", 2, kFeature230, 1},
    {11193, "os-win8.1-32", 2, kFeature230, 1},
    {11194, "os-win8.1-64", 2, kFeature230, 1},
    {11195, "os-winserver2012R2-32", 2, kFeature230, 1},
    {11196, "os-winserver2012R2-64", 2, kFeature230, 1},
    {11197, "os-win10-32", 2, kFeature230, 1},
    {11198, "os-win10-64", 2, kFeature230, 1},
    {11199, "os-winserver2016-32", 2, kFeature230, 1},
    {11200, "os-winserver2016-64", 2, kFeature230, 1},
    {7343, "os-newer", 2, kFeature230, 1},
    // 948 tkdv-orientation
    {10235, "orientation-portrait", 2, kFeature948, 1},
    {10236, "orientation-landscape", 2, kFeature948, 1},
    {10237, "orientation-portrait-and-landscape", 2, kFeature948, 1},
    // 737 tkdv-pad-print-status
    {9667, "pad-disabled", 2, kFeature737, 1},
    {9668, "pad-enabled", 2, kFeature737, 1},
    // 215 tkdv-page-layout
    {7240, "1-up", 2, kFeature215, 1},
    {7241, "2-up", 2, kFeature215, 1},
    {7242, "4-up", 2, kFeature215, 1},
    {7243, "6-up", 2, kFeature215, 1},
    {7244, "9-up", 2, kFeature215, 1},
    {7245, "16-up", 2, kFeature215, 1},
    // 217 tkdv-page-layout-outlines
    {7610, "on", 2, kFeature217, 1},
    {7611, "off", 2, kFeature217, 1},
    // 1075 tkdv-pcl-pass-through
    {11087, "Disabled", 2, kFeature1075, 1},
    {11088, "Enabled", 2, kFeature1075, 1},
    // 37 tkdv-personal-saved-and-print
    {8070, "saved-job", 2, kFeature37, 1},
    {8071, "personal-saved-job", 2, kFeature37, 1},
    {8072, "saved-and-print", 2, kFeature37, 1},
    // 418 tkdv-corvane-separator
    {8130, "separator-end-of-job", 2, kFeature418, 1},
    {8131, "separator-end-of-set", 2, kFeature418, 1},
    {8132, "separator-end-of-page", 2, kFeature418, 1},
    // 1039 tkdv-postscript-compression
    {11008, "standard", 2, kFeature1039, 1},
    {11009, "enhanced", 2, kFeature1039, 1},
    // 767 tkdv-print-page-mode
    {9735, "Off", 2, kFeature767, 1},
    {9736, "On", 2, kFeature767, 1},
    // 468 tkdv-print-with-jobs
    {8610, "print-with-personal-and-shared", 2, kFeature468, 1},
    {8611, "print-with-shared", 2, kFeature468, 1},
    {8612, "print-with-personal", 2, kFeature468, 1},
    // 607 tkdv-printer-company-name
    {8725, "tkdv-printer-company-name-tavik", 2, kFeature607, 1},
    {8726, "tkdv-printer-company-name-norvella", 2, kFeature607, 1},
    {8727, "tkdv-printer-company-name-marl", 2, kFeature607, 1},
    {8728, "tkdv-printer-company-name-velmar", 2, kFeature607, 1},
    // 285 tkdv-printer-controller-family
    {8430, "tkdv-tamarack", 2, kFeature285, 1},
    {8431, "tkdv-halcyon", 2, kFeature285, 1},
    {8432, "tkdv-quilln", 2, kFeature285, 1},
    {8433, "tkdv-basalt", 2, kFeature285, 1},
    {8434, "tkdv-obelisk", 2, kFeature285, 1},
    {11159, "tkdv-ludgate", 2, kFeature285, 1},
    // 963 tkdv-printpreview
    {10253, "tkdv-printpreview-on", 2, kFeature963, 1},
    {10254, "tkdv-printpreview-off", 2, kFeature963, 1},
    // 2319 tkdv-priv-more-color-adjustments
    {10571, "tkdv-use-more-adjustments", 2, kFeature2319, 1},
    // 2260 tkdv-priv-nl-adjustment, continues in part 15
    {10532, "tkdv-dark", 2, kFeature2260, 1},
    {10533, "tkdv-light", 2, kFeature2260, 1},
    {10534, "tkdv-contrasty", 2, kFeature2260, 1},
    {10535, "tkdv-colorful", 2, kFeature2260, 1},
    {10536, "tkdv-strong", 2, kFeature2260, 1},
    {10537, "tkdv-saturated", 2, kFeature2260, 1},
    {10538, "tkdv-bright", 2, kFeature2260, 1},
    {10540, "tkdv-vivid", 2, kFeature2260, 1},
    {10541, "tkdv-warm", 2, kFeature2260, 1},
    {10542, "tkdv-white", 2, kFeature2260, 1},
    {10543, "tkdv-black", 2, kFeature2260, 1},
    {10544, "tkdv-red", 2, kFeature2260, 1},
    {10545, "tkdv-green", 2, kFeature2260, 1},
    {10546, "tkdv-blue", 2, kFeature2260, 1},
    {10547, "tkdv-yellow", 2, kFeature2260, 1},
    {10548, "tkdv-sunny", 2, kFeature2260, 1},
    {10549, "tkdv-cloudy", 2, kFeature2260, 1},
};

}  // namespace

ValueTablePart GetValueTablePart14()
{
    return {kValueRowsPart14, std::size(kValueRowsPart14)};
}
