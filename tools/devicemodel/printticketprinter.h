// The printer that tavik-host printticket and the print-ticket benchmark
// play: "Tavik PostScript Ticket", PostScript and colour on the PostScript
// core, served by the system's workflow plug-in, its capability caches
// seeded from its device-like model as the user-interface plug-in seeds
// them, and a default DEVMODE that carries the ticket model's settings (a
// job type among them: the printer offers secure print) in entry 1. While
// the object lives, the print system's DeviceCapabilitiesW for the printer
// answers from those caches, as the printer's user-interface plug-in answers
// once the printer's data is current; so its copies are the model's range,
// never the core driver's own ceiling. The output delivery unit and the
// finishings of the fixture product TAVIK_PRODUCT names come into its model
// as the product's capabilities document gives them: a unit that staples
// gives the printer its stapling options.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/printer.h"

class PrintTicketPrinter {
public:
    static constexpr const char* kName = "Tavik PostScript Ticket";
    static constexpr const char* kPort = "192.0.2.78";
    // PostScript (0x200) on the PostScript core (0x2), orientation carried
    // into the DEVMODE (0x4), colour (0x800).
    static constexpr std::uint32_t kCapability = 0x200 | 0x800 | 0x4 | 0x2;

    PrintTicketPrinter();

    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }
    std::vector<std::uint8_t> DefaultDevmode();

private:
    Printer m_printer;
    MSDeviceCapabilities m_builder;
    std::unique_ptr<ScopedDeviceCapabilitiesAnswer> m_answers;
};
