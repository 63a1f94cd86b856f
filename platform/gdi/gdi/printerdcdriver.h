// The driver behind a printer DC of the print system. The process that
// hosts the print system names a factory; CreateDCW then asks it for the
// device's driver, and StartDocW, StartPage, EndPage, EndDoc and the text
// drawn on the page outside a path go to that driver. A DC the factory has
// no driver for (no factory, or a device that is not a printer of the print
// system) takes those calls as before and prints nothing.
#pragma once

#include <memory>
#include <string>

#include "gdi/wingdi.h"

class IPrinterDcDriver {
public:
    virtual ~IPrinterDcDriver() = default;
    // The job's id (above 0), or SP_ERROR.
    virtual int StartDoc(const DOCINFOW& info) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    // Text in the font, its base line starting at (x, y) device pixels.
    virtual bool TextOut(int x, int y, const LOGFONTW& font, const std::u16string& text) = 0;
};

// The driver of a new printer DC for the device (printer name) and DEVMODE
// (may be null). Null with refused false: the device has no driver here;
// null with refused true: the device's driver cannot be had, and CreateDCW
// fails.
using PrinterDcDriverFactory = std::unique_ptr<IPrinterDcDriver> (*)(HDC dc, const std::u16string& device,
                                                                       const DEVMODEW* devmode, bool& refused);

// The factory for the DCs made from now on (null: none).
void SetPrinterDcDriverFactory(PrinterDcDriverFactory factory);
// The driver of a DC; null for a DC without one.
std::shared_ptr<IPrinterDcDriver> GetPrinterDcDriver(HDC dc);
