// FeatureInfo::Create: the kind of state object a setting gets, by the
// syntax of its leaf. A list of option values has one state object of its
// own kind; a list of anything else is represented by the kind of its
// elements.
#include "constraintengine/booleanfeatureinfo.h"
#include "constraintengine/bytesfeatureinfo.h"
#include "constraintengine/contextfeatureinfo.h"
#include "constraintengine/datetimefeatureinfo.h"
#include "constraintengine/dimensionfeatureinfo.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/integerfeatureinfo.h"
#include "constraintengine/multioptionfeatureinfo.h"
#include "constraintengine/optionfeatureinfo.h"
#include "constraintengine/stringfeatureinfo.h"
#include "datamodel/attributes/settingid.h"

namespace {

// The kind for a syntax that is not a list; empty for one without a kind.
TvkSharedPtr<FeatureInfo> CreateForSyntax(AttributeValue::AttributeValueEnum syntax, const SettingIdentifier& setting,
                                          ConstraintEngineMkII& engine)
{
    switch (syntax) {
    case AttributeValue::AVTE_OPTION:
        return TvkSharedPtr<FeatureInfo>(new OptionFeatureInfo(setting, engine));
    case AttributeValue::AVTE_INTEGER:
    case AttributeValue::AVTE_RANGEOFINTEGER:
        return TvkSharedPtr<FeatureInfo>(new IntegerFeatureInfo(setting, engine));
    case AttributeValue::AVTE_DIMENSION:
    case AttributeValue::AVTE_RANGEOFDIMENSION:
        return TvkSharedPtr<FeatureInfo>(new DimensionFeatureInfo(setting, engine));
    case AttributeValue::AVTE_STRING:
        return TvkSharedPtr<FeatureInfo>(new StringFeatureInfo(setting, engine));
    case AttributeValue::AVTE_BOOLEAN:
        return TvkSharedPtr<FeatureInfo>(new BooleanFeatureInfo(setting, engine));
    case AttributeValue::AVTE_LISTOFATTRIBUTES:
        return TvkSharedPtr<FeatureInfo>(new ContextFeatureInfo(setting, engine));
    case AttributeValue::AVTE_BYTES:
        return TvkSharedPtr<FeatureInfo>(new BytesFeatureInfo(setting, engine));
    case AttributeValue::AVTE_DATETIME:
        return TvkSharedPtr<FeatureInfo>(new DateTimeFeatureInfo(setting, engine));
    default:
        return TvkSharedPtr<FeatureInfo>();
    }
}

}  // namespace

TvkSharedPtr<FeatureInfo> FeatureInfo::Create(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
{
    const AttributeValue::AttributeValueEnum syntax = setting.GetLeafSettingUniqueSyntax();
    if (syntax != AttributeValue::AVTE_LISTOFVALUES) {
        return CreateForSyntax(syntax, setting, engine);
    }
    const AttributeValue::AttributeValueEnum element = setting.GetSetting().GetSyntax();
    if (element == AttributeValue::AVTE_OPTION) {
        return TvkSharedPtr<FeatureInfo>(new MultiOptionFeatureInfo(setting, engine));
    }
    if (element == AttributeValue::AVTE_LISTOFVALUES) {
        return TvkSharedPtr<FeatureInfo>();
    }
    return CreateForSyntax(element, setting, engine);
}
