#include "datamodel/attributes/attributevalue.h"

#include <iterator>

CXString AttributeValue::GetDebugDisplayString(AttributeValueEnum kind)
{
    static const char* const kNames[] = {
        "AVTE_UNSPECIFIED",      "AVTE_OPTION",       "AVTE_INTEGER",          "AVTE_DIMENSION",
        "AVTE_STRING",           "AVTE_BOOLEAN",      "AVTE_RANGEOFINTEGER",   "AVTE_RANGEOFDIMENSION",
        "AVTE_PAGESIZE",         "AVTE_RESOLUTION",   "AVTE_LISTOFVALUES",     "AVTE_LISTOFATTRIBUTES",
        "AVTE_BYTES",            "AVTE_DATETIME",
    };
    if (kind < AVTE_UNSPECIFIED || kind > AVTE_DATETIME) {
        return "UNKNOWN!";
    }
    static_assert(std::size(kNames) == AVTE_DATETIME);
    return kNames[kind - AVTE_UNSPECIFIED];
}
