// A spooled PostScript job as the booklet front end hands it over: the first
// byte picks the layout (booklet or smart 2-up, duplex, right-hand fold,
// collated copies), the rest is the spool file. The page scan and the
// imposed document's writer never crash, and whatever the scan reports is a
// result code or a page count the position table holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "complugins/renps/booklet/bookletmaker.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::uint8_t layout = data[0];
    BookletMakerParams params;
    params.procsetResourceId = 106;
    params.inputPath = fuzzsupport::InputAsFile("spool.prn", data + 1, size - 1);
    params.outputPath = CXString::FromUtf8(std::string(std::getenv("TAVIK_ROOT")) + "/imposed.prn");
    params.booklet = (layout & 0x01) != 0 ? 1 : 0;
    params.smart2Up = params.booklet != 0 ? 0 : 1;
    params.duplex = (layout & 0x02) != 0 ? 2 : 1;
    params.rightHandFold = (layout & 0x04) != 0 ? 1 : 0;
    params.copies = (layout & 0x08) != 0 ? 2 : 1;
    params.collate = (layout & 0x10) != 0 ? 1 : 0;
    params.driverCollation = (layout & 0x20) != 0 ? 1 : 0;
    params.sheetWidth = 612;
    params.sheetLength = 792;
    params.sheetTurn = 1;
    params.creepPerSheet = (layout & 0x40) != 0 ? 5 : 0;
    const std::int32_t result = RunBookletMaker(params);
    // A page count can be no more than the file has lines.
    if (result > 0 && static_cast<std::size_t>(result) > size) {
        __builtin_trap();
    }
    return 0;
}
