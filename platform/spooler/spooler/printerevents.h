// Printers added to and deleted from the print system, and the printer
// events the spooler raises to the printer's driver on the way: event 3
// (PRINTER_EVENT_INITIALIZE) when a printer is added, event 4
// (PRINTER_EVENT_DELETE) before it is deleted. The driver's user-interface
// side (the core user-interface driver stand-in) installs the sink that
// receives them; without one the events go nowhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/windows.h"

constexpr INT PRINTER_EVENT_INITIALIZE = 3;
constexpr INT PRINTER_EVENT_DELETE = 4;

using PrinterEventSink = std::function<void(const std::u16string& printerName, INT event)>;

// Installs or replaces the sink; an empty function removes it.
void SetPrinterEventSink(PrinterEventSink sink);

// A 32-bit value of the printer's driver data that the driver's installer
// writes before the printer is initialised (its capability word, its
// workflow plug-in).
struct InstalledDriverDword {
    std::string name;
    DWORD value;
};

// The printer is installed from now on (its driver data exists, with the
// driver's name as "DriverName" and the installer's values), then event 3
// is raised. FALSE for an empty name or a printer already installed (its
// driver data names its driver); data kept under the name before stays.
BOOL AddPrinterW(LPCWSTR printerName, LPCWSTR driverName,
                 const std::vector<InstalledDriverDword>& installerValues = {});
// Event 4 is raised, then the printer's data goes. FALSE for a printer
// that is not installed.
BOOL DeletePrinterW(LPCWSTR printerName);

// The local printers of the print system (its EnumPrinters of local
// printers): every printer whose driver data names its driver
// ("DriverName"), as AddPrinterW or an installer leaves it; sorted.
std::vector<std::u16string> EnumLocalPrinterNames();
