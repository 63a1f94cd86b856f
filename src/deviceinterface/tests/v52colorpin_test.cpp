// The colour PIN permissions against HTTP and HTTPS peers: HTTPS when the
// device offers it (the certificate checked), plain HTTP only when it does
// not, the PIN neither traced nor stored, the permission answers and what
// they set in a real data model.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "deviceinterface/v52colorpin.h"
#include "httppeer.h"
#include "statusmodeltesting.h"
#include "toolbelt/datasource.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "win/statedatabase.h"

namespace v52colorpin_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;

const char* const kUser = "ada";
const char* const kPin = "7391";

std::string Permissions(const char* version, const char* pinSet, const char* user)
{
    std::string printer = std::string("<colorAccessPinSet>") + pinSet + "</colorAccessPinSet>";
    if (user != nullptr) {
        printer += std::string("<userColorPermissions>") + user + "</userColorPermissions>";
    }
    return std::string("<?xml version=\"1.0\"?><permissionSupport><version>") + version + "</version><printer>" +
           printer + "</printer></permissionSupport>";
}

HttpPeer::Route PermissionsRoute(const std::string& body)
{
    HttpPeer::Route route("/permissions.xml");
    route.user = kUser;
    route.password = kPin;
    route.body = body;
    return route;
}

void UseHttpsPort(unsigned short port, const std::string& certificate)
{
    RegistryKey settings(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true);
    settings.SetLongValue("HttpsPort", port);
    settings.SetStringValue("HttpsCaFile", CXString::FromUtf8(certificate));
}

class TestableColorPin : public V52ColorPin {
public:
    ~TestableColorPin() override { ShutDownThreads(); }

    void Enter(const std::string& address, const char* pin, FeatureServices* services = nullptr,
               ICapabilitiesIntegrator* capabilities = nullptr)
    {
        deviceAddress = CXString::FromUtf8(address);
        userName = kUser;
        colorAccessPin = pin;
        pinEnteredEvent.Set();
        m_pFeatureServices = services;
        m_pCapabilitiesIntegrator = capabilities;
    }
    // As the download thread does: a parse failure ends it with nothing set.
    void Download()
    {
        try {
            V52ColorPin::Download();
        } catch (const TavikException&) {
        }
    }
    bool Received() const { return permissionsReceived; }
    bool Permitted() const { return colorPermitted; }
    void JustEntered() { pinJustEntered = true; }
    bool Proceeds(double platform)
    {
        ProductData product;
        product.SetControllerFamily(kTamarack);
        product.SetPlatformVersion(platform);
        m_productData.CopyFromAnother(product, false, false);
        return ProceedWithBidi();
    }
};

TEST(V52ColorPin, OnlyTamarackPlatforms35To36AreAsked)
{
    TestableColorPin source;
    EXPECT_TRUE(source.Proceeds(3.5));
    EXPECT_TRUE(source.Proceeds(3.6));
    EXPECT_FALSE(source.Proceeds(3.49));
    EXPECT_FALSE(source.Proceeds(3.61));
}

TEST(V52ColorPin, ThePinGoesOverHttpsWhenTheDeviceOffersIt)
{
    HttpPeer secure({PermissionsRoute(Permissions("0.1", "Yes", "No"))}, true);
    HttpPeer plain({PermissionsRoute(Permissions("0.1", "Yes", "Yes"))});
    UseHttpsPort(secure.Port(), secure.CertificatePath());
    TraceCapture trace;
    TestableColorPin source;
    source.Enter(plain.Host(), kPin);
    source.Download();
    EXPECT_TRUE(source.Received());
    EXPECT_FALSE(source.Permitted());  // the secure peer's answer
    EXPECT_EQ(secure.Requests(), std::vector<std::string>{"/permissions.xml"});
    EXPECT_TRUE(plain.Requests().empty());
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find(kPin), std::string::npos) << line;
    }
}

TEST(V52ColorPin, WithoutHttpsThePlainRequestIsTracedWithoutThePin)
{
    HttpPeer plain({PermissionsRoute(Permissions("0.1", "Yes", "Yes"))});
    // Nothing listens on port 1; on the plain peer's port HTTP answers the
    // TLS handshake, which counts as no HTTPS too.
    for (const unsigned short port : {static_cast<unsigned short>(1), plain.Port()}) {
        UseHttpsPort(port, "");
        TraceCapture trace;
        TestableColorPin source;
        source.Enter(plain.Host(), kPin);
        source.Download();
        EXPECT_TRUE(source.Received()) << port;
        EXPECT_TRUE(source.Permitted()) << port;
        bool said = false;
        for (const std::string& line : trace.lines) {
            said = said || line.find("asked over plain HTTP") != std::string::npos;
            EXPECT_EQ(line.find(kPin), std::string::npos) << line;
        }
        EXPECT_TRUE(said) << port;
    }
    // Nothing of the PIN is kept in the machine's state.
    for (const std::string& path : {StateDatabase().GetPath(), StateDatabase().GetPath() + "-wal"}) {
        std::ifstream state(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(state)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(kPin), std::string::npos) << path;
    }
}

TEST(V52ColorPin, AnUntrustedCertificateEndsTheRequestWithoutFallingBack)
{
    HttpPeer secure({PermissionsRoute(Permissions("0.1", "Yes", "Yes"))}, true);
    HttpPeer plain({PermissionsRoute(Permissions("0.1", "Yes", "Yes"))});
    UseHttpsPort(secure.Port(), "");  // the system's store does not know the peer
    TestableColorPin source;
    source.Enter(plain.Host(), kPin);
    source.Download();
    EXPECT_FALSE(source.Received());
    EXPECT_TRUE(plain.Requests().empty());
}

TEST(V52ColorPin, TheAnswersDecideThePermission)
{
    HttpPeer plain({});
    UseHttpsPort(1, "");
    struct Case {
        std::string body;
        bool received;
        bool permitted;
    };
    const Case cases[] = {
        {Permissions("0.1", "No", "No"), true, true},      // no PIN set on the device: colour for all
        {Permissions("0.1", "Yes", "No"), true, false},
        {Permissions("0.1", "Yes", nullptr), true, true},  // keeps the previous permission
        {Permissions("0.2", "Yes", "No"), true, true},     // another version changes nothing
        {"<html>login</html>", false, true},
        {"<permissionSupport><unclosed>", false, true},
    };
    for (const Case& c : cases) {
        plain.ReplaceRoutes({PermissionsRoute(c.body)});
        TestableColorPin source;
        source.Enter(plain.Host(), kPin);
        source.Download();
        EXPECT_EQ(source.Received(), c.received) << c.body;
        EXPECT_EQ(source.Permitted(), c.permitted) << c.body;
    }
    // A refused PIN gets no answer.
    plain.ReplaceRoutes({PermissionsRoute(Permissions("0.1", "Yes", "Yes"))});
    TestableColorPin wrong;
    wrong.Enter(plain.Host(), "0000");
    wrong.Download();
    EXPECT_FALSE(wrong.Received());
}

// Offers colour access and the colour settings as a Tamarack product does.
class ColourProduct : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId access(CXString("tkdv-color-access"));
        const FeatureId correction(CXString("tkdv-color-output-correction"));
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {access, correction}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(correction),
                                          {ValueId(correction, "none"), ValueId(correction, "automatic")}, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

TEST(V52ColorPin, AGrantingPinShowsThePermissionAndSwitchesToColour)
{
    HttpPeer plain({PermissionsRoute(Permissions("0.1", "Yes", "Yes"))});
    UseHttpsPort(1, "");
    static ProductStringLoader strings;
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false);
    ColourProduct product;
    std::vector<DataSource*> sources{&product};
    model.PopulateFromSourceData(sources, false);

    TestableColorPin source;
    source.Enter(plain.Host(), kPin, &model.GetFeatureServices(), &model.GetCapabilitiesRef());
    source.Download();
    source.JustEntered();
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    const FeatureId display(CXString("tkdv-ui-display-color-access-pin"));
    const FeatureId correction(CXString("tkdv-color-output-correction"));
    ValueId shown;
    model.GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(display), shown);
    EXPECT_EQ(shown.GetValueName().ToUtf8(), "color-access-has-permission");
    std::vector<ValueId> choices;
    model.GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(display), choices);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[2].GetValueName().ToUtf8(), "color-access-show_ui");
    ValueId colour;
    model.GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(correction), colour);
    EXPECT_EQ(colour, ValueId(correction, "automatic"));

    // The cache block holds the permission only.
    ByteBuffer block;
    ASSERT_TRUE(source.ProvideCacheDataBytes(block));
    EXPECT_EQ(block.GetSize(), 4u);
    EXPECT_EQ(block.GetData()[0], 1);
}

}  // namespace v52colorpin_test
