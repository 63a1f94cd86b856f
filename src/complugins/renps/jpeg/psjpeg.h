// Image re-encoding of the job stream: while a page is drawn, everything
// the core driver writes goes into a hidden page buffer file instead of the
// spooler; the image hooks bracket each image with two 78-byte comment
// lines; when the page is done the buffer is read back, every bracketed
// doNimage block whose samples are smaller as JPEG is rewritten as a
// beginjpeg block, and the page is sent on through RenPs::WritePrinter.
//
// The samples of a block are decoded from the four data kinds the core
// driver writes (0 binary, 1 hexadecimal, 2 binary run-length, 3 ASCII85
// then run-length) and encoded with the image toolbox's JPEG encoder. The
// block's parameter line is read as text (ASCII protocol) or as binary
// tokens (binary protocol, "%OutputProtocol" "Binary"). A block that does
// not parse, whose size arithmetic does not fit, or whose JPEG is not
// smaller goes out as it came, without its markers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/printoem.h"

class CWmUtil;
class RenPs;
struct SURFOBJ;

// A Boyer-Moore-Horspool matcher of one byte pattern, its skip table made
// once.
class HorspoolMatch {
public:
    HorspoolMatch() = default;
    explicit HorspoolMatch(std::string pattern);
    // The first occurrence at or after start; -1 for none.
    std::int64_t Find(const std::uint8_t* data, std::size_t length, std::size_t start) const;
    std::size_t Size() const { return m_pattern.size(); }

private:
    std::string m_pattern;
    std::size_t m_skip[256] = {};
};

// The JPEG settings of a printer.
struct PSJpegSettings {
    int quality = 100;
    int smoothing = 0;
    bool optimization = false;
    int dctMethod = 2;
};

class PSJpeg {
public:
    static constexpr std::size_t kMarkerLength = 78;
    static const char kBeginMarker[];
    static const char kEndMarker[];
    // A page buffer above this size is sent on as it is, not read into
    // memory whole.
    static constexpr std::uint64_t kMaximumPageBuffer = 256ull << 20;
    // No image's samples may need more than this.
    static constexpr std::uint64_t kMaximumImageSamples = 64ull << 20;

    PSJpeg();
    ~PSJpeg();
    PSJpeg(const PSJpeg&) = delete;
    PSJpeg& operator=(const PSJpeg&) = delete;

    // The JPEG settings: defaults from the job's image compression value,
    // then the printer's stored values under the key of SettingsKeyPath
    // (none for a hidden GUID printer, an empty name), clamped.
    static PSJpegSettings ReadSettings(const CXString& printerName, HANDLE printer, std::int32_t imageCompression);
    // The key path of the settings.
    static CXString SettingsKeyPath(const CXString& printerName, HANDLE printer);

    void ProcessEnablePDEV(HANDLE printer, const DEVMODEW* devmode, RenPs* owner, bool hidePostScriptEscapes,
                           bool acrobat);
    void StartDocument();
    // The document's end: the final flush, then the buffer file closed and
    // removed and the object inactive.
    void EndDocument(PDEVOBJ devobj);
    HRESULT BufferData(const void* bytes, DWORD count, DWORD* written);
    // The begin marker (begin) or the end marker, written through the core
    // driver's write function.
    void WriteImageMarker(PDEVOBJ devobj, IPrintOemDriverPS* helper, const SURFOBJ* source, bool begin);
    void ProcessAndSendBufferedPageData(PDEVOBJ devobj, bool final);
    // The reset hand-over: takes the old object's buffer and state.
    void TakeOver(PDEVOBJ devobj, PSJpeg& old);
    HRESULT WriteDataToPrinter(PDEVOBJ devobj, const void* bytes, std::size_t count);
    // Where the re-encoder's bytes go (ProcessEnablePDEV: the owner's
    // WritePrinter).
    using Writer = std::function<HRESULT(PDEVOBJ devobj, const void* bytes, DWORD count)>;
    void SetWriter(Writer writer) { m_writer = std::move(writer); }
    // Active or not, and the protocol, as ProcessEnablePDEV decides them.
    void SetActive(bool active, bool binaryProtocol)
    {
        m_active = active;
        m_binaryProtocol = binaryProtocol;
    }
    // The page buffer size above which a page is sent on as it is (tests
    // make it small).
    void SetPageBufferLimit(std::uint64_t bytes) { m_pageBufferLimit = bytes; }
    // Start diverting (page start).
    void SetDiverting() { m_diverting = true; }

    // The bytes consumed.
    std::size_t ProcessPageLevelCommands(PDEVOBJ devobj, const std::uint8_t* data, std::size_t length,
                                         std::int64_t& lastPosition);
    void ProcessImageJPEG(PDEVOBJ devobj, const std::uint8_t* data, std::size_t length);

    // The image procedure set, 45 lines.
    static const std::string& ProcedureSet();

    bool IsActive() const { return m_active; }
    bool IsBinaryProtocol() const { return m_binaryProtocol; }
    const PSJpegSettings& Settings() const { return m_settings; }
    const CXString& BufferPath() const { return m_path; }

    std::int32_t m_imageDepth = 0;
    std::uint32_t m_imageCount = 0;
    bool m_markersWritten = false;
    std::int32_t m_imageCompression = 5001;

private:
    void CloseBuffer();
    bool EmptyBuffer();
    bool IsCountedImage(const SURFOBJ* source) const;

    CXString m_path;
    std::FILE* m_file = nullptr;
    CXString m_printerName;
    HANDLE m_printer = nullptr;
    bool m_diverting = false;
    Writer m_writer;
    bool m_active = false;
    std::unique_ptr<CWmUtil> m_encoder;
    bool m_binaryProtocol = false;
    bool m_procSetSeen = false;
    std::uint32_t m_scanStart = 0;
    std::vector<HorspoolMatch> m_matchers;
    PSJpegSettings m_settings;
    std::uint64_t m_pageBufferLimit = kMaximumPageBuffer;
};
