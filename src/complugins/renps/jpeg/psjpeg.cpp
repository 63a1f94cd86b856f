#include "complugins/renps/jpeg/psjpeg.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "renderingutilities/cwmutil.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/trace.h"
#include "win/winddi.h"

namespace {

constexpr const char* kPSJpegSource = "psjpeg";

// The nine patterns, in the order the matchers are kept.
enum PSJpegPattern : std::size_t {
    kPatBegin, kPatEnd, kPatDoNimage, kPatCrLf, kPatZ, kPatA85Start, kPatResource, kPatBeginJpeg, kPatEndJpeg,
};

void PSJpegReport(const char* method, int line)
{
    ReportCurrentException(true, kPSJpegSource, line, CXString(method));
}

void PSJpegAppendLe32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A token of the parameter line: a non-negative integer that fits 32 bits,
// or -1.
std::int64_t PSJpegNumber(const std::string& token)
{
    if (token.empty() || token.size() > 10) {
        return -1;
    }
    std::int64_t value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value <= std::numeric_limits<std::int32_t>::max() ? value : -1;
}

// The binary tokens of a parameter line, as text: the line's first 16-bit
// value, "[" and "]", the 32-bit integers of 0x85 and the bytes of 0x8D.
std::vector<std::string> PSJpegBinaryTokens(const std::uint8_t* line, std::size_t length)
{
    std::vector<std::string> tokens;
    if (length < 2) {
        return tokens;
    }
    tokens.push_back(std::to_string(line[0] | (line[1] << 8)));
    for (std::size_t at = 2; at < length; ++at) {
        const std::uint8_t byte = line[at];
        if (byte == '[' || byte == ']') {
            tokens.emplace_back(1, static_cast<char>(byte));
        } else if (byte == 0x85 && at + 4 < length) {
            const std::int32_t value = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(line[at + 1]) | (static_cast<std::uint32_t>(line[at + 2]) << 8) |
                (static_cast<std::uint32_t>(line[at + 3]) << 16) | (static_cast<std::uint32_t>(line[at + 4]) << 24));
            tokens.push_back(std::to_string(value));
            at += 4;
        } else if (byte == 0x8D && at + 1 < length) {
            tokens.push_back(std::to_string(line[at + 1]));
            at += 1;
        }
    }
    return tokens;
}

std::vector<std::string> PSJpegTextTokens(const std::uint8_t* line, std::size_t length)
{
    std::vector<std::string> tokens;
    std::string token;
    for (std::size_t at = 0; at < length; ++at) {
        if (line[at] == ' ') {
            if (!token.empty()) {
                tokens.push_back(token);
                token.clear();
            }
        } else {
            token += static_cast<char>(line[at]);
        }
    }
    if (!token.empty()) {
        tokens.push_back(token);
    }
    return tokens;
}

// Lines 3 to 44 of the image procedure set: the core driver's image
// procedures, with the JPEG and LZW data sources of ours.
constexpr const char* kPSJpegProcLines[] = {
    "Pscript_WinNT_Incr begin",
    "/iw 0 d /ih 0 d /bpc 8 d /im_save 0 d /polarity false d /smoothflag false d",
    "/mask? false d /maskcolor [0 0 0] d /mystring 4096 string d",
    "/s 0 d /myimagedict 12 dict d",
    "/setup1asciiproc {[currentfile mystring /readhexstring cvx /! cvx] cvx bind} b",
    "/setup1binaryproc {[currentfile mystring /readstring cvx /! cvx] cvx bind} b",
    "/setup2asciiproc {currentfile /ASCII85Decode filter /RunLengthDecode filter} b",
    "/setup2binaryproc {currentfile /RunLengthDecode filter} b",
    "/setup1asciidecodeproc {currentfile /ASCIIHexDecode filter} b",
    "/setup1binarydecodeproc {currentfile} b",
    "/setupasciilzwproc{currentfile/ASCII85Decode filter/LZWDecode filter}b",
    "/setupbinarylzwproc{currentfile/LZWDecode filter}b",
    "/jpegasciiproc{currentfile/ASCII85Decode filter<</Relax 1>>/DCTDecode filter}b",
    "/jpegbinaryproc{currentfile<</Relax 1>>/DCTDecode filter}b",
    "/imageprocarray[/setup1binaryproc /setup1asciiproc /setup2binaryproc /setup2asciiproc",
    "/setup1binarydecodeproc /setup1asciidecodeproc /setupasciilzwproc /setupbinarylzwproc]d",
    "/jpegprocarray[/jpegasciiproc /jpegbinaryproc]d",
    "/Q {/im_save save d} b",
    "/doclutimage {! !} b",
    "/doCMYKclutimage {! !} b",
    "/doCMYKimage {! !} b",
    "/doNimage {/im_save save d",
    "/tvk$count ~ d @ type /arraytype ne {3 array astore} if /maskcolor ~ d /tvk$kind ~ d /mask? ~ d /polarity ~ d",
    "+ +S /smoothflag ~ d /bpc ~ d /ih ~ d /iw ~ d",
    "/tvk$data currentfile tvk$count () /SubFileDecode filter d",
    "/tvk$src tvk$kind 0 eq {tvk$data} {tvk$kind 2 eq {tvk$data /RunLengthDecode filter}",
    "{tvk$kind 3 eq {tvk$data /ASCII85Decode filter /RunLengthDecode filter}",
    "{tvk$data /ASCIIHexDecode filter} ?} ?} ? d",
    "mask? {maskcolor aload ! setrgbcolor iw ih polarity not [iw 0 0 ih 0 0] tvk$src imagemask}",
    "{bpc 24 eq {/DeviceRGB} {/DeviceGray} ? setcolorspace",
    "<< /ImageType 1 /Width iw /Height ih /BitsPerComponent bpc 1 eq {1} {8} ?",
    "/Decode bpc 24 eq {polarity {[1 0 1 0 1 0]} {[0 1 0 1 0 1]} ?} {polarity {[1 0]} {[0 1]} ?} ?",
    "/ImageMatrix [iw 0 0 ih 0 0] /DataSource tvk$src /Interpolate smoothflag >> image} ?",
    "{tvk$data mystring readstring ~ ! not {exit} if} loop} b",
    "/X{",
    "/mystring ~ string d/bpc ~ d/ih ~ d/iw ~ d}b/Z{im_save restore}b/beginjpeg{",
    "/jpeg_save save d jpegprocarray ~ get/jpegimageproc ~ , d + +S/bpc ~ d/ih ~ d",
    "/iw ~ d bpc 24 eq{/DeviceRGB}{/DeviceGray}? setcolorspace myimagedict @ `",
    "/ImageType 1 d/Width iw d/Height ih d/Decode bpc 24 eq{[0 1 0 1 0 1]}{[0 1]}? d",
    "/ImageMatrix[iw 0 0 ih 0 0]d/BitsPerComponent 8 d/DataSource jpegimageproc d E",
    "image}b/endjpeg{jpeg_save restore}b/Y{scol myimagedict @ ` mask?{/polarity",
    "polarity not d}if E}b end",
};

}  // namespace

// ---- HorspoolMatch ----

HorspoolMatch::HorspoolMatch(std::string pattern) : m_pattern(std::move(pattern))
{
    const std::size_t n = m_pattern.size();
    for (std::size_t& skip : m_skip) {
        skip = n;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        m_skip[static_cast<std::uint8_t>(m_pattern[i])] = n - 1 - i;
    }
}

std::int64_t HorspoolMatch::Find(const std::uint8_t* data, std::size_t length, std::size_t start) const
{
    const std::size_t n = m_pattern.size();
    if (n == 0 || data == nullptr || start > length || length - start < n) {
        return -1;
    }
    std::size_t at = start;
    while (at + n <= length) {
        const std::uint8_t last = data[at + n - 1];
        if (last == static_cast<std::uint8_t>(m_pattern[n - 1]) && std::memcmp(data + at, m_pattern.data(), n) == 0) {
            return static_cast<std::int64_t>(at);
        }
        at += m_skip[last];
    }
    return -1;
}

// ---- PSJpeg ----

const char PSJpeg::kBeginMarker[] =
    "%abcdefghijklmnopqrstuvwxys@#$^&*()-_+=? ABC1DEF2GHI4JKL6MNO6PQR7STU8VWY9XZ0\r\n";
const char PSJpeg::kEndMarker[] =
    "%0ZX9YWV8UTS7RQP6ONM6LKJ4IHG2FED1CBA ?=+_-)(*&^$#@syxwvutsrqponmlkjihgfedcba\r\n";
static_assert(sizeof PSJpeg::kBeginMarker - 1 == PSJpeg::kMarkerLength);
static_assert(sizeof PSJpeg::kEndMarker - 1 == PSJpeg::kMarkerLength);

PSJpeg::PSJpeg() = default;

PSJpeg::~PSJpeg()
{
    CloseBuffer();
}

const std::string& PSJpeg::ProcedureSet()
{
    static const std::string text = [] {
        std::string out = "%%BeginResource: file Pscript_Win_Dib_L2 5.0 0\r\n%%Created by Tavik for LZW encoding\r\n";
        for (const char* line : kPSJpegProcLines) {
            out += line;
            out += "\r\n";
        }
        return out + "%%EndResource\r\n";
    }();
    static_assert(sizeof kPSJpegProcLines / sizeof kPSJpegProcLines[0] == 42);
    return text;
}

void PSJpeg::StartDocument()
{
    if (m_file == nullptr && m_active) {
        // A 0600 file of the per-user temporary folder.
        m_path = OperatingSystem::GetTempFileNameW(CXString(), CXString("tvk"));
        if (!m_path.IsEmpty()) {
            m_file = std::fopen(m_path.ToUtf8().c_str(), "w+b");
            if (m_file == nullptr) {
                OperatingSystem::DeleteFileW(m_path);
                m_path = CXString();
            }
        }
        m_encoder = std::make_unique<CWmUtil>(1);
        m_matchers.clear();
        for (const char* pattern : {kBeginMarker, kEndMarker, "doNimage\r\n", "\r\n", " Z\r\n", "<~",
                                    "%%BeginResource: file Pscript_Win_Dib_L2 5.0 0\r\n", "/beginjpeg", "/endjpeg"}) {
            m_matchers.emplace_back(pattern);
        }
        m_settings = ReadSettings(m_printerName, m_printer, m_imageCompression);
        m_encoder->SetJpegQuality(m_settings.quality);
        m_encoder->SetJpegSmoothing(m_settings.smoothing);
        m_encoder->SetJpegOptimization(m_settings.optimization ? 1 : 0);
        m_encoder->SetJpegDCTMethod(m_settings.dctMethod);
    }
    m_diverting = true;
}

void PSJpeg::EndDocument(PDEVOBJ devobj)
{
    if (!m_active) {
        return;
    }
    ProcessAndSendBufferedPageData(devobj, true);
    m_diverting = false;
    CloseBuffer();
    m_active = false;
}

void PSJpeg::CloseBuffer()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_path.IsEmpty()) {
        OperatingSystem::DeleteFileW(m_path);
        m_path = CXString();
    }
}

bool PSJpeg::EmptyBuffer()
{
    if (m_file == nullptr) {
        return false;
    }
    m_file = std::freopen(m_path.ToUtf8().c_str(), "w+b", m_file);
    return m_file != nullptr;
}

HRESULT PSJpeg::BufferData(const void* bytes, DWORD count, DWORD* written)
{
    if (!m_diverting || m_file == nullptr || !m_active) {
        return E_NOTIMPL;
    }
    if (written != nullptr) {
        *written = 0;
    }
    if (bytes == nullptr || count == 0) {
        return E_FAIL;
    }
    const std::size_t done = std::fwrite(bytes, 1, count, m_file);
    if (written != nullptr) {
        *written = static_cast<DWORD>(done);
    }
    return done == count ? S_OK : E_FAIL;
}

bool PSJpeg::IsCountedImage(const SURFOBJ* source) const
{
    if (!m_active || m_imageDepth != 0 || source == nullptr) {
        return false;
    }
    const ULONG format = source->iBitmapFormat;
    return format != BMF_1BPP && format != BMF_PNG;
}

void PSJpeg::WriteImageMarker(PDEVOBJ devobj, IPrintOemDriverPS* helper, const SURFOBJ* source, bool begin)
{
    if (!IsCountedImage(source) || helper == nullptr) {
        return;
    }
    if (begin && m_imageCount == 0 && m_file != nullptr) {
        std::fflush(m_file);
        const long size = std::ftell(m_file);
        m_scanStart = size > 0 ? static_cast<std::uint32_t>(size) : 0;
    }
    DWORD written = 0;
    const HRESULT result = helper->DrvWriteSpoolBuf(devobj, const_cast<char*>(begin ? kBeginMarker : kEndMarker),
                                                    static_cast<DWORD>(kMarkerLength), &written);
    if (SUCCEEDED(result)) {
        m_markersWritten = true;
        if (!begin) {
            m_imageCount += 1;
        }
    }
}

HRESULT PSJpeg::WriteDataToPrinter(PDEVOBJ devobj, const void* bytes, std::size_t count)
{
    try {
        if (count == 0) {
            return E_FAIL;
        }
        m_diverting = false;
        if (!m_writer) {
            return E_FAIL;
        }
        HRESULT result = S_OK;
        // WritePrinter takes 32-bit counts.
        const auto* at = static_cast<const std::uint8_t*>(bytes);
        while (count != 0 && SUCCEEDED(result)) {
            const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
            result = m_writer(devobj, at, piece);
            at += piece;
            count -= piece;
        }
        return result;
    } catch (...) {
        PSJpegReport("PSJpeg::WriteDataToPrinter", __LINE__);
        return E_FAIL;
    }
}

void PSJpeg::ProcessAndSendBufferedPageData(PDEVOBJ devobj, bool final)
{
    try {
        if (m_file == nullptr) {
            return;
        }
        std::fflush(m_file);
        std::fseek(m_file, 0, SEEK_END);
        const long end = std::ftell(m_file);
        if (end <= 0) {
            return;
        }
        const auto size = static_cast<std::uint64_t>(end);
        std::fseek(m_file, 0, SEEK_SET);
        if (size > m_pageBufferLimit) {
            // Too large to take into memory: sent on in pieces as it is.
            TavikTrace::Write(CXString("PSJpeg: a page buffer above the limit is sent on without re-encoding"));
            std::vector<std::uint8_t> piece(1 << 20);
            std::size_t got = 0;
            while ((got = std::fread(piece.data(), 1, piece.size(), m_file)) != 0) {
                WriteDataToPrinter(devobj, piece.data(), got);
            }
            EmptyBuffer();
            m_markersWritten = false;
            m_imageCount = 0;
            m_scanStart = 0;
            if (!final) {
                m_diverting = true;
            }
            return;
        }
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        if (std::fread(data.data(), 1, data.size(), m_file) != data.size()) {
            std::fseek(m_file, 0, SEEK_END);
            return;
        }
        std::fseek(m_file, 0, SEEK_END);
        if (!m_procSetSeen) {
            const std::int64_t resource = m_matchers[kPatResource].Find(data.data(), data.size(), 0);
            const std::int64_t begin =
                resource < 0 ? -1 : m_matchers[kPatBeginJpeg].Find(data.data(), data.size(), resource);
            const std::int64_t finish =
                begin < 0 ? -1 : m_matchers[kPatEndJpeg].Find(data.data(), data.size(), begin);
            m_procSetSeen = finish >= 0;
        }
        if (m_markersWritten) {
            std::int64_t last = 0;
            const std::size_t consumed = ProcessPageLevelCommands(devobj, data.data(), data.size(), last);
            if (consumed > 0) {
                EmptyBuffer();
                if (consumed == data.size()) {
                    m_markersWritten = false;
                    m_imageCount = 0;
                    m_scanStart = 0;
                } else if (final) {
                    WriteDataToPrinter(devobj, data.data() + consumed, data.size() - consumed);
                    m_scanStart = 0;
                } else {
                    m_diverting = true;
                    std::fwrite(data.data() + consumed, 1, data.size() - consumed, m_file);
                    const std::int64_t start = last - static_cast<std::int64_t>(consumed);
                    m_scanStart = start > 0 ? static_cast<std::uint32_t>(start) : 0;
                }
                return;
            }
        }
        if (!m_markersWritten || final) {
            WriteDataToPrinter(devobj, data.data(), data.size());
            EmptyBuffer();
            m_scanStart = 0;
            if (final) {
                m_markersWritten = false;
                m_imageCount = 0;
            }
        }
    } catch (...) {
        PSJpegReport("PSJpeg::ProcessAndSendBufferedPageData", __LINE__);
    }
}

std::size_t PSJpeg::ProcessPageLevelCommands(PDEVOBJ devobj, const std::uint8_t* data, std::size_t length,
                                             std::int64_t& lastPosition)
{
    try {
        lastPosition = 0;
        if (!m_markersWritten || m_imageCount == 0 || m_matchers.size() != 9) {
            return 0;
        }
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        std::int64_t begin = m_matchers[kPatBegin].Find(data, length, m_scanStart);
        while (begin >= 0 && m_imageCount > 0) {
            lastPosition = begin;
            const std::int64_t end = m_matchers[kPatEnd].Find(data, length, static_cast<std::size_t>(begin) + 78);
            if (end < 0) {
                break;
            }
            lastPosition = end + 77;
            pairs.emplace_back(static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
            begin = m_matchers[kPatBegin].Find(data, length, static_cast<std::size_t>(end) + 78);
            m_imageCount -= 1;
        }
        if (pairs.empty()) {
            return 0;
        }
        if (pairs.front().first > 0) {
            WriteDataToPrinter(devobj, data, pairs.front().first);
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::size_t from = pairs[i].first + kMarkerLength;
            ProcessImageJPEG(devobj, data + from, pairs[i].second - from);
            const std::size_t after = pairs[i].second + 77;
            if (i + 1 < pairs.size() && pairs[i + 1].first > after) {
                WriteDataToPrinter(devobj, data + after, pairs[i + 1].first - after);
            }
        }
        return pairs.back().second + 77;
    } catch (...) {
        PSJpegReport("PSJpeg::ProcessPageLevelCommands", __LINE__);
        return 0;
    }
}

void PSJpeg::ProcessImageJPEG(PDEVOBJ devobj, const std::uint8_t* data, std::size_t length)
{
    BYTE* jpeg = nullptr;
    bool sent = false;
    try {
        const auto unchanged = [&] {
            sent = true;
            if (length != 0) {
                WriteDataToPrinter(devobj, data, length);
            }
        };
        const std::int64_t found = m_matchers[kPatDoNimage].Find(data, length, 0);
        if (found < 0 || m_encoder == nullptr) {
            return unchanged();
        }
        const auto f = static_cast<std::size_t>(found);
        std::int64_t b = -1;
        std::int64_t g = -1;
        if (m_binaryProtocol) {
            b = static_cast<std::int64_t>(f) - 78;
            g = static_cast<std::int64_t>(f) - 4;
        } else {
            for (std::int64_t at = static_cast<std::int64_t>(f) - 1; at >= 0; --at) {
                if (data[at] == ':') {
                    b = at;
                    break;
                }
            }
            g = b < 0 ? -1 : m_matchers[kPatCrLf].Find(data, length, static_cast<std::size_t>(b));
        }
        if (b < 0 || g <= b || g >= static_cast<std::int64_t>(f)) {
            return unchanged();
        }
        const std::vector<std::string> tokens = m_binaryProtocol
                                                    ? PSJpegBinaryTokens(data + b, static_cast<std::size_t>(g - b))
                                                    : PSJpegTextTokens(data + b, static_cast<std::size_t>(g - b));
        if (tokens.size() < 15) {
            return unchanged();
        }
        // Every number the block needs is a non-negative 32-bit integer.
        std::int64_t numbers[12] = {};
        for (const int index : {1, 2, 3, 5, 6, 7, 8, 11}) {
            numbers[index] = PSJpegNumber(tokens[static_cast<std::size_t>(index)]);
            if (numbers[index] < 0) {
                return unchanged();
            }
        }
        const std::int64_t width = numbers[1];
        const std::int64_t height = numbers[2];
        const std::int64_t bits = numbers[3];
        const std::int64_t kind = numbers[11];
        if ((bits != 8 && bits != 24) || kind > 3 || width == 0 || height == 0) {
            return unchanged();
        }
        const std::uint64_t components = static_cast<std::uint64_t>(bits) / 8;
        const std::size_t start = f + 10;
        const std::size_t available = length - start;
        // width x height x components in 64 bits: it must fit the block's
        // own samples limit and the fixed cap before anything is decoded.
        const std::uint64_t raw = components * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        if (raw > kMaximumImageSamples || (kind == 0 && raw > available)) {
            return unchanged();
        }
        const std::uint8_t* samplesAt = data + start;
        ByteBuffer samples;
        std::size_t encodedSize = 0;
        std::size_t trailerAt = start;
        switch (kind) {
        case 0:
            samples.Append(samplesAt, static_cast<std::size_t>(raw));
            encodedSize = static_cast<std::size_t>(raw);
            trailerAt = start + encodedSize;
            break;
        case 1:
            encodedSize = m_encoder->ReadHexString(samplesAt, static_cast<UINT>(available), static_cast<UINT>(raw),
                                                   samples);
            trailerAt = start + encodedSize;
            break;
        case 2: {
            ULONG consumed = 0;
            m_encoder->RunLengthDecode(samplesAt, static_cast<UINT>(available), static_cast<UINT>(raw), samples,
                                       &consumed);
            encodedSize = consumed;
            trailerAt = start + encodedSize;
            break;
        }
        default: {
            std::size_t textAt = start;
            const std::int64_t open = m_matchers[kPatA85Start].Find(data, length, start);
            if (open == static_cast<std::int64_t>(start)) {
                textAt += 2;
            }
            std::int64_t close = -1;
            for (std::size_t at = length; at >= textAt + 2; --at) {
                if (data[at - 2] == '~' && data[at - 1] == '>') {
                    close = static_cast<std::int64_t>(at - 2);
                    break;
                }
            }
            if (close < 0) {
                return unchanged();
            }
            ByteBuffer runLength;
            if (!m_encoder->ASCII85Decode(data + textAt, static_cast<int>(close - static_cast<std::int64_t>(textAt)),
                                          runLength)) {
                return unchanged();
            }
            ULONG consumed = 0;
            m_encoder->RunLengthDecode(runLength.GetData(), static_cast<UINT>(runLength.GetSize()),
                                       static_cast<UINT>(raw), samples, &consumed);
            encodedSize = consumed;
            trailerAt = static_cast<std::size_t>(close) + 2;
            break;
        }
        }
        if (samples.GetSize() < raw || trailerAt > length) {
            return unchanged();
        }
        const std::size_t rowBytes = static_cast<std::size_t>(width * static_cast<std::int64_t>(components));
        m_encoder->SetColorFlag(components == 3 ? 1 : 0);
        LONG jpegSize = 0;
        ULONG jpegLength = 0;
        for (std::int64_t row = 1; row <= height; ++row) {
            jpegSize = m_encoder->JPEGEncoder(jpeg, samples.GetData() + (row - 1) * rowBytes, &jpegLength,
                                              static_cast<int>(width), static_cast<int>(height), static_cast<int>(row));
            if (jpegSize < 0) {
                break;
            }
        }
        if (jpeg == nullptr || jpegSize <= 0 || static_cast<std::size_t>(jpegSize) >= encodedSize) {
            delete[] jpeg;
            jpeg = nullptr;
            return unchanged();
        }
        sent = true;
        if (!m_procSetSeen) {
            WriteDataToPrinter(devobj, ProcedureSet().data(), ProcedureSet().size());
            m_procSetSeen = true;
        }
        if (b > 0) {
            WriteDataToPrinter(devobj, data, static_cast<std::size_t>(b));
        }
        std::string line;
        if (m_binaryProtocol) {
            line = "\x92\x4E";
            for (const int index : {1, 2, 3, 5, 6, 7, 8}) {
                line += '\x85';
                PSJpegAppendLe32(line, static_cast<std::uint32_t>(numbers[index]));
            }
            line += '\x85';
            PSJpegAppendLe32(line, 1);
        } else {
            for (const int index : {0, 1, 2, 3, 5, 6, 7, 8}) {
                line += tokens[static_cast<std::size_t>(index)];
                line += ' ';
            }
            line += "0\r\n";
        }
        line += "beginjpeg ";
        WriteDataToPrinter(devobj, line.data(), line.size());
        if (m_binaryProtocol) {
            WriteDataToPrinter(devobj, jpeg, static_cast<std::size_t>(jpegSize));
        } else {
            ByteBuffer text;
            m_encoder->ASCII85EncodeBlock(text, jpeg, static_cast<int>(jpegSize));
            WriteDataToPrinter(devobj, text.GetData(), text.GetSize());
        }
        WriteDataToPrinter(devobj, " endjpeg\r\n", 10);
        const std::int64_t z = m_matchers[kPatZ].Find(data, length, trailerAt);
        if (z >= 0) {
            const std::size_t after = static_cast<std::size_t>(z) + 4;
            if (after < length) {
                WriteDataToPrinter(devobj, data + after, length - after);
            }
            WriteDataToPrinter(devobj, " ", 1);
        } else if (trailerAt < length) {
            WriteDataToPrinter(devobj, data + trailerAt, length - trailerAt);
        }
    } catch (...) {
        PSJpegReport("PSJpeg::ProcessImageJPEG", __LINE__);
        if (!sent && length != 0) {
            WriteDataToPrinter(devobj, data, length);
        }
    }
    delete[] jpeg;
}

void PSJpeg::TakeOver(PDEVOBJ devobj, PSJpeg& old)
{
    std::swap(m_file, old.m_file);
    std::swap(m_path, old.m_path);
    m_diverting = old.m_diverting;
    m_markersWritten = old.m_markersWritten;
    m_imageCount = old.m_imageCount;
    m_scanStart = old.m_scanStart;
    m_matchers = std::move(old.m_matchers);
    m_encoder = std::move(old.m_encoder);
    old.m_diverting = false;
    old.m_markersWritten = false;
    old.m_imageCount = 0;
    if (m_active) {
        ProcessAndSendBufferedPageData(devobj, false);
    }
}
