// DEVMODEs from outside merged by the user-interface plug-in, as an
// application hands one to DocumentPropertiesW: the printer is installed as
// tavik-host print installs it (the default fixture product, the system's
// workflow plug-in, the driver's configuration file), with the real plug-in
// bound by the core user-interface driver beside the program. The first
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
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/xdevmode.h"
#include "deviceproduct.h"
#include "fixtureproducts.h"
#include "fuzzsupport.h"
#include "spooler/documentproperties.h"
#include "spooler/printerevents.h"
#include "spooler/printerhandle.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "win/unicodetext.h"

namespace {

const char16_t* const kMergePrinterName = u"Tavik Fuzz Merge";
const char16_t* const kMergeDriverName = u"Tavik PostScript Colour Driver";
// PostScript colour on the PostScript core, served by flowplugC.
constexpr std::uint32_t kMergeDriverCapability = 0x200 | 0x800 | 0x2;
constexpr std::uint32_t kMergeWorkflowType = 3;
constexpr int kMergeConfigurationFileType = 22;

std::uint64_t g_now = 1000000;

struct MergePrinter {
    MergePrinter()
    {
        std::string error;
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FixtureProductFromEnvironment(error);
        if (product == nullptr) {
            std::abort();
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
        deviceproduct::UseLocalPackRepository();
        TavikUtilities::SetOccurrenceClock([] { return g_now; });
        OperatingSystem::SetNameOfModule(CXString("writer.exe"));
        if (!OpenPrinterW(kMergePrinterName, &printer, nullptr)) {
            std::abort();
        }
        const std::string configuration =
            PrintDriver::GetDriverFiles(printer, kMergeConfigurationFileType, CXString()).ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(configuration).parent_path());
        std::ofstream(configuration, std::ios::binary | std::ios::trunc)
            << "[ModelNames]\nxModelName1=" << Utf16ToUtf8(kMergeDriverName) << "\n[ModelIds]\nxModelId1="
            << product->productId << "\nxModelVersion1=1\n";
        core = UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), error);
        if (core == nullptr) {
            std::abort();
        }
        core->Serve(kMergePrinterName);
        if (!AddPrinterW(kMergePrinterName, kMergeDriverName,
                         {{PrintDriver::kDriverCapabilityValue, kMergeDriverCapability},
                          {"XWorkflowDLL", kMergeWorkflowType}})) {
            std::abort();
        }
        const LONG size = DocumentPropertiesW(nullptr, printer, nullptr, nullptr, nullptr, 0);
        if (size <= 0) {
            std::abort();
        }
        devmode.resize(static_cast<std::size_t>(size));
        if (DocumentPropertiesW(nullptr, printer, nullptr, reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr,
                                DM_OUT_BUFFER) != IDOK) {
            std::abort();
        }
        const auto* block = reinterpret_cast<const std::uint8_t*>(
            XDevmode::GetOemDevmodeFromDevmode(reinterpret_cast<DEVMODEW*>(devmode.data())));
        if (block == nullptr) {
            std::abort();
        }
        blockOffset = static_cast<std::size_t>(block - devmode.data());
    }

    HANDLE printer = nullptr;
    std::unique_ptr<UiCoreDriver> core;
    // The printer's default DEVMODE and where the plug-in's block starts in it.
    std::vector<std::uint8_t> devmode;
    std::size_t blockOffset = 0;
};

MergePrinter& Installed()
{
    static MergePrinter* const installed = new MergePrinter();
    return *installed;
}

// The application's DEVMODE into a buffer of the printer's size; the
// merged DEVMODE must be whole and its block must read.
void Merge(MergePrinter& installed, std::vector<std::uint8_t>& input)
{
    std::vector<std::uint8_t> merged(installed.devmode.size());
    const LONG answer = DocumentPropertiesW(nullptr, installed.printer, nullptr,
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
    MergePrinter& installed = Installed();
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
        input = installed.devmode;
        const std::size_t at = form % 3 == 1 ? 0 : installed.blockOffset;
        const std::size_t count = std::min(size - 1, input.size() - at);
        std::memcpy(input.data() + at, data + 1, count);
        auto* dm = reinterpret_cast<DEVMODEW*>(input.data());
        const auto* original = reinterpret_cast<const DEVMODEW*>(installed.devmode.data());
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
