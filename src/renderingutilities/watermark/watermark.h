// The in-memory watermark definition, the draw flags and page-description
// kinds every drawing call takes, the colour lightened by density, and the
// placement of a definition's offsets on a physical page.
#pragma once

#include <cstdint>

#include "gdi/wingdi.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

// Bits of the draw flags the drawing reads itself; the others only change
// the PostScript program or the bitmap layouts.
namespace DrawFlags {
constexpr DWORD kScreen = 0x00000001;
constexpr DWORD kMerge = 0x00000002;
constexpr DWORD kPostScript = 0x00000004;
constexpr DWORD kOffsetViewport = 0x00000008;
constexpr DWORD kLanFax = 0x00004000;
constexpr DWORD kPaddedPass = 0x10000000;
constexpr DWORD kPatternPass = 0x20000000;
constexpr DWORD kOpaquePass = 0x40000000;
}  // namespace DrawFlags

namespace PdlKind {
constexpr int kPostScript = 0x200;
constexpr int kPcl = 0x80;
constexpr int kPclXl = 0x40;
}  // namespace PdlKind

// The definitions' paper when none is stored: Letter.
constexpr int kWmLetterWidth = 2159;
constexpr int kWmLetterHeight = 2794;

// The "not found" default of every string read of the watermark file.
inline constexpr const char16_t* kWmNotFound = u"!@*^%&$#";

class CWaterMark {
public:
    CWaterMark();
    virtual ~CWaterMark() = default;
    CWaterMark(const CWaterMark&) = delete;
    CWaterMark& operator=(const CWaterMark&) = delete;

    virtual void SetId(int id) { m_id = id; }
    virtual int GetId() const { return m_id; }
    virtual void SetXOffset(int offset) { m_xOffset = static_cast<std::int16_t>(offset); }
    // Zero-extended from 16 bits, as stored.
    virtual int GetXOffset() const { return static_cast<std::uint16_t>(m_xOffset); }
    virtual void SetYOffset(int offset) { m_yOffset = static_cast<std::int16_t>(offset); }
    virtual int GetYOffset() const { return static_cast<std::uint16_t>(m_yOffset); }
    virtual void SetName(const CXString& name) { m_name = name; }
    virtual CXString GetName() const { return m_name; }
    virtual bool Save() = 0;
    virtual int Reset(int id);

    // ---- The definition's keys in the watermark file ----
    int ReadIniInt(const CXString& key) const;
    CXString ReadIniString(const CXString& key) const;
    void WriteIniInt(const CXString& key, int value) const;
    void WriteIniString(const CXString& key, const CXString& text) const;
    void DeleteSection() const;
    // A new id from "General" "NextID", or -2 when they are used up.
    int AllocateId() const;
    void LoadCommon();
    // The paper of a definition that stores none: Letter or A4 by the
    // system's convention, portrait.
    void ApplyDefaultPaper();
    void SaveCommon() const;

    std::uint32_t m_kind = 0;
    void* m_printer = nullptr;
    std::uint8_t m_density = 0;
    std::int16_t m_yOffset = 0;
    std::int16_t m_xOffset = 0;
    int m_id = -2;
    std::uint16_t m_version = 0;
    CXString m_name;
    CXString m_iniPath;
    int m_paperHeight = kWmLetterHeight;
    int m_paperWidth = kWmLetterWidth;
    int m_paperId = 1;
    int m_portrait = 1;
};

// The drawing colour: each channel lightened towards white by the density
// (percent), as a COLORREF.
COLORREF WmDensityColor(BYTE red, BYTE green, BYTE blue, BYTE density);

// Scales the offsets (hundredths of an inch, x to the right, y down) of a
// definition made for paper (width, height) to the physical page
// (pageWidth, pageHeight), all tenths of a millimetre, less the corrections
// (device pixels). Null pointers: nothing happens. A definition paper whose
// quantised half is 0 places the offset at 0.
void ScaleWmOffsets(int width, int height, int pageWidth, int pageHeight, int xCorrection, int yCorrection, int* x,
                    int* y);
