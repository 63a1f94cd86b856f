/*
 * Replaces UTF-16 units one by one, so different texts can end up equal: "a:b" and "a?b" both
 * become "a_b".
 */
#include "toolbelt/filenamecompatible.h"

#include <string>
#include <string_view>

namespace TavikUtilities {

CXString MakeStringCompatibleWithFilenameCompatible(const CXString& text)
{
    constexpr std::u16string_view kNotInFileNames = u"\\/:*?\"<>|";
    std::u16string result(text.c_str());
    for (char16_t& unit : result) {
        if (unit < 0x20 || kNotInFileNames.find(unit) != std::u16string_view::npos) {
            unit = u'_';
        }
    }
    return CXString(result.c_str());
}

}  // namespace TavikUtilities
