// PclHalftone: the test overrides a printer's data may hold, and the
// reports of what the selection then uses.
#include "complugins/features/pclhalftone.h"

#include <optional>

#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"

namespace {

// Both sides of a test halftone must be at least this and at most kLargestSide.
constexpr std::uint32_t kPclHalftoneSmallestTestSide = 4;
constexpr std::uint32_t kPclHalftoneTrcBytes = 256;
const char* const kPclHalftoneDefaultReport = "Unidrv used a default halftone, not a Tavik custom halftone.";
const char* const kPclHalftoneNoTrcReport = "No TRC will be used";

// A text report: the text's UTF-16 with its terminator, as REG_SZ.
void PclHalftoneWriteText(const Printer& printer, const char* name, const char* text)
{
    ByteBuffer bytes{CXString(text)};
    const std::uint8_t terminator[2] = {0, 0};
    bytes.Append(terminator, sizeof terminator);
    printer.SetPrinterDataExWrapper(CXString("PrinterDriverData"), CXString(name), REG_SZ, bytes);
}

// The reports go through a handle of all access of the job's printer,
// closed when they are written.
class PclHalftoneReportHandle {
public:
    // Opening may give null. Then no Printer is made, Get returns null and the reports are
    // skipped, while the overrides themselves still apply.
    explicit PclHalftoneReportHandle(const Printer& printer) : m_handle(printer.CreateAllAccessHandle())
    {
        if (m_handle != nullptr) {
            m_printer.emplace(m_handle);
        }
    }
    ~PclHalftoneReportHandle()
    {
        // The Printer works on m_handle, so it goes first. Left to the member's own destruction,
        // it would outlive the ClosePrinter call below.
        m_printer.reset();
        if (m_handle != nullptr) {
            ClosePrinter(m_handle);
        }
    }
    // A copy would close the same handle a second time.
    PclHalftoneReportHandle(const PclHalftoneReportHandle&) = delete;
    PclHalftoneReportHandle& operator=(const PclHalftoneReportHandle&) = delete;
    const Printer* Get() const { return m_printer ? &*m_printer : nullptr; }

private:
    HANDLE m_handle;
    std::optional<Printer> m_printer;
};

}  // namespace

// Replaces the caller's halftone and curve with test data where the switches ask for it and the
// data fits. Returns true when at least one was replaced; otherwise the caller's values stay as
// they came in.
bool PclHalftone::ApplyTestOverrides(HANDLE printer, ByteBuffer& halftone, SIZE& size, ByteBuffer& trc)
{
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return false;
    }
    const Printer job(printer);
    const std::optional<std::uint32_t> halftoneEnable = job.GetPrinterDataDword(CXString(kTestHalftoneEnable));
    const std::optional<std::uint32_t> trcEnable = job.GetPrinterDataDword(CXString(kTestTrcEnable));
    if (!halftoneEnable && !trcEnable) {
        return false;
    }
    bool taken = false;
    // Opened only once a switch is known to exist, so a printer without test data never asks for
    // all access.
    const PclHalftoneReportHandle reports(job);
    if (halftoneEnable) {
        if (*halftoneEnable == 1) {
            const std::uint32_t width = job.GetPrinterDataDword(CXString(kTestHalftoneSizeX)).value_or(0);
            const std::uint32_t height = job.GetPrinterDataDword(CXString(kTestHalftoneSizeY)).value_or(0);
            ByteBuffer data;
            const auto inRange = [](std::uint32_t side) {
                return side >= kPclHalftoneSmallestTestSide && side <= static_cast<std::uint32_t>(kLargestSide);
            };
            // The range test comes first and bounds the product. The data must then fill the
            // matrix exactly: 16 x 8 needs 128 bytes, and 127 or 129 leave the caller's halftone
            // in place.
            if (inRange(width) && inRange(height) && job.GetPrinterDataBytes(CXString(kTestHalftoneData), data) &&
                data.GetSize() == static_cast<std::size_t>(width) * height) {
                halftone = std::move(data);
                size = SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
                taken = true;
            }
        } else if (*halftoneEnable == 2) {
            // Value 2 drops the halftone altogether, which counts as an override and makes the
            // report below write the default text.
            halftone = ByteBuffer();
            size = SIZE{0, 0};
            taken = true;
        }
        // Written for any value of the switch, so with 0 or with rejected data it shows the
        // halftone the caller passed in.
        if (const Printer* report = reports.Get()) {
            if (halftone.GetSize() != 0) {
                report->SetPrinterDataBytes(CXString(kTestHalftoneReport), halftone);
            } else {
                PclHalftoneWriteText(*report, kTestHalftoneReport, kPclHalftoneDefaultReport);
            }
        }
    }
    if (trcEnable) {
        ByteBuffer data;
        // Any value but 0 turns this on, unlike the halftone switch, which knows just 1 and 2.
        // Data of another length than 256 bytes is ignored.
        if (*trcEnable != 0 && job.GetPrinterDataBytes(CXString(kTestTrcData), data) &&
            data.GetSize() == kPclHalftoneTrcBytes) {
            trc = std::move(data);
            taken = true;
        }
        if (const Printer* report = reports.Get()) {
            if (trc.GetSize() == kPclHalftoneTrcBytes) {
                report->SetPrinterDataBytes(CXString(kTestTrcReport), trc);
            } else {
                PclHalftoneWriteText(*report, kTestTrcReport, kPclHalftoneNoTrcReport);
            }
        }
    }
    return taken;
}
