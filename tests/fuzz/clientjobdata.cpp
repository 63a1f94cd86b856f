// A job's client job data as whoever printed the job left it: any bytes as
// the job's parameter list, read and copied into a rendering device's job
// data. Reading never crashes, and the copy stores no more items than the
// list may hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "complugins/devmode/xoempdev.h"
#include "complugins/features/clientjobdataverticalfeature.h"
#include "fuzzsupport.h"
#include "spooler/clientjobdata.h"
#include "spooler/printerhandle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static HANDLE printer = [] {
        HANDLE opened = nullptr;
        OpenPrinterW(u"Fuzz", &opened, nullptr);
        return opened;
    }();
    SetClientJobData(printer, 1, std::vector<std::uint8_t>(data, data + size));
    const ClientJobDataVerticalFeature feature(printer, 1);
    XOemPdev device;
    const std::int32_t copied = ClientJobDataVerticalFeature::CopyJobDataToPdev(feature, device);
    if (copied < 0 || static_cast<std::size_t>(copied) > ClientJobDataReaderWriter::kMaxParameters) {
        __builtin_trap();
    }
    ByteBuffer bytes;
    for (std::uint32_t id = 0; id < 64; ++id) {
        feature.GetByteBufferFromParameterList(id, bytes);
    }
    return 0;
}
