#include "datamodel/handlers/installableoptionscapabilityhandler.h"

#include <algorithm>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/dimension.h"

using namespace DataModelIds;

namespace {

constexpr auto kIocOptionsActualCol = static_cast<tagFeatureEnum>(926);
constexpr auto kIocOutputDeliveryUnit = static_cast<tagFeatureEnum>(263);
constexpr auto kIocProductivityPack = static_cast<tagFeatureEnum>(494);
constexpr auto kIocPrintEngine = static_cast<tagFeatureEnum>(492);
constexpr auto kIocInserterUnit = static_cast<tagFeatureEnum>(458);
constexpr auto kOptionsInsertSheet = static_cast<tagFeatureEnum>(200);
constexpr auto kOptionsMedia = static_cast<tagFeatureEnum>(162);
constexpr auto kOptionsMediaCol = static_cast<tagFeatureEnum>(210);
constexpr auto kOptionsMediaSize = static_cast<tagFeatureEnum>(164);
constexpr auto kOptionsXDimension = static_cast<tagFeatureEnum>(172);
constexpr auto kOptionsMediaKey = static_cast<tagFeatureEnum>(163);
constexpr auto kOptionsMediaDescription = static_cast<tagFeatureEnum>(177);
constexpr auto kOptionsUseMediaByName = static_cast<tagFeatureEnum>(572);
constexpr auto kOptionsMediaOrKeyName = static_cast<tagFeatureEnum>(573);
constexpr auto kOptionsNamedPaperOrigin = static_cast<tagFeatureEnum>(579);
constexpr auto kOptionsSidesCoated = static_cast<tagFeatureEnum>(443);
constexpr auto kOptionsFrontCoating = static_cast<tagFeatureEnum>(180);
constexpr auto kOptionsBackCoating = static_cast<tagFeatureEnum>(181);
constexpr auto kOptionsMediaCoating = static_cast<tagFeatureEnum>(444);
constexpr std::int32_t kOptionsProfessionalMff = 7824;
constexpr std::int32_t kOptionsProfessionalPlusMff = 7942;
constexpr std::int32_t kOptionsPackInstalled = 8681;
constexpr std::int32_t kOptionsSingleEngine = 8661;
constexpr std::int32_t kOptionsInserterInstalled = 8301;
constexpr std::int32_t kOptionsPostFuserInserter = 8260;
constexpr std::int32_t kOptionsNarrowWidthMillimetres = 491;
constexpr auto kOptionsNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

SettingIdentifier InstalledOption(tagFeatureEnum option)
{
    return SettingIdentifier(kIocOptionsActualCol, option);
}

}  // namespace

InstallableOptionsCapabilityHandler::InstallableOptionsCapabilityHandler() = default;

InstallableOptionsCapabilityHandler::~InstallableOptionsCapabilityHandler() = default;

void InstallableOptionsCapabilityHandler::RegisterForCurrentSettingsChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    SetRegistrations(observerInterfaces, true);
}

void InstallableOptionsCapabilityHandler::UnregisterForCurrentSettingsChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    SetRegistrations(observerInterfaces, false);
}

void InstallableOptionsCapabilityHandler::SetRegistrations(DataModelObserverInterfaces& observerInterfaces,
                                                           bool registered)
{
    const std::pair<tagFeatureEnum, std::uint32_t> registrations[] = {
        {kIocInserterUnit, OBSERVER_PRIORITY_FEATURE_SYNC},
        {kIocOutputDeliveryUnit, OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC},
        {kIocProductivityPack, OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC},
        {kIocPrintEngine, OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC},
    };
    for (const auto& [option, priority] : registrations) {
        if (registered) {
            observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), InstalledOption(option),
                                                priority);
        } else {
            observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                                  InstalledOption(option), priority);
        }
    }
}

void InstallableOptionsCapabilityHandler::ProcessNotification(const INotification& notification,
                                                              std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || GetFeatureServices() == nullptr || GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    FeatureServices& services = *GetFeatureServices();
    // The current value, or the default when the option is not specified.
    const auto value = [&services](tagFeatureEnum option) {
        ValueId v;
        services.GetOptionFeature(InstalledOption(option)).GetValue(v, kOptionsNoAssert);
        return v.GetValueEnum();
    };
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const tagFeatureEnum leaf = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == kIocOutputDeliveryUnit) {
            const std::int32_t unit = value(kIocOutputDeliveryUnit);
            if (caps.IsFeatureSupported(InstalledOption(kIocProductivityPack), true, true) &&
                (unit == kOptionsProfessionalMff || unit == kOptionsProfessionalPlusMff)) {
                RemoveCoatingFeatures();
            }
        }
        if (leaf == kIocProductivityPack && value(kIocProductivityPack) != kOptionsPackInstalled) {
            RemoveMediaByNameFeatures();
        }
        if (leaf == kIocPrintEngine && value(kIocPrintEngine) == kOptionsSingleEngine) {
            NarrowMediaWidth();
        }
        if (leaf == kIocInserterUnit) {
            std::vector<ValueId> media;
            caps.GetSupportedValues(SettingIdentifier(kOptionsInsertSheet, kOptionsMedia), media);
            if (std::find(media.begin(), media.end(), ValueId(static_cast<tagValueEnum>(kOptionsPostFuserInserter))) !=
                media.end()) {
                AdjustInserterMediaFeatures();
            }
        }
    }
}

void InstallableOptionsCapabilityHandler::RemoveCoatingFeatures()
{
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    std::vector<SettingIdentifier> contexts;
    caps.GetAllSupportedContextsForFeature(FeatureId(kOptionsSidesCoated), contexts);
    for (const SettingIdentifier& context : contexts) {
        for (const tagFeatureEnum feature :
             {kOptionsSidesCoated, kOptionsFrontCoating, kOptionsBackCoating, kOptionsMediaCoating}) {
            caps.RemoveFeatureCapability(SettingIdentifier(context, feature));
        }
    }
}

void InstallableOptionsCapabilityHandler::RemoveMediaByNameFeatures()
{
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    std::vector<SettingIdentifier> contexts;
    caps.GetAllSupportedContextsForFeature(FeatureId(kOptionsMedia), contexts);
    for (const SettingIdentifier& context : contexts) {
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsMedia));
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsMediaCol, kOptionsMediaKey));
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsMediaCol, kOptionsMediaDescription));
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsUseMediaByName));
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsMediaOrKeyName));
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsNamedPaperOrigin));
    }
}

void InstallableOptionsCapabilityHandler::NarrowMediaWidth()
{
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    const SettingIdentifier width(kOptionsMediaCol, kOptionsMediaSize, kOptionsXDimension);
    Dimension lower;
    Dimension upper;
    caps.GetDimensionRange(width, lower, upper, false);
    caps.AddDimensionRangeCapability(width, lower, Dimension(kOptionsNarrowWidthMillimetres, DU_MILLIMETRES));
}

void InstallableOptionsCapabilityHandler::AdjustInserterMediaFeatures()
{
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    const SettingIdentifier inserter = InstalledOption(kIocInserterUnit);
    if (caps.IsFeatureSupported(inserter, true, true)) {
        const OptionFeatureRef unit = GetFeatureServices()->GetOptionFeature(inserter);
        if (unit.IsSpecified() && unit.GetValue().GetValueEnum() == kOptionsInserterInstalled) {
            m_bInserterInstalled = true;
        }
    }
    std::vector<SettingIdentifier> contexts;
    caps.GetAllSupportedContextsForFeature(FeatureId(kOptionsUseMediaByName), contexts);
    for (const SettingIdentifier& context : contexts) {
        if (!caps.IsFeatureSupported(SettingIdentifier(context, kOptionsMedia), true, true)) {
            caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsUseMediaByName));
        }
        caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsMediaOrKeyName));
        if (!m_bInserterInstalled) {
            caps.RemoveFeatureCapability(SettingIdentifier(context, kOptionsMedia));
        }
    }
}
