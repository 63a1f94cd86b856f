#include "toolbelt/encodeuri.h"

#include <string>
#include <string_view>

namespace TavikUtilities {

CXString EncodeURI(const CXString& text)
{
    constexpr std::string_view kKept = "-_.!~*'();/?:@&=+$,#";
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char byte : text.ToUtf8()) {
        const bool alphanumeric = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                  (byte >= '0' && byte <= '9');
        if (alphanumeric || kKept.find(static_cast<char>(byte)) != std::string_view::npos) {
            encoded.push_back(static_cast<char>(byte));
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return CXString::FromUtf8(encoded);
}

}  // namespace TavikUtilities
