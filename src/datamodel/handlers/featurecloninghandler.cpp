#include "datamodel/handlers/featurecloninghandler.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr tagFeatureEnum kCloningFaxOutCol = F(332);

// The same path with its leaf replaced by "media-size" / dimension.
SettingIdentifier DimensionBeside(const SettingIdentifier& sizeOption, tagFeatureEnum dimension)
{
    return SettingIdentifier(sizeOption.GetContextCopy(), kMediaSize, dimension);
}

}  // namespace

FeatureCloningHandler::FeatureCloningHandler() = default;

FeatureCloningHandler::~FeatureCloningHandler() = default;

void FeatureCloningHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kAny, kMediaSizeOption),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

bool FeatureCloningHandler::IsNotifiedFeatureMediaSizeOption(const SettingIdentifier& setting) const
{
    return !setting.IsFeatJob() && setting.GetLeafFeatureEnum() == kMediaSizeOption;
}

bool FeatureCloningHandler::IsMediaSizeSupported(const SettingIdentifier& setting) const
{
    ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
    return caps != nullptr && IsNotifiedFeatureMediaSizeOption(setting) && caps->IsFeatureSupported(setting, true, true);
}

bool FeatureCloningHandler::IsFaxFeature(const SettingIdentifier& setting) const
{
    return setting.Contains(FeatureId(kCloningFaxOutCol));
}

bool FeatureCloningHandler::IsMasterFeature(const SettingIdentifier& setting) const
{
    return setting == SettingIdentifier(kMediaCol, kMediaSizeOption);
}

void FeatureCloningHandler::BeginCloning(const SettingIdentifier& setting)
{
    ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
    if (caps == nullptr || m_clonedSettings.count(setting) != 0) {
        return;
    }
    const SettingIdentifier master(kMediaCol, kMediaSizeOption);
    caps->LinkCapabilities(setting, master);
    for (tagFeatureEnum dimension : {kXDimension, kYDimension}) {
        caps->LinkCapabilities(DimensionBeside(setting, dimension), DimensionBeside(master, dimension));
    }
    m_clonedSettings.insert(setting);
}

void FeatureCloningHandler::ProcessNotification(const INotification& notification, std::uint32_t /*priority*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CAPABILITIES ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_SUPPORTED_CHANGED) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        // A size option that stops being supported stays cloned.
        if (!IsMediaSizeSupported(setting) || IsFaxFeature(setting) || IsMasterFeature(setting)) {
            continue;
        }
        BeginCloning(setting);
    }
}
