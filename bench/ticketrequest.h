// A print ticket and one request through the print-ticket provider's
// sixteen converters on tavik-host's ticket printer, as the core driver's
// ticket side makes it: the ticket into the DEVMODE of a bound provider and
// the DEVMODE back into a ticket. Shared by the benchmarks of the ticket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "printticketprinter.h"
#include "ptcore/coreprintticketside.h"

namespace ticketbench {

// A ticket of that many settings (1 to 30): the features the converters
// know first, then private ones.
std::string MakeTicket(std::size_t settings);

// The state folder, the printer and a provider bound to it.
struct BoundProvider {
    BoundProvider();
    std::unique_ptr<PrintTicketPrinter> printer;
    std::vector<std::uint8_t> devmode;
    TavikPtProvider* provider = nullptr;
};

// The one bound provider of the program, made at the first call.
BoundProvider& Bound();

// The ticket's text into a copy of the printer's default DEVMODE and that
// DEVMODE back into a ticket; the failing step's name, or null.
const char* RoundTrip(CorePrintTicketSide& core, const std::u16string& ticket, const std::vector<std::uint8_t>& devmode);

}  // namespace ticketbench
