// The job notification handler on a populated model: the choices are offered
// when the product supports job notification, loaded from the per-user store
// the job monitor reads, and stored back while job notification is on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "toolbelt/datasource.h"
#include "toolbelt/user.h"

namespace jobnotificationhandler_test {

using namespace DataModelIds;
using valuetesting::Value;
using valuetesting::Values;

// kNotification is the switch that decides whether choices are stored; the four settings after it
// are the choices.
const SettingIdentifier kNotification(static_cast<tagFeatureEnum>(1043));
const SettingIdentifier kCompleted(static_cast<tagFeatureEnum>(974));
const SettingIdentifier kOther(static_cast<tagFeatureEnum>(975));
const SettingIdentifier kTone(static_cast<tagFeatureEnum>(976));
const SettingIdentifier kHelpLink(static_cast<tagFeatureEnum>(977));
constexpr std::int32_t kOn = 11001;
constexpr std::int32_t kOff = 11002;
constexpr std::int32_t kCompletedEnable = 10302;
constexpr std::int32_t kOtherEnable = 10304;
constexpr std::int32_t kOtherDisable = 10305;
constexpr std::int32_t kToneEnable = 10306;
constexpr std::int32_t kToneDisable = 10307;
constexpr std::int32_t kHelpLinkEnable = 10308;
// The choices are stored as booleans under this key. A missing key therefore shows that nothing
// was written.
const char* const kKey = "Printwatch";

// Declares the switch alone. The four choices are not among its capabilities, so a test that finds
// them supported sees the handler's work.
class NotificationDevice : public DataSource {
public:
    explicit NotificationDevice(bool supported) : m_supported(supported) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        if (m_supported) {
            ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kNotification.GetLeafFeatureEnum())},
                                                      true);
            caps.AddOptionsCapability(kNotification, Values({kOn, kOff}), true);
        }
    }
    // The device brings no current values, so those the tests read stem from the handler or from
    // the test itself.
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    bool m_supported;
};

// The store is read while the constructor populates the model. A test has to write or delete
// stored choices before it creates one of these; later changes to the store would not be loaded.
struct NotificationModel {
    explicit NotificationModel(bool supported = true) : device(supported)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                   false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    // Returns the value without asking whether it is specified.
    std::int32_t Get(const SettingIdentifier& s) { return model->GetOptionFeature(s).GetValue().GetValueEnum(); }
    void Set(const SettingIdentifier& s, std::int32_t v) { model->GetOptionFeature(s).SetValue(Value(v), true, false); }

    // Declared before model, which is populated from its address, so that it is destroyed after
    // the model.
    NotificationDevice device;
    std::unique_ptr<DataModelManager> model;
};

TEST(JobNotificationHandler, AFreshProfileGetsEveryNotificationAndStoresNothing)
{
    NotificationModel m;
    // With no key in the store each choice reads as true and becomes its enable value.
    EXPECT_EQ(m.Get(kCompleted), kCompletedEnable);
    EXPECT_EQ(m.Get(kOther), kOtherEnable);
    EXPECT_EQ(m.Get(kTone), kToneEnable);
    EXPECT_EQ(m.Get(kHelpLink), kHelpLinkEnable);
    std::vector<ValueId> offered;
    m.model->GetCapabilitiesIntegrator().GetSupportedValues(kOther, offered);
    EXPECT_EQ(offered, Values({kOtherEnable, kOtherDisable}));
    // Loading the defaults must not write them back, or the key would exist now.
    EXPECT_FALSE(User("PrinterDriver").DoesUserKeyExist(kKey));
}

TEST(JobNotificationHandler, StoredChoicesAreLoaded)
{
    // Both values are false, the opposite of what a missing value reads as, so the disable values
    // below can only come from the store.
    User store("PrinterDriver");
    store.StoreUserDataBooleanInRegistry(kKey, "PlaySound", false);
    store.StoreUserDataBooleanInRegistry(kKey, "NotifyOnOtherJobs", false);
    NotificationModel m;
    EXPECT_EQ(m.Get(kTone), kToneDisable);
    EXPECT_EQ(m.Get(kOther), kOtherDisable);
    // A value the store lacks reads as true.
    EXPECT_EQ(m.Get(kCompleted), kCompletedEnable);
}

// A choice made unspecified (a DEVMODE imported that was made before the
// job notification was on holds none) is no choice of the user's: what was
// stored stays, or nothing is stored.
TEST(JobNotificationHandler, ChoicesAreStoredOnlyWhileNotificationIsOn)
{
    const struct {
        const char* name;
        std::int32_t notification;  // 0: left as it is
        std::int32_t other;         // 5001: made unspecified
        bool stored;
        bool value;
    } cases[] = {
        {"on, disable", kOn, kOtherDisable, true, false},
        {"on, unspecified", kOn, 5001, false, false},
        {"off", kOff, kOtherDisable, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User store("PrinterDriver");
        // The first row stores a choice. Without the deletion its key would still be there for the
        // rows that expect none, and the new model would load it.
        store.DeleteUserKey(kKey);
        NotificationModel m;
        if (c.notification != 0) {
            m.Set(kNotification, c.notification);
        }
        if (c.other == 5001) {
            // SetIsSpecified takes the choice away without writing another value, as an import
            // that holds none would.
            m.model->GetOptionFeature(kOther).SetIsSpecified(false, false);
        } else {
            m.Set(kOther, c.other);
        }
        EXPECT_EQ(store.DoesUserKeyExist(kKey), c.stored);
        if (c.stored) {
            // The fallback is the opposite of the expected value: for an expected false it is
            // true, so a value missing from the key fails the check.
            EXPECT_EQ(store.GetUserDataBooleanFromRegistry(kKey, "NotifyOnOtherJobs", !c.value), c.value);
        }
    }
}

TEST(JobNotificationHandler, AChoiceMadeUnspecifiedKeepsWhatWasStored)
{
    User store("PrinterDriver");
    store.DeleteUserKey(kKey);
    store.StoreUserDataBooleanInRegistry(kKey, "NotifyOnOtherJobs", true);
    NotificationModel m;
    m.Set(kNotification, kOn);
    m.model->GetOptionFeature(kOther).SetIsSpecified(false, false);
    // The fallback is false, so a true result proves that the stored value is still there.
    EXPECT_TRUE(store.GetUserDataBooleanFromRegistry(kKey, "NotifyOnOtherJobs", false));
    m.Set(kOther, kOtherDisable);
    EXPECT_FALSE(store.GetUserDataBooleanFromRegistry(kKey, "NotifyOnOtherJobs", true)) << "a choice is stored";
}

TEST(JobNotificationHandler, ABundleThatSwitchesOnStoresItsChoiceInEitherOrder)
{
    for (const bool notificationFirst : {true, false}) {
        SCOPED_TRACE(notificationFirst);
        User store("PrinterDriver");
        store.DeleteUserKey(kKey);
        NotificationModel m;
        // The mass set holds the changes back until EndMassSet, which hands them over as one
        // bundle. With the tone set first, job notification is not yet on at that moment, and the
        // choice must still be stored because the bundle as a whole switches it on.
        m.model->BeginMassSet();
        if (notificationFirst) {
            m.Set(kNotification, kOn);
        }
        m.Set(kTone, kToneDisable);
        if (!notificationFirst) {
            m.Set(kNotification, kOn);
        }
        m.model->EndMassSet();
        EXPECT_FALSE(store.GetUserDataBooleanFromRegistry(kKey, "PlaySound", true));
    }
}

TEST(JobNotificationHandler, WithoutSupportNothingIsOfferedOrStored)
{
    User store("PrinterDriver");
    store.StoreUserDataBooleanInRegistry(kKey, "PlaySound", false);
    NotificationModel m(false);
    EXPECT_FALSE(m.model->GetCapabilitiesIntegrator().IsFeatureSupported(kTone, true, true));
    // The store says false for this choice. Without support it is not loaded, so the model does
    // not show the disable value.
    EXPECT_NE(m.Get(kTone), kToneDisable);
    // The feature is not supported here, so the values go straight into the current settings and
    // the observers are told by hand.
    m.model->GetCurrentSettingsRef().SetOptionValue(kNotification, Value(kOn));
    m.model->GetCurrentSettingsRef().SetOptionValue(kOther, Value(kOtherDisable));
    m.model->NotifyObservers();
    // The key exists because of the value stored above, so its presence proves nothing here. The
    // value is looked up instead: a stored false would win over the fallback true.
    EXPECT_TRUE(store.GetUserDataBooleanFromRegistry(kKey, "NotifyOnOtherJobs", true));
}

}  // namespace jobnotificationhandler_test
