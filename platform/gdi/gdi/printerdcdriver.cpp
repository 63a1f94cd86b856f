// Printer DCs and their drivers: which DC has which, and the document calls
// that go to it. The drivers are called outside the GDI lock (they make GDI
// and escape calls of their own), under a lock of their own that is held
// only to find one.
#include "gdi/printerdcdriver.h"

#include <map>
#include <mutex>

#include "gdi/gdistate.h"

namespace {

struct PrinterDcDrivers {
    std::mutex mutex;
    PrinterDcDriverFactory factory = nullptr;
    std::map<HDC, std::shared_ptr<IPrinterDcDriver>> drivers;
};

PrinterDcDrivers& Drivers()
{
    static auto* drivers = new PrinterDcDrivers;
    return *drivers;
}

template <class Call>
int OnDriver(HDC dc, int failure, Call call)
{
    const std::shared_ptr<IPrinterDcDriver> driver = gdi::PrinterDcDriverOf(dc);
    return driver != nullptr ? call(*driver) : failure;
}

}  // namespace

void SetPrinterDcDriverFactory(PrinterDcDriverFactory factory)
{
    std::lock_guard lock(Drivers().mutex);
    Drivers().factory = factory;
}

std::shared_ptr<IPrinterDcDriver> GetPrinterDcDriver(HDC dc)
{
    return gdi::PrinterDcDriverOf(dc);
}

namespace gdi {

bool BindPrinterDcDriver(HDC dc, LPCWSTR device, const DEVMODEW* devmode)
{
    PrinterDcDriverFactory factory = nullptr;
    {
        std::lock_guard lock(Drivers().mutex);
        factory = Drivers().factory;
    }
    if (factory == nullptr || device == nullptr) {
        return true;
    }
    bool refused = false;
    std::unique_ptr<IPrinterDcDriver> driver = factory(dc, std::u16string(device), devmode, refused);
    if (driver == nullptr) {
        return !refused;
    }
    std::lock_guard lock(Drivers().mutex);
    Drivers().drivers[dc] = std::move(driver);
    return true;
}

void ReleasePrinterDcDriver(HDC dc)
{
    std::shared_ptr<IPrinterDcDriver> driver;
    {
        std::lock_guard lock(Drivers().mutex);
        const auto found = Drivers().drivers.find(dc);
        if (found == Drivers().drivers.end()) {
            return;
        }
        driver = std::move(found->second);
        Drivers().drivers.erase(found);
    }
    // The driver goes here, outside both locks.
}

std::shared_ptr<IPrinterDcDriver> PrinterDcDriverOf(HDC dc)
{
    std::lock_guard lock(Drivers().mutex);
    const auto found = Drivers().drivers.find(dc);
    return found != Drivers().drivers.end() ? found->second : nullptr;
}

}  // namespace gdi

int StartDocW(HDC dc, const DOCINFOW* info)
{
    if (info == nullptr) {
        return SP_ERROR;
    }
    return OnDriver(dc, SP_ERROR, [&](IPrinterDcDriver& driver) {
        const int job = driver.StartDoc(*info);
        return job > 0 ? job : SP_ERROR;
    });
}

int StartPage(HDC dc)
{
    return OnDriver(dc, FALSE, [](IPrinterDcDriver& driver) { return driver.StartPage() ? 1 : 0; });
}

int EndPage(HDC dc)
{
    return OnDriver(dc, FALSE, [](IPrinterDcDriver& driver) { return driver.EndPage() ? 1 : 0; });
}

int EndDoc(HDC dc)
{
    return OnDriver(dc, FALSE, [](IPrinterDcDriver& driver) { return driver.EndDoc() ? 1 : 0; });
}
