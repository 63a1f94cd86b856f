// Reading the job's settings by the names of their values, as the
// generators compare them: a value of the tables by its keyword, a value
// made at run time (a tray or colour set the device reported) by the name
// it holds, so that both read the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"

namespace XpsSettings {

// The keyword of a value of the tables; empty for unspecified or a value
// the tables lack.
std::string ValueName(std::int32_t value);
// The name of an option's value, held by number or by name; for a list of
// options, of its first one. Empty when absent.
std::string FirstOptionName(const AttributeBytesIndexedList& list, std::int32_t feature);
// The names of every value of a list of options, in list order (one for a
// single option); empty when absent.
std::vector<std::string> OptionNames(const AttributeBytesIndexedList& list, std::int32_t feature);
// The items of a collection-valued setting: a single collection kept as
// the list itself, or a list of collections.
std::vector<AttributeBytesIndexedList> CollectionItems(const AttributeBytesIndexedList& list, std::int32_t feature);

}  // namespace XpsSettings
