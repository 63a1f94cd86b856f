// Access to a collection setting (syntax AVTE_LISTOFATTRIBUTES), the job
// root included: it reads nothing of the collection itself but hands out
// typed references on its members, by member feature or by a path relative
// to the collection.
//
// The list-of-values accessors return a ListOfValuesRef; include
// "datamodel/featureref/listofvaluesref.h" to call them.
#pragma once

#include <memory>

#include "datamodel/attributes/featureid.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturescapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"

class ListOfValuesRef;

class ListOfFeaturesRef : public FeatureRef {
public:
    ListOfFeaturesRef(const FeatureRefComponents& components, const SettingIdentifier& setting);
    ListOfFeaturesRef(const ListOfFeaturesRef& other) = default;
    ListOfFeaturesRef& operator=(const ListOfFeaturesRef& other) = default;

    FeatureRefEnum GetFeatureRefType() const override { return FEATURE_REF_LIST_OF_FEATURES; }
    std::unique_ptr<CapabilitiesNode> GetCapabilities() const override
    {
        return MakeCapabilitiesNode<ListOfFeaturesCapability>();
    }
    std::unique_ptr<ListOfFeaturesCapability> GetListOfFeaturesCapabilities() const
    {
        return MakeCapabilitiesNode<ListOfFeaturesCapability>();
    }
    // The default collection; an empty one without default. A default of
    // another syntax throws ExceptionFeatureIsOfADifferentType.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue(DataModelIds::UnsupportedFeatureAssertEnum assert) const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // Typed members. Each first checks the member feature's (or the
    // context leaf's) syntax in the feature dictionary and throws
    // ExceptionFeatureIsOfADifferentType when it is not the accessor's.
    ListOfFeaturesRef GetListOfFeatures(const FeatureId& member) const;
    ListOfFeaturesRef GetListOfFeaturesFromContext(const SettingIdentifier& context) const;
    ListOfValuesRef GetListOfValues(const FeatureId& member) const;
    ListOfValuesRef GetListOfValuesFromContext(const SettingIdentifier& context) const;
    OptionFeatureRef GetOptionFeature(const FeatureId& member) const;
    OptionFeatureRef GetOptionFeatureFromContext(const SettingIdentifier& context) const;
    IntegerFeatureRef GetIntegerFeature(const FeatureId& member) const;
    IntegerFeatureRef GetIntegerFeatureFromContext(const SettingIdentifier& context) const;
    DimensionFeatureRef GetDimensionFeature(const FeatureId& member) const;
    DimensionFeatureRef GetDimensionFeatureFromContext(const SettingIdentifier& context) const;
    StringFeatureRef GetStringFeature(const FeatureId& member) const;
    StringFeatureRef GetStringFeatureFromContext(const SettingIdentifier& context) const;
    BooleanFeatureRef GetBooleanFeature(const FeatureId& member) const;
    BooleanFeatureRef GetBooleanFeatureFromContext(const SettingIdentifier& context) const;
    RangeFeatureRef GetRangeFeature(const FeatureId& member) const;
    RangeFeatureRef GetRangeFeatureFromContext(const SettingIdentifier& context) const;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const FeatureId& member) const;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeatureFromContext(const SettingIdentifier& context) const;
    ResolutionFeatureRef GetResolutionFeature(const FeatureId& member) const;
    ResolutionFeatureRef GetResolutionFeatureFromContext(const SettingIdentifier& context) const;
    BytesFeatureRef GetBytesFeature(const FeatureId& member) const;
    BytesFeatureRef GetBytesFeatureFromContext(const SettingIdentifier& context) const;
    DateTimeFeatureRef GetDateTimeFeature(const FeatureId& member) const;
    DateTimeFeatureRef GetDateTimeFeatureFromContext(const SettingIdentifier& context) const;

    // A reference of the class the member's syntax calls for. The members
    // of a media collection are reached through "media-col", which is put
    // in between unless this collection is "media-col" itself.
    std::unique_ptr<FeatureRef> GetFeature(const FeatureId& member) const;
    std::unique_ptr<FeatureRef> GetFeatureFromContext(const SettingIdentifier& context) const;

    // Writes the collection's default over its current value.
    void RestoreToDefaultValue();
    // The setting whose default applies to the given one.
    std::unique_ptr<SettingIdentifier> GetAppropriateFeatureForDefaults(const SettingIdentifier& setting) const;

    // Whether the generic member accessor reaches the feature through
    // "media-col".
    static bool IsMediaCollectionMember(DataModelIds::tagFeatureEnum feature);

private:
    SettingIdentifier MemberPath(const FeatureId& member) const;
    SettingIdentifier ContextPath(const SettingIdentifier& context) const;
    std::unique_ptr<FeatureRef> GetFeatureRefBySyntax(const SettingIdentifier& setting) const;
};
