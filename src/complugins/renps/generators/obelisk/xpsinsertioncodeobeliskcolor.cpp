// The obelisk and ludgate family's colour setup: the device's colour
// transform, the user's six adjustments, which of the shared colour
// emitters run, the print-settings page, and the grayline, halftone and
// spot-colour options.
#include <string>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renbase/renbase.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/formatstring.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

AttributeBytesFeatureId ObColorFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// Both kUnspecified and a value the data model lacks come back as an empty name. None of the names
// compared in this file is empty, so callers can test the result directly and such values match
// nothing.
std::u16string ObColorValueName(std::int32_t value)
{
    if (value == XpsIds::kUnspecified ||
        !ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(value))) {
        return {};
    }
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetValueName().GetString();
}

// A text that cannot be converted is dropped without any report and the list stays as it was, so
// the callers cannot tell that a snippet is absent.
void ObColorAdd(PdlInsertionList& list, const CXString& text)
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, 0, text, 16, 3, 0)) {
        list.AddUniqueItem(item);
    }
}

// Ids of different kinds are mixed here. 668, 717, 57, 93 and 718 are looked up in the attribute
// bytes; 15 and 9 are features of the DEVMODE side. 9508, 5073 and 9621 are values that such a
// lookup is compared with, while 675 and 2 end up in the source field of the returned runs.
constexpr std::int32_t kObCoColorConfiguration = 668;
constexpr std::int32_t kObCoColorConfigCustom = 9508;
constexpr std::int32_t kObCoCustomConfigAdjustments = 675;
constexpr std::int32_t kObCoJobOwnSettings = 2;
constexpr std::int32_t kObCoMsIcmMethod = 15;
constexpr std::int32_t kObCoMsColorMode = 9;
constexpr std::int32_t kObCoMsDevice = 5073;
constexpr std::int32_t kObCoPrintSettings = 717;
constexpr std::int32_t kObCoAllColorAdjustments = 9621;
constexpr std::int32_t kObCoGraylineMapping = 57;
constexpr std::int32_t kObCoHalftoneText = 93;
constexpr std::int32_t kObCoSpotColorMapping = 718;

}  // namespace

bool XPSInsertionCode::IsObeliskColorPermitted(HANDLE printer, XOemPdevPs& pdev, MsFeatureManager& manager) const
{
    // Once set, the override decides alone: neither the driver's feature list nor the job name is
    // consulted.
    if (m_colorPermittedOverride.has_value()) {
        return *m_colorPermittedOverride;
    }
    // A driver without a colour feature prints in black and white, whatever
    // colour field a DEVMODE from elsewhere may carry.
    const MsDevmodeBase* layer = manager.GetAccessLayer();
    // Only a layer that exists and lacks the entry answers no here. With a null layer the test is
    // skipped and the render base below is handed a null DEVMODE.
    if (layer != nullptr && layer->FindFeatureListEntry(kObCoMsColorMode) == nullptr) {
        return false;
    }
    // Without a render base there is nothing to judge the job name by, so colour stays allowed.
    if (pdev.m_pRenBase == nullptr) {
        return true;
    }
    const DEVMODEW* devmode = layer != nullptr ? layer->GetDevmode() : nullptr;
    return pdev.m_pRenBase->HasColorCodeInDocumentName(printer, devmode, m_jobName);
}

// Adds at most one Color-Correction snippet, then the six adjustments, and returns what the caller
// needs to choose the later emitters. A black-and-white job adds nothing to the runs but still
// gets its adjustments; a host-managed job gets its one snippet and no adjustments.
XPSInsertionCode::ObeliskColorRuns XPSInsertionCode::AddObeliskColorSetup(HANDLE printer, XOemPdevPs& pdev,
                                                                          AttributeBytesReader& settings,
                                                                          MsFeatureManager& manager,
                                                                          PdlInsertionList& list,
                                                                          std::int32_t adjustmentSet)
{
    ObeliskColorRuns runs;
    const CXString feature("Color-Correction");
    const bool custom =
        settings.GetOptionValueFromAttributeBytes(ObColorFeature(kObCoColorConfiguration)) == kObCoColorConfigCustom;
    // This test comes before the one for host-managed colour. A job that may not print in colour
    // is therefore turned to gray even if the application manages colour, and hostManaged is not
    // set for it.
    if (!IsObeliskColorPermitted(printer, pdev, manager)) {
        ObColorAdd(list, WrapInBeginFeature(feature, CXString("Black-and-White"),
                                            CXString("tavik$VirtualColorDevice /ColorTransform /Gray put\n "
                                                     "tavik$VirtualColorDevice /Type 1 put")));
    } else if (GetMsFeatureValueOr(manager, kObCoMsIcmMethod, kObCoMsDevice) != kObCoMsDevice) {
        // The application manages colour on the host: the device only
        // passes it through.
        ObColorAdd(list, WrapInBeginFeature(feature, CXString("None"),
                                            CXString("tavik$VirtualColorDevice /ColorTransform /None put")));
        // Returning here keeps the six adjustments out of the stream. The flag later makes
        // AddObeliskPrintSettingsPage return without adding its page.
        runs.hostManaged = true;
        return runs;
    } else {
        // The second name is an alias or null. A null option means that the row sends no snippet
        // and only steers the runs through its last field.
        struct Transform {
            const char16_t* values[2];
            const char* option;
            const char* code;
            int then;  // 0 plain, 1 continuation by configuration, 2 full run of the job's own settings
        };
        static const Transform kTransforms[] = {
            {{u"vivid-rgb", nullptr}, "Vivid-Color",
             "tavik$VirtualColorDevice /ColorTransform /Automatic put\n userdict /tavik$BaseSaturation 0.4 put", 1},
            {{u"none", nullptr}, "None", "tavik$VirtualColorDevice /ColorTransform /None put", 0},
            {{u"monochrome-grayscale", nullptr}, "Black-and-White",
             "tavik$VirtualColorDevice /ColorTransform /Gray put\n tavik$VirtualColorDevice /Type 1 put", 0},
            {{u"automatic", nullptr}, "Automatic", "tavik$VirtualColorDevice /ColorTransform /Automatic put", 1},
            {{u"simulate-lcd-display", u"lcd-display"}, "Simulate-LCD-Display",
             "tavik$VirtualColorDevice /ColorTransform /Display-LCD put", 1},
            {{u"simulate-srgb-display", u"srgb-display"}, "Simulate-sRGB-Display",
             "tavik$VirtualColorDevice /ColorTransform /Display-sRGB put", 1},
            {{u"tkdv-use-printer-control-panel-setting", nullptr}, "Use-Printer-Control-Panel-Setting",
             "tavik$VirtualColorDevice /ColorTransform currentpagedevice /DeviceRenderingInfo known\n "
             "{currentpagedevice /DeviceRenderingInfo get\ndup /VirtualColorDevice known\n { /VirtualColorDevice get "
             "} {pop } ifelse\n } { pop pop } ifelse",
             0},
            {{u"tkdv-custom-color-correction", nullptr}, nullptr, nullptr, 2},
        };
        const std::u16string name = ObColorValueName(adjustmentSet);
        int then = 0;
        for (const Transform& t : kTransforms) {
            // The alias must be tested for null before it is compared, because a string cannot be
            // compared with a null pointer. An empty or unlisted name matches no row, so no
            // Color-Correction snippet is sent and the runs stay untouched.
            if (name.empty() || (name != t.values[0] && (t.values[1] == nullptr || name != t.values[1]))) {
                continue;
            }
            if (t.option != nullptr) {
                ObColorAdd(list, WrapInBeginFeature(feature, CXString(t.option), CXString(t.code)));
            }
            then = t.then;
            break;
        }
        // For example, "automatic" carries 1: with configuration 9508 it runs classes 0 to 4 from
        // source 675, with any other configuration class 1 alone from source 2 and with
        // defaultCmyk. "tkdv-custom-color-correction" carries 2 and runs classes 0 to 4 from
        // source 2, whatever the configuration says.
        if (then == 2 || (then == 1 && custom)) {
            runs.intentClasses = {0, 1, 2, 3, 4};
            runs.source = then == 1 ? kObCoCustomConfigAdjustments : kObCoJobOwnSettings;
            runs.customAdjustments = true;
        } else if (then == 1) {
            runs.intentClasses = {1};
            runs.source = kObCoJobOwnSettings;
            runs.defaultCmyk = true;
        }
    }
    {
        struct Adjustment {
            const char* feature;
            const char* code;
        };
        // The rows follow the order of m_colorAdjustments, so a change of order in one needs the
        // same change in the other. The three casts divide by -100: a value of 25 gives 0.25 for
        // lightness but -0.25 for cyan-red.
        static constexpr Adjustment kAdjustments[6] = {
            {"TVKLightness", "tavik$Transform /Lightness %d 100 div put"},
            {"TVKContrast", "tavik$Transform /Contrast %d 100 div put"},
            {"TVKSaturation", "tavik$Transform /Saturation %d 100 div put"},
            {"TVKCyanRed", "tavik$Transform /CastCyan %d -100 div put"},
            {"TVKMagentaGreen", "tavik$Transform /CastMagenta %d -100 div put"},
            {"TVKYellowBlue", "tavik$Transform /CastYellow %d -100 div put"},
        };
        for (int i = 0; i < 6; ++i) {
            // Zero is sent like any other number. The number serves twice, as the option text of
            // the feature and inside its code.
            const std::int32_t value = m_colorAdjustments[i];
            ObColorAdd(list, WrapInBeginFeature(CXString(kAdjustments[i].feature),
                                                TavikUtilities::formatString(CXString("%d"), value),
                                                TavikUtilities::formatString(CXString(kAdjustments[i].code), value)));
        }
    }
    return runs;
}

void XPSInsertionCode::AddObeliskPrintSettingsPage(AttributeBytesReader& settings, const ObeliskColorRuns& runs,
                                                   PdlInsertionList& list) const
{
    // The runs must come from AddObeliskColorSetup for the same job, since hostManaged is the only
    // trace of the early return there. Fax jobs are left out whatever their setting.
    if (runs.hostManaged || m_jobType == XpsIds::kFax ||
        settings.GetOptionValueFromAttributeBytes(ObColorFeature(kObCoPrintSettings)) != kObCoAllColorAdjustments) {
        return;
    }
    // When the resource exists, resourcestatus pushes two values and true, and the two pops clear
    // those values before the resource is run. When it does not exist, only false is pushed and
    // the whole snippet does nothing.
    ObColorAdd(list, WrapInBeginFeature(CXString("Print-Settings-on-Page"), CXString("On"),
                                        CXString("/SideBar1 /DocBox  resourcestatus { pop pop /SideBar1 /DocBox "
                                                 "findresource exec } if")));
}

void XPSInsertionCode::AddObeliskImageOptions(AttributeBytesReader& settings, PdlInsertionList& list) const
{
    // Grayline is the one option here that can be left out altogether: without a stored setting no
    // snippet is sent, and the device keeps its own choice.
    bool found = false;
    const std::u16string grayline =
        ObColorValueName(settings.GetOptionValueFromAttributeBytes(ObColorFeature(kObCoGraylineMapping), &found));
    if (found) {
        struct Grayline {
            const char16_t* value;
            const char* option;
            const char* code;
        };
        static constexpr Grayline kGraylines[] = {
            {u"automatic", "Automatic", "tavik$VCDOptions /Grayline /Automatic put"},
            {u"pure-black", "PureBlack", "tavik$VCDOptions /Grayline /PureBlack put"},
            {u"rich-black", "Composite", "tavik$VCDOptions /Grayline /Composite put"},
        };
        // A value outside the table sends nothing either. The option text may differ from the
        // value's name: "rich-black" goes out as Composite.
        for (const Grayline& g : kGraylines) {
            if (grayline == g.value) {
                ObColorAdd(list, WrapInBeginFeature(CXString("sRGBNeutralGray"), CXString(g.option), CXString(g.code)));
            }
        }
    }
    // No found flag is used here, so one of the two snippets is sent on every call. Any value not
    // named "use-pdl" selects the printer's halftones.
    const bool softwareHalftones =
        ObColorValueName(settings.GetOptionValueFromAttributeBytes(ObColorFeature(kObCoHalftoneText))) == u"use-pdl";
    ObColorAdd(list, softwareHalftones
                         ? WrapInBeginFeature(CXString("Manage-Halftones"), CXString("Software-Manage-Halftones"),
                                              CXString("<</HalftoneMode 0>> setuserparams"))
                         : WrapInBeginFeature(CXString("Manage-Halftones"), CXString("Printer-Manage-Halftones"),
                                              CXString("<</HalftoneMode 1>> setuserparams")));
    // This follows the same pattern, with one snippet on every call, but the name to match is
    // "use-pdl-values" and not "use-pdl".
    const bool softwareSpots = ObColorValueName(settings.GetOptionValueFromAttributeBytes(
                                   ObColorFeature(kObCoSpotColorMapping))) == u"use-pdl-values";
    ObColorAdd(list, softwareSpots
                         ? WrapInBeginFeature(CXString("Manage-Spot-Colors"), CXString("Software-Manage-Spot-Colors"),
                                              CXString("userdict /tavik$useHostSpotColorValues false put"))
                         : WrapInBeginFeature(CXString("Manage-Spot-Colors"), CXString("Printer-Manage-Spot-Colors"),
                                              CXString("userdict /tavik$useHostSpotColorValues true put")));
}
