// The LAN-fax data file a filter imports: any bytes as the printer's data
// file. Importing never crashes and stays within the file's caps.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XpsFilterPrintTicket ticket;
    ticket.Initialize(kPTJobScope, nullptr, nullptr, nullptr, nullptr, nullptr, CXString("Fax"), nullptr);
    const CXString path = ticket.GetLanfaxDataINIPath();
    std::ofstream(path.ToUtf8(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CXString recipients;
    CXString note;
    ticket.ImportDataFile(&recipients, &note);
    if (note.Str().size() > XpsFilterPrintTicketWatermarkImpl::kMaxCoverNoteBytes / 2) {
        __builtin_trap();
    }
    return 0;
}
