/*
 * Builds the benchmark printer once: a first capabilities object is filled while the data model is
 * built, then a second one asks the cache how many papers there are.
 */
#include "devcapsprinter.h"

#include <cstdlib>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "win/devicecapabilities.h"

namespace devcapsbench {

// The folder is declared before the printer, so it is destroyed after it.
BenchPrinter::BenchPrinter() : folder("tavik-devcaps-bench")
{
    setenv("TAVIK_ROOT", folder.Path().c_str(), 1);
    printer = std::make_unique<Printer>(CXString("Bench Device Capabilities"));
    printer->SetCurrentPrinterIPOrHost(CXString("192.0.2.80"));
    handle = printer->GetPrinterHandle(false);
    MSDeviceCapabilities builder;
    builder.Initialize(handle, nullptr, false, 1, 0, 0);
    ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, handle, &builder);
    devcapsdevicemodel::DevcapsModel model({&builder}, services);
    builder.FinishInitialization();
    MSDeviceCapabilities counter;
    // No output buffer is passed, so only the count is taken, into papers.
    counter.GetCachedDeviceCapabilities(nullptr, handle, nullptr, DC_PAPERS, nullptr, nullptr, nullptr,
                                        DEVCAPS_UNKNOWN_CAPACITY, &papers);
}

BenchPrinter& Bench()
{
    static BenchPrinter bench;
    return bench;
}

std::size_t ElementBytes(WORD index)
{
    // A paper id is a 2-byte WORD, a name 64 two-byte characters: eight papers take 16 or 1024
    // bytes.
    return index == DC_PAPERS ? 2 : 128;
}

}  // namespace devcapsbench
