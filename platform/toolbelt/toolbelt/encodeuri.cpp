/*
 * Both public functions run the same byte-wise encoder and differ only in the punctuation they ask
 * it to keep.
 */
#include "toolbelt/encodeuri.h"

#include <string>
#include <string_view>

namespace {

// Percent-encodes every byte but letters, digits and the kept characters.
CXString EncodeKeeping(const CXString& text, std::string_view kept)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // The byte must be unsigned: a negative char would index kHex out of range below. The two
    // UTF-8 bytes C3 A9 of U+00E9 become "%C3%A9".
    for (const unsigned char byte : text.ToUtf8()) {
        const bool alphanumeric = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                  (byte >= '0' && byte <= '9');
        if (alphanumeric || kept.find(static_cast<char>(byte)) != std::string_view::npos) {
            encoded.push_back(static_cast<char>(byte));
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return CXString::FromUtf8(encoded);
}

}  // namespace

namespace TavikUtilities {

CXString EncodeURI(const CXString& text)
{
    return EncodeKeeping(text, "-_.!~*'();/?:@&=+$,#");
}

CXString EncodeURIComponent(const CXString& text)
{
    // '%' is not kept, so text that is already encoded gets encoded again: "%20" becomes "%2520".
    return EncodeKeeping(text, "-_.!~*'()");
}

}  // namespace TavikUtilities
