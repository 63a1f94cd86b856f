// The writes of the settings tree: every change of a setting goes through
// these operations, which create what is missing, change values inside the
// nodes' change brackets and report what changed.
#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/ifeatureslistlistener.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/customattributefilter.h"
#include "datamodel/translators/settingsimporter.h"
#include "datamodel/translators/settingsintersecter.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSettingsWritesSource = "datamodel/datamodeldll/settings";

// True for both list kinds. Applied to a setting's item syntax, it tells a list whose items are
// lists from a list of plain values.
bool IsListSyntax(AttributeValue::AttributeValueEnum syntax)
{
    return syntax == AttributeValue::AVTE_LISTOFVALUES || syntax == AttributeValue::AVTE_LISTOFATTRIBUTES;
}

// The path of the list itself when the path names one of its items. The item number split off is
// received and dropped; the callers need the list's path to report a change of the list as a
// whole.
SettingIdentifier WithoutLeafItem(const SettingIdentifier& path)
{
    TvkUniquePtr<ListOfValuesItemId> item;
    return path.GetWithoutLeafListOfValuesItemId(item);
}

// The path of item 0 when the path names a whole list-of-values setting.
SettingIdentifier WithItemZeroForWholeListOf(const SettingIdentifier& path, const SettingId& setting,
                                             const ListOfValuesItemId* item)
{
    SettingIdentifier result(path);
    // Only the path gets item 0. FillCreatedList still passes a null item to
    // CreateInitialAttributeValue, so the provider is asked about item 0 while the fallback
    // without a default stays an empty list of values.
    if (item == nullptr && !path.IsFeatJob() && setting.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES) {
        result.PushListOfValuesItemId(0u);
    }
    return result;
}

// Ends a deferral of the reports however the scope is left.
class DeferralScope {
public:
    // An empty function is allowed and makes the scope do nothing, for callers that begin a
    // deferral only in some cases.
    explicit DeferralScope(std::function<void()> end) : m_end(std::move(end)) {}
    // A copy would run the end function a second time for a single begin.
    DeferralScope(const DeferralScope&) = delete;
    DeferralScope& operator=(const DeferralScope&) = delete;
    // Runs on an early return and on an exception too. The end function must not throw, because a
    // destructor is noexcept by default and the program would be terminated.
    ~DeferralScope()
    {
        if (m_end) {
            m_end();
        }
    }

private:
    std::function<void()> m_end;
};

// Tests the content of the value, not its specified flag: an option can hold the unspecified
// option id whatever its flag says. The type is checked first, so other kinds of value answer
// false without a comparison.
bool EqualsUnspecifiedOption(const AttributeValue& value)
{
    return value.GetAttributeValueType() == AttributeValue::AVTE_OPTION &&
           value.IsEqual(OptionValue(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED)));
}

}  // namespace

// ---- Helpers ----


std::unique_ptr<AttributeFilter> Settings::CreateImportFilter() const
{
    IAttributeFilterCreator* creator = GetAttributeFilterCreator();
    // Without a creator there is no filter. The null is passed on to the importer or intersecter
    // as it is, so code that sets something on the filter has to test it first.
    if (creator == nullptr) {
        return nullptr;
    }
    return creator->CreateAttributeFilter(DataModelIds::FPE_ALL_FEATURES, GetContextsMode(),
                                          DataModelIds::IOEFE_INCLUSIVE);
}

// The common report for a changed value. The write is noted even while reporting is off; only the
// notification depends on ShouldReport.
void Settings::ReportValueChanged(const SettingIdentifier& path)
{
    NoteWrite();
    if (ShouldReport()) {
        ReportSettingChange(path, DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    }
}

// Gives a newly created list its starting members. The default is imported into the list rather
// than assigned to it, so that the members pass through the import filter.
void Settings::FillCreatedList(const SettingIdentifier& path, const SettingId& setting, const ListOfValuesItemId* item,
                               ListValue& list, bool parentUnspecified)
{
    NoteWrite();
    // The last argument accepts an unspecified default list as well, unlike the creation in
    // SetValueHelper, which passes true.
    std::unique_ptr<AttributeValue> initial =
        CreateInitialAttributeValue(WithItemZeroForWholeListOf(path, setting, item), setting, item, false);
    // The list is reported before the deferral begins, so this report is not held back with those
    // of its members.
    ReportValueChanged(path);
    BeginDeferredNotifications();
    // Made directly after the begin, so the deferral also ends when the import throws. The
    // importer lives in an inner block and is gone before the deferral ends.
    const DeferralScope deferral([this] { EndDeferredNotifications(); });
    if (initial && initial->IsList()) {
        SettingsImporter importer(CreateImportFilter(), *this, path, parentUnspecified, list);
        importer.ImportSettings(initial->GetListValue(), false);
    }
}

// Finds the list that the item operations work on. The walk also yields the item number and the
// parents' state, but neither is returned, so a caller that needs the item reads it from the path
// again. Null means that there is no such list or that it is a list of attributes.
ListOfValues* Settings::FindListOfValues(const SettingIdentifier& path)
{
    NoteWrite();
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    bool parentUnspecified = false;
    ListValue* list = FindOrCreateParentList(GetRootList(), path, leafItem, true, parentUnspecified);
    if (list == nullptr || list->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES) {
        return nullptr;
    }
    return static_cast<ListOfValues*>(list);
}

// Throws when the settings are read-only, naming the operation that was tried. The operations that
// change nodes call it before they touch the tree. SetLeafValue and the typed setters reach it
// only through the operations they call, so a value they turn down early returns without the
// exception.
void Settings::CheckWritable(const char* method) const
{
    if (m_bReadOnly) {
        ThrowTavikException<ExceptionApplicationFailure>(kSettingsWritesSource, __LINE__, method,
                                                         "the settings are read-only");
    }
}

// ---- Import ----

void Settings::ImportFrom(const Settings& other)
{
    NoteWrite();
    CheckWritable("Settings::ImportFrom");
    // Importing a tree into itself changes nothing, but a read-only tree has already thrown by
    // then.
    if (&other == this) {
        return;
    }
    m_featureListCache = other.m_featureListCache;
    SettingsImporter importer(CreateImportFilter(), *this);
    importer.ImportSettings(other);
}

// ---- The common write ----

void Settings::SetValueHelper(const SettingIdentifier& path, std::unique_ptr<AttributeValue> value, const bool* state,
                              bool itemSyntax, bool specifiedOnly, const SettingLimit* limit)
{
    // The write behind most setters. With a value it replaces or imports that value; with a null
    // value and a state it only flips the specified flag. In order, it checks the kind of value,
    // walks to the parent list, finds the node, changes or creates it, imports list contents and
    // reports. The callers here pass either a value or a state, not both.
    NoteWrite();
    CheckWritable("Settings::SetValueHelper");
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    const SettingId& setting = path.GetSetting(leafItem);
    const bool namesSetting = !leafItem;
    const AttributeValue::AttributeValueEnum uniqueSyntax = setting.GetUniqueSyntax();
    const AttributeValue::AttributeValueEnum syntax = setting.GetSyntax();
    // The kind of value the path stands for. For a list of options, the setting alone stands for a
    // list of values, and the setting with item 2 for an option. With itemSyntax the item's kind
    // is wanted even when the path carries no item.
    const AttributeValue::AttributeValueEnum expected = namesSetting ? uniqueSyntax : syntax;
    const AttributeValue::AttributeValueEnum writtenSyntax = itemSyntax ? syntax : expected;
    // A value of the wrong kind is dropped silently. This comes before the parent lists are
    // walked, so a rejected write does not leave newly created parents behind.
    if (value && value->GetAttributeValueType() != writtenSyntax) {
        return;
    }
    if (!value && state == nullptr) {
        return;
    }
    // A write of the state alone looks up the value that carries the flag, which may be the list
    // reached by the walk and not one of its members.
    const bool valueLookup = !itemSyntax && state != nullptr;
    // False only when a whole list of values is written as a value. The walk then has to stop at
    // the parent that holds the list's node, since that node is what gets looked up or created; in
    // the other cases it goes on into the list.
    const bool descendWithoutItem =
        !(!itemSyntax && state == nullptr && uniqueSyntax == AttributeValue::AVTE_LISTOFVALUES && namesSetting);

    bool createdInSpecifiedParent = false;
    bool parentUnspecified = false;
    TvkUniquePtr<ListOfValuesItemId> walkItem;
    // The result is a reference, so from here on the parent list exists. The two flags tell
    // whether it was created under specified parents and whether a parent is unspecified; both
    // steer the reports further down.
    ListValue& list = CreateParentLists(path, walkItem, descendWithoutItem, createdInSpecifiedParent, parentUnspecified);
    // The node to be written is then an item of a list of values, so adding it also changes that
    // list.
    const bool intoItems = list.GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;

    // The id a node of this write has: the setting's id resolved with the
    // leaf item, or, writing a whole list of values, the list's own node.
    std::unique_ptr<AttributeId> nodeId;
    {
        // A copy of the item number, because it may be moved into nodeId while leafItem is still
        // needed for the initial value and for the check of the new item's number.
        TvkUniquePtr<ListOfValuesItemId> item(leafItem ? new ListOfValuesItemId(leafItem->GetItemIndex()) : nullptr);
        if (itemSyntax || valueLookup) {
            nodeId = setting.GetAttributeId().ResolveToSpecificAttributeId(item);
        } else if (item) {
            nodeId = std::move(item);
        } else {
            nodeId = setting.Clone();
        }
    }

    Attribute* node = nullptr;
    AttributeValue* existing = nullptr;
    // A job path names the list reached by the walk itself. There is no node to replace, so node
    // stays null and a list value can only be imported into it.
    if (path.IsFeatJob()) {
        existing = &list;
    } else if (valueLookup) {
        const AttributeId& id = setting.GetAttributeId();
        // The setting's nodes are numbered items and the path names none of them, so the state
        // meant is that of the whole list.
        if (id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID && !leafItem) {
            existing = &list;
        } else {
            Attribute* member = list.GetAttribute(*nodeId);
            existing = member != nullptr ? member->GetAttributeValue() : nullptr;
        }
    } else {
        node = list.GetAttribute(*nodeId);
        existing = node != nullptr ? node->GetAttributeValue() : nullptr;
        // The node may sit in an unspecified list although the walk did not say so. The importer
        // has to know, since members under an unspecified parent are logically unspecified.
        if (node != nullptr && !parentUnspecified && !list.IsSpecified()) {
            parentUnspecified = true;
        }
    }

    bool changed = false;
    // Follows the value through the write: the existing one, its replacement or the one just
    // created. The import and the reports below work on target, because existing is no longer
    // valid once SetValue has replaced it.
    AttributeValue* target = existing;
    SettingIdentifier itemPath(path);
    if (existing != nullptr) {
        if (value) {
            // An existing list is not swapped out; its new contents are imported into it further
            // down. An equal value is left alone too, so writing 5 over 5 leaves changed false.
            const bool keep = node == nullptr || existing->IsList() || existing->IsEqual(*value) ||
                              (specifiedOnly && !value->IsSpecified());
            if (!keep) {
                node->SetValue(std::move(value));
                target = node->GetAttributeValue();
                changed = true;
            }
        } else if (existing->IsSpecified() != *state) {
            // Specifying an option that holds the unspecified option would give a specified
            // setting without a real choice. It takes the initial value first, provided that one
            // is also an option.
            if (*state && EqualsUnspecifiedOption(*existing)) {
                std::unique_ptr<AttributeValue> initial =
                    CreateInitialAttributeValue(path, setting, leafItem.get(), false);
                if (initial && initial->GetAttributeValueType() == existing->GetAttributeValueType()) {
                    existing->Assign(*initial);
                }
            }
            // Set after the assignment, because the initial value may itself be unspecified and
            // would otherwise decide the flag.
            existing->SetIsSpecified(*state);
            changed = true;
            // Flipping a list changes the logical state of its specified members although their
            // own flags stay the same. The flag has to be set before this call, which reads the
            // new state from the list. Under an unspecified parent nothing changes logically, so
            // nothing is reported for the members.
            if (!parentUnspecified && existing->IsList()) {
                ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren(path, existing->GetListValue(),
                                                                                     false, false);
            }
        }
    } else {
        // A missing node is an error, not a silent no-op, when the context does not allow
        // creation.
        if (!MayCreate()) {
            ThrowTavikException<ExceptionFeatureNotFound>(kSettingsWritesSource, __LINE__, "Settings::SetValueHelper");
        }
        if (!value) {
            // A state write to a missing node creates it: it gets its initial value and then the
            // state asked for. Unspecifying a setting that is not there therefore still adds a
            // node, marked unspecified.
            value = CreateInitialAttributeValue(path, setting, leafItem.get(), true);
            value->SetIsSpecified(*state);
        }
        std::unique_ptr<AttributeValue> start;
        // A list starts empty and is filled by the import below, which applies the filter to its
        // members. A plain value is moved into the node here, which leaves value null and so skips
        // that import.
        if (value->IsList()) {
            start = AttributeValueFactory::CreateAttributeValue(writtenSyntax);
        } else {
            start = std::move(value);
        }
        if (!(specifiedOnly && !start->IsSpecified())) {
            // Read now, because start is moved into the new attribute on the next line.
            const bool startIsList = start->IsList();
            std::unique_ptr<Attribute> created(new Attribute(std::move(nodeId), std::move(start)));
            // The list owns the attribute from here on; target points into the tree.
            Attribute& stored = list.AddAttribute(created);
            target = stored.GetAttributeValue();
            // A new item takes the next number of its list, which may not be
            // the one asked for: the rest of the write follows the item.
            const AttributeId& storedId = stored.GetAttributeId();
            if (intoItems && leafItem && storedId.GetAttributeIdType() == AttributeId::ATTRID_ITEMID &&
                static_cast<const ListOfValuesItemId&>(storedId).GetItemIndex() != leafItem->GetItemIndex()) {
                // When item 7 is asked for in a list with items 0 to 2, the new item becomes
                // number 3. The import and the later reports then use a path ending in 3, while
                // path still ends in 7.
                itemPath.ChangeLastListOfValuesItemId(static_cast<const ListOfValuesItemId&>(storedId));
            }
            // The list is still empty here, so this announces the new parent itself, ahead of the
            // members that the import is about to add.
            if (startIsList) {
                ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren(itemPath, target->GetListValue(),
                                                                                     true, true);
            }
            // One more item changes the list as a whole, so the list's own path is reported
            // besides the item's.
            if (intoItems) {
                ReportValueChanged(WithoutLeafItem(path));
            }
        } else {
            target = nullptr;
        }
        changed = true;
    }

    bool reported = false;
    // Lists are merged through the importer instead of being replaced, so the list node in the
    // tree stays the same object.
    if (value && value->IsList() && target != nullptr && target->IsList()) {
        std::unique_ptr<AttributeFilter> filter;
        if (limit != nullptr) {
            IAttributeFilterCreator* creator = GetAttributeFilterCreator();
            if (creator != nullptr) {
                filter = creator->CreateAttributeFilter(DataModelIds::FPE_CUSTOM_FEATURES, GetContextsMode(),
                                                        DataModelIds::IOEFE_EXCLUSIVE);
            }
            // A dynamic_cast of null gives null, so this covers a missing creator, a creator that
            // returned nothing and a filter of another type. It is also what makes the static_cast
            // below valid.
            if (dynamic_cast<CustomAttributeFilter*>(filter.get()) == nullptr) {
                filter = std::make_unique<CustomAttributeFilter>(GetFeaturePolicies(), GetContextsMode(),
                                                                 DataModelIds::IOEFE_EXCLUSIVE);
            }
            // The limited settings are left out wherever they stand; the
            // rest of the list is imported.
            auto& custom = static_cast<CustomAttributeFilter&>(*filter);
            custom.SetImportSettings(*limit);
            custom.SetExportSettings(*limit);
            custom.m_importMatch = CustomAttributeFilter::MATCH_LEAF;
            custom.m_exportMatch = CustomAttributeFilter::MATCH_LEAF;
            custom.m_importDepth = 1;
            custom.m_exportDepth = 1;
            custom.m_importCpssOnly = false;
            custom.m_exportCpssOnly = false;
            custom.m_importMatchOwn = false;
            custom.m_exportMatchOwn = false;
        } else {
            filter = CreateImportFilter();
        }
        // The filter can still be null here when no creator is attached; the importer then runs
        // without one and no value scope is set.
        if (filter) {
            filter->m_valueScope = specifiedOnly ? AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY
                                                 : AttributeFilter::VALUE_SCOPE_ALL;
        }
        SettingsImporter importer(std::move(filter), *this, itemPath, parentUnspecified, target->GetListValue());
        importer.ImportSettings(value->GetListValue(), false);
        // The list is reported whether or not the import changed any of its members.
        ReportValueChanged(itemPath);
        reported = true;
    } else if (changed) {
        ReportValueChanged(itemPath);
        reported = true;
    } else if (!AreNotificationsBeingDeferred() &&
               DeferredNotificationExists(path, DataModelIds::FEAT_CHANGE_VALUE_CHANGED)) {
        // The write changed nothing, but a value change of this path is still pending from an
        // earlier deferral that has ended, so the path is reported after all.
        ReportValueChanged(path);
        reported = true;
    }
    // Changing one plain item, such as item 2 of a list of options, also changes the value of the
    // whole list, so the list is reported too. This is left out when the items are lists
    // themselves, and when the parents were only just created under a specified parent.
    if (reported && !createdInSpecifiedParent && !namesSetting &&
        uniqueSyntax == AttributeValue::AVTE_LISTOFVALUES && !IsListSyntax(syntax)) {
        ReportValueChanged(WithoutLeafItem(path));
    }
}

// The entry for ready-made values. It turns down options that do not fit the feature, sends whole
// lists of plain items to the two replace operations and gives the rest to SetValueHelper.
// Rejected values are dropped without an exception or a report.
void Settings::SetLeafValue(const SettingIdentifier& path, std::unique_ptr<AttributeValue> value)
{
    NoteWrite();
    if (!value) {
        return;
    }
    if (value->GetAttributeValueType() == AttributeValue::AVTE_OPTION) {
        const auto& option = static_cast<const OptionValue&>(*value);
        // Options that hold another kind of id, such as the feature ids in a list of features,
        // skip these checks.
        if (option.GetValue().GetAttributeIdType() == AttributeId::ATTRID_VALUEID) {
            const ValueId& held = option.GetValueIdValueStaticCast();
            // A number the value dictionary does not know belongs to no feature.
            if (!ValueId::DoesValueIdExist(held.GetValueEnum())) {
                return;
            }
            if (!held.IsAssociatedWithAnyFeature()) {
                // A value id that is not good for every feature has to belong to the feature
                // written. A job path uses the job feature instead of a leaf feature.
                const DataModelIds::tagFeatureEnum feature =
                    path.IsFeatJob() ? DataModelIds::FEATURE_ENUM_TKDV_JOB : path.GetLeafFeatureEnum();
                if (!held.IsAssociatedWithThisFeature(FeatureId(feature))) {
                    return;
                }
            }
        }
    }
    const SettingId& setting = path.GetSetting();
    // A list of values meant for a setting with plain items replaces all items at once. An empty
    // list takes this way too and so clears the setting; a list whose first item is itself a list
    // goes on to SetValueHelper.
    if (value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES && !IsListSyntax(setting.GetSyntax())) {
        auto& items = static_cast<ListOfValues&>(*value);
        const AttributeValue* first = items.IsEmpty() ? nullptr : items.GetAttributeValueByIndex(0);
        if (first == nullptr || !first->IsList()) {
            // Read before the items are taken out, so the written list ends up with the specified
            // state of the value handed in.
            const bool state = items.IsSpecified();
            if (path.IsListOfFeaturesCapability()) {
                SetOfSharedFeatureIds features;
                items.MoveItemValuesToSet(features);
                // Lists of features have their own operation, since the feature list cache and the
                // listener have to follow the change.
                ReplaceListOfFeaturesItems(path, features, false, &state);
            } else {
                std::vector<std::unique_ptr<AttributeValue>> values;
                const std::uint64_t size = items.GetSize();
                for (std::uint32_t position = 0; position < size; ++position) {
                    if (const AttributeValue* item = items.GetAttributeValueByIndex(position)) {
                        // The items still belong to the list handed in and are only visible as
                        // const, so they are cloned. Positions without a value are skipped.
                        values.push_back(item->Clone());
                    }
                }
                items.DeleteAllAttributes();
                ReplaceListItems(path, values, false, &state);
            }
            return;
        }
    }
    // Only a list of values is meant for the setting as a whole. Any other kind is compared with
    // the setting's item syntax, even when the path carries no item number.
    const bool itemSyntax = value->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES;
    SetValueHelper(path, std::move(value), nullptr, itemSyntax, false, nullptr);
}

void Settings::SetSettingState(const SettingIdentifier& path, bool specified)
{
    NoteWrite();
    // The null value marks this as a state write. A missing setting is created with that state, or
    // raises the exception if the context may not create.
    SetValueHelper(path, nullptr, &specified, false, false, nullptr);
}

// A null value is a request to clear the setting, and what that means depends on its kind: a list
// of attributes is written as an empty one, a list of values loses its items, and a plain setting
// becomes unspecified.
void Settings::SetAttributeValue(std::unique_ptr<AttributeValue> value, const SettingIdentifier& path)
{
    NoteWrite();
    if (value) {
        SetListOfAttributesValue(path, *value);
        return;
    }
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    const SettingId& setting = path.GetSetting(leafItem);
    const AttributeValue::AttributeValueEnum uniqueSyntax = setting.GetUniqueSyntax();
    const AttributeValue::AttributeValueEnum syntax = setting.GetSyntax();
    if (uniqueSyntax == AttributeValue::AVTE_LISTOFATTRIBUTES ||
        (syntax == AttributeValue::AVTE_LISTOFATTRIBUTES && leafItem)) {
        SetListOfAttributesValue(path, ListOfAttributes());
    } else if (uniqueSyntax == AttributeValue::AVTE_LISTOFVALUES && !leafItem) {
        // The null state leaves the list's specified flag as it was; only the items go.
        if (path.IsListOfFeaturesCapability()) {
            ReplaceListOfFeaturesItems(path, SetOfSharedFeatureIds(), false, nullptr);
        } else {
            std::vector<std::unique_ptr<AttributeValue>> none;
            ReplaceListItems(path, none, false, nullptr);
        }
    } else if (path.IsFeatureIdentifier()) {
        // The value itself stays in the node; only its flag changes. Paths that are not feature
        // identifiers are left alone.
        SetSettingState(path, false);
    }
}

// Takes a value of any kind, not just a list of attributes, and SetAttributeValue relies on that.
// It clones because SetLeafValue takes ownership while the caller keeps its value.
void Settings::SetListOfAttributesValue(const SettingIdentifier& path, const AttributeValue& value)
{
    NoteWrite();
    SetLeafValue(path, value.Clone());
}

void Settings::CopyValue(const SettingIdentifier& source, const SettingIdentifier& destination)
{
    NoteWrite();
    std::unique_ptr<AttributeValue> value;
    // If the source yields no value, the null goes on to SetAttributeValue, so the destination is
    // cleared instead of keeping what it had.
    GetAttributeValue(source, value);
    SetAttributeValue(std::move(value), destination);
}

void Settings::CopyListItem(const SettingIdentifier& source, const SettingIdentifier& destination,
                            const SettingLimit* limit)
{
    NoteWrite();
    std::unique_ptr<AttributeValue> value;
    GetAttributeValue(source, value);
    if (!value) {
        // A source without a value counts as an empty list of attributes, so the copy still goes
        // ahead.
        value = std::make_unique<ListOfAttributes>();
    }
    if (value->GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return;
    }
    // The kind a path stands for, by the same rule as in SetValueHelper: the item's kind when it
    // ends in an item number, else the kind of the whole setting.
    const auto syntaxOf = [](const SettingIdentifier& path) {
        TvkUniquePtr<ListOfValuesItemId> item;
        const SettingId& setting = path.GetSetting(item);
        return item ? setting.GetSyntax() : setting.GetUniqueSyntax();
    };
    // Both ends have to be lists of attributes. A path to a whole list of such items does not
    // qualify, because without an item number it stands for a list of values.
    if (syntaxOf(source) != AttributeValue::AVTE_LISTOFATTRIBUTES ||
        syntaxOf(destination) != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return;
    }
    // The settings named in limit are left out of the copy; a null limit copies with the ordinary
    // import filter.
    SetValueHelper(destination, std::move(value), nullptr, true, false, limit);
}

// Reduces the destination to what it has in common with the source. A missing destination stays
// missing, since there is nothing to reduce.
void Settings::IntersectValue(const SettingIdentifier& source, const SettingIdentifier& destination)
{
    NoteWrite();
    bool destinationParentUnspecified = false;
    AttributeValue* target = FindValue(destination, destinationParentUnspecified);
    if (target == nullptr) {
        return;
    }
    bool sourceParentUnspecified = false;
    const AttributeValue* other = FindValue(source, sourceParentUnspecified);
    if (target->IsList()) {
        // A missing source is passed on as null and still intersected, but a plain value cannot be
        // intersected with a list. Without feature policies the list stays as it is.
        if ((other == nullptr || other->IsList()) && GetFeaturePolicies() != nullptr) {
            SettingsIntersecter intersecter(CreateImportFilter(), GetFeaturePolicies(), *this, destination, false,
                                            target->GetListValue());
            intersecter.IntersectSettings(other != nullptr ? &other->GetListValue() : nullptr);
        }
        return;
    }
    // A plain value survives only if the source holds an equal one. A destination of 2 against a
    // source of 3, or against none, becomes unspecified; 2 against 2 is left alone. Going through
    // SetValueHelper gets the change reported.
    if (target->IsSpecified() && (other == nullptr || !other->IsEqual(*target))) {
        const bool unspecified = false;
        SetValueHelper(destination, nullptr, &unspecified, false, false, nullptr);
    }
}

// ---- Typed setters ----

void Settings::SetOptionValue(const SettingIdentifier& path, const AttributeId& value, bool specified)
{
    NoteWrite();
    std::unique_ptr<AttributeValue> option(new OptionValue(value));
    // The option id is kept even when unspecified, so the node still holds a value behind the
    // cleared flag.
    if (!specified) {
        option->SetIsSpecified(false);
    }
    SetLeafValue(path, std::move(option));
}

// Like the other typed setters, this only wraps the value and leaves the rest to SetLeafValue. A
// setting of another kind is not converted: the write is dropped there without an error.
void Settings::SetIntegerValue(const SettingIdentifier& path, std::int32_t value)
{
    NoteWrite();
    SetLeafValue(path, std::unique_ptr<AttributeValue>(new IntegerValue(value)));
}

void Settings::SetDimensionValue(const SettingIdentifier& path, const Dimension& value)
{
    NoteWrite();
    SetLeafValue(path, std::unique_ptr<AttributeValue>(new DimensionValue(value)));
}

void Settings::SetStringValue(const SettingIdentifier& path, const CXString& value)
{
    NoteWrite();
    SetLeafValue(path, std::unique_ptr<AttributeValue>(new StringValue(value)));
}

void Settings::SetBooleanValue(const SettingIdentifier& path, bool value)
{
    NoteWrite();
    SetLeafValue(path, std::unique_ptr<AttributeValue>(new BooleanValue(value)));
}

void Settings::SetRangeOfIntegerValue(const SettingIdentifier& path, std::int32_t a, std::int32_t b)
{
    NoteWrite();
    // The ends may come in either order: 9 and 3 are stored as the range 3 to 9.
    SetLeafValue(path, std::unique_ptr<AttributeValue>(new RangeOfIntegerValue(std::min(a, b), std::max(a, b))));
}

void Settings::SetRangeOfDimensionValue(const SettingIdentifier& path, const Dimension& a, const Dimension& b)
{
    NoteWrite();
    // Unlike the integer range, the two ends are handed on in the order given.
    SetLeafValue(path, std::unique_ptr<AttributeValue>(new RangeOfDimensionValue(a, b)));
}

void Settings::SetResolutionValue(const SettingIdentifier& path, std::int32_t crossFeed, std::int32_t feed,
                                  std::int32_t units)
{
    NoteWrite();
    SetLeafValue(path, std::make_unique<ResolutionValue>(crossFeed, feed, units));
}

// ---- List setters ----

namespace {

// Keeps the order of the values and any repeats, since the position becomes the item number when a
// list is replaced.
std::vector<std::unique_ptr<AttributeValue>> OptionItems(const std::vector<ValueId>& values)
{
    std::vector<std::unique_ptr<AttributeValue>> items;
    items.reserve(values.size());
    for (const ValueId& value : values) {
        items.emplace_back(new OptionValue(value));
    }
    return items;
}

SetOfSharedFeatureIds FeatureSet(const std::vector<FeatureId>& features)
{
    SetOfSharedFeatureIds set;
    for (const FeatureId& feature : features) {
        // The set holds shared pointers, so each feature is copied into an id of its own that the
        // list items can later share.
        set.insert(TvkSharedPtr<const FeatureId>(new FeatureId(feature)));
    }
    return set;
}

}  // namespace

// Replaces the whole list; an empty vector clears it. The result tells whether something changed,
// and is false as well when the setting is not a list of this kind.
bool Settings::SetListOfOptionValues(const SettingIdentifier& path, const std::vector<ValueId>& values)
{
    NoteWrite();
    std::vector<std::unique_ptr<AttributeValue>> items = OptionItems(values);
    return ReplaceListItems(path, items, false, nullptr);
}

bool Settings::AppendListOfOptionValues(const SettingIdentifier& path, const std::vector<ValueId>& values)
{
    NoteWrite();
    std::vector<std::unique_ptr<AttributeValue>> items = OptionItems(values);
    // Appending leaves the items already there, and their numbers, as they are.
    return ReplaceListItems(path, items, true, nullptr);
}

bool Settings::SetListOfResolutionsValue(const SettingIdentifier& path, const std::vector<Resolution>& values)
{
    NoteWrite();
    std::vector<std::unique_ptr<AttributeValue>> items;
    for (const Resolution& value : values) {
        items.emplace_back(
            std::make_unique<ResolutionValue>(value.GetCrossFeedValue(), value.GetFeedValue(), value.GetUnits()));
    }
    return ReplaceListItems(path, items, false, nullptr);
}

bool Settings::SetListOfIntegerRangesValue(const SettingIdentifier& path,
                                           const std::vector<std::pair<std::int32_t, std::int32_t>>& values)
{
    NoteWrite();
    std::vector<std::unique_ptr<AttributeValue>> items;
    for (const auto& [first, second] : values) {
        // Each pair is put in order by itself, so 9 and 3 become 3 to 9, while the ranges keep the
        // order of the vector.
        items.emplace_back(new RangeOfIntegerValue(std::min(first, second), std::max(first, second)));
    }
    return ReplaceListItems(path, items, false, nullptr);
}

bool Settings::SetListOfFeaturesValue(const SettingIdentifier& path, const std::vector<FeatureId>& features)
{
    NoteWrite();
    // Lists of features do not go through ReplaceListItems, which knows neither the feature list
    // cache nor the listener.
    return ReplaceListOfFeaturesItems(path, FeatureSet(features), false, nullptr);
}

bool Settings::AppendListOfFeaturesValue(const SettingIdentifier& path, const std::vector<FeatureId>& features)
{
    NoteWrite();
    return ReplaceListOfFeaturesItems(path, FeatureSet(features), true, nullptr);
}

ListOfValues* Settings::FindOrCreateLeafListWithState(const SettingIdentifier& path, const bool* state,
                                                      bool& changed)
{
    // Gets the list for the replace operations and applies the state if one is given. It does not
    // report; changed tells the caller to do so. When null is returned, changed has not been
    // written, so callers set it beforehand.
    NoteWrite();
    TvkUniquePtr<ListOfValuesItemId> leafItem;
    bool createdInSpecifiedParent = false;
    bool parentUnspecified = false;
    ListValue& found = CreateParentLists(path, leafItem, true, createdInSpecifiedParent, parentUnspecified);
    if (found.GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES) {
        return nullptr;
    }
    auto& list = static_cast<ListOfValues&>(found);
    changed = false;
    if (state != nullptr && *state != list.IsSpecified()) {
        list.SetIsSpecified(*state);
        // Under an unspecified parent the list is logically unspecified before and after, so
        // flipping its own flag does not count as a change.
        changed = !parentUnspecified;
    }
    return &list;
}

bool Settings::ReplaceListItems(const SettingIdentifier& path, std::vector<std::unique_ptr<AttributeValue>>& values,
                                bool append, const bool* state)
{
    // Checks everything first, then finds or creates the list, changes its items and reports once
    // at the end. Nothing is created for values that are turned down.
    NoteWrite();
    CheckWritable("Settings::ReplaceListItems");
    const SettingId& setting = path.GetSetting();
    if (setting.GetUniqueSyntax() != AttributeValue::AVTE_LISTOFVALUES) {
        return false;
    }
    // Lists as items are refused here even if the setting's items are of that kind; those are
    // written through SetValueHelper.
    if (!values.empty() && values.front() &&
        (values.front()->GetAttributeValueType() != setting.GetSyntax() || values.front()->IsList())) {
        return false;
    }
    // Every value must be an item of that kind, so a mixed vector changes nothing.
    for (const std::unique_ptr<AttributeValue>& value : values) {
        if (!value || value->GetAttributeValueType() != setting.GetSyntax()) {
            return false;
        }
    }
    bool changed = false;
    ListOfValues* leafList = FindOrCreateLeafListWithState(path, state, changed);
    if (leafList == nullptr) {
        return false;
    }
    ListOfValues& list = *leafList;
    if (append) {
        // The call stands first on purpose: with changed in front, a flipped state would
        // short-circuit it and the values would not be added.
        changed = list.AddValuesIfNotPresent(values) || changed;
    } else {
        const std::uint64_t oldCount = list.GetSize();
        // Replacing a list that has items counts as a change even when the new items equal the old
        // ones. An empty list replaced by nothing is unchanged unless its state flipped.
        if (oldCount != 0) {
            list.DeleteAllAttributes();
            changed = true;
            // Only numbers that no longer exist need this. Going from 5 items to 3, items 3 and 4
            // vanish and 5 is passed as the old count; items 0 to 2 exist again with new values.
            if (values.size() < oldCount && ShouldReport()) {
                std::vector<ListOfValuesItemId> vanished;
                for (std::uint64_t index = values.size(); index < oldCount; ++index) {
                    vanished.emplace_back(static_cast<std::uint32_t>(index));
                }
                UpdateListOfValuesNotificationsDueToDeletedItems(WithoutLeafItem(path), vanished,
                                                                 static_cast<unsigned int>(oldCount));
            }
        }
        if (!values.empty()) {
            list.AddUniquePtrAttributeValues(values);
            changed = true;
        }
    }
    if (changed) {
        ReportValueChanged(path);
    }
    return changed;
}

bool Settings::ReplaceListOfFeaturesItems(const SettingIdentifier& path, const SetOfSharedFeatureIds& features,
                                          bool append, const bool* state)
{
    // Works like ReplaceListItems, but also keeps the feature list cache in step and tells the
    // listener which features came and went. When appending, features already in the list are
    // skipped.
    NoteWrite();
    CheckWritable("Settings::ReplaceListOfFeaturesItems");
    const SettingId& setting = path.GetSetting();
    if (setting.GetUniqueSyntax() != AttributeValue::AVTE_LISTOFVALUES) {
        return false;
    }
    bool changed = false;
    ListOfValues* leafList = FindOrCreateLeafListWithState(path, state, changed);
    if (leafList == nullptr) {
        return false;
    }
    ListOfValues& list = *leafList;
    // Taken before the list is touched and held by value, because the differences below compare
    // against the old contents.
    const SharedFeatureIdSet current = m_featureListCache.GetOrCollectFeaturesOfListOfFeatures(*this, path, &list);
    IFeaturesListListener* listener = GetFeaturesListListener();
    SetOfSharedFeatureIds toAdd;
    SetOfSharedFeatureIds removed;
    for (const TvkSharedPtr<const FeatureId>& feature : features) {
        if (!append || !current.IsFeatureIdInSet(feature)) {
            toAdd.insert(feature);
        }
    }
    SetOfSharedFeatureIds added;
    if (append) {
        // With features 1 and 2 in the list, appending 2 and 3 adds only 3. Replacing them with 2
        // and 3 writes both again, but the listener hears of 3 as added and 1 as removed. For a
        // replacement these differences are worked out only if there is a listener.
        added = toAdd;
    } else if (listener != nullptr) {
        for (const TvkSharedPtr<const FeatureId>& feature : features) {
            if (!current.IsFeatureIdInSet(feature)) {
                added.insert(feature);
            }
        }
        for (const TvkSharedPtr<const FeatureId>& feature : current.GetSetRef()) {
            if (features.count(feature) == 0) {
                removed.insert(feature);
            }
        }
    }
    if (!append && !list.IsEmpty()) {
        list.DeleteAllAttributes();
        changed = true;
    }
    if (!toAdd.empty()) {
        std::vector<std::unique_ptr<AttributeValue>> items;
        for (const TvkSharedPtr<const FeatureId>& feature : toAdd) {
            // The option shares the feature id held by the set instead of copying it.
            items.emplace_back(new OptionValue(TvkSharedPtr<const AttributeId>(feature)));
        }
        list.AddUniquePtrAttributeValues(items);
        changed = true;
    }
    // A replaced list is forgotten and collected again when next asked for, while an append can
    // extend the cached set. Both happen before the reports, so a receiver that asks for the
    // features does not get the old ones.
    if (!append) {
        m_featureListCache.Forget(path);
    } else if (!toAdd.empty()) {
        m_featureListCache.AddFeatures(path, toAdd);
    }
    if (changed) {
        ReportValueChanged(path);
        if (listener != nullptr) {
            listener->FeaturesListChanged(path, added, removed, &list);
        }
        return true;
    }
    // As in SetValueHelper, an unchanged list is still reported when a value change of it is
    // pending from a deferral that has ended. The result stays false, as the list did not change.
    if (!AreNotificationsBeingDeferred() && DeferredNotificationExists(path, DataModelIds::FEAT_CHANGE_VALUE_CHANGED)) {
        ReportValueChanged(path);
    }
    return false;
}

bool Settings::RemoveFeatureFromListOfFeatures(const SettingIdentifier& path, const FeatureId& feature,
                                               ListOfFeaturesSettingsReference& reference)
{
    NoteWrite();
    CheckWritable("Settings::RemoveFeatureFromListOfFeatures");
    // The reference already knows the list, so no path is walked. If the feature was not in it,
    // the cache, the observers and the listener are left alone.
    if (!reference.RemoveFeatureIdFromList(feature)) {
        return false;
    }
    // Makes sure the cache has an entry for this path; the result is not needed. An entry made now
    // is already without the feature, while an older one still has it and loses it in the next
    // call.
    m_featureListCache.GetOrCollectFeaturesOfListOfFeatures(*this, path, &reference.GetListOfValuesRef());
    m_featureListCache.RemoveFeature(path, feature);
    ReportValueChanged(path);
    if (IFeaturesListListener* listener = GetFeaturesListListener()) {
        SetOfSharedFeatureIds removed;
        removed.insert(TvkSharedPtr<const FeatureId>(new FeatureId(feature)));
        listener->FeaturesListChanged(path, SetOfSharedFeatureIds(), removed, &reference.GetListOfValuesRef());
    }
    return true;
}

// ---- Item deletions and moves ----

void Settings::DeleteListOfValuesItem(const SettingIdentifier& itemPath)
{
    NoteWrite();
    CheckWritable("Settings::DeleteListOfValuesItem");
    ListOfValues* list = FindListOfValues(itemPath);
    if (list == nullptr) {
        return;
    }
    TvkUniquePtr<ListOfValuesItemId> item = itemPath.TryToGetLeafListOfValuesItemId();
    // A path without an item number stands for item 0.
    const std::uint32_t index = item ? item->GetItemIndex() : 0;
    list->DeleteAttributeByIndex(index);
    if (ShouldReport()) {
        const SettingIdentifier listPath = WithoutLeafItem(itemPath);
        // The list has already shrunk, so 1 is added to give the count before the deletion:
        // deleting from 4 items leaves 3 and passes 4. The notifications about items are adjusted
        // before the list itself is reported.
        UpdateListOfValuesNotificationsDueToDeletedItems(listPath, {ListOfValuesItemId(index)},
                                                         static_cast<unsigned int>(list->GetSize() + 1));
        ReportSettingChange(listPath, DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    }
}

void Settings::DeleteListOfValuesItems(const SettingIdentifier& listPath, const std::vector<ListOfValuesItemId>& items)
{
    NoteWrite();
    CheckWritable("Settings::DeleteListOfValuesItems");
    if (items.empty()) {
        return;
    }
    ListOfValues* list = FindListOfValues(listPath);
    if (list == nullptr) {
        return;
    }
    // Sorted from high to low, with repeats removed. For items 1 and 3, deleting 1 first would
    // turn item 3 into item 2 and the second deletion would hit the wrong one.
    std::set<std::uint32_t, std::greater<>> numbers;
    for (const ListOfValuesItemId& item : items) {
        numbers.insert(item.GetItemIndex());
    }
    // Highest first, so the remaining numbers stay valid; the highest is
    // tried first, so a number out of range deletes nothing.
    for (const std::uint32_t number : numbers) {
        list->DeleteAttributeByIndex(number);
    }
    if (ShouldReport()) {
        const SettingIdentifier path = WithoutLeafItem(listPath);
        UpdateListOfValuesNotificationsDueToDeletedItems(path, items,
                                                         static_cast<unsigned int>(list->GetSize() + items.size()));
        ReportSettingChange(path, DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    }
}

void Settings::DeleteAllListOfValuesItems(const SettingIdentifier& listPath)
{
    NoteWrite();
    CheckWritable("Settings::DeleteAllListOfValuesItems");
    ListOfValues* list = FindListOfValues(listPath);
    // An empty list is left as it is and nothing is reported.
    if (list == nullptr || list->IsEmpty()) {
        return;
    }
    // Read before the deletion, because the notification update needs the number of items there
    // were.
    const std::uint64_t oldCount = list->GetSize();
    list->DeleteAllAttributes();
    if (ShouldReport()) {
        const SettingIdentifier path = WithoutLeafItem(listPath);
        UpdateListOfValuesNotificationsDueToAllItemsDeleted(path, static_cast<unsigned int>(oldCount));
        ReportSettingChange(path, DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    }
}

void Settings::SwapListOfValuesItems(const SettingIdentifier& listPath, const ListOfValuesItemId& first,
                                     const ListOfValuesItemId& second)
{
    NoteWrite();
    CheckWritable("Settings::SwapListOfValuesItems");
    ListOfValues* list = FindListOfValues(listPath);
    // Both numbers are checked before anything moves, so one that is out of range leaves the list
    // unchanged.
    if (list == nullptr || first.GetItemIndex() >= list->GetSize() || second.GetItemIndex() >= list->GetSize()) {
        return;
    }
    list->SwapItems(first.GetItemIndex(), second.GetItemIndex());
    if (ShouldReport()) {
        const SettingIdentifier path = WithoutLeafItem(listPath);
        // Each pair gives an old number and its new one. Swapping items 0 and 2 passes 0 to 2 and
        // 2 to 0, so that notifications about the items follow them to their new places.
        UpdateListOfValuesNotificationsDueToReorderedItems(path, {{first, second}, {second, first}});
        ReportSettingChange(path, DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    }
}

// ---- Logical specified state of children ----

void Settings::CollectLogicalStateChanges(const SettingIdentifier& path, const ListValue& list, bool unspecifiedNow,
                                          const AttributeFilter* filter, bool handListToManager,
                                          SetOfSettingIds& valueChanged, SetOfSettingIds& parentSpecified) const
{
    // Gathers the members whose logical state follows from a change of this list. A member counts
    // as specified only if its parents are too, so when the list flips, its specified members flip
    // with it although their own flags stay the same. The method only fills the two sets; the
    // caller does the reporting.
    SupportedFeatureNotificationManager* manager = GetSupportedFeatureNotificationManager();
    bool itemsHandled = false;
    // The manager is consulted only for a list that is now specified, takes part in the import and
    // was not already covered one level up. It may add to valueChanged itself and says through
    // itemsHandled whether it dealt with the items.
    if (manager != nullptr && filter != nullptr && handListToManager && !unspecifiedNow &&
        filter->TakesPartInImport(path, true)) {
        manager->ProcessManagedParentSetting(path, list.IsSpecified(), list, *filter, valueChanged, itemsHandled);
    }
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        const Attribute* member = list.GetAttribute(*it);
        const AttributeValue* value = member != nullptr ? member->GetAttributeValue() : nullptr;
        // An unspecified member is logically unspecified before and after, and so is everything
        // below it, so the whole branch is skipped.
        if (value == nullptr || !value->IsSpecified()) {
            continue;
        }
        SettingIdentifier memberPath = BuildSettingIdentifierInContext(path, member->GetAttributeId(), false);
        // Without a manager, take a list with a specified integer, an unspecified one and a
        // specified sublist holding one specified member: the first integer, the sublist and its
        // member are collected. With a manager this happens only when the list became unspecified;
        // otherwise the manager chooses.
        if (manager == nullptr || unspecifiedNow) {
            valueChanged.InsertSetting(memberPath);
        }
        if (value->IsList()) {
            // A sublist that becomes logically specified is also reported as a parent; one that
            // becomes unspecified is only a changed value.
            if (!unspecifiedNow) {
                parentSpecified.InsertSetting(memberPath);
            }
            // The manager has dealt with the items of a list of values it
            // was shown; the lists deeper down are its business again.
            CollectLogicalStateChanges(memberPath, value->GetListValue(), unspecifiedNow, filter, !itemsHandled,
                                       valueChanged, parentSpecified);
        }
    }
}

// Reports what a new or flipped list means for itself and for its members. The new state is read
// from the list, so callers have to set it before they call.
void Settings::ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren(const SettingIdentifier& path,
                                                                                    const ListValue& list,
                                                                                    bool specifiedNow, bool created)
{
    NoteWrite();
    const BasicExecutionContext context(
        31639, kSettingsWritesSource, "Settings::ReportNewlySpecifiedParentAndLogicalSpecifiedStateChangesForChildren",
        __LINE__, false, CXString());
    const ExecutionContextLifetime lifetime(context);
    SetOfSettingIds valueChanged;
    SetOfSettingIds parentSpecified;
    const bool unspecifiedNow = !list.IsSpecified();
    // A caller that has just created the list passes true, so the list is announced even if it is
    // not specified itself.
    specifiedNow = specifiedNow || list.IsSpecified();
    // The supported-feature manager takes the managed parents' members over
    // once it is attached; until then every member is reported here.
    const bool haveSupportedFeatureManager = GetSupportedFeatureNotificationManager() != nullptr;
    // With a manager attached even an empty list is gone through, because the manager is shown the
    // list itself and not only its members.
    if (!list.IsEmpty() || haveSupportedFeatureManager) {
        const std::unique_ptr<AttributeFilter> filter =
            haveSupportedFeatureManager ? CreateImportFilter() : std::unique_ptr<AttributeFilter>();
        CollectLogicalStateChanges(path, list, unspecifiedNow, filter.get(), true, valueChanged, parentSpecified);
    }
    bool deferring = false;
    if (created && haveSupportedFeatureManager) {
        // A new parent is announced at once, before the deferral begins, so observers hear of it
        // ahead of its members, whose reports are held until this method is left.
        ReportSettingChange(path, DataModelIds::FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
        BeginDeferredNotifications();
        deferring = true;
    } else if (specifiedNow) {
        parentSpecified.InsertSetting(path);
    }
    // Without a deferral the function is empty and the scope does nothing, so an end is not called
    // without its begin.
    const DeferralScope deferral(deferring ? std::function<void()>([this] { EndDeferredNotifications(); })
                                           : std::function<void()>());
    if (ShouldReport()) {
        // Changed values go out before the newly specified parents. Both sets are moved away, so
        // they must not be used after this.
        if (!valueChanged.IsEmpty()) {
            ReportSettingsChangedHelper(std::move(valueChanged), DataModelIds::FEAT_CHANGE_VALUE_CHANGED, false);
        }
        if (!parentSpecified.IsEmpty()) {
            ReportSettingsChangedHelper(std::move(parentSpecified),
                                        DataModelIds::FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, false);
        }
    }
}
