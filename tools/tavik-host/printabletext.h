// Outside text as tavik-host prints it: the utility library's escaping,
// which the phone-book editor's listing shares.
#pragma once

#include "toolbelt/printabletext.h"
