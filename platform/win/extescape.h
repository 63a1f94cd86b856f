// Driver escapes on a printer DC. The core driver registers the rendering
// device object it makes for a DC; ExtEscape hands each escape on that DC to
// that object, which answers it (the plug-ins' private escapes travel so).
#pragma once

#include "win/windows.h"

class IPrinterDcDevice {
public:
    // Above 0: done; 0: the escape is not one the device knows; below 0: it failed.
    virtual int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) = 0;

protected:
    ~IPrinterDcDevice() = default;
};

// Makes the device answer the DC's escapes (null: none any more). The
// device must stay alive until it is unregistered and the escapes on the DC
// that were under way have returned.
void RegisterPrinterDcDevice(HDC dc, IPrinterDcDevice* device);

// The device's answer; 0 when no device is registered for the DC, -1 for a
// null DC or a negative size.
int ExtEscape(HDC dc, int escape, int inputSize, LPCSTR input, int outputSize, LPSTR output);
