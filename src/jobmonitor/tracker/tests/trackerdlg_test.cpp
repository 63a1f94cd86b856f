// The tracker's rules that hold without a device: which pages a product
// gets and in what order they are keyed, which devices have their job list
// polled, where a stored position puts the window, and the title.
#include <gtest/gtest.h>

#include "deviceinterface/productidlists.h"
#include "jobmonitor/pages/statusdlg.h"
#include "jobmonitor/pages/tabbase.h"
#include "jobmonitor/tracker/trackerdlg.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"

namespace trackerdlg_test {

TEST(TrackerDlg, PagesFollowTheProductAndTheDevice)
{
    TrackerPageFacts halcyon;
    halcyon.companyName = CXString("tkdv-printer-company-name-tavik");
    halcyon.hasDeviceInterface = true;
    halcyon.printerTracksJobs = true;
    halcyon.controllerFamily = CXString("tkdv-halcyon");
    halcyon.platformVersion = 3.0;
    halcyon.productId = CXString("HLC5");
    const struct {
        const char* name;
        TrackerPageFacts facts;
        std::vector<int> keys;
    } cases[] = {
        {"halcyon", halcyon, {1, 3, 4}},
        {"restrictions", [&] { auto f = halcyon; f.cbrSupport = CXString("1"); return f; }(), {1, 5, 3, 4}},
        {"blank CBR_SUPPORT", [&] { auto f = halcyon; f.cbrSupport = CXString("  "); return f; }(), {1, 3, 4}},
        {"other company",
         [&] { auto f = halcyon; f.cbrSupport = CXString("1"); f.companyName = CXString("tkdv-printer-company-name-other"); return f; }(),
         {1, 3, 4}},
        {"tamarack 3.6", [&] { auto f = halcyon; f.controllerFamily = CXString("tkdv-tamarack"); f.platformVersion = 3.6; return f; }(), {1}},
        {"tamarack 3.7", [&] { auto f = halcyon; f.controllerFamily = CXString("tkdv-tamarack"); f.platformVersion = 3.7; return f; }(), {1, 3, 4}},
        {"no job tracking", [&] { auto f = halcyon; f.printerTracksJobs = false; return f; }(), {1}},
        {"no device", [&] { auto f = halcyon; f.hasDeviceInterface = false; return f; }(), {1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrackerDlg::PageKeysFor(c.facts), c.keys) << c.name;
    }
    // The models configured to have no job pages.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kTrackerWithoutJobPages, CXString("HLC4, HLC5"));
    EXPECT_EQ(TrackerDlg::PageKeysFor(halcyon), std::vector<int>{1});
}

TEST(TrackerDlg, OnlyTamarackBelow37HasItsJobListPolled)
{
    const struct {
        const char* family;
        double version;
        bool polled;
    } cases[] = {{"tkdv-tamarack", 3.6, true}, {"tkdv-tamarack", 3.7, false}, {"tkdv-tamarack", 2.0, true},
                 {"tkdv-halcyon", 3.0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TrackerDlg::PollsJobList(CXString(c.family), c.version), c.polled) << c.family << " " << c.version;
    }
}

TEST(TrackerDlg, AStoredPositionIsUsedOnlyWhenItLiesOnTheScreen)
{
    const auto pos = [](int x, int y) { return static_cast<std::int32_t>(x * 65536 + y); };
    const struct {
        std::int32_t tl, br;
        bool restored;
    } cases[] = {
        {pos(50, 100), pos(600, 500), true},
        {pos(50, 100), pos(1920, 500), false},  // the right edge passes the screen
        {pos(50, 100), pos(600, 1080), false},
        {pos(600, 100), pos(50, 500), false},   // left beyond right
        {pos(50, 500), pos(600, 100), false},
        {-1, pos(600, 500), false},
        {pos(50, 100), -1, false},
    };
    for (const auto& c : cases) {
        TrackerDlg::Placement placement{1, 2, 3, 4};
        EXPECT_EQ(TrackerDlg::RestorablePlacement(c.tl, c.br, 1920, 1080, placement), c.restored) << c.tl << " " << c.br;
        if (c.restored) {
            EXPECT_EQ(placement.left, 50);
            EXPECT_EQ(placement.top, 100);
            EXPECT_EQ(placement.right, 600);
            EXPECT_EQ(placement.bottom, 500);
        } else {
            EXPECT_EQ(placement.left, 1);
        }
    }
}

TEST(TrackerDlg, TheTitleHoldsThePrinterStringAsText)
{
    const TrackerDlg tracker(nullptr);
    EXPECT_EQ(tracker.BuildTitle(CXString("Office")).ToUtf8(), "Office - Tavik Print Watch");
    // Format directives in a printer name are its text.
    EXPECT_EQ(tracker.BuildTitle(CXString("%s %d %n")).ToUtf8(), "%s %d %n - Tavik Print Watch");
}

TEST(TrackerDlg, TheHelpTemplateTakesTheTopicAsTextAndWebHelpNeedsTheInternet)
{
    const struct {
        const char* helpTemplate;
        const char* address;
        bool internet;
    } cases[] = {
        {"https://help.example/p?FileName=%s&Language=en-us", "https://help.example/p?FileName=db_active_jobs&Language=en-us", true},
        {"HTTP://help.example/%s.html", "HTTP://help.example/db_active_jobs.html", true},
        {"/usr/share/help/TKD/en-us/%s.html", "/usr/share/help/TKD/en-us/db_active_jobs.html", false},
        // Only the first "%s" is the topic; other directives stay text.
        {"https://help.example/%s/%s%d%n", "https://help.example/db_active_jobs/%s%d%n", true},
        {"https://help.example/no-topic", "https://help.example/no-topic", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrackerDlg::HelpAddress(CXString(c.helpTemplate), CXString("db_active_jobs")).ToUtf8(), c.address)
            << c.helpTemplate;
        EXPECT_EQ(TrackerDlg::HelpNeedsInternet(CXString(c.helpTemplate)), c.internet) << c.helpTemplate;
    }
}

TEST(TrackerDlg, TheMenuBarHoldsThePrinterTabOptionsAndHelpMenus)
{
    TrackerDlg tracker(nullptr);
    const std::vector<TrackerMenu> menus = tracker.GetMenus();
    ASSERT_EQ(menus.size(), 3u);
    const auto commands = [](const TrackerMenu& menu) {
        std::vector<UINT> ids;
        for (const TrackerMenuItem& item : menu.items) {
            ids.push_back(item.separator ? 0 : item.command);
        }
        return ids;
    };
    EXPECT_EQ(menus[0].command, 5461u);
    EXPECT_EQ(commands(menus[0]), (std::vector<UINT>{5475, 0, 5476}));
    // No page adds tab options: the menu is disabled.
    EXPECT_EQ(menus[1].command, 5462u);
    EXPECT_FALSE(menus[1].enabled);
    EXPECT_TRUE(menus[1].items.empty());
    // Without a workflow plug-in's help address its item is grayed; a model
    // without web links has no more.
    EXPECT_EQ(commands(menus[2]), (std::vector<UINT>{5464, 5471}));
    EXPECT_FALSE(menus[2].items[0].enabled);
    EXPECT_EQ(menus[2].items[1].text, TextResourceLoader::LoadStringW(1887));
}

TEST(TrackerDlg, TheSupportPageIsOfferedByFamilyAndItsTextByBranding)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kTrackerObeliskSupportLink, CXString("OBL1 OBL2"));
    const struct {
        const char* family;
        const char* productId;
        bool offered;
    } families[] = {{"tkdv-halcyon", "HLC5", true},   {"tkdv-ludgate", "LDG1", false}, {"tkdv-obelisk", "OBL2", true},
                    {"tkdv-obelisk", "OBL3", false}, {"", "", true}};
    for (const auto& c : families) {
        EXPECT_EQ(TrackerDlg::OffersSupportLink(CXString(c.family), CXString(c.productId)), c.offered)
            << c.family << " " << c.productId;
    }
    const struct {
        const char* branding;
        std::uint32_t text;
    } brandings[] = {{"corvane-smart", 2571}, {"glint-esolutions", 680}, {"", 0}, {"other", 0}};
    for (const auto& c : brandings) {
        EXPECT_EQ(TrackerDlg::SupportLinkText(CXString(c.branding)), c.text) << c.branding;
    }
}

TEST(TabBase, FilesOfAPageAreNamedAfterTheCleanedPrinterInsideTheRunFolder)
{
    const StatusDlg page(nullptr, nullptr, CXString("A b:c*d?e<f>g\"h|i\\j/k"), CXString("/run/folder"));
    EXPECT_EQ(page.GetTempFilePrefix().ToUtf8(), "/run/folder/Abcdefghijk");
}

}  // namespace trackerdlg_test
