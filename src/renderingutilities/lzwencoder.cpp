#include "lzwencoder.h"

#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "toolbelt/tavikexception.h"

namespace {

constexpr USHORT kLzwClearCode = 256;
constexpr USHORT kLzwEndOfData = 257;
constexpr USHORT kLzwFirstFreeCode = 258;
// The table is reset before code 4095 would be given out, so that a 12-bit
// decoder never sees its table overflow.
constexpr USHORT kLzwTableLimit = 4095;
// The code of the string "prefix's string + byte" sits at prefix * 256 + byte;
// prefixes stay below 4096, so 2^20 entries cover every pair.
constexpr std::size_t kLzwTableEntries = std::size_t{1} << 20;

}  // namespace

LZWEncoder::LZWEncoder(ByteBuffer& output) : output(&output), bitCount(0), bitBuffer(0)
{
    output.Clear();
}

LZWEncoder& LZWEncoder::operator=(const LZWEncoder& other)
{
    output = other.output;
    bitCount = other.bitCount;
    bitBuffer = other.bitBuffer;
    return *this;
}

int LZWEncoder::lzw_putcode(USHORT code, int width)
{
    bitBuffer |= static_cast<DWORD>(code) << (32 - bitCount - width);
    bitCount += width;
    // At most two whole bytes are waiting after a code of up to 12 bits.
    BYTE bytes[3];
    std::size_t count = 0;
    while (bitCount >= 8) {
        bytes[count++] = static_cast<BYTE>(bitBuffer >> 24);
        bitBuffer <<= 8;
        bitCount -= 8;
    }
    if (code == kLzwEndOfData) {
        // The rest of the last byte, zero-padded; a whole zero byte when the
        // stream ended on a byte boundary.
        bytes[count++] = static_cast<BYTE>(bitBuffer >> 24);
        bitBuffer = 0;
        bitCount = 0;
    }
    output->Append(bytes, count);
    return 0;
}

ULONG LZWEncoder::lzw_compress(const BYTE* input, ULONG length)
{
    try {
        bitCount = 0;
        bitBuffer = 0;
        output->Clear();
        if (input == nullptr || length == 0) {
            // Nothing to code: the end-of-data code alone.
            lzw_putcode(kLzwEndOfData, 9);
            return output->getDword();
        }
        std::unique_ptr<USHORT[]> table(new USHORT[kLzwTableEntries]());
        // The entries given out since the last reset, so that a reset clears
        // those alone rather than all 2 MiB.
        std::vector<DWORD> used;
        used.reserve(kLzwTableLimit - kLzwFirstFreeCode);

        USHORT nextCode = kLzwTableLimit;  // makes the first step write a clear code
        DWORD widthLimit = 0;
        int width = 9;
        DWORD prefix = input[0];
        for (ULONG position = 1; position < length; ++position) {
            if (nextCode >= kLzwTableLimit) {
                lzw_putcode(kLzwClearCode, width);
                for (DWORD entry : used) {
                    table[entry] = 0;
                }
                used.clear();
                nextCode = kLzwFirstFreeCode;
                widthLimit = 512;
                width = 9;
            }
            const DWORD entry = (prefix << 8) | input[position];
            if (table[entry] != 0) {
                prefix = table[entry];
                continue;
            }
            table[entry] = nextCode;
            used.push_back(entry);
            lzw_putcode(static_cast<USHORT>(prefix), width);
            ++nextCode;
            // The early change LZWDecode expects: the width grows as soon as
            // the entry before the limit has been made.
            if (nextCode == widthLimit) {
                ++width;
                widthLimit <<= 1;
            }
            prefix = input[position];
        }
        lzw_putcode(static_cast<USHORT>(prefix), width);
        lzw_putcode(kLzwEndOfData, width);
        return output->getDword();
    } catch (const std::bad_alloc& error) {
        TavikException::DisplayExceptionMessage(false, true, &error, "lzwencoder", __LINE__,
                                                "LZWEncoder::lzw_compress");
    } catch (const std::exception& error) {
        TavikException::DisplayExceptionMessage(false, true, &error, "lzwencoder", __LINE__,
                                                "LZWEncoder::lzw_compress");
    } catch (const TavikException& error) {
        TavikException::DisplayExceptionMessage(false, true, &error, "lzwencoder", __LINE__,
                                                "LZWEncoder::lzw_compress");
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, "lzwencoder", __LINE__,
                                                "LZWEncoder::lzw_compress");
    }
    return static_cast<ULONG>(-1);
}
