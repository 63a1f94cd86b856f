// Value table, builder part 15: 91 rows of 18 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature2260[] = {2260};
constexpr std::int32_t kFeature2272[] = {2272};
constexpr std::int32_t kFeature2258[] = {2258};
constexpr std::int32_t kFeature2259[] = {2259};
constexpr std::int32_t kFeature2257[] = {2257};
constexpr std::int32_t kFeature2086[] = {2086};
constexpr std::int32_t kFeature2403[] = {2403};
constexpr std::int32_t kFeature2393[] = {2393};
constexpr std::int32_t kFeature2434[] = {2434};
constexpr std::int32_t kFeature2173[] = {2173};
constexpr std::int32_t kFeature2326[] = {2326};
constexpr std::int32_t kFeature2437[] = {2437};
constexpr std::int32_t kFeature2431[] = {2431};
constexpr std::int32_t kFeature2327[] = {2327};
constexpr std::int32_t kFeature2286[] = {2286};
constexpr std::int32_t kFeature2371[] = {2371};
constexpr std::int32_t kFeature2289[] = {2289};
constexpr std::int32_t kFeature2369[] = {2369};

constexpr ValueTableRow kValueRowsPart15[] = {
    // 2260 tkdv-priv-nl-adjustment, continued
    {10550, "tkdv-sedate", 2, kFeature2260, 1},
    {10551, "tkdv-flat", 2, kFeature2260, 1},
    {10552, "tkdv-cool", 2, kFeature2260, 1},
    {10553, "tkdv-dull", 2, kFeature2260, 1},
    {10554, "tkdv-zippy", 2, kFeature2260, 1},
    {10556, "tkdv-foggy", 2, kFeature2260, 1},
    {10557, "tkdv-hazy", 2, kFeature2260, 1},
    {10558, "tkdv-gray", 2, kFeature2260, 1},
    {10559, "tkdv-brown", 2, kFeature2260, 1},
    {10560, "tkdv-purple", 2, kFeature2260, 1},
    {10561, "tkdv-pink", 2, kFeature2260, 1},
    {10562, "tkdv-orange", 2, kFeature2260, 1},
    {10563, "tkdv-cyan", 2, kFeature2260, 1},
    {10564, "tkdv-magenta", 2, kFeature2260, 1},
    // 2272 tkdv-priv-nl-color-mode
    {10565, "tkdv-color-mode-basic", 2, kFeature2272, 1},
    {10566, "tkdv-color-mode-advanced", 2, kFeature2272, 1},
    // 2258 tkdv-priv-nl-colors
    {10503, "tkdv-colors", 2, kFeature2258, 1},
    {10504, "tkdv-sky-blue", 2, kFeature2258, 1},
    {10505, "tkdv-skin", 2, kFeature2258, 1},
    {10506, "tkdv-yellow-green", 2, kFeature2258, 1},
    {10507, "tkdv-cyan", 2, kFeature2258, 1},
    {10508, "tkdv-blue", 2, kFeature2258, 1},
    {10509, "tkdv-purple", 2, kFeature2258, 1},
    {10510, "tkdv-pink", 2, kFeature2258, 1},
    {10511, "tkdv-magenta", 2, kFeature2258, 1},
    {10512, "tkdv-red", 2, kFeature2258, 1},
    {10513, "tkdv-orange", 2, kFeature2258, 1},
    {10514, "tkdv-yellow", 2, kFeature2258, 1},
    {10515, "tkdv-green", 2, kFeature2258, 1},
    {10516, "tkdv-white", 2, kFeature2258, 1},
    {10517, "tkdv-gray", 2, kFeature2258, 1},
    {10518, "tkdv-brown", 2, kFeature2258, 1},
    {10519, "tkdv-black", 2, kFeature2258, 1},
    {10520, "tkdv-all-colors-except-white", 2, kFeature2258, 1},
    // 2259 tkdv-priv-nl-magnitude
    {10521, "tkdv-a-lot-more", 2, kFeature2259, 1},
    {10522, "tkdv-considerably-more", 2, kFeature2259, 1},
    {10523, "tkdv-moderately-more", 2, kFeature2259, 1},
    {10524, "tkdv-more", 2, kFeature2259, 1},
    {10525, "tkdv-slightly-more", 2, kFeature2259, 1},
    {10526, "tkdv-slightly-less", 2, kFeature2259, 1},
    {10527, "tkdv-moderately-less", 2, kFeature2259, 1},
    {10528, "tkdv-less", 2, kFeature2259, 1},
    {10529, "tkdv-considerably-less", 2, kFeature2259, 1},
    {10530, "tkdv-a-lot-less", 2, kFeature2259, 1},
    {10531, "tkdv-completely", 2, kFeature2259, 1},
    // 2257 tkdv-priv-nl-modifier
    {10487, "tkdv-all-colors-except", 2, kFeature2257, 1},
    {10488, "tkdv-light", 2, kFeature2257, 1},
    {10489, "tkdv-medium", 2, kFeature2257, 1},
    {10490, "tkdv-dark", 2, kFeature2257, 1},
    {10491, "tkdv-very-dark", 2, kFeature2257, 1},
    {10492, "tkdv-pale", 2, kFeature2257, 1},
    {10493, "tkdv-brilliant", 2, kFeature2257, 1},
    {10494, "tkdv-medium-dark", 2, kFeature2257, 1},
    {10495, "tkdv-medium-light", 2, kFeature2257, 1},
    {10496, "tkdv-moderate", 2, kFeature2257, 1},
    {10498, "tkdv-very-light", 2, kFeature2257, 1},
    {10500, "tkdv-very-pale", 2, kFeature2257, 1},
    {10501, "tkdv-vivid", 2, kFeature2257, 1},
    {10502, "tkdv-all", 2, kFeature2257, 1},
    // 2086 tkdv-priv-ui-advanced-paper-state
    {10402, "tkdv-priv-ui-aps-normal", 2, kFeature2086, 1},
    {10403, "tkdv-priv-ui-aps-no-force-tray", 2, kFeature2086, 1},
    {10404, "tkdv-priv-ui-aps-no-force-none", 2, kFeature2086, 1},
    {10405, "tkdv-priv-ui-aps-force-none", 2, kFeature2086, 1},
    // 2403 tkdv-priv-ui-bg-form-type
    {10637, "tkdv-priv-ui-bg-form-none", 2, kFeature2403, 1},
    {10638, "tkdv-priv-ui-bg-form-custom", 2, kFeature2403, 1},
    // 2393 tkdv-priv-ui-bidi-refresh-rate-combo
    {10626, "tkdv-priv-ui-refresh-30-seconds", 2, kFeature2393, 1},
    {10627, "tkdv-priv-ui-refresh-1-minute", 2, kFeature2393, 1},
    {10628, "tkdv-priv-ui-refresh-5-minutes", 2, kFeature2393, 1},
    {10629, "tkdv-priv-ui-refresh-custom", 2, kFeature2393, 1},
    // 2434 tkdv-priv-ui-bypass-tab-margin
    {11162, "tkdv-priv-ui-bypass-tab-margin-none", 2, kFeature2434, 1},
    {11163, "tkdv-priv-ui-bypass-tab-margin-inches", 2, kFeature2434, 1},
    {11164, "tkdv-priv-ui-bypass-tab-margin-mm", 2, kFeature2434, 1},
    {11165, "tkdv-priv-ui-bypass-tab-margin-custom", 2, kFeature2434, 1},
    // 2173 tkdv-priv-ui-color-type
    {10448, "tkdv-priv-ui-color-type-srgb", 2, kFeature2173, 1},
    {10449, "tkdv-priv-ui-color-type-hsv", 2, kFeature2173, 1},
    // 2326 tkdv-priv-ui-delay-am-pm
    {10580, "tkdv-priv-ui-am", 2, kFeature2326, 1},
    {10581, "tkdv-priv-ui-pm", 2, kFeature2326, 1},
    // 2437 tkdv-priv-ui-draft-watermak
    {11175, "on", 2, kFeature2437, 1},
    {11176, "off", 2, kFeature2437, 1},
    // 2431 tkdv-priv-ui-fax-job-type
    {11147, "fax-on", 2, kFeature2431, 1},
    {11148, "fax-off", 2, kFeature2431, 1},
    // 2327 tkdv-priv-ui-fax-send
    {10582, "tkdv-priv-ui-fax-send-now", 2, kFeature2327, 1},
    {10583, "tkdv-priv-ui-fax-send-at", 2, kFeature2327, 1},
    // 2286 tkdv-priv-ui-green-banner-off
    {10567, "tkdv-priv-ui-green-turn-off-banner-page", 2, kFeature2286, 1},
    {10568, "tkdv-priv-ui-green-turn-on-banner-page", 2, kFeature2286, 1},
    // 2371 tkdv-priv-ui-green-print-job-id
    {10606, "tkdv-priv-ui-job-id-margins-none", 2, kFeature2371, 1},
    {10607, "tkdv-priv-ui-job-id-margins-first-page", 2, kFeature2371, 1},
    {10608, "tkdv-priv-ui-job-id-margins-all", 2, kFeature2371, 1},
    // 2289 tkdv-priv-ui-green-set-smart-proof-print
    {10569, "tkdv-priv-ui-green-smart-proof-enabled", 2, kFeature2289, 1},
    {10570, "tkdv-priv-ui-green-smart-proof-disabled", 2, kFeature2289, 1},
    // 2369 tkdv-priv-ui-image-options-branch, continues in part 16
    {10595, "tkdv-priv-ui-image-options-office-color-ps", 2, kFeature2369, 1},
};

}  // namespace

ValueTablePart GetValueTablePart15()
{
    return {kValueRowsPart15, std::size(kValueRowsPart15)};
}
