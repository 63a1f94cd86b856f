// The fax cover sheet: the watermarks offered for it (two fixed values and
// the user's cover-sheet watermark file), the chosen one and its type, and
// the cover sheet's media size in tenths of a millimetre.
#include <algorithm>
#include <vector>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "toolbelt/dimension.h"
#include "toolbelt/number.h"
#include "toolbelt/textresourceloader.h"
#include "win/widetoint.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

// The display texts of the two fixed cover-sheet watermarks.
constexpr std::uint32_t kLanFaxNoWatermarkText = 1044;
constexpr std::uint32_t kLanFaxOtherWatermarkText = 1910;
// The watermark store's name buffers, and the room a full list starts with.
constexpr unsigned long kLanFaxWatermarkNameLength = 1024;
constexpr std::size_t kLanFaxWatermarkListRoom = 32;
// Tenths of a millimetre.
constexpr int kLanFaxTenthsOfMillimetre = 6;

// The identifiers are built on first use and live as long as the module, so the returned
// references can be kept. Calls for different leaves return different objects.
const SettingIdentifier& LanFaxCoverSheet(tagFeatureEnum leaf)
{
    static const SettingIdentifier watermark(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark);
    static const SettingIdentifier type(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermarkType);
    static const SettingIdentifier size(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSize);
    static const SettingIdentifier width(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSizeX);
    static const SettingIdentifier length(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSizeY);
    switch (static_cast<int>(leaf)) {
    case lfx::kCoverSheetWatermarkType:
        return type;
    case lfx::kCoverSheetMediaSize:
        return size;
    case lfx::kCoverSheetMediaSizeX:
        return width;
    case lfx::kCoverSheetMediaSizeY:
        return length;
    // Any leaf without a case of its own yields the watermark's identifier, not an error. A new
    // leaf therefore needs both a static and a case.
    default:
        return watermark;
    }
}

// The name of the watermark of the number in the file (empty when it has
// none) and the next number that has one.
CXString LanFaxWatermarkName(const CXString& iniPath, std::int32_t number, int& next)
{
    // The zeroed buffer makes the result an empty string when the store writes no name, and
    // callers read that as "no such watermark".
    WCHAR name[kLanFaxWatermarkNameLength] = {};
    // Preset to a negative number, so a call that leaves it untouched ends the walk in
    // AddCoversheetWatermarkOptions.
    next = -2;
    xWmFindWatermark(iniPath.IsEmpty() ? nullptr : iniPath.c_str(), number, name, kLanFaxWatermarkNameLength, &next);
    return CXString(name);
}

// Gives whole tenths of a millimetre: the width of A4, 210 mm, becomes 2100 and its length, 297
// mm, becomes 2970.
std::int32_t LanFaxTenths(const Dimension& length)
{
    return length.GetValue(kLanFaxTenthsOfMillimetre).GetIntValue(0.499999);
}

}  // namespace

// Reverses GetCoversheetWatermarkValueId, which registers each watermark under its number written
// as text: the value named "7" gives 7.
std::int32_t LanFaxVerticalFeature::GetCoversheetWatermarkNumber(const ValueId& watermark)
{
    // An unspecified value has no number to parse. The -1 fails the "greater than zero" tests, so
    // the store is never asked about it.
    if (watermark.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return -1;
    }
    return WideToInt(watermark.GetValueName().c_str());
}

// The sign is tested first, so zero and negative numbers are refused without reading the file. The
// next number is required by the helper and ignored here.
bool LanFaxVerticalFeature::IsNamedCoversheetWatermark(std::int32_t number)
{
    int next = -2;
    return number > 0 && !LanFaxWatermarkName(GetFaxWatermarkIniPath(), number, next).IsEmpty();
}

// Once a fixed value is kept, it is returned as it stands and displayText is ignored, so a file
// entry with a fixed number cannot rename it. While the member is still unspecified the call falls
// through and obtains the value, which is how AddCoversheetWatermarkOptions fills it.
ValueId LanFaxVerticalFeature::GetCoversheetWatermarkValueId(std::int32_t number, const CXString& displayText)
{
    if (number == kNoneCoversheetWatermarkNumber && m_veNoneCoversheetWatermark != VALUE_ENUM_UNSPECIFIED) {
        return GetNoneCoversheetWatermark();
    }
    if (number == kOtherCoversheetWatermarkNumber && m_veOtherCoversheetWatermark != VALUE_ENUM_UNSPECIFIED) {
        return GetOtherCoversheetWatermark();
    }
    return Capabilities().GetValueIdForStringValue(
        FeatureId(lfx::kCoverSheetWatermark), Number(static_cast<int>(number)).GetStringValue(0, 0.499999, false, false, true),
        displayText);
}

// Has two modes. With addOne false it builds the complete list, the fixed values first and then,
// if enumerate is set, the file's. With addOne true it looks up just the one number and adds it to
// the options already offered. Returns the value of that number if the file names it, else the
// "none" watermark, or unspecified without an integrator.
ValueId LanFaxVerticalFeature::AddCoversheetWatermarkOptions(bool addOne, bool enumerate, std::int32_t number)
{
    ValueId result(VALUE_ENUM_UNSPECIFIED);
    if (m_pSourceDataIntegrator == nullptr) {
        return result;
    }
    std::vector<ValueId> values;
    if (enumerate) {
        values.reserve(kLanFaxWatermarkListRoom);
    }
    std::int32_t walk = number;
    if (!addOne) {
        // The two fixed values, made the first time and kept.
        const auto fixed = [&](std::int32_t& member, std::int32_t fixedNumber, std::uint32_t text) {
            if (member == VALUE_ENUM_UNSPECIFIED) {
                member = GetCoversheetWatermarkValueId(fixedNumber, TextResourceLoader::LoadStringW(text)).GetValueEnum();
            }
            values.emplace_back(static_cast<tagValueEnum>(member));
        };
        fixed(m_veNoneCoversheetWatermark, kNoneCoversheetWatermarkNumber, kLanFaxNoWatermarkText);
        fixed(m_veOtherCoversheetWatermark, kOtherCoversheetWatermarkNumber, kLanFaxOtherWatermarkText);
        // A complete list starts from zero whatever number was asked for; number then only decides
        // which value is returned.
        walk = 0;
    }
    // Has to follow the block above, which may only just have filled the "none" member. When a
    // single watermark is added, the member comes from an earlier complete run.
    result = GetNoneCoversheetWatermark();
    if (enumerate) {
        const CXString iniPath = GetFaxWatermarkIniPath();
        for (;;) {
            int next = -2;
            const CXString name = LanFaxWatermarkName(iniPath, walk, next);
            if (!name.IsEmpty()) {
                const ValueId value = GetCoversheetWatermarkValueId(walk, name);
                // A file that names a fixed number offers that value once.
                if (std::find(values.begin(), values.end(), value) == values.end()) {
                    values.push_back(value);
                }
                // If the file holds 3 and 5, the walk goes 0, 3, 5. Asking for 5 returns its
                // value; asking for 4 matches nothing and leaves "none".
                if (walk == number) {
                    result = value;
                }
            }
            // The store names ever larger numbers; anything else ends the walk.
            if (addOne || next <= 0 || next <= walk) {
                break;
            }
            // The number is strictly larger than the last one here, so the walk cannot revisit an
            // entry or loop for ever.
            walk = next;
        }
    }
    Capabilities().AddOptionsCapability(LanFaxCoverSheet(lfx::kCoverSheetWatermark), values, addOne);
    return result;
}

// Derives the type from the store and writes only the type; SetCoversheetWatermark writes only the
// watermark. Code that changes the watermark needs both calls to keep the pair consistent.
void LanFaxVerticalFeature::SetCoversheetWatermarkType(const ListOfFeaturesRef& features, const ValueId& watermark)
{
    std::int32_t type = VAL_WM_TYPE_NONE;
    const std::int32_t number = GetCoversheetWatermarkNumber(watermark);
    // Unspecified values, numbers up to zero and store types other than bitmap and text all end as
    // "none".
    if (number > 0) {
        const CXString iniPath = GetFaxWatermarkIniPath();
        switch (xWmGetType(iniPath.IsEmpty() ? nullptr : iniPath.c_str(), number)) {
        case XWMTYPE_BITMAP:
            type = VAL_WM_TYPE_BITMAP;
            break;
        case XWMTYPE_TEXT:
            type = VAL_WM_TYPE_TEXT;
            break;
        default:
            break;
        }
    }
    features.GetOptionFeatureFromContext(LanFaxCoverSheet(lfx::kCoverSheetWatermarkType))
        .SetValue(ValueId(static_cast<tagValueEnum>(type)), true, false);
}

void LanFaxVerticalFeature::SetCoversheetWatermark(const ListOfFeaturesRef& features, const ValueId& watermark)
{
    features.GetOptionFeatureFromContext(LanFaxCoverSheet(lfx::kCoverSheetWatermark)).SetValue(watermark, true, false);
}

// Writes to the features held by the feature services, and does nothing when there are none.
void LanFaxVerticalFeature::ApplyCoversheetWatermark(const ValueId& watermark)
{
    if (m_pFeatureServices != nullptr) {
        SetCoversheetWatermark(m_pFeatureServices->GetFeatures(), watermark);
    }
}

// Without feature services the answer is unspecified, which GetCoversheetWatermarkNumber turns
// into -1.
ValueId LanFaxVerticalFeature::GetCoversheetWatermark() const
{
    if (m_pFeatureServices == nullptr) {
        return ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    return m_pFeatureServices->GetOptionFeature(LanFaxCoverSheet(lfx::kCoverSheetWatermark)).GetValue();
}

// Needs the integrator or the feature services: the media handler comes from the first if present,
// otherwise from the second without a further check.
std::pair<std::int32_t, std::int32_t> LanFaxVerticalFeature::GetCoversheetMediaSize(const ListOfFeaturesRef& features)
{
    const OptionFeatureRef size = features.GetOptionFeatureFromContext(LanFaxCoverSheet(lfx::kCoverSheetMediaSize));
    // Only the current settings instance is read for its chosen size; any other instance is
    // measured by the default size.
    const bool current = features.GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_CURRENT;
    const ValueId value = current ? size.GetValue() : size.GetDefaultValue();
    MediaHandler& media = m_pSourceDataIntegrator != nullptr ? Capabilities().GetMediaHandler()
                                                             : m_pFeatureServices->GetMediaHandlerRef();
    const PageSize page = media.GetPageSize(value);
    return {LanFaxTenths(page.GetWidth()), LanFaxTenths(page.GetLength())};
}

// Width and length are derived from the media size at the time of the call, so it has to be
// repeated after the size changes.
void LanFaxVerticalFeature::SetCoversheetMediaSize(const ListOfFeaturesRef& features)
{
    const auto [width, length] = GetCoversheetMediaSize(features);
    features.GetIntegerFeatureFromContext(LanFaxCoverSheet(lfx::kCoverSheetMediaSizeX)).SetValue(width);
    features.GetIntegerFeatureFromContext(LanFaxCoverSheet(lfx::kCoverSheetMediaSizeY)).SetValue(length);
}
