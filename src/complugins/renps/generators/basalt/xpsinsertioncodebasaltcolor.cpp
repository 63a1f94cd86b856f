// The basalt generator's colour and image-quality snippets: the colour
// model, brightness and resolution of every job, and for a colour job the
// device's colour rendering (CMYK source colour, output colour correction,
// engine screen and the fixed rendering choices). A job that may not print
// in colour gets the grey colour model and none of the colour rendering.
#include "complugins/featureservices/msfeaturemanager.h"
#include "deviceinterface/productidlists.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/formatstring.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

using namespace basaltsnippets;

namespace {

constexpr std::int32_t kBsColorEffectsColor = 5970;
constexpr std::int32_t kBsAutomaticAdjustment = 6019;

// The rendering-information block of one key and value.
CXString BsRenderingInfo(const char* entries)
{
    return FormatText("1 dict dup 2 dict dup /Type 26 put dup %s put /DeviceRenderingInfo exch put setpagedevice",
                      entries);
}

}  // namespace

void XPSInsertionCode::AddBasaltColor(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                      MsFeatureManager& manager, PdlInsertionList& list)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();
    const bool color = m_colorEffects == kBsColorEffectsColor && IsObeliskColorPermitted(printer, pdev, manager);

    // 1. The colour model.
    if (color) {
        AddFeature(list, "TVColorMode", CXString("Color"),
                   CXString("1 dict dup /ProcessColorModel /DeviceCMYK put setpagedevice"));
    } else {
        AddFeature(list, "TVColorMode", CXString("Black"),
                   CXString("1 dict dup /ProcessColorModel /DeviceGray put setpagedevice"));
    }

    // 2. and 3. Brightness, from the darkness first.
    for (const std::int32_t feature : {BasaltIds::kAdjustBwDarkness, XpsIds::kAdjustLightness}) {
        bool found = false;
        const std::int32_t value = own.GetIntegerValue(Feature(feature), &found);
        if (found) {
            AddFeature(list, "XBrightness", FormatText("Brightness%d", value),
                       FormatText("1 dict dup 2 dict dup /Type 26 put dup /Brightness %d put /DeviceRenderingInfo "
                                  "exch put setpagedevice",
                                  value));
        }
    }

    // 4. The image quality; the feature keyword keeps its trailing blank.
    const ProductData* product = GetProductData();
    const std::string quality = FirstOptionName(own, XpsIds::kPrintQualityLevel);
    CXString command;
    if (ProductCommand(product, XpsIds::kPrintQualityLevel, quality, CXString(), command)) {
        Add(list, command);
    } else {
        const char* option = "HighSpeed";
        const char* resolution = "600 600";
        int levels = 2;
        if (quality == "highest-resolution") {
            option = "HighResolution";
            resolution = "1200 1200";
        } else if (quality == "highest-quality") {
            option = "HighQuality";
            levels = 16;
        }
        AddFeature(list, "XImageQuality ", CXString(option),
                   FormatText("2 dict dup /HWResolution [%s] put dup 2 dict dup /Type 26 put dup "
                              "/ValuesPerColorComponent %d put /DeviceRenderingInfo exch put setpagedevice",
                              resolution, levels));
    }

    // 5. The CMYK source colour.
    if (color) {
        static constexpr struct {
            const char* value;
            const char* option;
            int correction;
            int targetPaper;
        } kTargets[] = {{"swop", "SWOP", 7, 3},
                        {"commercial", "Commercial", 2, 2},
                        {"snap", "SNAP", 4, 3},
                        {"euroscale", "EuroScale", 4, 2},
                        {"japan-color", "JapanColor", 2, 3}};
        const std::string source = FirstOptionName(own, BasaltIds::kUndefinedSourceCmyk);
        bool named = false;
        for (const auto& target : kTargets) {
            if (source == target.value) {
                named = true;
                AddFeature(list, "XCMYKSourceColor", CXString(target.option),
                           FormatText("currentpagedevice /DeviceRenderingInfo get /Brightness known {1 dict dup 2 "
                                      "dict dup /Type 26 put dup /CMYKCorrection %d put /DeviceRenderingInfo exch "
                                      "put setpagedevice} if /Custom /ProcSet findresource /settargetpaper 2 copy "
                                      "known{get %d exch exec}{pop pop}ifelse",
                                      target.correction, target.targetPaper));
            }
        }
        if (!named) {
            AddFeature(list, "XCMYKSourceColor", CXString("Default"),
                       CXString("currentpagedevice /DeviceRenderingInfo get /Brightness known {1 dict dup 1 dict dup "
                                "/Custom /ProcSet findresource dup /currentregioncode known {begin currentregioncode "
                                "dup -1 eq { pop 0  } if setcmykcorrection end pop}{pop /CMYKCorrection 4 "
                                "put}ifelse /DeviceRenderingInfo exch put setpagedevice}if"));
        }
    }

    // 6. The product whose colour adjustment is fixed.
    const bool fixedAdjustment =
        ProductIdLists::Contains(ProductIdLists::kBasaltFixedColorAdjustment, m_productUniqueId);
    if (fixedAdjustment) {
        m_colorAdjustmentSet = kBsAutomaticAdjustment;
    }
    if (!color) {
        return;
    }

    // 7. The output colour correction.
    const std::string set = ValueName(m_colorAdjustmentSet);
    if (set == "vivid-rgb") {
        AddFeature(list, "XOutputColorCorrection", CXString("Vivid RGB"), BsRenderingInfo("/RGBCorrection 4"));
    } else if (set == "lcd-rgb" || set == "lcd-display") {
        AddFeature(list, "XOutputColorCorrection", CXString("LCD Display"), BsRenderingInfo("/RGBCorrection 2"));
    } else if (set == "none") {
        AddFeature(list, "XOutputColorCorrection", CXString("None"),
                   CXString("1 dict dup 3 dict dup /Type 26 put dup /RGBCorrection 0 put dup /CMYKCorrection 0 put "
                            "/DeviceRenderingInfo exch put setpagedevice"));
    } else if (set == "simulate-srgb-display" || set == "srgb-display") {
        AddFeature(list, "XOutputColorCorrection", CXString("sRGB"), BsRenderingInfo("/RGBCorrection 12"));
    } else {
        AddFeature(list, "XOutputColorCorrection", CXString("Automatic/Default"), BsRenderingInfo("/RGBCorrection 3"));
    }

    // 8. The engine screen.
    if (!fixedAdjustment) {
        AddFeature(list, "XEngineScreen", CXString("Automatic"),
                   CXString("1 dict dup /PostRenderingEnhanceDetails 2 dict dup /Type 32 put dup /EngineScreen 2 put "
                            "put dup /PostRenderingEnhance true put setpagedevice"));
    }

    // 9. The fixed rendering choices.
    AddFeature(list, "XRGBGammaCorrection", CXString("2_2"), BsRenderingInfo("/GammaCorrection 4"));
    AddFeature(list, "XGuaranteedGray", CXString("True"), BsRenderingInfo("/RGBToK 1"));
    AddFeature(list, "XRGBInputProfile", CXString("sRGB"), BsRenderingInfo("/RGBSpace 0"));
    AddFeature(list, "XColorTemperature", CXString("D65"), BsRenderingInfo("/WhitePoint 1"));
    AddFeature(list, "XImageEnhancement", CXString("True"),
               CXString("2 dict dup /PostRenderingEnhance true put dup /PostRenderingEnhanceDetails 2 dict dup /Type "
                        "32 put dup /REValue 1 put put setpagedevice"));
}
