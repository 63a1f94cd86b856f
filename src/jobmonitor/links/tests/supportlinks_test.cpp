// The status page's ways to the web against real peers on loopback: the
// support button's query to the device (an HTTP server), the device's link
// followed by the worker, the fallbacks, the progress dialog on a message
// clock the test turns, Cancel and the done flag of each click, the device
// web page button, which products have the buttons, and the
// troubleshooting address with the serial number from snmpd.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "httppeer.h"
#include "jobmonitor/links/supportlinks.h"
#include "jobmonitor/pages/statusdlg.h"
#include "jobmonitor/pages/tabbase.h"
#include "jobmonitor/shell/trackerloop.h"
#include "netkit/xhttp.h"
#include "snmpdpeer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace supportlinks_test {

using tavik::peers::HttpPeer;
using tavik::peers::SnmpdPeer;

// The two fallbacks differ in the model alone: the first carries the name from the device's
// answer, maker included, the second the product's own model name. A test can therefore tell from
// the opened address which way a click took. The spaces of the model are expected as %20.
const char* const kAnswerFallback = "http://support.tavik.example/go/ma/go.asp?Model=Tavik%20Obelisk%209300&loc=en-us";
const char* const kFailureFallback = "http://support.tavik.example/go/ma/go.asp?Model=Obelisk%209300&loc=en-us";

// The default model is the one in kAnswerFallback, so a case that falls back after an answer needs
// no model of its own. Link and model go in as they are, without XML escaping. An empty link still
// leaves its element in the document, which is the "no link" case rather than the "no answer" one.
std::string AnswerWith(const std::string& link, const std::string& model = "Tavik Obelisk 9300")
{
    return "<?xml version=\"1.0\"?><GetPrinterElementsResponse><printer-attributes>"
           "<printer-make-and-model>" + model + "</printer-make-and-model>"
           "<web-link-support>" + link + "</web-link-support>"
           "</printer-attributes></GetPrinterElementsResponse>";
}

// Both overloads bring texts to UTF-8 so that the object's own record and the list of the headless
// user compare with the same expected strings. Order and duplicates are kept, so a page opened
// twice fails a comparison with a single entry.
std::vector<std::string> Texts(const std::vector<CXString>& texts)
{
    std::vector<std::string> out;
    for (const CXString& text : texts) {
        out.push_back(text.ToUtf8());
    }
    return out;
}

std::vector<std::string> Texts(const std::vector<std::u16string>& texts)
{
    std::vector<std::string> out;
    for (const std::u16string& text : texts) {
        out.push_back(CXString(text).ToUtf8());
    }
    return out;
}

// The family and the id decide whether there are buttons; the model name goes into the fallback
// for a device without an answer.
ProductData Product(DataModelIds::tagValueEnum family, const char* id, const char* model)
{
    ProductData product;
    product.SetControllerFamily(family);
    product.SetPrinterProductUniqueId(id);
    product.SetModelName(model);
    return product;
}

// Time stands still for these tests: the message clock returns m_now, which moves when Tick moves
// it. HTTP delays and WaitForWorkers run in real time, so a test can let a worker finish without
// the progress bar advancing.
class SupportLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessUser::Reset();
        // The clock captures the fixture, so TearDown must take it away again before the fixture
        // is gone.
        SetMessageClock([this] { return m_now; });
        m_window = CreateMessageOnlyWindow(u"tab control", [](HWND, UINT, WPARAM, LPARAM) { return LRESULT(0); });
    }
    void TearDown() override
    {
        // The SupportLinks objects are locals of the test bodies and already destroyed here, so
        // the window outlives every object that was given its handle.
        DestroyWindow(m_window);
        SetMessageClock(nullptr);
        HeadlessUser::Reset();
    }

    // The object keeps a pointer to m_product and must not outlive the fixture. The product is of
    // the obelisk family, so CreateButtons makes both buttons. Without services there is no data
    // model behind the object, which the support button does not need.
    std::unique_ptr<SupportLinks> Links(const std::string& address, FeatureServices* services = nullptr)
    {
        auto links = std::make_unique<SupportLinks>(m_window, &m_product, services, CXString::FromUtf8(address));
        links->CreateButtons();
        return links;
    }

    // One tick of the progress dialog's timer, and what it posted.
    void Tick()
    {
        // The clock has to move before the pumps, or the timer is not yet due. Moving it by
        // exactly one interval gives one tick a call, which the tests count on when they check
        // tick counts and bar positions. The second pump takes what the handlers of the first one
        // posted.
        m_now += SupportLinkProgress::kTickMilliseconds;
        PumpThreadMessages(0);
        PumpThreadMessages(0);
    }

    ProductData m_product = Product(ControllerFamilies::kObelisk, "OBL9", "Obelisk 9300");
    std::uint64_t m_now = 1000000;
    HWND m_window = nullptr;
};

TEST_F(SupportLinksTest, TheQueryAsksTheDeviceForItsSupportLinkInItsOwnEncoding)
{
    // The route has no answer body and the result of the query is ignored below: what matters here
    // is the request line that the device received.
    HttpPeer device({HttpPeer::Route("/get-printer-attributes")});
    auto links = Links(device.Host());
    ByteBuffer answer;
    links->QuerySupportLink(answer);
    // User and domain depend on the account that runs the test, so the expected request is built
    // with the same encoder. It writes an underscore where percent-encoding has a percent sign:
    // the slash of "application/octet-stream" arrives as "_2F".
    CXString user = User::GetCurrentUserName();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(user);
    CXString domain = User(CXString("PrinterDriver")).GetCurrentUsersDomain();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(domain);
    // An assertion, because the next line indexes the first request; it also shows that the query
    // is sent once.
    ASSERT_EQ(device.Requests().size(), 1u);
    EXPECT_EQ(device.Requests()[0],
              "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us"
              "&document-format=application_2Foctet-stream&job-originating-user-name=" + user.ToUtf8() +
                  "&job-originating-user-domain=" + domain.ToUtf8() + "&requested-attributes=web-link-support");
}

TEST_F(SupportLinksTest, AClickOpensTheLinksPageOrAFallbackExactlyOnce)
{
    // In the first case the page's blanks and line end are trimmed and "&loc=en-us" is appended to
    // the address. The page "http-x:y" starts with "http" but is no http address, so it gives the
    // fallback. The https link fails because the peer speaks plain HTTP on that port. Of the model
    // "Tavik Obelisk 9300 Colour MFP" the first three words remain in the address.
    const struct {
        const char* name;
        std::string answer;     // the device's answer to the query; empty: none (404)
        const char* linkPath;   // the page of the device's link, on the same server
        const char* linkPage;
        // True wherever the device names an http or https link, even if following it fails later.
        // The javascript link is turned down before a worker starts, so its fallback opens with no
        // dialog.
        bool progress;          // the worker runs behind the dialog
        std::string opened;
    } cases[] = {
        {"an address", AnswerWith("http://HOST/case"), "/case", "  https://support.example/case/42\r\n", true,
         "https://support.example/case/42&loc=en-us"},
        {"no address", AnswerWith("http://HOST/case"), "/case", "not an address", true, kAnswerFallback},
        {"no http address", AnswerWith("http://HOST/case"), "/case", "http-x:y", true, kAnswerFallback},
        {"https on the plain port", AnswerWith("https://HOST/case"), "/case", "https://support.example/x", true,
         kAnswerFallback},
        {"a link that is no web address", AnswerWith("javascript:alert(1)"), "/case", "", false, kAnswerFallback},
        {"no link", AnswerWith(""), "/case", "", false, kAnswerFallback},
        {"five words of model", AnswerWith("", "Tavik Obelisk 9300 Colour MFP"), "/case", "", false,
         kAnswerFallback},
        {"no response document", "<html>web-link-support</html>", "/case", "", false, kFailureFallback},
        {"no answer", "", "/case", "", false, kFailureFallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessUser::Reset();
        // The server starts without routes because the answer must contain its address, which is
        // known once it runs. The placeholder HOST is replaced below and the routes are set
        // afterwards.
        HttpPeer device(std::vector<HttpPeer::Route>{});
        std::string answer = c.answer;
        for (std::size_t at = answer.find("HOST"); at != std::string::npos; at = answer.find("HOST")) {
            answer.replace(at, 4, device.Host());
        }
        HttpPeer::Route query("/get-printer-attributes");
        query.body = answer;
        // An empty answer stands for a device that does not know the query. The 404 leads to the
        // model name's fallback, as does a page without the response document.
        query.status = answer.empty() ? 404 : 200;
        HttpPeer::Route link(c.linkPath);
        link.body = c.linkPage;
        device.ReplaceRoutes({query, link});
        auto links = Links(device.Host());

        // The device is asked within this call, so on return either the fallback has been opened
        // or the worker and its dialog are running.
        ASSERT_TRUE(links->HandleCommand(SupportLinks::kSupportButton));
        // The progress object is null when no worker was started, hence the null check before
        // IsRunning. The assertion stops the case before the code below uses a missing dialog.
        ASSERT_EQ(links->GetProgress() != nullptr && links->GetProgress()->IsRunning(), c.progress)
            << links->DescribeButtons();
        if (c.progress) {
            // The button waits for the dialog; the dialog for the worker.
            EXPECT_FALSE(links->GetButton(SupportLinks::kSupportButton)->IsEnabled());
            EXPECT_EQ(links->GetProgress()->GetTemplate(), SupportLinkProgress::kLeftToRightTemplate);
            // The message clock does not move during this wait, so the bar cannot run out first.
            // The worker has opened its page or the fallback by the time the wait succeeds, and
            // the next tick finds it done.
            ASSERT_TRUE(links->WaitForWorkers(30000));
            Tick();
            EXPECT_FALSE(links->GetProgress()->IsRunning()) << "the dialog closes on the tick after the worker";
            EXPECT_EQ(links->GetProgress()->GetTickCount(), 1);
        }
        // Holds on both ways: the button was never left disabled without a dialog, and the end of
        // the dialog enables it again.
        EXPECT_TRUE(links->GetButton(SupportLinks::kSupportButton)->IsEnabled());
        // Comparing with a list of one entry checks the "exactly once": neither the worker nor the
        // closing dialog may add a second page. The next line checks the same at the shell.
        EXPECT_EQ(Texts(links->GetOpened()), std::vector<std::string>{c.opened});
        EXPECT_EQ(Texts(HeadlessUser::TakeOpenedDocuments()), std::vector<std::string>{c.opened});
    }
}

TEST_F(SupportLinksTest, ADeviceThatDoesNotAnswerGivesTheModelNamesFallback)
{
    HttpPeer device(std::vector<HttpPeer::Route>{});
    const std::string address = device.Host();
    device.ReplaceRoutes({[] { HttpPeer::Route r("/get-printer-attributes"); r.refuse = true; return r; }()});
    auto links = Links(address);
    links->HandleCommand(SupportLinks::kSupportButton);
    // No dialog was made at all, and the fallback is there without pumping a message, because it
    // opens within the click itself.
    EXPECT_EQ(links->GetProgress(), nullptr);
    EXPECT_EQ(Texts(links->GetOpened()), std::vector<std::string>{kFailureFallback});
}

TEST_F(SupportLinksTest, CancelOpensTheFallbackAndAnAbandonedWorkerNeverOpensALaterClicksPage)
{
    HttpPeer device(std::vector<HttpPeer::Route>{});
    HttpPeer::Route query("/get-printer-attributes");
    query.body = AnswerWith("http://" + device.Host() + "/slow");
    HttpPeer::Route slow("/slow");
    slow.body = "https://support.example/slow";
    // This delay is real time, while the ticks below are made by hand, so the first worker is
    // still waiting when Cancel is pressed and when the second click comes.
    slow.delayMilliseconds = 1500;
    HttpPeer::Route quick("/quick");
    quick.body = "https://support.example/quick";
    device.ReplaceRoutes({query, slow, quick});
    auto links = Links(device.Host());

    links->HandleCommand(SupportLinks::kSupportButton);
    ASSERT_NE(links->GetProgress(), nullptr);
    Tick();
    EXPECT_TRUE(links->GetProgress()->IsRunning());
    EXPECT_EQ(links->GetProgress()->GetPosition(), 1);
    // Cancel reaches the dialog as a posted command, so nothing happens until the pump on the next
    // line.
    PostMessageW(links->GetProgress()->GetWindow(), WM_COMMAND, SupportLinkProgress::kCancel, 0);
    PumpThreadMessages(0);
    EXPECT_FALSE(links->GetProgress()->IsRunning());
    EXPECT_TRUE(links->GetButton(SupportLinks::kSupportButton)->IsEnabled());
    // Cancel opens the fallback with the answer's model, since the device did answer the query and
    // only its link was slow.
    EXPECT_EQ(Texts(links->GetOpened()), std::vector<std::string>{kAnswerFallback});

    // The next click's worker answers at once, while the first still waits.
    query.body = AnswerWith("http://" + device.Host() + "/quick");
    // The slow route stays in the list because the first worker's request for it is still under
    // way.
    device.ReplaceRoutes({query, slow, quick});
    links->HandleCommand(SupportLinks::kSupportButton);
    // This waits for the abandoned worker too, not just for the new one. The slow page has thus
    // arrived before the list is checked, and its absence there shows that the first click's done
    // flag held it back. Checking after the second worker alone would prove nothing about the
    // first.
    ASSERT_TRUE(links->WaitForWorkers(30000));
    Tick();
    EXPECT_FALSE(links->GetProgress()->IsRunning());
    EXPECT_EQ(Texts(links->GetOpened()),
              (std::vector<std::string>{kAnswerFallback, "https://support.example/quick&loc=en-us"}));
    EXPECT_EQ(HeadlessUser::TakeOpenedDocuments().size(), 2u);
}

TEST_F(SupportLinksTest, TheBarRunsOutAfterAHundredTicksAndTheFallbackOpens)
{
    HttpPeer device(std::vector<HttpPeer::Route>{});
    HttpPeer::Route query("/get-printer-attributes");
    query.body = AnswerWith("http://" + device.Host() + "/slow");
    HttpPeer::Route slow("/slow");
    slow.body = "https://support.example/slow";
    slow.delayMilliseconds = 1500;
    device.ReplaceRoutes({query, slow});
    auto links = Links(device.Host());
    links->HandleCommand(SupportLinks::kSupportButton);
    // The hundredth tick brings the bar to its end position but does not close the dialog. The
    // tick after the loop, the 101st, closes it and opens the fallback.
    for (int tick = 1; tick <= 100; ++tick) {
        Tick();
    }
    ASSERT_TRUE(links->GetProgress()->IsRunning());
    EXPECT_EQ(links->GetProgress()->GetPosition(), SupportLinkProgress::kEndPosition);
    // 5111 is the left-to-right dialog. The state names it while the dialog runs and turns to null
    // once it has closed, although GetProgress still returns the object.
    EXPECT_NE(links->DescribeButtons().find("\"progress\":{\"dialog\":5111"), std::string::npos)
        << links->DescribeButtons();
    Tick();
    EXPECT_FALSE(links->GetProgress()->IsRunning());
    EXPECT_NE(links->DescribeButtons().find("\"progress\":null"), std::string::npos);
    // The late worker must be through before the final comparison, and the pump takes whatever it
    // may have left in the queue. A list that still holds just the fallback shows that the worker
    // respected the click's done flag.
    ASSERT_TRUE(links->WaitForWorkers(30000));
    PumpThreadMessages(0);
    EXPECT_EQ(Texts(links->GetOpened()), std::vector<std::string>{kAnswerFallback});
}

TEST_F(SupportLinksTest, TheWorkerFollowsTheLinkWhileTheBarTicksOnTheLoop)
{
    // The link's page takes a while; meanwhile the bar ticks on the loop's
    // message clock (a tick every 24 ms at rate 50), and it closes on the
    // tick after the worker opened the page.
    constexpr int kRate = 50;
    HttpPeer device(std::vector<HttpPeer::Route>{});
    HttpPeer::Route query("/get-printer-attributes");
    query.body = AnswerWith("http://" + device.Host() + "/slow");
    HttpPeer::Route slow("/slow");
    slow.body = "https://support.example/slow";
    // At 24 ms a tick this delay lasts about 16 ticks, enough for the bar to move visibly. The
    // whole bar takes 100 ticks, about 2.4 s, so the worker normally ends well before it.
    slow.delayMilliseconds = 400;
    device.ReplaceRoutes({query, slow});
    // Replaces the fixture's hand-turned clock, so Tick and m_now have no effect in this test. It
    // comes before the click so that the dialog's timer is set on the loop's clock. TearDown
    // removes this clock as it does the fixture's.
    TrackerLoop::InstallMessageClock(kRate);
    TrackerLoop loop(kRate);
    // The opener runs on the worker's thread (or, should the bar run out
    // first, on the loop's); the loop ends two ticks after a page opened.
    HWND waiter = CreateMessageOnlyWindow(u"waiter", [&loop](HWND window, UINT message, WPARAM, LPARAM) {
        if (message == WM_APP) {
            // The page opens on the worker's thread before the dialog has noticed it. Quitting at
            // once could end the loop with the dialog still running; two intervals leave room for
            // the tick that closes it.
            SetTimer(window, 1, 2 * SupportLinkProgress::kTickMilliseconds, nullptr);
        } else if (message == WM_TIMER) {
            // Window timers repeat until they are killed.
            KillTimer(window, 1);
            loop.Quit();
        }
        return LRESULT(0);
    });
    // A failed assertion returns from the test early, and the guard removes the opener on that way
    // too. It is declared before the links object and so destroyed after it: the links object
    // joins its workers first, and none of them can be inside the opener when it is taken away.
    struct OpenerGuard {
        ~OpenerGuard() { HeadlessUser::SetDocumentOpener(nullptr); }
    } guard;
    // Posting hands the event from the worker's thread to the thread of the loop, where the timer
    // has to be set. The result of the post is passed on as the success of the opening.
    HeadlessUser::SetDocumentOpener(
        [waiter](const std::u16string&) { return PostMessageW(waiter, WM_APP, 0, 0) != 0; });
    auto links = Links(device.Host());

    ASSERT_TRUE(links->HandleCommand(SupportLinks::kSupportButton));
    ASSERT_TRUE(links->GetProgress() != nullptr && links->GetProgress()->IsRunning());
    // Returns once the waiter has seen an opened page and its timer has run out.
    loop.Run();
    EXPECT_FALSE(links->GetProgress()->IsRunning());
    EXPECT_GE(links->GetProgress()->GetTickCount(), 2) << "the bar ticked while the worker waited";
    EXPECT_TRUE(links->GetButton(SupportLinks::kSupportButton)->IsEnabled());
    EXPECT_EQ(Texts(links->GetOpened()), std::vector<std::string>{"https://support.example/slow&loc=en-us"});
    // The workers must be done before the waiter's window goes, since the opener posts to it.
    EXPECT_TRUE(links->WaitForWorkers(30000));
    DestroyWindow(waiter);
}

// The language part before the hyphen decides, whatever its case: "AR" and "ar-sa" both give 5114.
// "hr-hr" guards against matching on single letters, and an empty language gets the left-to-right
// dialog.
TEST(SupportLinkProgress, HebrewAndArabicGetTheRightToLeftDialog)
{
    const struct {
        const char* language;
        int dialog;
    } cases[] = {{"he-il", 5114}, {"ar-sa", 5114}, {"AR", 5114}, {"he", 5114},
                 {"en-us", 5111}, {"hr-hr", 5111}, {"fr", 5111}, {"", 5111}};
    for (const auto& c : cases) {
        EXPECT_EQ(SupportLinkProgress::TemplateFor(CXString(c.language)), c.dialog) << c.language;
    }
}

TEST(SupportLinkRequest, SplitUrlStripsOnlyALeadingSchemeAndKeepsIt)
{
    const struct {
        const char* address;
        bool split;
        const char* scheme;
        const char* host;
        const char* path;
    } cases[] = {
        {"http://127.0.0.1:80/a/b?c=d", true, "http", "127.0.0.1:80", "a/b?c=d"},
        {"HTTPS://Support.Example/case", true, "https", "Support.Example", "case"},
        {"https://host", true, "https", "host", ""},
        {"ftp://host/http://x", false, "", "", ""},
        {"javascript:location='http://x/'", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        // New strings for every case, so that the empty parts expected after a refusal cannot be
        // leftovers of the case before.
        CXString scheme;
        CXString host;
        CXString path;
        EXPECT_EQ(SplitUrl(CXString(c.address), scheme, host, path), c.split) << c.address;
        EXPECT_EQ(scheme, CXString(c.scheme)) << c.address;
        EXPECT_EQ(host, CXString(c.host)) << c.address;
        EXPECT_EQ(path, CXString(c.path)) << c.address;
    }
    // This check asks for more than a scheme: the host must not be empty, and neither a space nor
    // a line break may occur in the address. It is the rule for what may be handed to the shell.
    const struct {
        const char* address;
        bool web;
    } addresses[] = {{"https://support.example/case/42", true}, {"http://x", true}, {"http-x:y", false},
                     {"not an address", false}, {"http://", false}, {"http:///path", false},
                     {"http://a b", false}, {"file:///etc/passwd", false}, {"http://x/\n", false}};
    for (const auto& c : addresses) {
        EXPECT_EQ(IsSupportWebAddress(CXString(c.address)), c.web) << c.address;
    }
}

TEST(SupportLinks, TheObeliskAndLudgateFamiliesAndTheListedModelsHaveTheButtons)
{
    // The exclusion list overrides the family, and the other list adds models of families without
    // buttons. OBL2 is the second entry, after a comma and a space, so the case also shows that
    // the space is not taken as part of the id. OBL9 and HLC5 are on neither list and follow their
    // families.
    RegistryKey lists(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true);
    lists.SetStringValue(ProductIdLists::kStatusLinkButtonsExcluded, CXString("OBL1, OBL2"));
    lists.SetStringValue(ProductIdLists::kStatusLinkButtons, CXString("HLC9"));
    const struct {
        DataModelIds::tagValueEnum family;
        const char* id;
        bool buttons;
    } cases[] = {{ControllerFamilies::kObelisk, "OBL9", true}, {ControllerFamilies::kObelisk, "OBL2", false},
                 {ControllerFamilies::kLudgate, "LDG1", true}, {ControllerFamilies::kHalcyon, "HLC5", false},
                 {ControllerFamilies::kHalcyon, "HLC9", true}, {ControllerFamilies::kBasalt, "BSL8", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(SupportLinks::HasButtons(c.family, CXString(c.id)), c.buttons) << c.id;
    }
}

TEST(SupportLinks, TheSupportHostIsAMachineSettingThatMustBeAHostName)
{
    // Checked before the key below is opened and given a value, because this is the result for an
    // unset host.
    EXPECT_EQ(SupportLinks::SupportHost(), CXString("support.tavik.example"));
    RegistryKey settings(3, SupportLinks::kSettingsKey, KEY_ALL_ACCESS, true);
    const struct {
        const char* value;
        const char* host;
    } cases[] = {{"help.example:8080", "help.example:8080"}, {" ", "support.tavik.example"},
                 {"evil.example/x?", "support.tavik.example"}, {"a@b", "support.tavik.example"}};
    for (const auto& c : cases) {
        // The host is expected to change with every value written, so the setting is read at each
        // call and not kept.
        settings.SetStringValue(SupportLinks::kSupportHostValue, CXString(c.value));
        EXPECT_EQ(SupportLinks::SupportHost(), CXString(c.host)) << c.value;
    }
}

TEST(SupportLinks, TheModelOfTheAnswerLosesTheMakerAndTheCapitalsOfItsSecondWord)
{
    // "Tavik Obelisk 9300DN" becomes "Obelisk 9300DN", two words, and the second loses its
    // capitals: "Obelisk 9300". A name of one or three words keeps the rest as it is, and a
    // repeated "Tavik " is removed each time. The support button's fallback differs here, as it
    // keeps the maker.
    const struct {
        const char* model;
        const char* troubleshootingModel;
    } cases[] = {{"Tavik Obelisk 9300DN", "Obelisk 9300"}, {"Tavik Obelisk", "Obelisk"},
                 {"Obelisk 9300 Colour", "Obelisk 9300 Colour"}, {"Tavik Tavik Basalt 8200X", "Basalt 8200"},
                 {"", ""}};
    for (const auto& c : cases) {
        ByteBuffer answer;
        const std::string text = AnswerWith("", c.model);
        answer.Append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        EXPECT_EQ(SupportLinks::GetModelFromAttributes(answer), CXString(c.troubleshootingModel)) << c.model;
    }
    ByteBuffer noDocument;
    // 18 is the length of the text without its terminating null. A model name outside a response
    // document is not accepted, so the result is empty.
    noDocument.Append(reinterpret_cast<const std::uint8_t*>("Tavik Obelisk 9300"), 18);
    EXPECT_TRUE(SupportLinks::GetModelFromAttributes(noDocument).IsEmpty());
}

// A model whose device offers the web links, with the values given.
class SupportLinksModelTest : public SupportLinksTest {
protected:
    void SetUp() override
    {
        // The base class comes first, so the headless user is reset and the window exists before
        // the model is filled.
        SupportLinksTest::SetUp();
        m_model = devicelikemodel::PopulateModel({&m_device});
    }
    void SetString(const char* keyword, const char* value)
    {
        m_model->GetFeatureServices().GetStringFeature(SettingIdentifier(FeatureId(keyword))).SetValue(CXString(value));
    }
    void SetOption(const char* keyword, const char* value)
    {
        // A value id belongs to a feature, so the same feature id is used to find the option and
        // to name its value.
        const FeatureId feature(keyword);
        m_model->GetFeatureServices().GetOptionFeature(SettingIdentifier(feature)).SetValue(ValueId(feature, value),
                                                                                            true, false);
    }

    // The model is filled from a pointer to this source. Members are destroyed in reverse order,
    // so declaring the source first keeps it alive until the model is gone.
    devicelikemodel::DeviceLikeSource m_device;
    std::unique_ptr<DataModelManager> m_model;
};

TEST_F(SupportLinksModelTest, TheDeviceWebPageButtonOpensOnlyAWebAddress)
{
    const struct {
        const char* system;
        std::vector<std::string> opened;
    } cases[] = {{"http://127.0.0.1:9/device", {"http://127.0.0.1:9/device"}},
                 {"", {}},
                 {"javascript:alert(1)", {}},
                 {"file:///etc/passwd", {}}};
    for (const auto& c : cases) {
        HeadlessUser::Reset();
        SetString("web-link-system", c.system);
        auto links = Links("127.0.0.1:9", &m_model->GetFeatureServices());
        // True means that the command belonged to the button, not that a page was opened: it is
        // expected for the empty, javascript and file addresses too, where nothing reaches the
        // shell.
        EXPECT_TRUE(links->HandleCommand(SupportLinks::kWebPageButton));
        EXPECT_EQ(Texts(HeadlessUser::TakeOpenedDocuments()), c.opened) << c.system;
    }
}

TEST_F(SupportLinksModelTest, TheTroubleshootingAddressCarriesSerialTagModelAndLanguage)
{
    // The object id is kSerialNumberOid with a leading dot. The blank in the serial number makes
    // the test cover the encoding: it must appear as "SN%204711" in the address.
    const char* const kTable = ".1.3.6.1.2.1.43.5.1.1.17.1 string SN 4711\n";
    SnmpdPeer agent({}, kTable);
    HttpPeer::Route query("/get-printer-attributes");
    query.body = AnswerWith("", "Tavik Quilln 5500DN");
    HttpPeer::Route redirect("/tavikRedirectURL.dhtml");
    // The tag ends at the next ampersand, so "CollTag=TAG&9&x=1" gives "TAG".
    redirect.body = "Serial=SN 4711&CollTag=TAG&9&x=1";
    // The agent has to be started first, because its port is handed to the HTTP peer.
    HttpPeer device({query, redirect}, false, agent.Port());
    // A family other than obelisk and ludgate is needed, as those two never have this button
    // switched on.
    ProductData quilln = Product(ControllerFamilies::kQuilln, "QLN5", "Quilln 5500");
    quilln.SetInfo("PRINTWATCH_TROUBLESHOOTING", "1");
    SetString("web-link-support", "http://127.0.0.1:9/support");

    // The product's setting chooses the address: "1" gives the built support address, "0" the
    // device's own support link. The branding affects the text: without troubleshooting, corvane
    // says "Get Support" while glint keeps "Troubleshooting". The second case has a tag but no
    // serial number on the redirect page, so the tag is left out and the rest of the address
    // stays.
    const struct {
        const char* name;
        const char* branding;
        bool troubleshooting;
        std::string redirectPage;
        bool on;
        const char* text;
        std::string url;
    } cases[] = {
        {"corvane, troubleshooting", "corvane-smart", true, redirect.body, true, "Troubleshooting",
         "http://support.tavik.example/go/ma/go.asp?SerNum=SN%204711&CollTag=TAG&Model=Quilln%205500&loc=en-us"},
        {"the serial not on the redirect page", "corvane-smart", true, "CollTag=TAG", true, "Troubleshooting",
         "http://support.tavik.example/go/ma/go.asp?SerNum=SN%204711&Model=Quilln%205500&loc=en-us"},
        {"corvane, no troubleshooting", "corvane-smart", false, redirect.body, true, "Get Support",
         "http://127.0.0.1:9/support"},
        {"glint, troubleshooting", "glint-esolutions", true, redirect.body, true, "Troubleshooting",
         "http://support.tavik.example/go/ma/go.asp?SerNum=SN%204711&CollTag=TAG&Model=Quilln%205500&loc=en-us"},
        {"glint, no troubleshooting", "glint-esolutions", false, redirect.body, true, "Troubleshooting",
         "http://127.0.0.1:9/support"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        redirect.body = c.redirectPage;
        device.ReplaceRoutes({query, redirect});
        quilln.SetInfo("PRINTWATCH_TROUBLESHOOTING", c.troubleshooting ? "1" : "0");
        SetOption("web-link-support-branding", c.branding);
        // The button is worked out at the first call and then kept, so each case needs an object
        // of its own; a shared one would repeat the first case's result.
        SupportLinks links(m_window, &quilln, &m_model->GetFeatureServices(), CXString::FromUtf8(device.Host()));
        const TroubleshootingButton& button = links.GetTroubleshootingButton();
        EXPECT_TRUE(button.considered);
        EXPECT_EQ(button.on, c.on);
        EXPECT_EQ(button.text, CXString(c.text));
        EXPECT_EQ(button.url.ToUtf8(), c.url);
    }

    // A device link that is no web address gives no button; the obelisk
    // and ludgate families never have one.
    SetString("web-link-support", "javascript:alert(1)");
    // With troubleshooting on, the built address would be used and the device's link not looked
    // at. The setting must be off for the bad link to matter.
    quilln.SetInfo("PRINTWATCH_TROUBLESHOOTING", "0");
    SupportLinks noWebAddress(m_window, &quilln, &m_model->GetFeatureServices(), CXString::FromUtf8(device.Host()));
    EXPECT_FALSE(noWebAddress.GetTroubleshootingButton().on);
    EXPECT_TRUE(noWebAddress.GetTroubleshootingButton().url.IsEmpty());
    SupportLinks obelisk(m_window, &m_product, &m_model->GetFeatureServices(), CXString::FromUtf8(device.Host()));
    // Considered and on are separate answers: the obelisk product passes the first and still gets
    // no button.
    EXPECT_TRUE(obelisk.GetTroubleshootingButton().considered);
    EXPECT_FALSE(obelisk.GetTroubleshootingButton().on);
}

TEST_F(SupportLinksTest, WithoutAnSnmpAnswerTheSerialIsLeftOut)
{
    HttpPeer::Route query("/get-printer-attributes");
    query.body = AnswerWith("", "Tavik Quilln 5500DN");
    HttpPeer device({query});
    // Nothing answers SNMP there: one short try.
    RegistryKey netkit(3, CXString("Software\\Tavik\\netkit"), KEY_ALL_ACCESS, true);
    netkit.SetLongValue("SnmpTimeout", 200);
    netkit.SetLongValue("SnmpRetries", 0);
    auto links = Links(device.Host());
    EXPECT_TRUE(links->GetSerialNumber().IsEmpty());
    // The collection tag is missing along with the serial number, since it counts only on a page
    // that holds the serial. The fixture's product is an Obelisk, yet the address names the
    // Quilln: the model is taken from the device's answer, "Tavik Quilln 5500DN" shortened to
    // "Quilln 5500".
    EXPECT_EQ(links->BuildTroubleshootingUrl(),
              CXString("http://support.tavik.example/go/ma/go.asp?Model=Quilln%205500&loc=en-us"));
}

TEST_F(SupportLinksTest, TheStatusPageMakesPlacesHidesAndClicksTheButtons)
{
    HttpPeer::Route query("/get-printer-attributes");
    // The 404 makes the click further down open the fallback at once, so the page's state can be
    // checked without a worker or a tick.
    query.status = 404;
    HttpPeer device({query});
    StatusDlg page(m_window, &m_product, CXString("Office"), CXString("/tmp"), nullptr, nullptr,
                   CXString::FromUtf8(device.Host()));
    page.Create();
    page.Show();
    const UIButtonControl* support = page.GetSupportLinks().GetButton(SupportLinks::kSupportButton);
    const UIButtonControl* web = page.GetSupportLinks().GetButton(SupportLinks::kWebPageButton);
    ASSERT_NE(support, nullptr);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(CXString(support->GetText()), TextResourceLoader::LoadStringW(4611));
    EXPECT_EQ(support->GetIcon(), 588);
    EXPECT_EQ(web->GetIcon(), 589);
    // Both texts fit a button: no tool tip.
    EXPECT_TRUE(support->GetToolTip().empty());
    EXPECT_TRUE(web->GetToolTip().empty());
    EXPECT_EQ(page.GetSupportLinks().GetToolTips(), nullptr);
    // Over the lower right of a 470 x 330 client area.
    EXPECT_EQ(support->GetPosition().x, 120);
    // Each button is 150 wide and 25 high. The support button ends at 120 + 150 = 270, and the web
    // button starts 10 further right at 280 and ends at 430, 40 short of the right edge. The lower
    // edge is at 277 + 25 = 302, 28 above the bottom.
    EXPECT_EQ(support->GetPosition().y, 277);
    EXPECT_EQ(web->GetPosition().x, 280);
    EXPECT_EQ(web->GetSize().cx, 150);
    EXPECT_EQ(web->GetSize().cy, 25);
    EXPECT_TRUE(support->IsShown());
    // The click goes through the page's own message handling, which checks that the page passes
    // its commands on to the links object.
    page.HandleMessage(WM_COMMAND, SupportLinks::kSupportButton, 0);
    const std::string state = page.DescribeState();
    EXPECT_NE(state.find("\"buttons\":[{\"id\":5106,\"text_id\":4611"), std::string::npos) << state;
    EXPECT_NE(state.find(std::string("\"opened\":[\"") + kFailureFallback + "\"]"), std::string::npos) << state;
    page.Hide();
    // Hiding leaves the button objects in place, so the pointers taken above are still valid here.
    EXPECT_FALSE(support->IsShown());
    EXPECT_FALSE(web->IsShown());

    // Other families have no buttons.
    ProductData halcyon = Product(ControllerFamilies::kHalcyon, "HLC5", "Halcyon 5");
    StatusDlg plain(m_window, &halcyon, CXString("Office"), CXString("/tmp"));
    plain.Create();
    // For such a product CreateButtons makes nothing, so callers of GetButton must expect null,
    // and the state lists no buttons instead of hidden ones.
    EXPECT_EQ(plain.GetSupportLinks().GetButton(SupportLinks::kSupportButton), nullptr);
    EXPECT_NE(plain.DescribeState().find("\"buttons\":[]"), std::string::npos);
}

}  // namespace supportlinks_test
