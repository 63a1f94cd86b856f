// The device record ("VOraCaps"), the staple flag ("XStaple") and the
// resolutions ("XResolutions").
#include <algorithm>
#include <cstring>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/textresourceloader.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

// Builds three answers from the capabilities, the current settings and the product data. Each
// builder fills zeroed records, copies them into the buffer from StartAnswer and closes with
// FinishAnswer, which brings the built CRC in m_crcs up to date for later writing. The device
// record and the resolutions also look at the answer already held, and do so before StartAnswer,
// so that a model lacking a feature does not wipe out what the device reported.
constexpr auto kDeviceNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);
constexpr std::int32_t kLargestCopies = 9999;
constexpr std::int32_t kDotsPerInch = 3;
// The smallest custom size of the "tkdv-quilln" controllers, in inches.
constexpr double kQuillnSmallestCustomInches = 0.9916666666666667;
// Product information 14 of a colour device.
constexpr std::int32_t kColorInformationItem = 14;
const char* const kColorProductText = "Color";

// The record's extents are 16 bits wide, so the value is clamped first; 65536 tenths would
// otherwise wrap to 0. Callers pass 0.0 for the largest size and 0.999 for the smallest, so that
// rounding does not widen the permitted range.
std::uint16_t DeviceExtent(const Dimension& length, double roundingOffset)
{
    const std::int32_t tenths = length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(roundingOffset);
    return static_cast<std::uint16_t>(std::clamp<std::int32_t>(tenths, 0, 0xFFFF));
}

}  // namespace

// A presence bit says that a field is answered, and a field of 0 with its bit set is a real
// answer. Fields and bits are therefore set separately, and a reader has to test the bit first.
void MSDeviceCapabilities::BuildDevCaps()
{
    using namespace DevCapsPresence;
    ICapabilitiesIntegrator& caps = Capabilities();
    DevCapsDeviceRec record{};
    if (Media().IsTrayMappingEnabled()) {
        record.presence |= kHasTrayMapping;
    }

    if (IsFeatureAvailable(FeatureId(kSheetCollate))) {
        record.presence |= kHasCollate;
        record.collate = IsValueAvailable(FeatureId(kSheetCollate), ValueId(kCollated)) ? 1 : 0;
    }
    // Where the driver collates, the device is not to be asked to.
    if (m_pFeatureServices != nullptr && m_productData.IsModelRequireDriverCollation()) {
        const tagValueEnum storage =
            m_pFeatureServices->GetOptionFeature(SettingIdentifier(kInstallableOptionsCol, kJobStorage))
                .GetValue()
                .GetValueEnum();
        const tagValueEnum jobType =
            m_pFeatureServices->GetOptionFeature(SettingIdentifier(kJobType)).GetValue().GetValueEnum();
        const tagValueEnum pdl =
            m_pFeatureServices->GetOptionFeature(SettingIdentifier(kDriverPdl)).GetValue().GetValueEnum();
        // All three conditions must hold. Only the value is cleared; kHasCollate stays as set
        // above, so the answer becomes "does not collate" rather than no answer.
        if (storage != kSecureDigitalCard && jobType == kNormalPrint &&
            (pdl == kPdlPclXl || pdl == kPdlPcl5 || pdl == kPdlPs)) {
            record.collate = 0;
        }
    }

    // Colour and two-sided printing are always answered: a model that does
    // not hold the device's "color-supported" (the user-interface plug-in's
    // own, with no device behind it) answers colour as the product tells a
    // colour device, and one that offers no "sides" prints one-sided. Left
    // unanswered, DeviceCapabilities would fail for them on one opening of
    // the printer and answer on another.
    record.presence |= kHasColor;
    if (m_pFeatureServices != nullptr && IsFeatureAvailable(FeatureId(kColorSupported))) {
        bool color = false;
        m_pFeatureServices->GetBooleanFeature(SettingIdentifier(kColorSupported)).GetValue(color, kDeviceNoAssert);
        record.color = color ? 1 : 0;
    } else {
        record.color = m_productData.GetInfo(kColorInformationItem) == CXString(kColorProductText) ? 1 : 0;
    }

    if (IsFeatureAvailable(FeatureId(kCopies))) {
        record.presence |= kHasCopies;
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        caps.GetIntegerRange(SettingIdentifier(kCopies), lower, upper);
        // Only the upper end of the range is used; a model that allows 32000 copies is answered
        // with 9999.
        record.maxCopies = std::min(upper, kLargestCopies);
    } else if (const ByteBuffer* held = GetAnswer(kAnswerDeviceRecord);
               held != nullptr && held->GetSize() == sizeof record) {
        // A model without copies (the user-interface plug-in's own, which
        // has no device behind it) keeps the device's largest copies.
        DevCapsDeviceRec previous{};
        std::memcpy(&previous, held->GetData(), sizeof previous);
        if ((previous.presence & kHasCopies) != 0) {
            record.presence |= kHasCopies;
            record.maxCopies = previous.maxCopies;
        }
    }

    record.presence |= kHasDuplex;
    if (IsFeatureAvailable(FeatureId(kSides))) {
        const SettingIdentifier duplexUnit(kInstallableOptionsCol, kDuplexUnit);
        // Where the duplex unit is an installable option, its current setting decides alone: a
        // model that lists two-sided values still answers 0 while the unit is not installed. The
        // listed values count only when there is no such option.
        if (m_pFeatureServices != nullptr && caps.IsFeatureSupported(duplexUnit, true, true)) {
            record.duplex = m_pFeatureServices->GetOptionFeature(duplexUnit).GetValue().GetValueEnum() ==
                                    kDuplexInstalled
                                ? 1
                                : 0;
        } else {
            record.duplex = IsValueAvailable(FeatureId(kSides), ValueId(kTwoSidedLongEdge)) ||
                                    IsValueAvailable(FeatureId(kSides), ValueId(kTwoSidedShortEdge))
                                ? 1
                                : 0;
        }
    }

    if (m_pFeatureServices != nullptr) {
        // The value is stored whether or not the feature is available; the presence bit alone
        // tells if it counts. Without feature services these four fields stay 0 and their bits
        // unset.
        record.printerMemory = GetIntegerSetting(FeatureId(kPrinterMemory));
        if (IsFeatureAvailable(FeatureId(kPrinterMemory))) {
            record.presence |= kHasPrinterMemory;
        }
        record.printRate = GetIntegerSetting(FeatureId(kPrintRate));
        if (IsFeatureAvailable(FeatureId(kPrintRate))) {
            record.presence |= kHasPrintRate;
        }
        record.printRatePpm = GetIntegerSetting(FeatureId(kPrintRatePpm));
        if (IsFeatureAvailable(FeatureId(kPrintRatePpm))) {
            record.presence |= kHasPrintRatePpm;
        }
        record.printRateUnit =
            m_pFeatureServices->GetOptionFeature(SettingIdentifier(kPrintRateUnit)).GetValue().GetValueEnum();
        if (IsFeatureAvailable(FeatureId(kPrintRateUnit))) {
            record.presence |= kHasPrintRateUnit;
        }
    }

    if (caps.IsFeatureSupported(SettingIdentifier(kEffectiveCol), true, true)) {
        Dimension lowerWidth;
        Dimension upperWidth;
        Dimension lowerLength;
        Dimension upperLength;
        caps.GetDimensionRange(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSize, kXDimension), lowerWidth,
                               upperWidth, false);
        caps.GetDimensionRange(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSize, kYDimension), lowerLength,
                               upperLength, false);
        // Replaces both lower bounds and leaves the upper ones as the model gives them. 0.99167
        // inches are 251.88 tenths of a millimetre, which the rounding below turns into 252.
        if (m_productData.GetControllerFamily(true) == kControllerQuilln) {
            lowerWidth = Dimension(kQuillnSmallestCustomInches, DU_INCHES);
            lowerLength = lowerWidth;
        }
        record.maxCustomWidth = DeviceExtent(upperWidth, 0.0);
        record.maxCustomLength = DeviceExtent(upperLength, 0.0);
        record.minCustomWidth = DeviceExtent(lowerWidth, 0.999);
        record.minCustomLength = DeviceExtent(lowerLength, 0.999);
        record.presence |= kHasCustomExtents;
    }

    std::memcpy(StartAnswer(kAnswerDeviceRecord, sizeof record).GetData(), &record, sizeof record);
    FinishAnswer(kAnswerDeviceRecord);
}

// A record is stored in either case, so a device that cannot staple gets an explicit 0 instead of
// a missing answer.
void MSDeviceCapabilities::BuildStapleCaps()
{
    DevCapsStapleRec record{};
    if (m_pFeatureServices != nullptr && IsFeatureAvailable(FeatureId(kDeviceStaple)) &&
        m_pFeatureServices->GetOptionFeature(SettingIdentifier(kDeviceStaple)).GetValue().GetValueEnum() ==
            kStaplingCapable) {
        record.staple = 1;
    }
    std::memcpy(StartAnswer(kAnswerStaple, sizeof record).GetData(), &record, sizeof record);
    FinishAnswer(kAnswerStaple);
}

void MSDeviceCapabilities::CacheResolutions()
{
    // Stands as the default when the model offers no resolution feature to ask.
    Resolution preferred(600, 600, kDotsPerInch);
    std::vector<Resolution> resolutions;
    if (IsFeatureAvailable(FeatureId(kPrinterResolution))) {
        Capabilities().GetResolutions(SettingIdentifier(kPrinterResolution), resolutions);
        m_pIntegrator->GetDefaultSettings()
            .GetResolutionFeature(FeatureId(kPrinterResolution))
            .GetDefaultValue(preferred, kDeviceNoAssert);
    }
    // A model without resolutions would leave an empty answer in place of
    // the device's.
    if (resolutions.empty() && HoldsRecords(kAnswerResolutions)) {
        return;
    }
    // An entry is the default when its cross-feed value is the default's
    // feed value and its feed value the default's cross-feed value: the
    // default is held turned against the list.
    const auto isDefault = [&preferred](const Resolution& r) {
        // A default of 1200 cross-feed by 600 feed matches the entry 600 x 1200, not 1200 x 600.
        // For square resolutions the turn makes no difference.
        return r.GetCrossFeedValue() == preferred.GetFeedValue() && r.GetFeedValue() == preferred.GetCrossFeedValue();
    };
    const auto is600 = [](const Resolution& r) { return r.GetCrossFeedValue() == 600 && r.GetFeedValue() == 600; };
    const bool defaultPresent = std::any_of(resolutions.begin(), resolutions.end(), isDefault);
    const bool present600 = std::any_of(resolutions.begin(), resolutions.end(), is600);

    DevCapsResolutionHeader header{};
    std::vector<DevCapsResolutionRec> records;
    bool standInChosen = false;
    for (const Resolution& resolution : resolutions) {
        DevCapsResolutionRec record{};
        record.x = resolution.GetCrossFeedValue();
        record.y = resolution.GetFeedValue();
        record.kind = 1;
        if (record.x == 200 && record.y == 200) {
            record.kind = 2;
            header.has200x200 = 1;
        }
        if (isDefault(resolution)) {
            record.kind = 0;
        }
        // Without the default in the list, the first entry (or 600 x 600
        // where listed) stands in for it.
        if (!defaultPresent && !standInChosen && (!present600 || is600(resolution))) {
            record.kind = 0;
            standInChosen = true;
        }
        const CXString format = TextResourceLoader::LoadStringW(
            resolution.GetUnits() == kDotsPerInch ? kTextResolutionDpi : kTextResolutionOther);
        SetDevCapsName(record.text, sizeof record.text,
                       TavikUtilities::formatString(format, static_cast<int>(record.x), static_cast<int>(record.y)));
        records.push_back(record);
    }
    // Puts the default first and 200 x 200 last, unless that is the default: a default of 600 with
    // 1200, 200 and 300 gives 600, 300, 1200, 200. Entries that compare equal keep their order
    // from the list.
    std::stable_sort(records.begin(), records.end(), [](const DevCapsResolutionRec& a, const DevCapsResolutionRec& b) {
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        if (a.x != b.x) {
            return a.x < b.x;
        }
        return a.y < b.y;
    });
    header.count = static_cast<std::uint32_t>(records.size());
    ByteBuffer& blob =
        StartAnswer(kAnswerResolutions, sizeof header + records.size() * sizeof(DevCapsResolutionRec));
    std::memcpy(blob.GetData(), &header, sizeof header);
    // An empty vector may return a null pointer from data(), which memcpy must not be given even
    // for zero bytes.
    if (!records.empty()) {
        std::memcpy(blob.GetData() + sizeof header, records.data(), records.size() * sizeof(DevCapsResolutionRec));
    }
    // Read before FinishAnswer, which replaces it. The resolution mapping is thus dropped only
    // when the rebuilt answer differs, and an unchanged rebuild keeps it.
    const std::uint32_t before = m_crcs[kAnswerResolutions].built;
    FinishAnswer(kAnswerResolutions);
    if (m_crcs[kAnswerResolutions].built != before) {
        Media().ClearResolutionMapping();
    }
}
