#include "spooler/printerhandle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "spooler/printjobs.h"
#include "win/lasterror.h"
#include "win/useraccount.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

struct OpenPrinters {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::u16string> names;
    // The access each handle was granted.
    std::unordered_map<std::uintptr_t, DWORD> access;
    // Far from 0 and from the invalid-handle value.
    std::uintptr_t nextHandle = 0x1000;
};

OpenPrinters& Printers()
{
    static OpenPrinters printers;
    return printers;
}

// The largest DEVMODE a default may be: the public part and the private
// part together fit in 16-bit sizes.
constexpr std::size_t kLargestDefaultDevmode = 0xFFFF + 0xFFFF;

struct DefaultDevmodePlace {
    const char* key;
    const char* value;
};

bool DefaultDevmodePlaceOf(DWORD level, DefaultDevmodePlace& place)
{
    if (level == 8) {
        place = {kSpoolerSettingsKey, kSpoolerGlobalDefaultDevmodeValue};
        return true;
    }
    if (level == 9) {
        place = {kSpoolerDriverDataKey, kSpoolerUserDefaultDevmodeValue};
        return true;
    }
    return false;
}

std::string PrinterHiveOf(const std::u16string& name)
{
    return "printer:" + Utf16ToUtf8(name);
}

BOOL GetPrinterName(const std::u16string& name, BYTE* buffer, DWORD bufferSize, DWORD* needed)
{
    const std::size_t textBytes = (name.size() + 1) * sizeof(char16_t);
    const auto size = static_cast<DWORD>(sizeof(PRINTER_INFO_1W) + textBytes);
    if (needed != nullptr) {
        *needed = size;
    }
    if (buffer == nullptr || bufferSize < size) {
        return FALSE;
    }
    auto* text = reinterpret_cast<char16_t*>(buffer + sizeof(PRINTER_INFO_1W));
    std::memcpy(text, name.c_str(), textBytes);
    PRINTER_INFO_1W info{0, text, text, nullptr};
    std::memcpy(buffer, &info, sizeof info);
    return TRUE;
}

BOOL GetDefaultDevmode(const std::u16string& name, const DefaultDevmodePlace& place, BYTE* buffer,
                       DWORD bufferSize, DWORD* needed)
{
    // Stored bytes may come from any process: a DEVMODE whose size fields
    // claim more than is held counts as absent, and so does one that claims
    // less than the public structure, since the record holds only what the
    // size fields claim and its reader takes it as a whole DEVMODEW.
    std::vector<std::uint8_t> devmode;
    if (const auto stored = StateDatabase().ReadValue(PrinterHiveOf(name), place.key, place.value)) {
        if (IsDevmodeWithinBytes(stored->data.data(), stored->data.size())) {
            const auto* dm = reinterpret_cast<const DEVMODEW*>(stored->data.data());
            const std::size_t claimed = std::size_t{dm->dmSize} + dm->dmDriverExtra;
            if (claimed >= sizeof(DEVMODEW)) {
                devmode.assign(stored->data.begin(), stored->data.begin() + static_cast<std::ptrdiff_t>(claimed));
            }
        }
    }
    const auto size = static_cast<DWORD>(sizeof(PRINTER_INFO_9W) + devmode.size());
    if (needed != nullptr) {
        *needed = size;
    }
    if (buffer == nullptr || bufferSize < size) {
        return FALSE;
    }
    PRINTER_INFO_9W info{nullptr};
    if (!devmode.empty()) {
        info.pDevMode = reinterpret_cast<DEVMODEW*>(buffer + sizeof(PRINTER_INFO_9W));
        std::memcpy(info.pDevMode, devmode.data(), devmode.size());
    }
    std::memcpy(buffer, &info, sizeof info);
    return TRUE;
}

// The directory record: the driver's properties copied as they stand, in
// one transaction so that no reader sees half a record.
BOOL UpdatePublishedRecord(const std::u16string& name)
{
    const StateDatabase database;
    const std::string hive = PrinterHiveOf(name);
    StateDatabase::Transaction transaction(database);
    database.DeleteKey(hive, kSpoolerPublishedKey);
    database.CreateKey(hive, kSpoolerPublishedKey);
    for (const std::string& valueName : database.EnumValueNames(hive, kSpoolerDsDriverKey)) {
        if (const auto value = database.ReadValue(hive, kSpoolerDsDriverKey, valueName)) {
            database.WriteValue(hive, kSpoolerPublishedKey, valueName, *value);
        }
    }
    std::uint32_t count = 0;
    if (const auto stored = database.ReadValue(hive, kSpoolerSettingsKey, kSpoolerPublishCountValue)) {
        count = stored->AsDword().value_or(0);
    }
    database.WriteValue(hive, kSpoolerSettingsKey, kSpoolerPublishCountValue, StateValue::Dword(count + 1));
    transaction.Commit();
    return TRUE;
}

}  // namespace

BOOL OpenPrinterW(LPCWSTR printerName, HANDLE* printer, void* defaults)
{
    if (printer == nullptr) {
        return FALSE;
    }
    *printer = nullptr;
    if (printerName == nullptr || *printerName == u'\0') {
        return FALSE;
    }
    // Administering a printer is for administrators; without defaults a
    // handle gets what its user may.
    const bool administrator = IsAdministratorAccount();
    DWORD access = administrator ? PRINTER_ALL_ACCESS : PRINTER_READ;
    if (defaults != nullptr) {
        const DWORD desired = static_cast<const PRINTER_DEFAULTSW*>(defaults)->DesiredAccess;
        if ((desired & PRINTER_ACCESS_ADMINISTER) != 0 && !administrator) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (desired != 0) {
            access = desired;
        }
    }
    OpenPrinters& printers = Printers();
    std::lock_guard<std::mutex> lock(printers.mutex);
    const std::uintptr_t handle = printers.nextHandle++;
    printers.names.emplace(handle, printerName);
    printers.access.emplace(handle, access);
    *printer = reinterpret_cast<HANDLE>(handle);
    return TRUE;
}

DWORD GetPrinterHandleAccess(HANDLE printer)
{
    OpenPrinters& printers = Printers();
    std::lock_guard<std::mutex> lock(printers.mutex);
    const auto found = printers.access.find(reinterpret_cast<std::uintptr_t>(printer));
    return found != printers.access.end() ? found->second : 0;
}

BOOL ClosePrinter(HANDLE printer)
{
    // A document still under way on the handle ends with it, as the print
    // system ends it: its file is closed and its record complete, and a
    // handle of the same value opened later starts with no job.
    EndDocPrinter(printer);
    OpenPrinters& printers = Printers();
    std::lock_guard<std::mutex> lock(printers.mutex);
    printers.access.erase(reinterpret_cast<std::uintptr_t>(printer));
    return printers.names.erase(reinterpret_cast<std::uintptr_t>(printer)) != 0 ? TRUE : FALSE;
}

std::u16string GetPrinterNameFromHandle(HANDLE printer)
{
    OpenPrinters& printers = Printers();
    std::lock_guard<std::mutex> lock(printers.mutex);
    const auto found = printers.names.find(reinterpret_cast<std::uintptr_t>(printer));
    return found != printers.names.end() ? found->second : std::u16string();
}

BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD bufferSize, DWORD* needed)
{
    if (needed != nullptr) {
        *needed = 0;
    }
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return FALSE;
    }
    if (level == 1) {
        return GetPrinterName(name, buffer, bufferSize, needed);
    }
    DefaultDevmodePlace place{};
    if (!DefaultDevmodePlaceOf(level, place)) {
        return FALSE;
    }
    return GetDefaultDevmode(name, place, buffer, bufferSize, needed);
}

BOOL SetPrinterW(HANDLE printer, DWORD level, BYTE* info, DWORD command)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (level == 7 && !name.empty() && info != nullptr && command == 0) {
        PRINTER_INFO_7W publication{};
        std::memcpy(&publication, info, sizeof publication);
        return publication.dwAction == DSPRINT_UPDATE ? UpdatePublishedRecord(name) : FALSE;
    }
    DefaultDevmodePlace place{};
    if (name.empty() || info == nullptr || command != 0 || !DefaultDevmodePlaceOf(level, place)) {
        return FALSE;
    }
    // The printer's default for every user is the administrator's to set.
    if (level == 8 && (GetPrinterHandleAccess(printer) & PRINTER_ACCESS_ADMINISTER) == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    PRINTER_INFO_9W record{};
    std::memcpy(&record, info, sizeof record);
    if (record.pDevMode == nullptr) {
        StateDatabase().DeleteValue(PrinterHiveOf(name), place.key, place.value);
        return TRUE;
    }
    const DEVMODEW& dm = *record.pDevMode;
    const std::size_t size = std::size_t{dm.dmSize} + dm.dmDriverExtra;
    if (dm.dmSize < offsetof(DEVMODEW, dmFields) + sizeof(DWORD) || size > kLargestDefaultDevmode) {
        return FALSE;
    }
    StateValue value;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.pDevMode);
    value.data.assign(bytes, bytes + size);
    StateDatabase().WriteValue(PrinterHiveOf(name), place.key, place.value, value);
    return TRUE;
}
