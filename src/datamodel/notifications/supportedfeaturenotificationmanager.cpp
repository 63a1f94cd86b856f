#include "datamodel/notifications/supportedfeaturenotificationmanager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/idatamodelsettings.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/settingidwithcontextindexchanger.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/translators/attributefilter.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/tvksharedptr.h"

using namespace DataModelIds;

namespace {

const char* const kSupportedFeatureNotificationManagerSource =
    "datamodel/notifications/supportedfeaturenotificationmanager";

FeatureId LeafFeatureOf(const SettingIdentifier& id)
{
    return FeatureId(id.GetLeafFeatureEnum());
}

// Gives every identifier of the set that holds an item right after list the
// item index instead.
void RenumberItems(SetOfSettingIds& settings, const SettingIdentifier& list, std::uint32_t index)
{
    SetOfSettingIds renumbered;
    settings.ForEach(SettingIdWithContextIndexChanger(TvkSharedPtr<SettingIdentifier>(new SettingIdentifier(list)),
                                                      index),
                     renumbered);
    settings.InsertSettings(std::move(renumbered));
}

void RenumberItem(SettingIdentifier& id, const SettingIdentifier& list, std::uint32_t index)
{
    SetOfSettingIds one;
    one.InsertSetting(id);
    RenumberItems(one, list, index);
    one.ForEachCallWithConstIdentifier([&id](const SettingIdentifier& renumbered) { id = renumbered; });
}

}  // namespace

// ---- SupportedFeatureNotificationManager ----

SupportedFeatureNotificationManager::SupportedFeatureNotificationManager(DataModelFeatureServices* services,
                                                                         IDataModelSettings* settings,
                                                                         ICapabilitiesIntegrator* capabilities,
                                                                         const ManagedInstances& managed,
                                                                         bool importInProgress)
    : m_pServices(services),
      m_pSettings(settings),
      m_pCapabilities(capabilities),
      m_managedInstances(managed),
      m_bImportInProgress(importInProgress)
{
}

SupportedFeatureNotificationManager::~SupportedFeatureNotificationManager() = default;

Settings* SupportedFeatureNotificationManager::GetSettingsOfInstance(SettingsEnum instance) const
{
    if (m_pSettings == nullptr) {
        return nullptr;
    }
    switch (instance) {
    case SETTINGS_CURRENT:
        return &m_pSettings->GetCurrentSettingsRef();
    case SETTINGS_DEFAULT:
        return &m_pSettings->GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE);
    default:
        return nullptr;
    }
}

// ---- Changed support ----

void SupportedFeatureNotificationManager::SupportedFeaturesHaveChanged(const SettingIdentifier& parent,
                                                                       const SetOfSettingIds& toReport,
                                                                       const SetOfSettingIds& toRevoke)
{
    const BasicExecutionContext context(31638, kSupportedFeatureNotificationManagerSource,
                                        "SupportedFeatureNotificationManager::SupportedFeaturesHaveChanged", 136, false,
                                        CXString());
    const ExecutionContextLifetime lifetime(context);

    const SettingIdentifier& jobRoot = SettingIdentifier::GetConstantFeatureIdWithContext(FEATURE_ENUM_TKDV_JOB);
    // Reports may add instances; only those present now are served.
    const ManagedInstances instances = m_managedInstances;
    for (const SettingsEnum instance : instances) {
        Settings* settings = GetSettingsOfInstance(instance);
        if (settings == nullptr || !settings->AreNotificationsEnabled()) {
            continue;
        }
        if (!(parent == jobRoot || settings->IsSettingSpecified(parent))) {
            continue;
        }
        const std::uint32_t levels = parent.GetNumberOfListOfValuesOfListOfAttributes();
        if (levels == 0) {
            ReportAndRevoke(*settings, toReport, toRevoke);
            continue;
        }
        SetOfSettingIds report(toReport);
        SetOfSettingIds revoke(toRevoke);
        report.EnsureParentListOfValuesHaveItemIds();
        revoke.EnsureParentListOfValuesHaveItemIds();
        SettingIdentifier expandedParent(parent);
        expandedParent.EnsureParentListOfValuesHaveItemIds();
        ReportAndRevokeAtLevel(*settings, expandedParent, 0, levels, report, revoke);
    }
}

void SupportedFeatureNotificationManager::ReportAndRevokeAtLevel(Settings& settings, const SettingIdentifier& parent,
                                                                 std::uint32_t level, std::uint32_t levels,
                                                                 SetOfSettingIds& toReport,
                                                                 SetOfSettingIds& toRevoke) const
{
    SettingIdentifier list;
    SettingIdentifier rest;
    TvkUniquePtr<ListOfValuesItemId> item;
    parent.SplitAtListOfValuesOfListOfAttributes(level, list, rest, item);

    bool parentUnspecified = false;
    const AttributeValue* value = settings.FindValue(list, parentUnspecified);
    const std::uint64_t count = value != nullptr && value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES
                                    ? value->GetListValue().GetSize()
                                    : 0;
    SettingIdentifier itemParent(parent);
    for (std::uint32_t index = 0; index < count; ++index) {
        if (index != 0 || level != 0) {
            RenumberItems(toReport, list, index);
            RenumberItems(toRevoke, list, index);
        }
        if (level + 1 < levels) {
            // The lists further down are those inside the item expanded here.
            RenumberItem(itemParent, list, index);
            ReportAndRevokeAtLevel(settings, itemParent, level + 1, levels, toReport, toRevoke);
        } else {
            ReportAndRevoke(settings, toReport, toRevoke);
        }
    }
}

void SupportedFeatureNotificationManager::ReportAndRevoke(Settings& settings, const SetOfSettingIds& toReport,
                                                          const SetOfSettingIds& toRevoke)
{
    if (!toReport.IsEmpty()) {
        settings.ReportSettingsChanged(toReport, FEAT_CHANGE_VALUE_CHANGED);
    }
    if (!toRevoke.IsEmpty()) {
        settings.RevokeNotificationsForSettings(toRevoke, FEAT_CHANGE_VALUE_CHANGED);
    }
}

// ---- After population ----

void SupportedFeatureNotificationManager::ReportManagedParentsOfSettings(const SettingsInstanceId& instance)
{
    Settings* settings = GetSettingsOfInstance(instance.GetSettingsEnum());
    if (settings == nullptr || m_pCapabilities == nullptr) {
        return;
    }
    SetOfSettingIds collected;
    const SettingIdentifier root;
    WalkContextParentList(*settings, root, root, settings->GetRootList(), !settings->GetRootList().IsSpecified(),
                          collected);
    if (!collected.IsEmpty() && settings->AreNotificationsEnabled()) {
        settings->ReportSettingsChanged(std::move(collected), FEAT_CHANGE_VALUE_CHANGED);
    }
}

void SupportedFeatureNotificationManager::WalkContextParentList(const Settings& settings,
                                                                const SettingIdentifier& context,
                                                                const SettingIdentifier& listPath,
                                                                const ListValue& list, bool unspecified,
                                                                SetOfSettingIds& collected) const
{
    std::vector<tagFeatureEnum> present;
    WalkAttributesOfList(settings, context, listPath, list, unspecified, present, collected);

    ListOfFeaturesSettingsReference supported(settings, listPath);
    bool foundByFallBack = false;
    bool copied = false;
    m_pCapabilities->GetSupportedFeaturesReference(supported, listPath, foundByFallBack, copied, true, false, false);
    const SharedFeatureIdIndexedSets& sets = supported.GetAsSharedFeatureIdIndexedSets();
    const std::uint32_t setCount = sets.GetNumSharedFeatureIdSets();
    for (std::uint32_t index = 0; index < setCount; ++index) {
        for (const TvkSharedPtr<const FeatureId>& feature : sets.GetSharedFeatureIdSetRef(index).GetSetRef()) {
            if (std::find(present.begin(), present.end(), feature->GetFeatureEnum()) != present.end()) {
                continue;
            }
            SettingIdentifier child(context);
            child.PushFeature(*feature);
            collected.InsertSetting(std::move(child));
        }
    }
}

void SupportedFeatureNotificationManager::WalkAttributesOfList(const Settings& settings,
                                                               const SettingIdentifier& context,
                                                               const SettingIdentifier& listPath,
                                                               const ListValue& list, bool unspecified,
                                                               std::vector<tagFeatureEnum>& present,
                                                               SetOfSettingIds& collected) const
{
    for (std::unique_ptr<ListValueIterator> position = list.GetIterator(); list.IsValid(*position);
         list.Increment(*position)) {
        const Attribute* member = list.GetAttribute(*position);
        if (member == nullptr) {
            continue;
        }
        const AttributeId& key = member->GetAttributeId();
        const bool keyedByFeature = key.GetAttributeIdType() == AttributeId::ATTRID_FEATURE;
        // An item of a list of values stands for the list's own feature.
        const FeatureId feature = keyedByFeature ? static_cast<const FeatureId&>(key) : LeafFeatureOf(listPath);
        if (keyedByFeature) {
            if (feature.GetParentTypeEnum() == E_CPSS_XXX_CONTEXT_PARENT) {
                continue;
            }
            present.push_back(feature.GetFeatureEnum());
        }
        const AttributeValue* value = member->GetAttributeValue();
        if (value == nullptr || !value->IsList()) {
            continue;
        }
        const SettingIdentifier child = settings.BuildSettingIdentifierInContext(listPath, key, false);
        if (child.GetCapabilityType() != CAPTYPE_NO_MORE_ENUMS) {
            continue;
        }
        const bool childUnspecified = unspecified || !value->IsSpecified();
        if (value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
            if (!childUnspecified || !feature.IsContextParentFeature()) {
                WalkContextParentList(settings, feature.IsContextParentFeature() ? child : context, child,
                                      value->GetListValue(), childUnspecified, collected);
            }
        } else if (value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
            // The items' features are not members of this list.
            std::vector<tagFeatureEnum> itemFeatures;
            WalkAttributesOfList(settings, context, child, value->GetListValue(), childUnspecified, itemFeatures,
                                 collected);
        }
    }
}

// ---- Parents created or specified by an import ----

void SupportedFeatureNotificationManager::ProcessNotification(const INotification& notification,
                                                              std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    std::map<SettingsEnum, SetOfSettingIds> parentsByInstance;
    NotificationBundleIterator iterator = bundle->GetIterator();
    while (iterator.MoreNotifications()) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&iterator.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (setting.GetCapabilityType() != CAPTYPE_NO_MORE_ENUMS ||
            LeafFeatureOf(setting).GetParentTypeEnum() != E_MANAGED_CONTEXT_PARENT) {
            continue;
        }
        TvkUniquePtr<ListOfValuesItemId> item;
        SettingIdentifier parent = setting.GetWithoutLeafListOfValuesItemId(item);
        parent.EnsureParentListOfValuesHaveItemIds();
        parentsByInstance[change->GetSettingsInstanceId().GetSettingsEnum()].InsertSetting(std::move(parent));
    }
    for (const auto& [instance, parents] : parentsByInstance) {
        ProcessNotificationsForNewlyCreatedOrSpecifiedManagedParents(instance, parents);
    }
}

void SupportedFeatureNotificationManager::ProcessNotificationsForNewlyCreatedOrSpecifiedManagedParents(
    const SettingsInstanceId& instance, const SetOfSettingIds& parents)
{
    Settings* settings = GetSettingsOfInstance(instance.GetSettingsEnum());
    if (settings == nullptr) {
        return;
    }
    const BasicExecutionContext context(
        31640, kSupportedFeatureNotificationManagerSource,
        "SupportedFeatureNotificationManager::ProcessNotificationsForNewlyCreatedOrSpecifiedManagedParents", 610, false,
        CXString());
    const ExecutionContextLifetime lifetime(context);

    // Without a filter creator no child can be admitted.
    IAttributeFilterCreator* creator = settings->GetAttributeFilterCreator();
    if (creator == nullptr) {
        return;
    }
    const std::unique_ptr<AttributeFilter> filter =
        creator->CreateAttributeFilter(FPE_ALL_FEATURES, settings->GetContextsMode(), IOEFE_INCLUSIVE);
    if (!filter) {
        return;
    }
    SetOfSettingIds collected;
    parents.ForEachCallWithConstIdentifier([&](const SettingIdentifier& parent) {
        bool parentUnspecified = false;
        const AttributeValue* value = settings->FindValue(parent, parentUnspecified);
        if (value == nullptr || !value->IsList()) {
            return;
        }
        bool isListOfValues = false;
        ProcessManagedParentSetting(parent, value->IsSpecified() && !parentUnspecified, value->GetListValue(),
                                    *filter, collected, isListOfValues);
    });
    if (!collected.IsEmpty() && settings->AreNotificationsEnabled()) {
        settings->ReportSettingsChanged(std::move(collected), FEAT_CHANGE_VALUE_CHANGED);
    }
}

void SupportedFeatureNotificationManager::ProcessManagedParentSetting(const SettingIdentifier& parent,
                                                                      bool parentSpecified, const ListValue& list,
                                                                      const AttributeFilter& filter,
                                                                      SetOfSettingIds& out, bool& isListOfValues)
{
    isListOfValues = list.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;
    if (!parentSpecified || parent.GetCapabilityType() != CAPTYPE_NO_MORE_ENUMS ||
        !LeafFeatureOf(parent).IsContextParentFeature() || m_pCapabilities == nullptr) {
        return;
    }
    SettingIdentifier itemParent(parent);
    itemParent.EnsureParentListOfValuesHaveItemIds();
    if (!m_pCapabilities->HasSupportedFeaturesCapability(itemParent)) {
        return;
    }
    const TvkSharedPtr<SharedFeatureIdIndexedSets> supported = m_pCapabilities->GetSupportedFeatureSets(parent, false);

    SetOfSettingIds children;
    if (isListOfValues) {
        itemParent.PushListOfValuesItemId(0);
        children.InsertSetting(itemParent);
    }
    const std::uint32_t setCount = supported ? supported->GetNumSharedFeatureIdSets() : 0;
    for (std::uint32_t index = 0; index < setCount; ++index) {
        for (const TvkSharedPtr<const FeatureId>& feature : supported->GetSharedFeatureIdSetRef(index).GetSetRef()) {
            SettingIdentifier child(itemParent);
            child.PushFeature(*feature);
            // The child is named without an item, so its unique syntax
            // tells whether it holds a list.
            const AttributeValue::AttributeValueEnum syntax = feature->GetUniqueSyntax();
            const bool isList =
                syntax == AttributeValue::AVTE_LISTOFVALUES || syntax == AttributeValue::AVTE_LISTOFATTRIBUTES;
            if (filter.m_allFeatures || filter.IsIncludedForImport(child, isList)) {
                children.InsertSetting(std::move(child));
            }
        }
    }
    if (!isListOfValues) {
        out.InsertSettings(std::move(children));
        return;
    }
    TvkUniquePtr<ListOfValuesItemId> item;
    const SettingIdentifier listSetting = itemParent.GetWithoutLeafListOfValuesItemId(item);
    const std::uint64_t count = list.GetSize();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (index > 0) {
            RenumberItems(children, listSetting, index);
        }
        out.InsertSettings(children);
    }
}

// ---- StatusFeatureNotifier ----

StatusFeatureNotifier::StatusFeatureNotifier(const FeaturePolicies* policies, SettingIdCache* featuresByParentList)
    : m_pFeaturePolicies(policies), m_pFeaturesByParentList(featuresByParentList)
{
}

bool StatusFeatureNotifier::GetParentListKey(const FeaturePolicies& policies, const SettingIdentifier& id,
                                             SettingIdentifier& key)
{
    if (id.GetCapabilityType() != CAPTYPE_NO_MORE_ENUMS || !policies.IsStatusFeature(LeafFeatureOf(id))) {
        return false;
    }
    key = id.GetContextCopy().GetCopyWithoutListOfValueItemIds();
    return true;
}

void StatusFeatureNotifier::operator()(const SettingIdentifier& id) const
{
    if (m_pFeaturePolicies == nullptr || m_pFeaturesByParentList == nullptr) {
        return;
    }
    SettingIdentifier key;
    if (!GetParentListKey(*m_pFeaturePolicies, id, key)) {
        return;
    }
    SetOfSharedFeatureIds feature;
    feature.insert(TvkSharedPtr<const FeatureId>(new FeatureId(LeafFeatureOf(id))));
    m_pFeaturesByParentList->AddFeatures(key, feature);
}
