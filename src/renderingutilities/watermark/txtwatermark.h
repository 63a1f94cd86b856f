// A text watermark: its definition, its drawing on printer and screen DCs,
// and the writers that turn the drawn outline into PostScript, HP-GL/2 or
// PCL XL in the output file the drawing was given.
#pragma once

#include <string>
#include <vector>

#include "renderingutilities/watermark/watermark.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/operatingsystem.h"
#include "win/geometrytypes.h"

// The output file handle a drawing takes over: closed exactly once, when
// the owner goes (or when another handle replaces it).
class WmOutputHandle {
public:
    WmOutputHandle() = default;
    ~WmOutputHandle() { Reset(INVALID_HANDLE_VALUE); }
    WmOutputHandle(const WmOutputHandle&) = delete;
    WmOutputHandle& operator=(const WmOutputHandle&) = delete;
    void Reset(HANDLE handle);
    HANDLE Get() const { return m_handle; }
    // Hands the handle on (to a writer that closes it) and keeps none.
    HANDLE Release()
    {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

class CTxtWaterMark : public CWaterMark {
public:
    CTxtWaterMark(int id, const CXString& iniPath, void* printer);
    ~CTxtWaterMark() override = default;

    virtual void SetRed(BYTE value) { m_red = value; }
    virtual BYTE GetRed() const { return m_red; }
    virtual void SetGreen(BYTE value) { m_green = value; }
    virtual BYTE GetGreen() const { return m_green; }
    virtual void SetBlue(BYTE value) { m_blue = value; }
    virtual BYTE GetBlue() const { return m_blue; }
    virtual void SetText(const CXString& text) { m_text = text; }
    virtual CXString GetText() const { return m_text; }
    virtual void SetFont(const LOGFONTW& font) { m_font = font; }
    // The escapement is first reduced modulo 3600 (the sign following it).
    virtual LOGFONTW GetFont();
    virtual void SetDateTimeAutoUpdate(int value) { m_dateTimeAutoUpdate = (value == 0 || value == 1) ? value : 0; }
    virtual int GetDateTimeAutoUpdate();
    virtual void SetTimeStampFormat(BYTE format) { m_timeStampFormat = format; }
    virtual BYTE GetTimeStampFormat() const { return m_timeStampFormat; }

    bool Save() override;
    int Reset(int id) override;
    // False for ids -1 and -2 (nothing read).
    bool Load();

    void SetStampTime(const FILETIME& time) { m_stampTime = time; }

    int DrawForPrint(HDC dc, DWORD flags, int colorValue, int paperWidth, int paperHeight, int resolution, int scale,
                     HANDLE output, int pdlKind, SIZE ditherSize, const ByteBuffer& dither,
                     const ByteBuffer& transfer);
    int DrawForScreen(HDC dc, DWORD flags, int colorValue, int paperWidth, int paperHeight, int resolution, int scale,
                      HANDLE output);
    static CXString FormatTimeStamp(int format, const FILETIME* stampTime);

    int EmitPostScript(HDC dc, const CXString& text, int colorValue, int resolution, COLORREF color, int paintCode,
                       int halfWidth, int halfHeight, DWORD flags);
    int EmitHpgl2(HDC dc, const CXString& text, int colorValue, int resolution, COLORREF color, int merge,
                  int halfWidth, int halfHeight, DWORD flags, SIZE ditherSize, const ByteBuffer& dither,
                  const ByteBuffer& transfer);
    void WritePeNumber(int value);
    int EmitPclXl(HDC dc, const CXString& text, int colorValue, COLORREF color, int merge, int halfWidth,
                  int halfHeight);

    // ANSI text (or raw bytes) to the output handle; nothing without one.
    void WriteText(const std::string& text);
    void WriteBytes(const void* data, std::size_t size);

    FILETIME m_stampTime{0, 0};
    BYTE m_timeStampFormat = 0;
    int m_dateTimeAutoUpdate = 0;
    BYTE m_red = 128;
    BYTE m_green = 128;
    BYTE m_blue = 128;
    CXString m_text;
    LOGFONTW m_font{};
    int m_paddedPass = 0;
    int m_opaquePass = 0;
    int m_patternPass = 0;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_pointsEncoded = 0;
    OperatingSystem m_operatingSystem;
    WmOutputHandle m_output;

private:
    // Paper and, for a new definition (id -1), offsets and density.
    void ApplyNewDefaults(int id);
    // The pass flags from the draw flags, and the stamp in place of the text.
    void BeginDrawing(DWORD flags);
};

// The DC's current path, read with the two GetPath calls the writers make;
// empty when the count is 0 or less or the second read disagrees.
struct WmPath {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};
WmPath WmReadPath(HDC dc);
// The number of points of one character drawn alone at (x, y).
int WmGlyphPointCount(HDC dc, int x, int y, char16_t character, bool flatten);
