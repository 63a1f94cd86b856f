// UTF-8 bytes to the library's wide text, held in a byte buffer as its
// UTF-16 code units (little-endian), so that getAsStringValue reads the
// text. A leading byte-order mark is dropped; bytes that are no UTF-8
// become U+FFFD.
#pragma once

#include "toolbelt/bytebuffer.h"

namespace TavikUtilities {

ByteBuffer UTF8_Decode(const ByteBuffer& utf8);

}  // namespace TavikUtilities
