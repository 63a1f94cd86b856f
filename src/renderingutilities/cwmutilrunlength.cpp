// CWmUtil: PostScript run-length data, written and read.
#include <algorithm>
#include <cstring>

#include "cwmutil.h"

namespace {

// In both kinds of block one leading byte carries the count: 0 to 127 stand for 1 to 128 literals,
// 129 to 255 for 128 down to 2 repeats. Neither form can describe more than 128 bytes, so longer
// stretches are split.
constexpr int kRunLengthBlockLimit = 128;
constexpr BYTE kRunLengthEndOfData = 128;

// The run-length output as it is written: every block is checked against
// the capacity before it goes out.
class RunLengthWriter {
public:
    RunLengthWriter(BYTE* output, ULONG capacity) : m_output(output), m_capacity(capacity) {}

    bool PutLiterals(const BYTE* bytes, int count)
    {
        // A count of 0 would be stored as 255, which a reader takes for a repeat of two.
        if (count == 0) {
            return true;
        }
        // m_used stays at or below m_capacity, so the subtraction can't wrap; the extra 1 is the
        // leading count byte.
        if (m_capacity - m_used < static_cast<ULONG>(count) + 1) {
            return false;
        }
        m_output[m_used++] = static_cast<BYTE>(count - 1);
        std::memcpy(m_output + m_used, bytes, static_cast<std::size_t>(count));
        m_used += static_cast<ULONG>(count);
        return true;
    }

    bool PutRepeat(BYTE value, int count)
    {
        if (m_capacity - m_used < 2) {
            return false;
        }
        // A run of 3 is stored as 254 and one of 128 as 129. The count must lie in 2 to 128: 129
        // would produce the end-of-data byte.
        m_output[m_used++] = static_cast<BYTE>(257 - count);
        m_output[m_used++] = value;
        return true;
    }

    ULONG Used() const { return m_used; }

private:
    BYTE* m_output;
    ULONG m_capacity;
    ULONG m_used = 0;
};

}  // namespace

// Returns the bytes written, 0 for nothing to code, or -length when the output is null or too
// small. After a failure the blocks that did fit remain in the output. No end-of-data byte is
// added.
int CWmUtil::PostscriptRLE(BYTE* output, const BYTE* input, int length, ULONG capacity)
{
    if (input == nullptr || length <= 0) {
        return 0;
    }
    if (output == nullptr) {
        return -length;
    }
    RunLengthWriter writer(output, capacity);
    // Literals waiting to be written: always consecutive input bytes.
    const BYTE* literals = input;
    int literalCount = 0;
    int position = 0;
    while (position < length) {
        const BYTE value = input[position];
        int run = 1;
        while (position + run < length && input[position + run] == value) {
            ++run;
        }
        // A pair costs two bytes as a repeat and two as literals, so it stays with the literals
        // rather than splitting their block.
        if (run >= 3) {
            // The waiting literals precede the run in the input, so they have to go out first.
            if (!writer.PutLiterals(literals, literalCount)) {
                return -length;
            }
            literalCount = 0;
            // Blocks of up to 128; a rest of 1 or 2 is scanned again and
            // joins the following literals.
            while (run >= 3) {
                // A run of 131 becomes 128 and 3; a run of 130 becomes 128 and leaves 2 for the
                // next scan.
                const int block = std::min(run, kRunLengthBlockLimit);
                if (!writer.PutRepeat(value, block)) {
                    return -length;
                }
                position += block;
                run -= block;
            }
            // literalCount is 0 here, so the next literal block begins at the first byte not yet
            // coded.
            literals = input + position;
            continue;
        }
        for (int i = 0; i < run; ++i) {
            // A full block is written only when a further literal arrives; otherwise the next run
            // or the end of the input writes it.
            if (literalCount == kRunLengthBlockLimit) {
                if (!writer.PutLiterals(literals, literalCount)) {
                    return -length;
                }
                literals += literalCount;
                literalCount = 0;
            }
            ++literalCount;
        }
        position += run;
    }
    if (!writer.PutLiterals(literals, literalCount)) {
        return -length;
    }
    return static_cast<int>(writer.Used());
}

// A maximum of 0 means no limit. The limit is tested between blocks, so the output can pass it by
// up to 127 bytes. The output is emptied before data is read, so data must not point into it.
bool CWmUtil::RunLengthDecode(const BYTE* data, UINT length, UINT maximum, ByteBuffer& output, ULONG* consumed)
{
    output.Clear();
    if (consumed != nullptr) {
        *consumed = 0;
    }
    if (data == nullptr) {
        return false;
    }
    UINT position = 0;
    while (position < length && (maximum == 0 || output.GetSize() < maximum)) {
        const BYTE code = data[position];
        if (code == kRunLengthEndOfData) {
            // The end of the data, as the format has it: what follows is not ours.
            ++position;
            break;
        }
        if (code < kRunLengthEndOfData) {
            const UINT count = code + 1u;
            // position is below length here, so this form can't wrap, while position + 1 + count
            // could. A literal block cut short discards everything decoded before it, and position
            // stays on its count byte.
            if (length - position - 1 < count) {
                output.Clear();
                break;
            }
            output.Append(data + position + 1, count);
            position += 1 + count;
            continue;
        }
        if (length - position < 2) {
            // A repeat without its byte.
            break;
        }
        // The old size is where the repeated bytes begin; a code of 254 adds 3 of them.
        const std::size_t size = output.GetSize();
        const std::size_t count = 257u - code;
        output.SetSize(size + count);
        std::memset(output.GetData() + size, data[position + 1], count);
        position += 2;
    }
    if (consumed != nullptr) {
        *consumed = position;
    }
    // Data that holds just the end-of-data byte also gives false, though consumed is then 1.
    return output.GetSize() != 0;
}

bool CWmUtil::RunLengthDecode(const BYTE* data, UINT length, ByteBuffer& output, ULONG* consumed)
{
    return RunLengthDecode(data, length, 0, output, consumed);
}

bool CWmUtil::RunLengthDecode(const ByteBuffer& input, ByteBuffer& output, ULONG* consumed)
{
    // Decoding empties the output first, which would destroy an input that is the same object. The
    // call on the copy takes the other branch, so this recurses once.
    if (&input == &output) {
        const ByteBuffer copy(input);
        return RunLengthDecode(copy, output, consumed);
    }
    return RunLengthDecode(input.GetData(), static_cast<UINT>(std::min<std::size_t>(input.GetSize(), UINT32_MAX)), 0,
                           output, consumed);
}
