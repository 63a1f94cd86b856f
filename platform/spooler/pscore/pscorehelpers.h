// The two service objects the core PostScript driver publishes to its
// rendering plug-in: the driver helper, whose DrvWriteSpoolBuf puts bytes
// into the job stream of a device context, and the core helper, which
// answers the core driver's own settings of a DEVMODE.
#pragma once

#include <functional>

#include "win/printoem.h"
#include "win/unknwn.h"

// Writes into the job stream of the device context the DEVOBJ names.
using PsCoreStreamWriter = std::function<HRESULT(PDEVOBJ pdevobj, const void* bytes, DWORD size, DWORD* written)>;

class PsCoreDriverHelper : public ComObject<IPrintOemDriverPS> {
public:
    explicit PsCoreDriverHelper(PsCoreStreamWriter writer) : m_writer(std::move(writer)) {}

    HRESULT DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written) override;

private:
    PsCoreStreamWriter m_writer;
};

// The settings are read from, and written into, the core driver's private
// part of the DEVMODE given (spooler/coredriverdevmode.h), by the
// keywords: "%OutputProtocol" ("ASCII": the driver writes no binary data;
// also without a DEVMODE), "%MetafileSpooling", "%PSErrorHandler",
// "%Mirroring", "%Negative" ("True", "False"), "%OutputFormat" ("Speed",
// "Portability", "EPS", "Archive"), "%TTDownloadFormat" ("Automatic",
// "Outline", "Bitmap", "NativeTrueType"), "%PageOrder" ("FrontToBack",
// "BackToFront"), "%PagePerSheet" ("1" to "16", "Booklet"),
// "%OutputPSLevel" ("1" to "3"), "%Orientation" ("Portrait",
// "Landscape", "RotatedLandscape": the public dmOrientation, and the core's
// flag for a landscape turned the other way) and "Duplex" ("None",
// "DuplexNoTumble", "DuplexTumble": the public dmDuplex 1 to 3; a DEVMODE
// without the duplex field reads "None"). A DEVMODE whose size does not
// hold the core's part, E_INVALIDARG; any other keyword of one that does,
// E_FAIL.
//
// "%OutputProtocol" is the printer's: "Binary" when the environment's
// TAVIK_PS_OUTPUT_PROTOCOL says "Binary" as the helper is made (or a test
// sets it), else "ASCII".
class PsCoreSettingsHelper : public ComObject<IPrintCoreHelperPS> {
public:
    PsCoreSettingsHelper();
    bool IsBinaryProtocol() const { return m_binary; }
    void SetBinaryProtocol(bool binary) { m_binary = binary; }

    HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) override;
    HRESULT SetOptions(DEVMODEW* devmode, DWORD size, BOOL resolveConflicts, const PRINT_FEATURE_OPTION* pairs,
                       DWORD pairCount, DWORD* pairsWritten, DWORD* result) override;

private:
    bool m_binary = false;
};
