/*
 * Locks a global-memory DIB, accepts it only if its header, colors and rows fit the block, and
 * passes single rows to the CWmUtil encoder for their depth. The destructor unlocks only when
 * m_header is set, which happens after the last check, so each refusal after the lock unlocks by
 * itself.
 */
#include "renderingutilities/watermark/drawbitmap.h"

WmLockedDib::WmLockedDib(HGLOBAL dib) : m_dib(dib)
{
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    if (header == nullptr) {
        return;
    }
    const std::size_t size = GlobalSize(dib);
    const int bits = header->biBitCount;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (size < sizeof(BITMAPINFOHEADER) || header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > size ||
        !known || header->biWidth <= 0 || height <= 0) {
        GlobalUnlock(dib);
        return;
    }
    std::size_t entries = 0;
    if (bits <= 8) {
        // A zero biClrUsed means the full palette, 256 entries at 8 bits.
        entries = header->biClrUsed != 0 ? header->biClrUsed : std::size_t{1} << bits;
    }
    // Rows are padded to 4 bytes: 10 pixels of 24 bits take 240 bits, so 32 bytes.
    m_stride = ((static_cast<std::size_t>(header->biWidth) * bits + 31) / 32) * 4;
    // The test below divides the bytes left by the stride, as stride times height could wrap.
    const std::size_t rowsAt = header->biSize + entries * sizeof(RGBQUAD);
    // Rows that would run past the block are not read: the DIB is not used.
    if (entries > 256 || rowsAt > size || (size - rowsAt) / m_stride < static_cast<std::size_t>(height)) {
        GlobalUnlock(dib);
        return;
    }
    m_header = header;
    m_height = height;
    m_colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
    m_rows = reinterpret_cast<const BYTE*>(header) + rowsAt;
}

WmLockedDib::~WmLockedDib()
{
    if (m_header != nullptr) {
        GlobalUnlock(m_dib);
    }
}

int WmLockedDib::EncodeRow(CWmUtil& util, int i, BYTE* output, const LOGPALETTE* palette, int colorSwitch) const
{
    const BYTE* row = Row(i);
    const UINT width = static_cast<UINT>(Width());
    // The 24 and 32 bit encoders take the row's length in bytes, the others in pixels; 1 and 4
    // bits reach the default.
    switch (Bits()) {
    case 24: return util.Encode24Bpp(row, width * 3, output, colorSwitch);
    case 16: return util.Encode16Bpp(row, width, output, colorSwitch);
    case 8: return util.Encode8Bpp(row, width, output, palette, colorSwitch);
    case 32: return util.Encode32Bpp(row, width * 4, output, colorSwitch);
    default: return util.EncodeImage(row, width, output, Bits(), palette, colorSwitch);
    }
}
