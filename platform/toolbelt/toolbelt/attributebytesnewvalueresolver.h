// Numbers option values that a list holds by name. Such a value was made at
// run time in the process that wrote the list; the process reading it must
// find or make its own value of that name, which only the data model, a
// layer above this library, can do. The data model installs the resolver
// when it is loaded and removes it when it is unloaded.
#pragma once

#include <cstdint>

#include "toolbelt/attributebytesid.h"
#include "toolbelt/cxstring.h"

// feature is the id under which the option is held (the value belongs to
// that feature); the answer is the value number, or the unspecified value
// (5001) when there is none. Called on the thread reading the list; must
// not throw.
using AttributeBytesNewValueResolver = std::int32_t (*)(const AttributeBytesId& feature, const CXString& valueName);

namespace AttributeBytesNewValueResolverHook {

// Process-wide; null removes the resolver.
void SetAttributeBytesNewValueResolver(AttributeBytesNewValueResolver resolver);
AttributeBytesNewValueResolver GetAttributeBytesNewValueResolver();
// Removes the resolver only when it is this one, so that an unloading
// module never removes another module's.
void RemoveAttributeBytesNewValueResolver(AttributeBytesNewValueResolver resolver);

}  // namespace AttributeBytesNewValueResolverHook
