/*
 * Prints a short identification text in a corner of the page by writing a PostScript fragment into
 * the spool stream. WriteJobIdentificationStamp drives the work: it takes the mode from the kept
 * settings and the page counts from the spooler's job record, and asks IsStampForPage whether this
 * page gets the text. It then fetches the text and its measured size from the client's job data,
 * collects paper, orientation, margins and rotation into GeometryFacts, and has BuildFragment turn
 * them into PostScript. Cheap tests come first, and a missing job id, text, metrics or paper size
 * ends the work without output.
 */
#include "complugins/renps/features/jobidentificationstamp.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "complugins/renps/booklet/bookletlayoutinfo.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/settings/printablearea.h"
#include "spooler/printjobs.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "toolbelt/dimension.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "win/devmode.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace jobidentificationstamp {

namespace {

// The settings read.
constexpr std::int32_t kStampJobIdentification = 931;
constexpr std::int32_t kPageLayout = 215;
constexpr std::int32_t kStampBooklet = 216;
constexpr std::int32_t kMargins = 311;
constexpr std::int32_t kStampMarginsNone = 8011;
constexpr std::int32_t kPrintSettings = 717;
constexpr std::int32_t kAllColorAdjustments = 9621;
constexpr std::int32_t kHonorOutputSize = 751;
constexpr std::int32_t kHonorLastOutputSize = 9685;
constexpr std::int32_t kStampEffectiveCol = 477;
constexpr std::int32_t kMediaCol = 210;
constexpr std::int32_t kMediaSize = 164;
constexpr std::int32_t kMsPortrait = 5010;
constexpr std::int32_t kStampItemJobId = 16;
// Bounds of the client's metrics: units per inch, and at most 100 inches.
constexpr std::int32_t kMaxResolution = 100000;
constexpr std::int64_t kMaxInches = 100;

// One inch is 72 points or 25.4 mm, so a millimetre is about 2.835 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// Returns 0 for a layout it does not list; IsStampForPage must catch that 0 before it uses the
// number as a divisor.
std::int32_t StampPagesPerSheet(std::int32_t layout)
{
    switch (layout) {
    case 7241: return 2;
    case 7242: return 4;
    case 7243: return 6;
    case 7244: return 9;
    case 7245: return 16;
    default: return 0;
    }
}

std::int32_t ReadInt32(const std::uint8_t* at)
{
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 32-bit integer. The caller checks that four bytes are there.
    std::int32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

std::int32_t RoundPoints(double points)
{
    // Rounds to the nearest point with halves going down: 2.5 gives 2, 2.6 gives 3 and -2.5 gives
    // -3.
    return static_cast<std::int32_t>(std::ceil(points - 0.5));
}

bool IsStampForPage(const PageFacts& facts)
{
    if (facts.mode == kModeUnspecified || facts.mode == kModeBannerSheet) {
        return false;
    }
    const bool firstPage = facts.mode == kModeFirstPage;
    // With one page per sheet, first-page mode stamps job page 1 and the other modes stamp every
    // page. A booklet in the spooler is the exception: BookletLayoutInfo says which pages may
    // carry the text and whether they lie on the first side.
    if (facts.layout == 5001 || facts.layout == 7240) {
        if (facts.booklet && facts.spoolerContext) {
            bool firstSide = false;
            const BookletLayoutInfo booklet(facts.total, false);
            if (!booklet.CanPrintAnnotation(facts.jobPageCount, firstSide)) {
                return false;
            }
            return !firstPage || firstSide;
        }
        return !firstPage || facts.jobPageCount == 1;
    }
    const std::int32_t n = StampPagesPerSheet(facts.layout);
    if (n == 0) {
        return true;
    }
    const auto perSheet = static_cast<std::uint32_t>(n);
    // In the spooler the stamp goes with the page that fills a sheet. With eight pages at four per
    // sheet, first-page mode stamps page 4 and the other modes pages 4 and 8. A one-page job never
    // reaches page 4, hence the separate tests for 1.
    if (facts.spoolerContext) {
        if (firstPage) {
            return facts.total == 1 || facts.jobPageCount == perSheet;
        }
        return facts.total == 1 || facts.totalPages == 1 || facts.jobPageCount % perSheet == 0;
    }
    // Outside the spooler, first-page mode accepts all pages of the first sheet: at four per sheet
    // pages 1 to 4 pass and page 5 does not. The other modes accept every page.
    return !(firstPage && facts.jobPageCount > perSheet);
}

// Expects five 32-bit integers in the order Metrics declares its fields; bytes beyond the
// twentieth are ignored. The output is assigned after all checks pass, so on false the caller's
// metrics are unchanged.
bool ReadMetrics(const ByteBuffer& bytes, Metrics& metrics)
{
    if (bytes.GetSize() < 20) {
        return false;
    }
    const std::uint8_t* at = bytes.GetData();
    Metrics read{ReadInt32(at), ReadInt32(at + 4), ReadInt32(at + 8), ReadInt32(at + 12), ReadInt32(at + 16)};
    // BuildFragment divides by both resolutions, so 0 must not get through.
    if (read.horizontalResolution < 1 || read.horizontalResolution > kMaxResolution ||
        read.verticalResolution < 1 || read.verticalResolution > kMaxResolution) {
        return false;
    }
    // The limit scales with the resolution: at 600 units per inch a width of 60000 is accepted and
    // 60001 is refused.
    const auto within = [](std::int32_t value, std::int32_t resolution) {
        return value >= 0 && std::int64_t{value} <= kMaxInches * resolution;
    };
    if (!within(read.width, read.horizontalResolution) || !within(read.height, read.verticalResolution) ||
        read.descent < 0 || read.descent > read.height) {
        return false;
    }
    metrics = read;
    return true;
}

std::string BuildFragment(const GeometryFacts& geometry, const Metrics& metrics, const CXString& text)
{
    // Converts the client's units to points. At 600 units per inch, a width of 1200, height of 100
    // and descent of 20 give a box 144 by 12 points and an ascent of 9.6, the distance from the
    // top of the box down to the baseline.
    const double tw = 72.0 * metrics.width / metrics.horizontalResolution;
    const double th = 72.0 * metrics.height / metrics.verticalResolution;
    const double ascent = th - 72.0 * metrics.descent / metrics.verticalResolution;
    const bool turnedLayout = !geometry.portrait && geometry.allColorAdjustments;
    const double base = (turnedLayout ? 4 : 1) * kPointsPerMillimetre;
    const double alternate = (turnedLayout ? 4 : 2) * kPointsPerMillimetre;
    double offset = base;
    double ml = geometry.marginLeft;
    double mt = geometry.marginTop;
    // Without margins the text is placed from the paper's edge, so it keeps a gap of 2 mm instead
    // of 1; a landscape job with all colour adjustments keeps 4 mm either way.
    if (geometry.marginsNone) {
        offset = alternate;
        ml = 0;
        mt = 0;
    }
    const std::int32_t o = RoundPoints(offset);
    const std::int32_t pw = RoundPoints(geometry.paperWidth);
    const std::int32_t pl = RoundPoints(geometry.paperLength);
    std::int32_t x = 0;
    std::int32_t y = 0;
    CXString turn;
    // PostScript's origin is the bottom left corner with y growing upwards. The usual anchor is
    // the top left corner; on 612 by 792 points without margins that is 0 792. A landscape one-up
    // or booklet page is anchored at the bottom right, 612 0, and rotated by 180 degrees, so the
    // same offsets still lead into the page.
    if (!geometry.portrait && geometry.oneUpOrBooklet) {
        x = RoundPoints(geometry.paperWidth - ml);
        y = RoundPoints(mt);
        turn = CXString("180 rotate");
    } else {
        x = RoundPoints(ml);
        y = RoundPoints(geometry.paperLength - mt);
    }
    CXString sheet;
    // Turns the whole sheet about its centre: move there, mirror both axes, move back. Both moves
    // must use the same halved values.
    if (geometry.turned180) {
        sheet = TavikUtilities::formatString("%d %d translate -1 -1 scale %d %d translate", pw / 2, pl / 2, -(pw / 2),
                                             -(pl / 2));
    }
    // The sheet turn runs only when tavik$GreenNupUndone is undefined or false, and before the
    // move to the anchor. The white box is painted first and the text over it. With the measures
    // above and a 1 mm offset the box is "3 -3 144 -12" and the text starts at "3 -12". The font
    // stays at 9 points; the metrics size the box and place the baseline. The text must be
    // escaped, since a bare parenthesis could end the PostScript string early. The arguments
    // follow the order of the placeholders.
    const CXString fragment = TavikUtilities::formatString(
        CXString(u"gsave\n\t initgraphics\n\t /tavik$GreenNupUndone where {pop tavik$GreenNupUndone} {false} ifelse "
                 u"{} {%s} ifelse\n\t %d %d translate\n\t %s\n\t 255 255 255 setrgbcolor\n\t %d %d %d %d rectfill\n\t "
                 u"0 0 0 setrgbcolor\n\t /Helvetica findfont\n\t 9 scalefont\n\t setfont\n\t %d %d moveto\n\t(%s)show\n"
                 u"\tgrestore\n"),
        sheet, x, y, turn, o, -o, RoundPoints(tw), -RoundPoints(th), o, -RoundPoints(ascent + offset),
        XPSInsertionCode::EscapePostScriptString(text));
    return fragment.GetAsMultiByte(0);
}

void WriteJobIdentificationStamp(PDEVOBJ pdevobj, XOemPdevPs& pdev)
{
    if (pdevobj == nullptr || pdev.m_pDriverHelper == nullptr) {
        return;
    }
    const HANDLE printer = pdevobj->hPrinter;
    // Most jobs ask for no stamp: the page's choice reads the kept list,
    // and only a page that gets the stamp makes a settings reader.
    const AttributeBytesReader& kept = SettingsListInPdev(pdevobj, &pdev);
    PageFacts facts;
    facts.mode = kept.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kStampJobIdentification));
    // IsStampForPage repeats this test; made here, it spares unstamped jobs the spooler calls
    // below.
    if (facts.mode == kModeUnspecified || facts.mode == kModeBannerSheet) {
        return;
    }
    facts.layout = kept.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPageLayout));
    facts.booklet = kept.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kStampBooklet));
    facts.spoolerContext = DriverLoadedContext::IsSpoolerContext();
    facts.jobPageCount = pdev.m_jobPageCount;
    std::int32_t jobId = 0;
    if (!pdev.GetLong(kStampItemJobId, jobId) || jobId == 0) {
        return;
    }
    DWORD needed = 0;
    // The first call passes no buffer and just obtains the size. If that or the second call fails,
    // the totals keep their initial values and the page is judged without them.
    GetJobW(printer, static_cast<DWORD>(jobId), 2, nullptr, 0, &needed);
    if (needed >= sizeof(JOB_INFO_2W)) {
        std::vector<BYTE> record(needed);
        if (GetJobW(printer, static_cast<DWORD>(jobId), 2, record.data(), needed, &needed)) {
            JOB_INFO_2W info;
            // The record's string pointers lead into the buffer, which ends with this block, so
            // nothing but the two counts is taken out.
            std::memcpy(&info, record.data(), sizeof info);
            facts.totalPages = info.TotalPages;
            // With 2 pages printed and TotalPages at 3, total is 5 while totalPages stays 3;
            // IsStampForPage looks at both.
            facts.total = info.PagesPrinted + info.TotalPages;
        }
    }
    if (!IsStampForPage(facts)) {
        return;
    }
    // The text and its metrics, as the client measured them.
    const ClientJobDataReaderWriter data(printer, static_cast<DWORD>(jobId));
    CXString text;
    ByteBuffer metricBytes;
    Metrics metrics;
    if (!data.GetStringFromParameterList(kParameterText, text) ||
        !data.GetByteBufferFromParameterList(kParameterMetrics, metricBytes) || !ReadMetrics(metricBytes, metrics)) {
        return;
    }

    const std::unique_ptr<XDevmode> settings = XDevmodeWithCachingInPdev(pdevobj, &pdev);
    const std::unique_ptr<MsFeatureManager> manager = CreateMsFeatureManager(printer, *settings, pdev.m_pCoreHelper);
    GeometryFacts geometry;
    // The paper: the output size the job honours, else the DEVMODE's.
    bool sized = false;
    if (settings->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kHonorOutputSize)) == kHonorLastOutputSize) {
        const std::unique_ptr<AttributeBytesIndexedList> effective =
            settings->GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kStampEffectiveCol));
        const std::unique_ptr<AttributeBytesIndexedList> media =
            effective != nullptr ? effective->GetCollection(AttributeBytesFeatureId(kMediaCol)) : nullptr;
        Dimension width;
        Dimension length;
        // If either collection or the size is missing, sized stays false and the DEVMODE decides
        // the paper.
        if (media != nullptr && media->GetPaperSizeValues(AttributeBytesFeatureId(kMediaSize), width, length)) {
            geometry.paperWidth = width.GetDoubleValue(DU_POINTS, 3, 0);
            geometry.paperLength = length.GetDoubleValue(DU_POINTS, 3, 0);
            sized = true;
        }
    }
    const DEVMODEW* devmode = settings->GetDevmode();
    if (!sized && devmode != nullptr) {
        // The DEVMODE's own width and length, else those of its paper number.
        double width = devmode->dmPaperWidth;
        double length = devmode->dmPaperLength;
        // One missing measure is enough to replace both, so width and length come from the same
        // source.
        if ((width <= 0 || length <= 0) && devmode->dmPaperSize > 0) {
            const PageSizeDictionary dictionary(nullptr, true);
            const auto entries = dictionary.GetPageSizeEntryRefs(static_cast<int>(devmode->dmPaperSize));
            if (!entries.empty()) {
                width = entries.front()->GetWidth().GetDoubleValue(DU_TENTHS_OF_MILLIMETRE, 3, 0);
                length = entries.front()->GetLength().GetDoubleValue(DU_TENTHS_OF_MILLIMETRE, 3, 0);
            }
        }
        // DEVMODE measures are tenths of a millimetre, 254 to the inch: A4's 2100 by 2970 becomes
        // about 595.3 by 841.9 points.
        geometry.paperWidth = width * 72.0 / 254.0;
        geometry.paperLength = length * 72.0 / 254.0;
    }
    if (geometry.paperWidth <= 0 || geometry.paperLength <= 0) {
        return;
    }
    const std::int32_t orientation =
        manager != nullptr ? GetMsFeatureValueOr(*manager, XpsMsFeatures::kOrientation, -1) : -1;
    // The core's orientation wins; any value other than 5010 counts as landscape. At -1 the
    // DEVMODE decides, where 2 is landscape, and without a DEVMODE the page counts as portrait.
    geometry.portrait = orientation == -1 ? devmode == nullptr || devmode->dmOrientation != 2
                                          : orientation == kMsPortrait;
    geometry.allColorAdjustments =
        settings->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrintSettings)) == kAllColorAdjustments;
    geometry.marginsNone =
        settings->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kMargins)) == kStampMarginsNone;
    if (!geometry.marginsNone && pdev.m_pProductData != nullptr) {
        std::array<std::int32_t, 4> margins{};
        // The margin lookup is given the paper in micrometres: 612 points become 215900. If it
        // fails, the margins keep their initial values.
        const auto micrometres = [](double points) { return static_cast<std::int32_t>(points * 25400.0 / 72.0); };
        if (GetPaperMargins(*pdev.m_pProductData, pdev.m_driverKinds, micrometres(geometry.paperWidth),
                            micrometres(geometry.paperLength), margins)) {
            geometry.marginLeft = margins[0];
            geometry.marginTop = margins[1];
        }
    }
    geometry.oneUpOrBooklet = facts.layout == 7240 || facts.layout == 5001 || facts.booklet;
    if (manager != nullptr && pdev.m_pProductData != nullptr) {
        // Asked on a copy: the stamp leaves the rotation readers' job state alone.
        PageRotationState state = pdev.m_rotation;
        // The rotation readers judge the page by this number, so the copy must carry the current
        // page before either is called.
        state.pageNumber = pdev.m_jobPageCount;
        geometry.turned180 = pdev.m_pProductData->IsTKPTSupported()
                                 ? IsRotate180RequiredForTkpt(*pdev.m_pProductData, *settings, *manager, pdev, state,
                                                              printer)
                                 : IsRotate180Required(*pdev.m_pProductData, *settings, *manager, pdev, state, printer,
                                                       true);
    }
    const std::string fragment = BuildFragment(geometry, metrics, text);
    DWORD written = 0;
    // The size leaves out the terminating null, so none ends up in the PostScript stream. The cast
    // drops const just to fit the helper's parameter.
    pdev.m_pDriverHelper->DrvWriteSpoolBuf(pdevobj, const_cast<char*>(fragment.data()),
                                           static_cast<DWORD>(fragment.size()), &written);
}

}  // namespace jobidentificationstamp
