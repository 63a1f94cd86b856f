/*
 * Writes configuration keys to the registry, lets CommonFeatureConfigMgr turn them into entries,
 * and compares those entries, rendered as short lines of text, with expected lines. A usual test
 * runs Configure, then Map, which creates and initializes a manager, then Describe on the result.
 * The registry is the state that the tests and the manager share, so keys must be written before
 * Map runs, and a loop over cases that configures different keys clears the earlier ones first.
 * Expected lines use raw feature and value numbers, so a change to the mapping shows up as a
 * differing line. The later tests also call the manager directly, and one goes through
 * SavedSettingsMgr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "deviceinterface/productidlists.h"
#include "lanfax/ldapphonebook/tests/ldapphonebooktesting.h"
#include "peerprocess.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"

namespace commonfeatureconfigmgr_test {

using ldapphonebooktesting::Directory;
using ldapphonebooktesting::ScopedProbedPorts;

constexpr const char* kPrinterName = ldapphonebooktesting::kPrinter;

// One configured key with its three stored values. The initializers let a case name only key and
// value: an empty enforcement text counts as 0 (see EnforcementTexts), and flag 0 keeps the entry
// apart from the defaults. A flag of 1 makes the resulting entry print as "(default)" although it
// was configured.
struct Item {
    const char* key;
    std::string value;
    const char* enforcement = "";
    int flag = 0;
};

// Each set has its own subkey below the settings key, so the common set and the second set can
// hold the same item names side by side.
CXString SetKey(const char* set)
{
    return CXString(CommonConfigurationDataManager::kSettingsKey) + CXString("\\") + CXString(set);
}

// Gives each item a subkey named after it, holding the value, the enforcement text and the flag.
// Nothing is removed first, so items of an earlier call stay, and two calls can fill two sets. The
// value goes through FromUtf8, so cases must supply UTF-8.
void Configure(const char* set, const std::vector<Item>& items)
{
    for (const Item& item : items) {
        RegistryKey key(3, SetKey(set) + CXString("\\") + CXString(item.key), KEY_ALL_ACCESS, true);
        key.SetStringValue(CommonConfigurationDataManager::kValueName, CXString::FromUtf8(item.value));
        key.SetStringValue(CommonConfigurationDataManager::kEnforcementName, item.enforcement);
        key.SetLongValue(CommonConfigurationDataManager::kFlagName, item.flag);
    }
}

// Deletes the whole configuration subtree rather than one set, so a case starts without leftovers
// from whichever set was written before.
void ClearConfiguration()
{
    RegistryKey(3, "Software\\Tavik", KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("CommonConfiguration");
}

// One entry as a line: scope, feature (or "setting" and its leaf feature),
// the path, the value by kind, the enforcement, and whether it is a default.
std::string Describe(const ConfigurationEntry& e)
{
    std::string text = std::to_string(e.m_iScope) + " ";
    // For a setting only the leaf feature is printed; its top context feature has to be checked
    // separately, as the installable options test does.
    text += e.m_bHasSetting ? "setting " + std::to_string(e.m_setting.GetLeafFeatureEnum())
                            : std::to_string(e.m_iFeature);
    if (!e.m_strSettingPath.IsEmpty()) {
        text += " " + e.m_strSettingPath.ToUtf8();
    }
    // Only the member that belongs to the kind is printed. With scope 1, feature 46, KIND_OPTION
    // and value 5421 the line is "1 46 option 5421"; enforcement 2 would add " !2".
    switch (e.m_iValueKind) {
    case ConfigurationEntry::KIND_OPTION:
        text += " option " + std::to_string(e.m_eValue);
        break;
    case ConfigurationEntry::KIND_LIST_VALUE:
        text += " list " + std::to_string(e.m_eValue);
        break;
    case ConfigurationEntry::KIND_BOOLEAN:
        text += e.m_bValue ? " true" : " false";
        break;
    case ConfigurationEntry::KIND_INTEGER:
        text += " " + std::to_string(e.m_iValue);
        break;
    case ConfigurationEntry::KIND_STRING:
        text += " \"" + e.m_strValue.ToUtf8() + "\"";
        break;
    default:
        // A kind without its own case still prints its number, so it fails a comparison visibly
        // instead of looking like an entry with no value.
        text += " kind " + std::to_string(e.m_iValueKind);
    }
    // Enforcement 0 is left out, so an expected line without "!" also asserts that nothing is
    // enforced.
    if (e.m_iEnforcement != 0) {
        text += " !" + std::to_string(e.m_iEnforcement);
    }
    if (e.m_bSourceFlag) {
        text += " (default)";
    }
    return text;
}

// Keeps the order of the entries, so comparing the result as a vector checks order as well as
// content. With withDefaults false, every entry whose source flag is set is dropped, including a
// configured one stored with flag 1.
std::vector<std::string> Describe(const std::vector<ConfigurationEntry>& entries, bool withDefaults = true)
{
    std::vector<std::string> lines;
    for (const ConfigurationEntry& e : entries) {
        if (withDefaults || !e.m_bSourceFlag) {
            lines.push_back(Describe(e));
        }
    }
    return lines;
}

// The entries of a configuration for the office printer, by workflow type.
std::vector<ConfigurationEntry> Map(std::int32_t mode = 3)
{
    // A new manager for each call is what makes the current registry content count: a manager that
    // has mapped once keeps its entries and does not read again.
    CommonFeatureConfigMgr manager;
    manager.Initialize(nullptr, "Tavik Universal", kPrinterName, mode);
    std::vector<ConfigurationEntry> entries;
    // The result is ignored on purpose of simplicity for callers: when nothing is mapped the
    // vector simply stays empty, and the tests compare that.
    manager.MapConfigurationToFeatures(entries);
    return entries;
}

// Every test starts with LDAP port 636 stored for the user. That number is therefore what the
// expectations show for a configured primary port of 0 and for the default primary and backup
// ports. The probing test has to delete it first.
class CommonFeatureConfig : public ::testing::Test {
protected:
    CommonFeatureConfig()
    {
        // No test reaches a directory on the standard ports: a stored port
        // answers wherever the defaults would probe.
        User("PrinterDriver")
            .StoreUserDataLongInRegistry(ldapphonebooktesting::LanFaxPreferencesKey(), "LDAP Port", 636);
    }
};

TEST_F(CommonFeatureConfig, TheKeyTable)
{
    // Longer than the 32 characters that are kept, so the expected entry ends in the middle of a
    // word: "public-community-name-of-forty-c".
    const std::string community40 = "public-community-name-of-forty-characters";
    struct Case {
        Item item;
        std::vector<std::string> entries;  // the configured ones, defaults left out
    };
    // Shared by the two misspelt hour counts. Valid counts from the table follow 10970 plus the
    // hours: 1Hour gives 10971, 3Hours 10973 and 24Hours 10994. Continuing to 25 would give 10995,
    // which the table uses for the EveryJob prompt, so the upper limit matters.
    const std::string expired = "2 1028 option 10963";
    // Entries are compared in order, and one key may yield two. An unknown word gives 5001 for
    // several option keys but false for SavedSettings. With JobIdentification only the second
    // entry becomes 5001, while the first still gets 9585. CloudTimeout rounds, so "45.6" becomes
    // 46, and text that is no number becomes 0. Port 0 is replaced by the stored port for the
    // primary key only; the secondary port stays 0. A job type key adds "2 781 true" even when its
    // own value is Disabled.
    const Case cases[] = {
        {{"2-SidedPrinting", "TwoSidedLongEdge"}, {"1 46 option 5421"}},
        {{"2-SidedPrinting", "Sideways", "EnforcedSetting"}, {"1 46 option 5001 !2"}},
        {{"ImageCompression", "Best", "EnforcedDefault"}, {"1 1050 option 11033 !1"}},
        {{"Staple", "OneStaple"}, {"1 144 list 6254"}},
        {{"Staple", "TwoStaples"}, {"1 144 list 5001"}},
        {{"Color", "Monochrome"}, {"1 115 option 5971", "1 673 option 6018"}},
        {{"Color", "Color", "Default"}, {"1 115 option 5970", "1 673 option 6087"}},
        {{"ImagesPerPage", "16"}, {"1 215 option 7245"}},
        {{"Smart2Up", "EnableSmart2Up"}, {"1 799 option 9795"}},
        {{"JobIdentification", "Sideways"}, {"1 706 option 9585", "1 931 option 5001"}},
        {{"JobIdentification", "PrintIdOnABannerSheet"}, {"1 706 option 9587", "1 931 option 10184"}},
        {{"JobIdentification", "PrintIdInMarginsAllPages"}, {"1 706 option 9585", "1 931 option 10186"}},
        {{"DraftMode", "EnableDraftMode"}, {"1 150 option 7060", "1 54 option 8391"}},
        {{"DraftMode", "Off"}, {"1 150 option 7061", "1 54 option 8390"}},
        {{"SavedSettings", "Enabled"}, {"2 1062 true"}},
        {{"SavedSettings", "Yes"}, {"2 1062 false"}},
        {{"DeviceCommunication", "DisableBiDi"}, {"2 1043 option 11002", "2 256 option 7751"}},
        {{"DeviceCommunication", "EnableNotification"}, {"2 256 option 7750", "2 1043 option 11001"}},
        {{"DeviceCommunication", "EnableBiDi"}, {"2 256 option 7750", "2 1043 option 11002"}},
        {{"SecurePrintOnly", "Enabled"}, {"2 486 option 8620"}},
        {{"SecurePrintOnly", "Disabled"}, {"2 486 option 8621"}},
        {{"ReadCommunityName", community40}, {"2 259 \"" + community40.substr(0, 32) + "\""}},
        {{"WriteCommunityName", "private"}, {"2 260 \"private\""}},
        {{"AccountIDSource", "%HOME%/ids.xml"}, {"2 1113 \"%HOME%/ids.xml\""}},
        {{"HideJobName", "Enabled"}, {"2 822 true"}},
        {{"JobType", "SecurePrintJobType"}, {"1 36 option 7891"}},
        {{"JobType", "CreateBackgroundFormJobType"}, {"1 36 option 7903"}},
        {{"JobType", "Secure"}, {"1 36 option 5001"}},
        {{"SecurePrintJobType", "Enabled"}, {"2 783 true", "2 781 true"}},
        {{"SaveJobTypeSaveAndPrint", "Disabled"}, {"2 1097 false", "2 781 true"}},
        {{"CloudPrinting", "Enabled"}, {"2 1040 true"}},
        {{"CommonLoginServicesURL", "https://login.example.test/"}, {"2 1041 \"https://login.example.test/\""}},
        {{"CompanyCode", "ACME"}, {"2 1042 \"ACME\""}},
        {{"CloudTimeout", "45.6"}, {"2 1049 46"}},
        {{"CloudTimeout", "soon"}, {"2 1049 0"}},
        {{"LDAPPrinting", "Enabled", "EnforcedSetting"}, {"2 1029 true !2"}},
        {{"LDAPPrintingAuthentication", "Domain"}, {"2 1045 option 11019"}},
        {{"LDAPPrintingAuthentication", "Kerberos"}, {"2 1045 option 11017"}},
        {{"LDAPPrintingPrompt", "EveryJob"}, {"2 1027 option 10995"}},
        {{"LDAPPrintingPrompt", "Always"}, {"2 1027 option 5001"}},
        {{"LDAPPrintingExpiration", "UserLogon"}, {"2 1028 option 11020"}},
        {{"LDAPPrintingExpiration", "45Minutes"}, {"2 1028 option 10970"}},
        {{"LDAPPrintingExpiration", "1Hour"}, {"2 1028 option 10971"}},
        {{"LDAPPrintingExpiration", "3Hours"}, {"2 1028 option 10973"}},
        {{"LDAPPrintingExpiration", "24Hours"}, {"2 1028 option 10994"}},
        // Misspelt hour counts are every job, not unspecified.
        {{"LDAPPrintingExpiration", "25Hours"}, {expired}},
        {{"LDAPPrintingExpiration", "2Hour"}, {expired}},
        {{"LDAPPrimaryHost", "ldap.example.test"}, {"2 1 tkdv-ldap-print-col/ldap-primary-host \"ldap.example.test\""}},
        {{"LDAPPrimaryPort", "3268"}, {"2 1 tkdv-ldap-print-col/ldap-primary-port 3268"}},
        // 0 is the port the user has stored.
        {{"LDAPPrimaryPort", "0"}, {"2 1 tkdv-ldap-print-col/ldap-primary-port 636"}},
        {{"LDAPSecondaryHost", "10.0.0.9"}, {"2 1 tkdv-ldap-print-col/ldap-backup-host \"10.0.0.9\""}},
        {{"LDAPSecondaryPort", "0"}, {"2 1 tkdv-ldap-print-col/ldap-backup-port 0"}},
        {{"LDAPRoot", "dc=example,dc=test"}, {"2 1 tkdv-ldap-print-col/ldap-search-root \"dc=example,dc=test\""}},
        {{"LDAPReturn", "uid"}, {"2 1 tkdv-ldap-print-col/ldap-login-name \"uid\""}},
        {{"LDAPSearch", "mail"}, {"2 1 tkdv-ldap-print-col/ldap-email-address \"mail\""}},
        {{"BWSync", "Enabled"}, {"2 971 option 10301"}},
        {{"ShareDiagnostics", "Disabled"}, {"2 1154 option 11288"}},
        {{"TrueTypeFont", "SoftFont"}, {"1 11 option 5051"}},
        {{"PrintQuality", "PhotoGraphic"}, {"1 52 option 5472"}},
        {{"IntelligentRotationPrintingSetting", "Disabled"}, {"1 949 option 10239"}},
        {{"SubsequentRotationSettings", "Enabled"}, {"1 950 option 10240"}},
        {{"OrientationSubsequentRotationSetting", "PortraitAndLandscape"}, {"1 948 option 10237"}},
        {{"PaperSizeSubsequentRotationSetting", "Mixed Sizes"}, {"1 947 option 6732"}},
        {{"PaperSizeSubsequentRotationSetting", "216x343"}, {"1 947 option 11213"}},
        {{"PaperSizeSubsequentRotationSetting", "AllPaperSizes"}, {"1 947 option 6521"}},
        {{"PaperSizeSubsequentRotationSetting", "Folio"}, {"1 947 option 5001"}},
        // The installable options need a listed model; keys compare with their letter case.
        {{"PullPrintBooklet", "Installed"}, {}},
        {{"jobtype", "SecurePrintJobType"}, {}},
        {{"Unknown", "Enabled"}, {}},
    };
    for (const Case& c : cases) {
        // Without this the key of the previous case would still be configured and add its entries
        // to this one.
        ClearConfiguration();
        Configure(CommonConfigurationDataManager::kCommonSet, {c.item});
        // Defaults are left out because a single LDAP or cloud key can bring default entries
        // along. CloudTimeout alone, for example, also yields defaults for features 1041 and 1042,
        // which other tests cover.
        EXPECT_EQ(Describe(Map(), false), c.entries) << c.item.key << " = " << c.item.value;
    }
}

TEST_F(CommonFeatureConfig, TheInstallableOptionsFollowTheListedModel)
{
    // The installed product is what the product list is compared with, so it stays PPX1 while the
    // list changes from case to case.
    RegistryKey(3, ProductData::kCatalogKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductData::kInstalledProductValue, "PPX1");
    const std::vector<Item> items = {
        {"PullPrintPaperTrays", "7Trays"},         {"PullPrintStapler", "12and4StaplerInstalled", "EnforcedSetting"},
        {"PullPrintHolePunch", "2and3HolePunch"},  {"PullPrintBooklet", "Installed"},
        {"PullPrintProductivityPack", "Present"}, {"PullPrintEnvelopeMedia", "Enabled", "", 1},
    };
    Configure(CommonConfigurationDataManager::kCommonSet, items);
    // All six items are configured at this point, so an empty result shows that the product list
    // alone holds them back.
    EXPECT_TRUE(Map().empty());  // nothing listed

    struct Case {
        const char* list;
        std::vector<std::string> entries;
    };
    // The order is that of the key names, Booklet, EnvelopeMedia, HolePunch, PaperTrays,
    // ProductivityPack, Stapler, and not the order in which the items were written. EnvelopeMedia
    // carries flag 1 and so prints as a default; "Present" is no known value for the productivity
    // pack and gives 5001.
    const std::vector<std::string> all = {
        "2 setting 265 option 7835",         "2 setting 1092 option 11145 (default)",
        "2 setting 264 option 7834",         "2 setting 262 option 11111",
        "2 setting 494 option 5001",         "2 setting 263 option 7798 !2",
    };
    // The list is split at commas and must contain the installed product exactly: a second
    // position is enough, but "ppx1" does not match PPX1.
    const Case cases[] = {
        {"PPX2, PPX3", {}},
        {"PPX2,PPX1", all},
        {"ppx1", {}},
    };
    for (const Case& c : cases) {
        RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductIdLists::kPullPrintInstallableOptions, c.list);
        const std::vector<ConfigurationEntry> entries = Map();
        EXPECT_EQ(Describe(entries), c.entries) << c.list;
        // Describe prints neither of these members for a setting. The plain feature number must
        // stay 0, and all the options must share the top context 926. For the cases that expect no
        // entries the loop has nothing to check.
        for (const ConfigurationEntry& e : entries) {
            EXPECT_EQ(e.m_iFeature, 0);
            EXPECT_EQ(e.m_setting.GetTopContextFeatureEnum(), 926);
        }
    }
}

TEST_F(CommonFeatureConfig, AMediaTypesSourceMustBeALocalFileAfterExpansion)
{
    tavik::test::TemporaryFolder folder("tavik-media");
    const std::string file = folder.Path() + "/types.xml";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before any case looks for it.
    std::ofstream(file) << "<custom-media-types/>";
    tavik::test::ScopedEnvironment where("TAVIK_MEDIA_FOLDER", folder.Path().c_str());
    struct Case {
        std::string value;
        std::vector<std::string> entries;
    };
    // Both ways of writing a variable are expanded, and the entry carries the expanded path, not
    // the configured text. AccountIDSource differs: in the key table its "%HOME%/ids.xml" comes
    // through unchanged.
    const Case cases[] = {
        {"${TAVIK_MEDIA_FOLDER}/types.xml", {"2 1026 \"" + file + "\""}},
        {"%TAVIK_MEDIA_FOLDER%/types.xml", {"2 1026 \"" + file + "\""}},
        {file, {"2 1026 \"" + file + "\""}},
        {"${TAVIK_MEDIA_FOLDER}/missing.xml", {}},
        {"${TAVIK_MEDIA_FOLDER}", {}},                     // a folder
        {"types.xml", {}},                                 // relative
        {"${TAVIK_NO_SUCH_VARIABLE}/types.xml", {}},       // stays unexpanded, so relative
        {"//server/share/types.xml", {}},                  // no such local file
    };
    for (const Case& c : cases) {
        ClearConfiguration();
        Configure(CommonConfigurationDataManager::kCommonSet, {{"CustomMediaTypesSource", c.value}});
        // Defaults are included here, so a rejected source is shown to leave no entry of any sort,
        // not even a default one.
        EXPECT_EQ(Describe(Map()), c.entries) << c.value;
    }
}

// Covers LDAP keys that are present while LDAPPrinting itself is not configured. The defaults are
// then added without regard to which keys were given, unlike in the next test.
TEST_F(CommonFeatureConfig, LdapKeysWithoutLdapPrintingGetEveryDefault)
{
    // The two items differ in their flag on purpose. The host has flag 0, so it stays beside the
    // empty default host as a separate entry. The root has flag 1, the same as the defaults, so
    // both fall on one entry.
    Configure(CommonConfigurationDataManager::kCommonSet,
              {{"LDAPPrimaryHost", "ldap.example.test", "EnforcedSetting", 0}, {"LDAPRoot", "dc=example", "", 1}});
    const std::vector<std::string> expected = {
        "2 1 tkdv-ldap-print-col/ldap-primary-host \"ldap.example.test\" !2",
        // The configured root shared the defaults' flag: its default replaced it.
        "2 1 tkdv-ldap-print-col/ldap-search-root \"\" (default)",
        "2 1029 false (default)",
        "2 1045 option 11017 (default)",
        "2 1027 option 10996 (default)",
        "2 1028 option 10962 (default)",
        "2 1 tkdv-ldap-print-col/ldap-primary-host \"\" (default)",
        "2 1 tkdv-ldap-print-col/ldap-backup-host \"\" (default)",
        "2 1 tkdv-ldap-print-col/ldap-login-name \"\" (default)",
        "2 1 tkdv-ldap-print-col/ldap-email-address \"\" (default)",
        "2 1 tkdv-ldap-print-col/ldap-primary-port 636 (default)",
        "2 1 tkdv-ldap-print-col/ldap-backup-port 636 (default)",
    };
    // The order is checked too: the replaced root keeps its second place, since an entry is
    // overwritten where it stands and not moved to the end.
    EXPECT_EQ(Describe(Map()), expected);
}

TEST_F(CommonFeatureConfig, WithLdapPrintingOnlyTheKeysNotGivenGetDefaults)
{
    struct Case {
        std::vector<Item> items;
        std::vector<std::string> entries;
    };
    // In the first case nine keys are given, so of the LDAP defaults only those for authentication
    // (1045) and prompt (1027) remain, which makes eleven lines. No second, empty host or port may
    // appear beside the configured ones.
    const Case cases[] = {
        {{{"LDAPPrinting", "Enabled"},
          {"LDAPPrintingExpiration", "8Hours"},
          {"LDAPPrimaryHost", "ldap"},
          {"LDAPPrimaryPort", "389"},
          {"LDAPSecondaryHost", "ldap2"},
          {"LDAPSecondaryPort", "3268"},
          {"LDAPRoot", "dc=x"},
          {"LDAPReturn", "uid"},
          {"LDAPSearch", "mail"}},
         {"2 1029 true", "2 1028 option 10978", "2 1 tkdv-ldap-print-col/ldap-primary-host \"ldap\"",
          "2 1 tkdv-ldap-print-col/ldap-primary-port 389", "2 1 tkdv-ldap-print-col/ldap-backup-host \"ldap2\"",
          "2 1 tkdv-ldap-print-col/ldap-backup-port 3268", "2 1 tkdv-ldap-print-col/ldap-search-root \"dc=x\"",
          "2 1 tkdv-ldap-print-col/ldap-login-name \"uid\"", "2 1 tkdv-ldap-print-col/ldap-email-address \"mail\"",
          "2 1045 option 11017 (default)", "2 1027 option 10996 (default)"}},
        // Nothing of LDAP printing: no LDAP entry at all.
        {{{"JobType", "NormalPrintJobType"}}, {"1 36 option 7890"}},
    };
    for (const Case& c : cases) {
        ClearConfiguration();
        Configure(CommonConfigurationDataManager::kCommonSet, c.items);
        // The tables list entries in the order of the items, not of the result, so the comparison
        // below uses multisets. Unlike plain sets they still count duplicates, so an entry given
        // twice would fail.
        const std::vector<std::string> entries = Describe(Map());
        // Items come in the order of their keys' names.
        EXPECT_EQ(std::multiset<std::string>(entries.begin(), entries.end()),
                  std::multiset<std::string>(c.entries.begin(), c.entries.end()));
    }
}

TEST_F(CommonFeatureConfig, TheDefaultPrimaryPortIsProbedForAtThePrintersDirectory)
{
    // The standard ports and their order.
    EXPECT_EQ(LDAPPhonebook::GetProbedPorts(), (std::vector<std::int32_t>{389, 636, 3268, 3269}));

    // The fixture stored 636 for this user, and a stored port is used without probing. It has to
    // go before Map runs, or none of the ports below would be tried.
    User("PrinterDriver").DeleteUserValue(ldapphonebooktesting::LanFaxPreferencesKey(), "LDAP Port");
    ldapphonebooktesting::SetClientPolicy(Directory().CaFile());
    ldapphonebooktesting::StoreDirectorySettings(Directory().Port(), Directory().Port());
    Printer(CXString(kPrinterName)).SetCurrentPrinterIPOrHost(ldapphonebooktesting::kPort);
    const auto down = static_cast<std::int32_t>(tavik::peers::FreeLoopbackPort(false));
    const auto plain = static_cast<std::int32_t>(Directory().Port());
    const auto secure = static_cast<std::int32_t>(Directory().SecurePort());
    // The order carries the test: the first port does not answer, and both others would. Expecting
    // the secure one shows that probing passes over a dead port, keeps to the list order and stops
    // at the first answer.
    const ScopedProbedPorts ports({down, secure, plain});
    Configure(CommonConfigurationDataManager::kCommonSet, {{"LDAPPrinting", "Enabled"}});

    std::vector<std::string> entries = Describe(Map());
    // The first port that answers (LDAPS here) is the primary port, and
    // stored it is the backup port too.
    const std::vector<std::string> expectedPorts = {
        "2 1 tkdv-ldap-print-col/ldap-primary-port " + std::to_string(secure) + " (default)",
        "2 1 tkdv-ldap-print-col/ldap-backup-port " + std::to_string(secure) + " (default)",
    };
    // Stops the test here if there are fewer than two entries, because end() - 2 below would then
    // point before the beginning of the vector.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(entries.end() - 2, entries.end()), expectedPorts);
    // The probed port must also have been written back to the value deleted above. The fallback of
    // 0 cannot be mistaken for the expected port, so a missing value fails.
    EXPECT_EQ(User("PrinterDriver")
                  .GetUserDataLongFromRegistry(ldapphonebooktesting::LanFaxPreferencesKey(), "LDAP Port", 0),
              secure);
}

// Shows when the defaults for URL (1041), company code (1042) and timeout (1049) are added, which
// depends on CloudPrinting and on whether any of the three keys is configured.
TEST_F(CommonFeatureConfig, DisabledCloudPrintingGivesTheThreeDefaults)
{
    struct Case {
        std::vector<Item> items;
        std::vector<std::string> entries;
    };
    const std::vector<std::string> defaults = {"2 1041 \"\" (default)", "2 1042 \"\" (default)",
                                               "2 1049 30 (default)"};
    // When CloudPrinting is false, all three defaults are added even beside configured values, so
    // company code and timeout appear twice, once with each flag. Otherwise only the keys not
    // given are filled in: CompanyCode alone leaves URL and timeout. CloudPrinting enabled without
    // any of the three keys adds no defaults.
    const Case cases[] = {
        {{{"CloudPrinting", "Disabled"}, {"CompanyCode", "ACME"}, {"CloudTimeout", "10"}},
         {"2 1040 false", "2 1042 \"ACME\"", "2 1049 10", defaults[0], defaults[1], defaults[2]}},
        {{{"CloudPrinting", "Off"}}, {"2 1040 false", defaults[0], defaults[1], defaults[2]}},
        {{{"CloudPrinting", "Enabled"}, {"CompanyCode", "ACME"}},
         {"2 1040 true", "2 1042 \"ACME\"", defaults[0], defaults[2]}},
        {{{"CloudTimeout", "60"}}, {"2 1049 60", defaults[0], defaults[1]}},
        {{{"CloudPrinting", "Enabled"}}, {"2 1040 true"}},
    };
    for (const Case& c : cases) {
        ClearConfiguration();
        Configure(CommonConfigurationDataManager::kCommonSet, c.items);
        const std::vector<std::string> entries = Describe(Map());
        // Compared without regard to order but with duplicates counted, which matters because a
        // configured value and its default can both be expected.
        EXPECT_EQ(std::multiset<std::string>(entries.begin(), entries.end()),
                  std::multiset<std::string>(c.entries.begin(), c.entries.end()))
            << c.items.front().key << " = " << c.items.front().value;
    }
}

TEST_F(CommonFeatureConfig, TwoJobTypeKeysTurnTheListOnOnce)
{
    Configure(CommonConfigurationDataManager::kCommonSet,
              {{"SecurePrintJobType", "Enabled"}, {"HoldJobType", "Enabled"}, {"FaxJobType", "Disabled"}});
    // Keys are taken by name, so FaxJobType comes first and brings "2 781 true" right after its
    // own entry, although its value is false. The hold and secure print keys that follow do not
    // repeat it.
    EXPECT_EQ(Describe(Map()), (std::vector<std::string>{"2 787 false", "2 781 true", "2 794 true", "2 783 true"}));
}

TEST_F(CommonFeatureConfig, TheSecondSetOfModeTwoKeepsItsItemsAgainstPlainDefaults)
{
    // Both sets define JobType and Color with different values, so each expected line reveals
    // which set supplied it.
    Configure(CommonConfigurationDataManager::kMedSet,
              {{"JobType", "SavedJobType", "EnforcedSetting"}, {"Color", "Color"}});
    Configure(CommonConfigurationDataManager::kCommonSet,
              {{"JobType", "NormalPrintJobType", "Default"},
               {"Color", "Monochrome", "EnforcedDefault", 1},
               {"Staple", "OneStaple"}});
    struct Case {
        std::int32_t mode;
        std::vector<std::string> entries;
    };
    // In mode 2 the item of the second set wins against a common item with flag 0: JobType is
    // 7898, not 7890. It loses against a common item with flag 1: Color stays 5971 from the common
    // set. Staple exists only in the common set and is taken from there. Modes 1 and 3 ignore the
    // second set altogether.
    const Case cases[] = {
        {2,
         {"1 115 option 5971 !1 (default)", "1 673 option 6018 !1 (default)", "1 36 option 7898 !2",
          "1 144 list 6254"}},
        {3, {"1 115 option 5971 !1 (default)", "1 673 option 6018 !1 (default)", "1 36 option 7890", "1 144 list 6254"}},
        {1, {"1 115 option 5971 !1 (default)", "1 673 option 6018 !1 (default)", "1 36 option 7890", "1 144 list 6254"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(Map(c.mode)), c.entries) << c.mode;
    }
    // Without a second set, mode 2 takes the common items alone.
    RegistryKey(3, CommonConfigurationDataManager::kSettingsKey, KEY_ALL_ACCESS).DeleteKeyAndSubkeys("Med");
    // The expectation is that of mode 3, which uses the common set alone.
    EXPECT_EQ(Describe(Map(2)), cases[1].entries);
}

TEST_F(CommonFeatureConfig, NothingConfiguredAnswersFalseAndTheEntriesAreMappedOnce)
{
    for (const std::int32_t mode : {2, 3}) {
        CommonFeatureConfigMgr manager;
        manager.Initialize(nullptr, "Tavik Universal", kPrinterName, mode);
        // Starts with one element so that the size check can show that a false result leaves the
        // caller's vector as it was, neither cleared nor extended.
        std::vector<ConfigurationEntry> entries(1);
        EXPECT_FALSE(manager.MapConfigurationToFeatures(entries)) << mode;
        EXPECT_EQ(entries.size(), 1u);
        ConfigurationEntry entry;
        EXPECT_FALSE(manager.GetConfigurationEntry(36, entry));
    }
    // Without Initialize there is nothing to read.
    CommonFeatureConfigMgr bare;
    std::vector<ConfigurationEntry> none;
    EXPECT_FALSE(bare.MapConfigurationToFeatures(none));

    Configure(CommonConfigurationDataManager::kCommonSet, {{"JobType", "SecurePrintJobType", "EnforcedDefault"}});
    CommonFeatureConfigMgr manager;
    manager.Initialize(nullptr, "Tavik Universal", kPrinterName, 3);
    std::vector<ConfigurationEntry> first;
    ASSERT_TRUE(manager.MapConfigurationToFeatures(first));
    // Replaces the configuration behind the manager's back. The second call must still return the
    // SecurePrintJobType entry, because the manager already holds entries and does not read the
    // registry again.
    ClearConfiguration();
    Configure(CommonConfigurationDataManager::kCommonSet, {{"JobType", "HoldJobType"}});
    std::vector<ConfigurationEntry> second;
    ASSERT_TRUE(manager.MapConfigurationToFeatures(second));
    EXPECT_EQ(Describe(second), Describe(first));

    ConfigurationEntry entry;
    ASSERT_TRUE(manager.GetConfigurationEntry(36, entry));
    EXPECT_EQ(Describe(entry), "0 36 option 7891 !1");  // the scope is not copied
    // Feature 46 was not configured, so the lookup fails even though the manager does hold
    // entries.
    EXPECT_FALSE(manager.GetConfigurationEntry(46, entry));
}

// Fills a manager directly through its Add methods, without Initialize, to show which entries are
// merged. A later entry with the same key overwrites the value and enforcement of the earlier one
// in its place.
TEST_F(CommonFeatureConfig, EntriesOfTheSameFlagPathAndFeatureAreOneEntry)
{
    CommonFeatureConfigMgr manager;
    // The next call repeats flag, path and feature with value 7891 and enforcement 2, so this 7890
    // must vanish and one line, "1 36 option 7891 !2", remain. The call after that differs only in
    // the source flag among the three and therefore stays a separate entry.
    manager.AddFeatureEntry(false, 1, 36, CXString(), 2, static_cast<DataModelIds::tagValueEnum>(7890), false, 0,
                            CXString(), 0);
    manager.AddFeatureEntry(false, 1, 36, CXString(), 2, static_cast<DataModelIds::tagValueEnum>(7891), false, 2,
                            CXString(), 0);
    manager.AddFeatureEntry(true, 1, 36, CXString(), 2, static_cast<DataModelIds::tagValueEnum>(7893), false, 0,
                            CXString(), 0);
    // This entry and the next share feature 1, so the path alone keeps them apart. Without it in
    // the comparison, the LDAP settings would overwrite each other.
    manager.AddFeatureEntry(false, 2, 1, "tkdv-ldap-print-col/ldap-primary-host", 5, DataModelIds::VALUE_ENUM_UNSPECIFIED,
                            false, 0, "a", 0);
    manager.AddFeatureEntry(false, 2, 1, "tkdv-ldap-print-col/ldap-backup-host", 5, DataModelIds::VALUE_ENUM_UNSPECIFIED,
                            false, 0, "b", 0);
    const SettingIdentifier booklet(static_cast<DataModelIds::tagFeatureEnum>(926),
                                    static_cast<DataModelIds::tagFeatureEnum>(265));
    // Settings follow the same rule, with the identifier in place of the feature number: the
    // second call replaces 7836 by 7835 and sets enforcement 1.
    manager.AddSettingEntry(false, booklet, CXString(), static_cast<DataModelIds::tagValueEnum>(7836), 0);
    manager.AddSettingEntry(false, booklet, CXString(), static_cast<DataModelIds::tagValueEnum>(7835), 1);
    // Configured only to be ignored: a Staple line in the result would mean that the registry had
    // been read despite the entries already held.
    Configure(CommonConfigurationDataManager::kCommonSet, {{"Staple", "None"}});
    std::vector<ConfigurationEntry> entries;
    ASSERT_TRUE(manager.MapConfigurationToFeatures(entries));  // entries held already: no reading
    EXPECT_EQ(Describe(entries),
              (std::vector<std::string>{"1 36 option 7891 !2", "1 36 option 7893 (default)",
                                        "2 1 tkdv-ldap-print-col/ldap-primary-host \"a\"",
                                        "2 1 tkdv-ldap-print-col/ldap-backup-host \"b\"", "2 setting 265 option 7835 !1"}));
    // The same path that the key table expects for a configured LDAPSearch.
    EXPECT_EQ(CommonFeatureConfigMgr::GetLdapSettingPath(static_cast<DataModelIds::tagFeatureEnum>(397)),
              CXString("tkdv-ldap-print-col/ldap-email-address"));
}

TEST_F(CommonFeatureConfig, EnforcementTexts)
{
    // Only the two exact spellings give a nonzero result. Letter case counts, and any other text
    // in the table, the empty one included, means not enforced.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"EnforcedDefault", 1}, {"EnforcedSetting", 2}, {"Default", 0}, {"enforcedsetting", 0}, {"", 0},
    };
    for (const auto& [text, enforcement] : cases) {
        EXPECT_EQ(CommonFeatureConfigMgr::GetEnforcement(text), enforcement) << text;
    }
}

TEST_F(CommonFeatureConfig, CommunityNamesNeverReachTheTrace)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it must be removed before that vector
    // goes out of scope; otherwise a later trace line would write to a destroyed object.
    TavikTrace::SetSink([&lines](const std::string& line) { lines.push_back(line); });
    Configure(CommonConfigurationDataManager::kCommonSet,
              {{"ReadCommunityName", "read-secret-1234"}, {"WriteCommunityName", "write-secret-5678"},
               {"LDAPPrinting", "Enabled"}});
    const std::vector<ConfigurationEntry> entries = Map();
    TavikTrace::SetSink(nullptr);
    // Two community names, LDAPPrinting and its ten defaults make 13. The count shows that the
    // names were really mapped, so their absence from the trace is not due to their never having
    // been read.
    EXPECT_EQ(entries.size(), 13u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

TEST_F(CommonFeatureConfig, ColourEffectsAreEnforcedOnlyByAnEnforcedSetting)
{
    struct Case {
        std::vector<Item> items;
        bool enforced;
    };
    // Only the Color key with EnforcedSetting counts. An EnforcedDefault on Color is not enough,
    // nor is an EnforcedSetting on another key such as JobType.
    const Case cases[] = {
        {{}, false},
        {{{"Color", "Monochrome", "EnforcedSetting"}}, true},
        {{{"Color", "Color", "EnforcedDefault"}}, false},
        {{{"Color", "Color"}}, false},
        {{{"JobType", "SecurePrintJobType", "EnforcedSetting"}}, false},
    };
    for (const Case& c : cases) {
        ClearConfiguration();
        Configure(CommonConfigurationDataManager::kCommonSet, c.items);
        // Takes the same driver name, printer and mode that Map passes to Initialize, so both look
        // at the same configuration. The label tests for an empty item list first, because front()
        // on an empty vector is undefined.
        EXPECT_EQ(SavedSettingsMgr::DoesColorEffectsEnforcedSettingsInXML(nullptr, "Tavik Universal", kPrinterName, 3),
                  c.enforced)
            << (c.items.empty() ? "nothing" : c.items.front().key);
    }
    // The loop clears only before each case, so the items of the last one are removed here.
    ClearConfiguration();
}

}  // namespace commonfeatureconfigmgr_test
