#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavik/testsupport.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/registrykey.h"

namespace commonconfigurationdatamanager_test {

using CommonConfigurationDataManagerTest = tavik::test::StateRootTest;

// Writes one item the way an administrator does; a null text leaves the value out.
void Configure(const char* set, const char* key, const char* value, const char* enforcement, int flag = -1)
{
    RegistryKey item(3,
                     CXString(CommonConfigurationDataManager::kSettingsKey) + CXString("\\") + CXString(set) +
                         CXString("\\") + CXString(key),
                     KEY_ALL_ACCESS, true);
    if (value != nullptr) {
        item.SetStringValue(CommonConfigurationDataManager::kValueName, value);
    }
    if (enforcement != nullptr) {
        item.SetStringValue(CommonConfigurationDataManager::kEnforcementName, enforcement);
    }
    if (flag >= 0) {
        item.SetLongValue(CommonConfigurationDataManager::kFlagName, flag);
    }
}

std::string Describe(const std::vector<ConfigDataStruct>& items)
{
    std::string text;
    for (const ConfigDataStruct& item : items) {
        text += item.m_strKey.ToUtf8() + "=" + item.m_strValue.ToUtf8() + "/" + item.m_strEnforcement.ToUtf8() + "/" +
                (item.m_bFlag ? "1" : "0") + ";";
    }
    return text;
}

TEST_F(CommonConfigurationDataManagerTest, NothingIsConfiguredByDefault)
{
    const CommonConfigurationDataManager reader;
    std::vector<ConfigDataStruct> items;
    EXPECT_FALSE(reader.GetCommonConfigurationSettings1(items, "Driver", "Printer", true));
    EXPECT_FALSE(reader.GetMedConfigurationSettings1(items, "Printer"));
    EXPECT_TRUE(items.empty());
}

TEST_F(CommonConfigurationDataManagerTest, ItemsComeByKeyNameWithTheirTextsAndFlag)
{
    Configure("Common", "LDAPPrinting", "Enabled", "EnforcedSetting", 0);
    Configure("Common", "JobType", "SecurePrintJobType", "EnforcedDefault", 1);
    Configure("Common", "colorPick", nullptr, nullptr);  // nothing but the key
    Configure("Common", "Staple", "OneStaple", "Default", 7);
    Configure("Med", "JobType", "NormalPrintJobType", "Default");

    const CommonConfigurationDataManager reader;
    std::vector<ConfigDataStruct> common{{"Kept", "as", "it was", false}};
    ASSERT_TRUE(reader.GetCommonConfigurationSettings1(common, "Driver", "Printer", true));
    // Appended; letter case of the keys kept; order by name without regard to case.
    EXPECT_EQ(Describe(common),
              "Kept=as/it was/0;colorPick=//0;JobType=SecurePrintJobType/EnforcedDefault/1;"
              "LDAPPrinting=Enabled/EnforcedSetting/0;Staple=OneStaple/Default/1;");

    std::vector<ConfigDataStruct> med;
    ASSERT_TRUE(reader.GetMedConfigurationSettings1(med, "Printer"));
    EXPECT_EQ(Describe(med), "JobType=NormalPrintJobType/Default/0;");
}

TEST_F(CommonConfigurationDataManagerTest, TheFlagsTellWhetherItemsAndACustomMediaTypesSourceAreConfigured)
{
    const CommonConfigurationDataManager reader;
    EXPECT_FALSE(reader.GetCommonConfigurationDataAvailableFlag("Flags printer"));
    EXPECT_FALSE(reader.GetCustomMediaTypeSourceAvailableFlag("Flags printer"));
    Configure("Med", "JobType", "NormalPrintJobType", "Default");
    EXPECT_FALSE(reader.GetCommonConfigurationDataAvailableFlag("Flags printer"));
    Configure("Common", "CustomMediaTypesSource", nullptr, nullptr);
    EXPECT_TRUE(reader.GetCommonConfigurationDataAvailableFlag("Flags printer"));
    EXPECT_FALSE(reader.GetCustomMediaTypeSourceAvailableFlag("Flags printer"));
    Configure("Common", "CustomMediaTypesSource", "C:\\media\\types.xml", "Default");
    EXPECT_TRUE(reader.GetCustomMediaTypeSourceAvailableFlag("Flags printer"));
}

TEST_F(CommonConfigurationDataManagerTest, NewDataIsReportedOncePerPrinterAndChange)
{
    const CommonConfigurationDataManager reader;
    EXPECT_TRUE(reader.IsNewCommonConfigurationDataAvailable("News A"));
    EXPECT_FALSE(reader.IsNewCommonConfigurationDataAvailable("News A"));
    Configure("Common", "JobType", "SecurePrintJobType", "EnforcedDefault");
    EXPECT_TRUE(reader.IsNewCommonConfigurationDataAvailable("News A"));
    EXPECT_FALSE(reader.IsNewCommonConfigurationDataAvailable("News A"));
    // Each printer's callers learn of it for themselves.
    EXPECT_TRUE(reader.IsNewCommonConfigurationDataAvailable("News B"));
    Configure("Common", "JobType", "SecurePrintJobType", "EnforcedSetting");
    EXPECT_TRUE(reader.IsNewCommonConfigurationDataAvailable("News A"));
}

}  // namespace commonconfigurationdatamanager_test
