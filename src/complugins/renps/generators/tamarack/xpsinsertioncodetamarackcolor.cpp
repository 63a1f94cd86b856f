// The tamarack family's generator: image smoothing, colour mode switching,
// colour correction, advanced setup, the settings page, halftones,
// trapping, grayline mapping, spot colours, the job-level and per-object
// adjustments and the colour intents of each source class. The colour
// channels are those of the job patch: 0 the job, 1 RGB text and graphics,
// 2 RGB images, 3 CMYK text and graphics, 4 CMYK images, 5 spot text and
// graphics, 6 spot images.
#include <string>

#include "complugins/devmode/xdevmode.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamarack.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamaracktemplates.h"

using namespace basaltsnippets;

namespace {

// The device's colour transform of a colour-adjustment value; empty for a
// value it has none for.
std::string TmColorTransform(const std::string& value)
{
    // Matching is by exact text, and several driver values may share one device name: "srgb",
    // "srgb-display" and "simulate-srgb-display" all become Display-sRGB. The Gray row serves the
    // per-source intents; the job-level correction handles "monochrome-grayscale" before it looks
    // at the transform.
    static constexpr struct {
        const char* value;
        const char* name;
    } kTransforms[] = {
        {"none", "VosCMYK"},
        {"automatic", "Automatic"},
        {"swop", "SWOP-Coated"},
        {"commercial", "Commercial-Coated"},
        {"euroscale", "Euroscale-Coated"},
        {"snap", "SNAP-Newsprint"},
        {"japan-color", "JapanColor"},
        {"iso-coated", "ISO-Coated"},
        {"srgb", "Display-sRGB"},
        {"simulate-srgb-display", "Display-sRGB"},
        {"srgb-display", "Display-sRGB"},
        {"iso-uncoated", "ISO-Uncoated"},
        {"srgb-scientific", "Display-Scientific"},
        {"monochrome-grayscale", "Gray"},
        {"vivid-rgb", "Vivid"},
        {"simulate-lcd-display", "Display-LCD"},
        {"lcd-display", "Display-LCD"},
        {"lcd-rgb", "Display-LCD"},
    };
    for (const auto& row : kTransforms) {
        if (value == row.value) {
            return row.name;
        }
    }
    // The user's own transforms: the device has ten, the second ten of the
    // driver's twenty are the same ones.
    const std::string custom = "tkdv-custom-vcd-";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (value.rfind(custom, 0) == 0) {
        const std::string digits = value.substr(custom.size());
        // At most two digits reach stoi, so it can neither throw nor overflow. A leading zero is
        // refused, which rules out "0" and "05".
        if (!digits.empty() && digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos &&
            digits[0] != '0') {
            const int number = std::stoi(digits);
            if (number >= 1 && number <= 20) {
                // Taking one off before the modulo keeps 10 and 20 on slot 10 instead of 0: 3
                // gives UserDefined3, 12 gives (12 - 1) % 10 + 1 = 2, and 20 gives UserDefined10.
                return "UserDefined" + std::to_string((number - 1) % 10 + 1);
            }
        }
    }
    // Both callers test for the empty string and then add no feature, so an unknown value leaves
    // the device's own setting in force.
    return std::string();
}

// The adjustments of a channel, each present as an integer, one item each.
void TmAddAdjustments(PdlInsertionList& list, const AttributeBytesIndexedList& source, int channel,
                      const char* section)
{
    // The word is used twice: in the feature's label and, after "tavik$", as the PostScript name
    // that is written to. Changing one for display would therefore also change the device code.
    static constexpr struct {
        std::int32_t feature;
        const char* word;
    } kAdjustments[] = {
        {XpsIds::kAdjustLightness, "Lightness"},     {XpsIds::kAdjustContrast, "Contrast"},
        {XpsIds::kAdjustSaturation, "Saturation"},   {XpsIds::kAdjustCyanRed, "CyanRed"},
        {XpsIds::kAdjustMagentaGreen, "MagentaGreen"}, {XpsIds::kAdjustYellowBlue, "YellowBlue"},
    };
    for (const auto& row : kAdjustments) {
        const AttributeBytes* entry = source.GetAttributeBytesPtr(Feature(row.feature));
        // The null test has to come before the type test. A setting that is absent or not an
        // integer writes nothing, while an integer 0 is still written, so an explicit zero reaches
        // the device.
        if (entry == nullptr ||
            entry->GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_INTEGER) {
            continue;
        }
        const std::int32_t value = source.GetIntegerValue(Feature(row.feature));
        const CXString keyword = FormatText("%s - %s", section, row.word);
        // The channel is the index and the value is what is stored there: contrast 10 for CMYK
        // images gives "tavik$Contrast 4 10 put".
        Add(list, XPSInsertionCode::WrapInBeginFeature(keyword, CXString(),
                                                       FormatText("tavik$%s %d %d put", row.word, channel, value)));
    }
}

}  // namespace

// Relies on m_jobType as the job identification step leaves it, so InsertTamarackCode has to run
// that step first. A fax turned into a secure print there no longer counts as a fax here.
void XPSInsertionCode::AddTamarackColor(AttributeBytesReader& settings, PdlInsertionList& list)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();

    // 24. Image smoothing.
    const std::string smoothing = FirstOptionName(own, TamarackIds::kImageSmoothing);
    // Any other value, an empty one included, adds nothing and leaves smoothing as the device has
    // it.
    if (smoothing == "Disabled" || smoothing == "Enabled") {
        AddFeature(list, "tkdv-image-smoothing", CXString(smoothing.c_str()),
                   smoothing == "Disabled" ? ForceInterpolateOffTemplate : ForceInterpolateOnTemplate);
    }

    // 25. Colour mode switching.
    const std::string switching = FirstOptionName(own, TamarackIds::kMixedColorBw);
    // The two values are the two states of one switch: "eco-friendly" passes true to
    // enablecolormodeswitching and "speed" passes false. Without either of them the procedure
    // isn't called.
    if (switching == "eco-friendly" || switching == "speed") {
        const bool on = switching == "eco-friendly";
        AddFeature(list, "tvkPrintOptimization (Color Mode Switching)", CXString(on ? "Enabled" : "Disabled"),
                   FormatText("%s /RRCustomProcs /ProcSet findresource /enablecolormodeswitching get exec ",
                              on ? "true" : "false"));
    }

    // Only steps 26 to 28 depend on this test. Steps 32 and 35 repeat it for themselves, and the
    // steps between and around them also run for a monochrome device.
    if (m_bColorDevice) {
        // 26. Colour correction.
        const std::string set = ValueName(m_colorAdjustmentSet);
        const std::string transform = TmColorTransform(set);
        // This has to be tested before the transform, because the table also knows this value. The
        // general branch would write Type 3 with /Gray and leave out the DeviceGray process colour
        // model.
        if (set == "monochrome-grayscale") {
            AddFeature(list, "Color Correction", CXString(),
                       CXString("tavik$VirtualColorDevice begin /Type 1 def /ColorTransform /Gray def end "
                                "<</ProcessColorModel /DeviceGray>> tavik$pagedevice copy pop "));
        } else if (!transform.empty()) {
            // "swop", for example, gives "/Type 3 def /ColorTransform /SWOP-Coated def". The
            // transform is written here as a PostScript name, unlike the string used for the
            // intents in step 35.
            AddFeature(list, "Color Correction", CXString(),
                       FormatText("tavik$VirtualColorDevice begin /Type 3 def /ColorTransform /%s def end",
                                  CXString::FromUtf8(transform)));
        }
        // 27. Advanced setup.
        AddFeature(list, "Use Advanced Setup", CXString(),
                   FormatText("userdict /tavik$useAdvancedSetup %s put",
                              FirstOptionName(own, TamarackIds::kColorOutputCorrection) ==
                                      "tkdv-custom-color-correction"
                                  ? "true"
                                  : "false"));
        // 28. The settings page.
        if (ValueName(m_jobType) != "fax" &&
            FirstOptionName(own, TamarackIds::kPrintSettings) == "all-color-adjustments") {
            AddFeature(list, "Print Settings on Page", CXString(), CXString("/SideBar1 /DocBox findresource exec "));
        }
    }

    // 29. Halftones.
    const std::string halftone = FirstOptionName(own, TamarackIds::kHalftoneText);
    // Once a value is present the mode is always written: 1 for "ignore-pdl", 0 for anything else.
    if (!halftone.empty()) {
        AddFeature(list, "Use Printer Halftones", CXString(),
                   FormatText("<</HalftoneMode %d>> setuserparams", halftone == "ignore-pdl" ? 1 : 0));
    }

    // 30. Black trapping.
    if (FirstOptionName(own, TamarackIds::kTrapping) == "black-only") {
        // The leading true is the operand that setblacktrapping finds on the stack. Other trapping
        // values make no call, not even one with false.
        AddFeature(list, "Black-Trapping", CXString("ON"),
                   CXString(" true /RRCustomProcs /ProcSet findresource /setblacktrapping get exec\n"));
    }

    // 31. Grayline mapping.
    static constexpr struct {
        // The option goes into the feature's label and the word into the PostScript code, so
        // "rich-black" reaches the device as Composite.
        const char* value;
        const char* option;
        const char* word;
    } kGraylines[] = {{"automatic", "Automatic", "Automatic"},
                      {"pure-black", "PureBlack", "PureBlack"},
                      {"rich-black", "Composite", "Composite"}};
    const std::string grayline = FirstOptionName(own, TamarackIds::kGraylineMapping);
    for (const auto& row : kGraylines) {
        if (grayline == row.value) {
            // The put stores a new tavik$VCDOptions dictionary holding Grayline alone. Entries
            // placed under that name earlier in the job would be lost.
            AddFeature(list, "sRGBNeutralGray", CXString(row.option),
                       FormatText("  userdict /tavik$grayline /%s put\n userdict /tavik$VCDOptions <<\n /Grayline "
                                  "/%s\n >> put\n",
                                  row.word, row.word));
        }
    }

    // 32. Spot colours.
    const std::string spot = FirstOptionName(own, TamarackIds::kSpotColorMapping);
    // The device's flag asks about host values, so its sense is reversed:
    // "use-local-printer-values" writes false and any other non-empty value writes true.
    if (m_bColorDevice && !spot.empty()) {
        AddFeature(list, "Allow Printer to Manage Spot Colors", CXString(),
                   FormatText(" userdict /tavik$useHostSpotColorValues %s put",
                              spot == "use-local-printer-values" ? "false" : "true"));
    }

    // 33. The job-level adjustments.
    TmAddAdjustments(list, own, 0, "Job-Level");

    // 34. The adjustments of each kind of object.
    for (const AttributeBytesIndexedList& item : CollectionItems(own, TamarackIds::kAdjustCustomColorCol)) {
        const std::string objects = FirstOptionName(item, TamarackIds::kCustomObjectType);
        int channel = 0;
        const char* section = "Job-Level";
        // Only an explicit "no" leads to the source space; every other answer selects the spot
        // channels. With "no" and a space other than rgb or cmyk, the item keeps channel 0 and its
        // values follow the job-level ones from step 33, replacing those with the same word.
        if (FirstOptionName(item, TamarackIds::kCustomSpotEmulation) == "no") {
            const std::string space = FirstOptionName(item, TamarackIds::kCustomSourceSpace);
            const bool images = objects == "images";
            if (space == "rgb") {
                channel = images ? 2 : 1;
                section = images ? "RGB: Images" : "RGB: Text and Graphics";
            } else if (space == "cmyk") {
                channel = images ? 4 : 3;
                section = images ? "CMYK: Images" : "CMYK: Text and Graphics";
            }
        } else {
            channel = objects == "images" ? 6 : 5;
            section = objects == "images" ? "Spot: Images" : "Spot: Text and Graphics";
        }
        // An item for images with "no" and "cmyk" arrives here with channel 4 and "CMYK: Images".
        TmAddAdjustments(list, item, channel, section);
    }

    // 35. The colour intents of the sources without a profile.
    if (m_bColorDevice) {
        // The order of the rows is the channel numbering, 1 to 6. A row moved or inserted would
        // send its intent to another kind of object.
        static constexpr struct {
            std::int32_t feature;
            const char* label;
        } kIntents[] = {
            {TamarackIds::kUndefinedSourceRgbText, "RGB Text and Graphics Color Correction"},
            {TamarackIds::kUndefinedSourceRgbImages, "RGB Images Color Correction"},
            {TamarackIds::kUndefinedSourceCmykText, "CMYK Text and Graphics Color Correction"},
            {TamarackIds::kUndefinedSourceCmykImages, "CMYK Images Color Correction"},
            {TamarackIds::kUndefinedSpotText, "Spot Text and Graphics Color Correction"},
            {TamarackIds::kUndefinedSpotImages, "Spot Images Color Correction"},
        };
        int channel = 0;
        for (const auto& row : kIntents) {
            // Counted before the transform is tested, so a row without one still uses up its
            // number. If only the RGB images are set, to "srgb", the result is "tavik$Intent 2
            // (Display-sRGB) put".
            ++channel;
            const std::string transform = TmColorTransform(FirstOptionName(own, row.feature));
            if (!transform.empty()) {
                AddFeature(list, row.label, CXString(), FormatText("tavik$Intent %d (%s) put", channel, CXString::FromUtf8(transform)));
            }
        }
    }
}
