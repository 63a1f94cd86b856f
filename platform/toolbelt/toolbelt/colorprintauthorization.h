// Whether the logged-in user may print in colour where an administrator
// limits colour printing to some user groups.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// 1 when the user running the process belongs to one of the groups of the
// list (group names separated by commas or semicolons, blanks around them
// ignored), else 0. An empty list names no group.
std::int32_t IsLoggedInUserAuthorizedToPrintColor(const CXString& groupList);

}  // namespace TavikUtilities
