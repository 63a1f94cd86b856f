// The clean-up of per-printer stores that ProductData does for the
// printer events.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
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

// Nested folders below a printer's low-integrity entry are followed this
// deep at most.
constexpr int kLowIntegrityMaxDepth = 32;

// Removes the entry of the open folder: a file or a link itself, or a
// folder with everything in it, each opened relative to its parent and
// never through a link. True when the entry is gone.
bool RemoveLowIntegrityEntry(int folder, const std::string& name, int depth)
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT;
    }
    if (depth >= kLowIntegrityMaxDepth) {
        return false;
    }
    const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
        return false;
    }
    DIR* listing = ::fdopendir(inner);
    if (listing == nullptr) {
        ::close(inner);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..") {
            names.push_back(entryName);
        }
    }
    bool removed = true;
    for (const std::string& entryName : names) {
        removed = RemoveLowIntegrityEntry(::dirfd(listing), entryName, depth + 1) && removed;
    }
    ::closedir(listing);
    return removed && (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

}  // namespace

void ProductData::GarbageCollectSharedLowIntegrityKeyRegKeysAndFilesForOnePrinter(const CXString& printerName)
{
    const std::string name = TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, nullptr).ToUtf8();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return;
    }
    const std::string base = User::GetBaseLowIntegrityFolderPathCreatedAtInstall().ToUtf8();
    const int folder = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return;  // no folder, nothing kept
    }
    // Only the user's own folder is cleaned.
    struct stat status {};
    if (::fstat(folder, &status) == 0 && status.st_uid == ::getuid()) {
        if (!RemoveLowIntegrityEntry(folder, name, 0)) {
            TavikTrace::Write(TavikUtilities::formatString(
                "ProductData: the low-integrity files of the printer %s were not all removed", printerName));
        }
    }
    ::close(folder);
}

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
