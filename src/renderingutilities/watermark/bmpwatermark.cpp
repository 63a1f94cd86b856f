/*
 * Prints or shows a watermark picture from a bitmap file and keeps its definition in an ini
 * section. Init has to come first, as it sets the scale, the file and the colour capability that
 * drawing relies on. Both drawing methods load and fade the image through LoadForDrawing, centre
 * it on the area and add the offsets. BmpCutToArea then trims what sticks out on the PostScript
 * and PCL routes, and a writer sends the result to the output handle; without the PostScript flag
 * DrawForScreen paints on the device context instead. A local BmpDrawing frees the handles on each
 * way out.
 */
#include "renderingutilities/watermark/bmpwatermark.h"

#include <algorithm>

#include "renderingutilities/watermark/drawbitmap.h"
#include "renderingutilities/watermark/watermarkfile.h"
#include "toolbelt/printdriver.h"
#include "win/muldiv.h"

namespace {

// The driver capability bit of a colour printer.
constexpr std::uint64_t kBmpColorCapability = 0x800;

// True when 0x80 and 0x100 are both set and 0x1 and 0x4000 both clear: 0x180 passes, 0x181 does
// not.
bool BmpBooklet(DWORD flags)
{
    return (flags & 0x80) != 0 && (flags & 0x100) != 0 && (flags & 0x1) == 0 && (flags & 0x4000) == 0;
}

// The same rule with 0x40 in place of 0x80. The two do not exclude each other: 0x1C0 satisfies
// both.
bool BmpNup(DWORD flags)
{
    return (flags & 0x40) != 0 && (flags & 0x100) != 0 && (flags & 0x1) == 0 && (flags & 0x4000) == 0;
}

}  // namespace

// What one drawing holds: the loaded image, its palette, the cut or
// resampled copies; all released when it goes.
struct BmpDrawing {
    // The struct owns its handles, so it is handed on by reference; a copy would free them a
    // second time.
    ~BmpDrawing()
    {
        if (palette != nullptr) {
            DeleteObject(palette);
        }
        for (HGLOBAL block : {image, copy}) {
            if (block != nullptr) {
                GlobalFree(block);
            }
        }
    }
    HGLOBAL image = nullptr;
    HGLOBAL copy = nullptr;
    HPALETTE palette = nullptr;
    int bw = 0;
    int bh = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    // 10000 pixels per metre is one pixel per tenth of a millimetre, which makes tenths and pixels
    // the same number. LoadForDrawing falls back to it when the header gives no resolution.
    LONG xPels = 10000;
    LONG yPels = 10000;
};

namespace {

// The printed rectangle cut to the area, and the part of the image it
// shows, in the image's own pixels.
struct BmpCut {
    // While this is false, source is all zero and must not be used as a region.
    bool cut = false;
    RECT source{};
};

// Changes the rectangle and its width and height in place, so callers must work with the new
// values afterwards. With left -50, right 150, width 200 and an area 100 wide, the left cut gives
// left 0 and width 150, the right cut then right 100 and width 100. The part of the image to show
// follows from what was cut off left and top.
BmpCut BmpCutToArea(const BmpDrawing& drawing, int scale, int dpi, int areaWidth, int areaHeight, int& left,
                    int& top, int& right, int& bottom, int& width, int& height)
{
    BmpCut result;
    // A scale below 1 prints at no size and is never cut.
    if (scale < 1 || (left >= 0 && top >= 0 && right <= areaWidth && bottom <= areaHeight)) {
        // Nothing has been changed at this point. Leaving here for a scale below 1 also keeps 0
        // out of the division in toPixels.
        return result;
    }
    result.cut = true;
    int cl = 0;
    int ct = 0;
    if (left < 0) {
        cl = -left;
        width -= cl;
        left = 0;
    }
    if (top < 0) {
        ct = -top;
        height -= ct;
        top = 0;
    }
    if (right > areaWidth) {
        width -= right - areaWidth;
        right = areaWidth;
    }
    if (bottom > areaHeight) {
        height -= bottom - areaHeight;
        bottom = areaHeight;
    }
    // Device pixels to the image's tenths of a millimetre, then to its
    // pixels by its own resolution.
    const auto toPixels = [&](int devicePixels, LONG pelsPerMeter) {
        // Undoes the print scale and the device resolution: 300 device pixels at scale 50 and 600
        // dpi are 254 tenths of a millimetre. At 3937 pixels per metre that gives 99.9998, cut to
        // 99. Working in double keeps the steps between from being truncated as well.
        const double tenths = static_cast<double>(devicePixels) * 100 / scale * 254 / dpi;
        return static_cast<LONG>(tenths * pelsPerMeter / 10000);
    };
    result.source.left = std::max<LONG>(0, toPixels(cl, drawing.xPels));
    result.source.top = std::max<LONG>(0, toPixels(ct, drawing.yPels));
    // Right and bottom are measured from the uncut corner, so the part cut off in front is added
    // to the width that is left. The limit keeps the region from reaching past the image's last
    // pixel.
    result.source.right = std::min<LONG>(drawing.pixelsWide, toPixels(cl + width, drawing.xPels));
    result.source.bottom = std::min<LONG>(drawing.pixelsHigh, toPixels(ct + height, drawing.yPels));
    return result;
}

}  // namespace

CBmpWaterMark::CBmpWaterMark(const CXString& iniPath, void* printer)
{
    m_iniPath = iniPath;
    m_printer = printer;
}

int CBmpWaterMark::Init(int id, bool color)
{
    m_kind = 2;
    m_id = id;
    ApplyDefaultPaper();
    if (id == -1) {
        // An id of -1 is a new watermark, not yet stored: it starts centred, at full density and
        // at its own size. Save gives it a real id.
        m_xOffset = 0;
        m_yOffset = 0;
        m_density = 100;
        m_scale = 100;
    } else if (id != -2 && !(!m_iniPath.IsEmpty() && WmSectionKind(id, m_iniPath) == 1)) {
        // Reached when the id is not -2 and its section is not of kind 1. In those two cases the
        // offsets, density, scale and file name stay as they were. An empty ini path skips the
        // question about the kind.
        LoadCommon();
        // A definition without a scale is printed at its own size, not at
        // size 0.
        m_scale = ReadIniString(u"Scale") == CXString(kWmNotFound) ? 100 : ReadIniInt(u"Scale");
        m_bmpFile = ReadIniString(u"BmpFile");
    }
    m_colorCapable = 0;
    if (color && m_printer != nullptr && m_printer != INVALID_HANDLE_VALUE) {
        // Colour needs the caller's wish, a usable printer handle and the driver's capability bit
        // together. The result steers the fading of images without a palette, the choice of copy
        // for PCL and the writers.
        m_colorCapable = (PrintDriver::GetDriverCapability(m_printer, 0x1800) & kBmpColorCapability) != 0 ? 1 : 0;
    }
    return 1;
}

bool CBmpWaterMark::Save()
{
    // The id -2 means there is no section to write to, and AllocateId reports its failure with the
    // same value. As m_id then keeps it, later calls fail here too until Init sets another id.
    if (m_id == -2) {
        return false;
    }
    if (m_id == -1) {
        m_id = AllocateId();
        if (m_id == -2) {
            return false;
        }
    } else if (WmSectionKind(m_id, m_iniPath) == 1) {
        // The section holds another kind of watermark under this id. It has to go before the new
        // values are written; afterwards the deletion would take them with it.
        DeleteSection();
    }
    SaveCommon();
    WriteIniInt(u"Scale", m_scale);
    WriteIniString(u"BmpFile", m_bmpFile);
    return true;
}

// Limits the scale to 1 to 1000 and stores the limited value, so a later Save or drawing uses it
// too: 0 becomes 1, 5000 becomes 1000.
int CBmpWaterMark::GetScale()
{
    if (m_scale < 1) {
        m_scale = 1;
    } else if (m_scale > 1000) {
        m_scale = 1000;
    }
    return m_scale;
}


// Fills drawing with the image, its measures and its faded palette. It returns false when the
// bitmap file cannot be loaded. It has to run before a writer is built, because the writers take
// their palette from m_gdi, which makes the faded one here.
bool CBmpWaterMark::LoadForDrawing(BmpDrawing& drawing, DWORD flags)
{
    drawing.image = CGDIGeneric::LoadImageAsDib(m_bmpFile.c_str());
    if (drawing.image == nullptr) {
        return false;
    }
    CGDIGeneric::GetDibPhysicalSize(drawing.image, &drawing.bw, &drawing.bh);
    int bits = 0;
    // If the lock fails, the resolution defaults stay and bits remains 0, so none of the direct
    // fades below is chosen.
    if (const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(drawing.image))) {
        drawing.pixelsWide = header->biWidth;
        drawing.pixelsHigh = header->biHeight;
        drawing.xPels = header->biXPelsPerMeter != 0 ? header->biXPelsPerMeter : 10000;
        drawing.yPels = header->biYPelsPerMeter != 0 ? header->biYPelsPerMeter : 10000;
        bits = header->biBitCount;
        GlobalUnlock(drawing.image);
    }
    drawing.palette = (flags & 0x4000) != 0 ? m_gdi.CreateFadedGrayPalette(drawing.image, m_density)
                                            : m_gdi.CreateFadedPalette(drawing.image, m_density);
    // Without a palette there are no colour entries to fade, so the pixels themselves are changed.
    // This happens in the loaded image, before any cut or resampled copy is taken, so the copies
    // come out faded as well. Depths other than 24, 16 and 8 stay as loaded.
    if (drawing.palette == nullptr) {
        if (bits == 24) {
            CGDIGeneric::FadeDib24(drawing.image, m_colorCapable, m_density);
        } else if (bits == 16) {
            CGDIGeneric::FadeDib16(drawing.image, m_colorCapable, m_density);
        } else if (bits == 8) {
            CGDIGeneric::FadeDib8(drawing.image, m_colorCapable, m_density);
        }
    }
    return true;
}

// Works out the rectangle in device pixels and passes the image to one of three writers:
// PostScript when flags has 0x4, otherwise PCL XL when pdlKind has 0x40, otherwise PCL. Returns 0
// when there is no device context, no positive resolution or no image, and 1 after a writer was
// called.
int CBmpWaterMark::DrawForPrint(HDC dc, DWORD flags, int paperWidth, int paperHeight, int resolution,
                                int orientation, HANDLE output, int pdlKind, SIZE ditherSize,
                                const ByteBuffer& dither, const ByteBuffer& transfer, int bitmapOption)
{
    m_output.Reset(output);
    BmpDrawing drawing;
    if (dc == nullptr || resolution <= 0 || !LoadForDrawing(drawing, flags)) {
        return 0;
    }
    const int dpi = resolution;
    const int physW = GetDeviceCaps(dc, PHYSICALWIDTH);
    const int physH = GetDeviceCaps(dc, PHYSICALHEIGHT);
    const int printW = GetDeviceCaps(dc, DESKTOPHORZRES);
    const int printH = GetDeviceCaps(dc, DESKTOPVERTRES);
    // Physical sizes in tenths of a millimetre, 254 to the inch: 5100 pixels at 600 dpi are 2159.
    const int physWmm = MulDiv(physW, 254, dpi);
    const int physHmm = MulDiv(physH, 254, dpi);
    int areaWidth = 0;
    int areaHeight = 0;
    if (BmpNup(flags) && (flags & 0x80000) != 0) {
        // The margin is half an inch or 0.8 inch for the whole width and height, not per side: 300
        // or 480 pixels at 600 dpi.
        const int margin = static_cast<int>(dpi * ((flags & 0x100000) != 0 ? 0.8 : 0.5));
        areaWidth = dpi * physWmm / 254 - margin;
        areaHeight = dpi * physHmm / 254 - margin;
    } else {
        // Converting back and taking off the unprintable part leaves the printable size: with 5100
        // physical and 4900 printable pixels at 600 dpi it is 4900.
        areaWidth = dpi * physWmm / 254 + printW - physW;
        areaHeight = dpi * physHmm / 254 + printH - physH;
    }
    // 1134 of 7200 parts of an inch, 189 pixels at 1200 dpi.
    const int inset = MulDiv(1134, dpi, 7200);
    int ox = static_cast<std::int16_t>(m_xOffset);
    // The cast reads the low 16 bits as a signed number, so a stored 65535 counts as -1. The
    // vertical offset is negated because device rows count downwards.
    int oy = -static_cast<std::int16_t>(m_yOffset);
    ScaleWmOffsets(paperWidth, paperHeight, physWmm, physHmm, 0, 0, &ox, &oy);
    // Taken after ScaleWmOffsets, which gets ox and oy by address. Offsets are in hundredths of an
    // inch: 50 at 600 dpi is 300 pixels.
    const int oxp = dpi * ox / 100;
    const int oyp = dpi * oy / 100;
    // The image size is in tenths of a millimetre and the scale in percent: 508 at 600 dpi and
    // scale 50 gives 1200, then 600 pixels.
    int width = dpi * drawing.bw / 254 * m_scale / 100;
    int height = dpi * drawing.bh / 254 * m_scale / 100;
    if ((flags & 0x4) != 0) {
        int left = 0;
        int top = 0;
        if (BmpBooklet(flags)) {
            // A booklet puts the picture at 0.3 of the free space instead of half: with 1000
            // pixels free it starts at 300, not 500.
            left = static_cast<int>((areaWidth - width) * 0.6 * 0.5 + oxp);
            top = static_cast<int>((areaHeight - height) * 0.6 * 0.5 + oyp);
        } else {
            left = oxp + (areaWidth - width) / 2;
            top = oyp + (areaHeight - height) / 2;
        }
        int right = left + width;
        int bottom = top + height;
        const BmpCut cut = BmpCutToArea(drawing, m_scale, dpi, areaWidth, areaHeight, left, top, right, bottom, width,
                                        height);
        HGLOBAL sent = drawing.image;
        if (cut.cut) {
            // The inset applies to a cut rectangle alone and comes after the cut, so it does not
            // change the part of the image chosen. Width and height keep their values from the
            // cut.
            left += inset;
            top += inset;
            right -= inset;
            bottom -= inset;
            drawing.copy = CGDIGeneric::CopyDibRegion(dc, drawing.image, drawing.palette, cut.source);
            // If the region cannot be copied, the whole image is sent into the cut rectangle
            // rather than nothing.
            sent = drawing.copy != nullptr ? drawing.copy : drawing.image;
        }
        DrawPSBitmap writer(dc, m_gdi.GetLogPalette(), m_colorCapable, INVALID_HANDLE_VALUE);
        writer.EmitDefinition(sent, RECT{left, top, right, bottom}, areaWidth, areaHeight, width, height,
                              (physW - printW) * 0.5, (physH - printH) * 0.5, dpi, orientation, flags,
                              m_output.Release());
        return 1;
    }
    // Unlike the PostScript route, the inset here moves the whole rectangle left and up, cut or
    // not.
    int left = (areaWidth - width) / 2 - inset + oxp;
    int top = (areaHeight - height) / 2 - inset + oyp;
    int right = left + width;
    int bottom = top + height;
    DrawPCLBitmap writer(dc, m_gdi.GetLogPalette(), m_colorCapable, INVALID_HANDLE_VALUE);
    if ((pdlKind & 0x40) != 0) {
        // PCL XL gets the full image and the uncut rectangle, whose corner may be negative.
        writer.EmitPclXl(drawing.image, RECT{left, top, right, bottom}, width, height, flags, m_output.Release());
        return 1;
    }
    // Kept before the cut changes the four edges, since the resampling below needs the uncut
    // rectangle.
    const RECT destination{left, top, right, bottom};
    const BmpCut cut =
        BmpCutToArea(drawing, m_scale, dpi, areaWidth, areaHeight, left, top, right, bottom, width, height);
    if (m_colorCapable != 0) {
        if (cut.cut) {
            drawing.copy = CGDIGeneric::CopyDibRegion(dc, drawing.image, drawing.palette, cut.source);
        }
    } else {
        // Without colour the image is resampled even when nothing was cut. The last argument tells
        // which rectangle is passed: 1 for the cut part of the image, 0 for the destination.
        drawing.copy = CGDIGeneric::StretchDibRegion(dc, drawing.image, drawing.palette,
                                                     cut.cut ? cut.source : destination, width, height, bitmapOption,
                                                     cut.cut ? 1 : 0);
    }
    writer.EmitPcl(drawing.copy != nullptr ? drawing.copy : drawing.image, RECT{left, top, right, bottom}, width,
                   height, dpi, flags, m_output.Release(), ditherSize, dither, transfer);
    return 1;
}

int CBmpWaterMark::DrawForScreen(HDC dc, DWORD flags, int paperWidth, int paperHeight, int resolution,
                                 int orientation, HANDLE output)
{
    BmpDrawing drawing;
    if (dc == nullptr || resolution <= 0 || !LoadForDrawing(drawing, flags)) {
        return 0;
    }
    const int dpi = resolution;
    // The area is the whole sheet, from a paper size in tenths of a millimetre: 2100 at 96 dpi
    // gives 793 pixels. No unprintable edge is taken off, so the PostScript call below passes
    // margins of 0.0.
    const int areaWidth = paperWidth * dpi / 254;
    const int areaHeight = paperHeight * dpi / 254;
    int width = dpi * drawing.bw / 254 * m_scale / 100;
    int height = dpi * drawing.bh / 254 * m_scale / 100;
    const int oxp = dpi * static_cast<std::int16_t>(m_xOffset) / 100;
    const int oyp = dpi * static_cast<std::int16_t>(m_yOffset) / 100;
    int left = 0;
    int top = 0;
    if (BmpBooklet(flags)) {
        left = static_cast<int>((areaWidth - width) * 0.6 * 0.5 + oxp);
        // Subtracting the vertical offset moves the picture the same way as the negated offset in
        // DrawForPrint.
        top = static_cast<int>((areaHeight - height) * 0.6 * 0.5 - oyp);
    } else {
        left = oxp + (areaWidth - width) / 2;
        top = (areaHeight - height) / 2 - oyp;
    }
    int right = left + width;
    int bottom = top + height;
    if ((flags & 0x4) != 0) {
        m_output.Reset(output);
        const BmpCut cut = BmpCutToArea(drawing, m_scale, dpi, areaWidth, areaHeight, left, top, right, bottom, width,
                                        height);
        HGLOBAL sent = drawing.image;
        if (cut.cut) {
            drawing.copy = CGDIGeneric::CopyDibRegion(dc, drawing.image, drawing.palette, cut.source);
            sent = drawing.copy != nullptr ? drawing.copy : drawing.image;
        }
        DrawPSBitmap writer(dc, m_gdi.GetLogPalette(), m_colorCapable, INVALID_HANDLE_VALUE);
        writer.EmitDefinition(sent, RECT{left, top, right, bottom}, areaWidth, areaHeight, width, height, 0.0, 0.0,
                              dpi, orientation, flags, m_output.Release());
        return 1;
    }
    HPALETTE previous = nullptr;
    if (drawing.palette != nullptr) {
        // The previous palette is kept so that it can be put back after drawing.
        previous = SelectPalette(dc, drawing.palette, FALSE);
        RealizePalette(dc);
    }
    // When shrinking, this mode drops surplus rows and columns instead of combining them, so the
    // faded colours are not mixed.
    SetStretchBltMode(dc, COLORONCOLOR);
    if (const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(drawing.image))) {
        const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
        // The pixels follow the header and, up to 8 bits, a full colour table: at 8 bits 256
        // entries of 4 bytes, so with a 40-byte header they start at byte 1064.
        const BYTE* bits = reinterpret_cast<const BYTE*>(header) + header->biSize +
                           (header->biBitCount <= 8 ? (std::size_t{1} << header->biBitCount) * sizeof(RGBQUAD) : 0);
        // The colour table holds the faded colours as RGB: it is drawn so,
        // palette or not.
        StretchDIBits(dc, left, top, right - left, bottom - top, 0, 0, header->biWidth, header->biHeight, bits, info,
                      DIB_RGB_COLORS, (flags & 0x2) != 0 ? SRCAND : SRCCOPY);
        GlobalUnlock(drawing.image);
    }
    // The faded palette must be out of the device context before drawing goes out of scope, as its
    // destructor deletes the palette.
    if (drawing.palette != nullptr) {
        SelectPalette(dc, previous, FALSE);
    }
    return 1;
}
