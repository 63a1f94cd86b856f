// The job's colour settings and the colour snippets of the colour-capable
// generators: the rendering intents of each class of source colour, the
// per-object custom adjustments and the image-assist markers.
#include <string>

#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "complugins/renps/injection/xpsinsertioncode.h"
#include "complugins/renps/injection/xpsinsertioncodesettings.h"

namespace {

namespace ColorIds {
constexpr std::int32_t kMsColorMode = 9;
constexpr std::int32_t kColorEffectsType = 115;
constexpr std::int32_t kColorAdjustmentSet = 673;
constexpr std::int32_t kColorOutputCorrection = 143;
constexpr std::int32_t kImageAssistThreshold = 958;
constexpr std::int32_t kOneOrMoreInserts = 417;
constexpr std::int32_t kOneOrMoreExceptions = 416;
constexpr std::int32_t kBooklet = 216;
constexpr std::int32_t kCoverOptions = 272;
constexpr std::int32_t kAdjustCustomColorCol = 723;
constexpr std::int32_t kCustomObjectType = 725;
constexpr std::int32_t kCustomSpotEmulation = 726;
constexpr std::int32_t kCustomSourceSpace = 727;
constexpr std::int32_t kBlackConfiguration = 672;
constexpr std::int32_t kEmbeddedProfiles = 671;
constexpr std::int32_t kMonochromeGrayscale = 5971;
}  // namespace ColorIds

AttributeBytesFeatureId ColorFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

using XpsSettings::CollectionItems;
using XpsSettings::FirstOptionName;

// The source of the colour emitters: a collection of the settings, or the
// settings' own top-level list.
std::unique_ptr<AttributeBytesIndexedList> ColorSourceList(AttributeBytesReader& settings, std::int32_t source)
{
    if (source == XPSInsertionCode::kColorSourceJob) {
        return std::make_unique<AttributeBytesIndexedList>(settings.GetAttributeBytesIndexedListRef());
    }
    return settings.GetCollectionFromAttributeBytes(ColorFeature(source));
}

struct ColorClassNames {
    const char* textKeyword;
    const char* imagesKeyword;
    const char* textDictionary;
    const char* imagesDictionary;
    // The prefixes of the adjustment keywords.
    const char* textAdjustment;
    const char* imagesAdjustment;
};

enum ColorClass { kRgbClass = 0, kCmykClass = 1, kSpotClass = 2, kCieClass = 3, kGrayClass = 4 };

constexpr ColorClassNames kColorClassNames[] = {
    {"OfficeColorText", "OfficeColorImages", "tavik$RGBGraphicsTransform", "tavik$RGBImagesTransform", "OfficeText",
     "OfficeImages"},
    {"PressMatchText", "PressMatchImages", "tavik$CMYKGraphicsTransform", "tavik$CMYKImagesTransform",
     "PressMatchText", "PressMatchImages"},
    {"SpotColorText", "SpotColorImages", "tavik$SpotGraphicsTransform", "tavik$SpotImagesTransform", "SpotColorText",
     "SpotColorImages"},
    {"CIEColorText", "CIEColorImages", "tavik$CIEGraphicsTransform", "tavik$CIEImagesTransform", "CIEColorText",
     "CIEColorImages"},
    {"GrayText", "GrayImages", "tavik$GrayGraphicsTransform", "tavik$GrayImagesTransform", "GrayText", "GrayImages"},
};

// Which classes a row serves, as bits of the class numbers; kAsGray and
// kAsCie rows serve every class with the Gray or CIE names.
constexpr unsigned kRgb = 1u << kRgbClass;
constexpr unsigned kCmyk = 1u << kCmykClass;
constexpr unsigned kSpot = 1u << kSpotClass;
constexpr unsigned kGray = 1u << kGrayClass;
constexpr unsigned kAsGray = 0x100;
constexpr unsigned kAsCie = 0x200;

struct IntentRow {
    const char* value;
    const char* option;
    const char* tail;
    unsigned classes;
};

// The code tails are the device's own, blanks included.
constexpr IntentRow kIntentRows[] = {
    {"srgb", "sRGB-Display", "/Intent /Display-sRGB put", kRgb | kSpot | kGray},
    {"vivid-rgb", "Vivid", "/Intent /Vivid put", kRgb | kSpot | kGray},
    {"lcd-rgb", "LCD-Display", "/Intent/Display-LCD put", kRgb | kSpot | kGray},
    {"lcd-display", "LCD-Display", "/Intent/Display-LCD put", kRgb | kSpot | kGray},
    {"none", "None", "/Intent /None put", kRgb | kCmyk | kSpot | kGray},
    {"monochrome-grayscale", "Black-and-White", "/Intent/Gray put", kRgb | kCmyk | kSpot},
    {"swop", "SWOP-Press", "/Intent /SWOP-Coated put", kCmyk | kSpot | kGray},
    {"commercial", "Commercial", "/Intent /Commerical-Coated put", kCmyk | kSpot | kGray},
    {"snap", "SNAP-Press", "/Intent /SNAP-Newsprint put", kCmyk | kSpot | kGray},
    {"euroscale", "Euroscale-Press", "/Intent /Euroscale-Coated put", kCmyk | kSpot | kGray},
    {"japan-color", "Japan-Color", "/Intent /JapanColor put", kCmyk | kSpot | kGray},
    {"iso-coated", "ISO-Coated", "/Intent /ISO-Coated put", kCmyk | kSpot | kGray},
    {"iso-uncoated", "ISO-Uncoated", "/Intent /ISO-Uncoated put", kCmyk | kSpot | kGray},
    {"commercial-expanded", "Spot-Color", "/Intent /SpotColor put", kCmyk | kSpot | kGray},
    {"monochrome-grayscale-graphics", "Monochrome-Graphics", "/Intent/Mono-Graphic put", kAsGray},
    {"monochrome-grayscale-images", "Monochrome-Images", "/Intent/Mono-Image put", kAsGray},
    {"saturation", "Saturation", "/Intent /CIE-Saturation put", kAsCie},
    {"relative-colorimetric", "Colorimetric", "/Intent /CIE-Colorimetric put", kAsCie},
    {"perceptual", "Perceptual", "/Intent /CIE-Perceptual put", kAsCie},
};

// The text and images intent features of the classes (the CMYK pair
// has its default-setting form as well).
struct IntentFeatures {
    std::int32_t text;
    std::int32_t images;
};
constexpr IntentFeatures kRgbIntents = {125, 123};
constexpr IntentFeatures kCmykIntents = {131, 129};
constexpr IntentFeatures kCmykDefaultIntents = {693, 694};
constexpr IntentFeatures kSpotIntents = {295, 293};
constexpr IntentFeatures kCieIntents = {136, 135};
constexpr IntentFeatures kGrayIntents = {128, 126};

void AddColorSnippet(PdlInsertionList& list, const CXString& keyword, const CXString& option, const CXString& code)
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, 0, XPSInsertionCode::WrapInBeginFeature(keyword, option, code),
                               PSINJECT_BEGINSETUP, 3, 0)) {
        list.AddUniqueItem(item);
    }
}

// The snippet of one intent value for one kind of object of the class.
void AddIntentSnippet(PdlInsertionList& list, const std::string& intent, int colorClass, bool images)
{
    for (const IntentRow& row : kIntentRows) {
        if (intent != row.value) {
            continue;
        }
        int names = colorClass;
        if ((row.classes & kAsGray) != 0) {
            names = kGrayClass;
        } else if ((row.classes & kAsCie) != 0) {
            names = kCieClass;
        } else if ((row.classes & (1u << colorClass)) == 0) {
            return;
        }
        const ColorClassNames& n = kColorClassNames[names];
        AddColorSnippet(list, CXString(images ? n.imagesKeyword : n.textKeyword), CXString(row.option),
                        CXString(images ? n.imagesDictionary : n.textDictionary) + CXString(" ") +
                            CXString(row.tail));
        return;
    }
}

}  // namespace

void XPSInsertionCode::GetColorSettings(AttributeBytesReader& settings, MsFeatureManager& manager)
{
    try {
        ProductData* product = GetProductData();
        m_bColorDevice = product != nullptr && product->GetInfo(14) == CXString("Color");
        if (!m_bColorDevice) {
            m_colorMode = ColorIds::kMonochromeGrayscale;
            m_colorEffects = ColorIds::kMonochromeGrayscale;
        } else {
            // A driver without a colour feature has no colour value to give:
            // the mode stays monochrome, as a failed read of it leaves the
            // field, and never turns to colour by default.
            m_colorMode = GetMsFeatureValueOr(manager, ColorIds::kMsColorMode, ColorIds::kMonochromeGrayscale);
            m_colorEffects = settings.GetOptionValueFromAttributeBytes(ColorFeature(ColorIds::kColorEffectsType));
            if (m_colorMode == ColorIds::kMonochromeGrayscale) {
                m_colorEffects = ColorIds::kMonochromeGrayscale;
            }
        }
        m_bCustomColorCorrection = false;
        m_colorAdjustmentSet = settings.GetOptionValueFromAttributeBytes(ColorFeature(ColorIds::kColorAdjustmentSet));
        if (FirstOptionName(settings.GetAttributeBytesIndexedListRef(), ColorIds::kColorAdjustmentSet) ==
            "tkdv-custom-color-correction") {
            m_bCustomColorCorrection = true;
            CXString name;
            m_colorAdjustmentSet = settings.GetAttributeBytesIndexedListRef().GetOptionValueOrNewId(
                ColorFeature(ColorIds::kColorOutputCorrection), name);
        }
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, __FILE__, __LINE__,
                                                CXString("XPSInsertionCode::GetColorSettings"));
    }
}

void XPSInsertionCode::GetImageAssistMarkers(HANDLE, const AttributeBytesReader& settings)
{
    for (CXString& marker : m_imageAssistMarkers) {
        marker.Empty();
    }
    // A copy of the settings: the markers never change the job's own.
    const AttributeBytesIndexedList job(settings.GetAttributeBytesIndexedListRef());
    const std::string threshold = FirstOptionName(job, ColorIds::kImageAssistThreshold);
    if (threshold.empty() || threshold == "tkdv-image-assist-threshold-disabled") {
        return;
    }
    if (FirstOptionName(job, XpsIds::kJobType) == "fax" ||
        job.GetBooleanValue(ColorFeature(ColorIds::kOneOrMoreInserts)) ||
        job.GetBooleanValue(ColorFeature(ColorIds::kOneOrMoreExceptions)) ||
        job.GetBooleanValue(ColorFeature(ColorIds::kBooklet))) {
        return;
    }
    const std::string cover = FirstOptionName(job, ColorIds::kCoverOptions);
    if (!cover.empty() && cover != "cover-none") {
        return;
    }
    static const char* const kMarkerIds[3] = {"22FF6EC5-5697-44b4-AF01-DB0998E7B5EC",
                                              "6CF4E8CF-7C02-4cc0-89EE-E35FC5C2B32F",
                                              "9F536277-3609-40fd-BCCF-BB19769EEAD8"};
    const std::string rule(40, '%');
    for (int i = 0; i < 3; ++i) {
        m_imageAssistMarkers[i] = CXString((rule + "\n% " + kMarkerIds[i] + " %\n" + rule + "\n\n").c_str());
    }
}

void XPSInsertionCode::AddCustomColorAdjustments(AttributeBytesReader& settings, PdlInsertionList& list,
                                                 std::int32_t source)
{
    const auto sourceList = ColorSourceList(settings, source);
    if (sourceList == nullptr) {
        return;
    }
    struct Adjustment {
        std::int32_t feature;
        const char* word;
        const char* code;
    };
    static constexpr Adjustment kAdjustments[] = {
        {XpsIds::kAdjustLightness, "Lightness", "/Lightness %d 100 div put"},
        {XpsIds::kAdjustContrast, "Contrast", "/Contrast %d 100 div put"},
        {XpsIds::kAdjustSaturation, "Saturation", "/Saturation %d 100 div put"},
        {XpsIds::kAdjustCyanRed, "CyanRed", "/CastCyan %d -100 div put"},
        {XpsIds::kAdjustMagentaGreen, "MagentaGreen", "/CastMagenta %d -100 div put"},
        {XpsIds::kAdjustYellowBlue, "YellowBlue", "/CastYellow %d -100 div put"},
    };
    for (const AttributeBytesIndexedList& entry : CollectionItems(*sourceList, ColorIds::kAdjustCustomColorCol)) {
        const bool images = FirstOptionName(entry, ColorIds::kCustomObjectType) == "images";
        int colorClass = kSpotClass;
        if (FirstOptionName(entry, ColorIds::kCustomSpotEmulation) == "no") {
            const std::string space = FirstOptionName(entry, ColorIds::kCustomSourceSpace);
            if (space == "rgb") {
                colorClass = kRgbClass;
            } else if (space == "cmyk") {
                colorClass = kCmykClass;
            } else if (space == "cie") {
                colorClass = kCieClass;
            } else if (space == "monochrome") {
                colorClass = kGrayClass;
            } else {
                continue;
            }
        }
        const ColorClassNames& names = kColorClassNames[colorClass];
        for (const Adjustment& adjustment : kAdjustments) {
            const std::int32_t amount = entry.GetIntegerValue(ColorFeature(adjustment.feature));
            CXString option;
            option.Format(CXString("%d"), amount);
            CXString code;
            code.Format(CXString(adjustment.code), amount);
            AddColorSnippet(list, CXString(images ? names.imagesAdjustment : names.textAdjustment) +
                                      CXString(adjustment.word),
                            option, CXString(images ? names.imagesDictionary : names.textDictionary) + CXString(" ") + code);
        }
    }
}

void XPSInsertionCode::AddColorIntents(AttributeBytesReader& settings, PdlInsertionList& list, std::int32_t source,
                                       std::int32_t colorClass, bool defaultCmyk)
{
    const auto sourceList = ColorSourceList(settings, source);
    if (sourceList == nullptr) {
        return;
    }
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    auto read = [](const IntentFeatures& features, const AttributeBytesIndexedList& from) {
        return std::make_pair(FirstOptionName(from, features.text), FirstOptionName(from, features.images));
    };
    std::pair<std::string, std::string> intents;
    switch (colorClass) {
    case kRgbClass:
        intents = read(kRgbIntents, *sourceList);
        break;
    case kCmykClass:
        intents = defaultCmyk ? read(kCmykDefaultIntents, job) : read(kCmykIntents, *sourceList);
        break;
    case kSpotClass:
        intents = read(kSpotIntents, *sourceList);
        break;
    case kCieClass:
        intents = read(kCieIntents, *sourceList);
        break;
    case kGrayClass: {
        const std::string black = FirstOptionName(*sourceList, ColorIds::kBlackConfiguration);
        if (black == "use-gray-settings") {
            intents = read(kGrayIntents, *sourceList);
        } else if (black == "use-rgb-color-settings") {
            intents = read(kRgbIntents, *sourceList);
        } else if (black == "use-cmyk-color-settings") {
            intents = read(kCmykIntents, *sourceList);
        } else {
            return;
        }
        break;
    }
    default:
        return;
    }

    if (colorClass == kCieClass) {
        const std::string profiles = FirstOptionName(*sourceList, ColorIds::kEmbeddedProfiles);
        const char* option = nullptr;
        const char* limit = nullptr;
        if (profiles == "automatic") {
            option = "Automatic";
            limit = "1.0";
        } else if (profiles == "never-use") {
            option = "Never";
            limit = "1e30";
        } else if (profiles == "always-use") {
            option = "Always";
            limit = "0.0";
        }
        if (option != nullptr) {
            const std::string l(limit);
            const std::string code = " userdict /tavik$automaticCIE1Limit " + l + " put\n userdict /tavik$automaticCIE3Limit " +
                                     l + " put\n userdict /tavik$automaticCIE4Limit " + l + " put";
            AddColorSnippet(list, CXString("CIEApplyEmbeddedProfiles"), CXString(option), CXString(code.c_str()));
        }
    }
    AddIntentSnippet(list, intents.first, colorClass, false);
    AddIntentSnippet(list, intents.second, colorClass, true);
}
