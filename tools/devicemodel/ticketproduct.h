// The job-ticket product tavik-host's ticket command prints on: a PostScript
// printer whose model offers copies, sides, collation, the document format,
// the creator attributes, secure print and document encryption, and whose
// device settings may ask for the text job header instead of the XML
// ticket.
#pragma once

#include <cstdint>

#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"

class Printer;

namespace ticketproduct {

constexpr const char* kPrinterName = "Tavik Ticket Printer";
constexpr const char* kProductId = "TKPT1";
// PostScript driver on the PostScript core, colour.
constexpr std::uint32_t kDriverCapability = 0x200 | 0x800 | 0x2;

// What the product adds to the small device of ticketdevicemodel: the job
// type with secure print, the job's password override, the document
// format and creator attributes, and document encryption with its headers.
class TicketProductSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// The product's data: its controller family and id, and "TKPT_SUPPORT" 1
// when the product takes its ticket as "@PJL TKPT " lines, else 0.
ProductData MakeProductData(bool pjlTickets);

// Stores the device settings of the printer: the installed options, which
// ask for the text job header in place of the XML ticket when told to.
void StoreDeviceSettings(Printer& printer, bool asciiJobTicketRequired);

}  // namespace ticketproduct
