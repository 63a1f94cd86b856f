// Value table, builder part 3: 91 rows of 22 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature144[] = {144};
constexpr std::int32_t kFeature73[] = {73};
constexpr std::int32_t kFeature815[] = {815};
constexpr std::int32_t kFeature1071[] = {1071};
constexpr std::int32_t kFeature101[] = {101};
constexpr std::int32_t kFeature104[] = {104};
constexpr std::int32_t kFeature103[] = {103};
constexpr std::int32_t kFeature102[] = {102};
constexpr std::int32_t kFeature943[] = {943};
constexpr std::int32_t kFeature913[] = {913};
constexpr std::int32_t kFeature957[] = {957};
constexpr std::int32_t kFeature59[] = {59};
constexpr std::int32_t kFeature546[] = {546};
constexpr std::int32_t kFeature814[] = {814};
constexpr std::int32_t kFeature265[] = {265};
constexpr std::int32_t kFeature756[] = {756};
constexpr std::int32_t kFeature1069[] = {1069};
constexpr std::int32_t kFeature1125[] = {1125};
constexpr std::int32_t kFeature271[] = {271};
constexpr std::int32_t kFeature493[] = {493};
constexpr std::int32_t kFeature1092[] = {1092};
constexpr std::int32_t kFeature933[] = {933};

constexpr ValueTableRow kValueRowsPart03[] = {
    // 144 finishings, continued
    {6293, "42", 2, kFeature144, 1},
    {6294, "43", 2, kFeature144, 1},
    {6295, "44", 2, kFeature144, 1},
    {6296, "45", 2, kFeature144, 1},
    {6297, "46", 2, kFeature144, 1},
    {6298, "47", 2, kFeature144, 1},
    {6299, "5", 2, kFeature144, 1},
    {6300, "113", 2, kFeature144, 1},
    {11257, "259", 2, kFeature144, 1},
    {11258, "260", 2, kFeature144, 1},
    {11281, "261", 2, kFeature144, 1},
    {11282, "262", 2, kFeature144, 1},
    {11260, "263", 2, kFeature144, 1},
    {11259, "264", 2, kFeature144, 1},
    {11262, "265", 2, kFeature144, 1},
    {11261, "266", 2, kFeature144, 1},
    // 73 form-cycle-type
    {5570, "form-cycle-start", 2, kFeature73, 1},
    {5571, "auto-cycle", 2, kFeature73, 1},
    // 815 grain-compensation
    {9802, "off", 2, kFeature815, 1},
    {9803, "on", 2, kFeature815, 1},
    // 1071 hash-algorithm
    {11063, "sha-256", 2, kFeature1071, 1},
    // 101 highlight-colorant
    {5750, "red", 2, kFeature101, 1},
    {5751, "green", 2, kFeature101, 1},
    {5752, "blue", 2, kFeature101, 1},
    {5753, "cyan", 2, kFeature101, 1},
    {5754, "magenta", 2, kFeature101, 1},
    {5755, "black", 2, kFeature101, 1},
    {5756, "cardinal", 2, kFeature101, 1},
    {5757, "royal", 2, kFeature101, 1},
    {5758, "ruby", 2, kFeature101, 1},
    {5759, "violet", 2, kFeature101, 1},
    {5760, "brown", 2, kFeature101, 1},
    {5761, "yellow", 2, kFeature101, 1},
    {5762, "other", 2, kFeature101, 1},
    {5763, "use-ready", 2, kFeature101, 1},
    // 104 highlight-colorant-mismatch
    {5900, "use-ready", 2, kFeature104, 1},
    {5901, "hold", 2, kFeature104, 1},
    {5902, "abort", 2, kFeature104, 1},
    {5903, "stop", 2, kFeature104, 1},
    // 103 highlight-map
    {5850, "object-based", 2, kFeature103, 1},
    {5851, "pictorial", 2, kFeature103, 1},
    {5852, "presentation", 2, kFeature103, 1},
    {5853, "color-tables", 2, kFeature103, 1},
    {5854, "color-to-highlight", 2, kFeature103, 1},
    {5855, "monochrome-grayscale", 2, kFeature103, 1},
    // 102 highlight-map-color
    {5800, "red", 2, kFeature102, 1},
    {5801, "green", 2, kFeature102, 1},
    {5802, "blue", 2, kFeature102, 1},
    {5803, "cyan", 2, kFeature102, 1},
    {5804, "magenta", 2, kFeature102, 1},
    {5805, "black", 2, kFeature102, 1},
    {5806, "cardinal", 2, kFeature102, 1},
    {5807, "royal", 2, kFeature102, 1},
    {5808, "ruby", 2, kFeature102, 1},
    {5809, "violet", 2, kFeature102, 1},
    {5810, "brown", 2, kFeature102, 1},
    {5811, "yellow", 2, kFeature102, 1},
    {5812, "other", 2, kFeature102, 1},
    {5813, "use-ready", 2, kFeature102, 1},
    // 943 hold-for-authentication
    {10220, "none", 2, kFeature943, 1},
    {10221, "user-id", 2, kFeature943, 1},
    // 913 host-address-type
    {10097, "ipv4", 2, kFeature913, 1},
    {10098, "ipv6", 2, kFeature913, 1},
    {10099, "mac", 2, kFeature913, 1},
    // 957 image-enhancement
    {10246, "off", 2, kFeature957, 1},
    {10247, "optimal-image-quality", 2, kFeature957, 1},
    {10252, "automatic", 2, kFeature957, 1},
    // 59 imposition-template
    {5510, "none", 2, kFeature59, 1},
    {5511, "signature", 2, kFeature59, 1},
    // 546 installable-ascii-job-ticket-actual
    {8700, "ascii-job-ticket-allowed", 2, kFeature546, 1},
    {8701, "ascii-job-ticket-required", 2, kFeature546, 1},
    // 814 installable-authentication-module-actual
    {9815, "common-access-card-piv", 2, kFeature814, 1},
    {9816, "none", 2, kFeature814, 1},
    // 265 installable-booklet-module-actual
    {7835, "installed", 2, kFeature265, 1},
    {7836, "not-installed", 2, kFeature265, 1},
    // 756 installable-coil-punch-unit-actual
    {9700, "installed", 2, kFeature756, 1},
    {9701, "not-installed", 2, kFeature756, 1},
    {11160, "dornel-iso", 2, kFeature756, 1},
    {11161, "dornel-ansi", 2, kFeature756, 1},
    // 1069 installable-document-encryption-actual
    {11061, "not-installed", 2, kFeature1069, 1},
    {11062, "installed", 2, kFeature1069, 1},
    // 1125 installable-document-encryption-all-job-actual
    {11215, "not-installed", 2, kFeature1125, 1},
    {11216, "installed", 2, kFeature1125, 1},
    {11217, "manually-installed", 2, kFeature1125, 1},
    // 271 installable-duplex-unit-actual
    {7860, "not-installed", 2, kFeature271, 1},
    {7861, "installed", 2, kFeature271, 1},
    // 493 installable-enhanced-image-quality-actual
    {8670, "not-installed", 2, kFeature493, 1},
    {8671, "installed", 2, kFeature493, 1},
    // 1092 installable-envelope-media-actual
    {11145, "enabled", 2, kFeature1092, 1},
    {11146, "disabled", 2, kFeature1092, 1},
    // 933 installable-envelope-tray-actual, continues in part 4
    {9822, "not-installed", 2, kFeature933, 1},
};

}  // namespace

ValueTablePart GetValueTablePart03()
{
    return {kValueRowsPart03, std::size(kValueRowsPart03)};
}
