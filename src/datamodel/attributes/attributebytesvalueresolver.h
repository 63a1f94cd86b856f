// Numbers the option values that attribute-byte lists hold by name, for the
// utility library's lists (AttributeBytesIndexedList::GetOptionValueOrNewId):
// the value of that name of the feature in the calling thread's value
// dictionary, made as a run-time value when the feature has none yet. The
// core library installs it while it is loaded.
#pragma once

#include <cstdint>

#include "toolbelt/attributebytesid.h"
#include "toolbelt/cxstring.h"

class AttributeBytesValueResolver {
public:
    // feature: kind 2 (table feature) or 3 (run-time feature by name). The
    // unspecified value (5001) for any other id, a feature the dictionary
    // does not know, an empty name, or a feature whose values cannot be made
    // from a name (neither option nor string syntax).
    static std::int32_t ResolveNewValueId(const AttributeBytesId& feature, const CXString& valueName) noexcept;
};
