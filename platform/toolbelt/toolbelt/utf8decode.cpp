#include "toolbelt/utf8decode.h"

#include <string_view>

namespace TavikUtilities {

ByteBuffer UTF8_Decode(const ByteBuffer& utf8)
{
    std::string_view bytes(reinterpret_cast<const char*>(utf8.GetData()), utf8.GetSize());
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    return ByteBuffer(CXString(Utf8ToUtf16(bytes)));
}

}  // namespace TavikUtilities
