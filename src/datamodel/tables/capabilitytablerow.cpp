// The part lookup of the capability table and the three fixed capability sets.
#include "datamodel/tables/capabilitytablerow.h"

#include <iterator>

namespace {

using CapabilityPartAccessor = CapabilityTablePart (*)();

constexpr CapabilityPartAccessor kCapabilityPartAccessors[] = {
    GetCapabilityTablePart01, GetCapabilityTablePart02, GetCapabilityTablePart03, GetCapabilityTablePart04,
    GetCapabilityTablePart05, GetCapabilityTablePart06, GetCapabilityTablePart07, GetCapabilityTablePart08,
    GetCapabilityTablePart09, GetCapabilityTablePart10, GetCapabilityTablePart11, GetCapabilityTablePart12,
    GetCapabilityTablePart13, GetCapabilityTablePart14, GetCapabilityTablePart15, GetCapabilityTablePart16,
};

// Members: (feature, capability type, feature keyword).
constexpr CapabilityTableSetMember kCpssFlagInverted[] = {
    {60, 24002, "page-ranges"},
    {148, 24002, "pages-per-subset"},
    {187, 24002, "input-documents"},
    {539, 24005, "tkdv-media-weight-depiction"},
    {540, 24010, "tkdv-media-weight-groups"},
    {1138, 24002, "colorant-print-pass-range"},
};

constexpr CapabilityTableSetMember kRangeNamed[] = {
    {60, 24002, "page-ranges"},
    {148, 24002, "pages-per-subset"},
    {187, 24002, "input-documents"},
    {1138, 24002, "colorant-print-pass-range"},
};

constexpr CapabilityTableSetMember kPossibleNamed[] = {
    {546, 24005, "installable-ascii-job-ticket-actual"},
    {814, 24005, "installable-authentication-module-actual"},
    {265, 24005, "installable-booklet-module-actual"},
    {1092, 24005, "installable-envelope-media-actual"},
    {756, 24005, "installable-coil-punch-unit-actual"},
    {271, 24005, "installable-duplex-unit-actual"},
    {493, 24005, "installable-enhanced-image-quality-actual"},
    {933, 24005, "installable-envelope-tray-actual"},
    {489, 24005, "installable-finisher-dfa-actual"},
    {270, 24005, "installable-hard-drive-actual"},
    {653, 24005, "installable-high-capacity-feeder-actual"},
    {264, 24005, "installable-hole-punch-unit-actual"},
    {262, 24005, "installable-input-paper-trays-actual"},
    {458, 24005, "installable-inserter-unit-actual"},
    {938, 24005, "installable-job-accounting-system-actual"},
    {939, 24005, "installable-job-accounting-fdi-option-actual"},
    {267, 24005, "installable-job-storage-actual"},
    {1069, 24005, "installable-document-encryption-actual"},
    {1125, 24005, "installable-document-encryption-all-job-actual"},
    {266, 24005, "installable-fax-out-actual"},
    {1051, 24005, "installable-fax-email-notification-actual"},
    {928, 24005, "installable-memory-actual"},
    {826, 24005, "installable-output-bin-side-actual"},
    {1007, 24005, "installable-mailbox-unit-actual"},
    {1012, 24005, "installable-high-capacity-stacker-actual"},
    {263, 24005, "installable-output-delivery-unit-actual"},
    {269, 24005, "installable-corvane-module-actual"},
    {1022, 24005, "installable-product-family-actual"},
    {492, 24005, "installable-print-engine-actual"},
    {494, 24005, "installable-productivity-pack-actual"},
    {757, 24005, "installable-square-fold-trimmer-actual"},
    {651, 24005, "installable-tri-fold-actual"},
    {942, 24005, "installable-hold-for-authentication-actual"},
    {981, 24005, "installable-heavy-duty-media-kit-actual"},
    {1001, 24005, "installable-perfect-binder-actual"},
    {1016, 24005, "installable-ram-disk-actual"},
    {1017, 24005, "installable-secure-digital-card-actual"},
    {1109, 24005, "installable-two-sided-trimmer-actual"},
    {1122, 24005, "installable-output-bin-center-actual"},
};

}  // namespace

CapabilityTablePart GetCapabilityTablePart(int part)
{
    if (part < 1 || part > static_cast<int>(std::size(kCapabilityPartAccessors))) {
        return {nullptr, 0};
    }
    return kCapabilityPartAccessors[part - 1]();
}

CapabilityTableSet GetCpssFlagInvertedCapabilities()
{
    return {kCpssFlagInverted, std::size(kCpssFlagInverted)};
}

CapabilityTableSet GetRangeNamedCapabilities()
{
    return {kRangeNamed, std::size(kRangeNamed)};
}

CapabilityTableSet GetPossibleNamedCapabilities()
{
    return {kPossibleNamed, std::size(kPossibleNamed)};
}
