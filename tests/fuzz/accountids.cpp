// The printer's account-id file, named in its driver data and read by the
// account-id source: any bytes give a list of ids or no ids, never a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "toolbelt/accountidsourcemanager.h"
#include "win/statedatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CXString path = fuzzsupport::InputAsFile("accountids.xml", data, size);
    static const bool named = [&path] {
        StateDatabase().WriteValue("printer:Fuzz Printer", "PrinterDriverData",
                                   AccountIDSourceManager::kAccountIDFileValue, StateValue::String(path.Str()));
        return true;
    }();
    (void)named;
    const AccountIDSourceManager source(CXString("Fuzz Printer"));
    CXString file;
    fuzzsupport::Refusing([&] {
        if (source.GetAccountIDFileName(file, false)) {
            const std::vector<CXString> ids = source.GetAccountIDs(file);
            (void)ids;
        }
    });
    return 0;
}
