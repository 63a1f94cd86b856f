// The halcyon family's page-device features of the page setup: the colour
// model, the partner-PJL model's orientation, lightness and toner saver,
// resolution, print quality, page size, duplex, the media mismatch policy,
// copies, collation and the input slot. Each is a guarded feature, so a
// device that refuses one value keeps the others.
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"
#include "complugins/renps/generators/halcyon/xpsinsertioncodehalcyon.h"
#include "complugins/renps/injection/xpsinsertioncodesettings.h"

namespace {

AttributeBytesFeatureId HpFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// The format is passed on unchecked, so the number and order of the %d and %s places must match
// the arguments at each call. Two calls below choose between format strings or argument texts with
// a conditional, and both choices have to take the same argument list.
template <class... Args>
CXString HpFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

// Most settings below pass through here to get their guard. The orientation and the lightness
// feature spell out featurebegin and featurecleanup themselves, so a change to the guard's form
// has to be made in those two as well.
CXString HpFeatureText(const char* feature, const CXString& option, const CXString& code)
{
    return XPSInsertionCode::WrapInBeginFeature(CXString(feature), option, code);
}

// Feature ids and value ids share this one list and one integer type, so a mix-up compiles. 152,
// 8, 714, 715, 216 and 711 are used as features to look up; the others are compared with a value
// that was read.
constexpr std::int32_t kHpColor = 5970;
constexpr std::int32_t kHpDarkness = 152;
constexpr std::int32_t kHpMsResolution = 8;
constexpr std::int32_t kHpFastColor = 5474;
constexpr std::int32_t kHpMismatchPropertyPolicy = 714;
constexpr std::int32_t kHpMismatchSizePolicy = 715;
constexpr std::int32_t kHpRunAndPrompt = 9611;
constexpr std::int32_t kHpClipToMaxPage = 9613;
constexpr std::int32_t kHpFitToPage = 9614;
constexpr std::int32_t kHpCollated = 5410;
constexpr std::int32_t kHpBooklet = 216;
constexpr std::int32_t kHpTray1 = 7153;
constexpr std::int32_t kHpTrayFeed = 711;
constexpr std::int32_t kHpManualFeed = 9605;
constexpr std::int32_t kHpEnvelopePageSizeType = 25002;

// A table row: the value that selects it, the option keyword and the code.
struct HalcyonRow {
    std::int32_t value;
    const char* option;
    const char* code;
};

// The array's length is deduced, so a table can grow without a count to keep up to date. The first
// matching row wins, and the pointer refers to the table itself, which lives as long as the
// program. A value without a row gives null, which the caller has to test.
template <std::size_t N>
const HalcyonRow* HpFindRow(const HalcyonRow (&rows)[N], std::int32_t value)
{
    for (const HalcyonRow& row : rows) {
        if (row.value == value) {
            return &row;
        }
    }
    return nullptr;
}

// The fallback is a row index, not a value, and is not range-checked, so it must be below N. For
// example, an unknown value looked up in kHpDuplex with fallback 0 gives the "None" row.
template <std::size_t N>
const HalcyonRow& HpRowOr(const HalcyonRow (&rows)[N], std::int32_t value, std::size_t fallback)
{
    const HalcyonRow* row = HpFindRow(rows, value);
    return row != nullptr ? *row : rows[fallback];
}

struct HalcyonResolution {
    std::int32_t value;
    const char* option;
    int dpi;
};
// AddHalcyonPageSetup takes row 1 as its default by index, so a row put in before the 600 entry
// would change what an unknown resolution prints at.
constexpr HalcyonResolution kHpResolutions[] = {
    {5020, "DPI_200_X_200", 200},
    {5023, "DPI_600_X_600", 600},
    {5026, "DPI_1200_X_1200", 1200},
    {5027, "DPI_1800_X_1800", 1800},
};

// These rows serve only a monochrome device whose product data has no command for the quality.
// There is no fallback row: a quality missing here sends nothing and leaves the device's print
// mode alone.
constexpr HalcyonRow kHpPrintQualities[] = {
    {5470, "Enhanced", "userdict begin /X_PrintMode /X_Premium def End"},
    {5471, "Standard", "userdict begin /X_PrintMode /X_Standard def End"},
    {kHpFastColor, "Fast Color", "userdict begin /X_PrintMode /X_Draft def End"},
};

// Row 0 is the fallback for a value the table lacks, so one-sided has to stay first. Duplex turns
// on two-sided printing, and Tumble decides whether the back is turned upside down against the
// front.
constexpr HalcyonRow kHpDuplex[] = {
    {5420, "None", "      (<<) cvx exec /Duplex false /Tumble false (>>) cvx exec setpagedevice"},
    {5421, "NoTumble", "      (<<) cvx exec /Duplex true /Tumble false (>>) cvx exec setpagedevice"},
    {5422, "Tumble", "      (<<) cvx exec /Duplex true /Tumble true (>>) cvx exec setpagedevice"},
};

// Row 0 is the fallback here too, so an unknown collation value is sent as collated.
constexpr HalcyonRow kHpCollations[] = {
    {kHpCollated, "true", "        << /Collate true >> setpagedevice"},
    {5411, "false", "        << /Collate false >> setpagedevice"},
};

// The input slots: the media position, or the bypass tray's code of its own.
struct HalcyonSlot {
    std::int32_t value;
    const char* option;
    // Printed into the code as the MediaPosition number. A negative position is never printed; it
    // selects the manual-feed code instead.
    int position;
};
// Row 0 is what a tray without a row gets, so automatic selection has to stay first.
constexpr HalcyonSlot kHpInputSlots[] = {
    {XpsIds::kAutomaticTray, "Auto_Select", 0}, {kHpTray1, "Tray_1", 1}, {7154, "Tray_2", 2},
    {7155, "Tray_3", 3},  {7156, "Tray_4", 4},  {7151, "Bypass", -1}, {7157, "Tray_5", 6},
    {7158, "Tray_6", 6},
};

// The product's PostScript command for a feature's value, as text; empty
// when it has none.
CXString HpProductCommand(const ProductData* product, std::int32_t feature, std::int32_t value)
{
    const std::string name = XpsSettings::ValueName(value);
    ByteBuffer command;
    // The order of the tests matters: a null product stops the chain before GetPDLCommand is
    // called on it, and a value without a name is not looked up at all. Each of the three failures
    // gives empty text, which callers take as the signal to use their own table.
    if (product == nullptr || name.empty() ||
        !product->GetPDLCommand(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)).GetUniqueName(),
                                CXString::FromUtf8(name), 3, command)) {
        return CXString();
    }
    // The command is taken by its stored size, so the buffer needs no terminating zero.
    return CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(command.GetData()), command.GetSize()));
}

std::int32_t HpPoints(std::int32_t tenthsOfMillimetre)
{
    // An inch is 254 tenths of a millimetre and 72 points, and the added fraction makes the cast
    // round to the nearest point instead of cutting off. A4's 2100 by 2970 gives 595.28 and
    // 841.89, which become 595 and 842.
    return static_cast<std::int32_t>(tenthsOfMillimetre / 254.0 * 72.0 + 0.499999);
}

}  // namespace

// Colour needs three things at once: a colour device, the colour mode and permission. A colour
// device that misses one of the last two is told DeviceGray outright, so its own default cannot
// bring colour back. A monochrome device is sent nothing.
void XPSInsertionCode::AddHalcyonColorModel(PdlInsertionList& list, bool colorPermitted) const
{
    if (!m_bColorDevice) {
        return;
    }
    if (m_colorMode == kHpColor && colorPermitted) {
        HalcyonAddItem(list,
                       HpFeatureText("TVColorMode", CXString("Color"),
                                     CXString("1 dict dup/ProcessColorModel/DeviceCMYK put setpagedevice")),
                       HalcyonIndex::kBeginSetup);
    } else {
        HalcyonAddItem(list,
                       HpFeatureText("TVColorMode", CXString("Black"),
                                     CXString("1 dict dup/ProcessColorModel/DeviceGray put setpagedevice")),
                       HalcyonIndex::kBeginSetup);
    }
}

// Any orientation other than kMsPortrait is written as Landscape. The value goes into userdict
// under its own key and not through setpagedevice.
void XPSInsertionCode::AddHalcyonOrientationFeature(PdlInsertionList& list, std::int32_t orientation) const
{
    HalcyonAddItem(list,
                   HpFormat("\nfeaturebegin{\r\n%%BeginFeature: *Orientation \n  userdict /SECPaperOrientation (%s) put "
                            "\n%%EndFeature\r\n}featurecleanup\n",
                            orientation == XpsIds::kMsPortrait ? "Portrait" : "Landscape"),
                   HalcyonIndex::kBeginSetup);
}

// The result carries the page's sides in unrounded points and the envelope answer, while the
// PostScript gets whole points. Page size, duplex and input slot are added at the page-setup index
// together with a feature id; the other settings go to the begin-setup index.
XPSInsertionCode::HalcyonPage XPSInsertionCode::AddHalcyonPageSetup(HANDLE printer, XOemPdevPs& pdev,
                                                                    XDevmode& settings, MsFeatureManager& manager,
                                                                    PdlInsertionList& list)
{
    const ProductData* product = GetProductData();
    // Chooses between plain << >> and the longer (<<) cvx exec form in the page-size code. The
    // longer form keeps the bracket in a string that is scanned only when it runs; the dictionary
    // that results is the same.
    const bool partnerPjl = HalcyonModels::Is(HalcyonModels::kPartnerPjl, m_productUniqueId);
    HalcyonPage page;

    // 1. Lightness and toner saver.
    if (!m_bPartnerEngine) {
        // Lightness and toner saver travel in one details dictionary and one guard, so a device
        // that refuses either value keeps neither. TonerSaver is 1 only for the standard toner
        // setting and 0 for anything else, an unset value included.
        HalcyonAddItem(
            list,
            HpFormat("featurebegin{\r\n%%BeginFeature: *Lightness - Toner Saver\n (<<) cvx exec /PostRenderingEnhance "
                     "true  /PostRenderingEnhanceDetails (<<) cvx exec /Type 33  /DensityControl %d /TonerSaver %d (>>) "
                     "cvx exec (>>) cvx exec setpagedevice\r\n%%EndFeature\r\n}featurecleanup",
                     settings.GetIntegerValueFromAttributeBytes(HpFeature(kHpDarkness)),
                     settings.GetOptionValueFromAttributeBytes(HpFeature(XpsIds::kTonerSaver)) == XpsIds::kTonerStandard
                         ? 1
                         : 0),
            HalcyonIndex::kBeginSetup);
    }

    // 2. The resolution; one the table lacks is sent as 600 by 600.
    const std::int32_t resolution = GetMsFeatureValueOr(manager, kHpMsResolution, XpsIds::kUnspecified);
    // Starting on the 600 row means the pointer is never null, whatever the loop finds.
    const HalcyonResolution* dpi = &kHpResolutions[1];
    for (const HalcyonResolution& row : kHpResolutions) {
        if (row.value == resolution) {
            dpi = &row;
        }
    }
    // Two setpagedevice calls share one guard, so an error in the first also skips the resolution.
    // Value 5026, for example, ends in HWResolution [1200 1200].
    HalcyonAddItem(list,
                   HpFeatureText("Resolution", CXString(dpi->option),
                                 HpFormat("      (<<) cvx exec /DeviceRenderingInfo (<<) cvx exec /Type 4 "
                                          "/ValuesPerColorComponent 2 (>>) cvx exec (>>) cvx exec setpagedevice\n"
                                          "      (<<) cvx exec /HWResolution [%d %d] (>>) cvx exec setpagedevice",
                                          dpi->dpi, dpi->dpi)),
                   HalcyonIndex::kBeginSetup);

    // 3. The print quality: the product's command, else a monochrome
    // device's print mode (the keyword ends with a blank of its own).
    const std::int32_t quality = settings.GetOptionValueFromAttributeBytes(HpFeature(XpsIds::kPrintQualityLevel));
    const CXString qualityCommand = HpProductCommand(product, XpsIds::kPrintQualityLevel, quality);
    if (!qualityCommand.IsEmpty()) {
        // The product's command goes in as it stands, without the feature wrapper; the tray
        // command in step 9, by contrast, is wrapped.
        HalcyonAddItem(list, qualityCommand, HalcyonIndex::kBeginSetup);
    } else if (!m_bColorDevice) {
        if (const HalcyonRow* row = HpFindRow(kHpPrintQualities, quality)) {
            HalcyonAddItem(list, HpFeatureText("TVOutputMode ", CXString(row->option), CXString(row->code)),
                           HalcyonIndex::kBeginSetup);
        }
    }

    // 4. The page size; the envelope answer is the output size's when the
    // job is scaled to it.
    const EffectivePageSize size = GetEffectivePageSize(printer, settings, manager);
    page.envelope = size.envelope;
    if (IsOutputScalingActive(printer, settings, pdev)) {
        // Only the envelope answer is replaced here. The sizes below still come from the effective
        // page size, also when the job is scaled.
        page.envelope = GetOutputAndDocumentPageSizes(printer, settings).output.pageSizeType == kHpEnvelopePageSizeType;
    }
    page.widthPoints = size.record.width / 254.0 * 72.0;
    page.lengthPoints = size.record.length / 254.0 * 72.0;
    const std::int32_t width = HpPoints(size.record.width);
    const std::int32_t length = HpPoints(size.record.length);
    CXString pageSize;
    if (!size.notInDeviceList) {
        // Both format strings take the note, the width and the length in that order, so they have
        // to be changed together. For A4 the array reads [595 842].
        pageSize = HpFeatureText(
            "PageSize", size.name,
            HpFormat(partnerPjl ? "%s\n\t<</PageSize [%d %d] /ImagingBBox null>> setpagedevice"
                                : "%s\n\t(<<) cvx exec /PageSize [%d %d] /ImagingBBox null (>>) cvx exec setpagedevice",
                     size.note, width, length));
    } else if (partnerPjl) {
        // The three pops drop the 0 0 1 and leave width and length on the stack. The roll count of
        // 5 covers exactly width, length, the << mark, /PageSize and the [ mark; rolling by -2
        // brings the two numbers inside the array. Another operand in between would need a new
        // count.
        pageSize = HpFeatureText("CustomPageSize", CXString(),
                                 HpFormat("\t %d  %d  0 0 1 \n\t pop pop pop \n\t <</PageSize [ 5 -2 roll ] /Policies << "
                                          "/PageSize 7 >> /ImagingBBox null >> setpagedevice",
                                          width, length));
    } else {
        // The two numbers stay on the stack while the dictionary is opened, and astore then
        // gathers them into the PageSize array. currentdict leaves the dictionary on the stack for
        // setpagedevice before end closes it.
        pageSize = HpFeatureText("CustomPageSize", CXString("Custom"),
                                 HpFormat("%d %d \n    2 dict begin\n               2 array astore\n"
                                          "               /PageSize exch def\n               /ImagingBBox null def\n"
                                          "               currentdict\n       end\n       setpagedevice\n",
                                          width, length));
    }
    HalcyonAddItem(list, pageSize, HalcyonIndex::kPageSetup, XpsMsFeatures::kPaperSize);

    // 5. Duplex.
    const HalcyonRow& duplex =
        HpRowOr(kHpDuplex, GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kOneSided), 0);
    HalcyonAddItem(list, HpFeatureText("Duplex", CXString(duplex.option), CXString(duplex.code)),
                   HalcyonIndex::kPageSetup, XpsMsFeatures::kSidesImaged);

    // 6. What the device does with a page its media does not fit.
    if (settings.GetOptionValueFromAttributeBytes(HpFeature(kHpMismatchPropertyPolicy)) == kHpRunAndPrompt) {
        // Run-and-prompt takes precedence: the size policy is not even read in this case.
        HalcyonAddItem(list,
                       HpFeatureText("size mismatch policy", CXString("prompt user"),
                                     CXString("        << /DeferredMediaSelection true >> setpagedevice\n")),
                       HalcyonIndex::kBeginSetup);
    } else {
        const std::int32_t sizePolicy = settings.GetOptionValueFromAttributeBytes(HpFeature(kHpMismatchSizePolicy));
        // Clipping sends page-size policy 5, which leaves the page unscaled, and fitting sends 3,
        // which scales it to the medium. Any other size policy sends nothing, so the device's own
        // policy stays in force.
        if (sizePolicy == kHpClipToMaxPage || sizePolicy == kHpFitToPage) {
            HalcyonAddItem(list,
                           HpFeatureText("size mismatch policy", CXString("crop"),
                                         HpFormat("        << /DeferredMediaSelection false /Policies <</PageSize %d>> "
                                                  ">> setpagedevice\n",
                                                  sizePolicy == kHpClipToMaxPage ? 5 : 3)),
                           HalcyonIndex::kBeginSetup);
        }
    }

    // 7. The copies the device makes.
    const std::int32_t copies = GetDeviceCopyCount(pdev, manager);
    // A single copy is not mentioned at all.
    if (copies > 1) {
        HalcyonAddItem(list,
                       WrapInBeginNonPPDFeature(CXString("NumCopies"), HpFormat("%d", copies),
                                                CXString(kLanguageLevelCopiesCode)),
                       HalcyonIndex::kBeginSetup);
    }

    // 8. Collation; a proof and a booklet are always collated.
    std::int32_t collation = GetDeviceCollation(pdev, manager);
    // The override comes after the job's own collation is read and before the table lookup, so it
    // beats whatever the job asked for.
    if (m_jobType == XpsIds::kProofPrint || settings.GetBooleanValueFromAttributeBytes(HpFeature(kHpBooklet))) {
        collation = kHpCollated;
    }
    const HalcyonRow& collate = HpRowOr(kHpCollations, collation, 0);
    HalcyonAddItem(list, HpFeatureText("Collate", CXString(collate.option), CXString(collate.code)),
                   HalcyonIndex::kBeginSetup);

    // 9. The input slot.
    std::int32_t trayFeed = XpsIds::kUnspecified;
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    // The job's own media collection wins even if it holds no tray feed. The effective settings
    // are looked at only when that collection is absent altogether.
    if (const auto media = job.GetCollection(HpFeature(XpsIds::kMediaCol))) {
        trayFeed = media->GetOptionValue(HpFeature(kHpTrayFeed));
    } else if (const auto effective = job.GetCollection(HpFeature(XpsIds::kEffectiveCol))) {
        if (const auto effectiveMedia = effective->GetCollection(HpFeature(XpsIds::kMediaCol))) {
            trayFeed = effectiveMedia->GetOptionValue(HpFeature(kHpTrayFeed));
        }
    }
    CXString slot;
    const CXString trayCommand = HpProductCommand(product, XpsIds::kInputTray, m_inputTray);
    // Tested before the product's command, because a command for tray 1 would otherwise win and
    // the manual feed would be lost. The model, the tray and the feed setting must all agree.
    if (HalcyonModels::Is(HalcyonModels::kBypassManualFeed, m_productUniqueId) && m_inputTray == kHpTray1 &&
        trayFeed == kHpManualFeed) {
        slot = HpFeatureText("Manual Feed", CXString("on"), CXString(" <</ManualFeed true>> setpagedevice"));
    } else if (!trayCommand.IsEmpty()) {
        slot = HpFeatureText("TvkInputSlot", CXString::FromUtf8(XpsSettings::ValueName(m_inputTray)), trayCommand);
    } else {
        // Begins on the automatic row, so an unknown tray leaves the loop with a usable row.
        const HalcyonSlot* row = &kHpInputSlots[0];
        for (const HalcyonSlot& candidate : kHpInputSlots) {
            if (candidate.value == m_inputTray) {
                row = &candidate;
                break;
            }
        }
        // ManualFeed is written as false for an ordinary tray, not left out, so that a true from
        // an earlier setting does not linger. Tray_2 gives MediaPosition 2; the bypass row sets
        // ManualFeed true with its own fixed position.
        slot = HpFeatureText(
            "TvkInputSlot", CXString(row->option),
            row->position < 0
                ? CXString("      (<<) cvx exec /ManualFeed true (>>) cvx exec setpagedevice\n(<<) cvx exec "
                           "<</MediaPosition 5>> setpagedevice")
                : HpFormat("      (<<) cvx exec /ManualFeed false (>>) cvx exec setpagedevice\n      (<<) cvx exec "
                           "<</MediaPosition %d>> setpagedevice",
                           row->position));
    }
    HalcyonAddItem(list, slot, HalcyonIndex::kPageSetup, XpsIds::kInputTray);
    return page;
}
