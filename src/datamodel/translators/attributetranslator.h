// The import engine every settings translator runs on. A translator owns the
// filter that says which settings take part; each import works on a copy of
// it inside one import state. Before any data is read the destination is
// prepared: every participating specified leaf is unspecified (managed
// context parents are reset to their initial value instead), and with
// E_ACTION_REPLACE every participating list of values is emptied. The data
// then specifies again what it contains; lists of values take its items by
// replace, add or merge, lists of attributes are merged member by member;
// managed parents that the data did not mention are unspecified at the end.
// Every change is recorded in the import state and reported once, in a fixed
// order, when the import ends.
//
// The concrete translators walk their own source and call the protected
// operations in that pattern.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetransformer.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class Attribute;
class AttributeId;
class FeatureId;
class ImportState;
class ListValue;
class Settings;
class SettingsContext;
class SingleSettingsImportState;
class SupportedFeatureNotificationManager;

class AttributeTranslator : public AttributeTransformer {
public:
    using enum ::SourceOfTranslatorDataEnum;
    using enum ::ImportListOfValuesActionEnum;

    // Without a filter every setting and every value takes part.
    explicit AttributeTranslator(std::unique_ptr<AttributeFilter> filter);
    ~AttributeTranslator() override;

    const AttributeFilter& GetAttributeFilter() const { return *m_pFilter; }

    // Made at the start of each import with a copy of the filter.
    virtual std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) = 0;
    // The identifier of an attribute met below parent.
    virtual SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                            bool useCorrespondingFeature) const = 0;
    // Once per import, before any data is read.
    virtual void PrepareDestinationForImport(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                             ImportState& state);

    // The enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(ImportListOfValuesActionEnum action);
    static CXString GetDebugDisplayString(SourceOfTranslatorDataEnum source);

protected:
    friend class SingleSettingsImportState;

    // ---- Preparation ----

    void PrepareAttributeListForImport(const AttributeFilter& filter, SourceOfTranslatorDataEnum source,
                                       ImportListOfValuesActionEnum action, SingleSettingsImportState& state,
                                       const SettingIdentifier& setting, ListValue& list, bool parentPrepared,
                                       bool unspecifyPass) const;
    void PrepareAttributeInstanceForImport(const AttributeFilter& filter, SourceOfTranslatorDataEnum source,
                                           ImportListOfValuesActionEnum action, SingleSettingsImportState& state,
                                           const SettingIdentifier& parent, Attribute& attribute,
                                           bool parentPrepared, bool unspecifyPass) const;
    // The managed parents the data did not contain lose their specified
    // state, with their participating leaves.
    void UnspecifyTheseParents(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                               SingleSettingsImportState& state);
    void PrepareToReplaceListOfValues(SettingsContext& context, SingleSettingsImportState& state,
                                      const SettingIdentifier& setting, ListValue& list,
                                      bool isListOfFeatures) const;

    // ---- Import ----

    // The list below list that an imported list with id goes into: the
    // member of a list of attributes, or, merging the only imported item into
    // a list of one item, that item. Null when there is none.
    const ListValue* GetChildAttributeList(const ListValue& list, std::uint64_t itemCount, const AttributeId& id,
                                           AttributeValue::AttributeValueEnum syntax,
                                           ImportListOfValuesActionEnum action, bool oneImportedItem) const;
    // The same search; with create, a new empty list of the syntax is made
    // (held in created, not yet attached) when none is found.
    ListValue* GetOrCreateChildAttributeList(ListValue& list, std::uint64_t itemCount, const AttributeId& id,
                                             AttributeValue::AttributeValueEnum syntax,
                                             ImportListOfValuesActionEnum action, bool oneImportedItem, bool& found,
                                             std::unique_ptr<AttributeValue>& created, bool create) const;
    // Takes the imported specified state of a list; oldUnspecified and
    // newUnspecified come back as the parent states of its entries.
    void ProcessListValueSpecifiedState(SingleSettingsImportState& state, const SettingIdentifier& setting,
                                        ListValue& destination, bool importedSpecified, bool oldParentUnspecified,
                                        bool newParentUnspecified, bool& oldUnspecified, bool& newUnspecified);
    // Stores one imported leaf in destination; true when an item was
    // appended to a list of values.
    bool ImportNewAttribute(ImportListOfValuesActionEnum action, SingleSettingsImportState& state,
                            const SettingIdentifier& parent, ListValue& destination, const SettingIdentifier& setting,
                            bool oldParentUnspecified, bool newParentUnspecified, bool collectMemberFeatures,
                            std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value);

    // What a translator hands the engine for one list met in its source.
    struct ImportedList {
        const AttributeId* id;                      // the list's own id in the destination
        AttributeValue::AttributeValueEnum syntax;  // AVTE_LISTOFATTRIBUTES or AVTE_LISTOFVALUES
        bool specified;                             // the imported list's state
        bool oneEntry;                              // the source list holding it has one entry
        bool prepareExisting;                       // unspecify an existing managed context parent first
    };
    // Reads the source list's entries into the child list found or made;
    // isListOfFeatures says whether the child is a list of features.
    using ImportEntries = std::function<void(ListValue& child, bool isListOfFeatures)>;
    // The steps for a list met in the source: the child list is found or
    // made in destination, prepared, filled by importEntries, given the
    // imported state and, when new, attached.
    void ImportListIntoChild(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                             SingleSettingsImportState& state,
                             const SettingIdentifier& parent, ListValue& destination,
                             std::uint64_t destinationItemCount,
                             const SettingIdentifier& setting, const ImportedList& imported,
                             bool newParentUnspecified, const ImportEntries& importEntries);
    // The end of an import: unspecified managed parents, the preparation's
    // unspecified leaves or the supported-feature manager's reports, and the
    // report of every change.
    void FinishImport(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                      SingleSettingsImportState& state);
    // What the preparation unspecified is reported as changed, or, where the
    // destination has a supported-feature manager, the manager's reports.
    void CollectPreparationChanges(SingleSettingsImportState& state);

    // The kind a value at the setting has: its item kind for a list item.
    // Imported values of another kind are left out, so that the tree keeps
    // the shape the dictionaries give it.
    static AttributeValue::AttributeValueEnum GetExpectedSyntax(const SettingIdentifier& setting);
    // The feature's value of that name: found, or entered through the data
    // model's capabilities manager of the settings within its run-time
    // limits (ExceptionInvalidRunTimeName for a name that is no keyword,
    // ExceptionTooManyRunTimeEntries past the limit). Null when it cannot be
    // had here: no capabilities manager, or a feature without run-time values.
    static std::unique_ptr<AttributeId> FindOrAdmitRunTimeValue(const Settings& settings, const FeatureId& feature,
                                                                const CXString& name);

    // Whether the setting takes part in an import.
    static bool TakesPart(const AttributeFilter& filter, const SettingIdentifier& setting, bool isList)
    {
        return filter.TakesPartInImport(setting, isList);
    }
    // Whether a change goes into the value-changed set: notifications are
    // enabled and no supported-feature manager reports for the import.
    static bool RecordsValueChanges(const SingleSettingsImportState& state);
    static bool NotificationsEnabled(const SingleSettingsImportState& state);

    // ---- Supported-feature notification manager ----

    void SetupBeforeTranslatorImport(SettingsContext& context, const AttributeFilter& filter);
    void CleanUpAfterTranslatorImport(SettingsContext& context, const AttributeFilter& filter);
    void UseSupportedFeatureNotificationManagerToAddNotifications(const AttributeFilter& filter,
                                                                  SingleSettingsImportState& state);

private:
    bool CollectTimeZoneRelatedAttributes(SingleSettingsImportState& state, const SettingIdentifier& setting,
                                          const Attribute& attribute);
    void ProcessParticipatingParentListsWithSupportedFeatureNotificationManager(
        SupportedFeatureNotificationManager& manager, const AttributeFilter& filter, SingleSettingsImportState& state,
        const SettingIdentifier& setting, bool parentUnspecified, const ListValue& list, bool skipSelf);
    // The destination's supported-feature manager when an import through
    // the filter has it registered, else null.
    static SupportedFeatureNotificationManager* ManagerRegisteredForImport(SettingsContext& context,
                                                                           const AttributeFilter& filter);
    // A node may be added only where the destination may create.
    static void RequireCreation(const SingleSettingsImportState& state);

    std::unique_ptr<AttributeFilter> m_pFilter;
};
