/*
 * Reads, compares and creates values in a tree of attribute lists that hangs from one root node. A
 * path is resolved by FindOrCreateParentList, which finds the list that holds the path's leaf; the
 * lookups, typed getters and list getters then take the value from that list. Along the way a
 * parentUnspecified flag gathers whether a list above the value is unspecified, and the getters
 * turn it into the state they return. Routes that create nodes or hand out changeable ones call
 * NoteWrite before they touch the tree.
 */
#include "datamodel/datamodeldll/settings.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "constraintengine/contextset.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/listitemoptionvalue.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSettingsSource = "datamodel/datamodeldll/settings";

// Fills values, emptied first, with the items of the list that are of the
// given kind, converted, in item order.
template <class Item, class Out, class Convert>
void CollectItems(const ListOfValues& list, AttributeValue::AttributeValueEnum kind, std::vector<Out>& values,
                  Convert convert)
{
    // Emptying comes first, so a list without a matching item leaves values empty instead of
    // holding older content.
    values.clear();
    const std::uint64_t size = list.GetSize();
    for (std::uint32_t position = 0; position < size; ++position) {
        const AttributeValue* item = list.GetAttributeValueByIndex(position);
        // The kind is compared before the cast, because a list may hold items of several kinds.
        // Null items and items of another kind are skipped, so a position in values need not equal
        // the item's position in the list: if item 0 is of another kind, item 1 lands at
        // values[0].
        if (item != nullptr && item->GetAttributeValueType() == kind) {
            values.push_back(convert(static_cast<const Item&>(*item)));
        }
    }
}

// The members of the media collection, whose paths run through it.
bool IsMediaColMember(DataModelIds::tagFeatureEnum feature)
{
    switch (static_cast<int>(feature)) {
    case 163:
    case 164:
    case 168:
    case 193:
    case 238:
    case 443:
    case 444:
    case 483:
    case 578:
    case 711:
    case 732:
        return true;
    default:
        // Both ends belong to the range: 174 and 185 answer true, 173 and 186 answer false.
        return feature >= 174 && feature <= 185;
    }
}

bool EndsWithFeature(const SettingIdentifier& path, DataModelIds::tagFeatureEnum feature)
{
    // The job path is ruled out before the leaf feature is asked for.
    return !path.IsFeatJob() && path.GetLeafFeatureEnum() == feature;
}

SettingValueStateEnum StateOf(const AttributeValue& value, bool parentUnspecified)
{
    // An unspecified parent outweighs the value's own state: a specified value below an
    // unspecified list counts as unspecified. SETTING_ABSENT is not produced here, so callers must
    // deal with a missing value first.
    return parentUnspecified || !value.IsSpecified() ? SETTING_UNSPECIFIED : SETTING_SPECIFIED;
}

// The path of item 0 when the path names a whole list-of-values setting.
SettingIdentifier WithItemZeroForWholeList(const SettingIdentifier& path)
{
    SettingIdentifier result(path);
    // Just a path that ends on the list setting itself is extended. A path to list L becomes L
    // with item 0, while a path that already ends in item 3 of L, a capability path and the job
    // path come back unchanged.
    if (!path.IsFeatJob() && path.IsFeatureIdentifier() && !path.IsLeafAListOfValuesItemId() &&
        path.IsLeafListOfValuesParentSetting()) {
        result.PushListOfValuesItemId(0u);
    }
    return result;
}

// One branch of the walk along a path's values: the member of step `step`
// in list. Every value the last step reaches is handed to visit, which
// answers whether the walk goes on; the answer is false once it stopped.
template <class Visit>
bool VisitValuesAlongSteps(const ListValue& list, const std::vector<SettingIdentifier>& steps, std::size_t step,
                           Visit& visit)
{
    // The walk is depth first, one step per recursion level. The return value carries nothing but
    // visit's wish to go on: a branch that leads nowhere still answers true, so that the caller's
    // loop moves to the next item.
    const SettingIdentifier& here = steps[step];
    const Attribute* member = list.GetAttribute(FeatureId(here.GetLeafFeatureEnum()));
    if (member == nullptr) {
        // A missing member ends this branch, not the whole walk, since a sibling item may still
        // have it.
        return true;
    }
    const AttributeValue* value = member->GetAttributeValue();
    if (value == nullptr || !value->IsSpecified()) {
        return true;
    }
    const bool lastStep = step + 1 == steps.size();
    // A list of values is opened up when more steps follow or when the last step names an item.
    // The index in the path is not read: a path to item 3 visits the same values as a path to item
    // 0. A last step that names no item hands over the list as one value.
    if (value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES &&
        (!lastStep || here.IsLeafAListOfValuesItemId())) {
        const auto& items = static_cast<const ListOfValues&>(*value);
        // No size is asked for; the first position without an attribute ends the loop. An item
        // that exists but has no value is passed over and the loop goes on.
        for (std::uint32_t position = 0;; ++position) {
            const Attribute* item = items.TryGetAttributeByIndex(position);
            if (item == nullptr) {
                return true;
            }
            const AttributeValue* itemValue = item->GetAttributeValue();
            if (itemValue == nullptr) {
                continue;
            }
            // On the last step an item is handed to visit whether or not it is specified, unlike
            // the member value above, which had to be specified. On earlier steps an item that is
            // not a list cannot hold the next step and is skipped.
            if (lastStep) {
                if (!visit(*itemValue)) {
                    return false;
                }
            } else if (itemValue->IsList() &&
                       !VisitValuesAlongSteps(itemValue->GetListValue(), steps, step + 1, visit)) {
                return false;
            }
        }
    }
    if (lastStep) {
        return visit(*value);
    }
    return VisitValuesAlongSteps(value->GetListValue(), steps, step + 1, visit);
}

// The values held along the path from the root list, every item of a list
// of values on the way taken in turn, until visit answers false.
template <class Visit>
void VisitValuesAlongPath(const ListValue& root, const SettingIdentifier& path, Visit visit)
{
    // With item 0 appended, a path to a whole list reaches the list's items one by one instead of
    // the list as a single value.
    const SettingIdentifier walked = WithItemZeroForWholeList(path);
    // The job path has no step to walk, so visit is not called for it and steps[0] is not read.
    if (walked.IsFeatJob()) {
        return;
    }
    std::vector<SettingIdentifier> steps;
    walked.GetComponents(steps);
    VisitValuesAlongSteps(root, steps, 0, visit);
}

}  // namespace

// ---- Construction ----

Settings::Settings(const SettingsContext& context)
    : SettingsContext(context),
      m_pRoot(new Attribute(FeatureId(DataModelIds::FEATURE_ENUM_TKDV_JOB),
                            std::unique_ptr<AttributeValue>(new ListOfAttributes()))),
      m_featureListCache("Feature List Caches")
{
}

// The copy allocates a root node of its own through the Attribute copy constructor, so the two
// objects do not share the root pointer. The feature list cache is copied along with it.
Settings::Settings(const Settings& other)
    : SettingsContext(other), m_pRoot(new Attribute(*other.m_pRoot)), m_featureListCache(other.m_featureListCache)
{
}

// The tree goes before the context it reports through.
Settings::~Settings() = default;

// ---- Lookups ----

ListValue* Settings::FindOrCreateParentList(ListValue& root, const SettingIdentifier& path,
                                            TvkUniquePtr<ListOfValuesItemId>& leafItem, bool descendWithoutItem,
                                            bool& parentUnspecified) const
{
    // Without creation the walk changes nothing.
    bool createdInSpecifiedParent = false;
    // With create false the callee skips NoteWrite and keeps creating false on each level of its
    // recursion, so the branches that add nodes are not entered.
    return const_cast<Settings*>(this)->FindOrCreateParentList(root, path, leafItem, descendWithoutItem, false,
                                                               createdInSpecifiedParent, parentUnspecified);
}

ListValue* Settings::FindOrCreateParentList(ListValue& root, const SettingIdentifier& path,
                                            TvkUniquePtr<ListOfValuesItemId>& leafItem, bool descendWithoutItem,
                                            bool create, bool& createdInSpecifiedParent, bool& parentUnspecified)
{
    // The result is the list in which the leaf is to be looked up, not the leaf's own value.
    // leafItem receives the item at the end of the path, and what is left of it after the walk is
    // for the caller to look up in that list.
    if (create) {
        NoteWrite();
    }
    const SettingId& leaf = path.GetSetting(leafItem);
    if (path.IsFeatJob()) {
        return &root;
    }
    // Creation needs both the caller's request and MayCreate(). If the latter refuses, the call
    // works as a plain lookup and a missing parent gives nullptr.
    const bool creating = create && MayCreate();
    ListValue* list = &root;
    const SettingIdentifier parentPath = path.GetContextCopy();
    // Parents are settled from the top down. For a path A, B, C the call first runs for the
    // context A, B, which in turn runs for A, whose context is the job and ends the recursion. A
    // nullptr from any level is passed straight down.
    if (!parentPath.IsFeatJob()) {
        TvkUniquePtr<ListOfValuesItemId> parentItem;
        ListValue* holding = FindOrCreateParentList(root, parentPath, parentItem, true, create,
                                                    createdInSpecifiedParent, parentUnspecified);
        if (holding == nullptr) {
            return nullptr;
        }
        // The flag goes from false to true and is not cleared on the way, so one unspecified list
        // marks all that lies below it. The root is left out of this test.
        if (holding != &root && !parentUnspecified && !holding->IsSpecified()) {
            parentUnspecified = true;
        }
        const SettingId& parentSetting = parentPath.GetSetting();
        // Resolving consumes the item; the initial value still needs it.
        TvkUniquePtr<ListOfValuesItemId> parentItemCopy(
            parentItem ? new ListOfValuesItemId(parentItem->GetItemIndex()) : nullptr);
        const std::unique_ptr<AttributeId> parentId =
            parentSetting.GetAttributeId().ResolveToSpecificAttributeId(parentItem);
        Attribute* parentNode = holding->GetAttribute(*parentId);
        if (parentNode != nullptr) {
            AttributeValue* parentValue = parentNode->GetAttributeValue();
            // A node that is there but has no value gives nullptr even when creating; new lists
            // are made for missing nodes only.
            if (parentValue == nullptr) {
                return nullptr;
            }
            list = &parentValue->GetListValue();
        } else {
            if (!creating) {
                return nullptr;
            }
            ListValue& child = holding->AddListAttribute(*parentId, parentSetting.GetSyntax());
            // In a list of values the new child is a new item, so the list itself has changed too.
            // Creating item 2 of L first reports L, with the item cut from the path, and then,
            // below a specified parent, L with item 2. The first report does not depend on
            // parentUnspecified.
            if (holding->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
                TvkUniquePtr<ListOfValuesItemId> dropped;
                ReportValueChanged(parentPath.GetWithoutLeafListOfValuesItemId(dropped));
            }
            // Filling comes before the reports below, so that the children they cover are already
            // in the list. The item copy is passed because parentItem was used up when the id was
            // resolved.
            if (child.GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
                FillCreatedList(parentPath, parentSetting, parentItemCopy.get(), child, parentUnspecified);
            }
            if (!parentUnspecified) {
                ReportValueChanged(parentPath);
                ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren(parentPath, child, true, true);
            }
            list = &child;
        }
        // This test counts the root as well, which the one before the lookup leaves out. An
        // unspecified root therefore marks the result, but does not hold back the reports for a
        // list just created in it.
        if (!parentUnspecified && !holding->IsSpecified()) {
            parentUnspecified = true;
        }
    }
    // The leaf can itself sit in lists nested inside the list found so far, and its nested id
    // knows the way through them. The lookup route adds nothing; the other one also fills a record
    // of the list it made.
    const NestedAttributeId& nested = leaf.GetNestedAttributeId();
    if (!creating) {
        return nested.GetNestedListValue(*list, leafItem, descendWithoutItem, parentUnspecified);
    }
    NestedListRecord record;
    ListValue* result = nested.GetOrCreateNestedListValue(*list, leafItem, descendWithoutItem, true,
                                                          createdInSpecifiedParent, &record, parentUnspecified);
    // createdInSpecifiedParent is shared by all levels of the recursion and may have been set
    // further up. The record is fresh for this level, so it is asked as well; otherwise a list
    // made by an outer level could be reported again here.
    if (result != nullptr && createdInSpecifiedParent && record.pListAttributeId && record.bCreatedInSpecifiedParent) {
        // The created list is named relative to the setting parent of path. If there is none, an
        // empty identifier serves as the context.
        TvkUniquePtr<SettingIdentifier> parent = path.GetSettingParent();
        const SettingIdentifier listPath =
            BuildSettingIdentifierInContext(parent ? *parent : SettingIdentifier(), *record.pListAttributeId, false);
        ReportValueChanged(listPath);
        ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren(listPath, *result, true, true);
    }
    return result;
}

ListValue& Settings::CreateParentLists(const SettingIdentifier& path, TvkUniquePtr<ListOfValuesItemId>& leafItem,
                                       bool descendWithoutItem, bool& createdInSpecifiedParent,
                                       bool& parentUnspecified)
{
    // The write is noted before GetRootList() is called. FindOrCreateParentList notes it again on
    // each level, so NoteWrite has to bear repeated calls.
    NoteWrite();
    ListValue* list = FindOrCreateParentList(GetRootList(), path, leafItem, descendWithoutItem, true,
                                             createdInSpecifiedParent, parentUnspecified);
    // The null result becomes an exception here, so callers get a reference they need not test. It
    // occurs when a parent is missing and MayCreate() refuses, or when a parent node has no value.
    if (list == nullptr) {
        ThrowTavikException<ExceptionFeatureNotFound>(kSettingsSource, __LINE__, "Settings::CreateParentLists");
    }
    return *list;
}

const AttributeValue* Settings::FindValue(const SettingIdentifier& path, bool& parentUnspecified) const
{
    return FindValueInTree(path, parentUnspecified);
}

AttributeValue* Settings::FindValue(const SettingIdentifier& path, bool& parentUnspecified)
{
    // The returned pointer lets the caller change the value, so the write is noted even if the
    // caller only reads. Code that just looks should go through the const overload.
    NoteWrite();
    return FindValueInTree(path, parentUnspecified);
}

AttributeValue* Settings::FindValueInTree(const SettingIdentifier& path, bool& parentUnspecified) const
{
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    ListValue* list = FindOrCreateParentList(RootListForReading(), path, leafItem, true, parentUnspecified);
    if (list == nullptr) {
        return nullptr;
    }
    const AttributeId& id = path.GetSetting().GetAttributeId();
    const AttributeId* lookup = &id;
    // For an item path the generic id is replaced by the concrete item. An empty leafItem means
    // that no item is left to look up after the walk, so the list it reached is itself the value.
    if (id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID) {
        if (!leafItem) {
            return list;
        }
        lookup = leafItem.get();
    }
    Attribute* member = list->GetAttribute(*lookup);
    if (member == nullptr) {
        // The walk returns the root list for the job path, and the root does not list itself as a
        // member. A miss on the job's own id therefore means the root list; any other miss means
        // that there is no value.
        const bool isRoot = lookup->GetAttributeIdType() == AttributeId::ATTRID_FEATURE &&
                            static_cast<const FeatureId&>(*lookup).GetFeatureEnum() ==
                                DataModelIds::FEATURE_ENUM_TKDV_JOB;
        return isRoot ? list : nullptr;
    }
    AttributeValue* value = member->GetAttributeValue();
    // The walk has judged the lists further up; the list that holds the member is judged here. It
    // does not count as a parent when it is the value itself.
    if (value != list && !list->IsSpecified()) {
        parentUnspecified = true;
    }
    return value;
}

const Attribute* Settings::FindAttribute(const SettingIdentifier& path, bool& parentUnspecified) const
{
    return FindAttributeInTree(path, parentUnspecified);
}

Attribute* Settings::FindAttribute(const SettingIdentifier& path, bool& parentUnspecified)
{
    // As with FindValue, the changeable node is handed out only after the write is noted.
    NoteWrite();
    return FindAttributeInTree(path, parentUnspecified);
}

Attribute* Settings::FindAttributeInTree(const SettingIdentifier& path, bool& parentUnspecified) const
{
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    ListValue* list = FindOrCreateParentList(RootListForReading(), path, leafItem, true, parentUnspecified);
    if (list == nullptr) {
        return nullptr;
    }
    const std::unique_ptr<AttributeId> id = path.GetSetting().GetAttributeId().ResolveToSpecificAttributeId(leafItem);
    // Unlike in FindValueInTree, a miss is final here, even for the job's id. Callers that want
    // the root list must use FindValue.
    Attribute* member = list->GetAttribute(*id);
    if (member != nullptr && !list->IsSpecified()) {
        parentUnspecified = true;
    }
    return member;
}

bool Settings::IsSettingSpecified(const SettingIdentifier& path) const
{
    bool parentUnspecified = false;
    const AttributeValue* value = FindValue(path, parentUnspecified);
    // All three are needed: the value exists, no list above it is unspecified, and it is specified
    // itself.
    return value != nullptr && !parentUnspecified && value->IsSpecified();
}

std::uint64_t Settings::GetNumberOfListItems(const SettingIdentifier& path) const
{
    bool parentUnspecified = false;
    const AttributeValue* value = FindValue(path, parentUnspecified);
    // A missing value and one that is not a list both count as 0. The specified state is not
    // looked at, so an unspecified list still reports its size.
    return value != nullptr && value->IsList() ? value->GetListValue().GetSize() : 0;
}

ContextSet Settings::GetContextsOfSetting(const SettingIdentifier& path) const
{
    ContextSet contexts;
    bool parentUnspecified = false;
    const AttributeValue* value = FindValue(path, parentUnspecified);
    if (value == nullptr || !value->IsList()) {
        return contexts;
    }
    const ListValue& list = value->GetListValue();
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        // Only direct members are added; lists inside them are not entered. A missing path or a
        // value that is not a list gives an empty set.
        if (const Attribute* member = list.GetAttribute(*it)) {
            contexts.Add(BuildSettingIdentifierInContext(path, member->GetAttributeId(), false));
        }
    }
    return contexts;
}

SettingIdentifier Settings::BuildSettingIdentifierInContext(const SettingIdentifier& parent, const AttributeId& member,
                                                            bool useCorrespondingFeature) const
{
    switch (member.GetAttributeIdType()) {
    case AttributeId::ATTRID_FEATURE: {
        // Taken as a copy because the next step may swap it for the corresponding parent feature.
        // If there is no such feature, the original one stays.
        FeatureId feature(static_cast<const FeatureId&>(member));
        if (useCorrespondingFeature && feature.GetParentTypeEnum() == DataModelIds::E_CPSS_XXX_CONTEXT_PARENT) {
            if (std::unique_ptr<FeatureId> corresponding =
                    feature.TryToGetParentFeatureCorrespondingToThisContextFeature()) {
                feature = *corresponding;
            }
        }
        SettingIdentifier result(parent);
        // Members of the media collection get it inserted once. For parent P and feature 163 the
        // result is P, media collection, 163; if P already ends in the media collection, only 163
        // is added. Adding the media collection to a path that ends in it leaves the path as it
        // was.
        const bool endsWithMediaCol = EndsWithFeature(parent, DataModelIds::FEATURE_ENUM_MEDIA_COL);
        if (IsMediaColMember(feature.GetFeatureEnum()) && !endsWithMediaCol) {
            result.PushFeature(DataModelIds::FEATURE_ENUM_MEDIA_COL);
        }
        if (!(endsWithMediaCol && feature.GetFeatureEnum() == DataModelIds::FEATURE_ENUM_MEDIA_COL)) {
            result.PushFeature(feature);
        }
        return result;
    }
    case AttributeId::ATTRID_CAPABILITY: {
        const auto& capability = static_cast<const CapabilityId&>(member);
        // This form needs a feature path below the job as context. Every other combination takes
        // the plain constructor.
        if (GetSettingsKind() == DataModelIds::SETTINGS_CBRS && parent.IsFeatureIdentifier() && !parent.IsFeatJob()) {
            return SettingIdentifier::CreateCapabilityIdWithContextWithNonZeroItemIds(parent, capability);
        }
        return SettingIdentifier(parent, capability);
    }
    case AttributeId::ATTRID_ITEMID: {
        SettingIdentifier result(parent);
        result.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(member).GetItemIndex());
        return result;
    }
    default:
        return SettingIdentifier();
    }
}

void Settings::CollectSettingIdsOfList(const SettingIdentifier& path, const ListValue& list,
                                       SetOfSettingIds& settings) const
{
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        const Attribute* member = list.GetAttribute(*it);
        if (member == nullptr) {
            continue;
        }
        SettingIdentifier memberPath = BuildSettingIdentifierInContext(path, member->GetAttributeId(), false);
        const AttributeValue* value = member->GetAttributeValue();
        // Nested lists are collected before the member's own path goes in, because the insert
        // moves memberPath away. The set is only added to, and the path of the starting list is
        // not inserted by this method.
        if (value != nullptr && value->IsList()) {
            CollectSettingIdsOfList(memberPath, value->GetListValue(), settings);
        }
        settings.InsertSetting(std::move(memberPath));
    }
}

void Settings::GetSpecifiedStatusFeatures(const SettingIdentifier& path, std::set<FeatureId>& features) const
{
    // Cleared before the first return, so each early exit leaves an empty set.
    features.clear();
    const FeaturePolicies* policies = GetFeaturePolicies();
    if (policies == nullptr) {
        return;
    }
    bool parentUnspecified = false;
    // For a path to a whole list the members of item 0 are examined; the other items play no part.
    const AttributeValue* value = FindValue(WithItemZeroForWholeList(path), parentUnspecified);
    if (value == nullptr || parentUnspecified || !value->IsSpecified() ||
        value->GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return;
    }
    const ListValue& list = value->GetListValue();
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        const Attribute* member = list.GetAttribute(*it);
        if (member == nullptr || member->GetAttributeId().GetAttributeIdType() != AttributeId::ATTRID_FEATURE) {
            continue;
        }
        const auto& feature = static_cast<const FeatureId&>(member->GetAttributeId());
        const AttributeValue* memberValue = member->GetAttributeValue();
        if (memberValue != nullptr && memberValue->IsSpecified() && policies->IsStatusFeature(feature)) {
            features.insert(feature);
        }
    }
}

void Settings::CollectValuesAtPath(const SettingIdentifier& path, SetOfAttributeValues& values) const
{
    values.clear();
    VisitValuesAlongPath(GetRootList(), path, [&values](const AttributeValue& value) {
        // The set gets clones, so its values do not point into the tree and later changes to the
        // tree do not reach them.
        values.insert(TvkSharedPtr<const AttributeValue>(value.Clone().release()));
        return true;
    });
}

bool Settings::HoldsValueAtPath(const SettingIdentifier& path) const
{
    bool held = false;
    VisitValuesAlongPath(GetRootList(), path, [&held](const AttributeValue&) {
        held = true;
        // Answering false stops the walk at the first value, so the remaining items are not
        // visited.
        return false;
    });
    return held;
}

void Settings::CollectFeatureIdsOfList(const ListOfValues& list, SetOfSharedFeatureIds& features)
{
    const std::uint64_t size = list.GetSize();
    for (std::uint32_t position = 0; position < size; ++position) {
        // Found features are added to what the set already holds. The id type is checked before
        // the shared pointer cast, so option values that carry another kind of id are left out.
        const OptionValue* value = TryListItemOptionValue(list, position);
        if (value != nullptr && value->GetValue().GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
            features.insert(value->GetFeatureIdValueAsSharedPtr(SHARED_PTR_STATIC_CAST));
        }
    }
}

// ---- Typed getters ----

const AttributeValue* Settings::FindValueOfKind(const SettingIdentifier& path, AttributeValue::AttributeValueEnum kind,
                                                SettingValueStateEnum& state) const
{
    bool parentUnspecified = false;
    const Attribute* node = FindAttribute(path, parentUnspecified);
    const AttributeValue* value = node != nullptr ? node->GetAttributeValue() : nullptr;
    // A value of another kind is reported just like a missing one. This check is what the
    // static_casts in the typed getters rest on: they get either nullptr or a value of the kind
    // they asked for. state is set on both ways out.
    if (value == nullptr || value->GetAttributeValueType() != kind) {
        state = SETTING_ABSENT;
        return nullptr;
    }
    state = StateOf(*value, parentUnspecified);
    return value;
}

// A missing value resets the output to null, while the getters below that fill a plain variable
// leave it alone.
SettingValueStateEnum Settings::GetOptionValuePtr(const SettingIdentifier& path,
                                                  std::unique_ptr<AttributeId>& value) const
{
    SettingValueStateEnum state;
    const auto* option = static_cast<const OptionValue*>(FindValueOfKind(path, AttributeValue::AVTE_OPTION, state));
    value = option != nullptr ? option->GetValue().Clone() : nullptr;
    return state;
}

SettingValueStateEnum Settings::GetOptionValue(const SettingIdentifier& path, ValueId& value) const
{
    SettingValueStateEnum state;
    const auto* option = static_cast<const OptionValue*>(FindValueOfKind(path, AttributeValue::AVTE_OPTION, state));
    // An option can hold an id that is not a ValueId. That also counts as absent here, even if
    // FindValueOfKind found the option specified; GetOptionValuePtr does return such an id.
    if (option == nullptr || option->GetValue().GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        return SETTING_ABSENT;
    }
    value = option->GetValueIdValueStaticCast();
    return state;
}

// The output is written whenever a value of the right kind exists, including when the state is
// SETTING_UNSPECIFIED. Only on SETTING_ABSENT does it keep the caller's content, so the state must
// be checked before the output is used. The scalar getters that follow work the same way.
SettingValueStateEnum Settings::GetIntegerValue(const SettingIdentifier& path, std::int32_t& value) const
{
    SettingValueStateEnum state;
    if (const auto* found = static_cast<const IntegerValue*>(FindValueOfKind(path, AttributeValue::AVTE_INTEGER, state))) {
        value = found->GetValue();
    }
    return state;
}

SettingValueStateEnum Settings::GetDimensionValue(const SettingIdentifier& path, Dimension& value) const
{
    SettingValueStateEnum state;
    if (const auto* found =
            static_cast<const DimensionValue*>(FindValueOfKind(path, AttributeValue::AVTE_DIMENSION, state))) {
        value = found->GetValue();
    }
    return state;
}

SettingValueStateEnum Settings::GetStringValue(const SettingIdentifier& path, CXString& value) const
{
    SettingValueStateEnum state;
    if (const auto* found = static_cast<const StringValue*>(FindValueOfKind(path, AttributeValue::AVTE_STRING, state))) {
        value = found->GetValue();
    }
    return state;
}

SettingValueStateEnum Settings::GetBooleanValue(const SettingIdentifier& path, bool& value) const
{
    SettingValueStateEnum state;
    if (const auto* found =
            static_cast<const BooleanValue*>(FindValueOfKind(path, AttributeValue::AVTE_BOOLEAN, state))) {
        value = found->GetValue();
    }
    return state;
}

// Both bounds are written together or not at all, and they are passed on as the value returns
// them, without sorting here.
SettingValueStateEnum Settings::GetRangeOfIntegerValue(const SettingIdentifier& path, std::int32_t& low,
                                                       std::int32_t& high) const
{
    SettingValueStateEnum state;
    if (const auto* found = static_cast<const RangeOfIntegerValue*>(
            FindValueOfKind(path, AttributeValue::AVTE_RANGEOFINTEGER, state))) {
        low = found->GetLowerBound();
        high = found->GetUpperBound();
    }
    return state;
}

SettingValueStateEnum Settings::GetRangeOfDimensionValue(const SettingIdentifier& path, Dimension& low,
                                                         Dimension& high) const
{
    SettingValueStateEnum state;
    if (const auto* found = static_cast<const RangeOfDimensionValue*>(
            FindValueOfKind(path, AttributeValue::AVTE_RANGEOFDIMENSION, state))) {
        low = found->GetLowerBound();
        high = found->GetUpperBound();
    }
    return state;
}

SettingValueStateEnum Settings::GetDateTimeValue(const SettingIdentifier& path, UtcTime& value) const
{
    SettingValueStateEnum state;
    if (const auto* found =
            static_cast<const DateTimeValue*>(FindValueOfKind(path, AttributeValue::AVTE_DATETIME, state))) {
        value = found->GetValue();
    }
    return state;
}

// This getter goes through FindValue and accepts any kind, so it can also return a whole list or,
// for the job path, the root list. The caller owns the clone.
SettingValueStateEnum Settings::GetAttributeValue(const SettingIdentifier& path,
                                                  std::unique_ptr<AttributeValue>& value) const
{
    bool parentUnspecified = false;
    const AttributeValue* found = FindValue(path, parentUnspecified);
    if (found == nullptr) {
        value.reset();
        return SETTING_ABSENT;
    }
    value = found->Clone();
    return StateOf(*found, parentUnspecified);
}

// ---- List getters ----

const ListOfValues* Settings::FindItemList(const SettingIdentifier& path, AttributeValue::AttributeValueEnum itemKind,
                                           SettingValueStateEnum& state, bool& parentUnspecified) const
{
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    const ListValue* list =
        FindOrCreateParentList(RootListForReading(), path, leafItem, true, parentUnspecified);
    // The list wanted is the one the walk ends in, not a member of it, so no lookup with leafItem
    // follows.
    if (list == nullptr || list->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES) {
        state = SETTING_ABSENT;
        return nullptr;
    }
    const auto* items = static_cast<const ListOfValues*>(list);
    // A list with item syntax AVTE_UNSPECIFIED passes for any itemKind, which is why CollectItems
    // still checks each item. A list of strings asked for as resolutions is reported as absent.
    if (items->GetItemSyntax() != AttributeValue::AVTE_UNSPECIFIED && items->GetItemSyntax() != itemKind) {
        state = SETTING_ABSENT;
        return nullptr;
    }
    state = StateOf(*items, parentUnspecified);
    return items;
}

SettingValueStateEnum Settings::GetListOfValuesReference(const SettingIdentifier& path,
                                                         ListOfValuesSettingsReference& reference) const
{
    SettingValueStateEnum state;
    bool parentUnspecified = false;
    const ListOfValues* list = FindItemList(path, AttributeValue::AVTE_OPTION, state, parentUnspecified);
    // The reference is rebuilt even when no list was found, then around a null pointer, so nothing
    // of the caller's earlier reference remains.
    reference = ListOfValuesSettingsReference(const_cast<ListOfValues*>(list), parentUnspecified);
    return state;
}

SettingValueStateEnum Settings::GetListOfFeaturesReference(const SettingIdentifier& path,
                                                           ListOfFeaturesSettingsReference& reference) const
{
    SettingValueStateEnum state;
    bool parentUnspecified = false;
    const ListOfValues* list = FindItemList(path, AttributeValue::AVTE_OPTION, state, parentUnspecified);
    reference = ListOfFeaturesSettingsReference(*this, path, const_cast<ListOfValues*>(list), parentUnspecified);
    return state;
}

SettingValueStateEnum Settings::GetListOfResolutionsValue(const SettingIdentifier& path,
                                                          std::vector<Resolution>& values) const
{
    SettingValueStateEnum state;
    bool parentUnspecified = false;
    const ListOfValues* list = FindItemList(path, AttributeValue::AVTE_RESOLUTION, state, parentUnspecified);
    // An absent list leaves values untouched, whereas a list that is found but empty clears it.
    // The same holds for the other getters that fill a vector.
    if (list == nullptr) {
        return state;
    }
    CollectItems<ResolutionValue>(*list, AttributeValue::AVTE_RESOLUTION, values, [](const ResolutionValue& item) {
        // The cross feed value goes first, then the feed value.
        return Resolution(item.GetCrossFeedValue(), item.GetFeedValue(), item.GetUnits());
    });
    return state;
}

SettingValueStateEnum Settings::GetListOfStringsValue(const SettingIdentifier& path,
                                                      std::vector<CXString>& values) const
{
    SettingValueStateEnum state;
    bool parentUnspecified = false;
    const ListOfValues* list = FindItemList(path, AttributeValue::AVTE_STRING, state, parentUnspecified);
    if (list == nullptr) {
        return state;
    }
    CollectItems<StringValue>(*list, AttributeValue::AVTE_STRING, values,
                              [](const StringValue& item) { return item.GetValue(); });
    return state;
}

SettingValueStateEnum Settings::GetListOfRangesOfIntegerValue(const SettingIdentifier& path,
                                                              std::vector<RangeOfInteger>& values) const
{
    SettingValueStateEnum state;
    bool parentUnspecified = false;
    const ListOfValues* list = FindItemList(path, AttributeValue::AVTE_RANGEOFINTEGER, state, parentUnspecified);
    if (list == nullptr) {
        return state;
    }
    // RangeOfInteger puts the smaller bound first.
    CollectItems<RangeOfIntegerValue>(
        *list, AttributeValue::AVTE_RANGEOFINTEGER, values,
        [](const RangeOfIntegerValue& item) { return RangeOfInteger(item.GetLowerBound(), item.GetUpperBound()); });
    return state;
}

// ---- Comparisons ----

bool Settings::AreSubtreesEqual(const SettingIdentifier& a, const SettingIdentifier& b) const
{
    return AreSubtreesEqualExcept(a, b, {});
}

bool Settings::AreSubtreesEqualExcept(const SettingIdentifier& a, const SettingIdentifier& b,
                                      const std::vector<TvkSharedPtr<SettingId>>& ignored) const
{
    bool aParentUnspecified = false;
    bool bParentUnspecified = false;
    const AttributeValue* first = FindValue(a, aParentUnspecified);
    const AttributeValue* second = FindValue(b, bParentUnspecified);
    if (first == nullptr && second == nullptr) {
        return true;
    }
    // Missing, unspecified and below an unspecified parent all count as the same vacancy. A
    // missing a equals a b that is present but unspecified, while a missing a and a specified b
    // differ. From here on both pointers are known to be set.
    const bool firstVacant = first == nullptr || aParentUnspecified || !first->IsSpecified();
    const bool secondVacant = second == nullptr || bParentUnspecified || !second->IsSpecified();
    if (firstVacant || secondVacant) {
        return firstVacant && secondVacant;
    }
    if (first->GetAttributeValueType() != second->GetAttributeValueType()) {
        return false;
    }
    // The ignored settings matter only when two lists are compared; two plain values are compared
    // in full.
    if (!first->IsList()) {
        return first->IsEqual(*second);
    }
    std::vector<TvkSharedPtr<AttributeId>> excluded;
    // The caller's vector keeps the ids alive during the call, so this local one needs only their
    // addresses, seen as AttributeId.
    excluded.reserve(ignored.size());
    for (const TvkSharedPtr<SettingId>& setting : ignored) {
        excluded.emplace_back(static_cast<AttributeId*>(setting.get()), false);
    }
    return first->GetListValue().IsEqualExcludingAttributeIds(second->GetListValue(), excluded, true);
}
