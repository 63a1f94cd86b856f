// The engine's test for the unspecified option: an option value whose value
// (or, for an option not specified, the unspecified value standing for it)
// is 5001.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/optionvalue.h"

inline bool IsUnspecifiedOption(const AttributeValue& value)
{
    return value.GetAttributeValueType() == AttributeValue::AVTE_OPTION &&
           static_cast<const OptionValue&>(value).GetValueIdValueIncludeUnspecified().GetValueEnum() ==
               DataModelIds::VALUE_ENUM_UNSPECIFIED;
}
