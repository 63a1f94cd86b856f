// The print system's DeviceCapabilitiesW. A printer's answers come from the
// driver installed for it; in this stand-in the driver's user-interface
// plug-in is a per-printer answer function that the host or a test
// installs, and every query of the printer goes to it (the driver's private
// indexes too, such as 0xF001).
//
// Until one is installed the core driver answers three indexes itself for
// an installed printer (one whose driver data exists): DC_MINEXTENT and
// DC_MAXEXTENT from the printer's forms (the predefined forms and its own:
// the smallest and largest width in the low 16 bits, length in the high 16
// bits, tenths of a millimetre) and DC_COPIES with its own ceiling,
// kCoreDriverMaxCopies. Any other index, and any index of a printer that is
// not installed, is not answered (-1), as a printer whose driver cannot be
// reached.
#pragma once

#include <functional>
#include <string>

#include "win/devmode.h"
#include "win/windows.h"

// What the driver answers for one query: output and devmode as the caller
// passed them (either may be null). The function owns the copy-out and the
// result; -1 means no answer.
using DeviceCapabilitiesAnswer = std::function<int(WORD capability, LPWSTR output, const DEVMODEW* devmode)>;

// The core driver's own largest number of copies: its DC_COPIES answer, and
// so the copies a driver whose device reports none of its own offers.
constexpr int kCoreDriverMaxCopies = 999;

// Installs or replaces the answer for the printer; an empty function removes it.
void SetDeviceCapabilitiesAnswer(const std::u16string& printerName, DeviceCapabilitiesAnswer answer);

// The answer of the printer's driver; -1 for a null or empty name, an index
// that nothing answers, or an answer that throws. The port and the DEVMODE
// are handed to an installed answer; the core driver's own answers use
// neither.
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
