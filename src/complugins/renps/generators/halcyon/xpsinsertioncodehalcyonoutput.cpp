// The halcyon family's output and media features: colour correction,
// output bin, page delivery, job offset, finishing (stapling, punching,
// booklet, fold), media colour and type, feed edge, the 180-degree rotation
// and the source profiles of unmanaged colours; and the family's media
// colour and media type tables, which its cover lines name too.
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/features/pagerotationreaders.h"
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

AttributeBytesFeatureId HoFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

template <class... Args>
CXString HoFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

CXString HoFeatureText(const char* feature, const CXString& option, const CXString& code)
{
    return XPSInsertionCode::WrapInBeginFeature(CXString(feature), option, code);
}

constexpr std::int32_t kHoColor = 5970;
constexpr std::int32_t kHoMonochromeGrayscale = 5971;
constexpr std::int32_t kHoColorOutputCorrection = 143;
constexpr std::int32_t kHoColorAdjustmentSet = 673;
constexpr std::int32_t kHoOutputBin = 139;
constexpr std::int32_t kHoPageDelivery = 154;
constexpr std::int32_t kHoJobOffset = 147;
constexpr std::int32_t kHoFeedOrientation = 48;
constexpr std::int32_t kHoLongEdgeFirst = 5440;
constexpr std::int32_t kHoShortEdgeFirst = 5441;
constexpr std::int32_t kHoBooklet = 216;
constexpr std::int32_t kHoMsMirroredImage = 27;
constexpr std::int32_t kHoMirrorOff = 5190;
constexpr std::int32_t kHoMsLandscape = 5011;
constexpr std::int32_t kHoSourceRgb = 125;
constexpr std::int32_t kHoSourceCmyk = 131;
constexpr std::int32_t kHoCardstockLightweight = 6814;
constexpr std::int32_t kHoLightweightCardstock = 6875;
constexpr std::int32_t kHoFirstCustomMediaType = 10650;
constexpr std::int32_t kHoLastCustomMediaType = 10799;

// The colour correction as comment lines (the feature keyword is that of
// every row; the device reads the code alone) and as PostScript.
constexpr XPSInsertionCode::FeatureSnippetRow kHoCorrectionComments[] = {
    {6017, "OutputColorCorrection", "none", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_NONE;\n"},
    {6043, "OutputColorCorrection", "srgb", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_SRGB_DISPLAY;\r\n"},
    {6018, "OutputColorCorrection", "black and white", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\r\n"},
    {6019, "OutputColorCorrection", "auto", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\r\n"},
    {6080, "OutputColorCorrection", "press match", "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_CMYKSimulation;\r\n"},
};
constexpr XPSInsertionCode::FeatureSnippetRow kHoCorrectionCodes[] = {
    {6017, "OutputColorCorrection", "none", "      userdict begin /X_ColorMode /X_UnadjustedColorMode def end"},
    {6043, "OutputColorCorrection", "srgb", "      userdict begin /X_ColorMode /X_ColorimetricColorMode def end"},
    {6018, "OutputColorCorrection", "black and white",
     "      userdict begin /X_ColorMode /X_GrayScaleColorMode def end"},
    {6019, "OutputColorCorrection", "auto", "      userdict begin /X_ColorMode /X_IntelligentColorMode def end"},
    {6080, "OutputColorCorrection", "press match",
     "      userdict begin /X_ColorMode /X_CMYKSimulationColorMode def end"},
};

constexpr XPSInsertionCode::FeatureSnippetRow kHoRgbSources[] = {
    {6010, "RgbSource", "tvkConsistent", "      userdict begin /X_UnspecRGBInterpret /X_ColorSpaceXRGB def end"},
    {6012, "RgbSource", "sRgb", "      userdict begin /X_UnspecRGBInterpret /X_ColorSpacesRGB def end"},
    {6014, "RgbSource", "rgbApple", "      userdict begin /X_UnspecRGBInterpret /X_ColorSpaceAppleRGB def end"},
};
constexpr XPSInsertionCode::FeatureSnippetRow kHoCmykSources[] = {
    {6063, "CmykSource", "commercial", "      userdict begin /X_UnspecCMYKInterpret /X_ColorSpaceCommercialCMYK def end"},
    {6074, "CmykSource", "snap", "      userdict begin /X_UnspecCMYKInterpret /X_ColorSpaceSNAPCMYK def end"},
    {6061, "CmykSource", "swop", "      userdict begin /X_UnspecCMYKInterpret /X_ColorSpaceSWOPCMYK def end"},
    {6075, "CmykSource", "euroScale", "      userdict begin /X_UnspecCMYKInterpret /X_ColorSpaceEuroScaleCMYK def end"},
    {6076, "CmykSource", "japanColor", "      userdict begin /X_UnspecCMYKInterpret /X_ColorSpaceJapanCMYK def end"},
};

// A table row by the data-model name of its value: the option keyword and
// the device's name or code.
struct HalcyonNamedRow {
    const char* value;
    const char* option;
    const char* device;
};

constexpr HalcyonNamedRow kHoOutputBins[] = {
    {"top", "top", "TopTray"},
    {"main", "main", "MainTray"},
    {"center", "center", "MiddleTray"},
    {"right-top", "right-top", "TopTray"},
    {"right-middle", "right-center", "Stacker"},
    {"right-bottom", "right-bottom", "Stacker2"},
    {"stacker", "stacker", "Stacker"},
    {"stacker-1", "stacker1", "Stacker"},
    {"stacker-2", "stacker2", "Stacker2"},
    {"side", "side", "MiddleTray"},
};

constexpr HalcyonNamedRow kHoPageDeliveries[] = {
    {"same-order-face-down", "same-order-face-down", "false"},
    {"reverse-order-face-up", "reverse-order-face-up", "true"},
};

constexpr HalcyonNamedRow kHoJobOffsets[] = {
    {"none", "none", "0"},
    {"offset-set", "offset-set", "3"},
};

constexpr HalcyonNamedRow kHoMediaColors[] = {
    {"unspecified", "Unspecified", nullptr}, {"system-default", "System-Default", nullptr},
    {"no-color", "Clear", nullptr},          {"yellow", "Yellow", nullptr},
    {"green", "Green", nullptr},             {"buff", "Buff", nullptr},
    {"white", "White", nullptr},             {"red", "Red", nullptr},
    {"ivory", "Ivory", nullptr},             {"gray", "Gray", nullptr},
    {"pink", "Pink", nullptr},               {"goldenrod", "Goldenrod", nullptr},
    {"orange", "Orange", nullptr},           {"blue", "Blue", nullptr},
    {"other", "Other", nullptr},             {"custom1", "Custom1", nullptr},
    {"custom2", "Custom2", nullptr},         {"custom3", "Custom3", nullptr},
    {"custom4", "Custom4", nullptr},         {"custom5", "Custom5", nullptr},
    {"custom6", "Custom6", nullptr},         {"custom7", "Custom7", nullptr},
};

constexpr HalcyonNamedRow kHoMediaTypes[] = {
    {"unspecified", "Unspecified", "Unspecified"},
    {"system-default", "System-Default", "System-Default"},
    {"stationery", "Standard", "Standard"},
    {"transparency", "Transparency", "Transparency"},
    {"labels", "Labels", "Labels"},
    {"stationery-pre-punched", "Drilled", "Drilled"},
    {"stationery-colored", "Colored Paper", "Color"},
    {"stationery-pre-printed", "PrePrinted", "PrePrinted"},
    {"envelope", "Envelopes", "Envelopes"},
    {"archival", "Archive", "Archive"},
    {"cardstock-lightweight-reloaded", "CardStock Side2", "LightCardStock2"},
    {"cardstock-lightweight", "CardStock", "CardStock"},
    {"bond", "Bond", "Bond"},
    {"tab-stock", "Tabs", "Tabs"},
    {"pre-cut-tabs", "PrecutTabs", "PrecutTabs"},
    {"stationery-letterhead", "Letterhead", "Letterhead"},
    {"stationery-recycled", "Recycled", "Recycled"},
    {"stationery-rough-surface", "Rough", "Rough"},
    {"other", "Other", "Other"},
    {"cardstock", "Extra Heavyweight", "CardStock"},
    {"cardstock-reloaded", "Extra Heavyweight Reloaded", "HeavySide2"},
    {"cardstock-heavyweight", "Extra Heavyweight Plus", "ExtraHeavyPlus"},
    {"cardstock-heavyweight-reloaded", "Extra Heavyweight Plus Reloaded", "ExtraHeavyPlus2"},
    {"labels-heavyweight", "Heavyweight Labels", "HeavyLabels"},
    {"labels-extra-heavyweight", "Extra Heavyweight Labels", "ExtraHeavyLabels"},
    {"cardstock-lightweight-glossy", "Gloss", "LightGlossy"},
    {"cardstock-lightweight-glossy-reloaded", "Gloss Reloaded", "LightGlossy2"},
    {"cardstock-glossy", "Heavyweight Gloss", "HeavyGlossy"},
    {"cardstock-glossy-reloaded", "Heavyweight Gloss Reloaded", "HeavyGlossy2"},
    {"cardstock-heavyweight-glossy", "Extra Heavyweight Gloss", "ExtraHeavyGlossy"},
    {"cardstock-heavyweight-glossy-reloaded", "Extra Heavyweight Gloss Reloaded", "ExtraHeavyGlossy2"},
    {"stationery-lightweight", "Lightweight", "Lightweight"},
    {"lightweight-cardstock", "LightCardStock", "LightCardStock"},
    {"stationery-lightweight-glossy", "Light Glossy", "LightGlossy"},
    {"stationery-lightweight-glossy-reloaded", "Light Glossy2", "LightGlossy2"},
    {"custom1", "Custom1", "Custom1"},
    {"custom2", "Custom2", "Custom2"},
    {"custom3", "Custom3", "Custom3"},
    {"custom4", "Custom4", "Custom4"},
    {"custom5", "Custom5", "Custom5"},
    {"custom6", "Custom6", "Custom6"},
    {"custom7", "Custom7", "Custom7"},
};

std::string HoValueName(std::int32_t value)
{
    return value == XpsIds::kUnspecified ? std::string("unspecified") : XpsSettings::ValueName(value);
}

template <std::size_t N>
const HalcyonNamedRow* HoFindRow(const HalcyonNamedRow (&rows)[N], const std::string& name)
{
    for (const HalcyonNamedRow& row : rows) {
        if (!name.empty() && name == row.value) {
            return &row;
        }
    }
    return nullptr;
}

template <std::size_t N>
const HalcyonNamedRow* HoFindRow(const HalcyonNamedRow (&rows)[N], std::int32_t value)
{
    return HoFindRow(rows, HoValueName(value));
}

// The product's PostScript command for a feature's value, as text; empty
// when it has none.
CXString HoProductCommand(const ProductData* product, std::int32_t feature, const std::string& valueName)
{
    ByteBuffer command;
    if (product == nullptr || valueName.empty() ||
        !product->GetPDLCommand(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)).GetUniqueName(),
                                CXString::FromUtf8(valueName), 3, command)) {
        return CXString();
    }
    return CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(command.GetData()), command.GetSize()));
}

// The finishing values a group's text comes from.
struct HalcyonFinishingRow {
    const char* value;
    int orientation;  // 1 portrait only, 0 any other orientation, -1 either
    int group;        // 0 staple, 1 punch, 2 booklet, 3 fold
    const char* feature;
    const char* option;
    const char* code;
    int folds;  // 1 sets the folded flag, 0 clears it, -1 leaves it
};

#define HO_PUNCH(holes)                                                                                             \
    "(<<) cvx exec /Punch 4 /PunchDetails (<<) cvx exec /Type 6 /NumHoles " holes " (>>) cvx exec (>>) cvx exec " \
    "setpagedevice\n"
#define HO_BOOKLET(staples)                                                                                          \
    "(<<)cvx exec /Booklet true (>>) cvx exec setpagedevice (<<) cvx exec /BookletDetails (<<) cvx exec /Type 2 "   \
    "/Staples " staples " (>>) cvx exec /LeadingEdge 2 (>>) cvx exec setpagedevice\n"

constexpr HalcyonFinishingRow kHoFinishings[] = {
    {"20", 1, 0, "Stapling", "Single-Portrait",
     "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (SinglePortrait) >> >> setpagedevice\n", -1},
    {"20", 0, 0, "Stapling", "Single-Landscape",
     "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (SingleLandscape) >> >> setpagedevice\n", -1},
    {"28", -1, 0, "Stapling", "Dual-Landscape",
     "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (DualLandscape) >> >> setpagedevice\n", -1},
    {"2000", -1, 0, "Stapling", "Multiple",
     "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (Multiple) >> >> setpagedevice\n", -1},
    {"44", -1, 0, "Stapling", "Multiple",
     "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (Multiple) >> >> setpagedevice\n", -1},
    {"90", -1, 1, "Punching", "2-Hole", HO_PUNCH("2"), -1},
    {"91", -1, 1, "Punching", "3-Hole", HO_PUNCH("3"), -1},
    {"92", -1, 1, "Punching", "4-Hole", HO_PUNCH("4"), -1},
    {"5", -1, 1, "Punching", "On", HO_PUNCH("1"), -1},
    {"110", -1, 2, "Booklet Fold", "Fold, Staple", HO_BOOKLET("2"), 1},
    {"111", -1, 2, "Booklet Fold", "Fold, No Staple", HO_BOOKLET("0"), 1},
    {"1011", -1, 3, "Fold", "Z Fold (Halfsheet)",
     "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 3 >> >> setpagedevice\n", 0},
    {"1008", -1, 3, "Fold", "Z Fold (Halfsheet)",
     "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 3 >> >> setpagedevice\n", 0},
    {"1000", -1, 3, "Fold", "C Fold",
     "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 1 >> >> setpagedevice << /LeadingEdge 0 >> "
     "setpagedevice\n",
     1},
    {"1001", -1, 3, "Fold", "Z Fold",
     "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 2 >> >> setpagedevice << /LeadingEdge 0 >> "
     "setpagedevice\n",
     1},
};

#undef HO_PUNCH
#undef HO_BOOKLET

}  // namespace

CXString XPSInsertionCode::GetHalcyonMediaColorName(std::int32_t value)
{
    const HalcyonNamedRow* row = HoFindRow(kHoMediaColors, value);
    return CXString(row != nullptr ? row->option : "Unspecified");
}

CXString XPSInsertionCode::GetHalcyonMediaTypeName(std::int32_t value)
{
    const HalcyonNamedRow* row = HoFindRow(kHoMediaTypes, value);
    return CXString(row != nullptr ? row->option : "System-Default");
}

XPSInsertionCode::HalcyonFinishing XPSInsertionCode::GetHalcyonFinishing(AttributeBytesReader& settings,
                                                                         std::int32_t orientation) const
{
    HalcyonFinishing out;
    out.staple = HoFeatureText("Stapling", CXString("None"), CXString("<< /Staple 0 >> setpagedevice\n"));
    out.punch = HoFeatureText("Punching", CXString("None"), CXString("%% Punch Off\n"));
    CXString* texts[] = {&out.staple, &out.punch, &out.booklet, &out.fold};
    const bool portrait = orientation == XpsIds::kMsPortrait;
    for (const std::string& name :
         XpsSettings::OptionNames(settings.GetAttributeBytesIndexedListRef(), XpsIds::kFinishings)) {
        for (const HalcyonFinishingRow& row : kHoFinishings) {
            if (name != row.value || (row.orientation == 1 && !portrait) || (row.orientation == 0 && portrait)) {
                continue;
            }
            *texts[row.group] = HoFeatureText(row.feature, CXString(row.option), CXString(row.code));
            out.stapled = out.stapled || row.group == 0;
            out.punched = out.punched || row.group == 1;
            out.bookletChosen = out.bookletChosen || row.group == 2;
            if (row.folds >= 0) {
                out.folded = row.folds == 1;
            }
            break;
        }
    }
    return out;
}

XPSInsertionCode::HalcyonFinishing XPSInsertionCode::AddHalcyonOutput(HANDLE printer, XOemPdevPs& pdev,
                                                                      AttributeBytesReader& settings,
                                                                      MsFeatureManager& manager, PdlInsertionList& list,
                                                                      bool colorPermitted, const HalcyonPage& page)
{
    const ProductData* product = GetProductData();
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();

    // 1. Colour correction, as comment lines and as PostScript.
    if ((m_colorEffects == kHoColor && colorPermitted) || m_colorEffects == kHoMonochromeGrayscale) {
        const std::int32_t feature = m_bCustomColorCorrection ? kHoColorOutputCorrection : kHoColorAdjustmentSet;
        AddFeatureSnippet(true, 1, settings, feature, kHoCorrectionComments, list, HalcyonIndex::kPsAdobe);
        AddFeatureSnippet(true, 0, settings, feature, kHoCorrectionCodes, list, HalcyonIndex::kBeginSetup);
    }

    // 2. The output bin, only for a bin the table knows.
    if (const HalcyonNamedRow* bin = HoFindRow(kHoOutputBins, XpsSettings::FirstOptionName(job, kHoOutputBin))) {
        HalcyonAddItem(list,
                       HoFeatureText("output-bin", CXString(bin->option),
                                     HoFormat("      (<<) cvx exec /OutputType (%s) (>>) cvx exec setpagedevice",
                                              bin->device)),
                       HalcyonIndex::kBeginSetup);
    }

    // 3. Page delivery and 4. job offset (its first value).
    const HalcyonNamedRow* delivery = HoFindRow(kHoPageDeliveries, XpsSettings::FirstOptionName(job, kHoPageDelivery));
    delivery = delivery != nullptr ? delivery : &kHoPageDeliveries[0];
    HalcyonAddItem(list,
                   HoFeatureText("page-delivery", CXString(delivery->option),
                                 HoFormat("      (<<) cvx exec /OutputFaceUp %s (>>) cvx exec setpagedevice",
                                          delivery->device)),
                   HalcyonIndex::kBeginSetup);
    const HalcyonNamedRow* offset = HoFindRow(kHoJobOffsets, XpsSettings::FirstOptionName(job, kHoJobOffset));
    offset = offset != nullptr ? offset : &kHoJobOffsets[0];
    HalcyonAddItem(list,
                   HoFeatureText("job-offset", CXString(offset->option),
                                 HoFormat("      (<<) cvx exec /Jog %s (>>) cvx exec setpagedevice", offset->device)),
                   HalcyonIndex::kBeginSetup);

    // 5. Finishing, in the order staple, punch, booklet, fold.
    const std::int32_t orientation = GetLayoutOrientation(settings, manager);
    const HalcyonFinishing finishing = GetHalcyonFinishing(settings, orientation);
    for (const CXString* text : {&finishing.staple, &finishing.punch, &finishing.booklet, &finishing.fold}) {
        HalcyonAddItem(list, *text, HalcyonIndex::kBeginSetup);
    }

    // 6. The media colour; a tray other than the automatic one sends
    // "Unspecified".
    const std::string colorName = HoValueName(m_mediaColor);
    const CXString colorCommand = HoProductCommand(product, XpsIds::kMediaColor, colorName);
    if (!colorCommand.IsEmpty()) {
        HalcyonAddItem(list, HoFeatureText("Media Color", CXString::FromUtf8(colorName), colorCommand),
                       HalcyonIndex::kPageSetup, XpsIds::kMediaColor);
    } else {
        const HalcyonNamedRow* color = m_inputTray == XpsIds::kAutomaticTray ? HoFindRow(kHoMediaColors, colorName)
                                                                             : nullptr;
        color = color != nullptr ? color : &kHoMediaColors[0];
        HalcyonAddItem(list,
                       HoFeatureText("MediaColor", CXString(color->option),
                                     HoFormat("      (<<) cvx exec /MediaColor (%s) (>>) cvx exec setpagedevice",
                                              color->option)),
                       HalcyonIndex::kPageSetup, XpsIds::kMediaColor);
    }

    // 7. The media type, when the job's effective media names one.
    const auto effective = job.GetCollection(HoFeature(XpsIds::kEffectiveCol));
    if (effective != nullptr && effective->GetCollection(HoFeature(XpsIds::kMediaCol)) != nullptr) {
        const CXString typeCommand = HoProductCommand(product, XpsIds::kMediaType, HoValueName(m_mediaType));
        if (!typeCommand.IsEmpty()) {
            HalcyonAddItem(list,
                           HoFeatureText("MediaType", CXString::FromUtf8(HoValueName(m_mediaType)), typeCommand),
                           HalcyonIndex::kPageSetup, XpsIds::kMediaType);
        } else {
            if (page.envelope && !m_bTrayMediaKnown) {
                m_mediaType = XpsIds::kEnvelope;
            }
            if (HalcyonModels::Is(HalcyonModels::kAccountingInformation, m_productUniqueId) &&
                m_mediaType == kHoCardstockLightweight) {
                m_mediaType = kHoLightweightCardstock;
            }
            const HalcyonNamedRow* type = HoFindRow(kHoMediaTypes, m_mediaType);
            CXString option;
            CXString device;
            if (m_inputTray != XpsIds::kAutomaticTray) {
                option = device = CXString("Unspecified");
            } else if (type == nullptr && m_mediaType >= kHoFirstCustomMediaType &&
                       m_mediaType <= kHoLastCustomMediaType &&
                       ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(m_mediaType))) {
                // A medium the user named: its own name, escaped for the
                // PostScript string it stands in.
                const CXString name = ValueId(static_cast<DataModelIds::tagValueEnum>(m_mediaType)).GetAsCpssString();
                option = CleanHeaderName(name);
                device = EscapePostScriptString(name);
            } else {
                type = type != nullptr ? type : &kHoMediaTypes[1];
                option = CXString(type->option);
                device = CXString(type->device);
                if (JobAttributeModels::IsListed(m_productUniqueId) && HoValueName(m_mediaType) == "stationery-pre-printed") {
                    device = CXString("Preprinted");
                }
            }
            HalcyonAddItem(list,
                           HoFeatureText("MediaType", option,
                                         HoFormat("      (<<) cvx exec /MediaType (%s) (>>) cvx exec setpagedevice",
                                                  device)),
                           HalcyonIndex::kPageSetup, XpsIds::kMediaType);
        }
    }

    // 8. The feed edge, unless a fold leads the sheet already.
    if (!finishing.folded) {
        const std::int32_t feed = settings.GetOptionValueFromAttributeBytes(HoFeature(kHoFeedOrientation));
        if (feed == kHoLongEdgeFirst) {
            HalcyonAddItem(list,
                           HoFeatureText("FeedEdge", CXString("LongEdgeFeed"),
                                         CXString("(<<) cvx exec /LeadingEdge 1  (>>) cvx exec setpagedevice")),
                           HalcyonIndex::kBeginSetup);
        } else if (feed == kHoShortEdgeFirst) {
            const bool otherEdge = (finishing.stapled || finishing.punched) &&
                                   HalcyonModels::Is(HalcyonModels::kLeadingEdge, m_productUniqueId);
            HalcyonAddItem(list,
                           HoFeatureText("FeedEdge", CXString("ShortEdgeFeed"),
                                         CXString(otherEdge ? "(<<) cvx exec /LeadingEdge 2  (>>) cvx exec setpagedevice"
                                                            : "(<<) cvx exec /LeadingEdge 0  (>>) cvx exec setpagedevice")),
                           HalcyonIndex::kBeginSetup);
        }
    }

    // 9. The rotation; a booklet keeps the answer for the imposition.
    bool rotate = product != nullptr &&
                  IsRotate180Required(*product, settings, manager, pdev, pdev.m_rotation, printer, false);
    if (orientation != kHoMsLandscape &&
        GetMsFeatureValueOr(manager, kHoMsMirroredImage, kHoMirrorOff) == kHoMirrorOff &&
        settings.GetBooleanValueFromAttributeBytes(HoFeature(kHoBooklet))) {
        pdev.SetLong(20, rotate ? 1 : 0);
        rotate = false;
    }
    PdlInsertion item;
    AddRotate180Commands(settings, item, list, page.widthPoints, page.lengthPoints, rotate);

    // 10. The source profiles of unmanaged colours.
    AddFeatureSnippet(true, 0, settings, kHoSourceRgb, kHoRgbSources, list, HalcyonIndex::kBeginSetup);
    AddFeatureSnippet(true, 0, settings, kHoSourceCmyk, kHoCmykSources, list, HalcyonIndex::kBeginSetup);
    return finishing;
}
