#include "datamodel/handlers/effectivecolrequiredfeaturecapabilitieshandler.h"

#include <memory>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/effectivecapabilitieshandler.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/operatingsystem.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr tagValueEnum kRequiredLedger = V(6431);
constexpr tagValueEnum kRequiredA3 = V(6435);

// The setting's context: the path without its last two steps.
SettingIdentifier ContextOfMember(const SettingIdentifier& setting)
{
    return setting.GetContextCopy().GetContextCopy();
}

}  // namespace

EffectiveColRequiredFeatureCapabilitiesHandler::EffectiveColRequiredFeatureCapabilitiesHandler(
    ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

EffectiveColRequiredFeatureCapabilitiesHandler::~EffectiveColRequiredFeatureCapabilitiesHandler() = default;

void EffectiveColRequiredFeatureCapabilitiesHandler::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    for (tagFeatureEnum member : {kMediaSizeOption, kMediaType}) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                            SettingIdentifier(kAny, kMediaCol, member),
                                            FeatureChangeId(FEAT_CHANGE_REQUIRED_CHANGED),
                                            OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    }
}

void EffectiveColRequiredFeatureCapabilitiesHandler::ProcessNotification(const INotification& notification,
                                                                         std::uint32_t /*priority*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    ICapabilitiesIntegrator* caps = GetCapabilitiesIntegrator();
    if (bundle == nullptr || caps == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CAPABILITIES ||
            change->GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_REQUIRED_CHANGED) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (setting.IsFeatJob() || setting.Contains(FeatureId(kEffectiveCol)) || !caps->IsRequired(setting, true)) {
            continue;
        }
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        if (leaf == kMediaType) {
            caps->AddListOfFeaturesRequiredCapability(EffectiveCapabilitiesHandler::GetMirror(ContextOfMember(setting)),
                                                      {FeatureId(kMediaType)}, true);
        } else if (leaf == kMediaSizeOption) {
            RequireSizeOption(*caps, setting);
        }
    }
}

void EffectiveColRequiredFeatureCapabilitiesHandler::RequireSizeOption(ICapabilitiesIntegrator& caps,
                                                                       const SettingIdentifier& sizeOption)
{
    const SettingIdentifier context = ContextOfMember(sizeOption);
    if (m_pApplicationServices != nullptr && GetSourceDataIntegrator() != nullptr) {
        WriteDefaultPageSize(sizeOption, context);
    }
    caps.AddListOfFeaturesRequiredCapability(EffectiveCapabilitiesHandler::GetMirror(context),
                                             {FeatureId(kMediaSizeOption), FeatureId(kMediaSize)}, true);
}

void EffectiveColRequiredFeatureCapabilitiesHandler::WriteDefaultPageSize(const SettingIdentifier& sizeOption,
                                                                          const SettingIdentifier& context)
{
    const bool wrapCover = !context.IsFeatJob() && context.GetLeafFeatureEnum() == kWrapCoverCol;
    const bool english = OperatingSystem::UseEnglishPaperSizes();
    const ValueId page(english ? (wrapCover ? kRequiredLedger : kLetter) : (wrapCover ? kRequiredA3 : kA4));
    const PageSizeDictionaryEntry& entry =
        m_pApplicationServices->GetDevicePageSizeDictionary(true)->GetPageSizeEntryRef(page);

    const ListOfFeaturesRef defaults = GetSourceDataIntegrator()->GetSupplementalDefaultSettings();
    const auto write = [&](const SettingIdentifier& option) {
        const std::unique_ptr<SettingIdentifier> place = defaults.GetAppropriateFeatureForDefaults(option);
        defaults.GetOptionFeatureFromContext(*place).SetValue(page, true, false);
        const SettingIdentifier size(place->GetContextCopy(), kMediaSize);
        defaults.GetDimensionFeatureFromContext(SettingIdentifier(size, kXDimension)).SetValue(entry.GetWidth());
        defaults.GetDimensionFeatureFromContext(SettingIdentifier(size, kYDimension)).SetValue(entry.GetLength());
    };
    write(sizeOption);
    // The mirror of the same context, not of the one around it: a cover's
    // default must not become the job's.
    write(SettingIdentifier(EffectiveCapabilitiesHandler::GetMirror(context), kMediaSizeOption));
}
