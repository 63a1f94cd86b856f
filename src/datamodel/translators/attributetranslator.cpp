/*
 * Carries an import into a settings tree that already exists, in three stages that share one
 * SingleSettingsImportState. Preparation walks the destination under the filter, clears specified
 * flags, empties lists of values when they are to be replaced, and notes what it touched. The
 * import stage then compares each incoming entry with the destination, adds or replaces it, and
 * strikes it from those notes. FinishImport turns the notes that are left into changes and reports
 * them, so it has to run last. Where the settings have a supported-feature notification manager,
 * value changes are not recorded along the way but come from a walk with that manager at the end.
 */
#include "datamodel/translators/attributetranslator.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kAttributeTranslatorSource = "datamodel/translators/attributetranslator";
// The one top-level setting whose value is the offset of imported times.
constexpr tagFeatureEnum kTranslatorTimeZoneOffset = static_cast<tagFeatureEnum>(656);

// ImportNewAttribute casts a ListValue to ListOfValues on the strength of this test alone, so it
// must stay an exact check of the type tag.
bool IsEngineListOfValues(const AttributeValue& value)
{
    return value.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;
}

// The feature an option value names, or null when it holds a value.
const FeatureId* EngineOptionFeature(const AttributeValue& value)
{
    // The type tag has to be checked before the cast below, which does no check of its own.
    if (value.GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
        return nullptr;
    }
    const AttributeId& held = static_cast<const OptionValue&>(value).GetValue();
    // The result points at the identifier the option itself holds, not at a copy, so a caller that
    // keeps the feature longer must copy it, as ImportNewAttribute does for m_collectedFeatures.
    return held.GetAttributeIdType() == AttributeId::ATTRID_FEATURE ? &static_cast<const FeatureId&>(held) : nullptr;
}

// The identifier of the registration the supported-feature manager holds
// while an import runs: every setting of the instance.
SettingIdentifier EngineAnyFeatureIdentifier()
{
    return SettingIdentifier(FEATURE_ENUM_ANY);
}

}  // namespace

AttributeTranslator::AttributeTranslator(std::unique_ptr<AttributeFilter> filter) : m_pFilter(std::move(filter))
{
    // A null filter is replaced by one built for all features, so the constructor body and later
    // code can use m_pFilter without a null test.
    if (!m_pFilter) {
        m_pFilter = std::make_unique<AllFeaturesAttributeFilter>(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE,
                                                                 AttributeFilter::VALUE_SCOPE_ALL, true);
    }
    m_pFilter->Dump();
}

AttributeTranslator::~AttributeTranslator() = default;

CXString AttributeTranslator::GetDebugDisplayString(ImportListOfValuesActionEnum action)
{
    switch (action) {
    case E_ACTION_REPLACE:
        return "E_ACTION_REPLACE";
    case E_ACTION_ADD:
        return "E_ACTION_ADD";
    case E_ACTION_MERGE:
        return "E_ACTION_MERGE";
    }
    // Reached only for a number outside the enumeration, since each enumerator shown returns from
    // the switch.
    return "UNKNOWN!";
}

CXString AttributeTranslator::GetDebugDisplayString(SourceOfTranslatorDataEnum source)
{
    switch (source) {
    case E_INTERNAL_DATA_CURRENT_VERSION:
        return "E_INTERNAL_DATA_CURRENT_VERSION";
    case E_EXTERNAL_DATA_MAY_BE_OLD_VERSION:
        return "E_EXTERNAL_DATA_MAY_BE_OLD_VERSION";
    }
    return "UNKNOWN!";
}

bool AttributeTranslator::NotificationsEnabled(const SingleSettingsImportState& state)
{
    return state.GetSettings().AreNotificationsEnabled();
}

// With a manager present this is false even when notifications are enabled, because
// CollectPreparationChanges then lets the manager fill m_valueChanged. Records in
// m_parentsSpecified do not depend on the manager and test NotificationsEnabled alone.
bool AttributeTranslator::RecordsValueChanges(const SingleSettingsImportState& state)
{
    return state.GetSettings().GetSupportedFeatureNotificationManager() == nullptr && NotificationsEnabled(state);
}

AttributeValue::AttributeValueEnum AttributeTranslator::GetExpectedSyntax(const SettingIdentifier& setting)
{
    TvkUniquePtr<ListOfValuesItemId> item;
    // GetSetting receives item as an output, so it has to run before item is tested in the return
    // statement.
    const SettingId& id = setting.GetSetting(item);
    return item ? id.GetSyntax() : id.GetUniqueSyntax();
}

std::unique_ptr<AttributeId> AttributeTranslator::FindOrAdmitRunTimeValue(const Settings& settings,
                                                                          const FeatureId& feature,
                                                                          const CXString& name)
{
    // A name that is already known needs no capabilities manager, so it is found even for settings
    // that can take no new run-time values.
    if (ValueId::DoesValueIdExist(feature, name)) {
        return std::make_unique<ValueId>(feature, name);
    }
    // Run-time values are entered only through the data model's
    // capabilities manager, within its limits; settings without one take
    // none.
    auto* capabilities = dynamic_cast<ICapabilitiesIntegrator*>(settings.GetFeaturePolicies());
    // The cast gives null both when there is no policies object and when it is of another kind, so
    // one test covers the two cases.
    if (capabilities == nullptr) {
        return nullptr;
    }
    // Handlers are tried in the order written, so the two that rethrow must stay ahead of the
    // general one. An invalid name or an exhausted limit thus reaches the caller as an exception,
    // while any other TavikException becomes a null result.
    try {
        return std::make_unique<ValueId>(
            capabilities->GetOrCreateValue(feature, name, VALUE_ENUM_UNSPECIFIED, nullptr));
    } catch (const ExceptionInvalidRunTimeName&) {
        throw;
    } catch (const ExceptionTooManyRunTimeEntries&) {
        throw;
    } catch (const TavikException&) {
        // A feature that takes no run-time values.
        return nullptr;
    }
}

// Called just before something new would join the tree, and after the search for an existing
// match. Settings that may not create can therefore still have existing members updated, and throw
// only when an addition is really needed.
void AttributeTranslator::RequireCreation(const SingleSettingsImportState& state)
{
    if (!state.GetSettings().MayCreate()) {
        ThrowTavikException<ExceptionFeatureNotFound>(kAttributeTranslatorSource, __LINE__,
                                                      "AttributeTranslator::ImportNewAttribute");
    }
}

// ---- Preparation ----

void AttributeTranslator::PrepareDestinationForImport(SourceOfTranslatorDataEnum source,
                                                      ImportListOfValuesActionEnum action, ImportState& state)
{
    // A state of another kind is left alone without an error; only a single-settings import has a
    // start list to prepare.
    auto* single = dynamic_cast<SingleSettingsImportState*>(&state);
    if (single == nullptr) {
        return;
    }
    PrepareAttributeListForImport(single->GetFilter(), source, action, *single, single->GetStartIdentifier(),
                                  single->GetStartList(), false, false);
    single->GetStartList().Dump(false);
}

// Works in mutual recursion with PrepareAttributeInstanceForImport. The flag parentPrepared says
// that an enclosing context parent was just reset, so the specified flags below it are kept. The
// flag unspecifyPass marks the later pass over members of a parent: it only clears specified flags
// and neither empties lists, resets context parents nor adds to m_parentsToUnspecifyIfNotFound.
void AttributeTranslator::PrepareAttributeListForImport(const AttributeFilter& filter,
                                                        SourceOfTranslatorDataEnum source,
                                                        ImportListOfValuesActionEnum action,
                                                        SingleSettingsImportState& state,
                                                        const SettingIdentifier& setting, ListValue& list,
                                                        bool parentPrepared, bool unspecifyPass) const
{
    Settings& settings = state.GetSettings();
    const bool isCollection = list.GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES;
    // This serves a start list that is itself a list of values. Nested ones are dealt with in
    // PrepareAttributeInstanceForImport, which returns before it would call this method for them.
    if (IsEngineListOfValues(list) && !unspecifyPass) {
        // Must come before the list is emptied, because it keeps the features held at this moment
        // for the report.
        const bool isListOfFeatures = PrepareToImportListOfFeatures(settings, state, setting, list);
        if (action == E_ACTION_REPLACE) {
            PrepareToReplaceListOfValues(settings, state, setting, list, isListOfFeatures);
        }
    }
    if (isCollection && !unspecifyPass && !setting.IsLeafAListOfValuesItemId() &&
        filter.IsParticipatingManagedContextParent(setting)) {
        // A managed context parent starts again from its initial value.
        const bool specified = list.IsSpecified();
        // The parent's own specified flag is carried over to the initial value, so the reset
        // changes the members but not whether the parent itself is specified.
        std::unique_ptr<AttributeValue> initial =
            settings.CreateInitialAttributeValue(setting, setting.GetSetting(), nullptr, true);
        // If no initial value can be made, or it is not a collection, an empty collection stands
        // in, so Assign is given a value of the same kind as list.
        if (!initial || initial->GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
            initial = std::make_unique<ListOfAttributes>();
        }
        initial->SetIsSpecified(specified);
        list.Assign(*initial);
        if (NotificationsEnabled(state)) {
            if (RecordsValueChanges(state)) {
                state.m_valueChanged.InsertSetting(setting);
            }
            if (specified) {
                state.m_parentsSpecified.InsertSetting(setting);
            }
        }
        // The members now come from the initial value. Setting the flag keeps the loop below from
        // clearing their specified flags and noting them as unspecified by preparation, and it is
        // passed on to nested collections as well.
        parentPrepared = true;
    }
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        if (Attribute* member = list.GetAttribute(*it)) {
            PrepareAttributeInstanceForImport(filter, source, action, state, setting, *member, parentPrepared,
                                              unspecifyPass);
        }
    }
    // Remembers specified parents together with the address of their list. UnspecifyTheseParents
    // goes through the entries still in the map at the end of the import and uses the address to
    // tell whether the same list is still in place.
    if (isCollection && !unspecifyPass && settings.UnspecifiesParentsNotImported() && list.IsSpecified() &&
        !setting.IsLeafAListOfValuesItemId() && filter.IsParticipatingManagedParent(setting)) {
        state.m_parentsToUnspecifyIfNotFound[setting] = &list;
    }
    list.Dump(false);
}

void AttributeTranslator::PrepareAttributeInstanceForImport(const AttributeFilter& filter,
                                                            SourceOfTranslatorDataEnum source,
                                                            ImportListOfValuesActionEnum action,
                                                            SingleSettingsImportState& state,
                                                            const SettingIdentifier& parent, Attribute& attribute,
                                                            bool parentPrepared, bool unspecifyPass) const
{
    AttributeValue* value = attribute.GetAttributeValue();
    if (value == nullptr) {
        return;
    }
    const SettingIdentifier setting = GetUpdatedContextForAttribute(parent, attribute.GetAttributeId(), false);
    // A member that takes no part is left as it is, and for a list that means its whole subtree,
    // since the descent happens further down.
    if (!TakesPart(filter, setting, value->IsList())) {
        return;
    }
    if (!value->IsList()) {
        // Only the flag is cleared; the value stays, so the import can compare against it. The
        // note in m_unspecifiedByPreparation is the only trace that the setting was specified
        // before. If the source holds the setting, ImportNewAttribute removes the note; otherwise
        // the setting is later reported as changed.
        if (value->IsSpecified() && !parentPrepared) {
            value->SetIsSpecified(false);
            if (NotificationsEnabled(state)) {
                state.m_unspecifiedByPreparation.InsertSetting(setting);
            }
        }
        return;
    }
    ListValue& list = value->GetListValue();
    // A list of values is handled as a whole: it is emptied when replacing, otherwise left alone,
    // and its items are not visited. Its own specified flag is not touched here.
    if (IsEngineListOfValues(list)) {
        if (!unspecifyPass) {
            Settings& settings = state.GetSettings();
            const bool isListOfFeatures = PrepareToImportListOfFeatures(settings, state, setting, list);
            if (action == E_ACTION_REPLACE) {
                PrepareToReplaceListOfValues(settings, state, setting, list, isListOfFeatures);
            }
        }
        return;
    }
    // The later pass stops at a nested context parent and leaves its members as they are.
    if (unspecifyPass && filter.IsParticipatingManagedContextParent(setting)) {
        return;
    }
    PrepareAttributeListForImport(filter, source, action, state, setting, list, parentPrepared, unspecifyPass);
}

void AttributeTranslator::PrepareToReplaceListOfValues(SettingsContext& /*context*/, SingleSettingsImportState& state,
                                                       const SettingIdentifier& setting, ListValue& list,
                                                       bool isListOfFeatures) const
{
    // The count is taken before deletion because the notification at the end needs the number of
    // items removed. An already empty list returns early and records no change.
    const std::uint64_t count = list.GetSize();
    if (count == 0) {
        return;
    }
    list.DeleteAllAttributes();
    Settings& settings = state.GetSettings();
    // The cached features describe the items just deleted, so the entry has to go along with them.
    if (isListOfFeatures) {
        settings.GetFeatureListCache().Forget(setting);
    }
    if (NotificationsEnabled(state)) {
        if (RecordsValueChanges(state)) {
            state.m_valueChanged.InsertSetting(setting);
        }
        // Outside the RecordsValueChanges test on purpose of order: the item notifications are
        // brought up to date with a manager present too, as long as notifications are enabled.
        settings.UpdateListOfValuesNotificationsDueToAllItemsDeleted(setting, static_cast<unsigned int>(count));
    }
}

void AttributeTranslator::UnspecifyTheseParents(SourceOfTranslatorDataEnum source,
                                                ImportListOfValuesActionEnum action,
                                                SingleSettingsImportState& state)
{
    Settings& settings = state.GetSettings();
    const AttributeFilter& filter = state.GetFilter();
    for (const auto& [setting, cached] : state.m_parentsToUnspecifyIfNotFound) {
        // The list is found again: what the import replaced is not touched.
        bool parentUnspecified = false;
        AttributeValue* found = settings.FindValue(setting, parentUnspecified);
        // Skips a setting that no longer exists, one whose list is now a different object, and one
        // that is no longer a list.
        if (found == nullptr || found != static_cast<AttributeValue*>(cached) || !found->IsList()) {
            continue;
        }
        ListValue& list = found->GetListValue();
        if (!list.IsSpecified() || !settings.IsSettingSpecified(setting)) {
            continue;
        }
        list.SetIsSpecified(false);
        // Goes over the members with unspecifyPass set, which clears their flags and adds them to
        // m_unspecifiedByPreparation. This is why the notes may only be collected after this
        // method has run.
        if (filter.IsParticipatingManagedContextParent(setting)) {
            for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
                if (Attribute* member = list.GetAttribute(*it)) {
                    PrepareAttributeInstanceForImport(filter, source, action, state, setting, *member, false, true);
                }
            }
            list.Dump(false);
        }
        if (RecordsValueChanges(state)) {
            state.m_valueChanged.InsertSetting(setting);
        }
    }
}

// ---- Import ----

const ListValue* AttributeTranslator::GetChildAttributeList(const ListValue& list, std::uint64_t itemCount,
                                                            const AttributeId& id,
                                                            AttributeValue::AttributeValueEnum /*syntax*/,
                                                            ImportListOfValuesActionEnum action,
                                                            bool oneImportedItem) const
{
    // In a collection the child is found by identifier. In a list of values identifiers are not
    // consulted: when merging a single imported entry into a list with exactly one item, that item
    // is the child. With two items in the destination nothing matches, and the caller creates a
    // new list.
    const Attribute* member = nullptr;
    if (list.GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
        member = list.GetAttribute(id);
    } else if (IsEngineListOfValues(list) && oneImportedItem && itemCount == 1 && action == E_ACTION_MERGE) {
        member = list.TryGetAttributeByIndex(0);
    }
    // A member that is missing, has no value or holds something other than a list gives null,
    // which GetOrCreateChildAttributeList treats as not found.
    const AttributeValue* value = member != nullptr ? member->GetAttributeValue() : nullptr;
    return value != nullptr && value->IsList() ? &value->GetListValue() : nullptr;
}

ListValue* AttributeTranslator::GetOrCreateChildAttributeList(ListValue& list, std::uint64_t itemCount,
                                                              const AttributeId& id,
                                                              AttributeValue::AttributeValueEnum syntax,
                                                              ImportListOfValuesActionEnum action,
                                                              bool oneImportedItem, bool& found,
                                                              std::unique_ptr<AttributeValue>& created,
                                                              bool create) const
{
    // On return either found is true and created is untouched, or created owns a new list that is
    // not yet part of the destination, or, when create is false, the result is null. A pointer to
    // a new list refers into created, so the caller must keep that alive.
    found = false;
    if (const ListValue* child = GetChildAttributeList(list, itemCount, id, syntax, action, oneImportedItem)) {
        found = true;
        // Casting const away is allowed here because the list was passed in as non-const; the
        // lookup is const only so that both methods can share it.
        return const_cast<ListValue*>(child);
    }
    if (!create) {
        return nullptr;
    }
    // Any syntax other than a collection produces a list of values.
    if (syntax == AttributeValue::AVTE_LISTOFATTRIBUTES) {
        created = std::make_unique<ListOfAttributes>();
    } else {
        created = std::make_unique<ListOfValues>();
    }
    return &created->GetListValue();
}

void AttributeTranslator::ProcessListValueSpecifiedState(SingleSettingsImportState& state,
                                                         const SettingIdentifier& setting, ListValue& destination,
                                                         bool importedSpecified, bool oldParentUnspecified,
                                                         bool newParentUnspecified, bool& oldUnspecified,
                                                         bool& newUnspecified)
{
    // If preparation had cleared the flag, the state before the import is what counts, so the note
    // is removed and the list is taken as having been specified.
    bool oldSpecified = destination.IsSpecified();
    if (state.m_unspecifiedByPreparation.RemoveSetting(setting)) {
        oldSpecified = true;
    }
    // What is compared is the effective state, the list's own flag combined with that of its
    // parents. For a list specified before and after, whose parent goes from unspecified to
    // specified, oldUnspecified is true and newUnspecified false: the flag is not rewritten, yet
    // the change is recorded. Both outputs are set before the early return, so the caller can rely
    // on them either way.
    oldUnspecified = oldParentUnspecified || !oldSpecified;
    newUnspecified = newParentUnspecified || !importedSpecified;
    if (oldUnspecified == newUnspecified) {
        return;
    }
    if (destination.IsSpecified() != importedSpecified) {
        destination.SetIsSpecified(importedSpecified);
    }
    if (NotificationsEnabled(state)) {
        if (RecordsValueChanges(state)) {
            state.m_valueChanged.InsertSetting(setting);
        }
        if (!newUnspecified) {
            state.m_parentsSpecified.InsertSetting(setting);
        }
    }
}

// Takes ownership of id and value. The result is true only when an item was added to a list of
// values; for a member of a collection it is false even if the member was created or changed, so
// it must not be read as success.
bool AttributeTranslator::ImportNewAttribute(ImportListOfValuesActionEnum action, SingleSettingsImportState& state,
                                             const SettingIdentifier& parent, ListValue& destination,
                                             const SettingIdentifier& setting, bool oldParentUnspecified,
                                             bool newParentUnspecified, bool collectMemberFeatures,
                                             std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value)
{
    if (!id || !value) {
        return false;
    }
    if (IsEngineListOfValues(destination)) {
        auto& items = static_cast<ListOfValues&>(destination);
        const AttributeFilter& filter = state.GetFilter();
        const FeatureId* member = EngineOptionFeature(*value);
        // Applies only to items naming a feature, and only when the filter looks at such values. A
        // rejected item leaves the list and the records unchanged.
        if (filter.FiltersFeatureValues() && member != nullptr &&
            !filter.IsFeatureValueIncludedForImport(parent, setting, *member)) {
            return false;
        }
        Attribute* added = nullptr;
        if (action == E_ACTION_MERGE) {
            // Merging keeps an equal item from being added twice. The search precedes
            // RequireCreation, so a duplicate does not throw in settings that may not create.
            for (std::uint32_t position = 0; position < items.GetSize(); ++position) {
                const AttributeValue* item = items.GetAttributeValueByIndex(position);
                if (item != nullptr && item->IsEqual(*value)) {
                    return false;
                }
            }
            RequireCreation(state);
            // Only the value is handed over here; the imported identifier goes unused when
            // merging, whereas the other branch stores the item under it.
            added = &items.AddAttributeValue(value);
            if (RecordsValueChanges(state)) {
                state.m_valueChanged.InsertSetting(setting);
                state.m_valueChanged.InsertSetting(parent);
            }
        } else {
            RequireCreation(state);
            std::unique_ptr<Attribute> node(new Attribute(std::move(id), std::move(value)));
            added = &items.AddAttribute(node);
            // A replaced list was reported when it was emptied; a list that
            // grows by an added item changes too.
            if ((items.GetSize() == 1 || action == E_ACTION_ADD) && RecordsValueChanges(state)) {
                // When replacing, three imported items give sizes 1, 2 and 3, so only the first
                // gets here and the list is recorded once. That also covers a list that was empty
                // from the start, for which preparation recorded nothing.
                state.m_valueChanged.InsertSetting(parent);
            }
        }
        CollectTimeZoneRelatedAttributes(state, setting, *added);
        if (collectMemberFeatures) {
            // The value is read back from the stored attribute because the local pointer has
            // already been given away. The feature is then copied, so the collected set does not
            // depend on the item staying in the list.
            if (const FeatureId* feature = EngineOptionFeature(*added->GetAttributeValue())) {
                state.m_collectedFeatures.insert(TvkSharedPtr<const FeatureId>(new FeatureId(*feature)));
            }
        }
        return true;
    }
    if (destination.GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return false;
    }
    bool changed = false;
    // The lookup must come before id is moved into a new attribute below.
    Attribute* member = destination.GetAttribute(*id);
    if (member == nullptr) {
        RequireCreation(state);
        std::unique_ptr<Attribute> node(new Attribute(std::move(id), std::move(value)));
        member = &destination.AddAttribute(node);
        changed = true;
    } else {
        // Read now, since value may be moved into the member before the flag is needed for the
        // last comparison.
        const bool newSpecified = value->IsSpecified();
        // A clone is compared rather than the live value, so that its flag can be put back without
        // altering the destination.
        std::unique_ptr<AttributeValue> old =
            member->GetAttributeValue() != nullptr ? member->GetAttributeValue()->Clone() : nullptr;
        bool oldSpecified = old && old->IsSpecified();
        // Undoes the effect of preparation on the comparison. Take a specified value of 5 imported
        // again as a specified 5: preparation cleared the flag, the note restores it on the clone,
        // the two are equal, and nothing is reported.
        const bool unspecifiedByPreparation = state.m_unspecifiedByPreparation.RemoveSetting(setting);
        if (unspecifiedByPreparation) {
            oldSpecified = true;
            if (old && !old->IsSpecified()) {
                old->SetIsSpecified(true);
            }
        }
        const bool equal = old && old->IsEqual(*value);
        // An equal value must still be stored when preparation cleared the flag, because the
        // destination would otherwise stay unspecified.
        if (!equal || unspecifiedByPreparation) {
            member->SetValue(std::move(value));
        }
        // Equal values still count as a change when the effective specified state differs, for
        // instance when only the parent went from unspecified to specified.
        changed = !equal || ((oldParentUnspecified || !oldSpecified) != (newParentUnspecified || !newSpecified));
    }
    if (changed) {
        CollectTimeZoneRelatedAttributes(state, setting, *member);
        if (RecordsValueChanges(state)) {
            state.m_valueChanged.InsertSetting(setting);
        }
    }
    return false;
}

void AttributeTranslator::ImportListIntoChild(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                              SingleSettingsImportState& state,
                                              const SettingIdentifier& parent, ListValue& destination,
                                              std::uint64_t destinationItemCount, const SettingIdentifier& setting,
                                              const ImportedList& imported, bool newParentUnspecified,
                                              const ImportEntries& importEntries)
{
    Settings& settings = state.GetSettings();
    const AttributeFilter& filter = state.GetFilter();
    bool found = false;
    std::unique_ptr<AttributeValue> created;
    ListValue* child = GetOrCreateChildAttributeList(destination, destinationItemCount, *imported.id,
                                                     imported.syntax, action, imported.oneEntry, found, created, true);
    // Checked before any entry is imported: if this throws, the new list is destroyed with created
    // and the destination has not been altered by it.
    if (created) {
        RequireCreation(state);
    }
    // Runs before the list can be emptied below, and its answer is needed three times: for the
    // cache, for the import of the entries and for the final step.
    const bool isListOfFeatures = PrepareToImportListOfFeatures(settings, state, setting, *child);
    if (found) {
        if (action == E_ACTION_REPLACE && IsEngineListOfValues(*child)) {
            PrepareToReplaceListOfValues(settings, state, setting, *child, isListOfFeatures);
        }
        // Clears the specified flags of the existing members, so that those the source does not
        // mention end up unspecified. Nested lists of values keep their items in this pass.
        if (imported.prepareExisting && filter.IsParticipatingManagedContextParent(setting)) {
            for (auto it = child->GetIterator(); child->IsValid(*it); child->Increment(*it)) {
                if (Attribute* member = child->GetAttribute(*it)) {
                    PrepareAttributeInstanceForImport(filter, source, action, state, setting, *member, false,
                                                      true);
                }
            }
            child->Dump(false);
        }
    }
    // Fills the list while a newly created one is still detached, so an exception from the
    // callback leaves no half-filled list in the destination.
    importEntries(*child, isListOfFeatures);
    if (child->IsSpecified() != imported.specified) {
        child->SetIsSpecified(imported.specified);
        if (NotificationsEnabled(state)) {
            if (RecordsValueChanges(state)) {
                state.m_valueChanged.InsertSetting(setting);
            }
            // A parent is recorded as specified only if nothing above it is unspecified; otherwise
            // its effective state has not become specified.
            if (imported.specified && !newParentUnspecified) {
                state.m_parentsSpecified.InsertSetting(setting);
            }
        }
    }
    if (created) {
        // A new list that is an item of a list of values is reported as a change of the enclosing
        // list, after it has been attached; a new member of a collection is reported under its own
        // setting.
        const bool intoItems = IsEngineListOfValues(destination);
        if (!newParentUnspecified && child->IsSpecified() && NotificationsEnabled(state)) {
            if (!intoItems && RecordsValueChanges(state)) {
                state.m_valueChanged.InsertSetting(setting);
            }
            state.m_parentsSpecified.InsertSetting(setting);
        }
        // The identifier is cloned because imported is const. Moving created transfers ownership
        // and not the object, so the list keeps its address.
        std::unique_ptr<Attribute> node(new Attribute(imported.id->Clone(), std::move(created)));
        destination.AddAttribute(node);
        if (intoItems && RecordsValueChanges(state)) {
            state.m_valueChanged.InsertSetting(parent);
        }
    }
    if (isListOfFeatures) {
        DoPostProcessingForImportOfListOfFeatures(state, setting);
    }
}

// The order matters: unspecifying parents can add to both m_valueChanged and
// m_unspecifiedByPreparation, the second step brings the remaining notes into the value changes,
// and only then can the report see everything.
void AttributeTranslator::FinishImport(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                       SingleSettingsImportState& state)
{
    UnspecifyTheseParents(source, action, state);
    CollectPreparationChanges(state);
    ReportImportChanges(state);
}

void AttributeTranslator::CollectPreparationChanges(SingleSettingsImportState& state)
{
    if (state.GetSettings().GetSupportedFeatureNotificationManager() == nullptr) {
        // What is still noted was specified before the import and was not supplied by it, because
        // each entry imported again removed its own note.
        state.m_valueChanged.InsertSettings(state.m_unspecifiedByPreparation);
    } else {
        UseSupportedFeatureNotificationManagerToAddNotifications(state.GetFilter(), state);
    }
}

bool AttributeTranslator::CollectTimeZoneRelatedAttributes(SingleSettingsImportState& state,
                                                           const SettingIdentifier& setting,
                                                           const Attribute& attribute)
{
    const AttributeValue* value = attribute.GetAttributeValue();
    if (value != nullptr && value->GetAttributeValueType() == AttributeValue::AVTE_DATETIME) {
        // A setting is listed once however often it is imported; a repeat returns false and adds
        // nothing.
        for (const SettingIdentifier& known : state.m_dateTimes) {
            if (known == setting) {
                return false;
            }
        }
        state.m_dateTimes.push_back(setting);
        return true;
    }
    // Reached only for values that are not date-times. The comparison is with the complete
    // identifier, so the same feature nested inside another setting does not match.
    if (setting == SettingIdentifier(kTranslatorTimeZoneOffset)) {
        state.m_bHasTimeZone = true;
        return true;
    }
    return false;
}

// ---- Supported-feature notification manager ----

SupportedFeatureNotificationManager* AttributeTranslator::ManagerRegisteredForImport(SettingsContext& context,
                                                                                   const AttributeFilter& filter)
{
    SupportedFeatureNotificationManager* manager = context.GetSupportedFeatureNotificationManager();
    // Setup and cleanup both decide through this method, so they agree only while the manager, its
    // services and the filter stay the same between the two calls. A filter for all features needs
    // no registration.
    if (manager == nullptr || filter.m_allFeatures || manager->GetServices() == nullptr) {
        return nullptr;
    }
    return manager;
}

void AttributeTranslator::SetupBeforeTranslatorImport(SettingsContext& context, const AttributeFilter& filter)
{
    if (SupportedFeatureNotificationManager* manager = ManagerRegisteredForImport(context, filter)) {
        manager->SetImportInProgress(true);
        manager->GetServices()->RegisterObserver(*manager, context.GetSettingsInstanceId(),
                                                 EngineAnyFeatureIdentifier(),
                                                 FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED),
                                                 OBSERVER_PRIORITY_IMPORT_SETTINGS_NOTIFY_SECOND_PASS);
    }
}

void AttributeTranslator::CleanUpAfterTranslatorImport(SettingsContext& context, const AttributeFilter& filter)
{
    // Every argument of the registration is repeated here and has to be kept in step with
    // SetupBeforeTranslatorImport. FinishImport does not call this method; without the call the
    // manager stays marked as importing and stays registered.
    if (SupportedFeatureNotificationManager* manager = ManagerRegisteredForImport(context, filter)) {
        manager->SetImportInProgress(false);
        manager->GetServices()->UnregisterObserver(*manager, context.GetSettingsInstanceId(),
                                                   EngineAnyFeatureIdentifier(),
                                                   FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED),
                                                   OBSERVER_PRIORITY_IMPORT_SETTINGS_NOTIFY_SECOND_PASS);
    }
}

void AttributeTranslator::UseSupportedFeatureNotificationManagerToAddNotifications(const AttributeFilter& filter,
                                                                                   SingleSettingsImportState& state)
{
    // The walk begins with the parent state recorded for the start list, so a start list below an
    // unspecified parent is treated as unspecified even if its own flag is set.
    if (SupportedFeatureNotificationManager* manager = state.GetSettings().GetSupportedFeatureNotificationManager()) {
        ProcessParticipatingParentListsWithSupportedFeatureNotificationManager(
            *manager, filter, state, state.GetStartIdentifier(), state.IsStartParentUnspecified(),
            state.GetStartList(), false);
    }
}

void AttributeTranslator::ProcessParticipatingParentListsWithSupportedFeatureNotificationManager(
    SupportedFeatureNotificationManager& manager, const AttributeFilter& filter, SingleSettingsImportState& state,
    const SettingIdentifier& setting, bool parentUnspecified, const ListValue& list, bool skipSelf)
{
    // A list that takes no part ends the walk for everything beneath it.
    if (!TakesPart(filter, setting, true)) {
        return;
    }
    // The effective state is handed down, so one unspecified list makes all lists below it count
    // as unspecified for the manager.
    const bool unspecified = parentUnspecified || !list.IsSpecified();
    bool done = false;
    if (!skipSelf) {
        // The manager adds changes straight to m_valueChanged. If it sets done, the lists directly
        // below are not handed to it again, although the walk still goes through them to reach
        // deeper ones.
        manager.ProcessManagedParentSetting(setting, !unspecified, list, filter, state.m_valueChanged, done);
    }
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        const Attribute* member = list.GetAttribute(*it);
        const AttributeValue* value = member != nullptr ? member->GetAttributeValue() : nullptr;
        if (value == nullptr || !value->IsList()) {
            continue;
        }
        const SettingIdentifier memberSetting = GetUpdatedContextForAttribute(setting, member->GetAttributeId(), false);
        ProcessParticipatingParentListsWithSupportedFeatureNotificationManager(
            manager, filter, state, memberSetting, unspecified, value->GetListValue(), done);
    }
}
