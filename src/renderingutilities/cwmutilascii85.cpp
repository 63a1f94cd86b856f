// CWmUtil: ASCII85 text, written and read.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "cwmutil.h"
#include "toolbelt/ansitext.h"
#include "win/filehandleio.h"

namespace {

constexpr int kAscii85GroupsPerLine = 20;
constexpr std::size_t kAscii85GroupMax = 5;

// One group's characters; returns how many. Four zero bytes are "z"; a
// partial group (count below 4) never is.
std::size_t Ascii85Group(std::uint32_t value, int count, char* text)
{
    if (count == 4 && value == 0) {
        text[0] = 'z';
        return 1;
    }
    char digits[kAscii85GroupMax];
    for (int i = 4; i >= 0; --i) {
        digits[i] = static_cast<char>(value % 85 + 33);
        value /= 85;
    }
    const auto length = static_cast<std::size_t>(count) + 1;
    std::memcpy(text, digits, length);
    return length;
}

std::uint32_t Ascii85FullGroupValue(const BYTE* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
}

// The last 1 to 3 bytes at the top of a value, the rest zero.
std::uint32_t Ascii85PartialGroupValue(const BYTE* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<std::uint32_t>(bytes[i]) << (24 - 8 * i);
    }
    return value;
}

// Room for the text of length bytes: five characters a group, a line break
// per line of groups, the end marker and its line break.
std::size_t Ascii85TextBound(int length)
{
    const auto groups = static_cast<std::size_t>(length) / 4 + 1;
    return groups * kAscii85GroupMax + (groups / kAscii85GroupsPerLine + 1) * 2 + 4;
}

// Writes the groups of the data from next on, with the block encoder's
// line breaks when asked: a line ends whenever the full groups still to
// come are a multiple of 20, so the first line takes the remainder and the
// last full group always ends a line. Returns the end of the text.
char* Ascii85WriteGroups(const BYTE* data, int length, bool breakLines, char* next)
{
    int groupsLeft = length / 4;
    for (const BYTE* group = data; groupsLeft > 0; group += 4) {
        next += Ascii85Group(Ascii85FullGroupValue(group), 4, next);
        if (--groupsLeft % kAscii85GroupsPerLine == 0 && breakLines) {
            *next++ = '\r';
            *next++ = '\n';
        }
    }
    if (length % 4 != 0) {
        const int fullEnd = length - length % 4;
        next += Ascii85Group(Ascii85PartialGroupValue(data + fullEnd, length % 4), length % 4, next);
    }
    return next;
}

// Appends the text of the data and the ending, in one resize of the buffer.
void Ascii85AppendText(ByteBuffer& output, const BYTE* data, int length, bool breakLines, const char* ending)
{
    const std::size_t start = output.GetSize();
    output.SetSize(start + Ascii85TextBound(length));
    char* const text = reinterpret_cast<char*>(output.GetData() + start);
    char* next = Ascii85WriteGroups(data, length, breakLines, text);
    const std::size_t endingLength = std::strlen(ending);
    std::memcpy(next, ending, endingLength);
    next += endingLength;
    output.SetSize(start + static_cast<std::size_t>(next - text));
}

bool IsPostScriptWhiteSpace(BYTE character)
{
    return character == 0 || character == '\t' || character == '\n' || character == '\f' || character == '\r' ||
           character == ' ';
}

}  // namespace

void CWmUtil::DoHex85(ByteBuffer& output, ULONG value, int count)
{
    if (count < 1 || count > 4) {
        return;
    }
    char text[kAscii85GroupMax];
    output.Append(text, Ascii85Group(value, count, text));
}

void CWmUtil::DoHex85(HANDLE file, ULONG value, int count)
{
    if (count < 1 || count > 4) {
        return;
    }
    char text[kAscii85GroupMax];
    const std::size_t length = Ascii85Group(value, count, text);
    WriteToTempFile(file, TavikUtilities::ConvertFromAnsi(std::string_view(text, length)));
}

void CWmUtil::ASCII85Encode(HANDLE file, const BYTE* data, int length, BYTE tag)
{
    if (data == nullptr || length <= 0) {
        return;
    }
    // The text goes out in slices from a buffer on the stack: 800 bytes of
    // data are 1,000 characters at most.
    constexpr int kSlice = 800;
    char text[1 + kSlice / 4 * kAscii85GroupMax + 2];
    char* next = text;
    *next++ = static_cast<char>(tag);
    for (int done = 0; done < length; done += kSlice) {
        const int slice = std::min(kSlice, length - done);
        next = Ascii85WriteGroups(data + done, slice, false, next);
        if (done + slice == length) {
            *next++ = '~';
            *next++ = '>';
        }
        DWORD written = 0;
        ::WriteFile(file, text, static_cast<DWORD>(next - text), &written, nullptr);
        next = text;
    }
}

void CWmUtil::ASCII85Encode(ByteBuffer& output, const BYTE* data, int length, bool endMarker)
{
    if (data == nullptr || length <= 0) {
        return;
    }
    Ascii85AppendText(output, data, length, false, endMarker ? "~>\r\n" : "\r\n");
}

void CWmUtil::ASCII85EncodeBlock(ByteBuffer& output, const BYTE* data, int length)
{
    if (data == nullptr || length <= 0) {
        return;
    }
    Ascii85AppendText(output, data, length, true, "~>");
}

bool CWmUtil::ASCII85Decode(const BYTE* data, int length, ByteBuffer& output)
{
    decodeValue = 0;
    // 64-bit, so that a group past 2^32 - 1 is seen rather than wrapped.
    std::uint64_t value = 0;
    int position = 0;
    auto fail = [&output]() {
        output.Clear();
        return false;
    };
    for (int i = 0; data != nullptr && i < length; ++i) {
        const BYTE character = data[i];
        if (IsPostScriptWhiteSpace(character)) {
            continue;
        }
        if (character == 'z') {
            if (position != 0) {
                return fail();
            }
            decodeValue = 0;
            DecodeBlock();
            output.Append(decodeGroup, 4);
            continue;
        }
        if (character < '!' || character > 'u') {
            return fail();
        }
        value = value * 85 + (character - 33u);
        if (++position == 5) {
            if (value > UINT32_MAX) {
                return fail();
            }
            decodeValue = static_cast<DWORD>(value);
            DecodeBlock();
            output.Append(decodeGroup, 4);
            value = 0;
            position = 0;
        }
    }
    if (position == 1) {
        return fail();
    }
    if (position > 1) {
        // Completed with the highest digit, as the format has it; the
        // group then gives one byte fewer than its characters.
        const int count = position - 1;
        for (; position < 5; ++position) {
            value = value * 85 + 84;
        }
        if (value > UINT32_MAX) {
            return fail();
        }
        decodeValue = static_cast<DWORD>(value);
        DecodeBlock(count);
        output.Append(decodeGroup, static_cast<std::size_t>(count));
    }
    return output.GetSize() != 0;
}

bool CWmUtil::ASCII85Decode(const CXString& text, ByteBuffer& output)
{
    const std::string bytes = TavikUtilities::ConvertToAnsi(text);
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        output.Clear();
        return false;
    }
    return ASCII85Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()), output);
}

void CWmUtil::DecodeBlock()
{
    DecodeBlock(4);
}

void CWmUtil::DecodeBlock(int count)
{
    for (int i = 0; i < count && i < 4; ++i) {
        decodeGroup[i] = static_cast<BYTE>(decodeValue >> (24 - 8 * i));
    }
}

void CWmUtil::WriteToTempFile(HANDLE file, CXString text)
{
    const std::string bytes = TavikUtilities::ConvertToAnsi(text);
    if (bytes.empty()) {
        return;
    }
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
