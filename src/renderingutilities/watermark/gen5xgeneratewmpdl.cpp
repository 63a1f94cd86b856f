/*
 * Renders one stored watermark through a printer DC into a temporary file and hands the file's
 * bytes back as a macro block. The paper size is settled on a private copy of the DEVMODE, and
 * that copy then creates the DC. The job value and, for kinds without bit 0x200, the marker block
 * go to the DC before anything is drawn. The drawing closes its output before the file is read
 * back. The DC and file wrappers own what they hold, so an early return or an exception releases
 * both, and the caller sees null.
 */
#include <cstring>
#include <vector>

#include "gdi/wingdi.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "renderingutilities/watermark/watermarkdraw.h"
#include "renderingutilities/watermark/watermarkfile.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"
#include "win/extescape.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

namespace {

// The driver's paper record: the paper number, the sizes in tenths of a
// millimetre and the form name.
constexpr std::size_t kGenPaperRecordSize = 152;
// The name fills the 128 bytes from here to the record's end, 64 UTF-16 units at most. Ahead of
// it, the paper number is the word at byte 0, and width and length are the 32-bit values at bytes
// 4 and 8.
constexpr std::size_t kGenPaperRecordName = 24;

// Each resource of one call, released on every return.
class GenPrinterDc {
public:
    explicit GenPrinterDc(HDC dc) : m_dc(dc) {}
    ~GenPrinterDc()
    {
        if (m_dc != nullptr) {
            DeleteDC(m_dc);
        }
    }
    // Not copyable: two owners would delete the same DC twice.
    GenPrinterDc(const GenPrinterDc&) = delete;
    GenPrinterDc& operator=(const GenPrinterDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// The drawn file: made owner-only under a random name, deleted at the end.
class GenTempFile {
public:
    GenTempFile() : m_name(OperatingSystem::GetTempFileNameW(CXString(), CXString(u"XWM"))) {}
    ~GenTempFile()
    {
        if (!m_name.IsEmpty()) {
            // This covers the returns before BuildPdlMacro, which deletes the file itself; after
            // it, this second delete finds nothing and its result is ignored.
            OperatingSystem::DeleteFileW(m_name);
        }
    }
    GenTempFile(const GenTempFile&) = delete;
    GenTempFile& operator=(const GenTempFile&) = delete;
    const CXString& Name() const { return m_name; }

private:
    CXString m_name;
};

// Copied bytewise, so the record needs no particular alignment in the byte buffer.
std::uint16_t GenReadWord(const BYTE* at)
{
    std::uint16_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

std::int32_t GenReadLong(const BYTE* at)
{
    std::int32_t value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

// The record's form name, read up to its terminator within the record.
std::u16string GenRecordName(const BYTE* record)
{
    std::u16string name;
    // The last unit read is at byte 150, so a name that fills the field without a terminator ends
    // there.
    for (std::size_t at = kGenPaperRecordName; at + 1 < kGenPaperRecordSize; at += 2) {
        const char16_t c = static_cast<char16_t>(GenReadWord(record + at));
        if (c == 0) {
            break;
        }
        name.push_back(c);
    }
    return name;
}

std::u16string GenDevmodeFormName(const DEVMODEW& devmode)
{
    std::u16string name;
    for (WCHAR c : devmode.dmFormName) {
        if (c == 0) {
            break;
        }
        name.push_back(c);
    }
    return name;
}

bool GenSendJobValue(HDC dc)
{
    // Id 11, four bytes of value 1, then three zero bytes.
    BYTE input[15] = {11, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    ExtEscape(dc, kWmJobValueEscape, sizeof(input), reinterpret_cast<LPCSTR>(input), 0, nullptr);
    return true;
}

}  // namespace

std::pair<int, int> GetPaperSizeForDevmode(const WCHAR* printerName, const DEVMODEW& devmode)
{
    // Both bits are needed: with only one of the two sizes set, the paper number and form name
    // decide.
    if ((devmode.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH)) {
        return {devmode.dmPaperWidth, devmode.dmPaperLength};
    }
    // Without an output buffer the call returns just the number of records, which sizes the buffer
    // for the second call.
    const int count = DeviceCapabilitiesW(printerName, nullptr, DCX_PAPERRECORDS, nullptr, &devmode);
    // A driver that claims more records than any printer has is not believed.
    if (count > 0 && count < 4096) {
        std::vector<BYTE> records(static_cast<std::size_t>(count) * kGenPaperRecordSize);
        const int fetched = DeviceCapabilitiesW(printerName, nullptr, DCX_PAPERRECORDS,
                                                reinterpret_cast<LPWSTR>(records.data()), &devmode);
        // A shorter second answer shortens the search; a longer one stays capped at what the
        // buffer holds.
        const int usable = fetched > 0 && fetched < count ? fetched : count;
        const auto sizeOf = [&](int i) {
            const BYTE* record = records.data() + static_cast<std::size_t>(i) * kGenPaperRecordSize;
            return std::pair<int, int>(GenReadLong(record + 4), GenReadLong(record + 8));
        };
        for (int i = 0; i < usable; ++i) {
            // The cast matches the signed dmPaperSize: a stored 40000 compares as -25536 on both
            // sides.
            if (static_cast<SHORT>(GenReadWord(records.data() + i * kGenPaperRecordSize)) == devmode.dmPaperSize) {
                return sizeOf(i);
            }
        }
        // Names are tried only after no number matched, and must be equal in full, case included.
        const std::u16string form = GenDevmodeFormName(devmode);
        for (int i = 0; i < usable; ++i) {
            if (GenRecordName(records.data() + i * kGenPaperRecordSize) == form) {
                return sizeOf(i);
            }
        }
    }
    if (OperatingSystem::UseEnglishPaperSizes()) {
        // 8.5 by 11 inches at 254 tenths of a millimetre per inch.
        return {2159, 2794};
    }
    return {2100, 2970};
}

PDLMACRO* Gen5xGenerateWmPDL(HDC, const DEVMODEW* devmode, const WCHAR* printerName, const WCHAR* iniPath, int id,
                             int scale, unsigned long flags, int pdlKind, SIZE ditherSize, ByteBuffer& dither,
                             ByteBuffer& transfer, ProductData& product, int bitmapOption)
{
    try {
        // A DEVMODE shorter than the structure is refused, since the fields are read through the
        // full type below.
        if (id <= 0 || devmode == nullptr || printerName == nullptr || iniPath == nullptr ||
            devmode->dmSize < sizeof(DEVMODEW)) {
            return nullptr;
        }
        // The copy holds the caller's private part too; later changes go to it.
        std::vector<BYTE> copyBytes(static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra);
        std::memcpy(copyBytes.data(), devmode, copyBytes.size());
        auto* copy = reinterpret_cast<DEVMODEW*>(copyBytes.data());
        // Measured before the size bits are set below; with both bits on, the call would just
        // return the copy's stored sizes.
        const auto [width, length] = GetPaperSizeForDevmode(printerName, *copy);
        if ((flags & 0x4000) != 0) {
            copy->dmOrientation = 1;
            copy->dmScale = 100;
            copy->dmFields |= DM_ORIENTATION | DM_SCALE;
        }
        // From here the copy carries an explicit size, even when the caller gave only a paper
        // number or form name.
        copy->dmPaperLength = static_cast<SHORT>(length);
        copy->dmPaperWidth = static_cast<SHORT>(width);
        copy->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;

        Printer printer{CXString(printerName)};
        if (!printer.IsValidHandle()) {
            return nullptr;
        }
        // The print system here names no driver per printer: the DC is the
        // printer's own.
        GenPrinterDc dc(CreateDCW(nullptr, printerName, nullptr, copy));
        if (dc.Get() == nullptr) {
            return nullptr;
        }
        GenSendJobValue(dc.Get());
        if ((pdlKind & 0x200) == 0) {
            PDLMACRO* marker = MakeWmMarkerMacro();
            if (marker == nullptr) {
                return nullptr;
            }
            // The length is the block's own dwSize, so header and data travel together.
            ExtEscape(dc.Get(), kWmMacroEscape, static_cast<int>(marker->dwSize), reinterpret_cast<LPCSTR>(marker), 0,
                      nullptr);
            Gen5xGenerateWmPDLCleanup(marker);
        }
        GenTempFile file;
        if (file.Name().IsEmpty()) {
            return nullptr;
        }
        // CREATE_ALWAYS empties the file that came with the name; sharing for delete lets it be
        // removed while a handle is still open.
        HANDLE output = CreateFileW(file.Name().c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (output == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        // The drawing takes the handle over (and closes it) unless it refuses
        // the definition's version; that case is decided here, so the handle
        // is closed exactly once.
        if (static_cast<std::uint16_t>(ReadWmIniInt(id, u"Version", CXString(iniPath))) > 4) {
            CloseHandle(output);
            return nullptr;
        }
        FILETIME stamp{};
        GetSystemTimeAsFileTime(&stamp);
        // The result is not examined here: a drawing that wrote nothing leaves an empty file, for
        // which BuildPdlMacro returns null.
        xWmDraw(printer.GetPrinterHandle(false), dc.Get(), id, flags, stamp, copy, scale, iniPath, output, pdlKind,
                ditherSize, dither, transfer, bitmapOption);
        PDLMACRO* macro = BuildPdlMacro(file.Name(), CXString(iniPath), pdlKind, id, flags, product);
        if (macro != nullptr) {
            macro->dwFlags = static_cast<std::uint32_t>(flags);
        }
        // The caller owns the block and frees it with Gen5xGenerateWmPDLCleanup.
        return macro;
    } catch (...) {
        return nullptr;
    }
}
