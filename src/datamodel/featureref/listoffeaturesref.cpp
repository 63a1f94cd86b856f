#include "datamodel/featureref/listoffeaturesref.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/featurereffactory.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kListOfFeaturesRefSource = "datamodel/featureref/listoffeaturesref";

// Sorted, for the search below.
constexpr int kMediaCollectionMembers[] = {
    163,  // "media-key"
    164,  // "media-size"
    168,  // "tkdv-media-size-option"
    174,  // "media-color"
    175,  // "media-type"
    176,  // "media-order-count"
    177,  // "media-description"
    178,  // "media-hole-count"
    179,  // "media-weight-metric"
    180,  // "media-front-coating"
    181,  // "media-back-coating"
    182,  // "media-tooth"
    183,  // "media-grain"
    184,  // "media-pre-printed"
    185,  // "media-recycled"
    193,  // "input-tray"
    238,  // "tkdv-media-size-units"
    443,  // "tkdv-media-sides-coated"
    444,  // "tkdv-media-coating"
    483,  // "tkdv-media-weight-option"
    578,  // "media-info"
    711,  // "tray-feed"
    732,  // "media-size-name"
};

void Require(bool fits, int line, const char* method)
{
    if (!fits) {
        ThrowTavikException<ExceptionFeatureIsOfADifferentType>(kListOfFeaturesRefSource, line, method);
    }
}

bool MemberHas(const FeatureId& member, AttributeValue::AttributeValueEnum syntax)
{
    return member.GetSyntax() == syntax;
}

bool ContextHas(const SettingIdentifier& context, AttributeValue::AttributeValueEnum syntax)
{
    return context.GetSetting().GetSyntax() == syntax;
}

}  // namespace

ListOfFeaturesRef::ListOfFeaturesRef(const FeatureRefComponents& components, const SettingIdentifier& setting)
    : FeatureRef(components, setting, FEATURE_REF_LIST_OF_FEATURES)
{
}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::Clone() const
{
    return std::make_unique<ListOfFeaturesRef>(*this);
}

bool ListOfFeaturesRef::IsMediaCollectionMember(DataModelIds::tagFeatureEnum feature)
{
    return std::binary_search(std::begin(kMediaCollectionMembers), std::end(kMediaCollectionMembers),
                              static_cast<int>(feature));
}

SettingIdentifier ListOfFeaturesRef::MemberPath(const FeatureId& member) const
{
    SettingIdentifier path(GetFeatureIdWithContextRef());
    path.PushFeature(member);
    return path;
}

SettingIdentifier ListOfFeaturesRef::ContextPath(const SettingIdentifier& context) const
{
    SettingIdentifier path(GetFeatureIdWithContextRef());
    path.PushFullContext(context);
    return path;
}

#define TAVIK_TYPED_MEMBER_ACCESSORS(Ref, Name, Syntax)                                                         \
    Ref ListOfFeaturesRef::Get##Name(const FeatureId& member) const                                            \
    {                                                                                                          \
        Require(MemberHas(member, AttributeValue::Syntax), __LINE__, "ListOfFeaturesRef::Get" #Name);          \
        return Ref(GetFeatureRefComponents(), MemberPath(member));                                             \
    }                                                                                                          \
    Ref ListOfFeaturesRef::Get##Name##FromContext(const SettingIdentifier& context) const                      \
    {                                                                                                          \
        Require(ContextHas(context, AttributeValue::Syntax), __LINE__,                                         \
                "ListOfFeaturesRef::Get" #Name "FromContext");                                                 \
        return Ref(GetFeatureRefComponents(), ContextPath(context));                                           \
    }

TAVIK_TYPED_MEMBER_ACCESSORS(ListOfFeaturesRef, ListOfFeatures, AVTE_LISTOFATTRIBUTES)
TAVIK_TYPED_MEMBER_ACCESSORS(OptionFeatureRef, OptionFeature, AVTE_OPTION)
TAVIK_TYPED_MEMBER_ACCESSORS(IntegerFeatureRef, IntegerFeature, AVTE_INTEGER)
TAVIK_TYPED_MEMBER_ACCESSORS(DimensionFeatureRef, DimensionFeature, AVTE_DIMENSION)
TAVIK_TYPED_MEMBER_ACCESSORS(StringFeatureRef, StringFeature, AVTE_STRING)
TAVIK_TYPED_MEMBER_ACCESSORS(BooleanFeatureRef, BooleanFeature, AVTE_BOOLEAN)
TAVIK_TYPED_MEMBER_ACCESSORS(RangeFeatureRef, RangeFeature, AVTE_RANGEOFINTEGER)
TAVIK_TYPED_MEMBER_ACCESSORS(RangeOfDimensionFeatureRef, RangeOfDimensionFeature, AVTE_RANGEOFDIMENSION)
TAVIK_TYPED_MEMBER_ACCESSORS(ResolutionFeatureRef, ResolutionFeature, AVTE_RESOLUTION)
TAVIK_TYPED_MEMBER_ACCESSORS(BytesFeatureRef, BytesFeature, AVTE_BYTES)
TAVIK_TYPED_MEMBER_ACCESSORS(DateTimeFeatureRef, DateTimeFeature, AVTE_DATETIME)

#undef TAVIK_TYPED_MEMBER_ACCESSORS

ListOfValuesRef ListOfFeaturesRef::GetListOfValues(const FeatureId& member) const
{
    SettingIdentifier path = MemberPath(member);
    Require(member.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES, __LINE__,
            "ListOfFeaturesRef::GetListOfValues");
    return ListOfValuesRef(GetFeatureRefComponents(), path);
}

ListOfValuesRef ListOfFeaturesRef::GetListOfValuesFromContext(const SettingIdentifier& context) const
{
    Require(context.GetLeafSettingUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
                !context.IsLeafAListOfValuesItemId(),
            __LINE__, "ListOfFeaturesRef::GetListOfValuesFromContext");
    return ListOfValuesRef(GetFeatureRefComponents(), ContextPath(context));
}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::GetFeature(const FeatureId& member) const
{
    SettingIdentifier path(GetFeatureIdWithContextRef());
    // A reference that already stands for "media-col" must not reach its
    // members through a second one.
    const bool isMediaCol = !path.IsFeatJob() && path.GetLeafFeatureEnum() == DataModelIds::FEATURE_ENUM_MEDIA_COL;
    if (IsMediaCollectionMember(member.GetFeatureEnum()) && !isMediaCol) {
        path.PushFeature(DataModelIds::FEATURE_ENUM_MEDIA_COL);
    }
    path.PushFeature(member);
    return GetFeatureRefBySyntax(path);
}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::GetFeatureFromContext(const SettingIdentifier& context) const
{
    return GetFeatureRefBySyntax(ContextPath(context));
}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::GetFeatureRefBySyntax(const SettingIdentifier& setting) const
{
    const FeatureRefComponents& components = GetFeatureRefComponents();
    if (IsWildcardLeaf(setting)) {
        return std::make_unique<OptionFeatureRef>(components, setting);
    }
    TvkUniquePtr<ListOfValuesItemId> item;
    const SettingId& leaf = setting.GetSetting(item);
    if (!item && setting.IsLeafListOfValuesParentSetting()) {
        return std::make_unique<ListOfValuesRef>(components, setting);
    }
    return FeatureRefFactory::MakeForSyntax(components, setting, leaf.GetSyntax());
}

std::unique_ptr<AttributeValue> ListOfFeaturesRef::GetDefaultAttributeValue(
    DataModelIds::UnsupportedFeatureAssertEnum) const
{
    std::unique_ptr<AttributeValue> value = LookUpDefaultAttributeValue();
    if (!value) {
        return std::make_unique<ListOfAttributes>();
    }
    Require(value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES, __LINE__,
            "ListOfFeaturesRef::GetDefaultAttributeValue");
    return value;
}

void ListOfFeaturesRef::RestoreToDefaultValue()
{
    RunWrite([&](Settings& settings) {
        settings.SetLeafValue(GetFeatureIdWithContextRef(),
                              GetDefaultAttributeValue(static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4)));
    });
}

std::unique_ptr<SettingIdentifier> ListOfFeaturesRef::GetAppropriateFeatureForDefaults(
    const SettingIdentifier& setting) const
{
    return GetFeatureServices().GetAppropriateFeatureForDefaults(setting);
}
