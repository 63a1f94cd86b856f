// Driver escapes on a printer DC. The core driver registers the rendering
// device object it makes for a DC; ExtEscape hands each escape on that DC to
// that object, which answers it (the plug-ins' private escapes travel so).
#pragma once

#include "win/windows.h"

// Escape codes of the platform that printer drivers answer.
constexpr ULONG QUERYESCSUPPORT = 8;           // input: the 32-bit escape asked about
constexpr ULONG PASSTHROUGH = 19;              // input: 16-bit count, then the bytes
constexpr ULONG GETTECHNOLOGY = 20;
constexpr ULONG EPSPRINTING = 33;
constexpr ULONG POSTSCRIPT_DATA = 37;          // as PASSTHROUGH
constexpr ULONG POSTSCRIPT_IGNORE = 38;
constexpr ULONG OPENCHANNEL = 4110;
constexpr ULONG DOWNLOADHEADER = 4111;
constexpr ULONG CLOSECHANNEL = 4112;
constexpr ULONG POSTSCRIPT_PASSTHROUGH = 4115; // as PASSTHROUGH
constexpr ULONG ENCAPSULATED_POSTSCRIPT = 4116;
constexpr ULONG POSTSCRIPT_IDENTIFY = 4117;
constexpr ULONG POSTSCRIPT_INJECTION = 4118;   // input: PSINJECTDATA, then the bytes
constexpr ULONG GET_PS_FEATURESETTING = 4121;
constexpr ULONG SPCLPASSTHROUGH2 = 4568;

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
