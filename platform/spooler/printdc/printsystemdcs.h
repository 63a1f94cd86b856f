// Printer DCs of the print system, for the process that hosts it: once
// UsePrintSystemPrinterDcs has run, CreateDCW on a printer binds the core
// driver its capability word names (0x200 the PostScript core with the
// rendering plug-in beside it, 0x80 PCL 5, 0x40 PCL XL; a printer with none
// of them gets no driver) and raises the DC's document events through the
// core user-interface driver with the driver's plug-in beside it (one for
// the process while its DCs live, serving the printers' DEVMODE and
// device-capability calls):
// CREATEDCPRE (whose DEVMODE the device takes) and CREATEDCPOST when it is
// made, STARTDOCPRE and STARTDOCPOST around StartDocW, ENDDOCPRE and
// ENDDOCPOST around EndDoc, DELETEDC when it goes.
//
// Each document is a spooler job of the printer; with an output file in
// the DOCINFOW the ended job is handed over and its bytes written to that
// file (made for its owner only when missing, never through a link).
#pragma once

#include <string>

#include "win/windows.h"

class PsCoreDevice;

// The factory for the DCs made from now on.
void UsePrintSystemPrinterDcs();
// No factory from now on.
void StopPrintSystemPrinterDcs();
// Why the calling thread's last CreateDCW on a printer of the print system
// got no driver (the plug-in that cannot be loaded, the device it refused);
// empty when it got one.
std::string PrintSystemDcRefusal();
// The PostScript core's device behind a DC of the print system, for what
// the page draws besides text (images); null for any other DC. It lives as
// long as the DC.
PsCoreDevice* PrintSystemPostScriptDevice(HDC dc);
