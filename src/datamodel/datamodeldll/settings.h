// One instance of the data model's settings (the current job settings, the
// capabilities, the CBR settings, defaults, temporary copies): a tree of
// Attribute nodes under one root whose value is a list of attributes. Every
// setting is addressed by its SettingIdentifier path from that root.
//
// Reads (finding the list that holds a setting, a node or a value, and the
// typed getters) create nothing. Writes create missing parent lists and
// nodes, replace values inside the nodes' change brackets, so that an open
// transaction backs them up, and report every change to the instance's
// notification manager. A value of the wrong kind, or an option value that
// is not one of the feature's, is dropped without a report or an exception.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingscontext.h"
#include "datamodel/datamodeldll/settingvaluestateenum.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/featureref/resolution.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/utctime.h"

class AttributeFilter;
class ContextSet;

// Orders value copies by the values' own order, so equal values collapse.
struct SharedAttributeValueLess {
    bool operator()(const TvkSharedPtr<const AttributeValue>& a, const TvkSharedPtr<const AttributeValue>& b) const
    {
        return a->LessThan(*b);
    }
};
using SetOfAttributeValues = std::set<TvkSharedPtr<const AttributeValue>, SharedAttributeValueLess>;

class Settings : public SettingsContext {
public:
    // An empty tree (the root list only) in a copy of the context.
    explicit Settings(const SettingsContext& context);
    // A deep copy of the tree without transactor links, and of the feature
    // list cache; notifications not permanently disabled.
    Settings(const Settings& other);
    Settings& operator=(const Settings&) = delete;
    ~Settings() override;

    // The root node ("tkdv-job"); the data model makes it transactable.
    // Handing the tree out for writing counts as a write (see GetRevision).
    Attribute& GetRootAttribute()
    {
        NoteWrite();
        return *m_pRoot;
    }
    const Attribute& GetRootAttribute() const { return *m_pRoot; }
    ListValue& GetRootList()
    {
        NoteWrite();
        return m_pRoot->GetAttributeValue()->GetListValue();
    }
    const ListValue& GetRootList() const { return m_pRoot->GetAttributeValue()->GetListValue(); }

    // Per list-of-features setting, the features its list holds. Reads
    // through a const tree fill it too.
    SettingIdCache& GetFeatureListCache() const { return m_featureListCache; }
    bool AreNotificationsPermanentlyDisabled() const { return m_bNotificationsPermanentlyDisabled; }
    // A read-only tree refuses every write with ExceptionApplicationFailure
    // before changing anything; there is no way back. Copies are writable.
    void SetReadOnly() { m_bReadOnly = true; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // Moves on with every non-const member call, the ones that hand out the
    // tree or a node for writing included, so that an answer read from the
    // tree while the revision stays the same still holds. A caller that keeps
    // a writable node and changes it later is not seen: only callers that
    // know no such writer is at work may rely on it.
    std::uint64_t GetRevision() const { return m_revision; }
    // ExceptionApplicationFailure, naming method, when the tree is read-only.
    void CheckWritable(const char* method) const;

    // Takes over the other's feature list cache and imports every setting of
    // it through a settings importer, which reports the changes once it is
    // done. Nothing for itself.
    void ImportFrom(const Settings& other);

    // ---- Lookups ----

    // The list that holds the setting's node (for a list-of-values setting
    // with descendWithoutItem, its list of values, item or not); null when a
    // list on the way is missing. leafItem receives the path's leaf item, if
    // any. parentUnspecified, once set, stays set.
    ListValue* FindOrCreateParentList(ListValue& root, const SettingIdentifier& path,
                                      TvkUniquePtr<ListOfValuesItemId>& leafItem, bool descendWithoutItem,
                                      bool& parentUnspecified) const;
    // The same walk; with create (and a context that may create) missing
    // lists are made, filled with their initial members and reported.
    // createdInSpecifiedParent tells whether the last list was made inside
    // a specified parent.
    ListValue* FindOrCreateParentList(ListValue& root, const SettingIdentifier& path,
                                      TvkUniquePtr<ListOfValuesItemId>& leafItem, bool descendWithoutItem,
                                      bool create, bool& createdInSpecifiedParent, bool& parentUnspecified);
    // The walk with creation on; ExceptionFeatureNotFound when no list can
    // be found or made.
    ListValue& CreateParentLists(const SettingIdentifier& path, TvkUniquePtr<ListOfValuesItemId>& leafItem,
                                 bool descendWithoutItem, bool& createdInSpecifiedParent, bool& parentUnspecified);
    // The value at the path, or null. A list-of-values setting without an
    // item is its list; the empty path is the root list.
    AttributeValue* FindValue(const SettingIdentifier& path, bool& parentUnspecified);
    const AttributeValue* FindValue(const SettingIdentifier& path, bool& parentUnspecified) const;
    // The node at the path, or null.
    Attribute* FindAttribute(const SettingIdentifier& path, bool& parentUnspecified);
    const Attribute* FindAttribute(const SettingIdentifier& path, bool& parentUnspecified) const;
    bool IsSettingSpecified(const SettingIdentifier& path) const;
    // The item count of a list value at the path, else 0.
    std::uint64_t GetNumberOfListItems(const SettingIdentifier& path) const;
    // The full path of every member of the list value at the path.
    ContextSet GetContextsOfSetting(const SettingIdentifier& path) const;
    // The path of a member of the list at parent: a feature (under feature
    // 210 for the members of the media collection), a capability, or an item.
    SettingIdentifier BuildSettingIdentifierInContext(const SettingIdentifier& parent, const AttributeId& member,
                                                      bool useCorrespondingFeature) const;
    // Adds the full path of every member of the list and, recursively, of
    // the members of member lists.
    void CollectSettingIdsOfList(const SettingIdentifier& path, const ListValue& list,
                                 SetOfSettingIds& settings) const;
    // The specified status features among the members of the specified
    // collection at the path (item 0 for a whole list setting).
    void GetSpecifiedStatusFeatures(const SettingIdentifier& path, std::set<FeatureId>& features) const;
    // Copies of the specified values found along the path, every item of a
    // list of values on the way taken in turn.
    void CollectValuesAtPath(const SettingIdentifier& path, SetOfAttributeValues& values) const;
    // Whether CollectValuesAtPath would find a value: the walk stops at the
    // first one and copies nothing, so asking about one item of a long list
    // does not cost a copy of every item.
    bool HoldsValueAtPath(const SettingIdentifier& path) const;
    // The features held by the items of a list of features; items holding
    // anything else are skipped.
    static void CollectFeatureIdsOfList(const ListOfValues& list, SetOfSharedFeatureIds& features);

    // ---- Typed getters ----
    // The node's value must be of the named class, else SETTING_ABSENT and
    // the out argument is left alone; otherwise it is written, also when the
    // value is unspecified.

    // value: a clone of the held id; null when absent.
    SettingValueStateEnum GetOptionValuePtr(const SettingIdentifier& path, std::unique_ptr<AttributeId>& value) const;
    // An option holding anything but a ValueId is absent.
    SettingValueStateEnum GetOptionValue(const SettingIdentifier& path, ValueId& value) const;
    SettingValueStateEnum GetIntegerValue(const SettingIdentifier& path, std::int32_t& value) const;
    SettingValueStateEnum GetDimensionValue(const SettingIdentifier& path, Dimension& value) const;
    SettingValueStateEnum GetStringValue(const SettingIdentifier& path, CXString& value) const;
    SettingValueStateEnum GetBooleanValue(const SettingIdentifier& path, bool& value) const;
    SettingValueStateEnum GetRangeOfIntegerValue(const SettingIdentifier& path, std::int32_t& low,
                                                 std::int32_t& high) const;
    SettingValueStateEnum GetRangeOfDimensionValue(const SettingIdentifier& path, Dimension& low,
                                                   Dimension& high) const;
    SettingValueStateEnum GetDateTimeValue(const SettingIdentifier& path, UtcTime& value) const;
    // Any value (a list-of-values setting without an item is its list);
    // value: a clone, null when absent.
    SettingValueStateEnum GetAttributeValue(const SettingIdentifier& path,
                                            std::unique_ptr<AttributeValue>& value) const;

    // ---- List getters ----
    // The list holding the setting's items must be a list of values of the
    // named item kind (or of none yet), else SETTING_ABSENT.

    // reference: over the list, or over nothing when absent.
    SettingValueStateEnum GetListOfValuesReference(const SettingIdentifier& path,
                                                   ListOfValuesSettingsReference& reference) const;
    SettingValueStateEnum GetListOfFeaturesReference(const SettingIdentifier& path,
                                                     ListOfFeaturesSettingsReference& reference) const;
    // The out vectors are emptied and filled in item order.
    SettingValueStateEnum GetListOfResolutionsValue(const SettingIdentifier& path,
                                                    std::vector<Resolution>& values) const;
    SettingValueStateEnum GetListOfStringsValue(const SettingIdentifier& path, std::vector<CXString>& values) const;
    // Each range with its smaller bound first.
    SettingValueStateEnum GetListOfRangesOfIntegerValue(const SettingIdentifier& path,
                                                        std::vector<RangeOfInteger>& values) const;

    // ---- Comparisons ----

    bool AreSubtreesEqual(const SettingIdentifier& a, const SettingIdentifier& b) const;
    // Absent and unspecified values count as equal; lists are compared
    // without the given settings at their top level.
    bool AreSubtreesEqualExcept(const SettingIdentifier& a, const SettingIdentifier& b,
                                const std::vector<TvkSharedPtr<SettingId>>& ignored) const;

    // ---- Writes ----
    // Values are consumed. A limit names the settings that a list import
    // leaves out; everything else is imported.
    using SettingLimit = std::vector<TvkSharedPtr<SettingId>>;

    // The common write: value or none (a change of state to *state),
    // itemSyntax checks the value against the item syntax rather than the
    // path's own, specifiedOnly keeps unspecified values out. A collection
    // value is imported into the list at the path, whose participating
    // settings it replaces.
    void SetValueHelper(const SettingIdentifier& path, std::unique_ptr<AttributeValue> value, const bool* state,
                        bool itemSyntax, bool specifiedOnly, const SettingLimit* limit);
    // Checks an option value against the feature and sends lists of scalar
    // items to the list writes.
    void SetLeafValue(const SettingIdentifier& path, std::unique_ptr<AttributeValue> value);
    void SetSettingState(const SettingIdentifier& path, bool specified);
    // With a value: writes a copy of it; without: clears the setting.
    void SetAttributeValue(std::unique_ptr<AttributeValue> value, const SettingIdentifier& path);
    void SetListOfAttributesValue(const SettingIdentifier& path, const AttributeValue& value);
    // An absent source clears the destination.
    void CopyValue(const SettingIdentifier& source, const SettingIdentifier& destination);
    // Copies a collection; with a limit without the limited settings.
    void CopyListItem(const SettingIdentifier& source, const SettingIdentifier& destination,
                      const SettingLimit* limit);
    // Unspecifies in the destination what the source does not share.
    void IntersectValue(const SettingIdentifier& source, const SettingIdentifier& destination);

    void SetOptionValue(const SettingIdentifier& path, const AttributeId& value, bool specified = true);
    void SetIntegerValue(const SettingIdentifier& path, std::int32_t value);
    void SetDimensionValue(const SettingIdentifier& path, const Dimension& value);
    void SetStringValue(const SettingIdentifier& path, const CXString& value);
    void SetBooleanValue(const SettingIdentifier& path, bool value);
    void SetRangeOfIntegerValue(const SettingIdentifier& path, std::int32_t a, std::int32_t b);
    void SetRangeOfDimensionValue(const SettingIdentifier& path, const Dimension& a, const Dimension& b);
    void SetResolutionValue(const SettingIdentifier& path, std::int32_t crossFeed, std::int32_t feed,
                            std::int32_t units);

    // The list writes return whether anything changed.
    bool SetListOfOptionValues(const SettingIdentifier& path, const std::vector<ValueId>& values);
    bool AppendListOfOptionValues(const SettingIdentifier& path, const std::vector<ValueId>& values);
    bool SetListOfResolutionsValue(const SettingIdentifier& path, const std::vector<Resolution>& values);
    bool SetListOfIntegerRangesValue(const SettingIdentifier& path,
                                     const std::vector<std::pair<std::int32_t, std::int32_t>>& values);
    bool SetListOfFeaturesValue(const SettingIdentifier& path, const std::vector<FeatureId>& features);
    bool AppendListOfFeaturesValue(const SettingIdentifier& path, const std::vector<FeatureId>& features);

    // The items of a list of scalar values: appended when not yet there, or
    // replacing every item; state, when given, becomes the list's.
    bool ReplaceListItems(const SettingIdentifier& path, std::vector<std::unique_ptr<AttributeValue>>& values,
                          bool append, const bool* state);
    // The same for a list of features; the feature list cache and the
    // features-list listener follow.
    bool ReplaceListOfFeaturesItems(const SettingIdentifier& path, const SetOfSharedFeatureIds& features,
                                    bool append, const bool* state);
    bool RemoveFeatureFromListOfFeatures(const SettingIdentifier& path, const FeatureId& feature,
                                         ListOfFeaturesSettingsReference& reference);

    // Item deletions renumber the items after them; an item number at or
    // past the count throws ExceptionIndexOutOfBounds and deletes nothing.
    void DeleteListOfValuesItem(const SettingIdentifier& itemPath);
    void DeleteListOfValuesItems(const SettingIdentifier& listPath, const std::vector<ListOfValuesItemId>& items);
    void DeleteAllListOfValuesItems(const SettingIdentifier& listPath);
    // Nothing unless both numbers are below the count.
    void SwapListOfValuesItems(const SettingIdentifier& listPath, const ListOfValuesItemId& first,
                               const ListOfValuesItemId& second);

    // A value-changed report of the setting, when notifications are enabled
    // and observed.
    void ReportValueChanged(const SettingIdentifier& path);
    // Tells observers how the effective specified state of the settings
    // below the list changed when it became specified or unspecified, or
    // was created.
    void ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren(const SettingIdentifier& path,
                                                                              const ListValue& list,
                                                                              bool specifiedNow, bool created);

    void Dump() const {}
    using IObserver::Dump;

private:
    // The list of values at the path, made when missing, its specified flag
    // set to *state when given (changed: whether that is to be reported);
    // null when the node there is no list of values.
    ListOfValues* FindOrCreateLeafListWithState(const SettingIdentifier& path, const bool* state, bool& changed);
    friend class DataModelFeatureServices;

    // Set together with a permanent disabling of the notifications.
    void SetNotificationsPermanentlyDisabled() { m_bNotificationsPermanentlyDisabled = true; }

    // The node's value when it is of the kind, with its state.
    const AttributeValue* FindValueOfKind(const SettingIdentifier& path, AttributeValue::AttributeValueEnum kind,
                                          SettingValueStateEnum& state) const;
    // The list of values holding the setting's items when its item kind is
    // allowed; state is written either way.
    const ListOfValues* FindItemList(const SettingIdentifier& path, AttributeValue::AttributeValueEnum itemKind,
                                     SettingValueStateEnum& state, bool& parentUnspecified) const;

    bool ShouldReport() const { return AreNotificationsEnabled() && HasObservers(); }
    // A filter of the context's creator; null (every setting) without one.
    std::unique_ptr<AttributeFilter> CreateImportFilter() const;
    // Fills a list made by the walk with the setting's initial members.
    void FillCreatedList(const SettingIdentifier& path, const SettingId& setting, const ListOfValuesItemId* item,
                         ListValue& list, bool parentUnspecified);
    // The list of values that holds the path's items, without creating.
    ListOfValues* FindListOfValues(const SettingIdentifier& path);
    // The members below a list whose logical state changed; the lists are
    // shown to the supported-feature manager, if any, on the way.
    void CollectLogicalStateChanges(const SettingIdentifier& path, const ListValue& list, bool unspecifiedNow,
                                    const AttributeFilter* filter, bool handListToManager,
                                    SetOfSettingIds& valueChanged, SetOfSettingIds& parentSpecified) const;

    void NoteWrite() { ++m_revision; }
    // The root list for the const lookups, which only read through it.
    ListValue& RootListForReading() const { return m_pRoot->GetAttributeValue()->GetListValue(); }
    // The lookups of FindValue and FindAttribute, for both forms.
    AttributeValue* FindValueInTree(const SettingIdentifier& path, bool& parentUnspecified) const;
    Attribute* FindAttributeInTree(const SettingIdentifier& path, bool& parentUnspecified) const;

    std::unique_ptr<Attribute> m_pRoot;
    std::uint64_t m_revision = 0;
    mutable SettingIdCache m_featureListCache;
    bool m_bNotificationsPermanentlyDisabled = false;
    bool m_bReadOnly = false;
};
