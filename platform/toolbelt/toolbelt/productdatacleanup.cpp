// The clean-up of per-printer stores that ProductData does for the
// printer events.
#include <set>

#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "win/statedatabase.h"

namespace {

// LowRightsStorage keeps every printer's stores below this key of the
// printer's data.
constexpr const char* kLowRightsKey = "LowRights";
constexpr std::int32_t kCleanupUserSettingsRoot = 8;
constexpr const char* kCleanupPrintersKey = "Printers";

void DropLowRightsStorage(const CXString& printerName)
{
    if (printerName.IsEmpty()) {
        return;
    }
    StateDatabase().DeleteKey("printer:" + printerName.ToUtf8(), kLowRightsKey);
}

bool IsDeletionEvent(std::int32_t event)
{
    return event == 2 || event == 4 || event == 6 || event == 10;
}

CXString LowerCase(const CXString& text)
{
    CXString lower = text;
    lower.MakeLower();
    return lower;
}

// The printer a registry key name stands for: the commas that stood for the
// backslashes of a printer on a server are backslashes again.
CXString PrinterOfKey(const CXString& keyName)
{
    std::u16string name = keyName.Str();
    for (char16_t& c : name) {
        if (c == u',') {
            c = u'\\';
        }
    }
    return CXString(name);
}

// A printer the print system knew: it keeps data of the printer.
bool IsKnownPrinter(const StateDatabase& database, const CXString& printerName)
{
    return !database.EnumSubkeyNames("printer:" + printerName.ToUtf8(), "").empty();
}

// Deletes the sub-keys of the key that stand for a printer the print system
// knew but has no more; keys of anything else are never touched.
void DeleteOrphanedSubKeys(const StateDatabase& database, std::int32_t root, const CXString& path,
                           const std::set<CXString>& installed)
{
    RegistryKey parent(root, path, KEY_ALL_ACCESS);
    if (!parent.IsOpen()) {
        return;
    }
    for (const CXString& name : parent.EnumSubKeyNames()) {
        const CXString printer = PrinterOfKey(name);
        if (installed.count(LowerCase(name)) != 0 || !IsKnownPrinter(database, printer)) {
            continue;
        }
        TavikTrace::Write(TavikUtilities::formatString("ProductData: the printer of the key %s is gone", name));
        parent.DeleteKeyAndSubkeys(name);
        DropLowRightsStorage(printer);
    }
}

}  // namespace

void ProductData::CleanUPLowRightsData(const CXString& printerName, const CXString&)
{
    DropLowRightsStorage(printerName);
}

void ProductData::GarbageCollectSharedLowRightsStorageRegForOnePrinter(const CXString& printerName)
{
    DropLowRightsStorage(printerName);
}

void ProductData::GarbageCollectOrphanedPerPrinterRegKeysAndTempFiles(const CXString& printerKey, std::int32_t event)
{
    try {
        // Key names compare without regard to case.
        std::set<CXString> installed;
        for (const CXString& printer : Printer::EnumLocalPrinters()) {
            installed.insert(LowerCase(TavikUtilities::ConvertPrinterNameToRegistryKey(printer, nullptr)));
        }
        if (!printerKey.IsEmpty()) {
            if (IsDeletionEvent(event)) {
                installed.erase(LowerCase(printerKey));
            } else {
                installed.insert(LowerCase(printerKey));
            }
        }
        const StateDatabase database;
        DeleteOrphanedSubKeys(database, kCleanupUserSettingsRoot, CXString(), installed);
        DeleteOrphanedSubKeys(database, TavikUtilities::kAdminStorageRoot, CXString(kCleanupPrintersKey), installed);
    } catch (const TavikException& exception) {
        TavikTrace::Write(CXString("ProductData: the collection of orphaned printer keys stopped: ") +
                          exception.GetMessage());
    }
}
