#include "toolbelt/jsontext.h"

#include <cstdio>

#include "toolbelt/cxstring.h"

std::string JsonString(const CXString& text)
{
    std::string out = "\"";
    for (const char c : text.ToUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
