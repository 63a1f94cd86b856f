// Printer DCs of the print system, for the process that hosts it: once
// UsePrintSystemPrinterDcs has run, CreateDCW on a printer binds the core
// driver its capability word names (0x200 the PostScript core with the
// rendering plug-in beside it, 0x80 PCL 5, 0x40 PCL XL; a printer with none
// of them gets no driver) and raises the DC's document events through the
// core user-interface driver with the driver's plug-in beside it:
// CREATEDCPRE (whose DEVMODE the device takes) and CREATEDCPOST when it is
// made, STARTDOCPRE and STARTDOCPOST around StartDocW, ENDDOCPRE and
// ENDDOCPOST around EndDoc, DELETEDC when it goes.
//
// Each document is a spooler job of the printer; with an output file in
// the DOCINFOW the ended job is handed over and its bytes written to that
// file (made for its owner only when missing, never through a link).
#pragma once

// The factory for the DCs made from now on.
void UsePrintSystemPrinterDcs();
// No factory from now on.
void StopPrintSystemPrinterDcs();
