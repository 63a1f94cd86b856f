// CWmUtil: hexadecimal text and searching byte patterns.
#include <algorithm>
#include <cstdint>

#include "cwmutil.h"

namespace {

// The search of both FindSubBuffer forms; a wild-card pattern lets 0x00
// match any byte.
int SearchSubBuffer(const BYTE* data, int length, const BYTE* pattern, int patternLength, int start,
                    bool backwards, bool wildCard)
{
    // A start equal to length is allowed: forwards it finds nothing, backwards it is drawn back to
    // the last byte. Because the pattern is at least 1 and at most length, a zero or negative
    // length is rejected too.
    if (data == nullptr || pattern == nullptr || start < 0 || start > length || patternLength < 1 ||
        patternLength > length) {
        return -1;
    }
    auto matchesAt = [&](int index) {
        for (int i = 0; i < patternLength; ++i) {
            // Only a zero in the pattern is a wild card; a zero in the data still has to equal its
            // pattern byte.
            if (data[index + i] != pattern[i] && !(wildCard && pattern[i] == 0)) {
                return false;
            }
        }
        return true;
    };
    if (!backwards) {
        // With 10 data bytes and a pattern of 3, index 7 is the last one tried, so matchesAt stays
        // inside the data.
        for (int index = start; index <= length - patternLength; ++index) {
            if (matchesAt(index)) {
                return index;
            }
        }
        return -1;
    }
    // start is where the pattern's last byte is compared.
    const int lastByte = std::min(start, length - 1);
    // With start 5 and a pattern of 3, the first index is 3, covering bytes 3 to 5. A start too
    // small to hold the whole pattern gives a negative index and no match.
    for (int index = lastByte - patternLength + 1; index >= 0; --index) {
        if (matchesAt(index)) {
            return index;
        }
    }
    return -1;
}

int SearchSubBuffer(const ByteBuffer& data, const ByteBuffer& pattern, int start, bool backwards, bool wildCard)
{
    // Checked before the casts to int, which would otherwise turn a large size into a negative or
    // shortened length.
    if (data.GetSize() > static_cast<std::size_t>(INT32_MAX) ||
        pattern.GetSize() > static_cast<std::size_t>(INT32_MAX)) {
        return -1;
    }
    return SearchSubBuffer(data.GetData(), static_cast<int>(data.GetSize()), pattern.GetData(),
                           static_cast<int>(pattern.GetSize()), start, backwards, wildCard);
}

}  // namespace

// All or nothing: either byteCount bytes are produced and the number of input bytes passed is
// returned, or the output is left empty and 0 is returned. For "4A 6f>" and a byteCount of 2 the
// bytes are 4A 6F and the result is 5, just past the last digit used.
UINT CWmUtil::ReadHexString(const BYTE* data, UINT length, UINT byteCount, ByteBuffer& output)
{
    output.Clear();
    if (data == nullptr || length == 0 || byteCount == 0) {
        return 0;
    }
    UINT position = 0;
    // The next hexadecimal digit's value, passing over anything else; false
    // when the input ends first.
    auto nextDigit = [&](BYTE& value) {
        while (position < length) {
            // position moves on for skipped characters as well, so they count towards the returned
            // length.
            if (ConvertSingleHexCharToValue(static_cast<char>(data[position++]), value)) {
                return true;
            }
        }
        return false;
    };
    UINT produced = 0;
    while (position < length && produced < byteCount) {
        BYTE high = 0;
        BYTE low = 0;
        // The order matters: the first digit is the high half. Input that ends after one digit of
        // a pair, or in characters that are not digits, fails the whole read.
        if (!nextDigit(high) || !nextDigit(low)) {
            output.Clear();
            return 0;
        }
        const auto byte = static_cast<BYTE>(high * 16 + low);
        output.Append(&byte, 1);
        ++produced;
    }
    // Reached with too few bytes when the input ends exactly after a complete pair.
    if (produced < byteCount) {
        output.Clear();
        return 0;
    }
    return position;
}

// value is written in every case, 0 for a character that is no digit, so the result alone tells
// "0" from a non-digit. As an example, 'c' gives 2 + 10 = 12.
bool CWmUtil::ConvertSingleHexCharToValue(char character, BYTE& value)
{
    if (character >= '0' && character <= '9') {
        value = static_cast<BYTE>(character - '0');
    } else if (character >= 'a' && character <= 'f') {
        value = static_cast<BYTE>(character - 'a' + 10);
    } else if (character >= 'A' && character <= 'F') {
        value = static_cast<BYTE>(character - 'A' + 10);
    } else {
        value = 0;
        return false;
    }
    return true;
}

int CWmUtil::FindSubBuffer(const BYTE* data, int length, const BYTE* pattern, int patternLength, int start,
                           bool backwards)
{
    // Zero bytes in the pattern are compared literally here.
    return SearchSubBuffer(data, length, pattern, patternLength, start, backwards, false);
}

int CWmUtil::FindSubBuffer(const ByteBuffer& data, const ByteBuffer& pattern, int start, bool backwards)
{
    return SearchSubBuffer(data, pattern, start, backwards, false);
}

// A pattern made up of zeros alone matches at the first position tried, and a zero can't be used
// to demand a zero in the data. As in the plain search, start is the first index forwards and the
// place of the pattern's last byte backwards.
int CWmUtil::FindSubBufferWithWildCard(const BYTE* data, int length, const BYTE* pattern, int patternLength,
                                       int start, bool backwards)
{
    return SearchSubBuffer(data, length, pattern, patternLength, start, backwards, true);
}

int CWmUtil::FindSubBufferWithWildCard(const ByteBuffer& data, const ByteBuffer& pattern, int start,
                                       bool backwards)
{
    // The result is an index into data, or -1 both for no match and for arguments the search
    // rejects.
    return SearchSubBuffer(data, pattern, start, backwards, true);
}
