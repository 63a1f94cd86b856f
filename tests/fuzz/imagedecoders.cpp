// The decoders the rendering plug-in runs on image data that applications
// put into their PostScript: ASCII85 text, hexadecimal text, run-length
// data, and PCL delta-row data in its plain and PCL XL forms. Whatever the
// data says, no decoder reads past its input or writes past its output.
// The first two bytes choose the sizes (row length, byte count, output
// limit); the rest is the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzzsupport.h"
#include "renderingutilities/cwmutil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const int rowLength = 1 + data[0];
    const int rows = 1 + (data[1] & 7);
    const std::uint8_t* payload = data + 2;
    const int length = static_cast<int>(size - 2);
    CWmUtil util;

    ByteBuffer decoded;
    util.ASCII85Decode(payload, length, decoded);
    // Four bytes at most for every five characters (or one z).
    if (decoded.GetSize() > 4 * static_cast<std::size_t>(length)) {
        std::abort();
    }

    ByteBuffer hex;
    const UINT stopped = util.ReadHexString(payload, static_cast<UINT>(length), static_cast<UINT>(rowLength), hex);
    if (stopped > static_cast<UINT>(length) || hex.GetSize() > static_cast<std::size_t>(rowLength)) {
        std::abort();
    }

    ByteBuffer runs;
    ULONG consumed = 0;
    util.RunLengthDecode(payload, static_cast<UINT>(length), static_cast<UINT>(data[1]), runs, &consumed);
    if (consumed > static_cast<ULONG>(length)) {
        std::abort();
    }

    // Buffers of exactly the sizes given, so that the sanitizer sees any
    // byte written past them.
    std::vector<BYTE> row(static_cast<std::size_t>(rowLength), 0x55);
    util.DecodeDeltaRow(payload, length, row.data(), rowLength);

    std::vector<BYTE> block(static_cast<std::size_t>(rowLength * rows));
    util.InitializeDecodeDeltaRowXL();
    util.DecodeDeltaRowXL(payload, length, block.data(), static_cast<int>(block.size()), rowLength);
    // A second call continues from the seed row the first one left.
    util.DecodeDeltaRowXL(payload, length, block.data(), static_cast<int>(block.size()), rowLength);
    if (length > 0 && util.xlSeedRow.GetSize() != static_cast<std::size_t>(rowLength)) {
        std::abort();
    }
    return 0;
}
