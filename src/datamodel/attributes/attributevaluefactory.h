// Makes an empty value of a given kind, for nodes that must exist before
// their value is known.
#pragma once

#include <memory>

#include "datamodel/attributes/attributevalue.h"

class AttributeValueFactory {
public:
    // Unspecified, except the two lists, which are born specified. Kinds
    // outside 2..14 throw ExceptionUnhandledSyntax.
    static std::unique_ptr<AttributeValue> CreateAttributeValue(AttributeValue::AttributeValueEnum kind);
};
