/*
 * Copies the path's UTF-8 bytes from left to right into a new string, trying a lookup in the
 * process environment wherever a reference could start.
 */
#include "toolbelt/environmentvariables.h"

#include <cstdlib>
#include <string>

namespace {

bool IsVariableNameCharacter(char c, bool first)
{
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return letter || (!first && c >= '0' && c <= '9');
}

// The name that starts at begin and ends just before the closing character;
// npos when there is no well-formed name.
std::size_t VariableNameEnd(const std::string& text, std::size_t begin, char closing)
{
    std::size_t end = begin;
    while (end < text.size() && IsVariableNameCharacter(text[end], end == begin)) {
        ++end;
    }
    // An empty name, as in "%%" or "${}", and one that runs to the end of the text unclosed both
    // give npos.
    return end > begin && end < text.size() && text[end] == closing ? end : std::string::npos;
}

}  // namespace

namespace TavikUtilities {

CXString ResolveEnvironmentVariables(const CXString& path)
{
    const std::string text = path.ToUtf8();
    std::string resolved;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t nameBegin = std::string::npos;
        char closing = '\0';
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{') {
            nameBegin = i + 2;
            closing = '}';
        } else if (text[i] == '%') {
            nameBegin = i + 1;
            closing = '%';
        }
        if (nameBegin != std::string::npos) {
            const std::size_t nameEnd = VariableNameEnd(text, nameBegin, closing);
            if (nameEnd != std::string::npos) {
                const std::string name = text.substr(nameBegin, nameEnd - nameBegin);
                // Only null means not set; a variable set to an empty value makes its reference
                // vanish.
                if (const char* value = std::getenv(name.c_str())) {
                    resolved += value;
                    // Resumes behind the closing character. The value went to the output, not to
                    // the scanned text, so it is not searched for references.
                    i = nameEnd + 1;
                    continue;
                }
            }
        }
        // Only the opening character is copied on a failed reference, so its closing '%' can still
        // open the next: with A not set, "%A%B%" yields "%A" and then B's value.
        resolved += text[i];
        ++i;
    }
    return CXString::FromUtf8(resolved);
}

}  // namespace TavikUtilities
