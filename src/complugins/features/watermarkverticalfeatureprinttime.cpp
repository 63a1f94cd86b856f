// The watermark feature at the start of a document: the job's watermark is
// made into the watermark engine's macro for the printer's language and
// handed to the rendering plug-in, with the draw flags the job's layout,
// orientation, rotation, booklet, family and application ask for.
#include <cmath>
#include <limits>
#include <memory>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/joblayoutsettings.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/features/pclhalftone.h"
#include "complugins/features/watermarkfeatureids.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/workflow/workflowobject.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/controllerfamilies.h"
#include "renderingutilities/watermark/pdlmacro.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/dimension.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "win/extescape.h"
#include "win/widetoint.h"

using DataModelIds::VALUE_ENUM_UNSPECIFIED;
using namespace DataModelValues;
namespace wmf = WatermarkFeatureIds;

namespace {

// Asked of the driver in one query. The three language bits below (0x200 + 0x80 + 0x40 = 0x2C0)
// lie inside this mask, so each language test in this code can be made on the one answer. The mask
// has further bits too, so a nonzero answer does not by itself mean one of these three languages.
constexpr std::uint64_t kWmPrintCapabilityMask = 0x807C0;
constexpr std::uint64_t kWmPrintPostScript = 0x200;
constexpr std::uint64_t kWmPrintPcl = 0x80;
constexpr std::uint64_t kWmPrintPclXl = 0x40;
// Job-data items: 11 marks the jobs the system prints itself (the LAN-fax
// cover sheet), 12 the watermark marker, 16 the spooler's job id.
constexpr std::uint32_t kWmPrintItemOwnJob = 11;
constexpr std::uint32_t kWmPrintItemMarker = 12;
constexpr std::uint32_t kWmPrintItemJobId = 16;
// The private block's entry of the default source.
constexpr std::uint16_t kWmPrintEntryDefaultSource = 11;
// The core-driver features the flags read.
constexpr std::int32_t kWmPrintMsOrientation = 3;
constexpr std::int32_t kWmPrintMsMirrored = 27;
constexpr std::int32_t kWmPrintMsGraphicsMode = 31;

std::int32_t WmPrintFeature(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

// Goes from the keyword to the feature number and from there to the settings' attribute. The
// callers first make sure through HasAnyAttribute that the settings hold attributes at all.
std::int32_t WmPrintOption(XDevmode& settings, const char* keyword)
{
    return settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(WmPrintFeature(keyword)));
}

// A core-driver feature's value number; "unspecified" when the DEVMODE
// cannot answer.
std::int32_t WmPrintMsValue(MsFeatureManager* manager, std::int32_t feature)
{
    // A missing manager and a TavikException end in the same value, so callers can compare the
    // result with the value they look for and need no error path. Other exception types pass
    // through.
    if (manager == nullptr) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    try {
        return manager->GetMsOptionFeatureValue(feature);
    } catch (const TavikException&) {
        return VALUE_ENUM_UNSPECIFIED;
    }
}

// The application's file name compares without regard to case.
bool WmPrintApplicationIs(const CXString& application, const char* name)
{
    return application.CompareNoCase(CXString(name)) == 0;
}

// The DEVMODE's paper fields as they were; put back when it goes.
class WmPrintPaperFields {
public:
    // The pointer is used without a test and again in the destructor, so the DEVMODE must not be
    // null and must outlive this object.
    explicit WmPrintPaperFields(DEVMODEW* devmode)
        : m_devmode(devmode),
          m_fields(devmode->dmFields),
          m_paperSize(devmode->dmPaperSize),
          m_paperWidth(devmode->dmPaperWidth),
          m_paperLength(devmode->dmPaperLength)
    {
    }
    ~WmPrintPaperFields()
    {
        m_devmode->dmFields = m_fields;
        m_devmode->dmPaperSize = m_paperSize;
        m_devmode->dmPaperWidth = m_paperWidth;
        m_devmode->dmPaperLength = m_paperLength;
    }
    // A copy would write the saved fields back a second time, perhaps over values set in between,
    // so copying is ruled out.
    WmPrintPaperFields(const WmPrintPaperFields&) = delete;
    WmPrintPaperFields& operator=(const WmPrintPaperFields&) = delete;

private:
    DEVMODEW* m_devmode;
    DWORD m_fields;
    SHORT m_paperSize;
    SHORT m_paperWidth;
    SHORT m_paperLength;
};

// A length in micrometres as tenths of a millimetre, rounded, when it fits
// a DEVMODE's 16-bit paper field.
bool WmPrintTenths(const Dimension& length, SHORT& tenths)
{
    // Rounding comes before the range test, so a length that rounds to 0 is refused as well. For
    // example, 297000 micrometres give 2970, while anything above 32767 tenths (3276.7 mm) is
    // refused and leaves the caller's variable untouched.
    const double value = std::round(length.GetValue(DU_TENTHS_OF_MILLIMETRE).GetDoubleValue());
    // Not a number, nothing, or beyond the field.
    if (!(value > 0) || value > std::numeric_limits<SHORT>::max()) {
        return false;
    }
    tenths = static_cast<SHORT>(value);
    return true;
}

}  // namespace

// The result is 0 on every path shown, whether a watermark was sent, was not wanted or failed. The
// HRESULT of PrepareJobWatermark is dropped, so a watermark problem does not stop the document.
std::int32_t WatermarkVerticalFeature::OnStartDocPost(HANDLE printer, HDC dc, IPrintCoreHelper* core,
                                                      ULONG /*inputSize*/, void* /*input*/, ULONG /*outputSize*/,
                                                      void* /*output*/)
{
    if (DriverLoadedContext::IsSpoolerContext() || printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return 0;
    }
    try {
        VirtualizedPDevJobDataMgr jobData(dc, printer);
        ByteBuffer devmode;
        // The buffer must hold at least a whole DEVMODEW before dmSize and dmDriverExtra can be
        // read from it by the next test.
        if (!jobData.GetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode, devmode) ||
            devmode.GetSize() < sizeof(DEVMODEW)) {
            return 0;
        }
        const auto* given = reinterpret_cast<const DEVMODEW*>(devmode.GetData());
        // The driver's private data follows the public part, so both lengths together must fit the
        // buffer. With dmSize 220 and dmDriverExtra 1000, a buffer of 1219 bytes is refused and
        // one of 1220 passes.
        if (std::size_t{given->dmSize} + given->dmDriverExtra > devmode.GetSize() ||
            given->dmSize < sizeof(DEVMODEW)) {
            return 0;
        }
        Initialize(printer, m_bPdlConstraints);
        PrepareJobWatermark(printer, dc, reinterpret_cast<DEVMODEW*>(devmode.GetData()), core);
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, "complugins/features/watermarkverticalfeatureprinttime",
                                                __LINE__, CXString("WatermarkVerticalFeature::OnStartDocPost"));
    }
    return 0;
}

// Fills the members that GetJobDrawFlags and the macro call work from, so it has to run before
// them. It also edits the caller's DEVMODE: the default source, and for a booklet the paper
// fields, which PrepareJobWatermark puts back through its WmPrintPaperFields object.
void WatermarkVerticalFeature::ReadJobWatermarkSettings(HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper* core)
{
    // Emptied before the first early return, so a name read for an earlier job cannot reach this
    // one's application tests.
    m_applicationName.Empty();
    XDevmode settings;
    settings.AttachDevmode(devmode);
    if (!settings.HasAnyAttribute()) {
        // This id makes PrepareJobWatermark leave before any flags are built. The other members
        // keep their former values on this path and must not be relied on.
        m_iCurrentWatermarkId = kNoWatermarkId;
        return;
    }
    const CXString name = settings.GetNewValueIdFromAttributeBytes(AttributeBytesFeatureId(wmf::kWatermark));
    m_iCurrentWatermarkId = name.IsEmpty() ? kNoWatermarkId : WideToInt(name.c_str());
    if (m_iCurrentWatermarkId == kNoWatermarkId) {
        return;
    }
    // An entry shorter than its 16 bits is not read.
    if (const ByteBuffer* source = settings.GetBytesValue(kWmPrintEntryDefaultSource);
        source != nullptr && source->GetSize() >= 2) {
        // The entry holds its low byte first: the bytes 0x07 0x01 become 0x0107, which is 263.
        devmode->dmDefaultSource = static_cast<SHORT>(source->GetData()[0] | (source->GetData()[1] << 8));
    }
    settings.GetStringValue(XDevmode::kEntryApplicationName, m_applicationName);
    m_eControllerFamily = WmPrintOption(settings, "tkdv-printer-controller-family");
    m_eJobDrawMode = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(wmf::kWatermarkDrawMode),
                                                               nullptr, VAL_BLENDED);
    m_eJobFirstPage = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(wmf::kWatermarkFirstPage),
                                                                nullptr, VAL_WM_FIRST_PAGE_ONLY_OFF);
    m_bRightHandFold = WmPrintOption(settings, "tkdv-booklet-image-order") == VAL_RIGHT_HAND_FOLD;
    // Asks at most twice, and only while no capability is known. Coming from PrepareJobWatermark
    // the flags are already nonzero, so the loop body does not run.
    for (int attempt = 0; attempt < 2 && m_ullDriverCapabilityFlags == 0; ++attempt) {
        m_ullDriverCapabilityFlags = PrintDriver::GetDriverCapability(printer, kWmPrintCapabilityMask);
    }
    std::unique_ptr<MsFeatureManager> manager;
    CreateMsFeatureManager(manager, printer, &settings, 5, core, nullptr);
    // For PCL the layout is fixed at one page per sheet without booklet, whatever the DEVMODE
    // says, so the booklet and several-pages flags stay out of GetJobDrawFlags. The graphics mode
    // is read in this branch alone, and the flags use it only for PCL.
    if ((m_ullDriverCapabilityFlags & kWmPrintPcl) != 0) {
        m_eGraphicsMode = WmPrintMsValue(manager.get(), kWmPrintMsGraphicsMode);
        m_bBooklet = false;
        m_ePageLayout = VAL_1_UP;
    } else {
        const JobLayoutSettings layout = ReadLayoutSettingsFromDevmode(printer, settings);
        m_bBooklet = layout.IsCoreBooklet();
        m_ePageLayout = layout.pageLayout;
        if (m_bBooklet) {
            // The booklet's sheet: media-size of the effective media.
            if (const std::unique_ptr<AttributeBytesIndexedList> effective =
                    settings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(wmf::kEffectiveCol))) {
                if (const std::unique_ptr<AttributeBytesIndexedList> media =
                        effective->GetCollection(AttributeBytesFeatureId(WmPrintFeature("media-col")))) {
                    Dimension width;
                    Dimension length;
                    SHORT tenthsWidth = 0;
                    SHORT tenthsLength = 0;
                    // A sheet the 16-bit fields cannot hold leaves them as they are.
                    if (media->GetPaperSizeValues(AttributeBytesFeatureId(WmPrintFeature("media-size")), width,
                                                  length) &&
                        WmPrintTenths(width, tenthsWidth) && WmPrintTenths(length, tenthsLength)) {
                        // Both lengths were converted before the first write, so the paper is
                        // changed completely or not at all. Value 256 is the user-defined paper
                        // size, and the field bits are switched to match, so that width and length
                        // count instead of a form name or size number. An A3 sheet gives 2970 and
                        // 4200.
                        devmode->dmPaperSize = 256;
                        devmode->dmPaperWidth = tenthsWidth;
                        devmode->dmPaperLength = tenthsLength;
                        devmode->dmFields &= ~(DM_FORMNAME | DM_PAPERSIZE);
                        devmode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
                    }
                }
            }
        }
    }
    m_eOrientation = WmPrintMsValue(manager.get(), kWmPrintMsOrientation);
}

// Builds the bit set for Gen5xGenerateWmPDL from the members ReadJobWatermarkSettings filled and
// from fresh reads of the DEVMODE. Later steps test bits set by earlier ones, so the order
// matters. Example: a blended PostScript job, 4-up in landscape, with no other condition met,
// gives 0x2 + 0x4 + 0x40 + 0x1000 + 0x40000 = 0x41046.
std::uint32_t WatermarkVerticalFeature::GetJobDrawFlags(HANDLE printer, HDC dc, DEVMODEW* devmode,
                                                        IPrintCoreHelper* core, std::int32_t orientation,
                                                        std::int32_t effectiveOrientation)
{
    const bool postScript = (m_ullDriverCapabilityFlags & kWmPrintPostScript) != 0;
    std::uint32_t flags = 0;
    // Foreground is the mode with no bit of its own. Any value other than blended or foreground,
    // an unspecified one included, gets 0x10.
    if (m_eJobDrawMode == VAL_BLENDED) {
        flags |= 0x2;
    } else if (m_eJobDrawMode != VAL_FOREGROUND) {
        flags |= 0x10;
    }
    if (m_eJobFirstPage == VAL_WM_FIRST_PAGE_ONLY_ON) {
        flags |= 0x20;
    }
    if (postScript) {
        // PostScript is tested first, so a driver reporting both languages gets 0x4 and not 0x8.
        flags |= 0x4;
    } else if ((m_ullDriverCapabilityFlags & kWmPrintPcl) != 0 && m_eGraphicsMode == VAL_MS_RASTER) {
        flags |= 0x8;
    }
    if (m_bBooklet) {
        flags |= 0x80;
        if (m_bRightHandFold) {
            flags |= 0x10000;
        }
    }
    // An unspecified layout counts as one page per sheet here.
    if (m_ePageLayout != VAL_1_UP && m_ePageLayout != VALUE_ENUM_UNSPECIFIED) {
        flags |= 0x40;
    }
    if (m_ePageLayout == VAL_2_UP || m_ePageLayout == VAL_6_UP) {
        flags |= 0x1000000;
    }
    XDevmode settings;
    settings.AttachDevmode(devmode);
    std::unique_ptr<MsFeatureManager> manager;
    CreateMsFeatureManager(manager, printer, &settings, 5, core, nullptr);
    if (postScript && WmPrintMsValue(manager.get(), kWmPrintMsMirrored) == VAL_TKDV_MS_PS_MIRRORED_IMAGE_MS_ON) {
        flags |= 0x8000000;
    }
    const bool held = settings.HasAnyAttribute();
    if (held && WmPrintOption(settings, "tkdv-subsequent-rotation") == VAL_SUBSEQUENT_ROTATION_ENABLE) {
        flags |= 0x2000000;
    }
    if (held && WmPrintOption(settings, "tkdv-intelligent-rotation") == VAL_INTELLIGENT_ROTATION_ENABLE) {
        flags |= 0x4000000;
    }
    // Exactly one of the three orientation bits is set. An orientation that could not be read
    // falls into the last branch and is treated like portrait.
    if (orientation == VAL_MS_LANDSCAPE) {
        flags |= 0x1000;
    } else if (orientation == VAL_MS_ROTATED_LANDSCAPE) {
        flags |= 0x2000;
    } else {
        flags |= 0x800;
    }
    // The job's data type, from the spooler's record of the job.
    std::int32_t jobId = 0;
    // The job id must be found and positive before the spooler is asked. If either step fails,
    // 0x100 stays off and the remaining flags are still built.
    if (VirtualizedPDevJobDataMgr(dc, printer).GetLongValue(kWmPrintItemJobId, jobId) && jobId > 0) {
        try {
            const PrintJobInfo info = PrintJob::GetJobInfo(printer, static_cast<DWORD>(jobId), 1);
            const JOB_INFO_1W* record = info.GetJobInfo1();
            if (record != nullptr && record->pDatatype != nullptr &&
                CXString(record->pDatatype).CompareNoCase(CXString("raw")) == 0) {
                flags |= 0x100;
            }
        } catch (const TavikException&) {
            // A job the spooler no longer knows has no data type.
        }
    }
    if (m_eControllerFamily == ControllerFamilies::kTamarack) {
        flags |= 0x8000;
    } else if (m_eControllerFamily == ControllerFamilies::kHalcyon) {
        flags |= 0x200000;
    }
    // The browser bits matter only for PostScript with several pages per sheet, so both bits must
    // have been set above before this test.
    if ((flags & 0x4) != 0 && (flags & 0x40) != 0) {
        if (WmPrintApplicationIs(m_applicationName, "IEXPLORE.EXE") ||
            WmPrintApplicationIs(m_applicationName, "IEUSER.EXE")) {
            flags |= 0x20000;
        }
        if (WmPrintApplicationIs(m_applicationName, "FIREFOX.EXE")) {
            flags |= 0x400000;
        }
    }
    // Taken from the bits already set, so this has to stay below the orientation and layout steps.
    // Rotated landscape has its own bit and does not count as landscape here.
    const bool landscape = (flags & 0x1000) != 0;
    const bool twoOrSixUp = (flags & 0x1000000) != 0;
    // All three cases need landscape. The first is a language other than PostScript, or mirrored
    // PostScript, with subsequent rotation. The second is 2-up or 6-up where the sheet is turned
    // against the page. The third is another multi-page layout where it is not: 4-up landscape
    // keeps its orientation and gets the bit. A landscape booklet at 1-up can get it only through
    // the first case.
    if ((((flags & 0x4) == 0 || (flags & 0x8000000) != 0) && landscape && (flags & 0x2000000) != 0) ||
        (orientation != effectiveOrientation && landscape && twoOrSixUp) ||
        (orientation == effectiveOrientation && (flags & 0x40) != 0 && landscape && !twoOrSixUp)) {
        flags |= 0x40000;
    }
    if (held && WmPrintOption(settings, "tkdv-margins") == VAL_TKDV_MARGINS_STANDARD) {
        flags |= 0x80000;
    }
    if (held && WmPrintOption(settings, "tkdv-honor-output-size") == VAL_HONOR_LAST_OUTPUT_SIZE_TRUE) {
        flags |= 0x800000;
    }
    if (m_ePageLayout == VAL_16_UP) {
        flags |= 0x100000;
    }
    return flags;
}

// S_OK covers both a watermark handed over and a job that needs none; E_FAIL means one was wanted
// but could not be made or delivered. The cheap tests come first, so jobs without a watermark
// leave before settings, product data and macro are touched.
HRESULT WatermarkVerticalFeature::PrepareJobWatermark(HANDLE printer, HDC dc, DEVMODEW* devmode,
                                                      IPrintCoreHelper* core)
{
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE || dc == nullptr || devmode == nullptr) {
        return S_OK;
    }
    std::int32_t orientation = VALUE_ENUM_UNSPECIFIED;
    std::int32_t effectiveOrientation = VALUE_ENUM_UNSPECIFIED;
    {
        XDevmode settings;
        settings.AttachDevmode(devmode);
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, printer, &settings, 5, core, nullptr);
        orientation = WmPrintMsValue(manager.get(), kWmPrintMsOrientation);
        effectiveOrientation = orientation;
        const std::int32_t layout = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(wmf::kPageLayout));
        if (layout == VAL_2_UP || layout == VAL_6_UP ||
            settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(wmf::kBooklet))) {
            // Two or six pages per sheet, or a booklet, turn the sheet against the page. Portrait
            // becomes landscape, and everything else, rotated landscape and unspecified included,
            // becomes portrait. GetJobDrawFlags compares the two values.
            effectiveOrientation = orientation == VAL_MS_PORTRAIT ? VAL_MS_LANDSCAPE : VAL_MS_PORTRAIT;
        }
    }
    // Must stand before ReadJobWatermarkSettings, which may write the booklet's sheet into these
    // fields. The macro is then generated with that sheet, and the old values return on every way
    // out, exceptions included.
    const WmPrintPaperFields kept(devmode);

    VirtualizedPDevJobDataMgr jobData(dc, printer);
    std::int32_t marker = 0;
    // A job without the marker, or with another value in its place, is not this feature's to mark
    // and counts as success.
    if (!jobData.GetLongValue(kWmPrintItemMarker, marker) || marker != kJobMarker) {
        return S_OK;
    }
    std::int32_t ownJob = 0;
    if (jobData.GetLongValue(kWmPrintItemOwnJob, ownJob) && ownJob != 0) {
        return S_OK;
    }
    m_ullDriverCapabilityFlags = PrintDriver::GetDriverCapability(printer, kWmPrintCapabilityMask);
    if ((m_ullDriverCapabilityFlags & (kWmPrintPostScript | kWmPrintPcl | kWmPrintPclXl)) == 0) {
        return S_OK;
    }
    ReadJobWatermarkSettings(printer, devmode, core);
    // Only positive ids go on to the macro generator; zero and negative ones end here without an
    // error.
    if (m_iCurrentWatermarkId <= 0) {
        return S_OK;
    }
    const std::uint32_t flags = GetJobDrawFlags(printer, dc, devmode, core, orientation, effectiveOrientation);

    XDevmode settings;
    settings.AttachDevmode(devmode);
    const bool held = settings.HasAnyAttribute();
    const std::int32_t jobType = held ? WmPrintOption(settings, "tkdv-job-type") : VALUE_ENUM_UNSPECIFIED;
    const CXString printerName = Printer(printer).GetPrinterName();
    if (printerName.IsEmpty()) {
        return E_FAIL;
    }
    WorkflowObject workflow;
    // The pointer is tested here because it is dereferenced twice below, for the halftone and for
    // the macro.
    const bool loaded = workflow.LoadWorkflowObject(printer) && workflow.GetProductDataObj() != nullptr;
    if (!loaded) {
        return E_FAIL;
    }
    ByteBuffer halftone;
    ByteBuffer trc;
    SIZE size{0, 0};
    // Only PCL jobs that are monochrome (dmColor 1) or faxes get a halftone. For the others both
    // buffers stay empty and the size 0 by 0, and the macro call receives them that way.
    if ((m_ullDriverCapabilityFlags & kWmPrintPcl) != 0 &&
        (devmode->dmColor == 1 || jobType == VAL_TKDV_JOB_TYPE_FAX)) {
        std::unique_ptr<MsFeatureManager> manager;
        CreateMsFeatureManager(manager, printer, &settings, 5, core, nullptr);
        try {
            PclHalftone().SelectHalftoneAndTrc(settings, halftone, printer, *workflow.GetProductDataObj(), settings,
                                               manager.get(), size, trc);
        } catch (const TavikException&) {
            // The watermark goes without a halftone of its own.
            halftone = ByteBuffer();
            trc = ByteBuffer();
            size = SIZE{0, 0};
        }
    }
    PDLMACRO* macro = Gen5xGenerateWmPDL(dc, devmode, printerName.c_str(), GetWatermarkIniPath().c_str(),
                                         m_iCurrentWatermarkId, 100, flags,
                                         static_cast<int>(m_ullDriverCapabilityFlags), size, halftone, trc,
                                         *workflow.GetProductDataObj(), held ? 1 : 0);
    if (macro == nullptr) {
        return E_FAIL;
    }
    char answer = 0;
    // The macro's own dwSize tells how many bytes are passed. ExtEscape answers with a positive
    // number on success, zero when the escape is not supported and a negative number on an error.
    const int taken = ExtEscape(dc, static_cast<int>(kWatermarkMacroEscape), static_cast<int>(macro->dwSize),
                                reinterpret_cast<LPCSTR>(macro), 1, &answer);
    // Released before the answer is judged, so the refused and the accepted macro are both freed.
    // Nothing below may use the pointer.
    Gen5xGenerateWmPDLCleanup(macro);
    if (taken <= 0) {
        TavikTrace::Write(TavikUtilities::formatString(
            "WatermarkVerticalFeature::PrepareJobWatermark: the rendering side refused the watermark (%d); the "
            "job prints without it",
            taken));
        return E_FAIL;
    }
    return S_OK;
}
