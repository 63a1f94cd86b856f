// HTTP transfers against a real HTTP server on a loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "httppeer.h"
#include "netkit/xhttp.h"
#include "tavik/testsupport.h"
#include "win/manualresetevent.h"

namespace xhttp_test {

using tavik::peers::HttpPeer;
using Clock = std::chrono::steady_clock;

// Takes the length from the buffer, so no terminator is needed and zero bytes are kept.
std::string Text(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// One peer serves all tests of the suite, started before the first and destroyed after the last.
// Its list of requests therefore carries over from test to test, and a test that looks at it must
// compare with a count taken beforehand.
class HttpTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        HttpPeer::Route status("/status");
        status.body = "<DeviceStatus/>";
        HttpPeer::Route echo("/echo");
        echo.echo = true;
        HttpPeer::Route missing("/busy");
        missing.status = 503;
        missing.body = "busy";
        HttpPeer::Route locked("/locked");
        locked.body = "secret";
        locked.user = "admin";
        // The colon is deliberate: Basic authentication joins user and password with a colon, so
        // only the first one separates them, and "pa:ss" must arrive whole.
        locked.password = "pa:ss";
        HttpPeer::Route slow("/slow");
        // Three seconds is longer than the 200 and 300 ms time-outs used against this route, and
        // longer than the 2.5 s bound the timing tests check.
        slow.delayMilliseconds = 3000;
        slow.body = "late";
        HttpPeer::Route garbage("/garbage");
        garbage.raw = "\x01\x02 no HTTP here\r\n\r\n";
        s_server = std::make_unique<HttpPeer>(std::vector<HttpPeer::Route>{status, echo, missing, locked, slow, garbage});
    }
    static void TearDownTestSuite() { s_server.reset(); }

    // Needs the running peer, so it may be called only between SetUpTestSuite and
    // TearDownTestSuite.
    static CXString Host() { return CXString::FromUtf8(s_server->Host()); }
    static std::unique_ptr<HttpPeer> s_server;
};

std::unique_ptr<HttpPeer> HttpTransferTest::s_server;

TEST_F(HttpTransferTest, AnAnswerOf2xxLandsInTheBufferWithThePathAndQueryAsSent)
{
    XHttp http(nullptr, 2000, nullptr);
    ByteBuffer answer;
    // The path is given here without a leading slash and below with one; both forms must reach
    // their route. The second download reuses the buffer, so its answer has to replace the first
    // and not follow it.
    ASSERT_EQ(http.DownloadHttpContent(Host(), "status", answer, true, nullptr, nullptr), XHttp::kSucceeded);
    EXPECT_EQ(Text(answer), "<DeviceStatus/>");
    ASSERT_EQ(http.DownloadHttpContent(Host(), "/echo?which-jobs=all&limit=50", answer, true, nullptr, nullptr),
              XHttp::kSucceeded);
    EXPECT_EQ(Text(answer), "/echo?which-jobs=all&limit=50");
}

TEST_F(HttpTransferTest, EveryOtherOutcomeFailsWithAnEmptyBuffer)
{
    XHttp http(nullptr, 300, nullptr);
    // Four kinds of failure: status 503, a path with no route, an answer that is not HTTP, and one
    // that comes after the 300 ms time-out.
    for (const char* path : {"busy", "nowhere", "garbage", "slow"}) {
        ByteBuffer answer(3);
        EXPECT_EQ(http.DownloadHttpContent(Host(), path, answer, true, nullptr, nullptr), XHttp::kFailed) << path;
        EXPECT_EQ(answer.GetSize(), 0u) << path;
    }
}

TEST_F(HttpTransferTest, BasicAuthenticationWhereTheDeviceAsksForIt)
{
    XHttp http(nullptr, 2000, nullptr);
    ByteBuffer answer;
    EXPECT_EQ(http.DownloadHttpContent(Host(), "locked", answer, true, nullptr, nullptr), XHttp::kFailed);
    EXPECT_EQ(http.DownloadHttpContent(Host(), "locked", answer, true, u"admin", u"wrong"), XHttp::kFailed);
    // The same object has just failed twice, without credentials and with a wrong password;
    // neither failure may affect this attempt.
    ASSERT_EQ(http.DownloadHttpContent(Host(), "locked", answer, true, u"admin", u"pa:ss"), XHttp::kSucceeded);
    EXPECT_EQ(Text(answer), "secret");
}

TEST_F(HttpTransferTest, TheTimeOutEndsASlowAnswer)
{
    XHttp http(nullptr, 200, nullptr);
    ByteBuffer answer;
    const auto started = Clock::now();
    EXPECT_EQ(http.DownloadHttpContent(Host(), "slow", answer, true, nullptr, nullptr), XHttp::kFailed);
    // The bound lies between the 200 ms time-out and the 3 s answer, which leaves a slow test
    // machine ample room and still tells the two apart.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2500));  // the server would answer after 3 s
}

TEST_F(HttpTransferTest, TheStopEventCancelsATransferInFlightAtOnce)
{
    ManualResetEvent stop;
    // Without a time-out, only the event can end the transfer before the peer answers.
    XHttp http(&stop, INFINITE, nullptr);
    std::thread stopper([&stop] {
        // The pause lets the transfer get under way, so that the event interrupts it and does not
        // merely prevent it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.Set();
    });
    ByteBuffer answer;
    const auto started = Clock::now();
    EXPECT_EQ(http.DownloadHttpContent(Host(), "slow", answer, true, nullptr, nullptr), XHttp::kCancelled);
    // The thread uses the local event by reference and must finish before that goes out of scope;
    // destroying a joinable std::thread would also end the program. The EXPECT above does not
    // leave the test when it fails, so the join is reached.
    stopper.join();
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2500));
    EXPECT_EQ(answer.GetSize(), 0u);
    // Once set, nothing more is tried.
    EXPECT_EQ(http.DownloadHttpContent(Host(), "status", answer, true, nullptr, nullptr), XHttp::kCancelled);
}

TEST_F(HttpTransferTest, HostsAndPathsThatCouldChangeTheRequestAreRefused)
{
    XHttp http(nullptr, 1000, nullptr);
    ByteBuffer answer;
    // Inside a URL a slash would begin the path, an "@" would turn what precedes it into a user
    // name, and a "?" would begin the query. A space does not belong in a host at all.
    for (const char* host : {"", "127.0.0.1/evil", "user@127.0.0.1", "127.0.0.1 x", "127.0.0.1?"}) {
        EXPECT_EQ(http.DownloadHttpContent(host, "status", answer, true, nullptr, nullptr), XHttp::kFailed) << host;
    }
    // A space would end the request target early, a line break would start a header line of the
    // caller's making, and "#" begins a fragment, which is not part of a request.
    for (const char* path : {"status x", "status\r\nX: y", "status#frag"}) {
        EXPECT_EQ(http.DownloadHttpContent(Host(), path, answer, true, nullptr, nullptr), XHttp::kFailed) << path;
    }
    // A file URL names something on the local disk, so a download must not follow it.
    EXPECT_EQ(http.DownloadHttpContentToByteBufferUsingFullURL("file:///etc/passwd", answer, false, nullptr, nullptr, 0),
              XHttp::kFailed);
}

// Uses no fixture, since no request may leave the process. Each refusal has to give the same
// reason, which tells it from an ordinary connection failure.
TEST(HttpDevices, HostsReservedForDocumentationAreNeitherLookedUpNorContacted)
{
    XHttp http(nullptr, 5000, nullptr);
    ByteBuffer answer;
    const std::string reason = "the host is reserved for documentation and names no device";
    for (const char* host : {"192.0.2.78", "192.0.2.78:8080", "[2001:db8::7]", "printer.example", "192.000.002.017",
                             "3221226001:8080", "0xc0.0.2.17"}) {
        const auto started = Clock::now();
        EXPECT_EQ(http.DownloadHttpContent(host, "status", answer, true, nullptr, nullptr), XHttp::kFailed) << host;
        EXPECT_EQ(http.GetLastFailure(), reason) << host;
        bool plainHttp = true;
        EXPECT_EQ(http.DownloadHttpContentWithCredentials(host, "status", answer, u"admin", u"pw", plainHttp),
                  XHttp::kFailed)
            << host;
        EXPECT_EQ(http.GetLastFailure(), reason) << host;
        // Covers both downloads together. A wait for an unanswering address could last up to the 5
        // s time-out, so half a second shows that none took place.
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500)) << host;
    }
    for (const char* url :
         {"https://downloads.tavik.invalid/manifest.xml", "http://203.0.113.9/x", "http://[2001:db8::1]:80/"}) {
        EXPECT_EQ(http.DownloadHttpContentToByteBufferUsingFullURL(url, answer, false, nullptr, nullptr, 0),
                  XHttp::kFailed)
            << url;
        EXPECT_EQ(http.GetLastFailure(), reason) << url;
    }
}

TEST_F(HttpTransferTest, ANumericHostInAnotherSpellingIsRefusedUncontacted)
{
    // 2130706433 and 0x7f.1 are 127.0.0.1, the peer's address, as the
    // resolvers read them: a device's host so spelt is refused with the
    // address it stands for, and the peer gets nothing. (A full URL's host
    // is the URL's own: its parser reads these spellings as the resolvers
    // do, and its dotted form is what the rules see.)
    XHttp http(nullptr, 5000, nullptr);
    ByteBuffer answer;
    // The reason text alone would not prove that nothing was sent, so the peer's request count is
    // compared before and after both attempts.
    const std::size_t before = s_server->Requests().size();
    const std::string port = std::to_string(s_server->Port());
    // 127 * 16777216 + 1 = 2130706433. The port is appended to the host here, yet the message
    // expected below names the host without it.
    EXPECT_EQ(http.DownloadHttpContent(CXString::FromUtf8("2130706433:" + port), "status", answer, true, nullptr,
                                       nullptr),
              XHttp::kFailed);
    EXPECT_EQ(http.GetLastFailure(), "2130706433 is read as the address 127.0.0.1: give the address in that form");
    bool plainHttp = true;
    // In a two-part address the last number fills the remaining three bytes, so 0x7f.1 becomes
    // 127.0.0.1.
    EXPECT_EQ(http.DownloadHttpContentWithCredentials(CXString::FromUtf8("0x7f.1:" + port), "status", answer, u"admin",
                                                      u"pw", plainHttp),
              XHttp::kFailed);
    EXPECT_EQ(http.GetLastFailure(), "0x7f.1 is read as the address 127.0.0.1: give the address in that form");
    EXPECT_EQ(s_server->Requests().size(), before);
}

TEST_F(HttpTransferTest, AFullUrlGoesToABufferOrReplacesAFileOnlyWhenComplete)
{
    XHttp http(nullptr, 2000, nullptr);
    const CXString base = CXString("http://") + Host();
    ByteBuffer answer;
    ASSERT_EQ(http.DownloadHttpContentToByteBufferUsingFullURL(base + "/status", answer, false, nullptr, nullptr, 0),
              XHttp::kSucceeded);
    EXPECT_EQ(Text(answer), "<DeviceStatus/>");

    tavik::test::TemporaryFolder folder;
    const std::string file = folder.Path() + "/pack.cab";
    { std::ofstream(file) << "old"; }
    const auto download = [&](const char* path) {
        return http.DownloadHttpContentToFileUsingFullURL(base + path, CXString::FromUtf8(file), false, nullptr,
                                                          nullptr, 0);
    };
    // Opens the file anew on each call, so it sees the present content even after the file has
    // been replaced.
    const auto content = [&file] {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    };
    // The 503 answer has a body of its own, "busy"; none of it may reach the existing file.
    EXPECT_EQ(download("/busy"), XHttp::kFailed);
    EXPECT_EQ(content(), "old");
    ASSERT_EQ(download("/status"), XHttp::kSucceeded);
    EXPECT_EQ(content(), "<DeviceStatus/>");
    // Counts the folder's entries: just pack.cab may remain, so neither the failed nor the
    // completed download leaves a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(HttpTransferTest, ALoweredAnswerLimitAndEveryFailureSayWhy)
{
    XHttp http(nullptr, 5000, nullptr);
    const std::string base = "http://" + s_server->Host();
    const auto url = [&](const char* path) { return CXString::FromUtf8(base + path); };
    ByteBuffer answer;
    ASSERT_EQ(http.DownloadHttpContentToByteBufferUsingFullURL(url("/status"), answer, false, nullptr, nullptr, 0),
              XHttp::kSucceeded);
    // Success is told by an empty reason.
    EXPECT_EQ(http.GetLastFailure(), "");

    // "<DeviceStatus/>" is 15 bytes, so a limit of 4 must refuse it, and no partial answer may
    // stay in the buffer.
    http.SetMaxAnswerBytes(4);
    EXPECT_EQ(http.DownloadHttpContentToByteBufferUsingFullURL(url("/status"), answer, false, nullptr, nullptr, 0),
              XHttp::kFailed);
    EXPECT_EQ(answer.GetSize(), 0u);
    EXPECT_EQ(http.GetLastFailure(), "the answer is larger than 4 bytes");

    http.SetMaxAnswerBytes(XHttp::kMaxAnswerBytes);
    EXPECT_EQ(http.DownloadHttpContentToByteBufferUsingFullURL(url("/busy"), answer, false, nullptr, nullptr, 0),
              XHttp::kFailed);
    // The same object still held the size message, so this also checks that each failure replaces
    // the reason before it.
    EXPECT_EQ(http.GetLastFailure(), "HTTP status 503");
    ManualResetEvent stop;
    // Set before the transfer begins, so even a route that would succeed has to report a
    // cancellation.
    stop.Set();
    XHttp stopped(&stop, 5000, nullptr);
    EXPECT_EQ(stopped.DownloadHttpContentToByteBufferUsingFullURL(url("/status"), answer, false, nullptr, nullptr, 0),
              XHttp::kCancelled);
    EXPECT_EQ(stopped.GetLastFailure(), "cancelled");
}

// The underscore takes the place of the percent sign, so a literal underscore must itself be
// encoded, as "_5F", or the result could not be read back unambiguously.
TEST(UnderscoreEncoding, KeepsUnreservedCharactersAndEncodesEveryOtherByte)
{
    // Encoding works on UTF-8 bytes, not characters: the one character U+00FC is the two bytes C3
    // BC and gives two escapes.
    const struct {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"en-US", "en-US"},
        {u"a.b~c", "a.b~c"},
        {u"application/octet-stream", "application_2Foctet-stream"},
        {u"DOMAIN\\user name", "DOMAIN_5Cuser_20name"},
        {u"x_y&z=1", "x_5Fy_26z_3D1"},
        {u"J\u00fcrgen", "J_C3_BCrgen"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        CXString text(c.in);
        XHttp::UnderscoreEncodeStringForUseAsUrlParameter(text);
        EXPECT_EQ(text.ToUtf8(), c.out);
    }
}

}  // namespace xhttp_test
