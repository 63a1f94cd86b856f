// Stored jobs: the job type that follows the device connection and the hard
// disk, and the stored-job lists downloaded from an HTTP(S) peer when the
// user interface asks, the passcode kept off plain HTTP where the device
// offers HTTPS.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "deviceinterface/printwith.h"
#include "httppeer.h"
#include "statusmodeltesting.h"
#include "toolbelt/datasource.h"
#include "toolbelt/registrykey.h"

namespace printwith_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;

// Each test fills a fresh data model from StoredJobsProduct and the model's own sources, changes
// current settings, and then reads the values the model supports. Connect drives the job type
// through the connection setting. AskForJobs sets the login, address and passcode and raises the
// update event, after which Keys shows the two lists that were filled from the peer's
// /storedJobs.xml. Results are read straight after these calls, so the tests rely on the work
// being finished when they return.
const FeatureId kJobType{CXString("tkdv-job-type")};
const FeatureId kConnectionFeature{CXString("tkdv-device-connection")};

// Offers stored jobs, the job types and the device settings as a product does.
class StoredJobsProduct : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const std::vector<FeatureId> top{FeatureId(CXString("job-print-with-saved-jobs")), kJobType,
                                         kConnectionFeature, FeatureId(CXString("tkdv-login-name")),
                                         FeatureId(CXString("tkdv-device-bidi-ip-address")),
                                         FeatureId(CXString("tkdv-priv-print-with-passcode"))};
        // The empty SettingIdentifier puts these features at the top level. Connect and AskForJobs
        // set four of them later, so a feature dropped from this list takes its setting out of the
        // product.
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), top, true);
        capabilities.AddOptionsCapability(SettingIdentifier(kJobType),
                                          {ValueId(kJobType, "normal-print"), ValueId(kJobType, "print-with")}, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

class StoredJobs : public ::testing::Test {
protected:
    StoredJobs()
    {
        // Being static, the loader is shared by the tests and outlives every model that was given
        // a reference to it.
        static ProductStringLoader strings;
        model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false,
                                                   false);
        std::vector<DataSource*> sources{&product};
        model->PopulateFromSourceData(sources, true);  // with the model's own sources, the stored jobs among them
        RegistryKey settings(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true);
        settings.SetLongValue("HttpsPort", 1);  // the device offers no HTTPS
    }
    std::vector<std::string> JobTypes()
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(kJobType), values);
        std::vector<std::string> names;
        for (const ValueId& value : values) {
            names.push_back(value.GetValueName().ToUtf8());
        }
        return names;
    }
    void Connect(const char* state)
    {
        model->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(kConnectionFeature),
                                                      ValueId(kConnectionFeature, state));
        // Setting the option and notifying are separate steps: the handlers get their chance to
        // react to the new connection state here, before JobTypes is read.
        model->NotifyObservers();
    }
    // Shows each choice of a list as "key=display text", so one comparison covers the job's id,
    // its name and its place in the list. The job with id 17 reads "17=Quarterly report".
    std::vector<std::string> Keys(const char* list)
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesRef().GetSupportedValues(
            SettingIdentifier(FeatureId(CXString(list)), FeatureId(CXString("tkdv-saved-job-key"))), values);
        std::vector<std::string> shown;
        for (const ValueId& value : values) {
            shown.push_back(value.GetValueName().ToUtf8() + "=" + value.GetDisplayString().ToUtf8());
        }
        return shown;
    }
    // All three settings are in place and announced before the event is raised, since the download
    // it starts depends on them. Calling this again on the same model repeats the download with
    // the new passcode.
    void AskForJobs(const std::string& address, const char* passcode)
    {
        Settings& current = model->GetCurrentSettingsRef();
        current.SetStringValue(SettingIdentifier(FeatureId(CXString("tkdv-login-name"))), "ada");
        current.SetStringValue(SettingIdentifier(FeatureId(CXString("tkdv-device-bidi-ip-address"))),
                               CXString::FromUtf8(address));
        // The passcode is a bytes feature, not a string. Its length leaves out the terminating
        // zero, so "1234" gives four bytes and "" gives an empty buffer.
        model->GetFeatureServices()
            .GetBytesFeature(SettingIdentifier(FeatureId(CXString("tkdv-priv-print-with-passcode"))))
            .SetValue(ByteBuffer(passcode, std::char_traits<char>::length(passcode)));
        model->NotifyObservers();
        model->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_DRIVER_UI_UPDATE_PRINT_WITH_JOBS)));
    }

    // Declared before the model, and so destroyed after it: the model was populated through a
    // plain pointer to this product.
    StoredJobsProduct product;
    std::unique_ptr<DataModelManager> model;
};

// The order of the steps matters. Two connected states in a row show that "print-with" is not
// doubled, the disconnection takes it away, and the last step shows that it comes back. The
// comparisons also fix the order of the values.
TEST_F(StoredJobs, TheJobTypeFollowsTheDeviceConnection)
{
    // The job type handler offers "none" beside the device's job types.
    Connect("device-connection-connected");
    EXPECT_EQ(JobTypes(), (std::vector<std::string>{"normal-print", "none", "print-with"}));
    Connect("device-connection-connected-with-data");
    EXPECT_EQ(JobTypes(), (std::vector<std::string>{"normal-print", "none", "print-with"}));  // added once
    Connect("device-connection-disconnected");
    EXPECT_EQ(JobTypes(), (std::vector<std::string>{"normal-print", "none"}));
    Connect("device-connection-connected");
    EXPECT_EQ(JobTypes(), (std::vector<std::string>{"normal-print", "none", "print-with"}));
}

// One personal and two shared jobs. The ids become the value names and the names their display
// texts.
const char* const kStoredJobs =
    "<?xml version=\"1.0\"?><storedJobs><version>0.1</version>"
    "<personalJobs><job><name>Quarterly report</name><id>17</id></job></personalJobs>"
    "<sharedJobs><job><name>Menu</name><id>s-2</id></job><job><name>Flyer</name><id>s-3</id></job></sharedJobs>"
    "</storedJobs>";

TEST_F(StoredJobs, TheUsersAndTheSharedJobsBecomeChoices)
{
    HttpPeer::Route route("/storedJobs.xml");
    route.user = "ada";
    route.password = "1234";
    route.body = kStoredJobs;
    HttpPeer peer({route});
    // Capturing starts before the request, so the lines searched below include whatever the
    // download traces; none may hold the passcode.
    TraceCapture trace;
    AskForJobs(peer.Host(), "1234");
    EXPECT_EQ(Keys("tkdv-personal-saved-jobs"), std::vector<std::string>{"17=Quarterly report"});
    EXPECT_EQ(Keys("tkdv-shared-saved-jobs"), (std::vector<std::string>{"s-2=Menu", "s-3=Flyer"}));
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    }

    // A refused passcode keeps the lists.
    AskForJobs(peer.Host(), "9999");
    EXPECT_EQ(Keys("tkdv-shared-saved-jobs"), (std::vector<std::string>{"s-2=Menu", "s-3=Flyer"}));
}

TEST_F(StoredJobs, AnEmptyPasscodeSendsThePlaceholder)
{
    HttpPeer::Route route("/storedJobs.xml");
    route.user = "ada";
    // The peer's route takes only this text as the password, so a filled personal list shows that
    // it was sent in place of the empty passcode.
    route.password = "EMPTY_CODE_MARKS";
    route.body = kStoredJobs;
    HttpPeer peer({route});
    AskForJobs(peer.Host(), "");
    EXPECT_EQ(Keys("tkdv-personal-saved-jobs"), std::vector<std::string>{"17=Quarterly report"});
}

TEST_F(StoredJobs, JobsPastTheModelsRunTimeLimitAreLeftOutOnceItIsReached)
{
    HttpPeer::Route route("/storedJobs.xml");
    route.body = kStoredJobs;
    HttpPeer peer({route});
    // This first download makes the model create values for 17, s-2 and s-3. The second one relies
    // on s-2 being known already.
    AskForJobs(peer.Host(), "1234");

    // A job the model made a value for before stays offered after the limit.
    std::string many = "<?xml version=\"1.0\"?><storedJobs><version>0.1</version><sharedJobs>";
    // Fifty more new ids than the limit allows, so it is passed even if no run-time value had been
    // created before.
    for (std::uint32_t i = 0; i < CapabilitiesManager::kMaxRunTimeCreations + 50; ++i) {
        many += "<job><name>Job</name><id>j" + std::to_string(i) + "</id></job>";
    }
    many += "<job><name>Menu</name><id>s-2</id></job></sharedJobs></storedJobs>";
    route.body = many;
    // The peer was built from a copy of the route, so a changed body reaches it only by replacing
    // the routes.
    peer.ReplaceRoutes({route});
    TraceCapture trace;
    AskForJobs(peer.Host(), "1234");
    std::size_t reports = 0;
    for (const std::string& line : trace.lines) {
        const bool report = line.find("*Exception*") != std::string::npos &&
                            line.find("ExceptionTooManyRunTimeEntries") != std::string::npos;
        reports += report ? 1 : 0;
    }
    // At least fifty jobs lie past the limit, yet the trace may report the exception just once per
    // download.
    EXPECT_EQ(reports, 1u);
    const std::vector<std::string> shared = Keys("tkdv-shared-saved-jobs");
    ASSERT_FALSE(shared.empty());
    // The limit bounds the newly created values; the one extra is s-2, which existed before and
    // needs no creation.
    EXPECT_LE(shared.size(), CapabilitiesManager::kMaxRunTimeCreations + 1);
    // s-2 stands last in the document, after the jobs that passed the limit, so finding it at the
    // end shows that the list was still processed to its end.
    EXPECT_EQ(shared.back(), "s-2=Menu");
}

}  // namespace printwith_test
