#include "win/widecharconversion.h"

#include <cstring>
#include <string>

#include "win/lasterror.h"
#include "win/unicodetext.h"

namespace {
constexpr DWORD kWideConversionInsufficientBuffer = 122;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* text, int length, char* bytes, int capacity,
                        const char* defaultChar, BOOL* usedDefault)
{
    if (codePage != CP_UTF8 || flags != 0 || text == nullptr || length == 0 || length < -1 || capacity < 0 ||
        defaultChar != nullptr || usedDefault != nullptr || (capacity > 0 && bytes == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::size_t count =
        length == -1 ? std::char_traits<char16_t>::length(text) + 1 : static_cast<std::size_t>(length);
    const std::string utf8 = Utf16ToUtf8(std::u16string_view(text, count));
    if (utf8.size() > 0x7FFFFFFFu) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int needed = static_cast<int>(utf8.size());
    if (capacity == 0) {
        return needed;
    }
    if (needed > capacity) {
        SetLastError(kWideConversionInsufficientBuffer);
        return 0;
    }
    std::memcpy(bytes, utf8.data(), utf8.size());
    return needed;
}
