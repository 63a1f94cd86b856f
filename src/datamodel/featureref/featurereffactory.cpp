#include "datamodel/featureref/featurereffactory.h"

#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"

std::unique_ptr<FeatureRef> FeatureRefFactory::MakeForSyntax(const FeatureRefComponents& components,
                                                             const SettingIdentifier& setting,
                                                             AttributeValue::AttributeValueEnum syntax)
{
    switch (syntax) {
    case AttributeValue::AVTE_OPTION: return std::make_unique<OptionFeatureRef>(components, setting);
    case AttributeValue::AVTE_INTEGER: return std::make_unique<IntegerFeatureRef>(components, setting);
    case AttributeValue::AVTE_DIMENSION: return std::make_unique<DimensionFeatureRef>(components, setting);
    case AttributeValue::AVTE_STRING: return std::make_unique<StringFeatureRef>(components, setting);
    case AttributeValue::AVTE_BOOLEAN: return std::make_unique<BooleanFeatureRef>(components, setting);
    case AttributeValue::AVTE_RANGEOFINTEGER: return std::make_unique<RangeFeatureRef>(components, setting);
    case AttributeValue::AVTE_RANGEOFDIMENSION: return std::make_unique<RangeOfDimensionFeatureRef>(components, setting);
    case AttributeValue::AVTE_RESOLUTION: return std::make_unique<ResolutionFeatureRef>(components, setting);
    case AttributeValue::AVTE_LISTOFVALUES: return std::make_unique<ListOfValuesRef>(components, setting);
    case AttributeValue::AVTE_BYTES: return std::make_unique<BytesFeatureRef>(components, setting);
    case AttributeValue::AVTE_DATETIME: return std::make_unique<DateTimeFeatureRef>(components, setting);
    default: return std::make_unique<ListOfFeaturesRef>(components, setting);
    }
}
