#include "datamodel/translators/attributetransformer.h"

#include <utility>

#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/translators/singlesettingsimportstate.h"

using namespace DataModelIds;

namespace {

// The top-level feature whose value is the offset of the imported times.
constexpr tagFeatureEnum kTimeZoneOffset = static_cast<tagFeatureEnum>(656);

}  // namespace

AttributeTransformer::~AttributeTransformer() = default;

ListValue& AttributeTransformer::GetListOfAttributesFromSettings(Settings& settings)
{
    return settings.GetRootList();
}

const ListValue& AttributeTransformer::GetListOfAttributesFromSettings(const Settings& settings)
{
    return settings.GetRootList();
}

bool AttributeTransformer::PrepareToImportListOfFeatures(const SettingsContext& context,
                                                         SingleSettingsImportState& state,
                                                         const SettingIdentifier& setting, const ListValue& list) const
{
    if (list.GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES ||
        context.GetFeaturesListListener() == nullptr || !setting.IsListOfFeaturesCapability()) {
        return false;
    }
    SharedFeatureIdSet original;
    if (!state.m_originalFeatureLists.Lookup(setting, original)) {
        Settings& settings = state.GetSettings();
        const SharedFeatureIdSet current = settings.GetFeatureListCache().GetOrCollectFeaturesOfListOfFeatures(
            settings, setting, static_cast<const ListOfValues*>(&list));
        // A copy of its own: the cached set grows with the import.
        state.m_originalFeatureLists.Insert(setting, SharedFeatureIdSet::CreateDeepCopy(current));
    }
    return true;
}

void AttributeTransformer::DoPostProcessingForImportOfListOfFeatures(SingleSettingsImportState& state,
                                                                     const SettingIdentifier& setting)
{
    if (!state.m_collectedFeatures.empty()) {
        state.m_newFeatures.Forget(setting);
        state.m_newFeatures.AddFeatures(setting, state.m_collectedFeatures);
        state.GetSettings().GetFeatureListCache().AddFeatures(setting, state.m_collectedFeatures);
    }
    state.m_collectedFeatures.clear();
}

void AttributeTransformer::AssignTimeZoneOffsetToImportedDateTimeAttributes(SingleSettingsImportState& state)
{
    if (!state.m_bHasTimeZone || state.m_dateTimes.empty()) {
        return;
    }
    Settings& settings = state.GetSettings();
    bool parentUnspecified = false;
    const AttributeValue* zone = settings.FindValue(SettingIdentifier(kTimeZoneOffset), parentUnspecified);
    if (zone == nullptr || zone->GetAttributeValueType() != AttributeValue::AVTE_INTEGER) {
        return;
    }
    const std::int32_t offset = static_cast<const IntegerValue*>(zone)->GetValue();
    for (const SettingIdentifier& setting : state.m_dateTimes) {
        AttributeValue* value = settings.FindValue(setting, parentUnspecified);
        if (value == nullptr || value->GetAttributeValueType() != AttributeValue::AVTE_DATETIME) {
            continue;
        }
        auto& dateTime = static_cast<DateTimeValue&>(*value);
        UtcTime time = dateTime.GetValue();
        if (!time.SetOriginalTimeZoneOffset(offset)) {
            continue;
        }
        DateTimeValue replacement(time);
        replacement.SetIsSpecified(dateTime.IsSpecified());
        dateTime.Assign(replacement);
        dateTime.SetIsSpecified(true);
    }
}

void AttributeTransformer::ReportImportChanges(ImportState& state)
{
    auto* single = dynamic_cast<SingleSettingsImportState*>(&state);
    if (single == nullptr) {
        return;
    }
    AssignTimeZoneOffsetToImportedDateTimeAttributes(*single);
    FeatureChangeMap changes;
    changes[FEAT_CHANGE_VALUE_CHANGED] = std::move(single->m_valueChanged);
    changes[FEAT_CHANGE_FEATURE_IMPORTED] = std::move(single->m_imported);
    changes[FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED] = std::move(single->m_parentsSpecified);
    changes[FEAT_CHANGE_SUPPORTED_CHANGED] = std::move(single->m_supportedChanged);
    changes[FEAT_CHANGE_REQUIRED_CHANGED] = std::move(single->m_requiredChanged);
    changes[FEAT_CHANGE_USER_DEFINABLE_CHANGED] = std::move(single->m_userDefinableChanged);

    Settings& settings = single->GetSettings();
    if (IFeaturesListListener* notifier = settings.GetFeaturesListListener()) {
        single->m_originalFeatureLists.ForEach([&](const SettingIdentifier& setting, const SharedFeatureIdSet& before) {
            const SharedFeatureIdSet added = single->m_newFeatures.GetCachedFeatures(setting);
            const SharedFeatureIdSet current =
                settings.GetFeatureListCache().GetOrCollectFeaturesOfListOfFeatures(settings, setting);
            SetOfSharedFeatureIds removed;
            for (const TvkSharedPtr<const FeatureId>& feature : before.GetFeatures()) {
                if (!current.IsFeatureIdInSet(feature)) {
                    removed.insert(feature);
                }
            }
            notifier->ListOfFeaturesChanged(setting, added.GetFeatures(), removed, changes, false);
        });
    }
    ReportAllSettingsAffectedByImportOperation(settings, changes);
}

void AttributeTransformer::ReportSettingsAffectedByOperation(Settings& settings, SetOfSettingIds& valueChanged,
                                                             SetOfSettingIds& parentsSpecified)
{
    if (settings.AreNotificationsEnabled()) {
        settings.ReportSettingsChanged(valueChanged, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
    }
    if (settings.AreNotificationsEnabled()) {
        settings.ReportSettingsChanged(parentsSpecified, FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
    }
}

void AttributeTransformer::ReportSpecificChangeType(Settings& settings, FeatureChangeEnum kind,
                                                    FeatureChangeMap& changes)
{
    const auto found = changes.find(kind);
    if (found != changes.end() && settings.AreNotificationsEnabled()) {
        settings.ReportSettingsChanged(found->second, FeatureChangeId(kind));
    }
}

void AttributeTransformer::ReportAllSettingsAffectedByImportOperation(Settings& settings, FeatureChangeMap& changes)
{
    ReportSettingsAffectedByOperation(settings, changes[FEAT_CHANGE_VALUE_CHANGED],
                                      changes[FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED]);
    if (settings.GetFeaturesListListener() != nullptr) {
        ReportSpecificChangeType(settings, FEAT_CHANGE_SUPPORTED_CHANGED, changes);
        ReportSpecificChangeType(settings, FEAT_CHANGE_REQUIRED_CHANGED, changes);
        ReportSpecificChangeType(settings, FEAT_CHANGE_USER_DEFINABLE_CHANGED, changes);
    }
    TranslatorUpgradeServices* upgrades = settings.GetUpgradeServices();
    const auto imported = changes.find(FEAT_CHANGE_FEATURE_IMPORTED);
    if (upgrades != nullptr && upgrades->HasUpgradeObservers() && imported != changes.end() &&
        !imported->second.IsEmpty()) {
        upgrades->AddUpgradeNotification(settings.GetSettingsInstanceId(), imported->second);
        upgrades->NotifyUpgradeObservers();
    }
}

void AttributeTransformer::RevokeNotificationsForDeletedSettings(Settings& settings, SetOfSettingIds& deleted)
{
    settings.RevokeNotificationsForSettings(deleted, FeatureChangeId(FEAT_CHANGE_ANY));
}
