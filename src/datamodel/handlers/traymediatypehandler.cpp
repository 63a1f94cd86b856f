/*
 * Reacts to setting changes that arrive in notification bundles and keeps tray sets up to date for
 * the constraint engine. A capability change rebuilds the application's tray mappings and then
 * refills the registered sets, while a change of the current tray writes the effective media type
 * and then ends both registrations. The registry keeps its own copies of the conditions and hands
 * their value sets back to the callers' conditions, so a refill reaches the conditions that were
 * registered earlier. The application's services decide which trays stand for a media type, and
 * without them the sets hold no supported trays.
 */
#include "datamodel/handlers/traymediatypehandler.h"

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediasizeconditionhandlerbase.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"

using namespace DataModelIds;

namespace {

constexpr auto kTrayHandlerInputTray = static_cast<tagFeatureEnum>(193);
constexpr auto kTrayHandlerMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kTrayHandlerEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kTrayHandlerMediaTypeState = static_cast<tagFeatureEnum>(1064);

// Built on first use and shared by registration, removal and matching, so that all three use the
// same path.
const SettingIdentifier& TrayHandlerEffectiveMediaType()
{
    static const SettingIdentifier setting(kTrayHandlerEffectiveCol, FEATURE_ENUM_MEDIA_COL, kTrayHandlerMediaType);
    return setting;
}

const SettingIdentifier& TrayHandlerInputTray()
{
    static const SettingIdentifier setting(FEATURE_ENUM_MEDIA_COL, kTrayHandlerInputTray);
    return setting;
}

}  // namespace

TrayMediaTypeHandler::TrayMediaTypeHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

TrayMediaTypeHandler::~TrayMediaTypeHandler() = default;

bool TrayMediaTypeHandler::EntryLess::operator()(const Entry& a, const Entry& b) const
{
    // The conditions' own order comes first and the flag breaks ties. Two equal conditions that
    // differ in the flag therefore get separate entries, false before true, because one set must
    // contain "unspecified" and the other must not.
    if (*a.condition < *b.condition) {
        return true;
    }
    if (*b.condition < *a.condition) {
        return false;
    }
    return a.addsUnspecified < b.addsUnspecified;
}

void TrayMediaTypeHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        TrayHandlerEffectiveMediaType(), FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_DELAYED);
}

void TrayMediaTypeHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), TrayHandlerInputTray(),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
}

void TrayMediaTypeHandler::SetRegistrations(DataModelObserverInterfaces& observerInterfaces, bool registered)
{
    if (registered) {
        RegisterForIntegrateSourceDataChanges(observerInterfaces);
        RegisterForCurrentSettingsChanges(observerInterfaces);
        return;
    }
    // Mirrors the arguments of the two Register methods; keep them in step when a setting, an
    // instance or a priority changes there.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                          TrayHandlerEffectiveMediaType(),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), TrayHandlerInputTray(),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
}

bool TrayMediaTypeHandler::HasEffectiveMediaTypeChanged(const SettingIdentifier& setting)
{
    return setting == TrayHandlerEffectiveMediaType();
}

bool TrayMediaTypeHandler::HasInputTrayChanged(const SettingIdentifier& setting)
{
    return setting == TrayHandlerInputTray();
}

void TrayMediaTypeHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (HasEffectiveMediaTypeChanged(setting)) {
            UpdateTraysCapabilitiesWithMediaTypes();
        } else if (HasInputTrayChanged(setting) && GetFeatureServices() != nullptr) {
            UpdateEffectiveMediaTypeToReflectTrayChange();
            // Only the first tray change is followed: from here on the
            // user's own media type is not overridden.
            SetRegistrations(*GetFeatureServices(), false);
        }
    }
}

ValueId TrayMediaTypeHandler::GetTrayMediaType(const ValueId& tray) const
{
    if (m_pApplicationServices == nullptr) {
        return ValueId(VALUE_ENUM_UNSPECIFIED);
    }
    return ValueId(m_pApplicationServices->GetTrayMediaType(tray));
}

void TrayMediaTypeHandler::UpdateTraysCapabilitiesWithMediaTypes()
{
    if (m_pApplicationServices == nullptr || GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    // The mappings come first because the recomputation below asks the application which trays
    // stand for a media type. In the other order the sets would be filled from the old mappings.
    m_pApplicationServices->RebuildTrayMappings();
    UpdateRegisteredTrayTypeConditions(TrayHandlerInputTray());
}

void TrayMediaTypeHandler::UpdateEffectiveMediaTypeToReflectTrayChange()
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr || m_pApplicationServices == nullptr) {
        return;
    }
    const ListOfFeaturesRef root = services->GetFeatures();
    const ValueId tray = root.GetOptionFeatureFromContext(TrayHandlerInputTray()).GetValue();
    // An ordinary tray leaves the effective media type alone, and so does "use-ready", even when
    // the application counts it among the media type trays.
    if (!m_pApplicationServices->IsTrayMediaType(tray) || tray.GetValueName() == CXString("use-ready")) {
        return;
    }
    root.GetOptionFeatureFromContext(TrayHandlerEffectiveMediaType()).SetValue(GetTrayMediaType(tray), true);
    // The state changes only together with the media type above, so a tray that was turned away by
    // the check leaves both as they were.
    root.GetOptionFeatureFromContext(SettingIdentifier(kTrayHandlerMediaTypeState))
        .SetValue(ValueId(static_cast<tagValueEnum>(DataModelValues::VAL_SET_BY_APPLICATION)), true);
}

void TrayMediaTypeHandler::RegisterTrayTypeCondition(TrayTypeCondition& condition)
{
    // Worked out once at registration and stored in the entry, where it serves both as part of the
    // key and as the instruction to Recompute.
    const bool adds = MediaSizeConditionHandlerBase::AddsUnspecified(
        condition.GetComparisonEnum(), condition.GetConditionOptions().GetInterpretedTreatmentOfUnspecified());
    TvkSharedPtr<TrayTypeCondition> copy(new TrayTypeCondition(condition));
    // The copy gets a set of its own before it enters the registry, so that filling it does not
    // write into the set the caller's condition held until now.
    copy->SetValSet(MakeTvkShared<ValSet>());
    // When an equal entry exists, insert drops the new copy and returns the old entry. Its set is
    // already filled, so the second of two equal conditions costs no recomputation and receives
    // the same set as the first.
    const auto [entry, inserted] = m_entries.insert(Entry{copy, adds});
    if (inserted) {
        Recompute(*entry);
    }
    condition.SetValSet(entry->condition->GetValSet());
}

void TrayMediaTypeHandler::UpdateRegisteredTrayTypeConditions(const SettingIdentifier& changed)
{
    for (const Entry& entry : m_entries) {
        if (*entry.condition->GetTrayFeature() == changed) {
            Recompute(entry);
        }
    }
}

void TrayMediaTypeHandler::Recompute(const Entry& entry)
{
    // The set is refilled in place and not replaced, because registered conditions hold this same
    // set and would otherwise keep the old contents.
    ValSet& trays = *entry.condition->GetValSet();
    GetTraysOfTypes(*entry.condition->GetTrayFeature(), trays, entry.condition->GetTrayType());
    // Must follow GetTraysOfTypes, which clears the set and would remove the value again.
    if (entry.addsUnspecified) {
        trays.Add(ValueId(VALUE_ENUM_UNSPECIFIED));
    }
}

void TrayMediaTypeHandler::GetTraysOfTypes(const SettingIdentifier& trayFeature, ValSet& trays, TrayTypeEnum kind)
{
    // Clearing comes before the early return, so trays of an earlier computation do not survive
    // when the services are missing.
    trays.Clear();
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    // Without the application nothing tells the two kinds apart: both
    // sets stay empty.
    if (capabilities == nullptr || m_pApplicationServices == nullptr) {
        return;
    }
    const ListOfValuesSettingsReference supported = capabilities->GetSupportedValuesReference(trayFeature, nullptr);
    for (auto it = supported.GetIterator(); supported.IsValid(*it); supported.Increment(*it)) {
        const ValueId& tray = supported.GetValue(*it);
        // Whether this value belongs to the set depends on the condition and not on the
        // capabilities; Recompute adds it by the entry's flag.
        if (tray.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
            continue;
        }
        // Comparing the two booleans serves both kinds with one test. For TRAY_TYPE_MEDIA_TYPE the
        // right side is true and media type trays are taken; for any other kind it is false and
        // the remaining trays are taken.
        if (m_pApplicationServices->IsTrayMediaType(tray) == (kind == TRAY_TYPE_MEDIA_TYPE)) {
            trays.Add(tray);
        }
    }
}
