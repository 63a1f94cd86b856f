// The output sheet of a job, whether it goes short edge first, and its
// orientation under N-up and booklet layout.
#include <cstdlib>
#include <memory>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodevaluemapper.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/unsupportedfeatureassertenum.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/dimension.h"
#include "toolbelt/productdata.h"
#include "win/devicecapabilities.h"

using namespace DataModelIds;

namespace {

// Feature ids looked up in the job's attribute bytes; the three values after the DEVMODE ids are
// what the job type, honor and fit options are compared with.
constexpr std::int32_t kPapersJobType = 36;
constexpr std::int32_t kPapersMediaCol = 210;
constexpr std::int32_t kPapersMediaSize = 164;
constexpr std::int32_t kPapersFitForceToPage = 219;
constexpr std::int32_t kPapersEffectiveCol = 477;
constexpr std::int32_t kPapersHonorOutputSize = 751;
// The DEVMODE's paper width and length (dmPaperWidth, dmPaperLength).
constexpr std::int32_t kPapersMsPaperWidth = 13;
constexpr std::int32_t kPapersMsPaperLength = 14;

constexpr std::int32_t kPapersFax = 7894;
constexpr std::int32_t kPapersHonorLastOutputSize = 9685;
constexpr std::int32_t kPapersAutoScale = 7260;

// These ids belong to the data model's feature list, which GetLayoutOrientation reads, not to the
// attribute bytes.
constexpr auto kPapersPageLayout = static_cast<tagFeatureEnum>(215);
constexpr auto kPapersBooklet = static_cast<tagFeatureEnum>(216);
constexpr auto kPapersTwoUp = static_cast<tagValueEnum>(7241);
constexpr auto kPapersSixUp = static_cast<tagValueEnum>(7243);
constexpr auto kPapersPortrait = static_cast<tagValueEnum>(5010);
constexpr auto kPapersNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);
// dmOrientation of a portrait DEVMODE.
constexpr SHORT kPapersDevmodePortrait = 1;
constexpr auto kPapersLandscape = static_cast<tagValueEnum>(5011);

// The controller families whose envelope and odd sizes never go short edge
// first, and those sizes (width x length, tenths of a millimetre).
constexpr std::int32_t kPapersKeptFamilies[] = {8431, 8433, 11159, 8434};
// Width is matched with width and length with length, so a sheet given the other way round does
// not match an entry.
struct PapersSize {
    std::int32_t width;
    std::int32_t length;
};
constexpr PapersSize kPapersKeptSizes[] = {
    {1620, 2290}, {2290, 3240}, {984, 1905}, {1048, 2413}, {1100, 2200}, {1760, 2500}, {1200, 2350},
};

// The extents without a printer: a maximum of x 2970, y 0 and a minimum of
// x 0, y 1400 (tenths of a millimetre).
constexpr std::uint32_t kPapersNoPrinterMaxExtent = 2970;
constexpr std::uint32_t kPapersNoPrinterMinExtent = 1400u << 16;

// Brings a collection's size into the unit of dmPaperWidth and dmPaperLength, so that both sources
// of GetOutputPaperSize pack comparable numbers.
std::int32_t PapersTenths(const Dimension& length)
{
    return length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.499999);
}

// The paper size of "media-size" in the effective collection's media
// collection; false when either is missing.
bool PapersEffectiveMediaSize(const AttributeBytesIndexedList& effective, std::int32_t& width, std::int32_t& length)
{
    const std::unique_ptr<AttributeBytesIndexedList> media =
        effective.GetCollection(AttributeBytesFeatureId(kPapersMediaCol));
    Dimension x;
    Dimension y;
    // The null test must come first, since the size is read through the pointer. Width and length
    // are written only on success; on false they keep what the caller put there.
    if (!media || !media->GetPaperSizeValues(AttributeBytesFeatureId(kPapersMediaSize), x, y)) {
        return false;
    }
    width = PapersTenths(x);
    length = PapersTenths(y);
    return true;
}

// The extent the device reports for the index, else the fallback.
std::uint32_t PapersDeviceExtent(MSDeviceCapabilities& answers, HANDLE printer, std::uint16_t index,
                                 std::uint32_t fallback)
{
    // The result of the call is not looked at: the variable starts as the fallback, so a query
    // that leaves it unwritten still gives a usable extent.
    std::uint32_t extent = fallback;
    answers.GetCachedDeviceCapabilities(nullptr, printer, nullptr, index, nullptr, nullptr, nullptr, fallback, &extent);
    return extent;
}

}  // namespace

std::uint64_t LayoutFeatureManager::PackPaperSize(std::int32_t width, std::int32_t length)
{
    // Width takes the low 32 bits and length the high 32, the split CheckPaperSizeLimits undoes.
    // Going through uint32_t first keeps a negative width from spreading its sign bits over the
    // length. A sheet of 2100 x 2970 becomes 2970 << 32 | 2100.
    return std::uint64_t{static_cast<std::uint32_t>(width)} | (std::uint64_t{static_cast<std::uint32_t>(length)} << 32);
}

std::uint64_t LayoutFeatureManager::GetOutputPaperSize(const AttributeBytesReader& settings,
                                                       MsDevmodeValueMapper& mapper)
{
    const std::int32_t honor = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPapersHonorOutputSize));
    const std::int32_t jobType = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPapersJobType));
    const std::int32_t fit = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPapersFitForceToPage));
    // A lambda, so the mapper is asked only on the paths that return the DEVMODE's size.
    const auto devmodeSize = [&mapper] {
        return PackPaperSize(mapper.GetMsFeatureValue(kPapersMsPaperWidth),
                             mapper.GetMsFeatureValue(kPapersMsPaperLength));
    };
    // A fax job takes the DEVMODE's size whatever the other options say. Other jobs go on to the
    // effective collection when either option asks for it: honor at 9685 or fit at 7260 is enough.
    if (jobType == kPapersFax || (honor != kPapersHonorLastOutputSize && fit != kPapersAutoScale)) {
        return devmodeSize();
    }
    const std::unique_ptr<AttributeBytesIndexedList> effective =
        settings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kPapersEffectiveCol));
    // The two failures differ: no effective collection at all gives 0 x 0, while a collection
    // without a media size falls back to the DEVMODE's size below.
    if (!effective) {
        return PackPaperSize(0, 0);
    }
    std::int32_t width = 0;
    std::int32_t length = 0;
    if (!PapersEffectiveMediaSize(*effective, width, length)) {
        return devmodeSize();
    }
    return PackPaperSize(width, length);
}

// True means the sheet goes short edge first. The order of the tests matters: a product that only
// feeds that way is settled first, then the kept sizes answer false, and only the remaining sheets
// are measured against the extents.
bool LayoutFeatureManager::CheckPaperSizeLimits(const ProductData& productData,
                                                const AttributeBytesReader* /*settings*/, std::uint64_t paperSize,
                                                HANDLE printer)
{
    std::uint32_t maxExtent = kPapersNoPrinterMaxExtent;
    std::uint32_t minExtent = kPapersNoPrinterMinExtent;
    if (printer != nullptr) {
        MSDeviceCapabilities answers;
        maxExtent = PapersDeviceExtent(answers, printer, DC_MAXEXTENT, maxExtent);
        minExtent = PapersDeviceExtent(answers, printer, DC_MINEXTENT, minExtent);
    }
    if (productData.IsSEFOnlyProduct()) {
        return true;
    }
    const auto width = static_cast<std::int32_t>(paperSize & 0xFFFFFFFFu);
    const auto length = static_cast<std::int32_t>(paperSize >> 32);
    const std::int32_t family = productData.GetControllerFamily(true);
    for (const std::int32_t kept : kPapersKeptFamilies) {
        if (kept != family) {
            continue;
        }
        for (const PapersSize& size : kPapersKeptSizes) {
            // Both sides must be less than 1 mm off. For the 1100 x 2200 entry, 1109 x 2195
            // matches and 1110 x 2200 does not.
            if (std::abs(width - size.width) < 10 && std::abs(length - size.length) < 10) {
                return false;
            }
        }
    }
    // An extent packs x in the low word and y in the high word, both in tenths of a millimetre.
    const std::int32_t maxX = static_cast<std::int32_t>(maxExtent & 0xFFFFu);
    const std::int32_t maxY = static_cast<std::int32_t>(maxExtent >> 16);
    const std::int32_t minX = static_cast<std::int32_t>(minExtent & 0xFFFFu);
    const std::int32_t minY = static_cast<std::int32_t>(minExtent >> 16);
    // The length is held against the smaller maximum, since a sheet going long edge first must fit
    // across it. With a maximum of 2970 x 4318, a length of 2970 passes this test but 4200 exceeds
    // it and returns true. A sheet below the minimums also returns true.
    if (maxY > maxX) {
        return length > maxX || width < minX || length < minY || width < minY;
    }
    // The same tests with x and y exchanged, used for equal maximums too. The extents without a
    // printer come here with a maxY of 0, so there every positive length gives true.
    return length > maxY || width < minY || length < minX || width < minX;
}

tagValueEnum LayoutFeatureManager::GetLayoutOrientation(const DEVMODEW& devmode, FeatureServices& services)
{
    const ListOfFeaturesRef current = services.GetFeatures();
    const tagValueEnum layout = current.GetOptionFeature(FeatureId(kPapersPageLayout)).GetValue().GetValueEnum();
    bool booklet = false;
    // Preset to false above, so a booklet value that is left unwritten counts as no booklet.
    current.GetBooleanFeature(FeatureId(kPapersBooklet)).GetValue(booklet, kPapersNoAssert);
    // Every dmOrientation other than 1 counts as landscape, and dmFields is not consulted.
    const bool portrait = devmode.dmOrientation == kPapersDevmodePortrait;
    // Two-up, six-up and booklet place pages so that the sheet lies across the page orientation: a
    // portrait job gives 5011 and a landscape job 5010. Other layouts keep the job's orientation.
    if (layout == kPapersTwoUp || layout == kPapersSixUp || booklet) {
        return portrait ? kPapersLandscape : kPapersPortrait;
    }
    return portrait ? kPapersPortrait : kPapersLandscape;
}
