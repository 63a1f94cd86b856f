// CWmUtil: PCL delta-row (compression method 3) data, written and read, and
// the PCL XL form that carries it row by row.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cwmutil.h"

namespace {

// A command byte keeps the count less one in its top three bits, so 1 to 8 bytes fit.
constexpr int kDeltaRowMaxReplacement = 8;
// The low five bits hold offsets 0 to 30; 31 says that more offset bytes follow, so an offset of
// exactly 31 needs a following zero byte.
constexpr int kDeltaRowOffsetEscape = 31;

// The first index at or after from where row and seed differ; length when
// none does. Eight bytes are compared at a time while that many remain.
LONG DeltaRowFirstDifference(const BYTE* row, const BYTE* seed, LONG from, LONG length)
{
    LONG i = from;
    while (length - i >= 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, seed + i, 8);
        if (a != b) {
            // The differing byte is somewhere in these eight; the byte loop below finds it.
            break;
        }
        i += 8;
    }
    while (i < length && row[i] == seed[i]) {
        ++i;
    }
    return i;
}

}  // namespace

// Returns the bytes written, 0 when the rows are equal or an argument is unusable, and -length
// when the output is null or too small for a difference. In that last case the output may already
// hold part of the data.
LONG CWmUtil::DeltaRowEncoder(BYTE* output, const BYTE* row, const BYTE* seed, LONG length, ULONG capacity,
                              int /*unused*/)
{
    if (row == nullptr || seed == nullptr || length <= 0) {
        return 0;
    }
    ULONG used = 0;
    auto put = [output, capacity, &used](BYTE value) {
        if (output == nullptr || used >= capacity) {
            return false;
        }
        output[used++] = value;
        return true;
    };
    LONG previousEnd = 0;
    LONG position = 0;
    for (;;) {
        position = DeltaRowFirstDifference(row, seed, position, length);
        if (position == length) {
            return static_cast<LONG>(used);
        }
        int count = 0;
        // A run ends at the first equal byte or after eight. A longer run goes on in the next
        // command with offset 0.
        while (count < kDeltaRowMaxReplacement && position + count < length &&
               row[position + count] != seed[position + count]) {
            ++count;
        }
        // Offsets count from the end of the previous replacement, not from the row start. Offset
        // 300 with three bytes gives command 95 (2 << 5 | 31), then 255 and 14.
        const LONG offset = position - previousEnd;
        const auto countBits = static_cast<BYTE>((count - 1) << 5);
        if (offset < kDeltaRowOffsetEscape) {
            if (!put(static_cast<BYTE>(countBits | offset))) {
                return -length;
            }
        } else {
            if (!put(static_cast<BYTE>(countBits | kDeltaRowOffsetEscape))) {
                return -length;
            }
            LONG rest = offset - kDeltaRowOffsetEscape;
            for (; rest >= 255; rest -= 255) {
                if (!put(255)) {
                    return -length;
                }
            }
            // Written even when it is zero: the decoder reads offset bytes until one is below 255.
            if (!put(static_cast<BYTE>(rest))) {
                return -length;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!put(row[position + i])) {
                return -length;
            }
        }
        position += count;
        previousEnd = position;
    }
}

// The row must hold the seed row on entry; it is changed in place, and bytes that no command
// covers keep their seed value.
bool CWmUtil::DecodeDeltaRow(const BYTE* data, int dataLength, BYTE* row, int rowLength)
{
    if (data == nullptr || row == nullptr || dataLength < 1 || rowLength < 1) {
        return false;
    }
    int position = 0;
    // 64-bit: a chain of offset bytes may add up past what an int holds.
    std::int64_t writeAt = 0;
    while (position < dataLength) {
        const BYTE command = data[position++];
        const int count = (command >> 5) + 1;
        std::int64_t offset = command & kDeltaRowOffsetEscape;
        if (offset == kDeltaRowOffsetEscape) {
            while (position < dataLength) {
                const BYTE more = data[position++];
                offset += more;
                if (more != 255) {
                    break;
                }
            }
        }
        // Data that ends inside a replacement is used as far as it goes.
        const int replacement = std::min(count, dataLength - position);
        writeAt += offset;
        // Nothing is written from here on. The result is true only if no replacement bytes are
        // left over.
        if (writeAt >= rowLength) {
            return position == dataLength;
        }
        // The copy is cut at the row end, but both positions advance by the whole replacement so
        // that the next command is read from the right place.
        const auto fits = static_cast<int>(std::min<std::int64_t>(replacement, rowLength - writeAt));
        std::memcpy(row + writeAt, data + position, static_cast<std::size_t>(fits));
        writeAt += replacement;
        position += replacement;
    }
    return true;
}

bool CWmUtil::DecodeDeltaRow(const ByteBuffer& data, ByteBuffer& row, int rowLength)
{
    if (data.GetSize() == 0 || rowLength < 1 || row.GetSize() < static_cast<std::size_t>(rowLength) ||
        data.GetSize() > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    // Decoding writes the row while it reads the data, so a shared buffer is copied first.
    if (&data == &row) {
        const ByteBuffer copy(data);
        return DecodeDeltaRow(copy, row, rowLength);
    }
    return DecodeDeltaRow(data.GetData(), static_cast<int>(data.GetSize()), row.GetData(), rowLength);
}

void CWmUtil::InitializeDecodeDeltaRowXL()
{
    // An empty seed matches no width, so the next DecodeDeltaRowXL sizes it again.
    xlSeedRow.Clear();
}

// Each row is a two-byte length, low byte first, and that many bytes of delta data against the row
// above. The last good row stays in xlSeedRow, so an image can be continued in a further call.
bool CWmUtil::DecodeDeltaRowXL(const BYTE* data, int dataLength, BYTE* output, int outputLength, int rowWidth)
{
    if (data == nullptr || output == nullptr || dataLength <= 0 || rowWidth <= 0 || outputLength < rowWidth) {
        return false;
    }
    const auto width = static_cast<std::size_t>(rowWidth);
    if (xlSeedRow.GetSize() != width) {
        xlSeedRow.SetSize(width);
    }
    const BYTE* seed = xlSeedRow.GetData();
    int position = 0;
    int filled = 0;
    bool rowsDecoded = true;
    while (position < dataLength && outputLength - filled >= rowWidth) {
        BYTE* row = output + filled;
        // Done before the length is read, so a row with a missing or bad length still shows the
        // row above, though it is not counted in filled.
        std::memcpy(row, seed, width);
        if (dataLength - position < 2) {
            break;
        }
        const auto count = static_cast<std::int16_t>(data[position] | (data[position + 1] << 8));
        // A length above 32767 turns negative in 16 bits and stops the decoding here.
        if (count < 0 || count > dataLength - position - 2) {
            break;
        }
        position += 2;
        // Length 0 repeats the row above.
        if (count > 0 && !DecodeDeltaRow(data + position, count, row, rowWidth)) {
            rowsDecoded = false;
            break;
        }
        position += count;
        seed = row;
        filled += rowWidth;
    }
    // By now seed may point into the caller's output, so the row is copied back before that memory
    // goes out of reach.
    if (seed != xlSeedRow.GetData()) {
        std::memcpy(xlSeedRow.GetData(), seed, width);
    }
    // Data and output must run out together; spare bytes or missing rows give false.
    return rowsDecoded && position == dataLength && filled == outputLength;
}

bool CWmUtil::DecodeDeltaRowXL(const ByteBuffer& data, ByteBuffer& output, int outputLength, int rowWidth)
{
    if (data.GetSize() > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    if (&data == &output) {
        const ByteBuffer copy(data);
        return DecodeDeltaRowXL(copy, output, outputLength, rowWidth);
    }
    return DecodeDeltaRowXL(data.GetData(), static_cast<int>(data.GetSize()), output, outputLength, rowWidth);
}

bool CWmUtil::DecodeDeltaRowXL(const BYTE* data, int dataLength, ByteBuffer& output, int outputLength, int rowWidth)
{
    if (outputLength < 0 || output.GetSize() < static_cast<std::size_t>(outputLength)) {
        return false;
    }
    return DecodeDeltaRowXL(data, dataLength, output.GetData(), outputLength, rowWidth);
}
