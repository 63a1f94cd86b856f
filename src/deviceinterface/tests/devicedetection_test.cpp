// Detection of a fixture device of each controller family over SNMP, and the
// restrictions download against the HTTP peer: the request each product and
// program sends, the answers taken and refused, the cache, and the answer
// becoming constraints of a data model through the restriction services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "deviceinterface/basicdevicedetection.h"
#include "deviceinterface/contextbasedrestrictions.h"
#include "httppeer.h"
#include "netkit/printingdevice.h"
#include "netkit/xhttp.h"
#include "snmpdpeer.h"
#include "statusmodeltesting.h"
#include "toolbelt/application.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/datasource.h"
#include "toolbelt/user.h"

namespace devicedetection_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;
using tavik::peers::SnmpdPeer;

// How the device interface initialises them.
const auto kDetectionMode = ThreadedBidi::_TerminationMode(4);
const auto kMode = ThreadedBidi::_TerminationMode(3);
// The one test that uses this value starts from a document already in the cache and expects the
// peer's request count to stay as it was.
const auto kCacheOnlyMode = ThreadedBidi::_TerminationMode(1);

TEST(BasicDeviceDetection, AFixtureDeviceOfEachFamilyIsIdentified)
{
    SetSnmpTimings(1000, 2);
    struct Family {
        const char* name;
        const char* objectId;
    };
    const Family families[] = {
        {"Tamarack C70", "1.3.6.1.4.1.57319.1.8430"}, {"Halcyon 5200", "1.3.6.1.4.1.57319.1.2"},
        {"Quilln 310", "1.3.6.1.4.1.57319.1.3"},      {"Basalt 9100", "1.3.6.1.4.1.57319.1.4"},
        {"Obelisk 40", "1.3.6.1.4.1.57319.1.5"},      {"Ludgate 22", "1.3.6.1.4.1.57319.1.6"},
    };
    for (const Family& family : families) {
        // The peer answers sysObjectID from the first argument and hrDeviceDescr.1 of the Host
        // Resources MIB from the second. The second is the one place where the fixture puts the
        // model name, so a correct GetModelName has to come from that answer.
        SnmpdPeer device({std::string("sysObjectID .") + family.objectId},
                         std::string(".1.3.6.1.2.1.25.3.2.1.3.1 string ") + family.name + "\n");
        // The printer and the detection are made anew for each family, so nothing read from one
        // device can stand in for an answer of the next.
        TestPrinter printer;
        BasicDeviceDetection detection;
        // The community has to be set before Initialize, because the results are read straight
        // after it, with no wait. The next test shows that a wrong community leaves the device
        // undetected.
        detection.SetReadCommunity("public");
        detection.Initialize(kDetectionMode, CXString::FromUtf8(device.Address()), &printer.Product(), false);
        EXPECT_TRUE(detection.IsDetected()) << family.name;
        EXPECT_EQ(detection.GetModelName().ToUtf8(), family.name);
        // The peer is configured with a leading dot, but the identifier is expected without one:
        // ".1.3.6.1.4.1.57319.1.2" comes back as "1.3.6.1.4.1.57319.1.2".
        EXPECT_EQ(detection.GetDeviceObjectIdentifier().ToUtf8(), family.objectId);
        // Nothing is ever cached.
        const CXString cacheKey = TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(
            ThreadedBidi::NormalizeDeviceAddress(CXString::FromUtf8(device.Address())), false);
        // The key is built as in the restrictions tests, by normalising the address and then
        // turning it into a port name fit for storage. Size 0 therefore means that no block was
        // stored for this address, not that the wrong key was read.
        EXPECT_EQ(printer.CachedBlock(cacheKey, 1, "XBasicDeviceDetection").GetSize(), 0u);
    }
}

TEST(BasicDeviceDetection, AFailedIdentificationLeavesTheModelEmptyAndANewSourceTriesAgain)
{
    SetSnmpTimings(1000, 1);
    SnmpdPeer device({"sysObjectID .1.3.6.1.4.1.57319.1.2"}, ".1.3.6.1.2.1.25.3.2.1.3.1 string Halcyon 5200\n");
    TestPrinter printer;
    {
        // A wrong community gets no answer.
        BasicDeviceDetection detection;
        detection.SetReadCommunity("wrong");
        detection.Initialize(kDetectionMode, CXString::FromUtf8(device.Address()), &printer.Product(), false);
        EXPECT_FALSE(detection.IsDetected());
        EXPECT_TRUE(detection.GetModelName().IsEmpty());
        EXPECT_TRUE(detection.GetDeviceObjectIdentifier().IsEmpty());
    }
    // The device and the printer are the same as before, and only the community differs. Success
    // here shows that the failed attempt left nothing in the printer that would stop a later
    // source from asking again.
    BasicDeviceDetection again;
    again.SetReadCommunity("public");
    again.Initialize(kDetectionMode, CXString::FromUtf8(device.Address()), &printer.Product(), false);
    EXPECT_TRUE(again.IsDetected());
    EXPECT_EQ(again.GetModelName().ToUtf8(), "Halcyon 5200");
}

TEST(PrintingDevice, RecordsAreEqualWhenTheirAddressAndHardwareAddressAre)
{
    PrintingDevice a;
    a.m_strIPAddress = "10.0.0.7";
    a.m_strHardwareAddress = "00:11:22:33:44:55";
    PrintingDevice b = a;
    // The seven fields changed from here on take no part in the comparison. A device that is seen
    // again under a new host name, port or up time still counts as the same record.
    b.m_strHostName = "other";
    b.m_strIPv6Address = "fe80::1";
    b.m_strGateway = "10.0.0.1";
    b.m_strModelName = "another model";
    b.m_strUpTime = "5";
    b.m_bResponded = true;
    b.m_iPort = 80;
    EXPECT_TRUE(a == b);
    b.m_strHardwareAddress = "00:11:22:33:44:56";
    EXPECT_FALSE(a == b);
    b = a;
    b.m_strIPAddress = "10.0.0.70";
    EXPECT_FALSE(a == b);
    // Copies take every field.
    PrintingDevice c;
    // c already exists, so this runs the assignment operator, while b was first made from a by the
    // copy constructor.
    c = b;
    EXPECT_EQ(c.m_strModelName, b.m_strModelName);
    EXPECT_EQ(c.m_iPort, b.m_iPort);
}

// The restrictions source with the test's view of its members.
class TestableRestrictions : public ContextBasedRestrictions {
public:
    using ContextBasedRestrictions::BuildRequest;
    // The source guards its documents and this flag with m_dataLock, so the test takes the same
    // lock for its reads. Results are returned by value, and nothing refers to the guarded data
    // once the lock is released.
    bool HaveFresh()
    {
        OwnedCriticalResource lock(m_dataLock);
        return m_bHaveFresh;
    }
    std::string Fresh()
    {
        OwnedCriticalResource lock(m_dataLock);
        // The length is passed explicitly because the buffer is raw bytes and need not end in a
        // zero. The copy is complete before the lock is released.
        return std::string(reinterpret_cast<const char*>(m_freshDocument.GetData()), m_freshDocument.GetSize());
    }
    std::string Cached()
    {
        OwnedCriticalResource lock(m_dataLock);
        return std::string(reinterpret_cast<const char*>(m_cachedDocument.GetData()), m_cachedDocument.GetSize());
    }
    // Fills the source's product data directly and asks for the decision alone. Initialize is not
    // called, so the support rule can be tried without a peer.
    bool Proceeds(const ProductData& product)
    {
        m_productData.CopyFromAnother(product, false, false);
        return ProceedWithBidi();
    }
    // Gives the source its product and address without Initialize, so that BuildRequest can be
    // tested as plain string building. It has to be called again after a change to the product,
    // because the source works from m_productData.
    void Place(const ProductData& product, const std::string& address)
    {
        m_productData.CopyFromAnother(product, false, false);
        m_strAddress = CXString::FromUtf8(address);
    }
};

// The expected name depends on the account that runs the tests, so it is looked up and encoded
// here instead of being written out. The encoder changes its argument in place.
std::string EncodedUser()
{
    CXString user = User("PrinterDriver").GetCurrentUserName();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(user);
    return user.ToUtf8();
}

TEST(ContextBasedRestrictions, SupportFollowsTheProductsRestrictionVersionOrTamarackPlatform)
{
    struct Case {
        const char* support;
        std::int32_t family;
        double platform;
        bool proceeds;
    };
    // The table pins two separate ways to qualify. A CBR_SUPPORT of at least 0.9 is enough for
    // Halcyon and Basalt, so 0.9 passes and 0.89 does not. A Tamarack also qualifies by a platform
    // of at least 3.7, even with version 0.89 or text that is no number, while 3.69 fails.
    // Platform 4.0 does not help a Halcyon.
    const Case cases[] = {
        {"0.9", kHalcyon, 0, true},     {"0.89", kHalcyon, 0, false}, {"1.2", kBasalt, 0, true},
        {"", kHalcyon, 4.0, false},     {"0.89", kTamarack, 3.7, true}, {"", kTamarack, 3.69, false},
        {"not a number", kTamarack, 3.8, true},
    };
    for (const Case& c : cases) {
        ProductData product;
        product.SetInfo("CBR_SUPPORT", c.support);
        product.SetControllerFamily(c.family);
        product.SetPlatformVersion(c.platform);
        TestableRestrictions source;
        EXPECT_EQ(source.Proceeds(product), c.proceeds) << c.support << " " << c.platform;
    }
}

TEST(ContextBasedRestrictions, TheRequestNamesTheUserAndTheCallingProgram)
{
    const std::string user = EncodedUser();
    ProductData product;
    TestableRestrictions source;
    source.Place(product, "127.0.0.1");
    EXPECT_EQ(source.BuildRequest().ToUtf8(), "device.xml?&cbr=1&username=" + user);

    // TKDS_SUPPORT switches the request from device.xml to the longer form, which carries the user
    // name twice and adds the calling program.
    product.SetInfo("TKDS_SUPPORT", "1");
    source.Place(product, "127.0.0.1");
    CXString program = Application::GetCallingApplicationFilenameWithoutExtensionOrSpaces();
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(program);
    // With an empty name both strings would end in "&applications=" and match without proving that
    // the program is sent.
    ASSERT_FALSE(program.IsEmpty());
    EXPECT_EQ(source.BuildRequest().ToUtf8(),
              "get-context-based-restrictions?attributes-charset=utf-8&attributes-natural-language=en-us"
              "&requesting-user-name=" + user + "&user-name=" + user + "&applications=" + program.ToUtf8());
}

// The members depend on their order of declaration. The peer's route is built from document, so
// document has to come first, and product refers into printer, so printer has to precede it. The
// constructor body runs after them all and can therefore already use product.
class RestrictionsDownload : public ::testing::Test {
protected:
    RestrictionsDownload() { product.SetInfo("CBR_SUPPORT", "1.0"); }

    HttpPeer::Route Answer(const std::string& body) const
    {
        HttpPeer::Route route("/device.xml");
        // The route names just this part of the query, while the request sent is
        // "?&cbr=1&username=" and the user. The account name need not be known here.
        route.query = "cbr=1";
        route.body = body;
        return route;
    }
    std::string Address() const { return peer.Host(); }

    const std::string document = FixtureText("restrictions-answer.xml");
    HttpPeer peer{{Answer(document)}};
    TestPrinter printer;
    ProductData& product = printer.Product();
};

TEST_F(RestrictionsDownload, AnAcceptedAnswerIsKeptCachedAndServesTheNextSourceFromTheCache)
{
    {
        TestableRestrictions source;
        source.Initialize(kMode, CXString::FromUtf8(Address()), &product, false);
        // The result is checked without waiting, so in this mode the download has to be finished
        // when Initialize returns.
        EXPECT_TRUE(source.HaveFresh());
        EXPECT_EQ(source.Fresh(), document);
        EXPECT_EQ(source.GetDocumentToImport(), ByteBuffer(document.data(), document.size()));
        ASSERT_EQ(peer.Requests().size(), 1u);
        EXPECT_EQ(peer.Requests()[0], "/device.xml?&cbr=1&username=" + EncodedUser());
    }
    // The cached document serves the next source.
    TestableRestrictions next;
    // The first source is gone by now, so the document can reach this one only through the
    // printer's cache. It lands in the cached document, HaveFresh stays false, and
    // GetDocumentToImport falls back to the cached copy.
    next.Initialize(kCacheOnlyMode, CXString::FromUtf8(Address()), &product, false);
    EXPECT_EQ(peer.Requests().size(), 1u);
    EXPECT_FALSE(next.HaveFresh());
    EXPECT_EQ(next.Cached(), document);
    EXPECT_EQ(next.GetDocumentToImport(), ByteBuffer(document.data(), document.size()));
}

TEST_F(RestrictionsDownload, RefusedAnswersLeaveTheCachedDocumentInUse)
{
    const CXString cacheKey = TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(
        ThreadedBidi::NormalizeDeviceAddress(CXString::FromUtf8(Address())), false);
    HttpPeer::Route error = Answer("");
    error.status = 500;
    // This answer carries the good document, so the cut transfer is the one reason to refuse it.
    HttpPeer::Route cut = Answer(document);
    cut.truncate = true;
    // This body is closed correctly but is not a restrictions document. The next one has the
    // expected root element but is never closed.
    HttpPeer::Route html = Answer("<html><body>No restrictions here</body></html>");
    HttpPeer::Route broken = Answer("<context-based-restrictions><unclosed>");
    for (const HttpPeer::Route& refusal : {html, broken, Answer(""), error, cut}) {
        // A cached document older than two minutes: the source downloads.
        const ByteBuffer held(document.data(), document.size());
        // The block is stored again in each round, so whatever one refusal does to the cache
        // cannot affect the next round.
        printer.StoreBlockAged(cacheKey, 1, "XContextBasedRestrictions", held, 300);
        peer.ReplaceRoutes({refusal});
        // The count is taken after the routes are replaced and compared as a difference. Exactly
        // one more request means that the source did ask, and did not ask again after the refusal.
        const std::size_t before = peer.Requests().size();
        TestableRestrictions source;
        source.Initialize(kMode, CXString::FromUtf8(Address()), &product, false);
        EXPECT_EQ(peer.Requests().size(), before + 1) << refusal.body;
        EXPECT_FALSE(source.HaveFresh()) << refusal.body;
        EXPECT_EQ(source.GetDocumentToImport(), held) << refusal.body;
    }
}

// Hands the device's restrictions to the model while it is populated, as
// the device interface does, after offering media types as a printer does.
class RestrictedPrinter : public DataSource {
public:
    // Keeps a reference, so the restrictions source has to outlive this object.
    explicit RestrictedPrinter(ContextBasedRestrictions& restrictions) : m_restrictions(restrictions) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId mediaType(CXString("media-type"));
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {mediaType}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(mediaType),
                                          {ValueId(mediaType, "stationery"), ValueId(mediaType, "labels")}, false);
        capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), {mediaType}, true);
        // The import comes after the media type and its two values have been offered, so they are
        // already known to the integrator when the restrictions are added.
        imported = m_restrictions.ImportRestrictions(integrator);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    // Stays false until the model calls IntegrateSourceData, so a true value shows both that the
    // model asked this source and that the import succeeded.
    bool imported = false;

private:
    ContextBasedRestrictions& m_restrictions;
};

TEST_F(RestrictionsDownload, TheDownloadedAnswerBecomesConstraintsOfTheDataModel)
{
    TestableRestrictions source;
    source.Initialize(kMode, CXString::FromUtf8(Address()), &product, false);
    ASSERT_TRUE(source.HaveFresh());

    static ProductStringLoader strings;
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false);
    RestrictedPrinter printerSource(source);
    // The list holds plain pointers and owns nothing; printerSource lives on the stack until the
    // test ends.
    std::vector<DataSource*> sources{&printerSource};
    model.PopulateFromSourceData(sources, true);
    EXPECT_TRUE(printerSource.imported);
    EXPECT_EQ(model.GetCbrServices().GetCbrList().GetCount(), 1u);

    const FeatureId mediaType(CXString("media-type"));
    Settings& settings = model.GetCurrentSettingsRef();
    // Stationery is set and notified first, so there is a settled value to return to. Labels then
    // conflicts with the downloaded constraint, and after the second notification the setting has
    // to be stationery again.
    settings.SetOptionValue(SettingIdentifier(mediaType), ValueId(mediaType, "stationery"));
    model.NotifyObservers();
    settings.SetOptionValue(SettingIdentifier(mediaType), ValueId(mediaType, "labels"));
    model.NotifyObservers();
    ValueId value;
    ASSERT_EQ(settings.GetOptionValue(SettingIdentifier(mediaType), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, ValueId(mediaType, "stationery"));
}

TEST(ContextBasedRestrictionsNoAddress, AnEmptyAddressAsksNothing)
{
    TestPrinter printer;
    // Version 1 is above the 0.9 needed, so the product itself would qualify and the empty address
    // alone is left to stop the source. The printer is new and has no cached document, hence the
    // import size of 0.
    printer.Product().SetInfo("CBR_SUPPORT", "1");
    TestableRestrictions source;
    source.Initialize(kMode, CXString(), &printer.Product(), false);
    EXPECT_FALSE(source.HaveFresh());
    EXPECT_EQ(source.GetDocumentToImport().GetSize(), 0u);
}

}  // namespace devicedetection_test
