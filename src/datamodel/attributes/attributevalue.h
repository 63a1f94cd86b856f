// The value of a setting or capability. This header holds the value kinds,
// which dictionaries and identifiers carry as the syntax of a setting.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class AttributeValue {
public:
    // The kind of a value.
    enum AttributeValueEnum : std::int32_t {
        AVTE_UNSPECIFIED = 1,  // no syntax yet: the item kind of a list that never had an item
        AVTE_OPTION = 2,
        AVTE_INTEGER = 3,
        AVTE_DIMENSION = 4,
        AVTE_STRING = 5,
        AVTE_BOOLEAN = 6,
        AVTE_RANGEOFINTEGER = 7,
        AVTE_RANGEOFDIMENSION = 8,
        AVTE_PAGESIZE = 9,
        AVTE_RESOLUTION = 10,
        AVTE_LISTOFVALUES = 11,
        AVTE_LISTOFATTRIBUTES = 12,
        AVTE_BYTES = 13,
        AVTE_DATETIME = 14,
    };

    // The kind's name ("AVTE_..."), "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(AttributeValueEnum kind);
};
