// URI encoding of the utility library.
#pragma once

#include "toolbelt/cxstring.h"

namespace TavikUtilities {

// Percent-encodes the UTF-8 form of the text as a whole URI is encoded:
// letters, digits, "-_.!~*'()" and the reserved ";/?:@&=+$,#" stay, every
// other byte becomes '%' and two upper-case hex digits.
CXString EncodeURI(const CXString& text);
// The same for one part of a URI (a query value): the reserved characters
// are encoded too, so that the part cannot end itself or start another.
CXString EncodeURIComponent(const CXString& text);

}  // namespace TavikUtilities
