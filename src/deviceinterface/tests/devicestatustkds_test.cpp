// The web-service status source against a local HTTP server: the request it
// sends, the answer it keeps and hands to the data model's import, the
// directory record it reads from the answer, and the answers it refuses
// while the last good one stays in place.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bidisourcetesting.h"
#include "deviceinterface/devicestatustkds.h"
#include "httppeer.h"
#include "netkit/xhttp.h"
#include "statusmodeltesting.h"
#include "toolbelt/user.h"

namespace devicestatustkds_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;

const char* const kStatusPath = "/get-printer-attributes";

// A status source the test places at a device and downloads on its own thread.
class TestableStatus : public DeviceStatusTKDS {
public:
    explicit TestableStatus(bool retry = false) : DeviceStatusTKDS(nullptr, 0, retry) {}
    ~TestableStatus() override { ShutDownThreads(); }

    void Place(const std::string& address)
    {
        ProductData product;
        product.SetInfo("TKDS_SUPPORT", "1");
        m_productData.CopyFromAnother(product, false, false);
        m_strAddress = CXString::FromUtf8(address);
    }
    bool Download()
    {
        const bool result = Update();
        OwnedCriticalResource lock(m_dataLock);
        m_bLastDownloadResult = result;
        return result;
    }
    void Attach(DataModelManager& model, SourceDataIntegratorInterfaces& integrator)
    {
        UpdateDataModel(&model.GetFeatureServices(), &model.GetFeatureServices(), &model.GetCapabilitiesRef());
        IntegrateSourceData(integrator);
    }
    std::string RawAnswer()
    {
        OwnedCriticalResource lock(m_dataLock);
        return std::string(reinterpret_cast<const char*>(m_rawServiceAnswer.GetData()), m_rawServiceAnswer.GetSize());
    }
    _LDAPData Ldap()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_ldapData;
    }
    bool LdapRead()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_bLDAPDataRead;
    }
    bool Changed()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_bChanged;
    }
    void ClearChanged()
    {
        OwnedCriticalResource lock(m_dataLock);
        m_bChanged = false;
    }
    bool Aborted() const { return m_bAborted; }
    // Stops the source once the peer has had more requests than asked
    // (the download is then under way), or after kPatience.
    void StopOnceAsked(const HttpPeer& peer, std::size_t asked)
    {
        m_stopper = std::thread([this, &peer, asked] {
            const auto until = Clock::now() + kPatience;
            while (peer.Requests().size() <= asked && Clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            SignalStopEvent();
        });
    }
    void JoinStopper()
    {
        if (m_stopper.joinable()) {
            m_stopper.join();
        }
    }
    using DeviceStatusTKDS::BuildRequest;

private:
    std::thread m_stopper;
};

HttpPeer::Route StatusRoute(const std::string& body)
{
    HttpPeer::Route route(kStatusPath);
    route.query = "requested-attributes=input-trays-col";
    route.body = body;
    return route;
}

class TkdsStatusTest : public ::testing::Test {
protected:
    TkdsStatusTest() : document(FixtureText("tkds-status.xml")), peer({StatusRoute(document)})
    {
        status.Place(peer.Host());
    }
    ~TkdsStatusTest() override { status.JoinStopper(); }

    std::string document;
    HttpPeer peer;
    std::unique_ptr<DataModelManager> model = MakeDataModel();
    ModelView view{*model};
    RecordingIntegrator integrator{*model};
    TestableStatus status;
};

TEST_F(TkdsStatusTest, TheAnswerIsKeptHandedToTheImportAndFillsTheDirectoryRecord)
{
    ASSERT_TRUE(status.Download());
    EXPECT_EQ(status.RawAnswer(), document);
    EXPECT_TRUE(status.GetBidiSuccessStatus());

    // One request with the session's language, format, user and domain.
    const User user("PrinterDriver");
    CXString domain = user.GetCurrentUsersDomain();
    const std::vector<std::string> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    CXString name = user.GetCurrentUserName();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(name);
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(domain);
    EXPECT_EQ(requests[0], "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us"
                           "&document-format=application_2Foctet-stream&job-originating-user-name=" +
                               name.ToUtf8() + "&job-originating-user-domain=" + domain.ToUtf8() +
                               "&requested-attributes=input-trays-col,colorant-housing-col,alert-status-col,"
                               "printer-location,ldap-col,installable-options-actual-col");

    const DeviceStatus::_LDAPData ldap = status.Ldap();
    EXPECT_TRUE(status.LdapRead());
    EXPECT_EQ(ldap.m_strPrimaryHostName, CXString("ldap1.example.com"));
    EXPECT_EQ(ldap.m_strPrimaryIP, CXString("10.0.0.5"));
    EXPECT_EQ(ldap.m_iPrimaryPort, 636);
    EXPECT_EQ(ldap.m_strBackupHostName, CXString("ldap2.example.com"));
    EXPECT_EQ(ldap.m_strBackupIP, CXString("10.0.0.6"));
    EXPECT_EQ(ldap.m_iBackupPort, 3268);
    EXPECT_EQ(ldap.m_strSearchRoot, CXString("o=example"));
    EXPECT_EQ(ldap.m_strNameAttribute, CXString("displayName"));
    EXPECT_EQ(ldap.m_strEmailAttribute, CXString("mail"));
    EXPECT_EQ(ldap.m_strFaxAttribute, CXString("facsimileTelephoneNumber"));
    // What the answer does not carry keeps its reset value.
    EXPECT_EQ(ldap.m_iServerType, 5);
    EXPECT_EQ(ldap.m_strLoginNameAttribute, CXString());

    status.Attach(*model, integrator);
    ASSERT_TRUE(status.UpdateDataModelWithBidiInfo());
    EXPECT_EQ(view.Connection(), kConnectedWithData);
    ASSERT_EQ(integrator.imports.size(), 1u);
    const RecordingIntegrator::Import& import = integrator.imports[0];
    EXPECT_EQ(import.document, ByteBuffer(document.data(), document.size()));
    EXPECT_TRUE(import.validate);
    EXPECT_EQ(import.source, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION);
    EXPECT_EQ(import.action, E_ACTION_REPLACE);
}

TEST_F(TkdsStatusTest, AnAnswerThatDiffersOnlyInItsCreationTimeIsNotTaken)
{
    ASSERT_TRUE(status.Download());
    status.ClearChanged();
    std::string later = document;
    later.replace(later.find("10:00:00Z"), 9, "10:05:00Z");
    peer.ReplaceRoutes({StatusRoute(later)});
    ASSERT_TRUE(status.Download());
    EXPECT_FALSE(status.Changed());
    EXPECT_EQ(status.RawAnswer(), document);

    std::string moved = document;
    moved.replace(moved.find("Room 12"), 7, "Room 13");
    peer.ReplaceRoutes({StatusRoute(moved)});
    ASSERT_TRUE(status.Download());
    EXPECT_TRUE(status.Changed());
    EXPECT_EQ(status.RawAnswer(), moved);
}

TEST_F(TkdsStatusTest, RefusedAnswersLeaveTheLastGoodStatusInPlaceAndAreTraced)
{
    ASSERT_TRUE(status.Download());
    status.Attach(*model, integrator);
    ASSERT_TRUE(status.UpdateDataModelWithBidiInfo());
    ASSERT_EQ(integrator.imports.size(), 1u);

    struct Refusal {
        const char* what;
        HttpPeer::Route route;
        const char* traced;
    };
    std::vector<Refusal> refusals;
    const auto add = [&refusals](const char* what, HttpPeer::Route route, const char* traced) {
        refusals.push_back({what, std::move(route), traced});
    };
    add("empty", StatusRoute(""), "empty");
    HttpPeer::Route truncated = StatusRoute(document);
    truncated.truncate = true;
    add("truncated in transfer", truncated, "transfer result 1");
    add("cut document", StatusRoute(document.substr(0, document.size() / 2)), "not well-formed");
    std::string otherKind = document;
    otherKind.replace(otherKind.find("GetPrinterElementsResponse"), 26, "GetPrinterAttributesResponse");
    otherKind.replace(otherKind.rfind("GetPrinterElementsResponse"), 26, "GetPrinterAttributesResponse");
    add("wrong document version", StatusRoute(otherKind), "no get-printer-attributes response");
    HttpPeer::Route oversized = StatusRoute(std::string(1024 * 1024, ' '));
    oversized.repeat = static_cast<int>(XHttp::kMaxAnswerBytes / (1024 * 1024)) + 1;
    add("oversized", oversized, "transfer result 1");
    HttpPeer::Route refused = StatusRoute(document);
    refused.refuse = true;
    add("refused", refused, "transfer result 1");
    HttpPeer::Route notFound = StatusRoute(document);
    notFound.status = 404;
    add("not found", notFound, "transfer result 1");

    for (const Refusal& refusal : refusals) {
        peer.ReplaceRoutes({refusal.route});
        TraceCapture trace;
        EXPECT_FALSE(status.Download()) << refusal.what;
        EXPECT_TRUE(Traced(trace, "DeviceStatusTKDS: the answer of " + peer.Host() + " was not taken: " +
                                   refusal.traced))
            << refusal.what;
        EXPECT_EQ(status.RawAnswer(), document) << refusal.what;
        EXPECT_EQ(status.Ldap().m_iPrimaryPort, 636) << refusal.what;
        ASSERT_TRUE(status.UpdateDataModelWithBidiInfo()) << refusal.what;
        EXPECT_EQ(view.Connection(), kDisconnected) << refusal.what;
    }
    EXPECT_EQ(integrator.imports.size(), 1u);

    // The next good answer is imported again, even though it is the same.
    peer.ReplaceRoutes({StatusRoute(document)});
    ASSERT_TRUE(status.Download());
    ASSERT_TRUE(status.UpdateDataModelWithBidiInfo());
    EXPECT_EQ(view.Connection(), kConnectedWithData);
    EXPECT_EQ(integrator.imports.size(), 2u);
}

TEST_F(TkdsStatusTest, TheRetryFlagGivesASecondAttempt)
{
    peer.ReplaceRoutes({StatusRoute("")});
    TestableStatus quick(true);
    quick.Place(peer.Host());
    EXPECT_FALSE(quick.Download());
    EXPECT_EQ(peer.Requests().size(), 2u);
    EXPECT_FALSE(status.Download());
    EXPECT_EQ(peer.Requests().size(), 3u);  // without the flag one attempt
}

TEST_F(TkdsStatusTest, AStopDuringTheTransferSetsTheAbortedFlag)
{
    // The answer would take a minute: a download that ended well within it
    // was ended by the stop, however busy the machine.
    constexpr auto kAnswerDelay = std::chrono::seconds(60);
    HttpPeer::Route slow = StatusRoute(document);
    slow.delayMilliseconds = static_cast<int>(std::chrono::milliseconds(kAnswerDelay).count());
    peer.ReplaceRoutes({slow});
    for (const bool retry : {false, true}) {
        TestableStatus source(retry);
        source.Place(peer.Host());
        const auto started = Clock::now();
        source.StopOnceAsked(peer, peer.Requests().size());
        EXPECT_FALSE(source.Download()) << retry;
        source.JoinStopper();
        EXPECT_TRUE(source.Aborted()) << retry;
        EXPECT_LT(Clock::now() - started, kAnswerDelay / 2) << retry;
        EXPECT_EQ(source.RawAnswer(), "") << retry;
    }
}

TEST_F(TkdsStatusTest, TheDirectoryRecordIsAskedForOnlyWhileNoneWasRead)
{
    HttpPeer::Route ldapOnly(kStatusPath);
    ldapOnly.query = "requested-attributes=ldap-col";
    ldapOnly.body = document;
    peer.ReplaceRoutes({ldapOnly});
    ASSERT_TRUE(status.GetLDAPServerData());
    EXPECT_EQ(status.Ldap().m_iPrimaryPort, 636);
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_NE(peer.Requests()[0].find("&requested-attributes=ldap-col"), std::string::npos);
    ASSERT_TRUE(status.GetLDAPServerData());
    EXPECT_EQ(peer.Requests().size(), 1u);  // read already

    // An answer without directory elements: the reset record, read all the same.
    TestableStatus other;
    other.Place(peer.Host());
    ldapOnly.body = "<GetPrinterElementsResponse><printer-attributes/></GetPrinterElementsResponse>";
    peer.ReplaceRoutes({ldapOnly});
    ASSERT_TRUE(other.GetLDAPServerData());
    EXPECT_TRUE(other.LdapRead());
    EXPECT_EQ(other.Ldap().m_iPrimaryPort, 389);
    EXPECT_EQ(other.Ldap().m_strSearchRoot, CXString());

    // No address: false without a request.
    TestableStatus unplaced;
    const std::size_t before = peer.Requests().size();
    EXPECT_FALSE(unplaced.GetLDAPServerData());
    EXPECT_EQ(peer.Requests().size(), before);
}

}  // namespace devicestatustkds_test
