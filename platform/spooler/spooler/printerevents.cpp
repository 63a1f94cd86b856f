#include "spooler/printerevents.h"

#include <mutex>

#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

std::mutex& PrinterEventSinkLock()
{
    static std::mutex lock;
    return lock;
}

PrinterEventSink& ThePrinterEventSink()
{
    static PrinterEventSink sink;
    return sink;
}

void RaisePrinterEvent(const std::u16string& printerName, INT event)
{
    PrinterEventSink sink;
    {
        std::lock_guard<std::mutex> hold(PrinterEventSinkLock());
        sink = ThePrinterEventSink();
    }
    if (sink) {
        sink(printerName, event);
    }
}

std::string PrinterEventsHive(const std::u16string& printerName)
{
    return "printer:" + Utf16ToUtf8(printerName);
}

}  // namespace

void SetPrinterEventSink(PrinterEventSink sink)
{
    std::lock_guard<std::mutex> hold(PrinterEventSinkLock());
    ThePrinterEventSink() = std::move(sink);
}

BOOL AddPrinterW(LPCWSTR printerName, LPCWSTR driverName, const std::vector<InstalledDriverDword>& installerValues)
{
    if (printerName == nullptr || *printerName == u'\0') {
        return FALSE;
    }
    const std::u16string name(printerName);
    {
        const StateDatabase database;
        const std::string hive = PrinterEventsHive(name);
        // Added once its driver data names the driver, as the printers the
        // print system lists are; data a program kept under the name before
        // does not make it a printer.
        if (database.ReadValue(hive, "PrinterDriverData", "DriverName")) {
            return FALSE;
        }
        database.WriteValue(hive, "PrinterDriverData", "DriverName",
                            StateValue::String(driverName != nullptr ? std::u16string_view(driverName) : std::u16string_view()));
        for (const InstalledDriverDword& value : installerValues) {
            database.WriteValue(hive, "PrinterDriverData", value.name, StateValue::Dword(value.value));
        }
    }
    RaisePrinterEvent(name, PRINTER_EVENT_INITIALIZE);
    return TRUE;
}

BOOL DeletePrinterW(LPCWSTR printerName)
{
    if (printerName == nullptr || *printerName == u'\0') {
        return FALSE;
    }
    const std::u16string name(printerName);
    if (!StateDatabase().KeyExists(PrinterEventsHive(name), "PrinterDriverData")) {
        return FALSE;
    }
    RaisePrinterEvent(name, PRINTER_EVENT_DELETE);
    StateDatabase().DeleteKey(PrinterEventsHive(name), "PrinterDriverData");
    return TRUE;
}

std::vector<std::u16string> EnumLocalPrinterNames()
{
    const StateDatabase database;
    const std::string prefix = PrinterEventsHive(std::u16string());
    std::vector<std::u16string> names;
    for (const std::string& hive : database.EnumHivesWithKey(prefix, "PrinterDriverData")) {
        if (hive.size() > prefix.size() && database.ReadValue(hive, "PrinterDriverData", "DriverName")) {
            names.push_back(Utf8ToUtf16(hive.substr(prefix.size())));
        }
    }
    return names;
}
