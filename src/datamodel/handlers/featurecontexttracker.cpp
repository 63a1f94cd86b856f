#include "datamodel/handlers/featurecontexttracker.h"

#include <iterator>

#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

FeatureContextTracker::FeatureContextTracker() = default;

FeatureContextTracker::~FeatureContextTracker() = default;

// ---- Observer ----

void FeatureContextTracker::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    RuleHandlerSupport::ForEachFeatureChange(notification,
                                             [this](const FeatureChangeNotification& change) { ProcessChange(change); });
}

CXString FeatureContextTracker::GetDumpDisplayString(bool /*verbose*/) const
{
    return "FeatureContextTracker";
}

void FeatureContextTracker::Dump(bool /*verbose*/) const {}

// ---- Data source ----

void FeatureContextTracker::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(FEATURE_ENUM_ANY),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void FeatureContextTracker::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pCapabilities = &integrator.GetCapabilitiesIntegrator();
}

void FeatureContextTracker::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

bool FeatureContextTracker::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    return false;
}

void FeatureContextTracker::Dump() const {}

// ---- Queries ----

void FeatureContextTracker::GetAllContextsForFeature(const FeatureId& feature, std::vector<SettingIdentifier>& contexts)
{
    contexts.clear();
    if (feature.GetFeatureEnum() != FEATURE_ENUM_ANY) {
        GetAllSupportedContextsForFeature(feature, contexts, true);
        return;
    }
    for (const auto& [context, instances] : m_contexts) {
        contexts.insert(contexts.end(), instances.begin(), instances.end());
    }
}

void FeatureContextTracker::GetAllSupportedContextsForFeature(const FeatureId& feature,
                                                              std::vector<SettingIdentifier>& contexts,
                                                              bool instances)
{
    const auto found = m_features.find(feature);
    const ContextSet& supported = found != m_features.end() ? found->second : TrackFeature(feature);
    for (const ContextRef& context : supported) {
        if (!instances) {
            contexts.push_back(context->GetCopyWithZeroedListOfValueItemIds());
            continue;
        }
        const auto held = m_contexts.find(context);
        if (held != m_contexts.end()) {
            contexts.insert(contexts.end(), held->second.begin(), held->second.end());
        }
    }
}

void FeatureContextTracker::GetAllContextKeys(std::vector<SettingIdentifier>& contexts) const
{
    for (const auto& [context, instances] : m_contexts) {
        contexts.push_back(*context);
    }
}

// ---- Keeping the caches ----

FeatureContextTracker::ContextSet& FeatureContextTracker::TrackFeature(const FeatureId& feature)
{
    ContextSet& supported = m_features[feature];
    if (m_pCapabilities == nullptr) {
        return supported;
    }
    for (const auto& [context, instances] : m_contexts) {
        if (!context->Contains(feature) && m_pCapabilities->IsFeatureSupportedInParent(*context, feature, true, true)) {
            supported.insert(context);
        }
    }
    return supported;
}

void FeatureContextTracker::ProcessChange(const FeatureChangeNotification& change)
{
    switch (change.GetSettingsInstanceId().GetSettingsEnum()) {
    case SETTINGS_CAPABILITIES:
        ProcessCapabilityChange(change);
        break;
    case SETTINGS_CURRENT:
        ProcessCurrentSettingsChange(SettingIdentifier(change.GetSettingIdWithContext()));
        break;
    default:
        break;
    }
}

void FeatureContextTracker::ProcessCapabilityChange(const FeatureChangeNotification& change)
{
    if (change.GetFeatureChangeId().GetFeatureChangeEnum() != FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED ||
        m_pCapabilities == nullptr) {
        return;
    }
    // A change inside a collection belongs to the nearest enclosing context.
    SettingIdentifier context(change.GetSettingIdWithContext());
    while (!context.IsFeatJob() && !RuleHandlerSupport::IsContextParentFeature(context.GetLeafFeatureEnum())) {
        context = context.GetContextCopy();
    }
    const bool isList = context.IsLeafListOfValuesParentSetting();
    if (isList && context.IsLeafAListOfValuesItemId()) {
        // A list context stands for all its items.
        const DataModelIds::tagFeatureEnum leaf = context.GetLeafFeatureEnum();
        context = context.GetContextCopy();
        context.PushFeature(leaf);
    }

    auto held = m_contexts.find(context);
    const bool isNew = held == m_contexts.end();
    if (isNew) {
        const ContextRef key(new SettingIdentifier(context));
        InstanceSet instances;
        if (isList) {
            // Its instances follow the list's items in the current settings.
            if (m_pObserverInterfaces != nullptr) {
                m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), *key,
                                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                        OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
            }
        } else {
            instances.insert(*key);
        }
        held = m_contexts.emplace(key, std::move(instances)).first;
    }
    const ContextRef& key = held->first;

    const TvkSharedPtr<SharedFeatureIdIndexedSets> sets = m_pCapabilities->GetSupportedFeatureSets(*key, true);
    for (auto& [feature, contexts] : m_features) {
        if (sets && sets->IsFeatureIdInAnySet(feature)) {
            contexts.insert(key);
        } else {
            contexts.erase(key);
        }
    }

    if (isNew && isList) {
        ProcessCurrentSettingsChange(*key);
    }
}

void FeatureContextTracker::ProcessCurrentSettingsChange(const SettingIdentifier& setting)
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    const SettingIdentifier generic = setting.GetCopyWithZeroedListOfValueItemIds();
    const auto start = m_contexts.lower_bound(generic);
    if (start == m_contexts.end()) {
        return;
    }
    const ContextRef startKey = start->first;
    for (auto it = start; it != m_contexts.end() && it->first->StartsWith(*startKey); ++it) {
        const SettingIdentifier& key = *it->first;
        // Instances are followed through one list of collections only.
        if (key.GetNumberOfListOfValuesOfListOfAttributes() >= 2) {
            continue;
        }
        SettingIdentifier list;
        SettingIdentifier remainder;
        TvkUniquePtr<ListOfValuesItemId> item;
        key.SplitAtListOfValuesOfListOfAttributes(0, list, remainder, item);
        if (list.IsFeatJob()) {
            // Outside every list of collections: its one instance never changes.
            continue;
        }
        const std::size_t count = m_pFeatureServices->GetListOfValues(list).GetNumItems();
        InstanceSet& instances = it->second;
        if (instances.size() > count) {
            instances.erase(std::next(instances.begin(), static_cast<std::ptrdiff_t>(count)), instances.end());
        }
        for (std::size_t i = instances.size(); i < count; ++i) {
            SettingIdentifier itemOfList(list);
            itemOfList.PushListOfValuesItemId(static_cast<std::uint32_t>(i));
            instances.insert(SettingIdentifier(itemOfList, remainder));
        }
    }
}
