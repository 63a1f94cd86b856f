// Access to the whole list of a list-of-values feature: counts its items,
// hands out typed references on single items (by number, so after a
// deletion or an exchange a reference names whatever item now has its
// number), creates, deletes and exchanges items.
#pragma once

#include <memory>
#include <vector>

#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/rangecapability.h"

class ListOfValuesRef : public FeatureRef {
public:
    ListOfValuesRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    ListOfValuesRef(const ListOfValuesRef& other) = default;
    ListOfValuesRef& operator=(const ListOfValuesRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_LIST_OF_VALUES; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<RangeCapability>();
    }
    std::unique_ptr<RangeCapability> GetRangeCapabilities() const { return MakeCapabilitiesNode<RangeCapability>(); }
    // The default list; an empty one when there is none or it is no list.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // The kind the item syntax calls for; ExceptionFeatureIsOfADifferentType
    // for a syntax without one.
    FeatureRefEnum GetContainedFeatureRefType() const;
    unsigned int GetNumItems() const;

    // Typed items. Each checks the item syntax the feature dictionary
    // declares and throws ExceptionFeatureIsOfADifferentType when it is not
    // the accessor's; the number is not checked against the item count.
    ListOfFeaturesRef GetListOfFeatures(unsigned int item) const;
    OptionFeatureRef GetOptionFeature(unsigned int item) const;
    IntegerFeatureRef GetIntegerFeature(unsigned int item) const;
    DimensionFeatureRef GetDimensionFeature(unsigned int item) const;
    StringFeatureRef GetStringFeature(unsigned int item) const;
    ResolutionFeatureRef GetResolutionFeature(unsigned int item) const;
    RangeFeatureRef GetRangeFeature(unsigned int item) const;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(unsigned int item) const;
    BooleanFeatureRef GetBooleanFeature(unsigned int item) const;
    BytesFeatureRef GetBytesFeature(unsigned int item) const;
    DateTimeFeatureRef GetDateTimeFeature(unsigned int item) const;
    // A reference of the class the item syntax calls for.
    std::unique_ptr<FeatureRef> GetFeature(unsigned int item) const;

    // References on a new item, by default the first number past the end.
    // Nothing is written: the item comes into being with the first write
    // through the reference.
    ListOfFeaturesRef CreateListOfFeatures() const { return GetListOfFeatures(GetNumItems()); }
    ListOfFeaturesRef CreateListOfFeatures(unsigned int item) const { return GetListOfFeatures(item); }
    OptionFeatureRef CreateOptionFeature() const { return GetOptionFeature(GetNumItems()); }
    OptionFeatureRef CreateOptionFeature(unsigned int item) const { return GetOptionFeature(item); }
    IntegerFeatureRef CreateIntegerFeature() const { return GetIntegerFeature(GetNumItems()); }
    IntegerFeatureRef CreateIntegerFeature(unsigned int item) const { return GetIntegerFeature(item); }
    DimensionFeatureRef CreateDimensionFeature() const { return GetDimensionFeature(GetNumItems()); }
    DimensionFeatureRef CreateDimensionFeature(unsigned int item) const { return GetDimensionFeature(item); }
    BooleanFeatureRef CreateBooleanFeature() const { return GetBooleanFeature(GetNumItems()); }
    BooleanFeatureRef CreateBooleanFeature(unsigned int item) const { return GetBooleanFeature(item); }
    StringFeatureRef CreateStringFeature() const { return GetStringFeature(GetNumItems()); }
    StringFeatureRef CreateStringFeature(unsigned int item) const { return GetStringFeature(item); }
    ResolutionFeatureRef CreateResolutionFeature() const { return GetResolutionFeature(GetNumItems()); }
    ResolutionFeatureRef CreateResolutionFeature(unsigned int item) const { return GetResolutionFeature(item); }
    BytesFeatureRef CreateBytesFeature() const { return GetBytesFeature(GetNumItems()); }
    BytesFeatureRef CreateBytesFeature(unsigned int item) const { return GetBytesFeature(item); }
    DateTimeFeatureRef CreateDateTimeFeature() const { return GetDateTimeFeature(GetNumItems()); }
    DateTimeFeatureRef CreateDateTimeFeature(unsigned int item) const { return GetDateTimeFeature(item); }
    RangeFeatureRef CreateRangeFeature() const { return GetRangeFeature(GetNumItems()); }
    RangeFeatureRef CreateRangeFeature(unsigned int item) const { return GetRangeFeature(item); }
    RangeOfDimensionFeatureRef CreateRangeOfDimensionFeature() const { return GetRangeOfDimensionFeature(GetNumItems()); }
    RangeOfDimensionFeatureRef CreateRangeOfDimensionFeature(unsigned int item) const
    {
        return GetRangeOfDimensionFeature(item);
    }
    std::unique_ptr<FeatureRef> CreateFeature() const { return GetFeature(GetNumItems()); }
    std::unique_ptr<FeatureRef> CreateFeature(unsigned int item) const { return GetFeature(item); }

    // Deletions renumber the later items and report one change of the
    // list; a number at or past the end throws ExceptionIndexOutOfBounds.
    // The reference must name an item of this list, else
    // ExceptionInvalidArgument and nothing is deleted.
    void DeleteItem(const FeatureRef& item);
    void DeleteItem(unsigned int item);
    // Each number once; none is deleted when one is past the end.
    void DeleteSpecificItems(const std::vector<unsigned int>& items);
    void DeleteAllItems();
    // Nothing when either number is past the end.
    void SwapItems(const ListOfValuesItemId& first, const ListOfValuesItemId& second);

private:
    AttributeValue::AttributeValueEnum GetItemSyntax() const;
    SettingIdentifier ItemPath(unsigned int item) const;
    void RequireItemSyntax(AttributeValue::AttributeValueEnum syntax, int line, const char* method) const;
};
