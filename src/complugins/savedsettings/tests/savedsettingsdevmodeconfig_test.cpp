// The administrator's configuration folded into a DEVMODE being merged:
// items written where an administrator writes them, a DEVMODE whose private
// settings hold a few options, and a public layer that records what it is
// told.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "lanfax/ldapphonebook/tests/ldapphonebooktesting.h"
#include "spooler/printerhandle.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"
#include "toolbelt/xmlconfigfilemanager.h"

namespace savedsettingsdevmodeconfig_test {

constexpr const char* kPrinterName = "Configured Printer";
constexpr std::int32_t kMsDuplex = 10;
constexpr std::int32_t kMsTrueTypeOption = 11;

struct Item {
    const char* key;
    const char* value;
    const char* enforcement;
};

void Configure(const std::vector<Item>& items)
{
    for (const Item& item : items) {
        RegistryKey key(3,
                        CXString(CommonConfigurationDataManager::kSettingsKey) + "\\" +
                            CommonConfigurationDataManager::kCommonSet + "\\" + item.key,
                        KEY_ALL_ACCESS, true);
        key.SetStringValue(CommonConfigurationDataManager::kValueName, CXString(item.value));
        key.SetStringValue(CommonConfigurationDataManager::kEnforcementName, CXString(item.enforcement));
        key.SetLongValue(CommonConfigurationDataManager::kFlagName, 0);
    }
}

// The public part as the layer shows it: features by number.
class RecordingLayer : public MsDevmodeBase {
public:
    explicit RecordingLayer(DEVMODEW* devmode) : MsDevmodeBase(nullptr, devmode) {}
    std::int32_t GetMsFeatureValue(std::int32_t feature, std::int32_t) override
    {
        const auto found = values.find(feature);
        return found != values.end() ? found->second : 0;
    }
    void SetMsFeatureValue(std::int32_t feature, std::int32_t value, std::int32_t) override
    {
        values[feature] = value;
    }
    bool IsMsFeatureSupported(std::int32_t) override { return true; }

    std::map<std::int32_t, std::int32_t> values;
};

class SavedSettingsDevmodeConfigTest : public tavik::test::StateRootTest {
protected:
    SavedSettingsDevmodeConfigTest()
    {
        // No test reaches a directory on the standard ports.
        User("PrinterDriver")
            .StoreUserDataLongInRegistry(ldapphonebooktesting::LanFaxPreferencesKey(), "LDAP Port", 636);
        OpenPrinterW(CXString(kPrinterName).GetString(), &m_printer, nullptr);
        m_bytes = tavik::test::DevmodeBuilder().Build();
        m_devmode = std::make_unique<XDevmode>(reinterpret_cast<DEVMODEW*>(m_bytes.data()));
        m_layer = std::make_unique<RecordingLayer>(reinterpret_cast<DEVMODEW*>(m_bytes.data()));
    }
    ~SavedSettingsDevmodeConfigTest() override { ClosePrinter(m_printer); }

    // The private settings hold these options.
    void Hold(const std::map<std::int32_t, std::int32_t>& options)
    {
        AttributeBytesIndexedList list;
        for (const auto& [feature, value] : options) {
            list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                                   AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
        }
        m_devmode->SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
    }
    bool Apply(bool defaultsFirst)
    {
        m_settings.reset();
        m_colorChanged = false;
        return SavedSettingsMgr::ApplyCommonFeatureSettingsToDevmode(*m_devmode, m_layer.get(), m_printer,
                                                                     CXString("Tavik Universal"),
                                                                     CXString(kPrinterName), defaultsFirst, 3,
                                                                     m_settings, m_colorChanged);
    }
    // An option of the settings Apply left; -1 when it is absent.
    std::int32_t Option(std::int32_t feature) const
    {
        bool found = false;
        const std::int32_t value =
            m_settings != nullptr ? m_settings->GetOptionValue(AttributeBytesFeatureId(feature), &found) : 0;
        return found ? value : -1;
    }

    HANDLE m_printer = nullptr;
    std::vector<std::uint8_t> m_bytes;
    std::unique_ptr<XDevmode> m_devmode;
    std::unique_ptr<RecordingLayer> m_layer;
    std::unique_ptr<AttributeBytesIndexedList> m_settings;
    bool m_colorChanged = false;
};

TEST_F(SavedSettingsDevmodeConfigTest, EitherEdgeKeepsTheDevmodesDuplexAndMakesOneSidedLongEdge)
{
    Configure({{"2-SidedPrinting", "TwoSidedAny", "EnforcedSetting"}, {"TrueTypeFont", "SoftFont", "EnforcedSetting"}});
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    for (const Case c : {Case{5420, 5421}, Case{5422, 5422}, Case{5421, 5421}}) {
        m_layer->values[kMsDuplex] = c.before;
        Apply(false);
        EXPECT_EQ(m_layer->values[kMsDuplex], c.after) << c.before;
        EXPECT_EQ(m_layer->values[kMsTrueTypeOption], 5051);
    }
}

TEST_F(SavedSettingsDevmodeConfigTest, TheEntriesGoIntoThePrivateSettings)
{
    Configure({{"Color", "Monochrome", "EnforcedSetting"},
               {"JobIdentification", "DisableJobId", "EnforcedSetting"},
               {"Staple", "OneStaple", "EnforcedSetting"},
               {"PrintQuality", "HighSpeed", "EnforcedDefault"}});
    Hold({{115, 5970}, {931, 10184}, {52, 5480}});
    EXPECT_TRUE(Apply(false));
    EXPECT_TRUE(m_colorChanged);
    EXPECT_EQ(Option(115), 5971);
    EXPECT_EQ(Option(673), 6018);
    // Job identification off removes the setting.
    EXPECT_EQ(Option(931), -1);
    EXPECT_EQ(Option(52), 5480);
    const std::unique_ptr<AttributeBytesIndexedList> staples =
        m_settings->GetCollection(AttributeBytesFeatureId(144));
    ASSERT_NE(staples, nullptr);
    ASSERT_EQ(staples->GetNumberOfAttributeBytes(), 1u);
    AttributeBytesListIterator it = staples->GetIterator();
    EXPECT_EQ(staples->GetOptionValue(staples->GetNextAttributeBytes(it).GetAttributeBytesId()), 6254);
    // The DEVMODE itself is left to the caller.
    EXPECT_EQ(m_devmode->GetAttributeBytesIndexedListRef().GetOptionValue(AttributeBytesFeatureId(115)), 5970);

    // Applied to its own result nothing changes, and the colour effects
    // count as changed only while the administrator's document defaults
    // are in force.
    m_devmode->SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), *m_settings);
    EXPECT_FALSE(Apply(false));
    EXPECT_FALSE(m_colorChanged);
    const std::uint8_t defaults[] = {1, 2, 3};
    ASSERT_TRUE(Printer(m_printer).SetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue),
                                                       ByteBuffer(defaults, sizeof defaults)));
    EXPECT_FALSE(Apply(false));
    EXPECT_TRUE(m_colorChanged);
}

TEST_F(SavedSettingsDevmodeConfigTest, PlainDefaultsYieldWhenTheApplicationsDefaultsComeFirst)
{
    Configure({{"PrintQuality", "HighSpeed", ""}, {"ImagesPerPage", "4", "EnforcedDefault"}});
    Hold({{52, 5471}, {215, 7240}});
    EXPECT_TRUE(Apply(true));
    EXPECT_EQ(Option(52), 5471);
    EXPECT_EQ(Option(215), 7242);
    EXPECT_TRUE(Apply(false));
    EXPECT_EQ(Option(52), 5480);
    EXPECT_FALSE(m_colorChanged);
}

TEST_F(SavedSettingsDevmodeConfigTest, PrinterItemsAreAppliedWhateverTheirEnforcement)
{
    Configure({{"SecurePrintOnly", "Enabled", ""}, {"BWSync", "Enabled", ""}});
    const CXString path = TavikUtilities::MakeStoragePath(CXString(kPrinterName), TavikUtilities::GetAdminKey());
    const CXString sync = TavikUtilities::GetBWSyncKey();
    ASSERT_FALSE(TavikUtilities::GetEnabledState(TavikUtilities::kAdminStorageRoot, path, sync));

    // Only a printer whose settings say secure print only makes the job one.
    Hold({{36, 7890}});
    EXPECT_FALSE(Apply(true));
    EXPECT_EQ(Option(36), 7890);
    EXPECT_TRUE(TavikUtilities::GetEnabledState(TavikUtilities::kAdminStorageRoot, path, sync));
    Hold({{36, 7890}, {486, 8620}});
    EXPECT_TRUE(Apply(true));
    EXPECT_EQ(Option(36), 7891);
}

TEST_F(SavedSettingsDevmodeConfigTest, TheJobTypeAndTheSidesAreSetWhenTheyDifferAndYieldAsDefaults)
{
    struct Case {
        const char* name;
        const char* enforcement;
        bool defaultsFirst;
        std::int32_t jobTypeBefore;
        // The result, the job type and the duplex mode afterwards.
        bool changed;
        std::int32_t jobType;
        std::int32_t duplex;
    };
    const Case cases[] = {
        {"a different job type", "EnforcedSetting", true, 7890, true, 7891, 5421},
        {"the same job type", "EnforcedSetting", true, 7891, false, 7891, 5421},
        {"enforced defaults go over the application's", "EnforcedDefault", true, 7890, true, 7891, 5421},
        {"plain defaults yield to the application's", "", true, 7890, false, 7890, 5420},
        {"plain defaults without the application's", "", false, 7890, true, 7891, 5421},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure({{"JobType", "SecurePrintJobType", c.enforcement},
                   {"2-SidedPrinting", "TwoSidedLongEdge", c.enforcement}});
        Hold({{36, c.jobTypeBefore}});
        m_layer->values[kMsDuplex] = 5420;
        EXPECT_EQ(Apply(c.defaultsFirst), c.changed);
        // Without a change the settings need not have been taken at all.
        EXPECT_EQ(m_settings != nullptr ? Option(36)
                                        : m_devmode->GetAttributeBytesIndexedListRef().GetOptionValue(
                                              AttributeBytesFeatureId(36)),
                  c.jobType);
        EXPECT_EQ(m_layer->values[kMsDuplex], c.duplex);
        EXPECT_FALSE(m_colorChanged);
    }
}

TEST_F(SavedSettingsDevmodeConfigTest, FetchingTheConfigurationRecordsTheHashOfWhatIsInForce)
{
    std::vector<ConfigDataStruct> items;
    EXPECT_FALSE(XMLConfigFileManager::GetCommonConfigurationData(items));
    EXPECT_EQ(XMLConfigFileManager::GetHashValueFromRegistery(), 0u);
    Configure({{"Color", "Monochrome", "EnforcedSetting"}});
    EXPECT_TRUE(XMLConfigFileManager::GetCommonConfigurationData(items));
    ASSERT_EQ(items.size(), 1u);
    const std::uint32_t first = XMLConfigFileManager::GetHashValueFromRegistery();
    EXPECT_NE(first, 0u);
    Configure({{"Color", "Color", "EnforcedSetting"}});
    XMLConfigFileManager::GetCommonConfigurationData(items);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_NE(XMLConfigFileManager::GetHashValueFromRegistery(), first);
}

}  // namespace savedsettingsdevmodeconfig_test
