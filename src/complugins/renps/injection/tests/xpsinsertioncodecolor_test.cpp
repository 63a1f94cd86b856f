// The colour snippets (rendering intents per class of source colour, the
// per-object custom adjustments, the image-assist markers), the job's
// colour settings and the media type as the device's media class.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "pscore/pscoredriver.h"
#include "spooler/printerhandle.h"
#include "tavik/ghostscript.h"
#include "tavik/temporaryfolder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace xpsinsertioncodecolor_test {

using namespace renpstest;

// Settings over a plain list, as the emitters read them.
class ListReader : public AttributeBytesReader {
public:
    // Both overloads hand out the same list, so what a test puts into the public m_list is what an
    // emitter reads through the interface.
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_list; }
    void Dump() const override {}
    AttributeBytesIndexedList m_list;
};

// Takes the feature by its keyword, which FeatureNumber turns into the number that Id wraps as the
// list's key, so the test tables can name settings in plain text.
void SetBoolean(AttributeBytesIndexedList& list, const char* feature, bool value)
{
    list.SetAttributeBytes(Id(FeatureNumber(feature)), AttributeBytesBooleanValue(value, true));
}

// The feature wrapper as the device reads it.
std::string Feature(const std::string& keyword, const std::string& option, const std::string& code)
{
    // The line breaks carry meaning: a PostScript comment runs to the end of its line, so the code
    // must start on a new line after %%BeginFeature, and the closing brace must stand on a new
    // line after %%EndFeature. Otherwise the interpreter would skip them as comment text.
    return "\nfeaturebegin{\n%%BeginFeature: *" + keyword + " " + option + "\n\t" + code +
           "\n%%EndFeature\n}featurecleanup\n";
}

// One emitter with a list of its own, already in its building state when the constructor returns.
// A test makes its Add calls first and then reads the result through Setup.
struct Emitted {
    XPSInsertionCode code{nullptr};
    PdlInsertionList list;
    Emitted() { list.SetState(PdlInsertionList::kStateBuilding); }
    std::string Setup()
    {
        // Ends the build before the text is read back, so every Add call has to come before Setup.
        list.FinishBuild();
        return Written(list, PSINJECT_BEGINSETUP);
    }
};

// One row of the intent table. The rows use colorClass 0 for RGB, 1 for CMYK, 2 for spot, 3 for
// CIE and 4 for gray; settings holds pairs of feature keyword and value name. An empty expected
// means that the call must add nothing.
struct IntentCase {
    const char* name;
    std::int32_t colorClass;
    bool defaultCmyk;
    std::vector<std::pair<const char*, const char*>> settings;
    std::string expected;
};

// Compares the whole emitted text, so a row checks the order of the snippets and the absence of
// extra ones as well as their wording. The text setting goes to the Graphics dictionary and the
// images setting to the Images dictionary, text first.
TEST(XpsInsertionCodeColor, IntentsFollowTheirClassAndTheTableOfIntents)
{
    // Source class and value together choose keyword, option and intent: swop in class 1 gives
    // option SWOP-Press with intent SWOP-Coated, but nothing in class 0. Some values switch
    // family, so relative-colorimetric in class 0 is written to the CIE dictionary under
    // CIEColorText. In class 3 the embedded-profile snippet precedes the intents although its row
    // sets it last. Class 4 first looks at tkdv-black-configuration, which decides whether the
    // gray or the CMYK settings are read. Blanks count too: "/Intent/Gray" and "/Intent /Vivid"
    // are different expectations.
    const std::vector<IntentCase> cases = {
        {"CMYK: swop for text, none for images", 1, false,
         {{"undefined-source-cmyk-text", "swop"}, {"undefined-source-cmyk-images", "none"}},
         Feature("PressMatchText", "SWOP-Press", "tavik$CMYKGraphicsTransform /Intent /SWOP-Coated put") +
             Feature("PressMatchImages", "None", "tavik$CMYKImagesTransform /Intent /None put")},
        {"RGB has no press intents", 0, false, {{"undefined-source-rgb-text", "swop"}}, ""},
        {"RGB: sRGB display and vivid", 0, false,
         {{"undefined-source-rgb-text", "srgb"}, {"undefined-source-rgb-images", "vivid-rgb"}},
         Feature("OfficeColorText", "sRGB-Display", "tavik$RGBGraphicsTransform /Intent /Display-sRGB put") +
             Feature("OfficeColorImages", "Vivid", "tavik$RGBImagesTransform /Intent /Vivid put")},
        {"CMYK has no black-and-white intent... but RGB does", 0, false,
         {{"undefined-source-rgb-images", "monochrome-grayscale"}},
         Feature("OfficeColorImages", "Black-and-White", "tavik$RGBImagesTransform /Intent/Gray put")},
        {"Gray has no black-and-white intent", 4, false,
         {{"tkdv-black-configuration", "use-gray-settings"}, {"undefined-source-gray-text", "monochrome-grayscale"}},
         ""},
        {"CIE: saturation with the embedded profiles used automatically", 3, false,
         {{"rendering-intent-text", "saturation"},
          {"rendering-intent-images", "saturation"},
          {"embedded-profiles", "automatic"}},
         Feature("CIEApplyEmbeddedProfiles", "Automatic",
                 " userdict /tavik$automaticCIE1Limit 1.0 put\n userdict /tavik$automaticCIE3Limit 1.0 put\n"
                 " userdict /tavik$automaticCIE4Limit 1.0 put") +
             Feature("CIEColorText", "Saturation", "tavik$CIEGraphicsTransform /Intent /CIE-Saturation put") +
             Feature("CIEColorImages", "Saturation", "tavik$CIEImagesTransform /Intent /CIE-Saturation put")},
        {"CIE: profiles never used", 3, false, {{"embedded-profiles", "never-use"}},
         Feature("CIEApplyEmbeddedProfiles", "Never",
                 " userdict /tavik$automaticCIE1Limit 1e30 put\n userdict /tavik$automaticCIE3Limit 1e30 put\n"
                 " userdict /tavik$automaticCIE4Limit 1e30 put")},
        {"a colorimetric RGB intent takes the CIE names", 0, false,
         {{"undefined-source-rgb-text", "relative-colorimetric"}},
         Feature("CIEColorText", "Colorimetric", "tavik$CIEGraphicsTransform /Intent /CIE-Colorimetric put")},
        {"a monochrome-graphics spot intent takes the Gray names", 2, false,
         {{"undefined-spot-color-images", "monochrome-grayscale-graphics"}},
         Feature("GrayImages", "Monochrome-Graphics", "tavik$GrayImagesTransform /Intent/Mono-Graphic put")},
        {"the commercial row keeps its spelling", 2, false, {{"undefined-spot-color-text", "commercial"}},
         Feature("SpotColorText", "Commercial", "tavik$SpotGraphicsTransform /Intent /Commerical-Coated put")},
        {"Gray with the CMYK settings reads the CMYK pair", 4, false,
         {{"tkdv-black-configuration", "use-cmyk-color-settings"}, {"undefined-source-cmyk-text", "iso-coated"}},
         Feature("GrayText", "ISO-Coated", "tavik$GrayGraphicsTransform /Intent /ISO-Coated put")},
        {"Gray without a black configuration adds nothing", 4, false, {{"undefined-source-gray-text", "swop"}}, ""},
        {"an intent outside the table adds nothing", 1, false, {{"undefined-source-cmyk-text", "tkdv-press-match"}},
         ""},
        {"a class number outside 0 to 4 adds nothing", 5, false, {{"undefined-source-cmyk-text", "swop"}}, ""},
    };
    for (const IntentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and output are new for each row, so an intent left from an earlier row can't
        // satisfy or spoil a later one.
        ListReader settings;
        for (const auto& [feature, value] : c.settings) {
            SetNamed(settings.m_list, feature, value);
        }
        Emitted out;
        // kColorSourceJob makes the emitter read the features straight from the job's list; the
        // next test passes a feature number instead, to read them from a collection inside that
        // list.
        out.code.AddColorIntents(settings, out.list, XPSInsertionCode::kColorSourceJob, c.colorClass, c.defaultCmyk);
        EXPECT_EQ(out.Setup(), c.expected);
    }
}

// The same settings hold two different CMYK text intents, euroscale as the job's default and snap
// inside a collection, so the emitted name shows which one was read.
TEST(XpsInsertionCodeColor, TheDefaultCmykIntentsComeFromTheJobWhateverTheSource)
{
    ListReader settings;
    SetNamed(settings.m_list, "tkdv-default-undefined-source-cmyk-text", "euroscale");
    AttributeBytesIndexedList custom;
    // Inside the collection the intent goes under its ordinary keyword; just the job-level default
    // carries the tkdv-default- prefix.
    SetNamed(custom, "undefined-source-cmyk-text", "snap");
    settings.m_list.SetAttributeBytes(Id(FeatureNumber("tkdv-custom-config-color-adjustments-col")), Collection(custom));

    // With the last argument true, the default wins even though the source names a collection that
    // has an intent of its own.
    Emitted fromDefault;
    fromDefault.code.AddColorIntents(settings, fromDefault.list, FeatureNumber("tkdv-custom-config-color-adjustments-col"),
                                     1, true);
    EXPECT_EQ(fromDefault.Setup(),
              Feature("PressMatchText", "Euroscale-Press", "tavik$CMYKGraphicsTransform /Intent /Euroscale-Coated put"));
    // Same source and class with the flag false: now the collection is read, and snap comes out as
    // SNAP-Press with intent SNAP-Newsprint.
    Emitted fromCollection;
    fromCollection.code.AddColorIntents(settings, fromCollection.list,
                                        FeatureNumber("tkdv-custom-config-color-adjustments-col"), 1, false);
    EXPECT_EQ(fromCollection.Setup(),
              Feature("PressMatchText", "SNAP-Press", "tavik$CMYKGraphicsTransform /Intent /SNAP-Newsprint put"));
    // The source names a feature that the settings don't contain. The emitter adds nothing and
    // doesn't fall back on the job's default.
    Emitted absent;
    absent.code.AddColorIntents(settings, absent.list, FeatureNumber("adjust-custom-color-col"), 1, false);
    EXPECT_EQ(absent.Setup(), "");
}

// One custom adjustment as the tests write it down, used both to build the settings and to work
// out the expected text.
struct AdjustmentItem {
    const char* objectType;
    const char* spotEmulation;  // null: absent
    const char* sourceSpace;    // null: absent
    // Order: lightness, contrast, saturation, cyan-red, magenta-green, yellow-blue.
    // AdjustmentEntry and SixAdjustments index their own arrays by the same positions, so a change
    // of order has to be made in all three places.
    std::int32_t values[6];
};

AttributeBytesIndexedList AdjustmentEntry(const AdjustmentItem& a)
{
    AttributeBytesIndexedList entry;
    SetNamed(entry, "custom-object-type", a.objectType);
    // Null leaves the attribute out, which is not the same as "no". With both attributes absent an
    // item is treated as a spot colour adjustment, while "no" without a source space yields no
    // snippet.
    if (a.spotEmulation != nullptr) {
        SetNamed(entry, "custom-spot-emulation", a.spotEmulation);
    }
    if (a.sourceSpace != nullptr) {
        SetNamed(entry, "custom-source-space", a.sourceSpace);
    }
    const std::int32_t features[6] = {XpsIds::kAdjustLightness, XpsIds::kAdjustContrast, XpsIds::kAdjustSaturation,
                                      XpsIds::kAdjustCyanRed,   XpsIds::kAdjustMagentaGreen, XpsIds::kAdjustYellowBlue};
    // Zeros are stored like other values, because a zero adjustment still gets its snippet: the
    // gray item below has five zeros and expects six snippets.
    for (int i = 0; i < 6; ++i) {
        SetInteger(entry, features[i], a.values[i]);
    }
    return entry;
}

// The six snippets of one item: keyword prefix, dictionary and values.
std::string SixAdjustments(const std::string& prefix, const std::string& dictionary, const std::int32_t (&v)[6])
{
    const char* words[6] = {"Lightness", "Contrast", "Saturation", "CyanRed", "MagentaGreen", "YellowBlue"};
    // The settings are percentages and the division happens in PostScript. Lightness 10 becomes 10
    // 100 div = 0.1. The three casts divide by -100, which flips the sign: -20 becomes 0.2 and 100
    // becomes -1.
    const char* codes[6] = {"/Lightness %d 100 div put", "/Contrast %d 100 div put", "/Saturation %d 100 div put",
                            "/CastCyan %d -100 div put", "/CastMagenta %d -100 div put", "/CastYellow %d -100 div put"};
    std::string text;
    for (int i = 0; i < 6; ++i) {
        // The longest format, CastMagenta, takes 37 characters with an eleven-character number, so
        // 64 bytes hold any 32-bit value with its terminator.
        char code[64];
        std::snprintf(code, sizeof code, codes[i], static_cast<int>(v[i]));
        // The option shows the setting as a plain number, while the code part carries the
        // division.
        text += Feature(prefix + words[i], std::to_string(v[i]), dictionary + " " + code);
    }
    return text;
}

TEST(XpsInsertionCodeColor, CustomAdjustmentsAreSixSnippetsPerItemInTheItemsOrder)
{
    // The four items cover the choices of target: source space cmyk goes to the PressMatch
    // keywords, an absent spot emulation to SpotColor, and monochrome to Gray. The fourth has no
    // target, and its sevens occur in no other item.
    const AdjustmentItem cmykImages{"images", "no", "cmyk", {10, 0, -5, -20, 3, 100}};
    const AdjustmentItem spotText{"text-and-graphics", nullptr, nullptr, {1, 2, 3, 4, 5, 6}};
    const AdjustmentItem grayText{"text-and-graphics", "no", "monochrome", {0, 0, 0, 0, 0, -1}};
    const AdjustmentItem noSpace{"images", "no", nullptr, {7, 7, 7, 7, 7, 7}};

    AttributeBytesRawList entries;
    // noSpace stands third on purpose: the gray snippets expected after it show that an item
    // without output is skipped and doesn't end the run.
    for (const AdjustmentItem* a : {&cmykImages, &spotText, &noSpace, &grayText}) {
        // The entries share one feature id, so only their position tells them apart. Collection is
        // a temporary here, so the entry is given a clone.
        entries.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(FeatureNumber("adjust-custom-color-col")),
                                                 Collection(AdjustmentEntry(*a)).Clone()));
    }
    AttributeBytesIndexedList source;
    // The nesting is three deep: the job's list holds the configuration collection, that holds a
    // list value under adjust-custom-color-col, and the list value holds one collection per item.
    source.SetAttributeBytes(Id(FeatureNumber("adjust-custom-color-col")), AttributeBytesListValue(0, entries));
    ListReader settings;
    settings.m_list.SetAttributeBytes(Id(FeatureNumber("tkdv-custom-config-color-adjustments-col")), Collection(source));

    Emitted out;
    out.code.AddCustomColorAdjustments(settings, out.list, FeatureNumber("tkdv-custom-config-color-adjustments-col"));
    const std::string text = out.Setup();
    // The first snippet is the CMYK images lightness; a negative cast keeps
    // its sign in the option and is divided by -100.
    EXPECT_EQ(text.find(Feature("PressMatchImagesLightness", "10", "tavik$CMYKImagesTransform /Lightness 10 100 div put")), 0u);
    EXPECT_NE(text.find(Feature("PressMatchImagesCyanRed", "-20", "tavik$CMYKImagesTransform /CastCyan -20 -100 div put")),
              std::string::npos);
    // Without a source space an item of no spot emulation adds nothing.
    EXPECT_EQ(text, SixAdjustments("PressMatchImages", "tavik$CMYKImagesTransform", cmykImages.values) +
                        SixAdjustments("SpotColorText", "tavik$SpotGraphicsTransform", spotText.values) +
                        SixAdjustments("GrayText", "tavik$GrayGraphicsTransform", grayText.values));

    // A single item kept as the collection itself, from the job's own list.
    ListReader single;
    // Here the attribute's value is the item's collection with no list around it. The emitter has
    // to accept this form too and treat it as a list of one.
    single.m_list.SetAttributeBytes(Id(FeatureNumber("adjust-custom-color-col")), Collection(AdjustmentEntry(cmykImages)));
    Emitted one;
    one.code.AddCustomColorAdjustments(single, one.list, XPSInsertionCode::kColorSourceJob);
    EXPECT_EQ(one.Setup(), SixAdjustments("PressMatchImages", "tavik$CMYKImagesTransform", cmykImages.values));
}

// Runs the emitted text in a real interpreter, which shows that the snippets are valid PostScript
// and leave the intended values in the dictionaries, something the string comparisons can't prove.
TEST(XpsInsertionCodeColor, TheAdjustmentAndIntentSnippetsRunInGhostscript)
{
    ListReader settings;
    SetNamed(settings.m_list, "undefined-source-cmyk-text", "swop");
    SetNamed(settings.m_list, "undefined-source-cmyk-images", "none");
    settings.m_list.SetAttributeBytes(Id(FeatureNumber("adjust-custom-color-col")),
                                      Collection(AdjustmentEntry({"images", "no", "cmyk", {10, 0, -5, -20, 3, 100}})));
    Emitted out;
    // Both emitters add to one list, and both write to the CMYK images dictionary: the intent None
    // and the six adjustments have to end up side by side.
    out.code.AddColorIntents(settings, out.list, XPSInsertionCode::kColorSourceJob, 1, false);
    out.code.AddCustomColorAdjustments(settings, out.list, XPSInsertionCode::kColorSourceJob);
    const std::string snippets = out.Setup();

    tavik::test::TemporaryFolder folder("colorsnippets");
    const std::string path = folder.Path() + "/snippets.ps";
    std::ofstream(path) << "%!PS\n/featurebegin { } def /featurecleanup { exec } def\n"
                           "/tavik$CMYKGraphicsTransform 8 dict def /tavik$CMYKImagesTransform 8 dict def\n"
                        << snippets
                        << "tavik$CMYKGraphicsTransform /Intent get == tavik$CMYKImagesTransform /Intent get ==\n"
                           "tavik$CMYKImagesTransform /Lightness get == tavik$CMYKImagesTransform /CastCyan get ==\n";
    const tavik::test::ToolResult result = tavik::test::Ghostscript("-sDEVICE=nullpage " + path);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // One line for each ==, in the order of the queries: the two intents, then 10 / 100 = 0.1 and
    // -20 / -100 = 0.2.
    EXPECT_EQ(result.output, "/SWOP-Coated\n/None\n0.1\n0.2\n");
}

// Markers need a threshold that is present and not disabled, and the job must not be a fax, have
// inserts, be a booklet or have a cover. The value cover-none counts as no cover, so a cover
// setting that is merely present doesn't suppress them.
TEST(XpsInsertionCodeColor, ImageAssistMarkersFrameTheMediaBlocksUnlessTheJobRulesThemOut)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> options;
        const char* boolean;  // a true setting, or null
        bool markers;
    };
    const std::vector<Case> cases = {
        {"image assist on", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-low"}}, nullptr, true},
        {"no image assist", {}, nullptr, false},
        {"image assist disabled", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-disabled"}}, nullptr, false},
        {"a fax job", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-low"}, {"tkdv-job-type", "fax"}},
         nullptr, false},
        {"one inserted sheet", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-low"}},
         "tkdv-one-or-more-inserts", false},
        {"a booklet", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-low"}}, "tkdv-booklet", false},
        {"a cover", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-low"}, {"tkdv-cover-options", "cover-front"}},
         nullptr, false},
        {"no cover", {{"tkdv-image-assist-threshold", "tkdv-image-assist-threshold-low"}, {"tkdv-cover-options", "cover-none"}},
         nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListReader settings;
        for (const auto& [feature, value] : c.options) {
            SetNamed(settings.m_list, feature, value);
        }
        if (c.boolean != nullptr) {
            SetBoolean(settings.m_list, c.boolean, true);
        }
        XPSInsertionCode code(nullptr);
        // Seeds a leftover from an earlier job. In the rows without markers the call must clear
        // it, not just return early.
        code.m_imageAssistMarkers[1] = CXString("stale");
        code.GetImageAssistMarkers(nullptr, settings);
        if (!c.markers) {
            for (const CXString& marker : code.m_imageAssistMarkers) {
                EXPECT_TRUE(marker.IsEmpty());
            }
            continue;
        }
        const char* ids[3] = {"22FF6EC5-5697-44b4-AF01-DB0998E7B5EC", "6CF4E8CF-7C02-4cc0-89EE-E35FC5C2B32F",
                              "9F536277-3609-40fd-BCCF-BB19769EEAD8"};
        for (int i = 0; i < 3; ++i) {
            const std::string marker = code.m_imageAssistMarkers[i].ToUtf8();
            // 40 percent signs and a line break, then "% ", the 36-character id, " %" and a line
            // break, then 40 percent signs and two line breaks: 41 + 41 + 42 = 124.
            EXPECT_EQ(marker.size(), 124u);
            EXPECT_EQ(marker, std::string(40, '%') + "\n% " + ids[i] + " %\n" + std::string(40, '%') + "\n\n");
        }
    }
}

// ---- The media type as a media class ----

std::string MediaTypeItem(XPSInsertionCode& code, std::int32_t mediaType, int* answer = nullptr)
{
    // Each call builds a list of its own, so a test can ask one emitter for several media types
    // without the texts running together.
    PdlInsertionList list;
    list.SetState(PdlInsertionList::kStateBuilding);
    PdlInsertion item;
    const int added = code.AddMediaTypeCommand(item, list, mediaType);
    if (answer != nullptr) {
        *answer = added;
    }
    list.FinishBuild();
    // The item's fields are checked only when a command was added; for an answer of 0 nothing is
    // expected of them.
    if (added == 1) {
        EXPECT_EQ(item.m_key, XpsIds::kMediaType);
        EXPECT_EQ(item.m_index, PdlInsertion::kIndexPageSetup);
        EXPECT_EQ(item.m_mode, 3);
    }
    return Written(list, PSINJECT_BEGINSETUP);
}

TEST(XpsInsertionCodeColor, MediaTypesBecomeTheDevicesMediaClasses)
{
    struct Case {
        const char* name;
        std::int32_t mediaType;
        bool colorDevice;
        std::string expected;
    };
    // The value picks the row, and the colour flag can change the class: 6808 gives fine on a
    // colour device and fine thick2 on a monochrome one. Rows that also set ManualFeed open a
    // dictionary of two entries, the others of one. Different values may share a whole command, as
    // 6807 and 6814 do.
    const std::vector<Case> cases = {
        {"bond on a colour device", 6808, true,
         Feature("MediaType", "Bond", "1 dict dup /MediaClass(fine) put setpagedevice")},
        {"bond on a monochrome device", 6808, false,
         Feature("MediaType", "Bond", "1 dict dup /MediaClass(fine thick2) put setpagedevice")},
        {"unspecified: one comment line, no PostScript", 5001, true,
         "%%BeginFeature: *MediaType Unspecified - No command generated %%EndFeature\n"},
        {"tab stock is not in the table", 6802, true, ""},
        {"envelope feeds by hand", 6806, true,
         Feature("MediaType", "Envelope", "2 dict dup /ManualFeed true put dup /MediaClass(envelope) put setpagedevice")},
        {"stationery-heavyweight", 6807, true,
         Feature("MediaType", "Heavyweight", "1 dict dup /MediaClass(thick1) put setpagedevice")},
        {"cardstock-lightweight shares its keyword and class", 6814, true,
         Feature("MediaType", "Heavyweight", "1 dict dup /MediaClass(thick1) put setpagedevice")},
        {"cardstock-lightweight-reloaded", 6863, true,
         Feature("MediaType", "HeavyweightReloaded",
                 "2 dict dup /ManualFeed true put dup /MediaClass(thick1 side2) put setpagedevice")},
        {"stationery-heavyweight-reloaded", 10153, true,
         Feature("MediaType", "HeavyweightReloaded",
                 "2 dict dup /ManualFeed true put dup /MediaClass(thick1 side2) put setpagedevice")},
        {"the reloaded row keeps its missing blank", 6838, true,
         Feature("MediaType", "PlainReloaded", "1 dict dup/MediaClass(used) put setpagedevice")},
        {"a coating row ends in )put", 6815, true,
         Feature("MediaType", "Gloss Coating A", "1 dict dup /MediaClass(coating1[A])put setpagedevice")},
        {"a value of no table", 99999, true, ""},
    };
    // The product has no commands of its own, so the results come from the built-in table. It is
    // declared outside the loop because each emitter keeps only a pointer to it.
    ProductData product;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XPSInsertionCode code(nullptr);
        code.m_pProductOverride = &product;
        code.m_bColorDevice = c.colorDevice;
        int answer = -1;
        EXPECT_EQ(MediaTypeItem(code, c.mediaType, &answer), c.expected);
        // The answer starts at -1, so a helper that never stored one would fail here. The
        // unspecified type answers 1 although it emits just a comment line, since that line is
        // still an insertion.
        EXPECT_EQ(answer, c.expected.empty() ? 0 : 1);
    }
}

TEST(XpsInsertionCodeColor, TheProductsOwnMediaTypeCommandComesFirst)
{
    ProductData product;
    // The product's commands are looked up by names, not numbers, so the feature and the value are
    // both translated before the command is stored.
    const CXString feature = FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kMediaType)).GetUniqueName();
    const std::string command = "<< /MediaType (Bond) >> setpagedevice\n";
    product.SetPDLCommand(feature, ValueId(static_cast<DataModelIds::tagValueEnum>(6808)).GetValueName(), 3,
                          ByteBuffer(command.data(), command.size()));
    XPSInsertionCode code(nullptr);
    code.m_pProductOverride = &product;
    // The product's command comes out byte for byte, without the featurebegin wrapper that the
    // table's commands get.
    EXPECT_EQ(MediaTypeItem(code, 6808), command);
    // Other values still come from the table.
    EXPECT_EQ(MediaTypeItem(code, 6805), Feature("MediaType", "Labels", "1 dict dup /MediaClass(label) put setpagedevice"));
}

TEST(XpsInsertionCodeColor, AUserNamedMediaTypeIsEscapedInItsStringAndCleanInItsComment)
{
    const FeatureId mediaType(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kMediaType));
    // The user's name tries to leave the string and run its own code.
    const char* hostile = "Mine) pop (x\\\r\n%%EndFeature";
    // Gives the number 10652 a name under the media type feature. This is a static call, separate
    // from the emitter and the product, and it has to come before the command is built, because
    // the emitter is passed only the number.
    ValueId::CreateNewValue(mediaType, CXString(hostile), static_cast<DataModelIds::tagValueEnum>(10652));
    ProductData product;
    XPSInsertionCode code(nullptr);
    code.m_pProductOverride = &product;
    const std::string text = MediaTypeItem(code, 10652);
    // The name appears twice under different rules. In the string both parentheses and the
    // backslash get a backslash in front, so the string ends where it should. In the comment they
    // stay as they are, because only a line end closes a comment; that is why the carriage return
    // and line feed are dropped.
    EXPECT_EQ(text, Feature("MediaType", "Mine) pop (x\\%%EndFeature",
                            "1 dict dup /MediaClass(Mine\\) pop \\(x\\\\%%EndFeature) put setpagedevice"));

    // Ghostscript reads the class back as the name the user gave (without
    // its line breaks), and nothing else runs.
    tavik::test::TemporaryFolder folder("mediaclass");
    const std::string path = folder.Path() + "/mediaclass.ps";
    // setpagedevice is replaced by a procedure that takes MediaClass from the dictionary and
    // prints it with a bar behind it. The closing count prints how many operands are left over.
    std::ofstream(path) << "%!PS\n/featurebegin { } def /featurecleanup { exec } def\n"
                           "/setpagedevice { /MediaClass get print (|) print } def\n"
                        << text << "count =\n";
    const tavik::test::ToolResult result = tavik::test::Ghostscript("-sDEVICE=nullpage " + path);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The name before the bar is the string as PostScript decoded it, escapes removed. The 0 after
    // it shows that the stack is empty, so no part of the name was read as separate tokens that
    // left something behind.
    EXPECT_EQ(result.output, "Mine) pop (x\\%%EndFeature|0\n");
}

}  // namespace xpsinsertioncodecolor_test
