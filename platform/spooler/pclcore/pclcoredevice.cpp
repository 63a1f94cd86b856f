/*
 * Gathers a document in m_stream as PCL 5 or PCL XL and hands it to the spooler in a single write
 * when the document ends. StartDoc opens the job and writes the preamble, StartPage, TextOut and
 * EndPage append to the stream, and EndDoc adds the ending and sends it. A nonzero m_jobId means a
 * document is open and m_inPage that a page is; calls out of that order fail and add nothing. The
 * Xl helpers write PCL XL in its operand-first order: value, attribute, then the operator.
 */
#include "pclcore/pclcoredevice.h"

#include <cmath>
#include <cstring>

#include "spooler/printjobs.h"

namespace {

// PCL 5 output has it at the start and twice at the end, PCL XL output only at the very end.
constexpr char kUel[] = "\x1b%-12345X";

// A run's text as the bytes either language draws: ISO-8859-1, characters
// beyond it as '?'. Its control characters (C0, DEL and C1) are dropped:
// the text is what a person or a phone book typed, and ESC would start a
// command (the universal exit among them), FF, CR and LF move the page or
// the cursor, SO and SI shift the symbol set. Lines are the DC's to break,
// so no line feed of a run is the layout's.
std::string PclTextBytes(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    // Works on UTF-16 units, so a character outside the basic plane, stored as two surrogates,
    // becomes two '?'.
    for (const char16_t unit : text) {
        if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0)) {
            continue;
        }
        // U+00E9 goes out as byte E9; U+20AC is above FF and becomes '?'.
        bytes.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return bytes;
}

// PCL XL's data types and attribute prefix, little-endian.
void XlByte(std::string& out, std::uint8_t value)
{
    out.push_back(static_cast<char>(value));
}

// Low byte first: 600 is 0x0258 and goes out as 58 02.
void XlUint16(std::string& out, std::uint16_t value)
{
    XlByte(out, static_cast<std::uint8_t>(value & 0xFF));
    XlByte(out, static_cast<std::uint8_t>(value >> 8));
}

// Follows the value it names, so the helpers below call it last.
void XlAttribute(std::string& out, std::uint8_t attribute)
{
    XlByte(out, 0xF8);
    XlByte(out, attribute);
}

void XlUbyte(std::string& out, std::uint8_t value, std::uint8_t attribute)
{
    XlByte(out, 0xC0);
    XlByte(out, value);
    XlAttribute(out, attribute);
}

void XlUint16Xy(std::string& out, std::uint16_t x, std::uint16_t y, std::uint8_t attribute)
{
    XlByte(out, 0xD1);
    XlUint16(out, x);
    XlUint16(out, y);
    XlAttribute(out, attribute);
}

// The operand holds -32768 to 32767 in two's complement; -1 goes out as FF FF.
void XlSint16Xy(std::string& out, int x, int y, std::uint8_t attribute)
{
    XlByte(out, 0xD3);
    XlUint16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(x)));
    XlUint16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(y)));
    XlAttribute(out, attribute);
}

// The length goes before the bytes as a 16-bit number, which limits an array to 65535 bytes.
// Sixteen bytes start with C8 C1 10 00.
void XlUbyteArray(std::string& out, const std::string& bytes, std::uint8_t attribute)
{
    XlByte(out, 0xC8);
    XlByte(out, 0xC1);
    XlUint16(out, static_cast<std::uint16_t>(bytes.size()));
    out += bytes;
    XlAttribute(out, attribute);
}

void XlReal32(std::string& out, float value, std::uint8_t attribute)
{
    XlByte(out, 0xC5);
    // memcpy reads the float's bits without breaking the aliasing rules. The shifts then send the
    // low byte first on any host: 83.0 is 0x42A60000 and goes out as 00 00 A6 42.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        XlByte(out, static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    XlAttribute(out, attribute);
}

// Operators and attributes used.
constexpr std::uint8_t kXlBeginSession = 0x41;
constexpr std::uint8_t kXlEndSession = 0x42;
constexpr std::uint8_t kXlBeginPage = 0x43;
constexpr std::uint8_t kXlEndPage = 0x44;
constexpr std::uint8_t kXlOpenDataSource = 0x48;
constexpr std::uint8_t kXlCloseDataSource = 0x49;
constexpr std::uint8_t kXlSetCursor = 0x6B;
constexpr std::uint8_t kXlSetFont = 0x6F;
constexpr std::uint8_t kXlText = 0xA8;
constexpr std::uint8_t kXlDataOrg = 0x82;
constexpr std::uint8_t kXlSourceType = 0x88;
constexpr std::uint8_t kXlMeasure = 0x86;
constexpr std::uint8_t kXlUnitsPerMeasure = 0x89;
constexpr std::uint8_t kXlErrorReport = 0x8F;
constexpr std::uint8_t kXlOrientation = 0x28;
constexpr std::uint8_t kXlCustomMediaSize = 0x2F;
constexpr std::uint8_t kXlCustomMediaSizeUnits = 0x30;
constexpr std::uint8_t kXlPageCopies = 0x31;
constexpr std::uint8_t kXlPoint = 0x4C;
constexpr std::uint8_t kXlCharSize = 0xA2;
// The same number as kXlText, without a clash: an attribute always follows the F8 prefix, an
// operator stands alone.
constexpr std::uint8_t kXlFontName = 0xA8;
constexpr std::uint8_t kXlSymbolSet = 0xAA;
constexpr std::uint8_t kXlTextData = 0xAB;

}  // namespace

// A resolution of zero or less becomes 300, because StartPage divides by it.
PclCoreDevice::PclCoreDevice(HANDLE printer, Language language, int resolution, int pageWidth, int pageHeight)
    : m_printer(printer),
      m_language(language),
      m_resolution(resolution > 0 ? resolution : 300),
      m_pageWidth(pageWidth),
      m_pageHeight(pageHeight)
{
}

PclCoreDevice::~PclCoreDevice()
{
    // A document never ended leaves no job.
    if (m_jobId != 0) {
        // The gathered stream is not written; the job is closed and then deleted, so no partial
        // document prints.
        EndDocPrinter(m_printer);
        SetJobW(m_printer, m_jobId, 0, nullptr, JOB_CONTROL_DELETE);
    }
}

int PclCoreDevice::StartDoc(const DOCINFOW& info)
{
    if (m_jobId != 0) {
        return -1;
    }
    // Local copies, because DOC_INFO_1W takes pointers to writable text. A null document name
    // becomes an empty one.
    std::u16string name = info.lpszDocName != nullptr ? info.lpszDocName : u"";
    std::u16string datatype = u"RAW";
    DOC_INFO_1W job{name.data(), nullptr, datatype.data()};
    m_jobId = StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&job));
    if (m_jobId == 0) {
        return -1;
    }
    // Cleared here and not in EndDoc, so Stream() still shows the last document after it has
    // ended.
    m_stream.clear();
    if (m_language == Language::Pcl5) {
        m_stream = std::string(kUel) + "@PJL ENTER LANGUAGE=PCL\n";
    } else {
        m_stream = ") HP-PCL XL;2;0\r\n";
        XlUbyte(m_stream, 0, kXlMeasure);  // inches
        // Units per inch across and down; every later coordinate is in these units. At 600 this
        // writes D1 58 02 58 02 F8 89.
        XlUint16Xy(m_stream, static_cast<std::uint16_t>(m_resolution), static_cast<std::uint16_t>(m_resolution),
                   kXlUnitsPerMeasure);
        XlUbyte(m_stream, 0, kXlErrorReport);
        XlByte(m_stream, kXlBeginSession);
        XlUbyte(m_stream, 0, kXlSourceType);
        XlUbyte(m_stream, 0, kXlDataOrg);
        XlByte(m_stream, kXlOpenDataSource);
    }
    return static_cast<int>(m_jobId);
}

bool PclCoreDevice::StartPage()
{
    if (m_jobId == 0 || m_inPage) {
        return false;
    }
    m_inPage = true;
    StartPagePrinter(m_printer);
    if (m_language == Language::PclXl) {
        XlUbyte(m_stream, 0, kXlOrientation);
        // Device units to points, 72 to the inch, rounded to the nearest: at 600 per inch, 4960
        // gives 595.2, so 595, and 7016 gives 841.92, so 842.
        const auto points = [this](int pixels) {
            return static_cast<std::uint16_t>(std::lround(pixels * 72.0 / m_resolution));
        };
        XlUint16Xy(m_stream, points(m_pageWidth), points(m_pageHeight), kXlCustomMediaSize);
        XlUbyte(m_stream, 3, kXlCustomMediaSizeUnits);  // points
        XlByte(m_stream, kXlBeginPage);
    }
    return true;
}

bool PclCoreDevice::EndPage()
{
    if (!m_inPage) {
        return false;
    }
    m_inPage = false;
    if (m_language == Language::Pcl5) {
        m_stream += "\f";
    } else {
        // The number of copies, 1, as a 16-bit value; it must come before the EndPage operator
        // that uses it.
        XlByte(m_stream, 0xC1);
        XlUint16(m_stream, 1);
        XlAttribute(m_stream, kXlPageCopies);
        XlByte(m_stream, kXlEndPage);
    }
    EndPagePrinter(m_printer);
    return true;
}

bool PclCoreDevice::EndDoc()
{
    if (m_jobId == 0) {
        return false;
    }
    // A page left open is ended first, so its form feed or EndPage comes before the document's
    // ending.
    if (m_inPage) {
        EndPage();
    }
    if (m_language == Language::Pcl5) {
        m_stream += std::string(kUel) + "@PJL EOJ\n" + kUel;
    } else {
        XlByte(m_stream, kXlCloseDataSource);
        XlByte(m_stream, kXlEndSession);
        m_stream += kUel;
    }
    DWORD written = 0;
    // A short write counts as a failure as well, and the job is then deleted rather than left with
    // part of the document.
    const bool wrote = WritePrinter(m_printer, m_stream.data(), static_cast<DWORD>(m_stream.size()), &written) &&
                       written == m_stream.size();
    EndDocPrinter(m_printer);
    if (!wrote) {
        SetJobW(m_printer, m_jobId, 0, nullptr, JOB_CONTROL_DELETE);
    }
    // Marks the document as over: the destructor then leaves the job alone, and StartDoc may be
    // called again.
    m_jobId = 0;
    return wrote;
}

bool PclCoreDevice::TextOut(int x, int y, const LOGFONTW& font, const std::u16string& text)
{
    if (!m_inPage) {
        return false;
    }
    const std::string bytes = PclTextBytes(text);
    // With nothing left to draw, the run counts as drawn and not as an error.
    if (bytes.empty()) {
        return true;
    }
    if (m_language == Language::Pcl5) {
        // The lower-case x chains the two moves into one sequence and the capital Y ends it, so
        // the text can follow directly: at (150, 375) the bytes are ESC, "*p150x375Y", then the
        // run.
        m_stream += "\x1b*p" + std::to_string(x) + "x" + std::to_string(y) + "Y" + bytes;
        return true;
    }
    // Font and cursor are set anew for each run, so no run depends on the one before it. The face
    // name is padded with spaces.
    XlUbyteArray(m_stream, "Arial           ", kXlFontName);
    // LOGFONTW gives a height as negative for the character and positive for the cell. Only the
    // size is used, so -83 becomes 83.
    XlReal32(m_stream, static_cast<float>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight), kXlCharSize);
    XlByte(m_stream, 0xC1);
    XlUint16(m_stream, 590);  // the Windows Latin 1 symbol set
    XlAttribute(m_stream, kXlSymbolSet);
    XlByte(m_stream, kXlSetFont);
    XlSint16Xy(m_stream, x, y, kXlPoint);
    XlByte(m_stream, kXlSetCursor);
    XlUbyteArray(m_stream, bytes, kXlTextData);
    XlByte(m_stream, kXlText);
    return true;
}
