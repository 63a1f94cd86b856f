// The print system's DeviceCapabilitiesW. A printer's answers come from the
// driver installed for it; in this stand-in that driver is a per-printer
// answer function that the host or a test installs. A printer without one
// does not answer (-1), as a printer whose driver cannot be reached.
#pragma once

#include <functional>
#include <string>

#include "win/devmode.h"
#include "win/windows.h"

// What the driver answers for one query: output and devmode as the caller
// passed them (either may be null). The function owns the copy-out and the
// result; -1 means no answer.
using DeviceCapabilitiesAnswer = std::function<int(WORD capability, LPWSTR output, const DEVMODEW* devmode)>;

// Installs or replaces the answer for the printer; an empty function removes it.
void SetDeviceCapabilitiesAnswer(const std::u16string& printerName, DeviceCapabilitiesAnswer answer);

// The answer of the printer's driver; -1 for a null or empty name, a printer
// without an answer, or an answer that throws. The port is not used.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devmode);

// Installs an answer for the guard's lifetime, then puts back the one before.
class ScopedDeviceCapabilitiesAnswer {
public:
    ScopedDeviceCapabilitiesAnswer(const std::u16string& printerName, DeviceCapabilitiesAnswer answer);
    ~ScopedDeviceCapabilitiesAnswer();
    ScopedDeviceCapabilitiesAnswer(const ScopedDeviceCapabilitiesAnswer&) = delete;
    ScopedDeviceCapabilitiesAnswer& operator=(const ScopedDeviceCapabilitiesAnswer&) = delete;

private:
    std::u16string m_printerName;
    DeviceCapabilitiesAnswer m_previous;
};
