/*
 * Turns a DIB into printer data on the output handle, as PCL raster graphics or as a PCL XL image,
 * in RGB or grey by colorFlag. Both walk the stored rows from last to first, since the DIB holds
 * the picture's bottom row first. PCL halftones a grey picture as a whole, then sends its rows as
 * differences to the row before where it can. PCL XL writes its operators ahead of the image data,
 * which goes run-length coded, as one JPEG, or plain. The member compression selects the formula
 * in CompressedRowSize, so it must be set before buffers are sized.
 */
#include <algorithm>
#include <new>
#include <vector>

#include "renderingutilities/pclxlemitter.h"
#include "renderingutilities/watermark/drawbitmap.h"
#include "toolbelt/formatstring.h"
#include "win/filehandleio.h"

namespace {

// PCL XL enumerations used here.
constexpr BYTE kPclXlGray = 1;
constexpr BYTE kPclXlRgb = 2;
constexpr BYTE kPclXlOpaque = 0;
constexpr BYTE kPclXlDirectPixel = 0;
constexpr BYTE kPclXl8Bit = 2;
constexpr BYTE kPclXlNoCompression = 0;
constexpr BYTE kPclXlRleCompression = 1;
constexpr BYTE kPclXlJpegCompression = 2;
// Image data goes in ReadImage blocks of about this many uncompressed bytes.
constexpr std::size_t kPclXlBlockBytes = 350000;

// An escape sequence: the escape byte and the command's own format.
template <class... Args>
CXString PclCommand(const char* format, const Args&... args)
{
    return CXString(u"\33") + TavikUtilities::formatString(CXString(format), args...);
}

}  // namespace

// The palette pointer alone is kept, so the LOGPALETTE must outlive the writer; one taken from
// CGDIGeneric lasts until that object makes its next palette.
DrawPCLBitmap::DrawPCLBitmap(HDC dc, const LOGPALETTE* palette, int color, HANDLE output)
    : deviceContext(dc), logPalette(palette), colorFlag(color)
{
    outputFile.Reset(output);
}

void DrawPCLBitmap::WriteText(const CXString& text)
{
    util.WriteToTempFile(outputFile.Get(), text);
}

void DrawPCLBitmap::WriteBytes(const BYTE* data, std::size_t size)
{
    if (size > 0 && outputFile.Get() != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(outputFile.Get(), data, static_cast<DWORD>(size), &written, nullptr);
    }
}

int DrawPCLBitmap::CompressedRowSize(int length) const
{
    // Room for run-length output: the length rounded up to a multiple of 4, plus one byte per 8
    // and one more. A length of 10 gives 1 + 10 - 2 + 5 = 14, a length of 16 gives 16 + 2 + 1 =
    // 19.
    if (compression == 1) {
        return length % 4 == 0 ? length + length / 8 + 1 : length / 8 + length - length % 4 + 5;
    }
    if (compression == 2) {
        return length / 8 + length + 1;
    }
    return length;
}

void DrawPCLBitmap::EmitPcl(HGLOBAL dib, const RECT& destination, int width, int height, int resolution,
                            DWORD flags, HANDLE output, SIZE ditherSize, const ByteBuffer& dither,
                            const ByteBuffer& transfer)
{
    outputFile.Reset(output);
    WmLockedDib image(dib);
    // The resolution is a divisor further down, so 0 or less ends the call before a command is
    // written.
    if (!image.Usable() || resolution <= 0) {
        return;
    }
    const bool colour = colorFlag != 0;
    const int iw = image.Width();
    const int ih = image.Height();
    if (!colour) {
        WriteText(PclCommand("*t%dJ", 5) + PclCommand("&b%dM", 1));
    }
    WriteText(PclCommand("*v%dN", 1) + PclCommand("*v%dO", 1));
    if (!colour) {
        WriteText(PclCommand("*l%dR", 1));
    }
    WriteText(PclCommand("*l%dO", (flags & 0x2) != 0 ? (colour ? 184 : 136) : 204));
    WriteText(PclCommand("*p%dX", static_cast<int>(destination.left)) +
              PclCommand("*p%dY", static_cast<int>(destination.top)));
    if (colour) {
        // The size goes out in 1/720 inch: 1200 pixels at 600 dpi give 1440. Multiplying before
        // dividing keeps the rounding loss below one unit.
        WriteText(PclCommand("&p%dS", 6) + PclCommand("*t%dH", width * 720 / resolution) +
                  PclCommand("*t%dV", height * 720 / resolution));
    }
    WriteText(PclCommand("*r%dS", iw) + PclCommand("*r%dT", static_cast<int>(image.Header().biHeight)));
    WriteText(CXString(colour ? u"\33*r3A" : u"\33*r1A"));

    const int halftoneStride = (iw + 7) / 8;
    const int rowBytes = colour ? iw * 3 : iw;
    const int length = colour ? iw * 3 : halftoneStride;
    std::vector<BYTE> row;
    std::vector<BYTE> seed;
    std::vector<BYTE> delta;
    std::vector<BYTE> halftone;
    try {
        row.resize(static_cast<std::size_t>(std::max(rowBytes, length)) + 4);
        seed.resize(row.size());
        delta.resize(static_cast<std::size_t>(rowBytes / 8 + rowBytes + 1));
        if (!colour) {
            halftone.assign(static_cast<std::size_t>(halftoneStride) * ih, 0xFF);
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!colour) {
        // A matrix or table that is not as large as it claims is not used.
        const std::size_t cells = static_cast<std::size_t>(std::max<LONG>(ditherSize.cx, 0)) *
                                  static_cast<std::size_t>(std::max<LONG>(ditherSize.cy, 0));
        // A 16 x 16 matrix needs 256 bytes here. A smaller buffer, or a side of 0 or less, hands
        // the halftoner a null pointer instead.
        const bool matrixWhole = cells > 0 && dither.GetSize() >= cells;
        util.HalfToneImage(image.Rows(), image.Colors(), image.Bits(), iw, image.Header().biHeight,
                           static_cast<int>(ditherSize.cx), static_cast<int>(ditherSize.cy),
                           matrixWhole ? dither.GetData() : nullptr, transfer.GetSize() >= 256 ? transfer.GetData() : nullptr,
                           halftone.data(), halftoneStride);
    }
    bool first = true;
    for (int k = ih - 1; k >= 0; --k) {
        int n = length;
        if (colour) {
            n = image.EncodeRow(util, k, row.data(), logPalette, 1);
        } else {
            std::copy_n(halftone.begin() + static_cast<std::ptrdiff_t>(k) * halftoneStride, halftoneStride,
                        row.begin());
        }
        // The first row has no row before it to differ from, so it goes raw.
        if (first) {
            WriteText(PclCommand("*b%dW", n));
            WriteBytes(row.data(), static_cast<std::size_t>(n));
            lastRowRaw = 1;
            first = false;
        } else {
            const LONG r = util.DeltaRowEncoder(delta.data(), row.data(), seed.data(), n,
                                                static_cast<ULONG>(delta.size()), 0);
            // 0 is a valid result: in method 3 a row of 0 bytes repeats the row above. The method
            // is selected just after a raw row, because the printer keeps it until told otherwise.
            if (r >= 0) {
                WriteText((lastRowRaw == 1 ? PclCommand("*b%dM", 3) : CXString()) +
                          PclCommand("*b%dW", static_cast<int>(r)));
                WriteBytes(delta.data(), static_cast<std::size_t>(r));
                lastRowRaw = 0;
            } else {
                // Without a usable delta, method 0 and the raw row go out; lastRowRaw then makes
                // the next delta row select method 3 again.
                WriteText(PclCommand("*b%dM", 0) + PclCommand("*b%dW", n));
                WriteBytes(row.data(), static_cast<std::size_t>(n));
                lastRowRaw = 1;
            }
        }
        // The next delta is taken against this row however it was sent, so the copy is made after
        // raw rows too.
        std::copy_n(row.begin(), n, seed.begin());
    }
    WriteText(CXString(u"\33*rC"));
}

void DrawPCLBitmap::EmitPclXl(HGLOBAL dib, const RECT& destination, int width, int height, DWORD flags,
                              HANDLE output)
{
    outputFile.Reset(output);
    WmLockedDib image(dib);
    if (!image.Usable()) {
        return;
    }
    const bool colour = colorFlag != 0;
    const int iw = image.Width();
    const int ih = image.Height();
    PCLXLEmitter emitter;
    ByteBuffer out;
    emitter.xl_setcliptopage(out);
    emitter.xl_setpageorigin(static_cast<SHORT>(colour ? 50 : 100), static_cast<SHORT>(colour ? 50 : 100), out);
    emitter.xl_setpagescale(1.0f, 1.0f, out);
    emitter.xl_setcolorspace_simple(colour ? kPclXlRgb : kPclXlGray, out);
    emitter.xl_setpainttxmode(kPclXlOpaque, out);
    emitter.xl_setcursor(POINTL{destination.left, destination.top}, out);
    emitter.xl_setrop((flags & 0x2) != 0 ? 136 : 204, out);
    emitter.xl_beginimage(kPclXlDirectPixel, kPclXl8Bit, static_cast<USHORT>(iw),
                          static_cast<USHORT>(image.Header().biHeight), static_cast<USHORT>(width),
                          static_cast<USHORT>(height), out);
    // The operators must reach the file before the image data; the buffer is then emptied so that
    // they do not go out twice.
    WriteBytes(out.GetData(), out.GetSize());
    out = ByteBuffer();

    // Plain or run-length rows in blocks: rows of `padded` bytes each.
    const auto sendBlocks = [&](BYTE mode, int padded, bool runLength) {
        std::vector<BYTE> row(static_cast<std::size_t>(std::max(padded, iw * 3)) + 4, 0);
        std::vector<BYTE> packed(static_cast<std::size_t>(CompressedRowSize(padded)) + 4);
        ByteBuffer block;
        int sent = 0;
        int inBlock = 0;
        const auto flush = [&]() {
            // The closing flush may come right after a full block; without this test it would send
            // a block with no rows.
            if (inBlock == 0) {
                return;
            }
            // The header states the block's first line, row count and byte count, so it is built
            // when the block is complete and the data follows it directly.
            emitter.xl_readimage_hdr(static_cast<USHORT>(sent), static_cast<USHORT>(inBlock), mode, 4,
                                     static_cast<ULONG>(block.GetSize()), out);
            out.Append(block);
            WriteBytes(out.GetData(), out.GetSize());
            out = ByteBuffer();
            block = ByteBuffer();
            sent += inBlock;
            inBlock = 0;
        };
        for (int k = ih - 1; k >= 0; --k) {
            // Clears what the row before left, so that the padding does not carry old bytes.
            std::fill(row.begin(), row.end(), 0);
            image.EncodeRow(util, k, row.data(), logPalette, colour ? 1 : 0);
            if (runLength) {
                const int r = util.PostscriptRLE(packed.data(), row.data(), padded, static_cast<ULONG>(packed.size()));
                block.Append(packed.data(), static_cast<std::size_t>(std::max(r, 0)));
            } else {
                block.Append(row.data(), static_cast<std::size_t>(padded));
            }
            ++inBlock;
            // Counts uncompressed bytes, for run-length rows as well: at 2400 bytes a row, 146
            // rows make 350400 and close the block.
            if (static_cast<std::size_t>(inBlock) * static_cast<std::size_t>(padded) >= kPclXlBlockBytes) {
                flush();
            }
        }
        flush();
    };

    if (!colour) {
        compression = 1;
        sendBlocks(kPclXlRleCompression, (iw + 3) / 4 * 4, true);
    } else {
        compression = 3;
        std::vector<BYTE> row(static_cast<std::size_t>(iw) * 3 + 4);
        BYTE* jpeg = nullptr;
        ULONG jpegLength = 0;
        LONG result = -1;
        // The encoder gets one row per call, top row first, with its line number from 1. A
        // negative result ends the loop; otherwise the result of the last call decides below.
        for (int line = 1; line <= ih; ++line) {
            image.EncodeRow(util, ih - line, row.data(), logPalette, 1);
            result = util.JPEGEncoder(jpeg, row.data(), &jpegLength, iw, ih, line);
            if (result < 0) {
                break;
            }
        }
        // No part of the JPEG has been written up to here, so the plain rows can still take its
        // place.
        if (result > 0 && jpeg != nullptr) {
            emitter.xl_readimage_hdr(0, static_cast<USHORT>(image.Header().biHeight), kPclXlJpegCompression,
                                     PCLXLEmitter::DeterminePadMultipleBytes(static_cast<USHORT>(iw)), jpegLength,
                                     out);
            out.Append(jpeg, jpegLength);
            WriteBytes(out.GetData(), out.GetSize());
            out = ByteBuffer();
        } else {
            // No JPEG (no temporary file, or none smaller than the rows): the
            // rows go again, plain, under a header that says so.
            sendBlocks(kPclXlNoCompression, (iw * 3 + 3) / 4 * 4, false);
        }
        delete[] jpeg;
    }
    emitter.xl_endimage(out);
    WriteBytes(out.GetData(), out.GetSize());
}
