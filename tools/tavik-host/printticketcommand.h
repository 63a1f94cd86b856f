// tavik-host printticket [--capabilities] [--devmode-out FILE] [TICKET.xml |
// K=V ...]: the print-ticket provider as the core driver calls it, for the
// printer of tavik-host ticket (PostScript, secure print offered) whose
// capability caches its device-like model seeds and whose default DEVMODE
// holds that model's settings in entry 1, as the user-interface plug-in
// leaves them. TICKET.xml goes into the default DEVMODE and back into a
// ticket; K=V change the default DEVMODE as tavik-host devmode does, and it
// goes into a ticket and back; with neither, the default DEVMODE's ticket.
// The validated ticket is printed, or with --capabilities the printer's
// capabilities for it; --devmode-out writes the last DEVMODE. Copies in
// TICKET.xml beyond the printer's DC_COPIES answer are taken as that answer,
// with a line on err saying so.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// 0 with the document on out; a hostile or malformed ticket, a bad
// argument or a failed conversion: one line on err and 1.
int RunPrintTicketCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

// The ticket in the file carried into the default DEVMODE of the command's
// printer (PrintTicketPrinter) through its print-ticket provider, as the
// core driver carries one; false with a one-line reason in error (devmode
// then stays as it was). What the core side changed of the ticket's asks
// (copies beyond the printer's largest) goes to adjustments, when given.
bool MakePrintTicketDevmode(const std::string& ticketPath, std::vector<std::uint8_t>& devmode, std::string& error,
                            std::vector<std::string>* adjustments = nullptr);
