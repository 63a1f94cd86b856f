// A bitmap watermark: an image file printed on every page at a scale of its
// physical size, lightened by the density and moved by the offsets. Its
// definition holds "BmpFile" and "Scale" besides the common keys. The print
// drawing (and the PostScript screen drawing) takes the output handle over
// and closes it, as every drawing does. Placement and cuts are in device
// pixels; the part of the image a cut keeps is found in the image's own
// pixels.
#pragma once

#include "renderingutilities/watermark/cgdigeneric.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermark.h"
#include "toolbelt/bytebuffer.h"
#include "win/geometrytypes.h"

struct BmpDrawing;

class CBmpWaterMark : public CWaterMark {
public:
    CBmpWaterMark(const CXString& iniPath, void* printer);
    ~CBmpWaterMark() override = default;

    // False for id -2 or when no id can be allocated. A text definition of
    // the same id is deleted first, so none of its keys remain.
    bool Save() override;
    virtual void SetScale(int scale) { m_scale = scale; }
    // Brought into 1..1000 (and stored so).
    virtual int GetScale();

    // Takes the id and reads the definition; color: colour output was
    // asked for (it is printed in colour when the printer can).
    int Init(int id, bool color);
    int DrawForPrint(HDC dc, DWORD flags, int paperWidth, int paperHeight, int resolution, int orientation,
                     HANDLE output, int pdlKind, SIZE ditherSize, const ByteBuffer& dither, const ByteBuffer& transfer,
                     int bitmapOption);
    int DrawForScreen(HDC dc, DWORD flags, int paperWidth, int paperHeight, int resolution, int orientation,
                      HANDLE output);

    CXString m_bmpFile;
    int m_scale = 100;
    int m_colorCapable = 0;
    CGDIGeneric m_gdi;
    WmOutputHandle m_output;

private:
    // The image loaded and faded by the density; false when it does not load.
    bool LoadForDrawing(BmpDrawing& drawing, DWORD flags);
};
