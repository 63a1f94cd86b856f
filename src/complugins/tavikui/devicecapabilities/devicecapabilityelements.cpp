/*
 * Fixed tables that classify capability numbers for the cache front and the uncached answer. The
 * element size decides what may be cached and how many bytes a count stands for, while the kind
 * selects the branch of the uncached answer. The other two functions cover a printer that is not
 * ready: which numbers are answered all the same, and which counts a size query gets. A number
 * added to one table usually has to be considered in the others.
 */
#include "complugins/tavikui/devicecapabilities/devicecapabilityelements.h"

#include "win/devicecapabilities.h"

std::optional<std::uint32_t> DeviceCapabilityElementSize(std::uint16_t capability)
{
    switch (capability) {
    case DC_FIELDS:
    case DC_MINEXTENT:
    case DC_MAXEXTENT:
    case DC_DUPLEX:
    case DC_COPIES:
    case DC_COLLATE:
    case DC_PRINTRATE:
    case DC_PRINTRATEUNIT:
    case DC_PRINTERMEM:
    case DC_STAPLE:
    case DC_PRINTRATEPPM:
    case DC_COLORDEVICE:
        // Zero is a real answer here, different from the missing value below: the result is
        // cacheable but has no array.
        return 0;
    case DC_PAPERS:
    case DC_BINS:
        return 2;
    case DC_PAPERSIZE:
    case DC_ENUMRESOLUTIONS:
        return 8;
    case DC_BINNAMES:
        // Names are arrays of 16-bit characters: 24 of them make 48 bytes, and 64 make the 128
        // bytes below.
        return 48;
    case DC_FILEDEPENDENCIES:
    case DC_PAPERNAMES:
    case DC_MEDIAREADY:
    case DC_MEDIATYPENAMES:
        return 128;
    case DC_MEDIATYPES:
        return 4;
    default:
        return std::nullopt;
    }
}

PrivateCapabilityKind GetPrivateCapabilityKind(std::uint16_t capability)
{
    if (capability < DCX_SETUPFORCOLLECTION) {
        return PrivateCapabilityKind::Standard;
    }
    switch (capability) {
    case DCX_SETUPFORCOLLECTION:
        return PrivateCapabilityKind::Setup;
    case DCX_LOWINTEGRITYFOLDER:
        return PrivateCapabilityKind::LowIntegrity;
    case DCX_PRIVATEVERSION:
        return PrivateCapabilityKind::Version;
    case DCX_IMAGEABLEMARGINS:
        return PrivateCapabilityKind::Margins;
    // The stapling options, print-quality levels and media colours are
    // answered from the same caches as the others, as tavik-host devcaps
    // has always shown them.
    case DCX_STAPLINGOPTIONS:
    case DCX_PRINTQUALITYLEVELS:
    case DCX_MEDIACOLORS:
    case DCX_TRAYMAPPING:
    case 0xFFF0:
    case 0xFFF1:
        return PrivateCapabilityKind::CachedLike;
    default:
        // The exact cases above win over this range, so a number with a treatment of its own must
        // be listed there.
        if (capability >= DCX_PAPERRECORDS && capability <= DCX_COLLATEVALUE) {
            return PrivateCapabilityKind::CachedLike;
        }
        return PrivateCapabilityKind::Unchanged;
    }
}

bool IsAlwaysAnsweredCapability(std::uint16_t capability)
{
    // DC_FIELDS and DC_COLLATE still go through the cache preparation; the three private numbers
    // are answered without it.
    return capability == DC_FIELDS || capability == DC_COLLATE || capability == DCX_LOWINTEGRITYFOLDER ||
           capability == DCX_PRIVATEVERSION || capability == DCX_IMAGEABLEMARGINS;
}

std::optional<std::uint32_t> NotReadySizeQueryCount(std::uint16_t capability)
{
    switch (capability) {
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
        // The three paper lists run in parallel, so they share one count. For DC_PAPERNAMES it
        // makes the caller allocate 374 * 128 = 47872 bytes.
        return 374;
    case DC_BINS:
    case DC_BINNAMES:
    case DC_MEDIAREADY:
    case DC_MEDIATYPENAMES:
    case DC_MEDIATYPES:
        return 64;
    default:
        return std::nullopt;
    }
}
