// The re-encoder's start with its PDEV: whether it is active, the protocol
// the device takes, and its way to the stream (RenPs::WritePrinter).
#include "complugins/devmode/xdevmode.h"
#include "complugins/renps/jpeg/psjpeg.h"
#include "complugins/renps/renps.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/printer.h"

namespace {

// Sets a re-encoder up from the DEVMODE's image compression option, the caller's two flags and the
// core driver's output protocol. The writer is bound first, so it is in place even when a later
// step throws.
constexpr std::int32_t kPSJpegEnableImageCompression = 1050;
constexpr std::int32_t kPSJpegEnableDisabled = 11029;

// Ignores ASCII case and takes the whole word only: "BINARY" passes, "bin" stops with i at 3 and
// "binary2" still has a character at option[6], so both fail.
bool PSJpegIsBinary(const char* option)
{
    static const char kBinary[] = "binary";
    std::size_t i = 0;
    for (; option[i] != '\0' && i < sizeof kBinary - 1; ++i) {
        const char c = option[i] >= 'A' && option[i] <= 'Z' ? static_cast<char>(option[i] + 32) : option[i];
        if (c != kBinary[i]) {
            return false;
        }
    }
    return i == sizeof kBinary - 1 && option[i] == '\0';
}

}  // namespace

void PSJpeg::ProcessEnablePDEV(HANDLE printer, const DEVMODEW* devmode, RenPs* owner, bool hidePostScriptEscapes,
                               bool acrobat)
{
    try {
        // owner is captured as a bare pointer and must outlive every call through m_writer.
        m_writer = [owner](PDEVOBJ devobj, const void* bytes, DWORD count) {
            DWORD written = 0;
            return owner != nullptr ? owner->WritePrinter(devobj, const_cast<void*>(bytes), count, &written) : E_FAIL;
        };
        m_printer = printer;
        const Printer device(printer);
        m_printerName = Printer::IsHiddenGuidPrinter(device.GetPrinterName()) ? CXString() : device.GetPrinterName();
        bool found = false;
        m_imageCompression = 5001;
        if (devmode != nullptr) {
            XDevmode settings(const_cast<DEVMODEW*>(devmode));
            m_imageCompression = settings.GetOptionValueFromAttributeBytes(
                AttributeBytesFeatureId(kPSJpegEnableImageCompression), &found);
        }
        // Without a DEVMODE found stays false, so the object is inactive.
        m_active = found && m_imageCompression != kPSJpegEnableDisabled;
        // acrobat matters only while hidePostScriptEscapes is false.
        if (m_active && !hidePostScriptEscapes) {
            m_active = !acrobat;
        }
        // With no helper or a failed query m_binaryProtocol keeps its earlier value, false in a
        // new object.
        IPrintCoreHelperPS* core = owner != nullptr ? owner->GetCoreHelper() : nullptr;
        LPCSTR option = nullptr;
        if (core != nullptr && SUCCEEDED(core->GetOption(nullptr, 0, "%OutputProtocol", &option)) &&
            option != nullptr) {
            m_binaryProtocol = PSJpegIsBinary(option);
        }
    } catch (...) {
        ReportCurrentException(true, "psjpeg", __LINE__, CXString("PSJpeg::ProcessEnablePDEV"));
    }
}

