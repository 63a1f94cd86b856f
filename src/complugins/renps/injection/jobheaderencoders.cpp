#include "complugins/renps/injection/jobheaderencoders.h"

#include <algorithm>

#include "toolbelt/base64.h"

bool EncodeBase64Short(const std::uint8_t* input, std::size_t length, char* output)
{
    using namespace JobHeaderEncoders;
    if (output == nullptr || length > kShortInputLimit || (input == nullptr && length != 0)) {
        return false;
    }
    char16_t text[kShortOutputSize] = {};
    int written = static_cast<int>(kShortOutputSize - 1);
    if (length != 0 &&
        !TavikUtilities::Base64Encode(input, static_cast<int>(length), text, &written, TavikUtilities::kBase64FlagNoCrLf)) {
        return false;
    }
    if (length == 0) {
        written = 0;
    }
    for (int i = 0; i < written; ++i) {
        output[i] = static_cast<char>(text[i]);
    }
    output[written] = '\0';
    return true;
}

std::string ScrambleAndEncodeJobHeaderValue(const CXString& value)
{
    using namespace JobHeaderEncoders;
    const std::u16string& units = value.Str();
    const std::size_t length = std::min(units.find(u'\0'), units.size());
    if (length == 0 || length > kShortInputLimit) {
        return std::string();
    }
    std::uint8_t mixed[kShortInputLimit] = {};
    for (std::size_t i = 0; i < length; ++i) {
        // Letter 20 is the pattern's terminating zero.
        mixed[i] = static_cast<std::uint8_t>((units[i] ^ kPatternA[i]) & 0xFF);
    }
    char text[kShortOutputSize] = {};
    if (!EncodeBase64Short(mixed, length, text)) {
        return std::string();
    }
    return std::string(text);
}

CXString ScrambleJobHeaderValue(const CXString& value)
{
    using namespace JobHeaderEncoders;
    std::u16string mixed = value.Str();
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        mixed[i] = static_cast<char16_t>(mixed[i] ^ kPatternB[i % kPatternBLength]);
    }
    return CXString(std::move(mixed));
}
