/*
 * Plugs the print system into CreateDCW through a factory that turns a printer name and DEVMODE
 * into a driver object for the DC. The factory opens the printer, picks PostScript or PCL from its
 * capability bits, and hands the open handle to the driver, which keeps it until the DC goes.
 * Drawing and document calls are then forwarded to the one core device that was bound, with
 * document events raised around them. All DCs share one user-interface core through a weak
 * reference, while the reason for a failed creation is kept per thread. Bind must succeed before
 * any other driver call, and StartDoc must come before EndDoc.
 */
#include "printdc/printsystemdcs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/printerdcdriver.h"
#include "gdi/wingdi.h"
#include "pclcore/pclcoredevice.h"
#include "pscore/pscoredevice.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "uicore/uicoredriver.h"
#include "toolbelt/printdriver.h"
#include "win/docevent.h"
#include "win/unicodetext.h"

namespace {

// These are separate bits, so a capability word can carry several of them. Bind tests PostScript
// first, then PCL 5, and takes PCL XL as what remains: 0x280 binds PostScript and 0xC0 binds PCL
// 5.
constexpr DWORD kPostScript = 0x200;
constexpr DWORD kPcl = 0x80;
constexpr DWORD kPclXl = 0x40;

// The bytes into the file: made for its owner when missing, never through
// a link, cut to them.
bool WriteOutputFile(const std::string& path, const std::string& bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop resumes at the first byte not yet
    // written. An empty document skips the loop and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // close stands first in the condition so that the descriptor is released even after a short
    // write. A failure leaves in the file whatever was written so far.
    return ::close(descriptor) == 0 && done == bytes.size();
}

// Why the last DC of the calling thread got no driver.
std::string& LastRefusal()
{
    // One string per thread, so a refusal has to be read on the thread that tried to make the DC.
    static thread_local std::string refusal;
    return refusal;
}

// The core user-interface driver, one for the process while DCs hold it:
// a DC made inside another's document event shares it.
std::shared_ptr<UiCoreDriver> SharedUiCore()
{
    static std::mutex mutex;
    // The weak reference lets the core go with the last DC that holds it; the next DC then loads
    // it afresh.
    static std::weak_ptr<UiCoreDriver> shared;
    // Held across the load as well, so two threads making their first DCs at once end up with the
    // same core.
    std::lock_guard lock(mutex);
    if (std::shared_ptr<UiCoreDriver> held = shared.lock()) {
        return held;
    }
    std::string error;
    std::shared_ptr<UiCoreDriver> loaded = UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), error);
    if (loaded == nullptr) {
        LastRefusal() = error;
    }
    // After a failed load this stores an empty reference, so the next DC tries the load again.
    shared = loaded;
    return loaded;
}

class PrintSystemDcDriver final : public IPrinterDcDriver {
public:
    // Takes over the printer handle: the destructor closes it, so the caller must not.
    PrintSystemDcDriver(HDC dc, HANDLE printer, std::shared_ptr<UiCoreDriver> ui)
        : m_dc(dc), m_printer(printer), m_ui(std::move(ui))
    {
    }
    ~PrintSystemDcDriver() override
    {
        // Reset by hand because members would otherwise outlive this body, and with it the printer
        // handle they were given. The PostScript device goes before its driver, since its
        // destructor still calls the plug-in through that driver. DELETEDC needs the handle too,
        // so ClosePrinter comes last.
        m_psDevice.reset();
        m_psDriver.reset();
        m_pcl.reset();
        Raise(DOCUMENTEVENT_DELETEDC, 0, nullptr, 0, nullptr);
        ClosePrinter(m_printer);
    }
    PrintSystemDcDriver(const PrintSystemDcDriver&) = delete;
    PrintSystemDcDriver& operator=(const PrintSystemDcDriver&) = delete;

    // The device for the printer's language over the DEVMODE the plug-in
    // makes of the DC's; false when it cannot be had.
    bool Bind(const std::u16string& device, const DEVMODEW* devmode, DWORD capability)
    {
        std::vector<std::uint8_t> bytes;
        // A DEVMODE shorter than the full structure is treated like none: bytes stays empty and
        // the plug-in is given a null pointer.
        if (devmode != nullptr && devmode->dmSize >= sizeof(DEVMODEW)) {
            const auto* from = reinterpret_cast<const std::uint8_t*>(devmode);
            // The driver's private data follows the public part directly, so both sizes are needed
            // to copy the whole block.
            bytes.assign(from, from + devmode->dmSize + devmode->dmDriverExtra);
        }
        m_ui->Serve(device);
        std::u16string deviceName = device;
        std::u16string driverName = u"Tavik PostScript";
        // Stays null when the plug-in makes no DEVMODE; the caller's bytes then go on to the
        // device unchanged.
        DEVMODEW* made = nullptr;
        DOCEVENT_CREATEDCPRE input{driverName.data(), deviceName.data(),
                                   bytes.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(bytes.data()), 0};
        // Before the DC, as the print system raises it: no DC yet.
        Raise(DOCUMENTEVENT_CREATEDCPRE, sizeof input, &input, sizeof made, &made, nullptr);
        if (made != nullptr && made->dmSize >= sizeof(DEVMODEW)) {
            const auto* from = reinterpret_cast<const std::uint8_t*>(made);
            bytes.assign(from, from + made->dmSize + made->dmDriverExtra);
        }
        bool bound = false;
        if ((capability & kPostScript) != 0) {
            std::string error;
            // Stored in the member before the device is made, because the device keeps a reference
            // to this driver.
            m_psDriver = PsCoreDriver::Load(PsCoreDriver::PluginBesideCore(), error);
            if (m_psDriver != nullptr) {
                m_psDevice = m_psDriver->CreateDevice(m_printer, bytes, m_dc, error);
            }
            bound = m_psDevice != nullptr;
            if (!bound) {
                LastRefusal() = error;
            }
        } else {
            const PclCoreDevice::Language language =
                (capability & kPcl) != 0 ? PclCoreDevice::Language::Pcl5 : PclCoreDevice::Language::PclXl;
            // The PCL device gets its resolution and page size from the DC's capabilities; the
            // merged DEVMODE bytes are used by the PostScript branch alone.
            m_pcl = std::make_unique<PclCoreDevice>(m_printer, language, GetDeviceCaps(m_dc, LOGPIXELSX),
                                                    GetDeviceCaps(m_dc, PHYSICALWIDTH),
                                                    GetDeviceCaps(m_dc, PHYSICALHEIGHT));
            bound = true;
        }
        // The plug-in gets back the pointer it gave at CREATEDCPRE, even when no device was bound.
        // Its contents were copied above, so nothing here reads it afterwards.
        DEVMODEW* back = made;
        Raise(DOCUMENTEVENT_CREATEDCPOST, sizeof back, &back, 0, nullptr);
        return bound;
    }

    int StartDoc(const DOCINFOW& info) override
    {
        // The plug-in works on a copy and may swap the document name, which is why the name is
        // read after the event. The output file is taken from the caller's structure instead.
        DOCINFOW copy = info;
        DOCINFOW* address = &copy;
        Raise(DOCUMENTEVENT_STARTDOCPRE, sizeof address, &address, 0, nullptr);
        const std::u16string name = copy.lpszDocName != nullptr ? copy.lpszDocName : u"";
        m_output = info.lpszOutput != nullptr ? info.lpszOutput : u"";
        if (m_psDevice != nullptr) {
            m_jobId = m_psDevice->StartDoc(name);
        } else {
            const int job = m_pcl->StartDoc(copy);
            // Zero and negative answers both become 0, the value that means no open document, so
            // one test below covers both languages.
            m_jobId = job > 0 ? static_cast<DWORD>(job) : 0;
        }
        if (m_jobId == 0) {
            return -1;
        }
        DWORD jobId = m_jobId;
        Raise(DOCUMENTEVENT_STARTDOCPOST, sizeof jobId, &jobId, 0, nullptr);
        return static_cast<int>(m_jobId);
    }
    // After a successful Bind exactly one of m_psDevice and m_pcl is set, so a null PostScript
    // device means the PCL one is there.
    bool StartPage() override { return m_psDevice != nullptr ? m_psDevice->StartPage() : m_pcl->StartPage(); }
    bool EndPage() override { return m_psDevice != nullptr ? m_psDevice->EndPage() : m_pcl->EndPage(); }
    bool EndDoc() override
    {
        if (m_jobId == 0) {
            return false;
        }
        Raise(DOCUMENTEVENT_ENDDOCPRE, 0, nullptr, 0, nullptr);
        const bool ended = m_psDevice != nullptr ? m_psDevice->EndDoc() : m_pcl->EndDoc();
        Raise(DOCUMENTEVENT_ENDDOCPOST, 0, nullptr, 0, nullptr);
        const DWORD jobId = m_jobId;
        // Cleared before the output file is dealt with, so a second EndDoc fails at the top
        // whatever becomes of the file.
        m_jobId = 0;
        if (!ended || m_output.empty()) {
            return ended;
        }
        // Printed to a file: the job goes out there, and only there.
        std::string bytes;
        if (!DespoolPrintJob(m_printer, jobId, bytes)) {
            SetJobW(m_printer, jobId, 0, nullptr, JOB_CONTROL_DELETE);
            return false;
        }
        // The bytes are in memory by now, so the job can leave the queue before the file is
        // written.
        SetJobW(m_printer, jobId, 0, nullptr, JOB_CONTROL_DELETE);
        return WriteOutputFile(Utf16ToUtf8(m_output), bytes);
    }
    bool TextOut(int x, int y, const LOGFONTW& font, const std::u16string& text) override
    {
        if (m_psDevice != nullptr) {
            const LONG pixels = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
            const int resolution = GetDeviceCaps(m_dc, LOGPIXELSY);
            // Turns the font's pixel height, sign dropped, into points: lfHeight -50 at 300 dots
            // per inch gives 50 * 72 / 300 = 12. A DC that reports no resolution gets 10 points
            // instead of a division by zero.
            const ULONG points =
                resolution > 0 ? static_cast<ULONG>(std::lround(pixels * 72.0 / resolution)) : 10;
            return m_psDevice->TextOut(x, y, text, points, 0);
        }
        return m_pcl->TextOut(x, y, font, text);
    }

private:
    void Raise(INT event, ULONG inputSize, void* input, ULONG outputSize, void* output)
    {
        Raise(event, inputSize, input, outputSize, output, m_dc);
    }
    // The DC is a parameter because CREATEDCPRE is raised with none. The plug-in's answer lands in
    // result and does not change what the callers do.
    void Raise(INT event, ULONG inputSize, void* input, ULONG outputSize, void* output, HDC dc)
    {
        if (m_ui == nullptr) {
            return;
        }
        INT result = 0;
        m_ui->DocumentEvent(m_printer, dc, event, inputSize, input, outputSize, output, &result);
    }

public:
    PsCoreDevice* PostScriptDevice() const { return m_psDevice.get(); }

private:

    HDC m_dc;
    HANDLE m_printer;
    // Still held while the destructor body runs, which DELETEDC depends on.
    std::shared_ptr<UiCoreDriver> m_ui;
    std::unique_ptr<PsCoreDriver> m_psDriver;
    std::unique_ptr<PsCoreDevice> m_psDevice;
    std::unique_ptr<PclCoreDevice> m_pcl;
    DWORD m_jobId = 0;
    std::u16string m_output;
};

// A null return has two meanings, told apart by refused: false means the printer is not one for
// this driver, true means it is but its driver could not be brought up.
std::unique_ptr<IPrinterDcDriver> MakePrintSystemDriver(HDC dc, const std::u16string& device, const DEVMODEW* devmode,
                                                        bool& refused)
{
    refused = false;
    LastRefusal().clear();
    HANDLE printer = nullptr;
    if (device.empty() || !OpenPrinterW(device.c_str(), &printer, nullptr)) {
        return nullptr;
    }
    const auto capability = static_cast<DWORD>(PrintDriver::GetDriverCapability(printer, kPostScript | kPcl | kPclXl));
    if ((capability & (kPostScript | kPcl | kPclXl)) == 0) {
        ClosePrinter(printer);
        return nullptr;
    }
    // The printer is the print system's: its driver must come up.
    refused = true;
    std::shared_ptr<UiCoreDriver> ui = SharedUiCore();
    if (ui == nullptr) {
        ClosePrinter(printer);
        return nullptr;
    }
    // From here the driver owns the handle. That is why the failure below has no ClosePrinter:
    // destroying the driver closes it, after raising DELETEDC.
    auto driver = std::make_unique<PrintSystemDcDriver>(dc, printer, std::move(ui));
    if (!driver->Bind(device, devmode, capability)) {
        return nullptr;
    }
    refused = false;
    return driver;
}

}  // namespace

void UsePrintSystemPrinterDcs()
{
    SetPrinterDcDriverFactory(&MakePrintSystemDriver);
}

void StopPrintSystemPrinterDcs()
{
    SetPrinterDcDriverFactory(nullptr);
}

std::string PrintSystemDcRefusal()
{
    return LastRefusal();
}

PsCoreDevice* PrintSystemPostScriptDevice(HDC dc)
{
    const std::shared_ptr<IPrinterDcDriver> driver = GetPrinterDcDriver(dc);
    // The cast gives null for a DC without a driver or with another kind of driver, and a PCL
    // printer's DC yields null from the getter.
    const auto* ours = dynamic_cast<const PrintSystemDcDriver*>(driver.get());
    return ours != nullptr ? ours->PostScriptDevice() : nullptr;
}
