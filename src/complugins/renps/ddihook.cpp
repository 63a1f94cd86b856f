#include "complugins/renps/ddihook.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/featureservices/joblayoutsettings.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renbase/renbase.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "spooler/printjobs.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/number.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/productdata.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "win/extescape.h"
#include "complugins/renps/features/jobidentificationstamp.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/xoempdevps.h"

namespace {

constexpr const char* kDdiHookSource = "ddihook";

// Job-data items of the hooks.
constexpr std::int32_t kItemDevmode = 1;
constexpr std::int32_t kItemSpoolToFile = 5;
constexpr std::int32_t kItemJobName = 7;
constexpr std::int32_t kItemBookletMode = 8;
constexpr std::int32_t kItemEndOfJobWritten = 9;
constexpr std::int32_t kItemJobId = 16;
// The private-block entry of the job's user name.
constexpr std::uint16_t kDdiHookEntryUserName = 4;
constexpr std::int32_t kDdiHookDeviceHideJobName = 822;  // "tkdv-device-hide-job-name"
constexpr std::int32_t kItemPageNumber = 17;
constexpr std::int32_t kItemSmart2Up = 32;
constexpr std::int32_t kItemPagesWithDrawing = 48;
constexpr std::int32_t kItemRebuildEveryPage1 = 49;
constexpr std::int32_t kItemRebuildEveryPage2 = 52;

// The rows of the hook table.
enum DdiHookRow : std::size_t {
    kRowCopyBits, kRowBitBlt, kRowStretchBlt, kRowTextOut, kRowStrokePath, kRowFillPath, kRowStrokeAndFillPath,
    kRowStartPage, kRowSendPage, kRowEscape, kRowStartDoc, kRowEndDoc, kRowStretchBltROP, kRowPlgBlt,
    kRowTransparentBlt, kRowAlphaBlend, kRowGradientFill, kRowQueryDeviceSupport,
};

PDEVOBJ DdiHookDevobj(SURFOBJ* surface)
{
    return surface != nullptr ? static_cast<PDEVOBJ>(surface->dhpdev) : nullptr;
}

XOemPdevPs* DdiHookPdev(SURFOBJ* surface)
{
    const PDEVOBJ devobj = DdiHookDevobj(surface);
    return devobj != nullptr ? static_cast<XOemPdevPs*>(devobj->pdevOEM) : nullptr;
}

template <class F>
F DdiHookCore(XOemPdevPs* pdev, DdiHookRow row)
{
    return pdev != nullptr ? reinterpret_cast<F>(pdev->CoreFunction(row)) : nullptr;
}

// Bytes of the hooks' own go through the core driver's write function.
void DdiHookWrite(SURFOBJ* surface, XOemPdevPs& pdev, const char* bytes, std::size_t size)
{
    if (pdev.m_pDriverHelper != nullptr) {
        DWORD written = 0;
        pdev.m_pDriverHelper->DrvWriteSpoolBuf(DdiHookDevobj(surface), const_cast<char*>(bytes),
                                               static_cast<DWORD>(size), &written);
    }
}

void DdiHookReport(const char* hook, int line)
{
    ReportCurrentException(false, kDdiHookSource, line, hook);
}

bool DdiHookHasItem(const XOemPdevPs& pdev, std::int32_t id)
{
    ByteBuffer bytes;
    return pdev.GetBytes(id, bytes);
}

// ---- Document and page hooks ----

// The booklet mode of the job: 1 for the plug-in's booklet on the
// document's paper, 2 for the core driver's kind on the output paper, 0
// without a booklet. A booklet whose kind the driver's capabilities left
// undecided is still made outside the spooler, by the plug-in.
std::int32_t DdiHookBookletMode(const JobLayoutSettings& layout, bool spoolerContext)
{
    if (layout.ReportsBooklet()) {
        return layout.bookletKind;
    }
    return layout.alternateBooklet && !spoolerContext ? JobLayoutSettings::BK_PLUGIN : 0;
}

// Where the device hides job names, the spooler's job takes the job's name
// (the user's name and index) in place of the document's, at no set
// position.
void DdiHookHideJobName(HANDLE printer, DWORD jobId, const CXString& name)
{
    const Printer device(printer);
    const DeviceSettingsManager settings(device);
    bool hide = false;
    if (!settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kDdiHookDeviceHideJobName), &hide) || !hide) {
        return;
    }
    const PrintJobInfo info = PrintJob::GetJobInfo(printer, jobId, 1);
    const JOB_INFO_1W* record = info.GetJobInfo1();
    if (record == nullptr) {
        return;
    }
    JOB_INFO_1W changed = *record;
    std::u16string text = name.Str();
    changed.pDocument = text.data();
    changed.Position = JOB_POSITION_UNSPECIFIED;
    SetJobW(printer, jobId, 1, reinterpret_cast<BYTE*>(&changed), 0);
}

BOOL OEMStartDoc(SURFOBJ* surface, LPWSTR documentName, DWORD jobId)
{
    XOemPdevPs* pdev = DdiHookPdev(surface);
    try {
        if (pdev != nullptr) {
            pdev->m_blankPageRun = 0;
            pdev->m_psJpeg.StartDocument();
            if (jobId == 0) {
                pdev->m_bRestart = true;
            } else {
                pdev->SetLong(kItemJobId, jobId);
                const CXString document = documentName != nullptr ? CXString(documentName) : CXString();
                CXString name = document;
                const PDEVOBJ pdevobj = DdiHookDevobj(surface);
                if (pdev->m_pRenBase != nullptr && pdevobj->pPublicDM != nullptr) {
                    const std::unique_ptr<XDevmode> devmode = XDevmodeWithCachingInPdev(pdevobj, pdev);
                    pdev->m_pRenBase->GetJobNameWithIndex(name, *devmode, pdevobj->hPrinter, document);
                    CXString user;
                    devmode->GetStringValue(kDdiHookEntryUserName, user);
                    if (name.Find(user) >= 0) {
                        DdiHookHideJobName(pdevobj->hPrinter, jobId, name);
                    }
                }
                pdev->SetString(kItemJobName, name);
            }
        }
    } catch (...) {
        DdiHookReport("OEMStartDoc", __LINE__);
    }
    const auto core = DdiHookCore<PFN_DrvStartDoc>(pdev, kRowStartDoc);
    return core != nullptr ? core(surface, documentName, jobId) : FALSE;
}

BOOL OEMEndDoc(SURFOBJ* surface, FLONG flags)
{
    XOemPdevPs* pdev = DdiHookPdev(surface);
    try {
        // The watermark's end part; its prolog is due again in the next document.
        if (pdev != nullptr && pdev->m_pWatermark != nullptr) {
            pdev->m_pWatermark->WriteWatermarkEnd(DdiHookDevobj(surface));
        }
    } catch (...) {
        DdiHookReport("OEMEndDoc", __LINE__);
    }
    try {
        if (pdev != nullptr && pdev->m_bRestart && DdiHookHasItem(*pdev, kItemSpoolToFile) &&
            pdev->m_bEmfJournalingDisabled && !DdiHookHasItem(*pdev, kItemEndOfJobWritten)) {
            pdev->SetLong(kItemEndOfJobWritten, 1);
            DdiHookWrite(surface, *pdev, "\x04", 1);
        }
        if (pdev != nullptr && DdiHookDevobj(surface)->pPublicDM != nullptr) {
            XDevmode devmode(DdiHookDevobj(surface)->pPublicDM);
            CXString application;
            devmode.GetStringValue(XDevmode::kEntryApplicationName, application);
            if (application.CompareNoCase(CXString("excel.exe")) == 0 && pdev->m_bRestart) {
                const std::int32_t layout = devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(215));
                if ((layout != 7240 && layout != 5001) || !pdev->m_bEmfJournalingDisabled) {
                    static const char kFinalPage[] =
                        "finalpage\rPscript_WinNT_Incr dup /terminate get exec\rehsave restore\r";
                    DdiHookWrite(surface, *pdev, kFinalPage, sizeof kFinalPage - 1);
                }
                std::int32_t booklet = 0;
                const bool bookletOff = !pdev->GetLong(kItemBookletMode, booklet) || booklet == 0;
                if (bookletOff || !pdev->m_bEmfJournalingDisabled) {
                    static const char kEndOfJob[] = "\x1b%-12345X@PJL EOJ\r\x1b%-12345X";
                    DdiHookWrite(surface, *pdev, kEndOfJob, sizeof kEndOfJob - 1);
                }
            }
        }
    } catch (...) {
        DdiHookReport("OEMEndDoc", __LINE__);
    }
    const auto core = DdiHookCore<PFN_DrvEndDoc>(pdev, kRowEndDoc);
    const BOOL result = core != nullptr ? core(surface, flags) : FALSE;
    try {
        if (pdev != nullptr) {
            pdev->m_psJpeg.EndDocument(DdiHookDevobj(surface));
        }
    } catch (...) {
        DdiHookReport("OEMEndDoc", __LINE__);
    }
    try {
        if (pdev != nullptr) {
            // The job's final write for the spool writer: straight to the
            // stream, past the re-encoder's page buffer.
            if (DdiHookHasItem(*pdev, kItemSpoolToFile) && !DdiHookHasItem(*pdev, kItemEndOfJobWritten)) {
                pdev->SetLong(kItemEndOfJobWritten, 1);
                pdev->m_psJpeg.WriteDataToPrinter(DdiHookDevobj(surface), "\x04", 1);
            }
        }
    } catch (...) {
        DdiHookReport("OEMEndDoc", __LINE__);
    }
    // A usage record that cannot be sent is reported; the job's state is
    // still reset below, so that the next document starts clean.
    try {
        if (pdev != nullptr) {
            pdev->SendJobTelemetry(DdiHookDevobj(surface)->hPrinter, DdiHookDevobj(surface)->pPublicDM);
        }
    } catch (...) {
        DdiHookReport("OEMEndDoc", __LINE__);
    }
    try {
        if (pdev != nullptr) {
            // Only the job's DEVMODE stays for the next document.
            ByteBuffer devmode;
            const bool hasDevmode = pdev->GetBytes(kItemDevmode, devmode);
            pdev->clear();
            if (hasDevmode) {
                pdev->SetBytes(kItemDevmode, devmode);
            }
            pdev->m_insertionList.Reset();
            pdev->m_blankPageRun = 0;
            pdev->m_jobPageCount = 0;
            pdev->m_rotation = PageRotationState();
            pdev->m_bRestart = false;
        }
    } catch (...) {
        DdiHookReport("OEMEndDoc", __LINE__);
    }
    return result;
}

BOOL OEMStartPage(SURFOBJ* surface)
{
    XOemPdevPs* pdev = DdiHookPdev(surface);
    try {
        if (pdev != nullptr) {
            pdev->m_blankPageRun += 1;
            pdev->m_jobPageCount += 1;
            if (pdev->m_psJpeg.IsActive()) {
                pdev->m_psJpeg.ProcessAndSendBufferedPageData(DdiHookDevobj(surface), false);
            }
            pdev->m_psJpeg.m_imageDepth = 0;
            pdev->m_psJpeg.SetDiverting();
            const PDEVOBJ pdevobj = DdiHookDevobj(surface);
            if (pdevobj->pPublicDM != nullptr) {
                XDevmode plain(pdevobj->pPublicDM);
                const std::unique_ptr<MsFeatureManager> manager =
                    CreateMsFeatureManager(pdevobj->hPrinter, plain, pdev->m_pCoreHelper);
                if (manager != nullptr) {
                    if (pdev->m_jobPageCount == 1) {
                        DdiHookPrepareFirstPage(pdevobj, *pdev, plain, *manager);
                    }
                    DdiHookTrackCollatedSet(pdevobj, *pdev, plain, *manager);
                }
            }
            pdev->SetLong(kItemPageNumber, pdev->m_jobPageCount);
            // The first page takes the spooler job's client job data.
            std::int32_t jobId = 0;
            if (pdev->m_jobPageCount == 1 && pdev->GetLong(kItemJobId, jobId) && jobId != 0) {
                const ClientJobDataReaderWriter data(DdiHookDevobj(surface)->hPrinter, static_cast<DWORD>(jobId));
                ClientJobDataVerticalFeature::CopyJobDataToPdev(data, *pdev);
            }
            if (DdiHookDevobj(surface)->pPublicDM != nullptr) {
                // Read on every page: decoded again only when the DEVMODE changed.
                const AttributeBytesReader& devmode = PageDevmodeSettings(*DdiHookDevobj(surface)->pPublicDM, *pdev);
                pdev->SetLong(kItemBookletMode,
                              DdiHookBookletMode(ReadLayoutSettingsFromDevmode(DdiHookDevobj(surface)->hPrinter, devmode),
                                                 DriverLoadedContext::IsSpoolerContext()));
                const bool smart2Up =
                    devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(215)) == 7241 &&
                    devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(799)) == 9795;
                pdev->SetLong(kItemSmart2Up, smart2Up ? 1 : 0);
            }
            std::int32_t every1 = 0;
            std::int32_t every2 = 0;
            pdev->GetLong(kItemRebuildEveryPage1, every1);
            pdev->GetLong(kItemRebuildEveryPage2, every2);
            if (every1 != 0 || every2 != 0) {
                pdev->m_insertionList.SetState(PdlInsertionList::kStateRebuild);
            }
        }
    } catch (...) {
        DdiHookReport("OEMStartPage", __LINE__);
    }
    const auto core = DdiHookCore<PFN_DrvStartPage>(pdev, kRowStartPage);
    const BOOL result = core != nullptr ? core(surface) : FALSE;
    if (pdev != nullptr) {
        pdev->m_bRestart = false;
    }
    return result;
}

BOOL OEMSendPage(SURFOBJ* surface)
{
    XOemPdevPs* pdev = DdiHookPdev(surface);
    try {
        if (pdev != nullptr) {
            pdev->SetLong(kItemPagesWithDrawing, pdev->m_jobPageCount - pdev->m_blankPageRun);
        }
    } catch (...) {
        DdiHookReport("OEMSendPage", __LINE__);
    }
    // The watermark's send-page pass, then the stamp on top of it all.
    try {
        if (pdev != nullptr && pdev->m_pWatermark != nullptr) {
            pdev->m_pWatermark->IsWatermarkForPage(DdiHookDevobj(surface), *pdev,
                                                   renps::WatermarkVerticalFeature::kPassSendPage);
        }
    } catch (...) {
        DdiHookReport("OEMSendPage", __LINE__);
    }
    try {
        if (pdev != nullptr) {
            jobidentificationstamp::WriteJobIdentificationStamp(DdiHookDevobj(surface), *pdev);
        }
    } catch (...) {
        DdiHookReport("OEMSendPage", __LINE__);
    }
    const auto core = DdiHookCore<PFN_DrvSendPage>(pdev, kRowSendPage);
    const BOOL result = core != nullptr ? core(surface) : FALSE;
    try {
        if (pdev != nullptr && pdev->m_psJpeg.IsActive()) {
            pdev->m_psJpeg.ProcessAndSendBufferedPageData(DdiHookDevobj(surface), false);
        }
    } catch (...) {
        DdiHookReport("OEMSendPage", __LINE__);
    }
    return result;
}

// ---- Escapes ----

// A length in points read from an injection: finite, positive and no
// larger than any page.
bool DdiHookIsPageLength(double points)
{
    return std::isfinite(points) && points > 0 && points <= 200.0 * 72;
}

// Recorded for the page (0: every page), and traced.
void DdiHookRecordPageSize(XOemPdevPs& pdev, std::uint16_t page, double width, double height)
{
    pdev.m_insertionList.SetPageCustomSize(page, width, height);
    if (TavikTrace::IsEnabled()) {
        char line[128];
        std::snprintf(line, sizeof line, "RenPS: page %u takes the page size %.2f by %.2f points",
                      static_cast<unsigned>(page), width, height);
        TavikTrace::Write(CXString(line));
    }
}

// The page size an injection names, recorded for the record's page.
void DdiHookRecordInjectedPageSize(XOemPdevPs& pdev, ULONG inputSize, const void* input)
{
    if (input == nullptr || inputSize < sizeof(PSINJECTDATA)) {
        return;
    }
    PSINJECTDATA record;
    std::memcpy(&record, input, sizeof record);
    if (record.InjectionPoint != 16 && record.InjectionPoint != 17 && record.InjectionPoint != 101 &&
        record.InjectionPoint != 102) {
        return;
    }
    // A copy with a terminator, so no search runs past the input.
    std::string text(static_cast<const char*>(input), inputSize);
    const std::size_t start = sizeof(PSINJECTDATA);
    const std::size_t custom = text.find("*CustomPageSize", start);
    if (custom != std::string::npos) {
        const std::size_t yes = custom + 15 <= text.size() ? text.find("True", custom + 15) : std::string::npos;
        double width = 0;
        double height = 0;
        if (yes != std::string::npos && std::sscanf(text.c_str() + yes + 4, "%lf %lf", &width, &height) == 2 &&
            DdiHookIsPageLength(width) && DdiHookIsPageLength(height)) {
            DdiHookRecordPageSize(pdev, record.PageNumber, width, height);
        }
        return;
    }
    const std::size_t named = text.find("*PageSize", start);
    if (named == std::string::npos) {
        return;
    }
    char name[41] = {};
    if (std::sscanf(text.c_str() + named + 9, "%40s", name) != 1) {
        return;
    }
    const PageSizeDictionary sizes(nullptr, true);
    for (const auto type : {DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD, DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE}) {
        for (const PageSizeDictionaryEntry* entry : sizes.GetPageSizeEntryRefs(type)) {
            if (entry->GetAdobeNameString() == CXString(name)) {
                DdiHookRecordPageSize(pdev, record.PageNumber, entry->GetWidth().GetDoubleValue(DU_POINTS, 3, 0),
                                      entry->GetLength().GetDoubleValue(DU_POINTS, 3, 0));
                return;
            }
        }
    }
}

// The rotation decision for the page to come: the job page count is
// raised for the readers and lowered again, whatever they do.
bool DdiHookRotatePage(SURFOBJ* surface, XOemPdevPs& pdev)
{
    struct PageAhead {
        XOemPdevPs& pdev;
        explicit PageAhead(XOemPdevPs& of) : pdev(of) { ++pdev.m_jobPageCount; }
        ~PageAhead() { --pdev.m_jobPageCount; }
    } ahead(pdev);
    if (pdev.m_pProductData == nullptr) {
        return false;
    }
    PDEVOBJ devobj = DdiHookDevobj(surface);
    const std::unique_ptr<XDevmode> devmode = XDevmodeWithCachingInPdev(devobj, &pdev);
    const std::unique_ptr<MsFeatureManager> manager =
        CreateMsFeatureManager(devobj->hPrinter, *devmode, pdev.m_pCoreHelper);
    if (manager == nullptr) {
        return false;
    }
    pdev.m_rotation.pageNumber = pdev.m_jobPageCount;
    return pdev.m_pProductData->IsTKPTSupported()
               ? IsRotate180RequiredForTkpt(*pdev.m_pProductData, *devmode, *manager, pdev, pdev.m_rotation,
                                            devobj->hPrinter)
               : IsRotate180Required(*pdev.m_pProductData, *devmode, *manager, pdev, pdev.m_rotation,
                                     devobj->hPrinter, false);
}

ULONG OEMEscape(SURFOBJ* surface, ULONG escape, ULONG inputSize, PVOID input, ULONG outputSize, PVOID output)
{
    XOemPdevPs* pdev = DdiHookPdev(surface);
    std::int32_t result = E_NOTIMPL;
    try {
        if (pdev != nullptr) {
            if (escape == QUERYESCSUPPORT) {
                DWORD asked = 0;
                if (input != nullptr && inputSize >= sizeof asked) {
                    std::memcpy(&asked, input, sizeof asked);
                }
                if (pdev->m_bHidePostScriptEscapes && input != nullptr && inputSize >= sizeof asked &&
                    IsRenPsHiddenPostScriptEscape(asked)) {
                    return 0;
                }
            } else if (escape == POSTSCRIPT_INJECTION) {
                DdiHookRecordInjectedPageSize(*pdev, inputSize, input);
            } else if (escape == 0xA5840559 && output != nullptr && outputSize >= 1) {
                *static_cast<std::uint8_t*>(output) = 2;
                return 1;
            } else if (escape == 0xF4357631) {
                return 2;
            } else if (escape == 0xF4357632) {
                return pdev->m_bEmfJournalingDisabled ? 1 : 0;
            } else if (escape == XOemPdevPs::kEscapeRotatePage) {
                return DdiHookRotatePage(surface, *pdev) ? 1 : 0;
            } else if (escape >= XOemPdevPs::kEscapeFirstPrivate) {
                result = pdev->HandleJobDataEscape(escape, inputSize, input, outputSize, output);
                if (result == E_NOTIMPL) {
                    const std::unique_ptr<XDevmode> devmode = XDevmodeWithCachingInPdev(DdiHookDevobj(surface), pdev);
                    result = HandleSettingsQueryEscape(*devmode, pdev, escape, inputSize, input, outputSize, output);
                }
                if (result == E_NOTIMPL && pdev->m_pWatermark != nullptr) {
                    result = pdev->m_pWatermark->HandleWatermarkEscape(DdiHookDevobj(surface), pdev, escape, inputSize,
                                                                       input, outputSize, output);
                }
                if (result == E_NOTIMPL && pdev->m_pLanFax != nullptr) {
                    result = pdev->m_pLanFax->HandleLanFaxEscape(DdiHookDevobj(surface), pdev, escape, inputSize,
                                                                 input, outputSize, output);
                }
            }
        }
    } catch (...) {
        DdiHookReport("OEMEscape", __LINE__);
        result = E_NOTIMPL;
    }
    if (result != E_NOTIMPL) {
        return static_cast<ULONG>(result);
    }
    const auto core = DdiHookCore<PFN_DrvEscape>(pdev, kRowEscape);
    return core != nullptr ? core(surface, escape, inputSize, input, outputSize, output) : 0;
}

// ---- Image, drawing and pass-through hooks ----

// The image hooks bracket the core's call with the re-encoder's two marker
// lines (only at the outermost level, and only for images it can take).
template <class F, class... A>
BOOL DdiHookImage(DdiHookRow row, SURFOBJ* destination, SURFOBJ* source, A... arguments)
{
    XOemPdevPs* pdev = DdiHookPdev(destination);
    const auto core = DdiHookCore<F>(pdev, row);
    if (core == nullptr) {
        return FALSE;
    }
    pdev->m_psJpeg.WriteImageMarker(DdiHookDevobj(destination), pdev->m_pDriverHelper, source, true);
    pdev->m_blankPageRun = 0;
    pdev->m_psJpeg.m_imageDepth += 1;
    const BOOL result = core(destination, arguments...);
    pdev->m_psJpeg.m_imageDepth -= 1;
    pdev->m_psJpeg.WriteImageMarker(DdiHookDevobj(destination), pdev->m_pDriverHelper, source, false);
    return result;
}

template <class F, class... A>
BOOL DdiHookDrawing(DdiHookRow row, SURFOBJ* surface, A... arguments)
{
    XOemPdevPs* pdev = DdiHookPdev(surface);
    const auto core = DdiHookCore<F>(pdev, row);
    if (core == nullptr) {
        return FALSE;
    }
    pdev->m_blankPageRun = 0;
    return core(surface, arguments...);
}

BOOL OEMCopyBits(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect, POINTL* srcPoint)
{
    return DdiHookImage<PFN_DrvCopyBits>(kRowCopyBits, dst, src, src, clip, xlate, dstRect, srcPoint);
}

BOOL OEMStretchBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                   COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, RECTL* dstRect, RECTL* srcRect,
                   POINTL* maskPoint, ULONG mode)
{
    return DdiHookImage<PFN_DrvStretchBlt>(kRowStretchBlt, dst, src, src, mask, clip, xlate, colorAdjustment,
                                           halftoneOrigin, dstRect, srcRect, maskPoint, mode);
}

BOOL OEMStretchBltROP(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, RECTL* dstRect, RECTL* srcRect,
                      POINTL* maskPoint, ULONG mode, BRUSHOBJ* brush, DWORD rop4)
{
    return DdiHookImage<PFN_DrvStretchBltROP>(kRowStretchBltROP, dst, src, src, mask, clip, xlate, colorAdjustment,
                                              halftoneOrigin, dstRect, srcRect, maskPoint, mode, brush, rop4);
}

BOOL OEMBitBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect,
               POINTL* srcPoint, POINTL* maskPoint, BRUSHOBJ* brush, POINTL* brushOrigin, ROP4 rop4)
{
    return DdiHookDrawing<PFN_DrvBitBlt>(kRowBitBlt, dst, src, mask, clip, xlate, dstRect, srcPoint, maskPoint,
                                         brush, brushOrigin, rop4);
}

BOOL OEMTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix)
{
    return DdiHookDrawing<PFN_DrvTextOut>(kRowTextOut, surface, text, font, clip, extra, opaque, foreground,
                                          opaqueBrush, origin, mix);
}

BOOL OEMStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                   POINTL* brushOrigin, LINEATTRS* line, MIX mix)
{
    return DdiHookDrawing<PFN_DrvStrokePath>(kRowStrokePath, surface, path, clip, xform, brush, brushOrigin, line,
                                             mix);
}

BOOL OEMFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin, MIX mix,
                 FLONG options)
{
    return DdiHookDrawing<PFN_DrvFillPath>(kRowFillPath, surface, path, clip, brush, brushOrigin, mix, options);
}

BOOL OEMStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brushOrigin, MIX mix, FLONG options)
{
    return DdiHookDrawing<PFN_DrvStrokeAndFillPath>(kRowStrokeAndFillPath, surface, path, clip, xform, stroke, line,
                                                    fill, brushOrigin, mix, options);
}

BOOL OEMPlgBlt(SURFOBJ* dst, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
               COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, POINTFIX* corners, RECTL* srcRect,
               POINTL* maskPoint, ULONG mode)
{
    return DdiHookDrawing<PFN_DrvPlgBlt>(kRowPlgBlt, dst, src, mask, clip, xlate, colorAdjustment, halftoneOrigin,
                                         corners, srcRect, maskPoint, mode);
}

BOOL OEMTransparentBlt(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect, RECTL* srcRect,
                       ULONG transparentColor, ULONG reserved)
{
    return DdiHookDrawing<PFN_DrvTransparentBlt>(kRowTransparentBlt, dst, src, clip, xlate, dstRect, srcRect,
                                                 transparentColor, reserved);
}

BOOL OEMAlphaBlend(SURFOBJ* dst, SURFOBJ* src, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* dstRect, RECTL* srcRect,
                   BLENDOBJ* blend)
{
    return DdiHookDrawing<PFN_DrvAlphaBlend>(kRowAlphaBlend, dst, src, clip, xlate, dstRect, srcRect, blend);
}

BOOL OEMGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices, ULONG vertexCount,
                     PVOID mesh, ULONG meshCount, RECTL* extents, POINTL* ditherOrigin, ULONG mode)
{
    return DdiHookDrawing<PFN_DrvGradientFill>(kRowGradientFill, surface, clip, xlate, vertices, vertexCount, mesh,
                                               meshCount, extents, ditherOrigin, mode);
}

BOOL OEMQueryDeviceSupport(SURFOBJ* surface, XLATEOBJ* xlate, XFORMOBJ* xform, ULONG type, ULONG inputSize,
                           PVOID input, ULONG outputSize, PVOID output)
{
    const auto core = DdiHookCore<PFN_DrvQueryDeviceSupport>(DdiHookPdev(surface), kRowQueryDeviceSupport);
    return core != nullptr ? core(surface, xlate, xform, type, inputSize, input, outputSize, output) : FALSE;
}

template <class F>
PFN DdiHookEntry(F function)
{
    return reinterpret_cast<PFN>(function);
}

}  // namespace

DRVFN* RenPsHookTable()
{
    static DRVFN table[kRenPsHookCount] = {
        {INDEX_DrvCopyBits, DdiHookEntry(&OEMCopyBits)},
        {INDEX_DrvBitBlt, DdiHookEntry(&OEMBitBlt)},
        {INDEX_DrvStretchBlt, DdiHookEntry(&OEMStretchBlt)},
        {INDEX_DrvTextOut, DdiHookEntry(&OEMTextOut)},
        {INDEX_DrvStrokePath, DdiHookEntry(&OEMStrokePath)},
        {INDEX_DrvFillPath, DdiHookEntry(&OEMFillPath)},
        {INDEX_DrvStrokeAndFillPath, DdiHookEntry(&OEMStrokeAndFillPath)},
        {INDEX_DrvStartPage, DdiHookEntry(&OEMStartPage)},
        {INDEX_DrvSendPage, DdiHookEntry(&OEMSendPage)},
        {INDEX_DrvEscape, DdiHookEntry(&OEMEscape)},
        {INDEX_DrvStartDoc, DdiHookEntry(&OEMStartDoc)},
        {INDEX_DrvEndDoc, DdiHookEntry(&OEMEndDoc)},
        {INDEX_DrvStretchBltROP, DdiHookEntry(&OEMStretchBltROP)},
        {INDEX_DrvPlgBlt, DdiHookEntry(&OEMPlgBlt)},
        {INDEX_DrvTransparentBlt, DdiHookEntry(&OEMTransparentBlt)},
        {INDEX_DrvAlphaBlend, DdiHookEntry(&OEMAlphaBlend)},
        {INDEX_DrvGradientFill, DdiHookEntry(&OEMGradientFill)},
        {INDEX_DrvQueryDeviceSupport, DdiHookEntry(&OEMQueryDeviceSupport)},
    };
    return table;
}

bool IsRenPsHiddenPostScriptEscape(ULONG escape)
{
    static const ULONG kHidden[] = {PASSTHROUGH,          GETTECHNOLOGY,           EPSPRINTING,
                                    POSTSCRIPT_DATA,      POSTSCRIPT_IGNORE,       OPENCHANNEL,
                                    DOWNLOADHEADER,       CLOSECHANNEL,            POSTSCRIPT_PASSTHROUGH,
                                    ENCAPSULATED_POSTSCRIPT, POSTSCRIPT_IDENTIFY, POSTSCRIPT_INJECTION,
                                    GET_PS_FEATURESETTING, SPCLPASSTHROUGH2};
    for (ULONG hidden : kHidden) {
        if (hidden == escape) {
            return true;
        }
    }
    return false;
}
