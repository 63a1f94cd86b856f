// The last phases of the job ticket: how the printed sheets lie. The
// effective orientation, the reading orientation, duplex, perfect binding,
// the sheet size, the positions of staples, punches and folds for that
// sheet, their mirror image for sheets fed short edge first, and the
// finishing settings the installed finishers do not take. Lengths are
// tenths of a millimetre, the unit of the DEVMODE's paper fields.
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "complugins/renbase/renbaseticketjob.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/attributebytesid.h"

using namespace RenBaseIds;
using namespace RenBaseSettings;

namespace {

// An A4 sheet's long and short edges.
constexpr std::int32_t kRenBaseA4Long = 2970;
constexpr std::int32_t kRenBaseA4Short = 2100;
// The Windows features of the feature manager: duplex, and the layout item
// whose absence makes a PCL job one page per sheet.
constexpr std::int32_t kRenBaseMsDuplex = 10;
constexpr std::int32_t kRenBaseMsLayoutItem = 23;

// Finishing values by keyword and enumerator.
constexpr int kFin20 = 6254, kFin21 = 6255, kFin22 = 6256, kFin23 = 6257;
constexpr int kFin28 = 6258, kFin29 = 6259, kFin30 = 6260, kFin31 = 6261;
constexpr int kFin32 = 6262, kFin33 = 6263, kFin34 = 6264, kFin35 = 6265;
constexpr int kFin40 = 6291, kFin41 = 6292, kFin42 = 6293, kFin43 = 6294;
constexpr int kFin44 = 6295, kFin45 = 6296, kFin46 = 6297, kFin47 = 6298;
constexpr int kFin90 = 6270, kFin91 = 6271, kFin92 = 6272, kFinKeyword5 = 6299;
constexpr int kFin93 = 6266, kFin94 = 6267, kFin95 = 6269, kFin96 = 6268;
constexpr int kFin259 = 11257, kFin260 = 11258, kFin263 = 11260, kFin264 = 11259, kFin266 = 11261;
constexpr int kFin2000 = 6285;
constexpr int kFin1011 = 6273, kFin1008 = 6274;

struct RenBasePositionValue {
    const char* word;
    int value;
    int dualValue;  // for a "259" or "263" item; 0 when it does not occur
};

constexpr RenBasePositionValue kRenBasePositionValues[] = {
    {"TOPLEFT", kFin20, kFin259},   {"LEFTDUAL", kFin28, kFin263},  {"TOPDUAL", kFin29, kFin264},
    {"BOTTOMDUAL", kFin31, kFin266}, {"LEFTQUAD", kFin40, 0},       {"TOPQUAD", kFin41, 0},
    {"BOTTOMQUAD", kFin43, 0},       {"LEFTMULTI", kFin44, 0},      {"TOPMULTI", kFin45, 0},
    {"BOTTOMMULTI", kFin47, 0},
};

// The mirror of a position for a sheet fed short edge first.
struct RenBaseMirror {
    int item;
    int landscape;
    int other;
};

constexpr RenBaseMirror kRenBaseMirrors[] = {
    {kFin20, kFin21, kFin22}, {kFin21, kFin23, kFin20}, {kFin22, kFin20, kFin23}, {kFin23, kFin22, kFin21},
    {kFin28, kFin31, kFin29}, {kFin30, kFin29, kFin31}, {kFin32, kFin35, kFin33}, {kFin34, kFin33, kFin35},
    {kFin93, kFin96, kFin94}, {kFin95, kFin94, kFin96}, {kFin40, kFin43, kFin41}, {kFin42, kFin41, kFin43},
    {kFin44, kFin47, kFin45}, {kFin46, kFin45, kFin47},
};

// The replacement of an item by its position word; the item itself when
// the word has none.
int RenBasePositionValueOf(const CXString& word, int item, std::int32_t bindingEdge, bool leftEdgeOnlySize)
{
    const bool dualItem = item == kFin259 || item == kFin263;
    if (word == CXString("BOTTOMLEFT")) {
        if (bindingEdge == kUnspecified) {
            return dualItem ? kFin259 : kFin20;
        }
        return dualItem ? kFin260 : kFin21;
    }
    const bool topOrBottomDual = word == CXString("TOPDUAL") || word == CXString("BOTTOMDUAL");
    const CXString looked = topOrBottomDual && leftEdgeOnlySize ? CXString("LEFTDUAL") : word;
    for (const RenBasePositionValue& row : kRenBasePositionValues) {
        if (looked == CXString(row.word)) {
            if (!dualItem) {
                return row.value;
            }
            return row.dualValue != 0 ? row.dualValue : item;
        }
    }
    return item;
}

// The sheet's orientation once N-up or booklet have turned it: 2-up always
// turns it, 6-up when half the width exceeds a third of the height, as the
// filters' media utilities decide for XPS jobs.
tagValueEnum RenBaseEffectiveOrientation(tagValueEnum orientation, tagValueEnum layout, bool booklet,
                                         std::int32_t width, std::int32_t height)
{
    const CXString nup = layout != kUnspecified ? ValueId(layout).GetValueName() : CXString();
    const bool turned = booklet || nup == CXString("2-up") ||
                        (nup == CXString("6-up") && width * 0.5 > height / 3.0);
    if (!turned) {
        return orientation;
    }
    return orientation == kMsPortrait ? kMsLandscape : kMsPortrait;
}

CXString RenBaseEdge(std::int32_t orientation, const char* suffix)
{
    return CXString(orientation == kMsLandscape ? "BOTTOM" : "TOP") + CXString(suffix);
}

}  // namespace

CXString RenBase::GetMultipleFinishingPositionName(std::int32_t finishing, std::int32_t width, std::int32_t height,
                                                   std::int32_t orientation, std::int32_t bindingEdge,
                                                   std::int32_t duplex)
{
    const std::int32_t longer = width > height ? width : height;
    const std::int32_t shorter = width > height ? height : width;
    if (finishing == kFin20 || finishing == kFin259) {
        return CXString(orientation == kMsLandscape ? "BOTTOMLEFT" : "TOPLEFT");
    }
    const char* suffix = nullptr;
    if (finishing == kFin28 || finishing == kFin263) {
        suffix = "DUAL";
    } else if (finishing == kFin44) {
        suffix = "MULTI";
    }
    if (suffix != nullptr) {
        if (longer > kRenBaseA4Long) {
            return RenBaseEdge(orientation, suffix);
        }
        if (shorter < kRenBaseA4Short) {
            return CXString("LEFT") + CXString(suffix);
        }
        switch (bindingEdge) {
        case kBindOnLongEdge:
            return CXString("LEFT") + CXString(suffix);
        case kBindOnShortEdge:
            return RenBaseEdge(orientation, suffix);
        case kBindAutomatic:
            return duplex == kTwoSidedShortEdge ? RenBaseEdge(orientation, suffix) : CXString("LEFT") + CXString(suffix);
        default:
            return CXString();
        }
    }
    if (finishing == kFin2000) {
        return longer > kRenBaseA4Long ? RenBaseEdge(orientation, "QUAD") : CXString("LEFTQUAD");
    }
    return CXString();
}

CXString RenBase::GetSingleFinishingPositionName(std::int32_t finishing, std::int32_t width, std::int32_t height,
                                                 std::int32_t orientation, std::int32_t bindingEdge,
                                                 std::int32_t duplex)
{
    const std::int32_t longer = width > height ? width : height;
    const std::int32_t shorter = width > height ? height : width;
    const bool edge = longer > kRenBaseA4Long ||
                      (finishing == kFin90 && shorter >= kRenBaseA4Short &&
                       (bindingEdge == kBindOnShortEdge || (bindingEdge == kBindAutomatic && duplex == kTwoSidedShortEdge)));
    return edge ? RenBaseEdge(orientation, "") : CXString("LEFT");
}

void RenBase::ApplyOrientationAndFinishing(TicketJob& job)
{
    FeatureServices& s = *job.services;
    const DEVMODEW* devmode = job.publicDevmode;
    const bool pcl = (job.driverKind & (kDriverPcl6 | kDriverPcl5)) != 0;
    // 1. O, L, B, S, E and F.
    const tagValueEnum devmodeOrientation = devmode != nullptr && devmode->dmOrientation == 1 ? kMsPortrait : kMsLandscape;
    const bool layoutItem = job.msFeatures != nullptr && job.msFeatures->GetAccessLayer() != nullptr &&
                            job.msFeatures->GetAccessLayer()->IsMsFeatureSupported(kRenBaseMsLayoutItem);
    const bool oneUp = !layoutItem && pcl;
    const tagValueEnum layout = oneUp ? kOneUp : Option(s, Path(kPageLayout));
    bool booklet = false;
    if (!oneUp) {
        Boolean(s, Path(kBooklet), booklet);
    }
    std::uint64_t size = 0;
    if (job.msFeatures != nullptr) {
        size = LayoutFeatureManager::GetOutputPaperSize(*job.privateDevmode, *job.msFeatures);
    } else if (devmode != nullptr) {
        size = LayoutFeatureManager::PackPaperSize(devmode->dmPaperWidth, devmode->dmPaperLength);
    }
    const auto outputWidth = static_cast<std::int32_t>(size & 0xFFFFFFFFu);
    const auto outputHeight = static_cast<std::int32_t>(size >> 32);
    tagValueEnum effective = devmodeOrientation;
    if ((job.driverKind & kDriverPostScript) != 0) {
        if (devmode != nullptr) {
            effective = LayoutFeatureManager::GetLayoutOrientation(*devmode, s);
        }
    } else {
        effective = RenBaseEffectiveOrientation(devmodeOrientation, layout, booklet, outputWidth, outputHeight);
    }
    const bool shortEdgeFirst =
        LayoutFeatureManager::CheckPaperSizeLimits(*job.product, job.privateDevmode, size, job.printer);
    // 2. The reading orientation.
    const SettingIdentifier reading = Path(kDocumentReadingOrientation);
    if (Supported(s, reading)) {
        if (!IsSpecified(s, reading)) {
            SetOption(s, reading, effective == kMsPortrait ? kReadingPortrait : kReadingLandscape);
        }
        if (Supported(s, Path(kWrapCoverCol)) && IsSpecified(s, Path(kWrapCoverCol)) && shortEdgeFirst &&
            Option(s, Path(kWrapCoverCol, kWrapCoverImaging)) != kWrapCoverImagingNone) {
            SetOption(s, reading, effective == kMsPortrait ? kReadingLandscape : kReadingPortrait);
        }
    }
    // 3. Duplex as the DEVMODE has it.
    const auto duplexOf = [&job] {
        return job.msFeatures != nullptr ? job.msFeatures->GetMsOptionFeatureValue(kRenBaseMsDuplex) : 0;
    };
    const std::int32_t duplex = duplexOf();
    if (duplex != 0 && duplex != Option(s, Path(kSides))) {
        SetOption(s, Path(kSides), V(duplex));
    }
    // 4. Perfect binding.
    const SettingIdentifier binding = Path(kFinishingsCol, kPerfectBinding);
    if (Supported(s, binding) && IsSpecified(s, SettingIdentifier(binding, kPerfectBindTrimControl))) {
        const tagValueEnum control = Option(s, SettingIdentifier(binding, kPerfectBindTrimControl));
        if (control == kTrimFace) {
            for (const tagFeatureEnum adjust :
                 {kPerfectBindTrimVerticalAdjust, kPerfectBindTopSquareAdjust, kPerfectBindBottomSquareAdjust}) {
                Unspecify(s, SettingIdentifier(binding, adjust));
            }
        } else if (control == kTrimFullBleed) {
            Unspecify(s, SettingIdentifier(binding, kPerfectBindFaceEdgeSquareAdjust));
        }
    }
    // 5. The sheet.
    const SettingIdentifier effectiveSize = Path(kJob, kEffectiveCol, kMediaCol, kMediaSize);
    Dimension sheetX;
    Dimension sheetY;
    const bool xSpecified = DimensionValue(s, SettingIdentifier(effectiveSize, kXDimension), sheetX);
    DimensionValue(s, SettingIdentifier(effectiveSize, kYDimension), sheetY);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (Option(s, Path(kHonorOutputSize)) == kHonorLastOutputSizeTrue && xSpecified) {
        width = WholeNumber(sheetX, DU_TENTHS_OF_MILLIMETRE);
        height = WholeNumber(sheetY, DU_TENTHS_OF_MILLIMETRE);
    } else {
        if (devmode != nullptr) {
            width = devmode->dmPaperWidth;
            height = devmode->dmPaperLength;
        }
        if (Supported(s, Path(kClientDefaults))) {
            const SettingIdentifier mediaSize = Path(kMediaCol, kMediaSize);
            MarkSpecified(s, mediaSize);
            SetDimension(s, SettingIdentifier(mediaSize, kXDimension), Dimension(width, DU_TENTHS_OF_MILLIMETRE));
            SetDimension(s, SettingIdentifier(mediaSize, kYDimension), Dimension(height, DU_TENTHS_OF_MILLIMETRE));
        }
    }
    job.sheetWidth = width;
    job.sheetHeight = height;
    job.effectiveOrientation = effective;
    job.shortEdgeFirst = shortEdgeFirst;
    job.duplex = duplexOf();
    ApplyFinishingPositions(job);
}

void RenBase::ApplyFinishingPositions(TicketJob& job)
{
    FeatureServices& s = *job.services;
    const SettingIdentifier finishings = Path(kFinishings);
    // 6. The positions for the sheet.
    if (!job.product->GetFinisherType() && job.ownProduct->IsTKPTSupported()) {
        const std::int32_t bindingEdge =
            job.privateDevmode->GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kFinishingBindingEdge));
        const bool leftEdgeOnlySize =
            job.product->IsMediaLefOnly() && ((job.sheetWidth == 2286 && job.sheetHeight == 2794) ||
                                              (job.sheetWidth == 2230 && job.sheetHeight == 2970));
        const unsigned int items = ItemCount(s, finishings);
        for (unsigned int item = 0; item < items; ++item) {
            const tagValueEnum value = ItemOption(s, finishings, item);
            switch (static_cast<int>(value)) {
            case kFin20:
            case kFin28:
            case kFin44:
            case kFin2000:
            case kFin259:
            case kFin263: {
                const CXString word = GetMultipleFinishingPositionName(value, job.sheetWidth, job.sheetHeight,
                                                                       job.effectiveOrientation, bindingEdge, job.duplex);
                const int replaced = RenBasePositionValueOf(word, value, bindingEdge, leftEdgeOnlySize);
                if (replaced != value) {
                    SetItemOption(s, finishings, item, V(replaced));
                }
                break;
            }
            case kFin90:
            case kFin91:
            case kFin92:
            case kFinKeyword5: {
                const CXString word = GetSingleFinishingPositionName(value, job.sheetWidth, job.sheetHeight,
                                                                     job.effectiveOrientation, bindingEdge, job.duplex);
                tagValueEnum added = kUnspecified;
                if (word == CXString("LEFT")) {
                    added = V(kFin93);
                } else if (word == CXString("TOP")) {
                    added = V(kFin94);
                } else if (word == CXString("BOTTOM")) {
                    added = V(kFin96);
                }
                AppendItemOption(s, finishings, added);
                break;
            }
            default:
                break;
            }
        }
    }
    // 7. Sheets fed short edge first have their positions mirrored.
    if (job.shortEdgeFirst && job.controllerFamily != kFamilyQuilln) {
        const unsigned int items = ItemCount(s, finishings);
        bool rotate = false;
        for (unsigned int item = 0; item < items && !rotate; ++item) {
            const tagValueEnum value = ItemOption(s, finishings, item);
            rotate = value == kFin1011 || value == kFin1008;
        }
        for (unsigned int item = 0; rotate && item < items; ++item) {
            const tagValueEnum value = ItemOption(s, finishings, item);
            for (const RenBaseMirror& mirror : kRenBaseMirrors) {
                if (mirror.item == value) {
                    SetItemOption(s, finishings, item,
                                  V(job.effectiveOrientation == kMsLandscape ? mirror.landscape : mirror.other));
                    break;
                }
            }
        }
    }
    // 8. The two-sided trimmer takes the trims of the booklet and pad panels.
    if (Supported(s, Path(kInstalledOptions, kInstallableTwoSidedTrimmer))) {
        ApplyBookletTrimming(s);
        ApplyPadPrintingTrimming(s);
    }
    // 9. A finishing template the device's profiles do not hold does not travel.
    if (Supported(s, Path(kInstallableFinishingProfiles))) {
        const SettingIdentifier templateSetting = Path(kFinishingsCol, kFinishingTemplate);
        const tagValueEnum chosen = Option(s, templateSetting);
        bool held = false;
        const unsigned int profiles = ItemCount(s, Path(kInstallableFinishingProfiles));
        for (unsigned int item = 0; item < profiles && !held; ++item) {
            held = ItemOption(s, Path(kInstallableFinishingProfiles), item) == chosen;
        }
        if (!held && chosen != kUnspecified) {
            Unspecify(s, templateSetting);
        }
    }
    // 10. The square-fold trimmer's settings replace the finishings.
    if (Supported(s, Path(kInstalledOptions, kInstallableSquareFoldTrimmer))) {
        const SettingIdentifier booklet = Path(kFinishingsCol, kBookletMaking);
        if (IsSpecified(s, SettingIdentifier(booklet, kBookletTrimWidth)) ||
            IsSpecified(s, SettingIdentifier(booklet, kBookletSquareFoldType)) ||
            IsSpecified(s, SettingIdentifier(booklet, kBookletStapleType))) {
            Unspecify(s, finishings);
        }
    }
}
