// Text made fit to be part of a file name, as the keys of the files and
// stamps that are named after a printer (whose name may hold a server's
// backslashes) and a user.
#pragma once

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// The text with every control character (below U+0020) and every one of
// \ / : * ? " < > | turned into an underscore; the rest, and the length,
// unchanged.
CXString MakeStringCompatibleWithFilenameCompatible(const CXString& text);

}  // namespace TavikUtilities
