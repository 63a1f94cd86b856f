// The device status page over device data given as tables: the alerts'
// order, texts, links and images, the supplies' records, levels, images
// and image sets, the placeholders' script-literal form, the written page
// (its template, its mode, the working directory left alone) and the
// device's own page for the device-page families.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "devicelikemodel.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/productidlists.h"
#include "jobmonitor/pages/statusdlg.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"

namespace statusdlg_test {

using Alert = StatusDeviceData::Alert;
using Tray = StatusDeviceData::Tray;

// A page of a basalt product (not a device-page family) whose device data
// come from the test; the tab control is any non-null window.
class StatusPage {
public:
    // The product is set up before the page is constructed, because the constructor already fills
    // placeholders from it. The data source returns a copy of data at each call, so a test changes
    // data and builds again. The source captures this, so the object must stay where it was made.
    explicit StatusPage(bool colour = false, std::int32_t family = ControllerFamilies::kBasalt)
    {
        m_product.SetControllerFamily(family);
        m_product.SetColorCapable(colour);
        m_product.SetPrinterProductUniqueId(CXString("BSL8"));
        m_page = std::make_unique<StatusDlg>(reinterpret_cast<HWND>(1), &m_product, CXString("Office"),
                                             CXString::FromUtf8(m_folder.Path()), nullptr, nullptr,
                                             CXString("127.0.0.1:1610"));
        m_page->SetDeviceDataSource([this] { return data; });
    }
    StatusDlg& operator*() { return *m_page; }
    StatusDlg* operator->() { return m_page.get(); }
    ProductData& Product() { return m_product; }
    // Reads the page from disk as it is at the time of the call. A file that cannot be opened
    // reads as an empty string, in which no text is found.
    std::string Written() const
    {
        std::ifstream in(m_page->GetPageFile().ToUtf8());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const std::string& Folder() const { return m_folder.Path(); }

    StatusDeviceData data;

private:
    // The page is given the folder's path and the product's address, so it is declared after both
    // and destroyed before them.
    tavik::test::TemporaryFolder m_folder{"statusdlg"};
    ProductData m_product;
    std::unique_ptr<StatusDlg> m_page;
};

// A null brief leaves the field as constructed, while "" sets it to an empty text. The page has to
// treat the two alike, which the alert text cases below check.
Alert MakeAlert(const char* severity, const char* detailed, const char* brief = nullptr)
{
    Alert alert;
    alert.severity = CXString(severity);
    alert.detailed = CXString(detailed);
    if (brief != nullptr) {
        alert.brief = CXString(brief);
    }
    return alert;
}

Tray MakeTray(const char* name, std::int32_t level, const char* status = "ready")
{
    Tray tray;
    tray.name = CXString(name);
    tray.displayName = CXString(name);
    tray.level = level;
    tray.status = CXString(status);
    return tray;
}

// Takes the bare key, without the brackets and the prefix that SetPlaceholder() is given. The
// result is the value as it stands in the page, already escaped for a script literal.
std::string Placed(StatusDlg& page, const char* key)
{
    return page.GetPlaceholder(key).ToUtf8();
}

std::string Text(std::uint32_t id)
{
    return TextResourceLoader::LoadStringW(id).ToUtf8();
}

TEST(StatusDlg, TwelveAlertsPlaceTenCriticalThenWarningThenInfoInItemOrder)
{
    StatusPage page;
    page.data.connectedWithData = true;
    const char* severities[] = {"info",    "warning", "critical", "info",     "warning", "critical",
                                "warning", "info",    "critical", "critical", "warning", "info"};
    // Each text carries its item's number, so the order within a severity can be checked. Critical
    // 2, 5, 8, 9 and warning 1, 4, 6, 10 take eight places, and info 0 and 3 fill the ten. Info 7
    // and 11 are left out.
    for (int i = 0; i < 12; ++i) {
        const std::string text = std::string(severities[i]) + " " + std::to_string(i);
        page.data.alerts.push_back(MakeAlert(severities[i], text.c_str()));
    }
    page->BuildStatusPage();
    EXPECT_EQ(Placed(*page, "ALERTCOUNT"), "10");
    const std::vector<std::string> expected{"critical 2", "critical 5", "critical 8", "critical 9", "warning 1",
                                            "warning 4",  "warning 6",  "warning 10", "info 0",     "info 3"};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(Placed(*page, ("ALERT" + std::to_string(n) + "TITLE").c_str()), expected[n - 1]) << n;
    }
    const std::string prefix = page->GetImagePrefix().ToUtf8();
    // Places 1, 5 and 9 are the first of their severities. The info alert has an empty image.
    EXPECT_EQ(Placed(*page, "ALERT1IMG"), prefix + "/GIFS/ERROR.gif");
    EXPECT_EQ(Placed(*page, "ALERT5IMG"), prefix + "/GIFS/WARN.gif");
    EXPECT_EQ(Placed(*page, "ALERT9IMG"), "");
    EXPECT_EQ(page->GetAlerts().size(), 12u);
    // The eleventh and twelfth are never placed.
    EXPECT_EQ(page.Written().find("info 7"), std::string::npos);
}

TEST(StatusDlg, AlertTextsFollowTheirRules)
{
    // The brief text is the title and the detailed text the description. The description is empty
    // where the detail already serves as the title or repeats it in other letter case. With
    // neither text the severity picks the title, and an unspecified severity takes the READY
    // image.
    const struct {
        const char* name;
        Alert alert;
        std::string title, description, image;
    } cases[] = {
        {"brief and detail", MakeAlert("warning", "Tray 2 is open.", "Open tray"), "Open tray", "Tray 2 is open.", "WARN"},
        {"no brief: the detail is the title", MakeAlert("critical", "Paper jam"), "Paper jam", "", "ERROR"},
        {"the same text, other case", MakeAlert("warning", "TONER LOW", "Toner low"), "Toner low", "", "WARN"},
        {"no text: the severity's", MakeAlert("critical", ""), Text(2126), "", "ERROR"},
        {"an empty brief counts as none", MakeAlert("warning", "", ""), Text(3965), "", "WARN"},
        {"other severity", MakeAlert("unspecified", ""), Text(3846), "", "READY"},
    };
    for (const auto& c : cases) {
        StatusPage page;
        page.data.alerts = {c.alert, MakeAlert("info", "keeps the list longer than one")};
        page->BuildStatusPage();
        EXPECT_EQ(Placed(*page, "ALERT1TITLE"), c.title) << c.name;
        EXPECT_EQ(Placed(*page, "ALERT1DESCRIPTION"), c.description) << c.name;
        EXPECT_EQ(Placed(*page, "ALERT1IMG"), page->GetImagePrefix().ToUtf8() + "/GIFS/" + c.image + ".gif") << c.name;
    }
}

// Several empty info alerts are dropped, which leaves nothing to show, just as with no alerts at
// all. The page then puts in one ready alert of its own.
TEST(StatusDlg, NoAlertsOrOnlyEmptyInfoAlertsShowTheReadyAlert)
{
    const struct {
        const char* name;
        std::vector<Alert> alerts;
    } cases[] = {
        {"no items", {}},
        {"two empty info items", {MakeAlert("info", ""), MakeAlert("info", "")}},
    };
    for (const auto& c : cases) {
        StatusPage page;
        page.data.alerts = c.alerts;
        page->BuildStatusPage();
        EXPECT_EQ(Placed(*page, "ALERTCOUNT"), "1") << c.name;
        EXPECT_EQ(Placed(*page, "ALERT1TITLE"), Text(4026)) << c.name;
        EXPECT_EQ(Placed(*page, "ALERT1IMG"), page->GetImagePrefix().ToUtf8() + "/GIFS/READY.gif") << c.name;
        // Built as a page, in UTF-8, with no placeholder left of those set.
        const std::string written = page.Written();
        EXPECT_EQ(written.find("<<TVK_ALERT1TITLE>>"), std::string::npos) << c.name;
        EXPECT_EQ(written.find("<<TVK_DEVICENAME>>"), std::string::npos) << c.name;
        EXPECT_NE(written.find("var deviceName = \"Office\";"), std::string::npos) << c.name;
    }
    // A single empty info alert is kept: it is the device's ready state.
    StatusPage single;
    single.data.alerts = {MakeAlert("info", "")};
    single->BuildStatusPage();
    EXPECT_EQ(Placed(*single, "ALERT1TITLE"), Text(4026));
    // The title is the same as in the cases above, so the image tells them apart: the device's own
    // alert has none, while the one the page puts in has READY.
    EXPECT_EQ(Placed(*single, "ALERT1IMG"), "");
}

TEST(StatusDlg, AlertLinksAreWebAddressesOrHelpPagesOfTheHelpFolder)
{
    tavik::test::TemporaryFolder help("statushelp");
    std::filesystem::create_directories(help.Path() + "/en-us");
    std::ofstream(help.Path() + "/en-us/jam.htm") << "<p>jam</p>";
    // Without the web service the uri names a help page, to which the language folder and .htm are
    // added, and a file that does not exist gives no link. The way up would lead to the real
    // jam.htm, so its empty link shows that the name is refused for its form. With the web service
    // the uri must itself be an http or https address; upper case is accepted and kept as written.
    const struct {
        const char* name;
        bool webService;
        const char* uri;
        std::string link;
    } cases[] = {
        {"help page", false, "jam", "file://" + help.Path() + "/en-us/jam.htm"},
        {"no such page", false, "toner", ""},
        {"a way up", false, "../en-us/jam", ""},
        {"a folder", false, "en-us/jam", ""},
        {"a backslash", false, "x\\jam", ""},
        {"web service: https", true, "https://help.example/jam?x=1", "https://help.example/jam?x=1"},
        {"web service: http", true, "HTTP://help.example/jam", "HTTP://help.example/jam"},
        {"web service: script", true, "javascript:alert(1)", ""},
        {"web service: file", true, "file:///etc/passwd", ""},
    };
    for (const auto& c : cases) {
        StatusPage page;
        page.Product().SetPath(9, CXString::FromUtf8(help.Path()));
        page.Product().SetInfo(CXString("TKDS_SUPPORT"), CXString(c.webService ? "1" : ""));
        page->Create();
        Alert alert = MakeAlert("warning", "Look");
        alert.uri = CXString(c.uri);
        page.data.alerts = {alert};
        page->BuildStatusPage();
        EXPECT_EQ(page->GetAlerts().front().linkAddress.ToUtf8(), c.link) << c.name;
        EXPECT_EQ(page->GetAlerts().front().linkText.ToUtf8(), c.link.empty() ? "" : Text(1301)) << c.name;
    }
}

TEST(StatusDlg, ValuesStandInScriptLiteralsEscaped)
{
    // A value stands between double quotes in a script. Take a backslash followed by a quote:
    // escaped in one pass it becomes three backslashes and a quote. Escaping quotes first and
    // backslashes second would give four backslashes and a bare quote, which ends the literal.
    const struct {
        std::u16string value;
        std::u16string placed;
    } cases[] = {
        {u"\\\"", u"\\\\\\\""},
        {u"a\\b", u"a\\\\b"},
        {u"say \"hi\"", u"say \\\"hi\\\""},
        {u"</script><b id=pwn>", u"\\u003c/script\\u003e\\u003cb id=pwn\\u003e"},
        {u"line\nfeed\r\ttab", u"line\\u000afeed\\u000d\\u0009tab"},
        {u"a\u2028b\u2029c", u"a\\u2028b\\u2029c"},
        {u"R&D", u"R\\u0026D"},
        {u"caf\u00e9 \u65e5\u672c", u"caf\u00e9 \u65e5\u672c"},
    };
    // Angle brackets need code escapes because an HTML parser ends a script at its closing tag,
    // even inside a string. A raw line feed would break the literal, and older script engines also
    // take U+2028 and U+2029 for line ends. Accented and Japanese letters pass unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(StatusDlg::ScriptLiteralText(CXString(c.value)).Str(), c.placed) << CXString(c.value).ToUtf8();
    }
    // The table keeps a key once, with its last value, in first-set order.
    StatusPage page;
    const std::size_t before = page->GetPlaceholders().size();
    page->SetPlaceholder(CXString("<<TVK_X>>"), CXString("1"));
    page->SetPlaceholder(CXString("<<TVK_X>>"), CXString("2\""));
    ASSERT_EQ(page->GetPlaceholders().size(), before + 1);
    // The table holds the escaped form: the quote after the 2 comes back with a backslash before
    // it.
    EXPECT_EQ(page->GetPlaceholders().back().second.ToUtf8(), "2\\\"");
}

TEST(StatusDlg, ColorantsTakeTheirRecordsImagesAndLevelTexts)
{
    // The values probe both sides of the image steps: 24 is Low and 25 takes the 25 image, 74 the
    // 50 image and 75 the 75 image, 98 still the 75 image and 99 the full one. The text keeps the
    // exact figure, so 98% stands beside the 75 image. Outside 0 to 100, -3 takes the full image
    // with a text of its own, and -1 and 101 are unknown.
    const struct {
        std::int32_t level;
        const char* image;
        std::string text;
    } levels[] = {
        {0, "Empty", Text(3717)}, {1, "Low", "Low (1%)"},   {24, "Low", "Low (24%)"}, {25, "25", "25%"},
        {29, "25", "29%"},        {50, "50", "50%"},        {74, "50", "74%"},        {75, "75", "75%"},
        {98, "75", "98%"},        {99, "100", "99%"},       {100, "100", Text(1605)}, {-3, "100", Text(2519)},
        {-1, "Unknown", Text(3316)}, {101, "Unknown", Text(3316)},
    };
    for (const auto& c : levels) {
        StatusPage page;
        page.data.connectedWithData = true;
        page.data.colorants = {{CXString("black"), c.level}};
        page->BuildStatusPage();
        ASSERT_EQ(page->GetSupplyCount(), 1) << c.level;
        EXPECT_EQ(page->GetSupplies()[0].kind, 3);
        EXPECT_EQ(Placed(*page, "TONER1IMG"), page->GetImagePrefix().ToUtf8() + "/GIFS/Black" + c.image + ".GIF")
            << c.level;
        EXPECT_EQ(Placed(*page, "TONER1LVL"), c.text) << c.level;
        EXPECT_EQ(Placed(*page, "TONER1NAME"), Text(3856));
        EXPECT_EQ(Placed(*page, "TONER1COLOR"), "Black");
        EXPECT_EQ(Placed(*page, "TONERCOUNT"), "1");
    }
    // A colour product keeps a record per colorant, in the colorants' order.
    StatusPage colour(true);
    colour.data.connectedWithData = true;
    // The device tells yellow first, yet cyan is placed first and yellow third: a toner's place
    // does not follow the order in which the device tells them.
    colour.data.colorants = {{CXString("yellow"), 80}, {CXString("cyan"), 10}, {CXString("magenta"), 60},
                             {CXString("black"), 100}};
    colour->BuildStatusPage();
    EXPECT_EQ(Placed(*colour, "TONERCOUNT"), "4");
    EXPECT_EQ(Placed(*colour, "TONER1COLOR"), "Cyan");
    EXPECT_EQ(Placed(*colour, "TONER3COLOR"), "Yellow");
    EXPECT_EQ(Placed(*colour, "TONER3LVL"), "80%");
}

// A monochrome product shows black and drops the other three it is told. A colorant that is not
// told gets no place, so two told on a colour product make a count of two. For one told twice the
// last level holds: 10 and then 60 give the 50 image.
TEST(StatusDlg, EveryTonerPlacedIsAColorantWithItsPicture)
{
    // However many colorants the device tells and whichever the product
    // shows, no toner is placed without its colorant's picture.
    const struct {
        const char* name;
        bool colour;
        std::vector<StatusDeviceData::Colorant> colorants;
        std::vector<std::string> shown;  // colour and picture of each toner placed
    } cases[] = {
        {"monochrome, four told", false,
         {{CXString("cyan"), 0}, {CXString("magenta"), 0}, {CXString("yellow"), 0}, {CXString("black"), 29}},
         {"Black Black25"}},
        {"colour, two told", true, {{CXString("black"), 29}, {CXString("cyan"), 80}}, {"Cyan Cyan75", "Black Black25"}},
        {"colour, one told twice", true, {{CXString("magenta"), 10}, {CXString("magenta"), 60}}, {"Magenta Magenta50"}},
    };
    for (const auto& c : cases) {
        StatusPage page(c.colour);
        page.data.connectedWithData = true;
        page.data.colorants = c.colorants;
        page.data.trays = {MakeTray("tray-2", 80)};
        page->BuildStatusPage();
        std::vector<std::string> shown;
        const std::string prefix = page->GetImagePrefix().ToUtf8() + "/GIFS/";
        for (std::size_t n = 1; n <= std::stoul(Placed(*page, "TONERCOUNT")); ++n) {
            const std::string image = Placed(*page, ("TONER" + std::to_string(n) + "IMG").c_str());
            // The prefix is checked first, because the code below cuts it off by its length and
            // then drops the four characters of ".GIF". On an image shorter than the prefix substr
            // would throw.
            ASSERT_EQ(image.rfind(prefix, 0), 0u) << c.name << ": " << image;
            shown.push_back(Placed(*page, ("TONER" + std::to_string(n) + "COLOR").c_str()) + " " +
                            image.substr(prefix.size(), image.size() - prefix.size() - 4));
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        // The tray follows the toners, whole.
        EXPECT_EQ(Placed(*page, "PAPERTRAYCOUNT"), "1") << c.name;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1IMG"), prefix + "Tray2_75.GIF") << c.name;
    }
}

TEST(StatusDlg, TwoBlacksMakeOneBlackOfTheirMean)
{
    StatusPage page;
    page.data.connectedWithData = true;
    // The sum is 101, and its half is cut to 50 and not rounded up to 51. The two blacks then
    // count as one supply.
    page.data.colorants = {{CXString("black1"), 40}, {CXString("black2"), 61}};
    page->BuildStatusPage();
    ASSERT_EQ(page->GetSupplyCount(), 1);
    EXPECT_EQ(page->GetSupplies()[0].level, 50);
    EXPECT_EQ(Placed(*page, "TONER1LVL"), "50%");
}

TEST(StatusDlg, TraysTakeTheirLevelsImagesAndContents)
{
    // The status can override the level: an open or not-ready tray at 40 takes the Empty image and
    // a text of its own. Elsewhere both count: -1 takes the full image when ready, is empty when
    // empty and unknown when low, and 12 with low reads "Low (12%)". A level above 100 is unknown.
    const struct {
        std::int32_t level;
        const char* status;
        const char* image;
        std::string text;
    } cases[] = {
        {-1, "ready", "100", Text(2519)},  {-1, "empty", "Empty", Text(3717)}, {-1, "low", "Unknown", Text(3316)},
        {40, "open", "Empty", Text(3906)}, {40, "not-ready", "Empty", Text(3906)}, {100, "ready", "100", Text(1605)},
        {0, "ready", "Empty", Text(3717)}, {-5, "low", "Low", Text(3260)},       {-3, "ready", "100", Text(2519)},
        {12, "low", "Low", "Low (12%)"},   {60, "ready", "50", "60%"},           {250, "ready", "Unknown", Text(3316)},
    };
    for (const auto& c : cases) {
        StatusPage page;
        page.data.connectedWithData = true;
        Tray tray = MakeTray("tray-3", c.level, c.status);
        tray.sizeKeyword = CXString("iso-a4");
        tray.sizeDisplay = CXString("A4");
        tray.typeKeyword = CXString("stationery");
        tray.typeValue = 100;
        tray.typeProductString = CXString("Plain");
        tray.colourSupported = true;
        tray.colourKeyword = CXString("white");
        page.data.trays = {tray};
        page->BuildStatusPage();
        const std::string at = std::to_string(c.level) + " " + c.status;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1IMG"),
                  page->GetImagePrefix().ToUtf8() + "/GIFS/Tray3_" + c.image + ".GIF") << at;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1LVL"), c.text) << at;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1CONTENTS"), "A4, White, Plain") << at;
        EXPECT_EQ(Placed(*page, "PAPERTRAYCOUNT"), "1") << at;
    }
    // Nothing known of the media: the sizes and types say so, no colour.
    StatusPage page;
    page.data.connectedWithData = true;
    page.data.trays = {MakeTray("tray-1", 50)};
    // The contents leave out a colour that is not known together with its comma, while size and
    // type keep their places with text 3202.
    page.data.trays[0].typeValue = 11300;
    page->BuildStatusPage();
    EXPECT_EQ(Placed(*page, "PAPERTRAY1SIZE"), Text(3202));
    EXPECT_EQ(Placed(*page, "PAPERTRAY1TYPE"), Text(3202));
    EXPECT_EQ(Placed(*page, "PAPERTRAY1COLOR"), "");
    EXPECT_EQ(Placed(*page, "PAPERTRAY1CONTENTS"), Text(3202) + ", " + Text(3202));
}

TEST(StatusDlg, TrayColoursAndTypesTakeTheirTexts)
{
    // The colour table comes first: goldenrod gets its own name although the tray's display colour
    // is Teal. A keyword missing from the table falls back to the display text. The type goes by
    // its number: 100 takes the product's string "Plain", 11293 the device's display text.
    const struct {
        const char* colour;
        std::string colourText;
        std::int32_t typeValue;
        std::string typeText;
    } cases[] = {
        {"goldenrod", "Goldenrod", 100, "Plain"},
        {"no-color", "No Color", 100, "Plain"},
        {"custom3", Text(935), 100, "Plain"},
        {"custom10", Text(624), 100, "Plain"},
        {"unknown", Text(3316), 100, "Plain"},
        // Not in the table: its display text; a device's own type: its display text.
        {"teal", "Teal", 11293, "Recycled (device)"},
    };
    for (const auto& c : cases) {
        StatusPage page;
        page.data.connectedWithData = true;
        Tray tray = MakeTray("tray-2", 50);
        tray.sizeKeyword = CXString("na-letter");
        tray.sizeDisplay = CXString("Letter");
        tray.colourSupported = true;
        tray.colourKeyword = CXString(c.colour);
        tray.colourDisplay = CXString("Teal");
        tray.typeKeyword = CXString("recycled");
        tray.typeValue = c.typeValue;
        tray.typeProductString = CXString("Plain");
        tray.typeDisplay = CXString("Recycled (device)");
        page.data.trays = {tray};
        page->BuildStatusPage();
        EXPECT_EQ(Placed(*page, "PAPERTRAY1COLOR"), c.colourText) << c.colour;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1TYPE"), c.typeText) << c.colour;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1CONTENTS"), "Letter, " + c.colourText + ", " + c.typeText) << c.colour;
        EXPECT_EQ(Placed(*page, "PAPERTRAY1NAME"), "tray-2");
    }
}

TEST(StatusDlg, AFilesAddressEncodesItsFoldersAndName)
{
    EXPECT_EQ(StatusDlg::FileAddress(CXString("/tmp/run/OfficeHTMSt.htm")).ToUtf8(), "file:///tmp/run/OfficeHTMSt.htm");
    // The slashes between folders stay, while the space, #, ?, % and the bytes of a UTF-8 letter
    // are percent-encoded. Left as they are, # would begin a fragment and ? a query, and the
    // browser would look for another file.
    EXPECT_EQ(StatusDlg::FileAddress(CXString::FromUtf8("/a b/#1?x/\xc3\xa9%.htm")).ToUtf8(),
              "file:///a%20b/%231%3Fx/%C3%A9%25.htm");
}

TEST(StatusDlg, UnspecifiedSeverityAlertsComeFirst)
{
    StatusPage page;
    page.data.alerts = {MakeAlert("info", "i"), MakeAlert("critical", "c"), MakeAlert("unspecified", "u"),
                        MakeAlert("warning", "w")};
    page->BuildStatusPage();
    std::vector<std::string> titles;
    for (const AlertEntry& alert : page->GetAlerts()) {
        titles.push_back(alert.title.ToUtf8());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"u", "c", "w", "i"}));
}

TEST(StatusDlg, TrayImageSetsFollowTheTrayAndItsPaperPath)
{
    // Sets count from 0, so tray-1 has set 0 and tray-8 set 7. tray-9 and the two feed trays
    // listed here share set 8, the bypass and insert trays set 9. The paper path outranks the
    // name: tray-5 gets 9 through the bypass path and not the 4 of its number.
    const struct {
        const char* name;
        const char* path;
        int set;
    } cases[] = {
        {"tray-1", "normal", 0},           {"tray-2", "normal", 1},          {"tray-8", "normal", 7},
        {"tray-9", "normal", 8},           {"tkdv-tray3-feed6", "normal", 8}, {"tkdv-tray1-feed1", "normal", 8},
        {"bypass-tray", "normal", 9},      {"post-fuser-inserter", "normal", 9}, {"wrap-cover-inserter", "normal", 9},
        {"tkdv-tray4-insert-b", "normal", 9}, {"tkdv-tray-t2", "normal", 9},  {"tkdv-tray-a1-1", "normal", 9},
        {"tray-5", "bypass-tray", 9},
    };
    for (const auto& c : cases) {
        // Each case takes a new page, because GetTrayImageSet() remembers the last set and a case
        // must not see the one before it.
        StatusPage page;
        EXPECT_EQ(page->GetTrayImageSet(CXString(c.name), CXString(c.path)), c.set) << c.name;
    }
    // Any other tray keeps the set before it (0 for the first).
    StatusPage page;
    EXPECT_EQ(page->GetTrayImageSet(CXString("large-capacity"), CXString("normal")), 0);
    page->GetTrayImageSet(CXString("tray-4"), CXString("normal"));
    // tray-4 leaves set 3 behind, and this name returns it. Having "feed" in its name is not
    // enough to give a tray set 8.
    EXPECT_EQ(page->GetTrayImageSet(CXString("tkdv-tray5-feed1"), CXString("normal")), 3);
    // "tray-1": the listed products and the tamarack family show the bypass
    // tray's images, but the listed tamarack product keeps the set before.
    RegistryKey lists(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true);
    // The list selects a product by its unique id, here the one StatusPage gives its product. The
    // lists are settings outside the page, so each is emptied after use; otherwise the checks that
    // follow would still see it.
    lists.SetStringValue(ProductIdLists::kStatusPageTray1AsBypass, CXString("BSL8"));
    EXPECT_EQ(StatusPage()->GetTrayImageSet(CXString("tray-1"), CXString("normal")), 9);
    lists.SetStringValue(ProductIdLists::kStatusPageTray1AsBypass, CXString());
    StatusPage tamarack(false, ControllerFamilies::kTamarack);
    EXPECT_EQ(tamarack->GetTrayImageSet(CXString("tray-1"), CXString("normal")), 9);
    lists.SetStringValue(ProductIdLists::kStatusPageTamarackTray1Kept, CXString("BSL8"));
    // tray-3 moves the remembered set to 2, so a 2 for tray-1 can only be the kept one: its number
    // would give 0 and the family rule 9. The page was made before this list was written, so the
    // list is read when a tray is looked up.
    tamarack->GetTrayImageSet(CXString("tray-3"), CXString("normal"));
    EXPECT_EQ(tamarack->GetTrayImageSet(CXString("tray-1"), CXString("normal")), 2);
    lists.SetStringValue(ProductIdLists::kStatusPageTamarackTray1Kept, CXString());
}

TEST(StatusDlg, MoreThanSevenTraysShowSevenOnColourAndTenOnMonochromeProducts)
{
    // The two kinds of product part above seven trays. A colour product stays at seven for 8 and
    // for 12 trays, while a monochrome one shows 8 of 8 and 10 of 12. The supply count follows the
    // trays shown, not the trays told.
    const struct {
        bool colour;
        int trays;
        int shown;
    } cases[] = {{true, 7, 7}, {true, 8, 7}, {true, 12, 7}, {false, 7, 7}, {false, 8, 8}, {false, 12, 10}};
    for (const auto& c : cases) {
        StatusPage page(c.colour);
        page.data.connectedWithData = true;
        for (int t = 1; t <= c.trays; ++t) {
            page.data.trays.push_back(MakeTray(("tray-" + std::to_string(t)).c_str(), 50));
        }
        page->BuildStatusPage();
        EXPECT_EQ(Placed(*page, "PAPERTRAYCOUNT"), std::to_string(c.shown)) << c.colour << " " << c.trays;
        EXPECT_EQ(page->GetSupplyCount(), c.shown);
    }
}

TEST(StatusDlg, WithoutDeviceDataTheLastSuppliesStay)
{
    StatusPage page;
    page.data.connectedWithData = true;
    page.data.colorants = {{CXString("black"), 60}};
    page.data.trays = {MakeTray("tray-2", 80)};
    page->BuildStatusPage();
    // This empties the colorants and trays as well as the flags, so the 60% and 80% below can only
    // come from the first build. A build without device data must not clear the supplies.
    page.data = StatusDeviceData();
    page->BuildStatusPage();
    EXPECT_EQ(page->GetSupplyCount(), 2);
    EXPECT_EQ(Placed(*page, "TONER1LVL"), "60%");
    EXPECT_EQ(Placed(*page, "PAPERTRAY1LVL"), "80%");
}

TEST(StatusDlg, ADeviceThatCannotBeReachedShowsSoInPlaceOfItsLastAlerts)
{
    StatusPage page;
    page.data.connectedWithData = true;
    page.data.alerts = {MakeAlert("info", "Processing"), MakeAlert("info", "")};
    page.data.colorants = {{CXString("black"), 60}};
    page->BuildStatusPage();
    EXPECT_EQ(Placed(*page, "ALERT1TITLE"), "Processing");
    // The status source failed: the model keeps the device's last answer
    // and says the device is disconnected.
    page.data.connectedWithData = false;
    page.data.disconnected = true;
    // data still holds the "Processing" alert, so it is the disconnected state that hides it. A
    // single alert with the ERROR image takes its place.
    page->BuildStatusPage();
    EXPECT_EQ(Placed(*page, "ALERTCOUNT"), "1");
    EXPECT_EQ(Placed(*page, "ALERT1TITLE"), Text(StatusDlg::kDisconnectedText));
    EXPECT_EQ(Placed(*page, "ALERT1IMG"), page->GetImagePrefix().ToUtf8() + "/GIFS/ERROR.gif");
    EXPECT_EQ(page.Written().find("Processing"), std::string::npos);
    // The supplies of the last answer stay, as without device data.
    EXPECT_EQ(Placed(*page, "TONER1LVL"), "60%");
    // Back: the device's own alerts again.
    page.data.connectedWithData = true;
    page.data.disconnected = false;
    page->BuildStatusPage();
    EXPECT_EQ(Placed(*page, "ALERT1TITLE"), "Processing");
}

TEST(StatusDlg, ThePageIsWrittenOwnerOnlyFromItsTemplateAndTheWorkingDirectoryStays)
{
    for (const bool rightToLeft : {false, true}) {
        // The language is set by a static call and so holds beyond the page; the call after the
        // loop takes it back for later tests. It is set before the page is made and created, as
        // the page's direction depends on it.
        TextResourceLoader::SetCurrentUserUILanguage(CXString(rightToLeft ? "he-il" : "en-us"));
        StatusPage page;
        page->Create();
        EXPECT_EQ(page->IsRightToLeft(), rightToLeft);
        // Placed as they are, the quotes and the backslash would end the script literal early or
        // change its meaning. In the written page each of them stands behind a backslash.
        page.data.location = CXString("Room \"5\\\"");
        const std::filesystem::path before = std::filesystem::current_path();
        page->Show();
        EXPECT_EQ(std::filesystem::current_path(), before);
        const std::string file = page->GetPageFile().ToUtf8();
        EXPECT_EQ(file, page.Folder() + "/OfficeHTMSt.htm");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        const std::string written = page.Written();
        EXPECT_NE(written.find(rightToLeft ? "<html dir=\"rtl\">" : "<html dir=\"ltr\">"), std::string::npos);
        EXPECT_NE(written.find("var deviceLocation = \"Room \\\"5\\\\\\\"\";"), std::string::npos);
        EXPECT_NE(written.find("var deviceAddress = \"127.0.0.1:1610\";"), std::string::npos);
        EXPECT_EQ(page->GetBrowser().GetNavigations().back(), StatusDlg::FileAddress(page->GetPageFile()).Str());
        EXPECT_TRUE(page->IsBuilt());
        EXPECT_TRUE(page->GetBrowser().IsShown());
        // No other file is left in the folder.
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(page.Folder())) {
            ++files;
        }
        EXPECT_EQ(files, 1);
    }
    TextResourceLoader::SetCurrentUserUILanguage(CXString());
}

TEST(StatusDlg, TheStateNamesTheFileTheBrowsersAddressAndThePlaceholdersAsPlaced)
{
    StatusPage page;
    page->Create();
    // The quotes are escaped twice on the way to the state. The page has one backslash before each
    // quote, and JSON then escapes both characters, so three backslashes stand before the quote.
    page.data.location = CXString("2nd \"floor\"");
    page->Show();
    const std::string state = page->DescribeState();
    // rfind with position 0 tests for a beginning, so the state must open with these fields. The
    // folder's path changes from run to run, which is why the next search starts at the end of the
    // file name.
    EXPECT_EQ(state.rfind("{\"title_id\":1263,\"help\":\"db_status_device\",\"file\":\"", 0), 0u) << state;
    EXPECT_NE(state.find("HTMSt.htm\",\"navigated\":\"file://"), std::string::npos) << state;
    // The value as it went into the page, in JSON.
    EXPECT_NE(state.find("\"<<TVK_DEVICELOCATION>>\":\"2nd \\\\\\\"floor\\\\\\\"\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"<<TVK_ALERTCOUNT>>\":\"1\""), std::string::npos) << state;
}

// A product whose device model brands its support link "corvane-smart"
// has the troubleshooting button on: its placeholders hold the button's
// text and address (the support link, where the product has no
// troubleshooting of its own) and the written page its images.
TEST(StatusDlg, ACorvaneBrandedSupportLinkTurnsTheTroubleshootingButtonOn)
{
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device});
    FeatureServices& services = model->GetFeatureServices();
    services.GetStringFeature(SettingIdentifier(FeatureId("web-link-support")))
        .SetValue(CXString("http://127.0.0.1:9/support?a=1&b=2"));
    const FeatureId branding("web-link-support-branding");
    services.GetOptionFeature(SettingIdentifier(branding)).SetValue(ValueId(branding, "corvane-smart"), true, false);
    ProductData quilln;
    quilln.SetControllerFamily(ControllerFamilies::kQuilln);
    quilln.SetPrinterProductUniqueId(CXString("QLN5"));
    quilln.SetModelName(CXString("Quilln 5500"));
    quilln.SetInfo("PRINTWATCH_TROUBLESHOOTING", "0");
    tavik::test::TemporaryFolder folder("statusdlg");
    StatusDlg page(reinterpret_cast<HWND>(1), &quilln, CXString("Office"), CXString::FromUtf8(folder.Path()),
                   &services, nullptr, CXString("127.0.0.1:1610"));
    page.SetDeviceDataSource([] { return StatusDeviceData(); });
    EXPECT_EQ(Placed(page, "TROUBLESHOOTINGBTN"), "true");
    EXPECT_EQ(Placed(page, "TROUBLESHOOTINGBTNTEXT"), Text(2397));
    EXPECT_EQ(Placed(page, "TROUBLESHOOTINGBTNURL"), "http://127.0.0.1:9/support?a=1\\u0026b=2");
    page.Create();
    page.Show();
    ASSERT_TRUE(page.IsBuilt());
    const std::string pressed = Placed(page, "TROUBLESHOOTINGBTN_PRESSED_GIF_RESOURCE");
    EXPECT_EQ(pressed.rfind("file://", 0), 0u) << pressed;
    EXPECT_NE(pressed.find("/GIFS/IDG_TROUBLESHOOTINGBTN_PRESSED_BMP"), std::string::npos) << pressed;
    EXPECT_NE(Placed(page, "TROUBLESHOOTINGBTN_RELEASED_GIF_RESOURCE").find("/GIFS/IDG_TROUBLESHOOTINGBTN_RELEASED_BMP"),
              std::string::npos);
    std::ifstream in(page.GetPageFile().ToUtf8());
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("var troubleshooting = \"true\";"), std::string::npos);
    EXPECT_NE(written.str().find("var troubleshootingText = \"" + Text(2397) + "\";"), std::string::npos);
    EXPECT_NE(written.str().find("var troubleshootingUrl = \"http://127.0.0.1:9/support?a=1\\u0026b=2\";"),
              std::string::npos);

    // A basalt product never has the button: its placeholders stay as at the start.
    quilln.SetControllerFamily(ControllerFamilies::kBasalt);
    // This page shares product, services and folder with the first. The family alone is different,
    // and it is changed before the constructor reads it. The text placeholder starts as the word
    // "false", not as an empty text.
    StatusDlg plain(reinterpret_cast<HWND>(1), &quilln, CXString("Office"), CXString::FromUtf8(folder.Path()),
                    &services, nullptr, CXString("127.0.0.1:1610"));
    EXPECT_EQ(Placed(plain, "TROUBLESHOOTINGBTN"), "false");
    EXPECT_EQ(Placed(plain, "TROUBLESHOOTINGBTNTEXT"), "false");
    EXPECT_EQ(Placed(plain, "TROUBLESHOOTINGBTNURL"), "");
}

TEST(StatusDlg, DevicePageFamiliesWithoutTheWebServiceShowTheDevicesOwnPage)
{
    RegistryKey lists(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true);
    const struct {
        const char* list;
        const char* address;
    } cases[] = {
        {ProductIdLists::kStatusPageAlertsDhtml, "http://127.0.0.1:1610/status/alerts.dhtml"},
        {ProductIdLists::kStatusPageGeneralPhp, "http://127.0.0.1:1610/status/general.php"},
        {ProductIdLists::kStatusPageStatusAlertsDhtml, "http://127.0.0.1:1610/status/statusAlerts.dhtml"},
        {ProductIdLists::kStatusPageNoPath, "http://127.0.0.1:1610"},
        {ProductIdLists::kStatusPageGeneralStatusHtml, "http://127.0.0.1:1610/status/GeneralStatus.html"},
    };
    for (const auto& c : cases) {
        lists.SetStringValue(c.list, CXString("BSL8"));
        StatusPage page(false, ControllerFamilies::kObelisk);
        ASSERT_TRUE(page->IsDevicePageMode());
        page->Create();
        page->Show();
        EXPECT_EQ(CXString(page->GetBrowser().GetNavigations().back()).ToUtf8(), c.address);
        // In this mode the browser goes straight to the device and no page is written, so the file
        // must not exist even after the show.
        EXPECT_FALSE(std::filesystem::exists(page->GetPageFile().ToUtf8()));
        lists.SetStringValue(c.list, CXString());
    }
    // A product of those families whose device has no page listed (the
    // README's Office, a Halcyon 5200) shows the program's own page with
    // the device's name and alerts, never an empty browser.
    for (const auto family : {ControllerFamilies::kHalcyon, ControllerFamilies::kObelisk, ControllerFamilies::kLudgate}) {
        StatusPage unlisted(false, family);
        EXPECT_FALSE(unlisted->IsDevicePageMode());
        unlisted.data.alerts = {MakeAlert("critical", "Paper jam in tray 2")};
        unlisted->Create();
        unlisted->Show();
        EXPECT_EQ(CXString(unlisted->GetBrowser().GetNavigations().back()),
                  StatusDlg::FileAddress(unlisted->GetPageFile()));
        EXPECT_EQ(Placed(*unlisted, "DEVICENAME"), "Office");
        EXPECT_EQ(Placed(*unlisted, "ALERT1TITLE"), "Paper jam in tray 2");
        EXPECT_NE(unlisted.Written().find("var deviceName = \"Office\";"), std::string::npos);
    }
    // With the device web service the page is the program's own.
    StatusPage service(false, ControllerFamilies::kHalcyon);
    service.Product().SetInfo(CXString("TKDS_SUPPORT"), CXString("1"));
    StatusDlg withService(reinterpret_cast<HWND>(1), &service.Product(), CXString("Office"), CXString("/tmp"));
    EXPECT_FALSE(withService.IsDevicePageMode());
}

}  // namespace statusdlg_test
