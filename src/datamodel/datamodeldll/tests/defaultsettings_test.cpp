// The layers of the data model's defaults and the switch between the two
// upper layers.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"
#include "settingstesting.h"

namespace defaultsettings_test {

using namespace DataModelIds;

class DefaultSettingsTest : public ::testing::Test {
protected:
    settingstesting::TestPolicies policies;
    DataModelManager services{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    DefaultSettings defaults{services, policies, services.GetFeatureChangeObserverManagerRef(),
                             services.GetEventObserverManagerRef()};
};

TEST_F(DefaultSettingsTest, EachKindGivesItsLayerAndUnknownKindsTheStandardOne)
{
    Settings& standard = defaults.GetSettings(DEFAULT_SETTINGS_STANDARD);
    Settings& overridden = defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN);
    Settings& supplemental = defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL);
    Settings& printer = defaults.GetSettings(DEFAULT_SETTINGS_PRINTER);
    const std::vector<Settings*> layers = {&standard, &overridden, &supplemental, &printer};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (std::size_t j = i + 1; j < layers.size(); ++j) {
            EXPECT_NE(layers[i], layers[j]);
        }
    }
    EXPECT_EQ(standard.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_DEFAULT);
    EXPECT_EQ(overridden.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_DEFAULT);
    EXPECT_EQ(supplemental.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_SUPPLEMENTAL_DEFAULT);
    EXPECT_EQ(printer.GetSettingsInstanceId().GetSettingsEnum(), SETTINGS_PRINTER_DEFAULT);
    EXPECT_EQ(&defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE), &standard);
    EXPECT_EQ(&defaults.GetSettings(static_cast<DefaultSettingsEnum>(9)), &standard);
    EXPECT_EQ(&static_cast<const DefaultSettings&>(defaults).GetSettings(DEFAULT_SETTINGS_PRINTER), &printer);
}

TEST_F(DefaultSettingsTest, OnlyTheOtherUpperLayerCanBecomeActive)
{
    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_STANDARD);
    for (DefaultSettingsEnum refused : {DEFAULT_SETTINGS_ACTIVE, DEFAULT_SETTINGS_STANDARD,
                                        DEFAULT_SETTINGS_SUPPLEMENTAL, DEFAULT_SETTINGS_PRINTER}) {
        EXPECT_FALSE(defaults.ChangeActiveDefaultsKind(refused));
        EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_STANDARD);
    }
    EXPECT_TRUE(defaults.ChangeActiveDefaultsKind(DEFAULT_SETTINGS_OVERRIDDEN));
    EXPECT_EQ(&defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE), &defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN));
    EXPECT_EQ(defaults.GetActiveDefaultsDisplayString().ToUtf8(), "DEFAULT_SETTINGS_OVERRIDDEN");
    EXPECT_EQ(DefaultSettings::GetDebugDisplayString(static_cast<DefaultSettingsEnum>(7)).ToUtf8(), "UNKNOWN!");
}

TEST_F(DefaultSettingsTest, TheNewlyActiveLayerGetsTheModelsSupportedFeatureManager)
{
    // Without a manager on the active layer the switch hands none on.
    ASSERT_TRUE(defaults.ChangeActiveDefaultsKind(DEFAULT_SETTINGS_OVERRIDDEN));
    EXPECT_EQ(defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).GetSupportedFeatureNotificationManager(), nullptr);
    ASSERT_TRUE(defaults.ChangeActiveDefaultsKind(DEFAULT_SETTINGS_STANDARD));

    SupportedFeatureNotificationManager manager(&services, nullptr, nullptr, {}, false);
    defaults.GetSettings(DEFAULT_SETTINGS_STANDARD).SetSupportedFeatureNotificationManager(&manager);
    ASSERT_TRUE(defaults.ChangeActiveDefaultsKind(DEFAULT_SETTINGS_OVERRIDDEN));
    EXPECT_EQ(defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).GetSupportedFeatureNotificationManager(),
              services.GetSupportedFeatureNotificationManager());
    EXPECT_EQ(defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL).GetSupportedFeatureNotificationManager(), nullptr);
}

}  // namespace defaultsettings_test
