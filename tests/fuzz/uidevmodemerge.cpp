// DEVMODEs from outside merged by the user-interface plug-in, as an
// application hands one to DocumentPropertiesW, on a printer installed as
// tavik-host print installs it (see installedprinter.h). The first
// byte picks how the rest becomes the application's DEVMODE:
//   0  the bytes are the DEVMODE, size fields and all;
//   1  they replace the start of the printer's default DEVMODE (its size
//      fields kept), so the public part is the input's;
//   2  they replace the start of the plug-in's private block in it;
// and its top bit whether the merge runs in the spooler (no cache) or in the
// application, where the DEVMODE is merged twice within the cache's
// interval. A merged DEVMODE must be whole and its private block readable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "fuzzsupport.h"
#include "installedprinter.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/operatingsystem.h"

namespace {

std::uint64_t g_now = 1000000;

fuzzsupport::InstalledUiPrinter& Installed()
{
    static fuzzsupport::InstalledUiPrinter* const installed = [] {
        TavikUtilities::SetOccurrenceClock([] { return g_now; });
        OperatingSystem::SetNameOfModule(CXString("writer.exe"));
        return new fuzzsupport::InstalledUiPrinter(u"Tavik Fuzz Merge");
    }();
    return *installed;
}

// The application's DEVMODE into a buffer of the printer's size; the
// merged DEVMODE must be whole and its block must read.
void Merge(const fuzzsupport::InstalledUiPrinter& installed, std::vector<std::uint8_t>& input)
{
    std::vector<std::uint8_t> merged(installed.DefaultDevmode().size());
    const LONG answer = DocumentPropertiesW(nullptr, installed.Handle(), nullptr,
                                            reinterpret_cast<DEVMODEW*>(merged.data()),
                                            reinterpret_cast<DEVMODEW*>(input.data()), DM_OUT_BUFFER | DM_IN_BUFFER);
    if (answer != IDOK) {
        return;
    }
    if (!IsDevmodeWithinBytes(merged.data(), merged.size())) {
        std::abort();
    }
    fuzzsupport::Refusing([&] {
        XDevmode reader(reinterpret_cast<DEVMODEW*>(merged.data()));
        CXString application;
        reader.GetStringValue(XDevmode::kEntryApplicationName, application);
        reader.GetAttributeBytesIndexedListRef();
    });
    input.swap(merged);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const fuzzsupport::InstalledUiPrinter& installed = Installed();
    const std::uint8_t form = data[0] & 0x7F;
    const bool spooler = (data[0] & 0x80) != 0;
    std::vector<std::uint8_t> input;
    if (form % 3 == 0) {
        input.assign(data + 1, data + size);
        // The caller's buffer holds what its size fields claim.
        if (input.size() < sizeof(DEVMODEW) || !IsDevmodeWithinBytes(input.data(), input.size())) {
            return 0;
        }
    } else {
        input = installed.DefaultDevmode();
        const std::size_t at = form % 3 == 1 ? 0 : installed.BlockOffset();
        const std::size_t count = std::min(size - 1, input.size() - at);
        std::memcpy(input.data() + at, data + 1, count);
        auto* dm = reinterpret_cast<DEVMODEW*>(input.data());
        const auto* original = reinterpret_cast<const DEVMODEW*>(installed.DefaultDevmode().data());
        dm->dmSize = original->dmSize;
        dm->dmDriverExtra = original->dmDriverExtra;
    }
    DriverLoadedContext::SetSpoolerContext(spooler);
    // A quiet time first, so that no earlier input's merge is in the cache.
    g_now += 10000;
    Merge(installed, input);
    if (!spooler) {
        g_now += 1000;
        Merge(installed, input);
    }
    DriverLoadedContext::SetSpoolerContext(false);
    return 0;
}
