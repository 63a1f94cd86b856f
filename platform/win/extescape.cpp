/*
 * Keeps a process-wide, mutex-guarded map from device contexts to the objects that answer their
 * escapes, which registration edits and ExtEscape consults before passing a call on.
 */
#include "win/extescape.h"

#include <mutex>
#include <unordered_map>

namespace {

struct PrinterDcDevices {
    std::mutex mutex;
    std::unordered_map<HDC, IPrinterDcDevice*> devices;
};

// Never deleted, so the registry stays usable while static destructors run at exit.
PrinterDcDevices& ThePrinterDcDevices()
{
    static PrinterDcDevices* const devices = new PrinterDcDevices;
    return *devices;
}

}  // namespace

void RegisterPrinterDcDevice(HDC dc, IPrinterDcDevice* device)
{
    PrinterDcDevices& registry = ThePrinterDcDevices();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (device == nullptr) {
        registry.devices.erase(dc);
    } else {
        registry.devices[dc] = device;
    }
}

int ExtEscape(HDC dc, int escape, int inputSize, LPCSTR input, int outputSize, LPSTR output)
{
    if (dc == nullptr || inputSize < 0 || outputSize < 0) {
        return -1;
    }
    // The pointer is copied out under the lock and called after its release, so a slow escape does
    // not hold up other DCs and a device may change registrations from within DrvEscape.
    IPrinterDcDevice* device = nullptr;
    {
        PrinterDcDevices& registry = ThePrinterDcDevices();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.devices.find(dc);
        if (found == registry.devices.end()) {
            return 0;
        }
        device = found->second;
    }
    // Escape codes are the platform's 32-bit numbers, handed on unchanged.
    return device->DrvEscape(static_cast<ULONG>(escape), static_cast<ULONG>(inputSize), inputSize > 0 ? input : nullptr,
                             static_cast<ULONG>(outputSize), outputSize > 0 ? output : nullptr);
}
