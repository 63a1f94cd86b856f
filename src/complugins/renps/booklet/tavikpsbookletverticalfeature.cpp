/*
 * Turns a finished spool file into its booklet or smart 2-up form. ImposeSpooledFile reads both
 * modes from the device object, has FillBookletMakerParams translate job items, DEVMODE fields and
 * attribute bytes into one parameter record, and hands that record to RunBookletMaker. The maker
 * writes to a separate temporary file, which replaces the spool file only when it is complete; a
 * failure on the way leaves the job to print unimposed. Lengths come in as tenths of a millimetre
 * or micrometres and go out as points, creep as tenths of a point. The device object's m_bRestart
 * flag is cleared after a successful replacement.
 */
#include "complugins/renps/booklet/tavikpsbookletverticalfeature.h"

#include <array>
#include <cstdio>

#include "complugins/devmode/xdevmode.h"
#include "complugins/renps/settings/printablearea.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/trace.h"
#include "win/fileapi.h"
#include "win/wstdio.h"

namespace {

// Different kinds of number share this list: items read from the device object (8, 20 and 32),
// attribute ids looked up in the settings or the device's options, and values that those reads are
// compared with, such as 8010 for attribute 813.
constexpr std::int32_t kBookletItemMode = 8;
constexpr std::int32_t kBookletItemTurn = 20;
constexpr std::int32_t kBookletItemSmart2Up = 32;
constexpr std::int32_t kBookletJobType = 36;
constexpr std::int32_t kBookletNormalPrint = 7890;
constexpr std::int32_t kBookletInstalledOptions = 926;
constexpr std::int32_t kBookletJobStorage = 267;
constexpr std::int32_t kBookletSdCard = 8313;
constexpr std::int32_t kBookletSubsequentRotation = 950;
constexpr std::int32_t kBookletSubsequentRotationEnable = 10240;
constexpr std::int32_t kBookletMargins = 813;
constexpr std::int32_t kBookletMarginsUnspecified = 5001;
constexpr std::int32_t kBookletMarginsStandard = 8010;
constexpr std::int32_t kBookletGutter = 312;
constexpr std::int32_t kBookletCreep = 313;
constexpr std::int32_t kBookletImageOrder = 51;
constexpr std::int32_t kBookletRightHandFold = 5461;
constexpr std::int32_t kBookletOutlines = 217;
constexpr std::int32_t kBookletOutlinesOn = 7610;
constexpr std::int32_t kBookletModeOutputPaper = 2;
constexpr std::int32_t kBookletEffectiveCol = 477;
constexpr std::int32_t kBookletMediaCol = 210;
constexpr std::int32_t kBookletMediaSize = 164;
const char kBookletEndOfJob[] = "\x1b%-12345X@PJL EOJ\r\x1b%-12345X";

void BookletTrace(const CXString& text)
{
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(text);
    }
}

// An item the device object does not hold reads as 0, the same as one stored as 0, so an unset
// mode counts as off.
std::int32_t BookletItem(const XOemPdev& pdev, std::int32_t id)
{
    std::int32_t value = 0;
    return pdev.GetLong(id, value) ? value : 0;
}

// Micrometres to points, rounded as the settings' lengths are.
std::int32_t BookletPoints(double micrometres, double perPoint)
{
    // The cast drops the fraction, so adding 0.499999 rounds to the nearest unit with an exact
    // half going down: 3175 gives 9.499999 and so 9. perPoint scales the unit: with 10 the result
    // is in tenths of a point, and 1411 gives 39.997 + 0.499999, so 40, which is 4 points.
    return static_cast<std::int32_t>(micrometres * 72.0 / 25400.0 * perPoint + 0.499999);
}

// The media size of the effective collection's media collection, in points.
bool BookletOutputPaper(const XDevmode& settings, std::int32_t& width, std::int32_t& length)
{
    const std::unique_ptr<AttributeBytesIndexedList> effective =
        settings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kBookletEffectiveCol));
    const std::unique_ptr<AttributeBytesIndexedList> media =
        effective != nullptr ? effective->GetCollection(AttributeBytesFeatureId(kBookletMediaCol)) : nullptr;
    Dimension x;
    Dimension y;
    // Either collection may be absent, and the size too; the result is then false, with width and
    // length left as the caller set them.
    if (media == nullptr || !media->GetPaperSizeValues(AttributeBytesFeatureId(kBookletMediaSize), x, y)) {
        return false;
    }
    width = x.GetValue(DU_POINTS).GetIntValue(0.499999);
    length = y.GetValue(DU_POINTS).GetIntValue(0.499999);
    return true;
}

}  // namespace

std::int32_t TavikPsBookletVerticalFeature::GetBookletMode(const XOemPdev& pdev) const
{
    return BookletItem(pdev, kBookletItemMode);
}

std::int32_t TavikPsBookletVerticalFeature::GetSmart2UpMode(const XOemPdev& pdev) const
{
    return BookletItem(pdev, kBookletItemSmart2Up);
}

void TavikPsBookletVerticalFeature::FillBookletMakerParams(ProductData* product, PDEVOBJ pdevobj,
                                                           std::int32_t booklet, std::int32_t smart,
                                                           BookletMakerParams& params) const
{
    params.booklet = booklet != 0 ? 1 : 0;
    // Booklet wins when both modes are set, so the maker is never asked for both at once.
    params.smart2Up = smart != 0 && booklet == 0 ? 1 : 0;
    params.pageletsPerSide = 2;
    params.collate = 0;
    params.sizeFromDevmode = 1;
    const XOemPdev* pdev = pdevobj != nullptr ? static_cast<const XOemPdev*>(pdevobj->pdevOEM) : nullptr;
    params.sheetTurn = pdev == nullptr || BookletItem(*pdev, kBookletItemTurn) == 0 ? 1 : 0;
    params.pageletTurn = 0;
    // Without a DEVMODE only the fields above are filled in; sheet size, margins and the rest keep
    // what the record already held.
    if (pdevobj == nullptr || pdevobj->pPublicDM == nullptr) {
        return;
    }
    DEVMODEW* dm = pdevobj->pPublicDM;
    XDevmode settings(dm);
    const std::int32_t jobType = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kBookletJobType));
    // Driver collation is decided only for a product that requires it and a job of type 7890.
    // storage stays 0 without a printer handle or an installed-options collection, and since 0
    // differs from 8313 the driver then makes the collated copies.
    if (product != nullptr && product->IsModelRequireDriverCollation() && jobType == kBookletNormalPrint) {
        std::int32_t storage = 0;
        if (pdevobj->hPrinter != nullptr) {
            const DeviceSettingsManager device{Printer(pdevobj->hPrinter)};
            const std::unique_ptr<AttributeBytesIndexedList> options =
                device.GetAttributeBytesIndexedListRef().GetCollection(AttributeBytesFeatureId(kBookletInstalledOptions));
            if (options != nullptr) {
                storage = options->GetOptionValue(AttributeBytesFeatureId(kBookletJobStorage));
            }
        }
        params.driverCollation = storage != kBookletSdCard ? 1 : 0;
    }
    params.duplex = dm->dmDuplex;
    params.subsequentRotation =
        settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kBookletSubsequentRotation)) ==
                kBookletSubsequentRotationEnable
            ? 1
            : 0;
    // The bound is exclusive: with dmDuplex 1 a smart 2-up job is undone for 1 page, otherwise for
    // 1 or 2 pages.
    params.smartUndoThreshold = dm->dmDuplex == 1 ? 2 : 3;
    params.copies = dm->dmCopies;
    // DEVMODE gives tenths of a millimetre, 254 to the inch, and adding 127 rounds to the nearest
    // point: a width of 2159 gives (155448 + 127) / 254 = 612.
    params.sheetWidth = (dm->dmPaperWidth * 72 + 127) / 254;
    params.sheetLength = (dm->dmPaperLength * 72 + 127) / 254;
    // Mode 2 lays the pages on the output paper of the job's settings when
    // they name one; without it the DEVMODE's paper stays the sheet.
    std::int32_t width = 0;
    std::int32_t length = 0;
    if (booklet == kBookletModeOutputPaper && BookletOutputPaper(settings, width, length)) {
        params.sizeFromDevmode = 0;
        params.sheetWidth = width;
        params.sheetLength = length;
    }
    // The output paper is a custom size when the device's paper list lacks
    // it (a printer without a cached list counts it as one of its papers).
    const XPSInsertionCode sizes(nullptr);
    params.customSize = sizes.GetOutputAndDocumentPageSizes(pdevobj->hPrinter, settings).outputNotInList ? 1 : 0;
    const std::int32_t margins = settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kBookletMargins));
    params.xMargin = 0;
    params.yMargin = 0;
    if ((margins == kBookletMarginsUnspecified || margins == kBookletMarginsStandard) && product != nullptr) {
        std::array<std::int32_t, 4> points{};
        // Times 100 turns tenths of a millimetre into micrometres. The larger of entries 0 and 2,
        // and of 1 and 3, is kept, so one margin for each axis covers both entries.
        GetPaperMargins(*product, XOemPdevPs::kDriverKindPostScript, dm->dmPaperWidth * 100, dm->dmPaperLength * 100,
                        points);
        params.xMargin = std::max(points[0], points[2]);
        params.yMargin = std::max(points[1], points[3]);
    }
    bool found = false;
    const std::int32_t gutter =
        settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(kBookletGutter), &found);
    // A gutter missing from the settings falls back to twice the y margin, so this step has to
    // follow the margins; without margins the fallback is 0.
    params.gutter = found ? BookletPoints(gutter, 1) : 2 * params.yMargin;
    const std::int32_t creep = settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(kBookletCreep), &found);
    params.creepPerSheet = found ? BookletPoints(creep, 10) : 0;
    params.rightHandFold =
        settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kBookletImageOrder)) == kBookletRightHandFold
            ? 1
            : 0;
    params.outlineStyle =
        settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kBookletOutlines)) == kBookletOutlinesOn ? 2
                                                                                                                   : 0;
}

HRESULT TavikPsBookletVerticalFeature::ImposeSpooledFile(ProductData* product, PDEVOBJ pdevobj,
                                                         const CXString& spoolPath) const
{
    XOemPdev* pdev = pdevobj != nullptr ? static_cast<XOemPdev*>(pdevobj->pdevOEM) : nullptr;
    if (pdev == nullptr) {
        return E_NOTIMPL;
    }
    const std::int32_t booklet = GetBookletMode(*pdev);
    const std::int32_t smart = GetSmart2UpMode(*pdev);
    if (booklet == 0 && smart == 0) {
        return E_NOTIMPL;
    }
    // The output: a new owner-only file of the user's temporary folder.
    const CXString output = OperatingSystem::GetTempFileNameW(CXString(), CXString("tvb"));
    if (output.IsEmpty()) {
        BookletTrace(CXString("TavikPsBookletVerticalFeature: no booklet output file; the job prints unimposed"));
        return E_FAIL;
    }
    BookletMakerParams params;
    params.procsetResourceId = kProcSetResourceId;
    params.inputPath = spoolPath;
    params.outputPath = output;
    FillBookletMakerParams(product, pdevobj, booklet, smart, params);
    const std::int32_t result = RunBookletMaker(params);
    // A positive answer is the number of source pages. 0 means that no page was found and is
    // handled as a failure, like the error codes.
    if (result <= 0) {
        // The spool file stays as it was; the failed output goes.
        ::DeleteFileW(output.c_str());
        CXString text;
        text.Format(CXString("TavikPsBookletVerticalFeature: the booklet maker answered %d; the job prints unimposed"),
                    result);
        BookletTrace(text);
        return E_FAIL;
    }
    if (!::MoveFileExW(output.c_str(), spoolPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileW(output.c_str());
        BookletTrace(CXString("TavikPsBookletVerticalFeature: the imposed document cannot replace the spool file; "
                              "the job prints unimposed"));
        return E_FAIL;
    }
    auto* psPdev = dynamic_cast<XOemPdevPs*>(pdev);
    // The end of job goes only onto an imposed file, and clearing the flag keeps a later call on
    // this device object from adding it again. After a failed imposition the flag is still set.
    if (psPdev != nullptr && psPdev->m_bRestart) {
        std::FILE* file = _wfopen(spoolPath.c_str(), u"ab");
        if (file != nullptr) {
            // sizeof counts the terminating NUL, which must stay out of the print data; binary
            // append mode keeps the bare CR as it is.
            std::fwrite(kBookletEndOfJob, 1, sizeof kBookletEndOfJob - 1, file);
            std::fclose(file);
        }
        psPdev->m_bRestart = false;
    }
    return S_OK;
}
