#include "spooler/printerhandle.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct OpenPrinters {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::u16string> names;
    // Far from 0 and from the invalid-handle value.
    std::uintptr_t nextHandle = 0x1000;
};

OpenPrinters& Printers()
{
    static OpenPrinters printers;
    return printers;
}

}  // namespace

BOOL OpenPrinterW(LPCWSTR printerName, HANDLE* printer, void*)
{
    if (printer == nullptr) {
        return FALSE;
    }
    *printer = nullptr;
    if (printerName == nullptr || *printerName == u'\0') {
        return FALSE;
    }
    OpenPrinters& printers = Printers();
    std::lock_guard<std::mutex> lock(printers.mutex);
    const std::uintptr_t handle = printers.nextHandle++;
    printers.names.emplace(handle, printerName);
    *printer = reinterpret_cast<HANDLE>(handle);
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer)
{
    OpenPrinters& printers = Printers();
    std::lock_guard<std::mutex> lock(printers.mutex);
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
    if (level != 1 || name.empty()) {
        return FALSE;
    }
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
