/*
 * Computes the percentage at which a page laid out for one paper size fits on another, and stores
 * it while the fit mode is automatic scaling. A notification bundle is first reduced to a set of
 * changed settings, and one recomputation follows if the mode or one of the two sizes is among
 * them. UpdateScaleValue checks the mode, the sizes and the page size dictionary before it calls
 * ComputeFitScale, which relies on the dictionary being there. When one of these checks fails, the
 * stored percentage stays as it is.
 */
#include "datamodel/handlers/updatescalevaluehandler.h"

#include <algorithm>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangecapability.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"

using namespace DataModelIds;

namespace {

constexpr auto kScaleScalingFitTo = static_cast<tagFeatureEnum>(160);
constexpr auto kScaleMediaSize = static_cast<tagFeatureEnum>(164);
constexpr auto kScaleSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kScaleX = static_cast<tagFeatureEnum>(172);
constexpr auto kScaleY = static_cast<tagFeatureEnum>(173);
constexpr auto kScaleMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kScaleFitForceToPage = static_cast<tagFeatureEnum>(219);
constexpr auto kScaleEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kScaleApplicationCol = static_cast<tagFeatureEnum>(478);
constexpr auto kScaleMediaColDatabase = static_cast<tagFeatureEnum>(567);
constexpr tagFeatureEnum kScaleMediaCol = FEATURE_ENUM_MEDIA_COL;

const SettingIdentifier& ScaleEffectiveSizeOption()
{
    static const SettingIdentifier setting(kScaleEffectiveCol, kScaleMediaCol, kScaleSizeOption);
    return setting;
}

const SettingIdentifier& ApplicationSizeOption()
{
    static const SettingIdentifier setting(kScaleApplicationCol, kScaleMediaCol, kScaleSizeOption);
    return setting;
}

// Neither value names one paper size with a width and a length, so no ratio can be formed from it.
bool IsUnknownSize(const ValueId& size)
{
    return size.GetValueEnum() == VALUE_ENUM_UNSPECIFIED || size.GetValueEnum() == DataModelValues::VAL_MIXED_SIZES;
}

// a * b / c rounded to nearest, as the platform's MulDiv does.
std::int32_t MultiplyThenDivide(std::int32_t a, std::int32_t b, std::int32_t c)
{
    // The product is formed in 64 bits because two 32-bit factors can exceed 32 bits. Half the
    // divisor is then added away from zero before the truncating division: 5 * 1 / 2 gives (5 + 1)
    // / 2 = 3, and -5 * 1 / 2 gives -3. The divisor must be positive, which ComputeFitScale
    // ensures.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<std::int32_t>(product >= 0 ? (product + half) / c : (product - half) / c);
}

std::int32_t WholeMicrometres(const Dimension& length)
{
    return length.GetValue(DU_MICROMETRES).GetIntValue(0.5);
}

}  // namespace

UpdateScaleValueHandler::UpdateScaleValueHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

UpdateScaleValueHandler::~UpdateScaleValueHandler() = default;

void UpdateScaleValueHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Both registrations accept any leading context and so match more paths than the scale depends
    // on. ProcessNotification and UpdateScaleForChanges narrow them down.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(FEATURE_ENUM_ANY, kScaleFitForceToPage),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(FEATURE_ENUM_ANY, kScaleMediaCol, kScaleSizeOption),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void UpdateScaleValueHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || GetFeatureServices() == nullptr) {
        return;
    }
    // Changes are gathered before anything is computed, so a bundle that changes both paper sizes
    // leads to one update and not to two.
    SetOfSettingIds changed;
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        if (setting.Contains(FeatureId(kScaleMediaColDatabase))) {
            continue;
        }
        // Within the effective collection only changes of these leaves are kept. Settings outside
        // it pass without this test.
        if (setting.Contains(FeatureId(kScaleEffectiveCol)) && leaf != kScaleMediaSize && leaf != kScaleSizeOption &&
            leaf != kScaleX && leaf != kScaleY && leaf != kScaleMediaType && leaf != kScaleMediaCol) {
            continue;
        }
        changed.InsertSetting(setting);
    }
    UpdateScaleForChanges(changed);
}

void UpdateScaleValueHandler::UpdateScaleForChanges(const SetOfSettingIds& changed)
{
    // The fit mode counts as well as the sizes, because switching to automatic scaling needs a
    // percentage at once, without waiting for a size to change.
    if (changed.Contains(ScaleEffectiveSizeOption()) || changed.Contains(ApplicationSizeOption()) ||
        changed.Contains(SettingIdentifier(kScaleFitForceToPage))) {
        UpdateScaleValue();
    }
}

void UpdateScaleValueHandler::UpdateScaleValue()
{
    FeatureServices& services = *GetFeatureServices();
    if (services.GetOptionFeature(SettingIdentifier(kScaleFitForceToPage)).GetValue().GetValueEnum() !=
        DataModelValues::VAL_AUTO_SCALE) {
        return;
    }
    // While a size is unspecified or mixed, the last percentage is kept and not reset to 100.
    if (IsUnknownSize(services.GetOptionFeature(ScaleEffectiveSizeOption()).GetValue()) ||
        IsUnknownSize(services.GetOptionFeature(ApplicationSizeOption()).GetValue())) {
        return;
    }
    // ComputeFitScale dereferences both the services and the dictionary, so this check has to come
    // before the call.
    if (m_pApplicationServices == nullptr || m_pApplicationServices->GetDevicePageSizeDictionary(true) == nullptr) {
        return;
    }
    IntegerFeatureRef scaling = services.GetIntegerFeature(SettingIdentifier(kScaleScalingFitTo));
    const std::unique_ptr<const RangeCapability> range = scaling.GetRangeCapabilities();
    std::int32_t scale = ComputeFitScale();
    // With an upper bound of 400, a computed 500 is stored as 400. Without a range the computed
    // value is stored unchanged.
    if (range) {
        scale = std::min(scale, range->GetLargestAndSmallestRangeValues().GetUpperBound());
    }
    // The percentage is not among the settings this handler watches, so writing it does not
    // trigger another update here.
    scaling.SetValue(scale);
}

std::int32_t UpdateScaleValueHandler::ComputeFitScale()
{
    FeatureServices& services = *GetFeatureServices();
    const PageSizeDictionary& dictionary = *m_pApplicationServices->GetDevicePageSizeDictionary(true);
    const ValueId effective = services.GetOptionFeature(ScaleEffectiveSizeOption()).GetValue();
    const ValueId application = services.GetOptionFeature(ApplicationSizeOption()).GetValue();
    if (IsUnknownSize(effective) || application.GetValueEnum() == DataModelValues::VAL_MIXED_SIZES) {
        return 100;
    }
    const PageSizeDictionaryEntry& printed = dictionary.GetPageSizeEntryRef(effective);
    const PageSizeDictionaryEntry& laidOut = dictionary.GetPageSizeEntryRef(application);
    const std::int32_t laidOutWidth = WholeMicrometres(laidOut.GetWidth());
    const std::int32_t laidOutLength = WholeMicrometres(laidOut.GetLength());
    // A size without extent scales nothing.
    if (laidOutWidth <= 0 || laidOutLength <= 0) {
        return 100;
    }
    // Each direction gets its own percentage. A4 (210000 by 297000) printed on Letter (215900 by
    // 279400) gives 103 across and 94 along.
    const std::int32_t horizontal = MultiplyThenDivide(WholeMicrometres(printed.GetWidth()), 100, laidOutWidth);
    const std::int32_t vertical = MultiplyThenDivide(WholeMicrometres(printed.GetLength()), 100, laidOutLength);
    // The smaller percentage is the one at which both directions fit: 94 in the A4 on Letter
    // example, where 103 would make the page too long.
    return std::min(horizontal, vertical);
}
