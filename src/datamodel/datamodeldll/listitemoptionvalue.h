// The option value an item of a list of values holds, for the read views of
// list settings. An item without an option value is refused with
// ExceptionAttributeValueTypeMismatch rather than read as one.
#pragma once

#include <cstdint>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"

// ExceptionIndexOutOfBounds when the position is not below the size.
const OptionValue& ListItemOptionValue(const ListOfValues& list, std::uint32_t position);
// Null when the item holds no option value.
const OptionValue* TryListItemOptionValue(const ListOfValues& list, std::uint32_t position);
