// PCLXLEmitter: the pad-bytes multiple of a row and the row compressor for
// ReadImage and ReadRastPattern data.
#include <cstdint>
#include <cstring>
#include <vector>

#include "cwmutil.h"
#include "pclxlbytes.h"
#include "pclxlemitter.h"

BYTE PCLXLEmitter::DeterminePadMultipleBytes(USHORT width)
{
    for (const BYTE multiple : {4, 3, 2}) {
        if (width % multiple == 0) {
            return multiple;
        }
    }
    return 1;
}

namespace {

// Delta-row data: each row is its byte count (16-bit, low byte first) and
// its method-3 data against the row before, the first against zeros.
bool PclXlCompressDeltaRows(CWmUtil& util, std::size_t rowLength, LONG rows, const BYTE* data, ByteBuffer& out)
{
    std::vector<BYTE> seed(rowLength, 0);
    std::vector<BYTE> encoded(rowLength + rowLength / 8 + 1);
    for (LONG row = 0; row < rows; ++row) {
        const BYTE* current = data + static_cast<std::size_t>(row) * rowLength;
        const LONG length = util.DeltaRowEncoder(encoded.data(), current, seed.data(), static_cast<LONG>(rowLength),
                                                 static_cast<ULONG>(encoded.size()), 0);
        // A row whose data would not fit its 16-bit count cannot be sent.
        if (length < 0 || length > 0xFFFF) {
            return false;
        }
        PclXlBytes::PutUint16(out, static_cast<ULONG>(length));
        out.Append(encoded.data(), static_cast<std::size_t>(length));
        std::memcpy(seed.data(), current, rowLength);
    }
    return true;
}

// Run-length data of each row, padded with zeros to a multiple of 4 bytes.
bool PclXlCompressRunLengthRows(CWmUtil& util, std::size_t width, LONG rows, const BYTE* data, ByteBuffer& out)
{
    const std::size_t padded = (width + 3) / 4 * 4;
    std::vector<BYTE> row(padded, 0);
    std::vector<BYTE> encoded(padded + width / 8 + 1);
    for (LONG index = 0; index < rows; ++index) {
        const BYTE* current = data + static_cast<std::size_t>(index) * width;
        const BYTE* source = current;
        if (padded != width) {
            std::memcpy(row.data(), current, width);
            source = row.data();
        }
        const int length = util.PostscriptRLE(encoded.data(), source, static_cast<int>(padded),
                                               static_cast<ULONG>(encoded.size()));
        if (length < 0) {
            return false;
        }
        out.Append(encoded.data(), static_cast<std::size_t>(length));
    }
    return true;
}

}  // namespace

bool PCLXLEmitter::Compress(bool color, bool deltaRow, LONG width, LONG rows, const BYTE* data, ByteBuffer& out)
{
    if (width < 0 || rows < 0) {
        return false;
    }
    if (width == 0 || rows == 0) {
        return true;
    }
    const bool delta = color && deltaRow;
    const std::int64_t rowLength = delta ? std::int64_t{width} * 3 : std::int64_t{width};
    // The encoders count in int; a padded row must fit one.
    if (data == nullptr || rowLength > INT32_MAX - 3) {
        return false;
    }
    CWmUtil util;
    const std::size_t before = out.GetSize();
    const bool compressed =
        delta ? PclXlCompressDeltaRows(util, static_cast<std::size_t>(rowLength), rows, data, out)
              : PclXlCompressRunLengthRows(util, static_cast<std::size_t>(rowLength), rows, data, out);
    if (!compressed) {
        out.SetSize(before);
    }
    return compressed;
}
