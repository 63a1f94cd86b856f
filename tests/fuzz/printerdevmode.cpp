// The DEVMODEs a printer's data carries, which any process may have written,
// read back on a printer installed as tavik-host print installs it (see
// installedprinter.h). The first byte picks where the rest is stored: bit 0
// clear, the user's default (driver data "UserDefaultDevmode", the print
// system's level-9 record); set, the printer's global default (its settings'
// "DefaultDevmode", level 8). Each input starts with neither stored. The
// records are read through the print system's calls and the private block
// of the user's default through XDevmode; with bits 1 to 3 all set, the
// printer's upgrade event runs too (slow: it builds the printer's whole
// model), which takes the global default as its starting point and
// publishes what the model makes of it. Whatever was stored, what
// is read back must be whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "complugins/devmode/xdevmode.h"
#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "fuzzsupport.h"
#include "installedprinter.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"

namespace {

const fuzzsupport::InstalledUiPrinter& Installed()
{
    static const fuzzsupport::InstalledUiPrinter* const installed =
        new fuzzsupport::InstalledUiPrinter(u"Tavik Fuzz Printer Data");
    return *installed;
}

void RequireWhole(const ByteBuffer& devmode)
{
    if (devmode.GetSize() != 0 && !IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize())) {
        std::abort();
    }
}

void ReadRecords(const Printer& printer)
{
    for (const std::int32_t level : {8, 9}) {
        ByteBuffer record;
        if (printer.GetPrinterInfo(level, record)) {
            RequireWhole(record);
        }
    }
    ByteBuffer global;
    if (printer.GetGlobalDefaultDevmode(global)) {
        RequireWhole(global);
    }
    fuzzsupport::Refusing([&] { RequireWhole(Printer::GetRawUserDefaultDevmode(printer.GetPrinterHandle(false))); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const fuzzsupport::InstalledUiPrinter& installed = Installed();
    const Printer printer(installed.Handle());
    const CXString settingsKey("Printer");
    const CXString driverDataKey("PrinterDriverData");
    printer.DeletePrinterDataExWrapper(settingsKey, CXString(Printer::kGlobalDefaultDevmodeValue));
    printer.DeletePrinterDataExWrapper(driverDataKey, CXString(Printer::kUserDefaultDevmodeValue));
    const bool global = (data[0] & 1) != 0;
    printer.SetPrinterDataExWrapper(global ? settingsKey : driverDataKey,
                                    CXString(global ? Printer::kGlobalDefaultDevmodeValue
                                                    : Printer::kUserDefaultDevmodeValue),
                                    REG_BINARY, fuzzsupport::Buffer(data + 1, size - 1));
    ReadRecords(printer);
    fuzzsupport::Refusing([&] {
        XDevmode own;
        if (own.LoadUserDefaultDevmode(installed.Handle())) {
            own.ReadOemDevmode();
            for (const auto& [key, value] : XDevmodePropertyBag(own.GetPropertyBag())) {
                CXString text;
                std::int32_t number = 0;
                own.GetStringValue(key, text);
                own.GetLongValue(key, number);
            }
            own.GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
            own.GetAttributeBytesIndexedListRef(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId());
        }
    });
    if ((data[0] & 0x0E) == 0x0E) {
        installed.Core().PrinterEvent(installed.Name(), TavikPrinterEvent::kUpgradePrinter);
        ReadRecords(printer);
    }
    return 0;
}
