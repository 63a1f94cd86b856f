#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/features/ldapprintverticalfeature.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "devicelikemodel.h"
#include "lanfax/ldapphonebook/tests/ldapphonebooktesting.h"
#include "peerprocess.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"

namespace ldapprintverticalfeature_test {

using namespace DataModelIds;
using ldapphonebooktesting::Directory;
using ldapphonebooktesting::ScopedProbedPorts;

constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);
const SettingIdentifier kPrimaryPort(F(1030), F(389));
const SettingIdentifier kBackupPort(F(1030), F(391));

// Gives the model the printer's name as the print system would.
void NamePrinter(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const CXString display(ldapphonebooktesting::kPrinter);
    const ValueId printer = caps.GetOrCreateValue(FeatureId(F(255)), "office", VALUE_ENUM_UNSPECIFIED, &display);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(255))}, true);
    caps.AddOptionsCapability(SettingIdentifier(F(255)), {printer}, false);
    integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(255))).SetValue(printer, true, false);
}

// A source after the feature that says LDAP printing should be on.
struct LdapPrintingWanted : DataSource {
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        integrator.GetDefaultSettings().GetBooleanFeature(FeatureId(F(1029))).SetValue(true);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A device-like model with the LDAP printing feature.
struct LdapModel {
    LdapModel()
    {
        feature.ResetToCurrentUser();
        model = devicelikemodel::PopulateModel({&device, &feature, &wanted});
    }
    std::int32_t Integer(const SettingIdentifier& setting) const
    {
        std::int32_t value = -1;
        model->GetIntegerFeature(setting).GetValue(value, kNoAssert);
        return value;
    }
    void Confirm() { model->ProcessEvent(EventNotification(EventId(EVENT_LDAP_UI_ONOK))); }

    devicelikemodel::DeviceLikeSource device{NamePrinter};
    LDAPPrintVerticalFeature feature;
    LdapPrintingWanted wanted;
    std::unique_ptr<DataModelManager> model;
};

std::vector<int> Options(DataModelManager& model, tagFeatureEnum feature)
{
    std::vector<ValueId> values;
    model.GetCapabilitiesIntegrator().GetSupportedValues(SettingIdentifier(feature), values);
    std::vector<int> numbers;
    for (const ValueId& value : values) {
        numbers.push_back(value.GetValueEnum());
    }
    return numbers;
}

std::int32_t StoredPort()
{
    return User("PrinterDriver").GetUserDataLongFromRegistry(ldapphonebooktesting::LanFaxPreferencesKey(), "LDAP Port", 0);
}

TEST(LDAPPrintVerticalFeature, LdapPrintingIsOffInTheCurrentSettings)
{
    LdapModel built;
    DataModelManager& model = *built.model;
    bool value = true;
    ASSERT_TRUE(model.GetDefaultSettings().GetBooleanFeature(FeatureId(F(1029))).GetValue(value, kNoAssert));
    EXPECT_TRUE(value);  // what a later source wanted
    ASSERT_TRUE(model.GetBooleanFeature(SettingIdentifier(F(1029))).GetValue(value, kNoAssert));
    EXPECT_FALSE(value);
    EXPECT_EQ(built.feature.GetUserName(), User("PrinterDriver").GetCurrentUserName());
    EXPECT_EQ(built.feature.GetLastResult(), -1);
}

TEST(LDAPPrintVerticalFeature, TheFeaturesTheirValuesAndDefaults)
{
    LdapModel built;
    DataModelManager& model = *built.model;
    ICapabilitiesIntegrator& caps = model.GetCapabilitiesIntegrator();
    for (const int feature : {1029, 1045, 1027, 1028, 1030}) {
        EXPECT_TRUE(caps.IsFeatureSupported(SettingIdentifier(F(feature)), true, true)) << feature;
        EXPECT_TRUE(caps.IsRequired(SettingIdentifier(F(feature)), true)) << feature;
    }
    for (const int member : {388, 389, 390, 391, 394, 395, 397}) {
        EXPECT_TRUE(caps.IsFeatureSupported(SettingIdentifier(F(1030), F(member)), true, true)) << member;
    }
    for (const SettingIdentifier& port : {kPrimaryPort, kBackupPort}) {
        std::int32_t low = -1;
        std::int32_t high = -1;
        ASSERT_TRUE(caps.GetIntegerRange(port, low, high));
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 65535);
    }
    EXPECT_EQ(Options(model, F(1045)), (std::vector<int>{11017, 11018, 11019}));
    EXPECT_EQ(Options(model, F(1027)), (std::vector<int>{10995, 10996}));
    const std::vector<int> expirations = Options(model, F(1028));
    ASSERT_EQ(expirations.size(), 34u);
    EXPECT_EQ(expirations[0], 11020);
    EXPECT_EQ(expirations[1], 10962);
    EXPECT_EQ(expirations[2], 10963);
    EXPECT_EQ(expirations.back(), 10994);

    const ListOfFeaturesRef defaults = model.GetDefaultSettings();
    EXPECT_EQ(defaults.GetOptionFeature(FeatureId(F(1045))).GetValue().GetValueEnum(), 11017);
    EXPECT_EQ(defaults.GetOptionFeature(FeatureId(F(1028))).GetValue().GetValueEnum(), 10962);
    EXPECT_EQ(defaults.GetOptionFeature(FeatureId(F(1027))).GetValue().GetValueEnum(), 10996);
    EXPECT_EQ(built.Integer(kPrimaryPort), 0);
    EXPECT_EQ(built.Integer(kBackupPort), 0);
    CXString host("not empty");
    ASSERT_TRUE(model.GetStringFeature(SettingIdentifier(F(1030), F(388))).GetValue(host, kNoAssert));
    EXPECT_TRUE(host.IsEmpty());
}

class LdapPortOnOk : public ::testing::Test {
protected:
    LdapPortOnOk()
    {
        ldapphonebooktesting::SetClientPolicy(Directory().CaFile());
        ldapphonebooktesting::StoreDirectorySettings(Directory().Port(), Directory().Port());
        Printer(CXString(ldapphonebooktesting::kPrinter)).SetCurrentPrinterIPOrHost(ldapphonebooktesting::kPort);
    }
    const std::int32_t m_down = static_cast<std::int32_t>(tavik::peers::FreeLoopbackPort(false));
    const std::int32_t m_plain = static_cast<std::int32_t>(Directory().Port());
};

TEST_F(LdapPortOnOk, TheDirectoryIsProbedWhenNoPortIsKnown)
{
    const ScopedProbedPorts ports({m_down, m_plain});
    LdapModel built;
    built.Confirm();
    EXPECT_EQ(built.Integer(kPrimaryPort), m_plain);
    EXPECT_EQ(built.Integer(kBackupPort), m_plain);
    EXPECT_EQ(StoredPort(), m_plain);
}

TEST_F(LdapPortOnOk, TheSettledPortFollowsTheStoredOneAndTheDirectory)
{
    // No probe may find a port here: the answers come from the store or the given port.
    const ScopedProbedPorts ports({m_down});
    struct Case {
        std::int32_t stored;
        std::int32_t primary;
        std::int32_t backup;
        std::int32_t settled;  // both ports afterwards
        std::int32_t storedAfter;
    };
    const Case cases[] = {
        {636, 636, 389, 636, 636},           // the stored port stays, the backup follows it
        {636, m_plain, 0, m_plain, 636},     // the directory answers on the given port
        {636, m_down, 389, 636, 636},        // it does not: the stored port
        {0, m_down, 0, m_down, 0},           // nothing answers: the last port tried, not stored
    };
    for (const Case& c : cases) {
        User("PrinterDriver")
            .StoreUserDataLongInRegistry(ldapphonebooktesting::LanFaxPreferencesKey(), "LDAP Port", c.stored);
        LdapModel built;
        built.model->GetIntegerFeature(kPrimaryPort).SetValue(c.primary);
        built.model->GetIntegerFeature(kBackupPort).SetValue(c.backup);
        built.Confirm();
        EXPECT_EQ(built.Integer(kPrimaryPort), c.settled) << c.stored << " " << c.primary;
        EXPECT_EQ(built.Integer(kBackupPort), c.settled) << c.stored << " " << c.primary;
        EXPECT_EQ(StoredPort(), c.storedAfter) << c.stored << " " << c.primary;
    }
}

TEST_F(LdapPortOnOk, AChangedPrimaryPortAloneChangesNothing)
{
    const ScopedProbedPorts ports({m_plain});
    LdapModel built;
    built.model->GetIntegerFeature(kPrimaryPort).SetValue(1234);
    EXPECT_EQ(built.Integer(kPrimaryPort), 1234);
    EXPECT_EQ(built.Integer(kBackupPort), 0);
    EXPECT_EQ(StoredPort(), 0);
    // Other events change nothing either.
    built.model->ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_MAIN_OK)));
    EXPECT_EQ(built.Integer(kBackupPort), 0);
    EXPECT_EQ(StoredPort(), 0);
}

}  // namespace ldapprintverticalfeature_test
