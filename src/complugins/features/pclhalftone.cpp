#include "complugins/features/pclhalftone.h"

#include <memory>
#include <string>
#include <utility>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/pclhalftonedescriptors.h"
#include "complugins/features/pclhalftonejob.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "win/devmode.h"

using namespace DataModelValues;

namespace {

constexpr std::uint64_t kPclHalftoneCapabilityMask = 0x807C0;
constexpr std::int32_t kPclHalftoneUnspecified = 5001;
// dmColor of a monochrome job.
constexpr SHORT kPclHalftoneMonochrome = 1;
// The features the selection reads.
constexpr std::int32_t kPclHalftoneMsResolution = 8;
constexpr std::int32_t kPclHalftoneMsHalftone = 33;
constexpr std::int32_t kPclHalftoneJobType = 36;
constexpr std::int32_t kPclHalftonePrintQuality = 52;
constexpr std::int32_t kPclHalftoneFaxOutCol = 332;
constexpr std::int32_t kPclHalftoneOutputQuality = 348;

// A core-driver feature's value number; "unspecified" without a manager or
// when the DEVMODE cannot answer.
std::int32_t PclHalftoneMsValue(MsFeatureManager* manager, std::int32_t feature)
{
    if (manager == nullptr) {
        return kPclHalftoneUnspecified;
    }
    try {
        return manager->GetMsOptionFeatureValue(feature);
    } catch (const TavikException&) {
        return kPclHalftoneUnspecified;
    }
}

// The built-in array of the descriptor for the job, copied; an absent array
// empties the halftone and its size.
void PclHalftoneTakeArray(const PclHalftoneDescriptor& descriptor, const PclHalftoneJob& job, ByteBuffer& halftone,
                          SIZE& size)
{
    const std::uint8_t* cells = descriptor.Array(job.pcl5, job.halftoneMode);
    if (cells == nullptr) {
        halftone = ByteBuffer();
        size = SIZE{0, 0};
        return;
    }
    halftone = ByteBuffer(cells, static_cast<std::size_t>(descriptor.width) * descriptor.height);
    size = SIZE{descriptor.width, descriptor.height};
}

// The speed group of a rated speed; 0 for a speed of none.
int PclHalftoneSpeedGroup(std::int32_t ratedSpeed)
{
    switch (ratedSpeed) {
    case 30: case 32: case 35: case 38: return 1;
    case 40: case 45: case 50: case 55: return 2;
    case 65: case 75: case 87: case 90: return 3;
    default: return 0;
    }
}

}  // namespace

bool PclHalftoneJob::IsFax() const
{
    return jobType == VAL_TKDV_JOB_TYPE_FAX;
}

CXString PclHalftoneJob::ValueName(std::int32_t value)
{
    const auto id = static_cast<DataModelIds::tagValueEnum>(value);
    return ValueId::DoesValueIdExist(id) ? ValueId(id).GetValueName() : CXString();
}

PclHalftoneJob ReadPclHalftoneJob(HANDLE printer, const ProductData& product, XDevmode& settings,
                                  MsFeatureManager* manager)
{
    PclHalftoneJob job;
    const std::uint64_t capability = PrintDriver::GetDriverCapability(printer, kPclHalftoneCapabilityMask);
    job.pcl5 = (capability & 0x80) != 0;
    job.pcl6 = (capability & 0x40) != 0;
    job.halftoneMode = PclHalftoneMsValue(manager, kPclHalftoneMsHalftone);
    if (job.halftoneMode == kPclHalftoneUnspecified) {
        job.halftoneMode = VAL_TKDV_MS_UNI_HALFTONE_MS_NORMAL;
    }
    job.resolution = PclHalftoneMsValue(manager, kPclHalftoneMsResolution);
    job.jobType = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPclHalftoneJobType));
    job.printQuality = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPclHalftonePrintQuality));
    job.faxQuality = kPclHalftoneUnspecified;
    if (const std::unique_ptr<AttributeBytesIndexedList> fax =
            settings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kPclHalftoneFaxOutCol))) {
        job.faxQuality = fax->GetOptionValue(AttributeBytesFeatureId(kPclHalftoneOutputQuality), nullptr);
    }
    job.ratedSpeed = product.GetRatedSpeed();
    job.controllerFamily = product.GetControllerFamily(true);
    job.productId = product.GetPrinterProductUniqueId();
    settings.GetStringValue(XDevmode::kEntryApplicationName, job.applicationName);
    return job;
}

void PclHalftone::SelectHalftoneAndTrc(XDevmode& job, ByteBuffer& halftone, HANDLE printer,
                                       const ProductData& product, XDevmode& settings, MsFeatureManager* manager,
                                       SIZE& size, ByteBuffer& trc)
{
    ByteBuffer chosen;
    SIZE chosenSize{0, 0};
    ByteBuffer chosenTrc;
    CXString path;
    product.GetPath(kSettingsFileKind, path);
    const DEVMODEW* devmode = job.GetDevmode();
    if (devmode != nullptr && devmode->dmColor == kPclHalftoneMonochrome) {
        if (!path.IsEmpty()) {
            const CXString halftoneKey = BuildHalftoneCacheKey(printer, product, settings, manager);
            const CXString trcKey = BuildTrcCacheKey(printer, product, settings, manager);
            GlobalCaches::PCLHalftoneEntry cached;
            if (GlobalCaches::CheckPCLHalftonesCache(halftoneKey, cached)) {
                chosenSize = cached.first;
                chosen = cached.second;
                if (GlobalCaches::CheckPCLHalftonesCache(trcKey, cached)) {
                    chosenTrc = cached.second;
                }
            } else {
                ReadHalftoneSettings(path, chosen, printer, product, settings, manager, chosenSize, chosenTrc);
                // Empty answers too: a file that matches nothing is not
                // read again in this process.
                GlobalCaches::AddPCLHalftonesCacheEntry(halftoneKey, {chosenSize, chosen});
                GlobalCaches::AddPCLHalftonesCacheEntry(trcKey, {SIZE{16, 16}, chosenTrc});
            }
        } else {
            const PclHalftoneJob facts = ReadPclHalftoneJob(printer, product, settings, manager);
            switch (facts.controllerFamily) {
            case ControllerFamilies::kTamarack:
                GetTamarackHalftone(chosen, printer, product, settings, manager, chosenSize);
                break;
            case ControllerFamilies::kHalcyon:
                if (facts.IsFax()) {
                    GetFaxHalftone(chosen, printer, product, settings, manager, chosenSize);
                } else {
                    GetRatedSpeedHalftone(chosen, printer, product, settings, manager, chosenSize);
                }
                break;
            case ControllerFamilies::kQuilln:
                GetQuillnHalftone(chosen, printer, settings, manager, chosenSize);
                break;
            case ControllerFamilies::kObelisk:
                GetDefaultHalftone(chosen, printer, product, settings, manager, chosenSize, false);
                break;
            default:
                break;
            }
        }
    }
    ApplyTestOverrides(printer, chosen, chosenSize, chosenTrc);
    if (chosen.GetSize() == 0) {
        GetDefaultHalftone(chosen, printer, product, settings, manager, chosenSize, true);
    }
    halftone = std::move(chosen);
    size = chosenSize;
    trc = std::move(chosenTrc);
}

CXString PclHalftone::BuildHalftoneCacheKey(HANDLE printer, const ProductData& product, XDevmode& settings,
                                            MsFeatureManager* manager)
{
    const PclHalftoneJob job = ReadPclHalftoneJob(printer, product, settings, manager);
    CXString key = job.productId;
    if (job.pcl5) {
        key += CXString("_PCL5");
    } else if (job.pcl6) {
        key += CXString("_PCL6");
    }
    const auto part = [&key](const CXString& text) {
        key += CXString("_");
        key += text;
    };
    part(PclHalftoneJob::ValueName(job.halftoneMode));
    if (job.IsFax()) {
        part(PclHalftoneJob::ValueName(job.jobType));
    } else {
        key += CXString("_print");
    }
    part(PclHalftoneJob::ValueName(job.printQuality));
    part(PclHalftoneJob::ValueName(job.resolution));
    part(PclHalftoneJob::ValueName(job.faxQuality));
    part(CXString::FromUtf8(std::to_string(job.ratedSpeed)));
    part(job.applicationName);
    return key;
}

CXString PclHalftone::BuildTrcCacheKey(HANDLE printer, const ProductData& product, XDevmode& settings,
                                       MsFeatureManager* manager)
{
    return BuildHalftoneCacheKey(printer, product, settings, manager) + CXString("_TRC");
}

ByteBuffer& PclHalftone::GetTamarackHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                             XDevmode& settings, MsFeatureManager* manager, SIZE& size)
{
    const PclHalftoneJob job = ReadPclHalftoneJob(printer, product, settings, manager);
    if (ProductIdLists::Contains(ProductIdLists::kTamarackHalftone, job.productId)) {
        PclHalftoneTakeArray(PclHalftoneDescriptors::Tamarack(), job, halftone, size);
    }
    return halftone;
}

ByteBuffer& PclHalftone::GetRatedSpeedHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                               XDevmode& settings, MsFeatureManager* manager, SIZE& size)
{
    const PclHalftoneJob job = ReadPclHalftoneJob(printer, product, settings, manager);
    const int group = PclHalftoneSpeedGroup(job.ratedSpeed);
    if (group == 0 || job.IsFax() || !ProductIdLists::Contains(ProductIdLists::kRatedSpeedHalftone, job.productId)) {
        return halftone;
    }
    PclHalftoneTakeArray(PclHalftoneDescriptors::SpeedGroup(group, job.resolution == VAL_1200_X_1200_X_3), job,
                         halftone, size);
    return halftone;
}

ByteBuffer& PclHalftone::GetFaxHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                        XDevmode& settings, MsFeatureManager* manager, SIZE& size)
{
    const PclHalftoneJob job = ReadPclHalftoneJob(printer, product, settings, manager);
    if (job.controllerFamily == ControllerFamilies::kHalcyon && job.IsFax()) {
        PclHalftoneTakeArray(PclHalftoneDescriptors::Fax(job.faxQuality), job, halftone, size);
    }
    return halftone;
}

ByteBuffer& PclHalftone::GetQuillnHalftone(ByteBuffer& halftone, HANDLE printer, XDevmode& settings,
                                           MsFeatureManager* manager, SIZE& size)
{
    const PclHalftoneJob job = ReadPclHalftoneJob(printer, ProductData(), settings, manager);
    const PclHalftoneDescriptor& quilln = PclHalftoneDescriptors::Quilln();
    // The size is the descriptor's; only PCL 5 has arrays.
    size = SIZE{quilln.width, quilln.height};
    if (job.pcl5) {
        PclHalftoneTakeArray(quilln, job, halftone, size);
    } else {
        halftone = ByteBuffer();
        size = SIZE{0, 0};
    }
    return halftone;
}

ByteBuffer& PclHalftone::GetDefaultHalftone(ByteBuffer& halftone, HANDLE printer, const ProductData& product,
                                            XDevmode& settings, MsFeatureManager* manager, SIZE& size, bool wanted)
{
    if (!wanted) {
        halftone = ByteBuffer();
        size = SIZE{0, 0};
        return halftone;
    }
    PclHalftoneJob job = ReadPclHalftoneJob(printer, product, settings, manager);
    // The default array serves every mode.
    job.halftoneMode = VAL_TKDV_MS_UNI_HALFTONE_MS_NORMAL;
    PclHalftoneTakeArray(PclHalftoneDescriptors::Default(job.pcl5), job, halftone, size);
    return halftone;
}
