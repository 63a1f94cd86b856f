// The byte layouts of the device-capability answers, as they are kept in
// the printer's data and handed to callers: little-endian, packed, names in
// 16-bit characters, NUL-terminated within their fields. Every answer
// starts with a header that holds its CRC and, for the lists, the record
// count; the records follow it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "filterpipeline/filterutilities/formsinforec.h"
#include "toolbelt/cxstring.h"

#pragma pack(push, 1)

// ---- Headers ----

// "XPaperCaps".
struct DevCapsPaperHeader {
    std::uint32_t formsCrc;        // CRC of the printer's forms when the answer was built
    std::uint32_t crc;
    std::uint32_t customFormsCrc;  // CRC of the user's custom paper sizes then
    std::uint32_t count;
};
static_assert(sizeof(DevCapsPaperHeader) == 16);

// Every other list.
struct DevCapsListHeader {
    std::uint32_t crc;
    std::uint32_t count;
};
static_assert(sizeof(DevCapsListHeader) == 8);

// "XResolutions".
struct DevCapsResolutionHeader {
    std::uint32_t crc;
    std::uint32_t count;
    std::uint8_t has200x200;  // 1 when a record of kind 2 is present
    std::uint8_t spare[3];
};
static_assert(sizeof(DevCapsResolutionHeader) == 12);

// ---- Records ----

// One paper: _tag_FormsInfoRec (filterpipeline/filterutilities/formsinforec.h).

// One input bin: a record of the bin answer, and one tray mapping as the
// application feature services hand it to the data model.
struct _tag_InputBinRec {
    std::uint16_t binId;      // the Windows bin number
    std::uint16_t spare;
    std::int32_t trayValue;   // the "input-tray" value number
    char16_t name[24];
};
static_assert(sizeof(_tag_InputBinRec) == 56);
static_assert(offsetof(_tag_InputBinRec, trayValue) == 4);
static_assert(offsetof(_tag_InputBinRec, name) == 8);
// The name the answer code knows the same record by.
using _tag_InputBinCapsRec = _tag_InputBinRec;

// A media type or colour.
struct DevCapsNamedValueRec {
    std::int32_t value;
    char16_t name[64];
};
static_assert(sizeof(DevCapsNamedValueRec) == 132);

// A print-quality level or stapling option: the value number in both.
struct DevCapsTwoValuesNamedRec {
    std::int32_t value;
    std::int32_t secondValue;
    char16_t name[64];
};
static_assert(sizeof(DevCapsTwoValuesNamedRec) == 136);
static_assert(offsetof(DevCapsTwoValuesNamedRec, name) == 8);

// The paper and media type a tray is loaded with.
struct DevCapsMediaReadyRec {
    char16_t paperName[64];
    char16_t mediaTypeName[64];  // empty when the tray's media type is not set
};
static_assert(sizeof(DevCapsMediaReadyRec) == 256);
static_assert(offsetof(DevCapsMediaReadyRec, mediaTypeName) == 128);

// One of the driver's dependent files.
struct DevCapsFileNameRec {
    char16_t name[64];
};
static_assert(sizeof(DevCapsFileNameRec) == 128);

// "VOraCaps": the device's fixed record. A field counts only when its
// presence bit is set.
struct DevCapsDeviceRec {
    std::uint32_t crc;
    std::uint32_t presence;
    std::int32_t collate;           // 0x1
    std::int32_t color;             // 0x2
    std::int32_t maxCopies;         // 0x4
    std::int32_t duplex;            // 0x8
    std::int32_t printerMemory;     // 0x10
    std::int32_t printRatePpm;      // 0x40
    std::int32_t printRate;         // 0x20
    std::int32_t printRateUnit;     // 0x80, 7700 to 7703
    std::uint16_t maxCustomWidth;   // 0x100, tenths of a millimetre
    std::uint16_t maxCustomLength;
    std::uint16_t minCustomWidth;
    std::uint16_t minCustomLength;
};
static_assert(sizeof(DevCapsDeviceRec) == 48);
static_assert(offsetof(DevCapsDeviceRec, printRatePpm) == 28);
static_assert(offsetof(DevCapsDeviceRec, maxCustomWidth) == 40);
static_assert(offsetof(DevCapsDeviceRec, minCustomLength) == 46);

// "XStaple".
struct DevCapsStapleRec {
    std::uint32_t crc;
    std::uint32_t staple;  // 0 or 1
};
static_assert(sizeof(DevCapsStapleRec) == 8);

// One resolution.
struct DevCapsResolutionRec {
    std::int32_t kind;  // 0 the default, 1 an ordinary one, 2 200 x 200
    std::int32_t x;
    std::int32_t y;
    char16_t text[32];
};
static_assert(sizeof(DevCapsResolutionRec) == 76);

// A bin as the bin pairs answer gives it: the 16 bits after the bin number
// are the caller's and stay as they were.
struct DevCapsBinPair {
    std::uint16_t binId;
    std::uint16_t callerBits;
    std::int32_t trayValue;
};
static_assert(sizeof(DevCapsBinPair) == 8);

#pragma pack(pop)

// Presence bits of the device record.
namespace DevCapsPresence {
constexpr std::uint32_t kHasCollate = 0x1;
constexpr std::uint32_t kHasColor = 0x2;
constexpr std::uint32_t kHasCopies = 0x4;
constexpr std::uint32_t kHasDuplex = 0x8;
constexpr std::uint32_t kHasPrinterMemory = 0x10;
constexpr std::uint32_t kHasPrintRate = 0x20;
constexpr std::uint32_t kHasPrintRatePpm = 0x40;
constexpr std::uint32_t kHasPrintRateUnit = 0x80;
constexpr std::uint32_t kHasCustomExtents = 0x100;
constexpr std::uint32_t kHasTrayMapping = 0x40000;
}  // namespace DevCapsPresence

// What the media and quality vector queries hand out.
struct DevCapsIdName {
    std::uint16_t id;  // the low 16 bits of the value number
    CXString name;
};
struct DevCapsIdValueName {
    std::uint16_t id;
    std::int32_t secondValue;
    CXString name;
};

// Copies text into a name field of `bytes` bytes (16-bit characters), cut
// to the field's length less one character and always terminated; the rest
// of the field is zeroed. Fields of packed records are passed as they are:
// the bytes are copied, never read through a 16-bit pointer.
inline void SetDevCapsName(void* field, std::size_t bytes, const CXString& text)
{
    const std::size_t capacity = bytes / sizeof(char16_t);
    if (capacity == 0) {
        return;
    }
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), capacity - 1);
    std::memset(field, 0, bytes);
    std::memcpy(field, text.Str().data(), length * sizeof(char16_t));
}

// The text of a name field up to its terminator (or the field's end).
inline CXString GetDevCapsName(const void* field, std::size_t bytes)
{
    const auto* units = static_cast<const std::uint8_t*>(field);
    std::u16string text;
    for (std::size_t at = 0; at + 1 < bytes; at += 2) {
        char16_t unit;
        std::memcpy(&unit, units + at, sizeof unit);
        if (unit == u'\0') {
            break;
        }
        text.push_back(unit);
    }
    return CXString(std::move(text));
}

// A name field copied into another: the same bytes as SetDevCapsName of
// GetDevCapsName, without the text in between (answers copy many names).
inline void CopyDevCapsName(void* to, std::size_t toBytes, const void* from, std::size_t fromBytes)
{
    const std::size_t capacity = toBytes / sizeof(char16_t);
    if (capacity == 0) {
        return;
    }
    const auto* units = static_cast<const std::uint8_t*>(from);
    std::size_t length = 0;
    while (length + 1 < capacity && 2 * length + 1 < fromBytes && (units[2 * length] | units[2 * length + 1]) != 0) {
        ++length;
    }
    std::memset(to, 0, toBytes);
    std::memcpy(to, from, length * sizeof(char16_t));
}
