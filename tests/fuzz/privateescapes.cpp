// The rendering plug-in's private escapes as an application (or the
// user-interface side) sends them through ExtEscape on a printer DC: the
// core PostScript driver beside the program loads the plug-in and makes a
// device for the DC on a fresh copy of the printer's default DEVMODE, and
// every record of the input is one escape on that DC:
//   escape (one byte, an index into the table below), output size (one
//   byte; 0 for no output), input length (two bytes, little-endian) and the
//   input bytes.
// The job-data set, size and get escapes, the settings queries over the
// job's DEVMODE (which a set of item 1 replaces), the fax and watermark
// records and the device's own small escapes. No answer may read or write
// past the sizes given: the output sits at the end of its own allocation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "gdi/wingdi.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "win/extescape.h"

namespace {

const ULONG kFuzzEscapes[] = {
    // Job data: set an item, its size, its bytes; the pages with content.
    0xF43574AA, 0xF43574AB, 0xF43574AC, 0xF43574AD,
    // The settings queries over the job's DEVMODE.
    0xF4357568, 0xF4357569, 0xF435756A, 0xF435756B, 0xF435756C, 0xF435756D, 0xF435756E, 0xF435756F, 0xF4357570,
    0xF4357571,
    // The watermark macro; the fax recipients, cover sheet, settings and
    // confirmation e-mail.
    0xF4357504, 0xF43575CC, 0xF43575CD, 0xF43575CF, 0xF43575D0,
    // The device's own: rotation, journaling, the driver kind, and the
    // platform's support query.
    0xF4357633, 0xF4357631, 0xF4357632, 0xA5840559, QUERYESCSUPPORT,
    // Private codes that no handler takes.
    0xF43574A0, 0xF43574AE, 0xF4357600,
};
constexpr std::size_t kFuzzEscapeCount = sizeof kFuzzEscapes / sizeof kFuzzEscapes[0];
// Records per input at most.
constexpr std::size_t kMostEscapes = 64;

const char16_t* const kEscapePrinterName = u"Tavik Fuzz Escapes";

struct EscapePrinter {
    EscapePrinter()
    {
        if (!OpenPrinterW(kEscapePrinterName, &printer, nullptr)) {
            std::abort();
        }
        Printer(printer).SetPrinterDataDword("XWorkflowDLL", 3);
        std::string error;
        driver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
        if (driver == nullptr || !driver->MakeDeviceDevmode(printer, {}, devmode, error)) {
            std::abort();
        }
        dc = CreateDCW(nullptr, kEscapePrinterName, nullptr, nullptr);
        if (dc == nullptr) {
            std::abort();
        }
    }

    HANDLE printer = nullptr;
    std::unique_ptr<PsCoreDriver> driver;
    std::vector<std::uint8_t> devmode;
    HDC dc = nullptr;
};

EscapePrinter& Opened()
{
    static EscapePrinter* const opened = new EscapePrinter();
    return *opened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EscapePrinter& opened = Opened();
    std::string error;
    // A device of its own for each input, so that no item of an earlier one
    // is met.
    const std::unique_ptr<PsCoreDevice> device = opened.driver->CreateDevice(opened.printer, opened.devmode, opened.dc,
                                                                             error);
    if (device == nullptr) {
        std::abort();
    }
    std::size_t at = 0;
    for (std::size_t sent = 0; sent < kMostEscapes && size - at >= 4; ++sent) {
        const ULONG escape = kFuzzEscapes[data[at] % kFuzzEscapeCount];
        const std::size_t outputSize = data[at + 1];
        const std::size_t inputSize = std::min<std::size_t>(data[at + 2] | (std::size_t{data[at + 3]} << 8),
                                                            size - at - 4);
        at += 4;
        // Each in an allocation of its own size, so that a read or write
        // past either is caught.
        const std::unique_ptr<std::uint8_t[]> input(inputSize != 0 ? new std::uint8_t[inputSize] : nullptr);
        if (inputSize != 0) {
            std::memcpy(input.get(), data + at, inputSize);
        }
        at += inputSize;
        const std::unique_ptr<std::uint8_t[]> output(outputSize != 0 ? new std::uint8_t[outputSize]() : nullptr);
        ExtEscape(opened.dc, static_cast<int>(escape), static_cast<int>(inputSize),
                  reinterpret_cast<LPCSTR>(input.get()), static_cast<int>(outputSize),
                  reinterpret_cast<LPSTR>(output.get()));
    }
    return 0;
}
