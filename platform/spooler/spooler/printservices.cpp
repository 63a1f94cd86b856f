#include "spooler/printservices.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "spooler/printerhandle.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

// The machine's settings, as the registry's root 3 keeps them.
constexpr const char* kMachineSettingsHive = "machine/root3";
// Where a printer's level-2 record keeps its print processor.
constexpr const char* kPrinterSettingsKey = "Printer";
constexpr const char* kPrintProcessorValue = "PrintProcessor";
constexpr const char* kMonitorModuleValue = "Driver";

std::string PrinterHive(const std::u16string& name)
{
    return "printer:" + Utf16ToUtf8(name);
}

std::string MonitorKey(const std::u16string& name)
{
    return std::string(kMonitorsKey) + "\\" + Utf16ToUtf8(name);
}

bool IsEmptyText(LPCWSTR text)
{
    return text == nullptr || *text == 0;
}

struct OpenOptions {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, DWORD> flags;
};

OpenOptions& Options()
{
    static OpenOptions options;
    return options;
}

}  // namespace

std::u16string GetPrinterPrintProcessorW(HANDLE printer)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty()) {
        return std::u16string();
    }
    if (const auto stored = StateDatabase().ReadValue(PrinterHive(name), kPrinterSettingsKey, kPrintProcessorValue)) {
        if (const auto text = stored->AsString(); text && !text->empty()) {
            return *text;
        }
    }
    return Utf8ToUtf16(kDefaultPrintProcessor);
}

BOOL SetPrinterPrintProcessorW(HANDLE printer, LPCWSTR printProcessor)
{
    const std::u16string name = GetPrinterNameFromHandle(printer);
    if (name.empty() || IsEmptyText(printProcessor)) {
        return FALSE;
    }
    StateDatabase().WriteValue(PrinterHive(name), kPrinterSettingsKey, kPrintProcessorValue,
                               StateValue::String(printProcessor));
    return TRUE;
}

BOOL AddMonitorW(LPWSTR, DWORD level, BYTE* monitors)
{
    if (level != 2 || monitors == nullptr) {
        return FALSE;
    }
    const auto* info = reinterpret_cast<const MONITOR_INFO_2W*>(monitors);
    if (IsEmptyText(info->pName) || IsEmptyText(info->pDLLName)) {
        return FALSE;
    }
    const StateDatabase database;
    StateDatabase::Transaction transaction(database);
    const std::string key = MonitorKey(info->pName);
    database.DeleteKey(kMachineSettingsHive, key);
    database.CreateKey(kMachineSettingsHive, key);
    database.WriteValue(kMachineSettingsHive, key, kMonitorModuleValue, StateValue::String(info->pDLLName));
    transaction.Commit();
    return TRUE;
}

BOOL DeleteMonitorW(LPWSTR, LPWSTR, LPWSTR monitorName)
{
    if (IsEmptyText(monitorName)) {
        return FALSE;
    }
    return StateDatabase().DeleteKey(kMachineSettingsHive, MonitorKey(monitorName)) ? TRUE : FALSE;
}

std::vector<std::u16string> EnumMonitorNames()
{
    std::vector<std::u16string> names;
    for (const std::string& name : StateDatabase().EnumSubkeyNames(kMachineSettingsHive, kMonitorsKey)) {
        names.push_back(Utf8ToUtf16(name));
    }
    return names;
}

std::u16string GetMonitorModuleName(const std::u16string& monitorName)
{
    if (monitorName.empty()) {
        return std::u16string();
    }
    const auto stored = StateDatabase().ReadValue(kMachineSettingsHive, MonitorKey(monitorName), kMonitorModuleValue);
    if (!stored) {
        return std::u16string();
    }
    return stored->AsString().value_or(std::u16string());
}

BOOL OpenPrinter2W(LPCWSTR printerName, HANDLE* printer, PRINTER_DEFAULTSW*, PRINTER_OPTIONSW* options)
{
    if (OpenPrinterW(printerName, printer, nullptr) == FALSE) {
        return FALSE;
    }
    if (options != nullptr) {
        OpenOptions& open = Options();
        const std::lock_guard<std::mutex> lock(open.mutex);
        open.flags[reinterpret_cast<std::uintptr_t>(*printer)] = options->dwFlags;
    }
    return TRUE;
}

DWORD GetPrinterOpenOptions(HANDLE printer)
{
    if (GetPrinterNameFromHandle(printer).empty()) {
        return 0;
    }
    OpenOptions& open = Options();
    const std::lock_guard<std::mutex> lock(open.mutex);
    const auto found = open.flags.find(reinterpret_cast<std::uintptr_t>(printer));
    return found != open.flags.end() ? found->second : 0;
}
