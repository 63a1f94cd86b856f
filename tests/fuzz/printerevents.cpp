// The driver's configuration file a printer's first initialisation reads:
// any bytes as the INI file, its defaults section copied into the printer's
// driver data and the model id of two driver names looked up in its model
// table. A driver the table lacks is refused; nothing else may fail.
#include <cstddef>
#include <cstdint>

#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "fuzzsupport.h"
#include "toolbelt/printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Printer* const printer = new Printer(CXString("fuzz printer events"));
    const HANDLE handle = printer->GetPrinterHandle(false);
    const CXString path = fuzzsupport::InputAsFile("config.ini", data, size);
    WriteDefaultsSectionToPrinterData(handle, path);
    for (const char* driver : {"Tavik Basalt 5000", "Tavik Obelisk 9"}) {
        fuzzsupport::Refusing([&] { WriteModelIdFromModelTable(handle, CXString(driver), path); });
    }
    return 0;
}
