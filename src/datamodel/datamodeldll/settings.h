// One instance of the data model's settings (the current job settings, the
// capabilities, the CBR settings, defaults, temporary copies): a tree of
// Attribute nodes under one root whose value is a list of attributes. Every
// setting is addressed by its SettingIdentifier path from that root.
//
// This file holds the object, its construction and copy, and every read:
// finding the list that holds a setting, finding a node or a value, and the
// typed getters. No read creates anything.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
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
    Attribute& GetRootAttribute() { return *m_pRoot; }
    const Attribute& GetRootAttribute() const { return *m_pRoot; }
    ListValue& GetRootList() { return m_pRoot->GetAttributeValue()->GetListValue(); }
    const ListValue& GetRootList() const { return m_pRoot->GetAttributeValue()->GetListValue(); }

    // Per list-of-features setting, the features its list holds. Reads
    // through a const tree fill it too.
    SettingIdCache& GetFeatureListCache() const { return m_featureListCache; }
    bool AreNotificationsPermanentlyDisabled() const { return m_bNotificationsPermanentlyDisabled; }

    // ---- Lookups ----

    // The list that holds the setting's node (for a list-of-values setting
    // with descendWithoutItem, its list of values, item or not); null when a
    // list on the way is missing. leafItem receives the path's leaf item, if
    // any. parentUnspecified, once set, stays set.
    ListValue* FindOrCreateParentList(ListValue& root, const SettingIdentifier& path,
                                      TvkUniquePtr<ListOfValuesItemId>& leafItem, bool descendWithoutItem,
                                      bool& parentUnspecified) const;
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

    void Dump() const {}

private:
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

    std::unique_ptr<Attribute> m_pRoot;
    mutable SettingIdCache m_featureListCache;
    bool m_bNotificationsPermanentlyDisabled = false;
};
