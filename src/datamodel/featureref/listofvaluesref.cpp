#include "datamodel/featureref/listofvaluesref.h"

#include <utility>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/settings.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kListOfValuesRefSource = "datamodel/featureref/listofvaluesref";

}  // namespace

ListOfValuesRef::ListOfValuesRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_LIST_OF_VALUES)
{
}

std::unique_ptr<FeatureRef> ListOfValuesRef::Clone() const
{
    return std::make_unique<ListOfValuesRef>(*this);
}

AttributeValue::AttributeValueEnum ListOfValuesRef::GetItemSyntax() const
{
    return GetFeatureIdWithContextRef().GetSetting().GetSyntax();
}

SettingIdentifier ListOfValuesRef::ItemPath(unsigned int item) const
{
    SettingIdentifier path(GetFeatureIdWithContextRef());
    path.PushListOfValuesItemId(item);
    return path;
}

void ListOfValuesRef::RequireItemSyntax(AttributeValue::AttributeValueEnum syntax, int line, const char* method) const
{
    if (GetItemSyntax() != syntax) {
        ThrowTavikException<ExceptionFeatureIsOfADifferentType>(kListOfValuesRefSource, line, method);
    }
}

FeatureRefEnum ListOfValuesRef::GetContainedFeatureRefType() const
{
    const AttributeValue::AttributeValueEnum syntax = GetItemSyntax();
    if (syntax == AttributeValue::AVTE_UNSPECIFIED || syntax == AttributeValue::AVTE_PAGESIZE ||
        syntax < AttributeValue::AVTE_UNSPECIFIED || syntax > AttributeValue::AVTE_DATETIME) {
        ThrowTavikException<ExceptionFeatureIsOfADifferentType>(kListOfValuesRefSource, __LINE__,
                                                                "ListOfValuesRef::GetContainedFeatureRefType");
    }
    return GetFeatureRefTypeForSyntax(syntax);
}

unsigned int ListOfValuesRef::GetNumItems() const
{
    return static_cast<unsigned int>(GetCurrentSettingsRef().GetNumberOfListItems(GetFeatureIdWithContextRef()));
}

#define TAVIK_TYPED_ITEM_ACCESSOR(Ref, Name, Syntax)                                                  \
    Ref ListOfValuesRef::Get##Name(unsigned int item) const                                          \
    {                                                                                                \
        RequireItemSyntax(AttributeValue::Syntax, __LINE__, "ListOfValuesRef::Get" #Name);           \
        return Ref(GetFeatureRefComponents(), ItemPath(item));                                       \
    }

TAVIK_TYPED_ITEM_ACCESSOR(ListOfFeaturesRef, ListOfFeatures, AVTE_LISTOFATTRIBUTES)
TAVIK_TYPED_ITEM_ACCESSOR(OptionFeatureRef, OptionFeature, AVTE_OPTION)
TAVIK_TYPED_ITEM_ACCESSOR(IntegerFeatureRef, IntegerFeature, AVTE_INTEGER)
TAVIK_TYPED_ITEM_ACCESSOR(DimensionFeatureRef, DimensionFeature, AVTE_DIMENSION)
TAVIK_TYPED_ITEM_ACCESSOR(StringFeatureRef, StringFeature, AVTE_STRING)
TAVIK_TYPED_ITEM_ACCESSOR(ResolutionFeatureRef, ResolutionFeature, AVTE_RESOLUTION)
TAVIK_TYPED_ITEM_ACCESSOR(RangeFeatureRef, RangeFeature, AVTE_RANGEOFINTEGER)
TAVIK_TYPED_ITEM_ACCESSOR(RangeOfDimensionFeatureRef, RangeOfDimensionFeature, AVTE_RANGEOFDIMENSION)
TAVIK_TYPED_ITEM_ACCESSOR(BooleanFeatureRef, BooleanFeature, AVTE_BOOLEAN)
TAVIK_TYPED_ITEM_ACCESSOR(BytesFeatureRef, BytesFeature, AVTE_BYTES)
TAVIK_TYPED_ITEM_ACCESSOR(DateTimeFeatureRef, DateTimeFeature, AVTE_DATETIME)

#undef TAVIK_TYPED_ITEM_ACCESSOR

std::unique_ptr<FeatureRef> ListOfValuesRef::GetFeature(unsigned int item) const
{
    const FeatureRefComponents& components = GetFeatureRefComponents();
    const SettingIdentifier path = ItemPath(item);
    if (IsWildcardLeaf(GetFeatureIdWithContextRef())) {
        return std::make_unique<OptionFeatureRef>(components, path);
    }
    switch (GetItemSyntax()) {
    case AttributeValue::AVTE_OPTION: return std::make_unique<OptionFeatureRef>(components, path);
    case AttributeValue::AVTE_INTEGER: return std::make_unique<IntegerFeatureRef>(components, path);
    case AttributeValue::AVTE_DIMENSION: return std::make_unique<DimensionFeatureRef>(components, path);
    case AttributeValue::AVTE_STRING: return std::make_unique<StringFeatureRef>(components, path);
    case AttributeValue::AVTE_BOOLEAN: return std::make_unique<BooleanFeatureRef>(components, path);
    case AttributeValue::AVTE_RANGEOFINTEGER: return std::make_unique<RangeFeatureRef>(components, path);
    case AttributeValue::AVTE_RANGEOFDIMENSION: return std::make_unique<RangeOfDimensionFeatureRef>(components, path);
    case AttributeValue::AVTE_RESOLUTION: return std::make_unique<ResolutionFeatureRef>(components, path);
    case AttributeValue::AVTE_LISTOFATTRIBUTES: return std::make_unique<ListOfFeaturesRef>(components, path);
    case AttributeValue::AVTE_BYTES: return std::make_unique<BytesFeatureRef>(components, path);
    case AttributeValue::AVTE_DATETIME: return std::make_unique<DateTimeFeatureRef>(components, path);
    default:
        // Lists of lists, and the syntaxes without a kind, which the kind
        // check refuses on an item.
        return std::make_unique<ListOfValuesRef>(components, path);
    }
}

std::unique_ptr<AttributeValue> ListOfValuesRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> value = LookUpDefaultAttributeValue();
    if (value && value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
        return value;
    }
    return std::make_unique<ListOfValues>();
}

void ListOfValuesRef::DeleteItem(const FeatureRef& item)
{
    const SettingIdentifier& path = item.GetFeatureIdWithContextRef();
    TvkUniquePtr<ListOfValuesItemId> number;
    const SettingIdentifier list = path.GetWithoutLeafListOfValuesItemId(number);
    // Deleting whatever the other reference's path happens to name would
    // delete an item of another list.
    if (!number || !(list == GetFeatureIdWithContextRef())) {
        ThrowTavikException<ExceptionInvalidArgument>(kListOfValuesRefSource, __LINE__, "ListOfValuesRef::DeleteItem");
    }
    RunWrite([&](Settings& settings) { settings.DeleteListOfValuesItem(path); });
}

void ListOfValuesRef::DeleteItem(unsigned int item)
{
    const SettingIdentifier path = ItemPath(item);
    RunWrite([&](Settings& settings) { settings.DeleteListOfValuesItem(path); });
}

void ListOfValuesRef::DeleteSpecificItems(const std::vector<unsigned int>& items)
{
    std::vector<ListOfValuesItemId> ids;
    ids.reserve(items.size());
    for (unsigned int item : items) {
        ids.emplace_back(item);
    }
    RunWrite([&](Settings& settings) { settings.DeleteListOfValuesItems(GetFeatureIdWithContextRef(), ids); });
}

void ListOfValuesRef::DeleteAllItems()
{
    RunWrite([&](Settings& settings) { settings.DeleteAllListOfValuesItems(GetFeatureIdWithContextRef()); });
}

void ListOfValuesRef::SwapItems(const ListOfValuesItemId& first, const ListOfValuesItemId& second)
{
    RunWrite([&](Settings& settings) {
        settings.SwapListOfValuesItems(GetFeatureIdWithContextRef(), first, second);
    });
}
