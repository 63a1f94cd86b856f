// A device context's lifetime and the application's calls on it.
#include "pscoredevice.h"

#include <cstring>
#include <mutex>
#include <set>

#include "pscoredriver.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "spooler/printjobs.h"
#include "win/devmode.h"

namespace {

// The devices alive in the process: a DEVOBJ a plug-in hands back must
// name one of them.
struct PsCoreLiveDevices {
    std::mutex mutex;
    std::set<const PsCoreDevice*> devices;
};

PsCoreLiveDevices& ThePsCoreLiveDevices()
{
    // Allocated once and never freed, so a device destroyed late in process exit still finds the
    // mutex and the set.
    static PsCoreLiveDevices* const devices = new PsCoreLiveDevices;
    return *devices;
}

// The page in device pixels of a resolution.
LONG PsCorePixels(LONG points, int resolution)
{
    // Adding 36, half of 72, rounds to the nearest pixel: 842 points at 600 per inch are 7016.67
    // and become 7017. The product is taken in long long so that it does not overflow a LONG.
    return static_cast<LONG>((static_cast<long long>(points) * resolution + 36) / 72);
}

}  // namespace

// Makes the device findable by FromDevobj but sets up no Pdev; the accessors and drawing calls
// below dereference m_pdev and need one enabled first.
PsCoreDevice::PsCoreDevice(PsCoreDriver& driver, HANDLE printer, HDC dc)
    : m_driver(driver), m_printer(printer), m_dc(dc), m_printerName(GetPrinterNameFromHandle(printer))
{
    PsCoreLiveDevices& live = ThePsCoreLiveDevices();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.devices.insert(this);
}

PsCoreDevice::~PsCoreDevice()
{
    // The DC lets go of the device first. The plug-in is disabled while the device is still in the
    // live set, so a call it makes back with its DEVOBJ is still recognised; leaving the set comes
    // last.
    if (m_dc != nullptr) {
        RegisterPrinterDcDevice(m_dc, nullptr);
    }
    if (m_pdev) {
        DisablePdev(*m_pdev);
    }
    PsCoreLiveDevices& live = ThePsCoreLiveDevices();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.devices.erase(this);
}

PsCoreDevice* PsCoreDevice::FromDevobj(const DEVOBJ* devobj)
{
    if (devobj == nullptr) {
        return nullptr;
    }
    // The pointer is only compared with the set's entries, not followed, so a stale hEngine yields
    // null. The DEVOBJ itself must be readable.
    auto* device = static_cast<PsCoreDevice*>(devobj->hEngine);
    PsCoreLiveDevices& live = ThePsCoreLiveDevices();
    std::lock_guard<std::mutex> lock(live.mutex);
    return live.devices.count(device) != 0 ? device : nullptr;
}

PsCoreDevice* PsCoreDevice::FromSurface(const SURFOBJ* surface)
{
    return surface != nullptr ? FromDevobj(static_cast<const DEVOBJ*>(surface->dhpdev)) : nullptr;
}

// Fills the Pdev passed in and leaves m_pdev alone, which lets ResetDC build a new context beside
// the working one. On a plug-in refusal pdev comes back null.
bool PsCoreDevice::EnablePdev(std::unique_ptr<Pdev>& pdev, const std::vector<std::uint8_t>& devmode,
                              std::string& error)
{
    // Kept on the heap because the plug-in and the surface hold the address of its DEVOBJ; moving
    // the unique_ptr does not move the object.
    pdev = std::make_unique<Pdev>();
    pdev->devmode = devmode;
    // Points into the Pdev's own copy of the bytes, so that vector must not be resized or replaced
    // while the DEVOBJ is in use.
    auto* dm = reinterpret_cast<DEVMODEW*>(pdev->devmode.data());
    DEVOBJ& devobj = pdev->devobj;
    devobj.dwSize = sizeof(DEVOBJ);
    // This is the link that FromDevobj follows back from a plug-in's call to the device.
    devobj.hEngine = this;
    devobj.hPrinter = m_printer;
    devobj.pPublicDM = dm;
    devobj.pOEMDM = PluginDevmodeBlockAtRecordedOffset(dm, PsCoreDevmode::kPluginOffset);

    LONG widthPoints = 0;
    LONG heightPoints = 0;
    int resolution = 0;
    PageGeometry(pdev->devmode, widthPoints, heightPoints, resolution);
    // The application draws on the page as it stands: a landscape page is
    // wider than tall, whichever way the paper lies.
    const PsCoreLayout layout = PsCoreLayout::FromDevmode(pdev->devmode, widthPoints, heightPoints);
    widthPoints = layout.pageWidth;
    heightPoints = layout.pageHeight;

    GDIINFO& gdi = pdev->gdiInfo;
    gdi.ulVersion = 0x5000;
    gdi.ulTechnology = 2;  // a raster printer
    gdi.ulLogPixelsX = gdi.ulLogPixelsY = static_cast<ULONG>(resolution);
    gdi.szlPhysSize = {PsCorePixels(widthPoints, resolution), PsCorePixels(heightPoints, resolution)};
    gdi.ulHorzRes = static_cast<ULONG>(gdi.szlPhysSize.cx);
    gdi.ulVertRes = static_cast<ULONG>(gdi.szlPhysSize.cy);
    // Whole millimetres, rounded down: 612 points give 612 * 254 / 720 = 215.
    gdi.ulHorzSize = static_cast<ULONG>(widthPoints * 254 / 720);
    gdi.ulVertSize = static_cast<ULONG>(heightPoints * 254 / 720);
    gdi.cBitsPixel = 24;
    gdi.cPlanes = 1;
    pdev->devInfo.cFonts = 1;

    std::u16string name = m_printerName;
    name.push_back(u'\0');
    PDEVOEM pdevOem = nullptr;
    DRVENABLEDATA core = PsCoreDdiTable();
    const HRESULT result = m_driver.Plugin().EnablePDEV(&devobj, name.data(), 0, nullptr, sizeof(GDIINFO), &gdi,
                                                        sizeof(DEVINFO), &pdev->devInfo, &core, &pdevOem);
    // Success without a device pointer of the plug-in's own counts as a refusal too. The Pdev is
    // not marked enabled yet, so it is dropped without a DisablePDEV.
    if (FAILED(result) || pdevOem == nullptr) {
        error = "the plug-in refuses the device context (EnablePDEV)";
        pdev.reset();
        return false;
    }
    // Must be set before the adjustment calls below, which pass this DEVOBJ to the plug-in.
    devobj.pdevOEM = pdevOem;
    pdev->enabled = true;

    // The imageable area the plug-in adjusts for the device's margins.
    PDEV_ADJUST_PAPER_MARGIN margins{};
    // Starts as the whole page in thousandths of a millimetre: 612 by 792 points become 215900 by
    // 279400.
    margins.rcImageableArea = {0, 0, widthPoints * 25400 / 72, heightPoints * 25400 / 72};
    BOOL done = FALSE;
    if (SUCCEEDED(m_driver.Plugin().GetPDEVAdjustment(&devobj, PDEV_ADJUST_PAPER_MARGIN_TYPE, &margins,
                                                      sizeof margins, &done)) &&
        done) {
        pdev->printableArea = margins.rcImageableArea;
    } else {
        // Worked out again and not taken from margins, which the plug-in may have changed before
        // it failed or declined.
        pdev->printableArea = {0, 0, widthPoints * 25400 / 72, heightPoints * 25400 / 72};
    }
    PDEV_USE_TRUE_COLOR trueColor{TRUE};
    // Cleared so that a TRUE left by the margin query cannot pass for an answer to this one.
    done = FALSE;
    if (SUCCEEDED(m_driver.Plugin().GetPDEVAdjustment(&devobj, PDEV_USE_TRUE_COLOR_TYPE, &trueColor, sizeof trueColor,
                                                      &done)) &&
        done) {
        pdev->trueColor = trueColor.bUseTrueColor != FALSE;
    }
    return true;
}

void PsCoreDevice::DisablePdev(Pdev& pdev)
{
    // The flag pairs one DisablePDEV with a successful EnablePDEV, and a repeated call does
    // nothing.
    if (pdev.enabled) {
        m_driver.Plugin().DisablePDEV(&pdev.devobj);
        pdev.enabled = false;
    }
}

// Called before each DDI call in these methods because ResetDC replaces m_pdev: a surface filled
// earlier would still point at the old DEVOBJ and carry the old page size.
void PsCoreDevice::PrepareSurface()
{
    m_surface.dhpdev = &m_pdev->devobj;
    m_surface.iType = STYPE_DEVICE;
    m_surface.sizlBitmap = m_pdev->gdiInfo.szlPhysSize;
    m_surface.iBitmapFormat = BMF_24BPP;
}

// The plug-in's hook wins and the core's own entry is the fallback. The result is null for an
// index found in neither; callers here invoke it untested, relying on the core table to hold the
// entries they ask for.
PFN PsCoreDevice::Function(ULONG index) const
{
    if (const PFN hook = m_driver.Hook(index)) {
        return hook;
    }
    const DRVENABLEDATA core = PsCoreDdiTable();
    for (ULONG i = 0; i < core.c; ++i) {
        if (core.pdrvfn[i].iFunc == index) {
            return core.pdrvfn[i].pfn;
        }
    }
    return nullptr;
}

DEVOBJ& PsCoreDevice::Devobj()
{
    return m_pdev->devobj;
}

const DEVINFO& PsCoreDevice::DevInfo() const
{
    return m_pdev->devInfo;
}

const GDIINFO& PsCoreDevice::GdiInfo() const
{
    return m_pdev->gdiInfo;
}

const std::vector<std::uint8_t>& PsCoreDevice::Devmode() const
{
    return m_pdev->devmode;
}

bool PsCoreDevice::IsJournaling() const
{
    // The plug-in is handed the DEVINFO at EnablePDEV, so it can set this bit to turn journaling
    // off.
    return (m_pdev->devInfo.flGraphicsCaps & GCAPS_DONTJOURNAL) == 0;
}

const RECTL& PsCoreDevice::PrintableArea() const
{
    return m_pdev->printableArea;
}

bool PsCoreDevice::UsesTrueColor() const
{
    return m_pdev->trueColor;
}

DWORD PsCoreDevice::StartDoc(const std::u16string& documentName)
{
    std::u16string name = documentName;
    std::u16string datatype = u"RAW";
    DOC_INFO_1W info{name.data(), nullptr, datatype.data()};
    // The spooler job comes first because the driver's start call takes its id.
    const DWORD jobId = StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&info));
    if (jobId == 0) {
        return 0;
    }
    PrepareSurface();
    std::u16string document = documentName;
    document.push_back(u'\0');
    const auto start = reinterpret_cast<PFN_DrvStartDoc>(Function(INDEX_DrvStartDoc));
    if (!start(&m_surface, document.data(), jobId)) {
        // When the driver refuses the document, the job just opened is ended and then deleted, so
        // no empty job stays in the queue.
        EndDocPrinter(m_printer);
        SetJobW(m_printer, jobId, 0, nullptr, JOB_CONTROL_DELETE);
        return 0;
    }
    m_spoolerJob = true;
    return jobId;
}

// Leaves m_spoolerJob as it is, false unless a spooler document is open, so the page and end calls
// that follow skip the spooler.
bool PsCoreDevice::StartDocWithoutJob(const std::u16string& documentName)
{
    PrepareSurface();
    std::u16string document = documentName;
    document.push_back(u'\0');
    const auto start = reinterpret_cast<PFN_DrvStartDoc>(Function(INDEX_DrvStartDoc));
    return start(&m_surface, document.data(), 0) != FALSE;
}

bool PsCoreDevice::StartPage()
{
    if (m_spoolerJob) {
        // The spooler's page opens before the driver's and, in EndPage, closes after it, so what
        // the driver sends for the page falls inside it.
        StartPagePrinter(m_printer);
    }
    PrepareSurface();
    return reinterpret_cast<PFN_DrvStartPage>(Function(INDEX_DrvStartPage))(&m_surface) != FALSE;
}

bool PsCoreDevice::EndPage()
{
    PrepareSurface();
    const bool sent = reinterpret_cast<PFN_DrvSendPage>(Function(INDEX_DrvSendPage))(&m_surface) != FALSE;
    if (m_spoolerJob) {
        EndPagePrinter(m_printer);
    }
    return sent;
}

bool PsCoreDevice::EndDoc()
{
    PrepareSurface();
    const bool ended = reinterpret_cast<PFN_DrvEndDoc>(Function(INDEX_DrvEndDoc))(&m_surface, 0) != FALSE;
    if (m_spoolerJob) {
        // Cleared first, so another EndDoc cannot end the same job twice. EndDocPrinter stands
        // before ended in the condition below, so the job is closed even if the driver failed.
        m_spoolerJob = false;
        return EndDocPrinter(m_printer) != FALSE && ended;
    }
    return ended;
}

bool PsCoreDevice::TextOut(LONG x, LONG y, const std::u16string& text, ULONG points, ULONG colour)
{
    std::u16string characters = text;
    STROBJ strobj{};
    // Counts UTF-16 units, not characters: a surrogate pair adds two.
    strobj.cGlyphs = static_cast<ULONG>(characters.size());
    strobj.pwszOrg = characters.data();
    FONTOBJ font{};
    font.ulStyleSize = points;
    font.sizLogResPpi = {static_cast<LONG>(m_pdev->gdiInfo.ulLogPixelsX),
                         static_cast<LONG>(m_pdev->gdiInfo.ulLogPixelsY)};
    BRUSHOBJ brush{};
    brush.iSolidColor = colour;
    POINTL origin{x, y};
    PrepareSurface();
    return reinterpret_cast<PFN_DrvTextOut>(Function(INDEX_DrvTextOut))(&m_surface, &strobj, &font, nullptr, nullptr,
                                                                        nullptr, &brush, nullptr, &origin,
                                                                        0x0D0D) != FALSE;
}

bool PsCoreDevice::StretchBlt(SURFOBJ& source, const RECTL& destination, const RECTL& sourceArea)
{
    // The DDI takes pointers to rectangles it may write to; the copies keep a hook's changes away
    // from the caller.
    RECTL to = destination;
    RECTL from = sourceArea;
    PrepareSurface();
    return reinterpret_cast<PFN_DrvStretchBlt>(Function(INDEX_DrvStretchBlt))(
               &m_surface, &source, nullptr, nullptr, nullptr, nullptr, nullptr, &to, &from, nullptr, 3) != FALSE;
}

int PsCoreDevice::DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output)
{
    PrepareSurface();
    // The const_cast is there because the DDI has no const input parameter; the hook or core entry
    // gets the caller's own buffer, not a copy.
    const ULONG answer = reinterpret_cast<PFN_DrvEscape>(Function(INDEX_DrvEscape))(
        &m_surface, escape, inputSize, const_cast<void*>(input), outputSize, output);
    return static_cast<int>(answer);
}

// Until the new Pdev is enabled a failure leaves the current one untouched and in use. After
// success, references got earlier from Devobj, Devmode or the other accessors are no longer valid.
bool PsCoreDevice::ResetDC(const std::vector<std::uint8_t>& devmode, std::string& error)
{
    std::vector<std::uint8_t> merged;
    if (!m_driver.MakeDeviceDevmode(m_printer, devmode, merged, error)) {
        return false;
    }
    std::unique_ptr<Pdev> next;
    if (!EnablePdev(next, merged, error)) {
        return false;
    }
    // Both contexts must be enabled during this call, so that the plug-in can carry its state from
    // the old to the new; only then is the old one disabled and released.
    const HRESULT result = m_driver.Plugin().ResetPDEV(&m_pdev->devobj, &next->devobj);
    DisablePdev(*m_pdev);
    m_pdev = std::move(next);
    if (FAILED(result)) {
        error = "the plug-in could not hand the job to the new device context (ResetPDEV)";
        return false;
    }
    return true;
}
