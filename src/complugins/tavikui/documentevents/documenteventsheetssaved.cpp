// The sheets a job saved by printing several pages on a sheet and on both
// sides, counted at the end of the document into the user's total.
#include <algorithm>
#include <cmath>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"

namespace {

constexpr std::uint32_t kItemJobIdentifierForSheets = 16;
constexpr std::uint32_t kItemPagesWithContent = 48;
constexpr std::uint32_t kItemPageCount = 17;

struct SheetsLayout {
    const char* value;
    int pagesPerSheet;
};
constexpr SheetsLayout kSheetsLayouts[] = {{"2-up", 2}, {"4-up", 4}, {"6-up", 6}, {"9-up", 9}, {"16-up", 16}};

std::int32_t SheetsFeature(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

bool SheetsOptionIs(XDevmode& devmode, const char* feature, const char* value)
{
    const FeatureId id{CXString(feature)};
    if (!ValueId::DoesValueIdExist(id, CXString(value))) {
        return false;
    }
    bool found = false;
    const std::int32_t current =
        devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(SheetsFeature(feature)), &found);
    return found && current == static_cast<std::int32_t>(ValueId(id, CXString(value)).GetValueEnum());
}

// The printer's name as a registry key names it: no backslashes.
CXString SheetsPrinterKeyName(const CXString& printer)
{
    std::u16string name = printer.Str();
    std::replace(name.begin(), name.end(), u'\\', u',');
    return CXString(name.c_str());
}

}  // namespace

std::int32_t ComputeSheetsSaved(const SheetsSavedJob& job)
{
    int printed = job.pages;
    if (job.rangeLower > 0 || job.rangeUpper > 0) {
        const int lower = std::clamp(job.rangeLower, 1, job.pages);
        const int upper = std::clamp(job.rangeUpper, 1, job.pages);
        printed = upper - std::min(upper, lower) + 1;
    }
    const int perSheet = job.pagesPerSheet > 1 ? job.pagesPerSheet : 1;
    long sheets = std::max(1L, std::lround(static_cast<double>(printed) / perSheet));
    if (sheets > 1 && job.duplex) {
        sheets = std::lround(static_cast<double>(sheets) * 0.5);
    }
    std::int32_t saved = static_cast<std::int32_t>((printed - sheets) * job.copies);
    if (job.noStartSheet) {
        saved += 1;
    }
    return saved;
}

bool TavikUI::AddSheetsSaved(HANDLE printer, VirtualizedPDevJobDataMgr& jobData, XDevmode& devmode)
{
    std::int32_t jobId = 0;
    std::int32_t pages = 0;
    jobData.GetLongValue(kItemJobIdentifierForSheets, jobId);
    jobData.GetLongValue(kItemPagesWithContent, pages);
    if (pages < 1) {
        jobData.GetLongValue(kItemPageCount, pages);
    }
    if (pages <= 0 && jobId > 0) {
        DWORD needed = 0;
        GetJobW(printer, static_cast<DWORD>(jobId), 2, nullptr, 0, &needed);
        std::vector<BYTE> record(needed);
        if (needed != 0 && GetJobW(printer, static_cast<DWORD>(jobId), 2, record.data(), needed, &needed)) {
            const auto* job = reinterpret_cast<const JOB_INFO_2W*>(record.data());
            pages = static_cast<std::int32_t>(job->TotalPages + job->PagesPrinted);
        }
    }
    if (pages <= 0) {
        return false;
    }
    SheetsSavedJob job;
    job.pages = pages;
    for (const SheetsLayout& layout : kSheetsLayouts) {
        if (SheetsOptionIs(devmode, "tkdv-page-layout", layout.value)) {
            job.pagesPerSheet = layout.pagesPerSheet;
        }
    }
    const DEVMODEW* publicPart = devmode.GetDevmode();
    job.duplex = publicPart != nullptr && (publicPart->dmDuplex == 2 || publicPart->dmDuplex == 3);
    job.copies = publicPart != nullptr ? publicPart->dmCopies : 1;
    if (SheetsOptionIs(devmode, "tkdv-copies-selection", "Override-Application-Copies")) {
        bool found = false;
        const std::int32_t copies =
            devmode.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(SheetsFeature("copies")), &found);
        if (found && copies != 0) {
            job.copies = copies;
        }
    }
    job.noStartSheet = SheetsOptionIs(devmode, "job-sheets", "none");
    const std::int32_t saved = ComputeSheetsSaved(job);
    if (saved == 0) {
        return true;
    }
    // The spooler's own total (a file beside the driver's data) is not kept
    // here: only an application adds to the user's count.
    if (DriverLoadedContext::IsSpoolerContext()) {
        return true;
    }
    User user(CXString("PrinterDriver"));
    const CXString key = CXString("Brindleway\\") + SheetsPrinterKeyName(Printer(printer).GetPrinterName());
    user.StoreUserDataLongInRegistry(key, CXString("SheetsSaved"),
                                     user.GetUserDataLongFromRegistry(key, CXString("SheetsSaved"), 0) + saved);
    return true;
}
