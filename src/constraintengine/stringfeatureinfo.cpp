/*
 * Turns an option's value id into the keyword that a text setting compares by, and supplies the
 * empty text as a candidate value.
 */
#include "constraintengine/stringfeatureinfo.h"

#include "constraintengine/optionbasefeatureinfo.h"
#include "datamodel/attributes/valueid.h"

StringFeatureInfo::~StringFeatureInfo() = default;

CXString StringFeatureInfo::KeywordOfValue(const ValueId& value)
{
    return ValueId::DoesValueIdExist(value.GetValueEnum()) ? value.GetValueName() : CXString();
}

bool StringFeatureTraits::PayloadOfOption(const AttributeValue& option, Payload& payload)
{
    ValueId id;
    // On false the payload is left untouched; on true it can still be empty, when the id does not
    // exist.
    if (!OptionBaseFeatureInfo::GetOptionValueId(&option, id)) {
        return false;
    }
    payload = StringFeatureInfo::KeywordOfValue(id);
    return true;
}

TvkSharedPtr<AttributeValue> StringFeatureTraits::EmptyCandidate()
{
    return TvkSharedPtr<AttributeValue>(new StringValue(CXString()));
}
