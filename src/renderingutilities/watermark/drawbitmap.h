// The page-description writers of a bitmap watermark: the prepared DIB (a
// packed DIB in a global block, already faded, cut or resampled) becomes a
// PostScript definition with its draw procedure, PCL raster graphics or a
// PCL XL image in the watermark output file. Each writer takes over the
// output handle it is given and closes it when it goes.
#pragma once

#include "gdi/globalmemory.h"
#include "gdi/wingdi.h"
#include "renderingutilities/cwmutil.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

class DrawPSBitmap {
public:
    // The palette stays the caller's; colorFlag: RGB output.
    DrawPSBitmap(HDC deviceContext, const LOGPALETTE* logPalette, int colorFlag, HANDLE outputFile);
    virtual ~DrawPSBitmap() = default;
    DrawPSBitmap(const DrawPSBitmap&) = delete;
    DrawPSBitmap& operator=(const DrawPSBitmap&) = delete;

    // The definition storing the rows, then the draw procedure.
    void EmitDefinition(HGLOBAL dib, const RECT& destination, int areaWidth, int areaHeight, int width, int height,
                        double marginX, double marginY, int resolution, int orientation, DWORD flags, HANDLE output);
    void EmitDrawProcedure(const RECT& destination, int areaWidth, int areaHeight, int width, int height,
                           int imageWidth, int imageHeight, double marginX, double marginY, int resolution,
                           int orientation, DWORD flags);

    HDC deviceContext;
    const LOGPALETTE* logPalette;
    int colorFlag;
    WmOutputHandle outputFile;
    CWmUtil util;

protected:
    void Write(const CXString& text);
};

class DrawPCLBitmap {
public:
    DrawPCLBitmap(HDC deviceContext, const LOGPALETTE* logPalette, int colorFlag, HANDLE outputFile);
    virtual ~DrawPCLBitmap() = default;
    DrawPCLBitmap(const DrawPCLBitmap&) = delete;
    DrawPCLBitmap& operator=(const DrawPCLBitmap&) = delete;

    void EmitPcl(HGLOBAL dib, const RECT& destination, int width, int height, int resolution, DWORD flags,
                 HANDLE output, SIZE ditherSize, const ByteBuffer& dither, const ByteBuffer& transfer);
    void EmitPclXl(HGLOBAL dib, const RECT& destination, int width, int height, DWORD flags, HANDLE output);
    // The text's ANSI bytes, without terminator.
    void WriteText(const CXString& text);
    // The size of a buffer for one compressed row of that length.
    int CompressedRowSize(int length) const;

    HDC deviceContext;
    const LOGPALETTE* logPalette;
    int colorFlag;
    WmOutputHandle outputFile;
    CWmUtil util;
    ByteBuffer rowData;
    int lastRowRaw = 0;
    int compression = 0;

private:
    void WriteBytes(const BYTE* data, std::size_t size);
};

// A DIB locked for a writer: its header, colour table and rows, the rows'
// stride and whether they all lie within the block; unlocked when it goes.
class WmLockedDib {
public:
    explicit WmLockedDib(HGLOBAL dib);
    ~WmLockedDib();
    WmLockedDib(const WmLockedDib&) = delete;
    WmLockedDib& operator=(const WmLockedDib&) = delete;

    bool Usable() const { return m_header != nullptr; }
    const BITMAPINFOHEADER& Header() const { return *m_header; }
    const RGBQUAD* Colors() const { return m_colors; }
    int Width() const { return m_header->biWidth; }
    int Height() const { return m_height; }
    int Bits() const { return m_header->biBitCount; }
    // Stored row i (0: the first stored, the picture's bottom row).
    const BYTE* Row(int i) const { return m_rows + static_cast<std::size_t>(i) * m_stride; }
    const BYTE* Rows() const { return m_rows; }
    // One row of the DIB converted by the CWmUtil encoder of its depth.
    int EncodeRow(CWmUtil& util, int i, BYTE* output, const LOGPALETTE* palette, int colorSwitch) const;

private:
    HGLOBAL m_dib;
    const BITMAPINFOHEADER* m_header = nullptr;
    const RGBQUAD* m_colors = nullptr;
    const BYTE* m_rows = nullptr;
    std::size_t m_stride = 0;
    int m_height = 0;
};
