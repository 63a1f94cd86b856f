// The LAN fax defaults, the user's fax preferences loaded into the current
// settings, and each preference stored as soon as it changes.
#include <gtest/gtest.h>

#include <string>

#include "lanfaxtesting.h"
#include "tavik/testsupport.h"
#include "toolbelt/operatingsystem.h"

namespace lanfaxverticalfeaturedefaults_test {

using namespace lanfaxtesting;

const SettingIdentifier kCoverSheet(lfx::kFaxOutCol, lfx::kCoverSheetCol);

SettingIdentifier Cover(tagFeatureEnum leaf)
{
    return SettingIdentifier(kCoverSheet, leaf);
}

SettingIdentifier Directory(tagFeatureEnum leaf)
{
    return SettingIdentifier(lfx::kLdapCol, leaf);
}

class LanFaxDefaultsTest : public tavik::test::StateRootTest {
protected:
    User m_user{"PrinterDriver"};
};

TEST_F(LanFaxDefaultsTest, TheDefaultsOfTheFaxSettings)
{
    struct Country {
        const char* locale;
        std::int32_t size;
        std::int32_t width;
        std::int32_t length;
    };
    for (const Country& country : {Country{"fr_FR.UTF-8", VAL_ISO_A4, 2100, 2970},
                                   Country{"en_US.UTF-8", VAL_NA_LETTER, 2159, 2794}}) {
        SCOPED_TRACE(country.locale);
        const tavik::test::ScopedEnvironment locale("LC_ALL", country.locale);
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        EXPECT_EQ(m.DefaultString(SettingIdentifier(lfx::kPasscode)), "");
        EXPECT_EQ(m.DefaultOptionOfList(Cover(lfx::kCoverSheetWatermark)),
                  m.Feature().GetNoneCoversheetWatermark().GetValueEnum());
        EXPECT_EQ(m.DefaultBoolean(SettingIdentifier(lfx::kDisableFaxOutputQuality)), 0);
        EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheet)), VAL_LANFAX_COVERSHEET_OFF);
        EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientInfo)),
                  VAL_LANFAX_RECIPIENTINFO_SHOW);
        EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kFaxOutCol, lfx::kSenderInfo)), VAL_LANFAX_SENDERINFO_SHOW);
        EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kDefaultPhonebookOptions)), 10432);
        EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kPhonebookOptions)), 10429);
        EXPECT_EQ(m.DefaultString(SettingIdentifier(lfx::kPersonalPhonebook)),
                  m_user.GetPersonalFolder().ToUtf8() + "/default.tkb2");
        EXPECT_EQ(m.DefaultString(SettingIdentifier(lfx::kSharedPhonebook)), "");
        // A new recipient starts without texts.
        const std::unique_ptr<SettingIdentifier> recipient = m.Model().GetDefaultSettings().GetAppropriateFeatureForDefaults(
            SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol));
        ASSERT_TRUE(recipient);
        EXPECT_EQ(m.DefaultString(SettingIdentifier(*recipient, lfx::kDestination)), "");
        EXPECT_EQ(m.DefaultString(SettingIdentifier(*recipient, lfx::kRecipientName)), "");
        // The cover sheet's size, in the country's paper, and in tenths of a
        // millimetre.
        EXPECT_EQ(m.DefaultOptionOfList(Cover(lfx::kCoverSheetMediaSize)), country.size);
        EXPECT_EQ(m.DefaultInteger(Cover(lfx::kCoverSheetMediaSizeX)), country.width);
        EXPECT_EQ(m.DefaultInteger(Cover(lfx::kCoverSheetMediaSizeY)), country.length);
        EXPECT_EQ(m.DefaultString(Cover(lfx::kCoverSheetNotes)), "");
        EXPECT_EQ(m.DefaultOptionOfList(Cover(lfx::kCoverSheetDrawMode)), VAL_BLENDED);
        EXPECT_EQ(m.DefaultOptionOfList(Cover(lfx::kCoverSheetWatermarkType)), VAL_WM_TYPE_NONE);
        // Both directory ports are the standard one.
        EXPECT_EQ(m.DefaultInteger(Directory(lfx::kLdapPrimaryPort)), 389);
        EXPECT_EQ(m.DefaultInteger(Directory(lfx::kLdapBackupPort)), 389);
        EXPECT_EQ(m.DefaultOptionOfList(Directory(lfx::kLdapServerType)), VAL_LDAP_SERVER_TYPE_OTHER);
        EXPECT_EQ(m.DefaultString(Directory(lfx::kLdapFaxNumber)), "");
        EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kLdapStatus)), VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
        // The cover sheet's size follows its option.
        m.Model().GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).SetIsSpecified(true);
        m.SetOption(Cover(lfx::kCoverSheetMediaSize), VAL_NA_LETTER);
        EXPECT_EQ(m.Integer(Cover(lfx::kCoverSheetMediaSizeX)), 2159);
        EXPECT_EQ(m.Integer(Cover(lfx::kCoverSheetMediaSizeY)), 2794);
    }
}

TEST_F(LanFaxDefaultsTest, ADeviceWithoutTheDirectoryStatusGetsNoDefaultOfIt)
{
    ListProductId(ProductIdLists::kLanFaxNoLdap, "plain-1");
    FaxModelOptions options = FamilyModel(VAL_TKDV_HALCYON, "plain-1");
    options.device.withheld = {lfx::kLdapStatus};
    FaxModel m(options);
    EXPECT_FALSE(m.Supported(SettingIdentifier(lfx::kLdapStatus)));
    EXPECT_EQ(m.DefaultOptionOfList(SettingIdentifier(lfx::kLdapStatus)), VALUE_ENUM_UNSPECIFIED);
}

TEST_F(LanFaxDefaultsTest, AFirstTimeUsersPreferences)
{
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kAddDuplicatePrompt)));
    EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kRemoveRecipientPrompt)));
    EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kPersistRecipients)));
    EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kPersistNotes)));
    EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kPersistEmail)));
    EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kFaxOutCol, lfx::kFirstTime)));
    EXPECT_EQ(m.String(SettingIdentifier(lfx::kSharedPhonebook)), "");
    EXPECT_EQ(m.Option(SettingIdentifier(lfx::kDefaultPhonebookOptions)), 10432);
}

TEST_F(LanFaxDefaultsTest, TheUsersStoredPreferences)
{
    struct Stored {
        const char* book;
        std::int32_t expected;
    };
    for (const Stored& stored : {Stored{"tkdv-priv-ui-default-phonebook-shared", 10433},
                                 Stored{"no-such-phone-book", 10432}, Stored{"", 10432}}) {
        SCOPED_TRACE(stored.book);
        m_user.StoreUserDataStringInRegistry(PreferencesKey(), "DefaultPhonebookOptions", CXString(stored.book));
        m_user.StoreUserDataStringInRegistry(PreferencesKey(), "SharedPhonebook", CXString("/srv/fax/shared.tkb2"));
        m_user.StoreUserDataStringInRegistry(PreferencesKey(), "XFaxPersonalPhonebook2", CXString("/home/me/mine.tkb2"));
        for (const char* name : {"AddDupRecPrompt", "RemoveRecPrompt", "FirstTime"}) {
            m_user.StoreUserDataBooleanInRegistry(PreferencesKey(), name, false);
        }
        for (const char* name : {"PersistRecipients", "PersistCoversheetNotes", "PersistConfirmationEmail"}) {
            m_user.StoreUserDataBooleanInRegistry(PreferencesKey(), name, true);
        }
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        EXPECT_EQ(m.Option(SettingIdentifier(lfx::kDefaultPhonebookOptions)), stored.expected);
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kSharedPhonebook)), "/srv/fax/shared.tkb2");
        EXPECT_EQ(m.DefaultString(SettingIdentifier(lfx::kPersonalPhonebook)), "/home/me/mine.tkb2");
        EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kAddDuplicatePrompt)));
        EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kRemoveRecipientPrompt)));
        EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kFaxOutCol, lfx::kFirstTime)));
        EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kPersistRecipients)));
        EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kPersistNotes)));
        EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kPersistEmail)));
    }
}

TEST_F(LanFaxDefaultsTest, EachPreferenceIsStoredWhenItChanges)
{
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.Model().GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).SetIsSpecified(true);
    struct Change {
        tagFeatureEnum parent;
        tagFeatureEnum leaf;
        const char* name;
    };
    for (const Change& c : {Change{lfx::kFaxOutCol, lfx::kFirstTime, "FirstTime"},
                            Change{FEATURE_ENUM_TKDV_JOB, lfx::kAddDuplicatePrompt, "AddDupRecPrompt"},
                            Change{FEATURE_ENUM_TKDV_JOB, lfx::kRemoveRecipientPrompt, "RemoveRecPrompt"}}) {
        const SettingIdentifier setting =
            c.parent == FEATURE_ENUM_TKDV_JOB ? SettingIdentifier(c.leaf) : SettingIdentifier(c.parent, c.leaf);
        m.SetBoolean(setting, false);
        EXPECT_FALSE(m_user.GetUserDataBooleanFromRegistry(PreferencesKey(), c.name, true)) << c.name;
    }
    for (const auto& [leaf, name] : {std::pair{lfx::kPersistRecipients, "PersistRecipients"},
                                     std::pair{lfx::kPersistNotes, "PersistCoversheetNotes"},
                                     std::pair{lfx::kPersistEmail, "PersistConfirmationEmail"}}) {
        m.SetBoolean(SettingIdentifier(leaf), true);
        EXPECT_TRUE(m_user.GetUserDataBooleanFromRegistry(PreferencesKey(), name, false)) << name;
    }
    m.SetString(SettingIdentifier(lfx::kPersonalPhonebook), CXString("/home/me/book.tkb2"));
    m.SetString(SettingIdentifier(lfx::kSharedPhonebook), CXString("/srv/shared.tkb2"));
    m.SetOption(SettingIdentifier(lfx::kDefaultPhonebookOptions), 10433);
    EXPECT_EQ(m_user.GetUserDataStringFromRegistry(PreferencesKey(), "XFaxPersonalPhonebook2", CXString()).ToUtf8(),
              "/home/me/book.tkb2");
    EXPECT_EQ(m_user.GetUserDataStringFromRegistry(PreferencesKey(), "SharedPhonebook", CXString()).ToUtf8(),
              "/srv/shared.tkb2");
    EXPECT_EQ(m_user.GetUserDataStringFromRegistry(PreferencesKey(), "DefaultPhonebookOptions", CXString()).ToUtf8(),
              "tkdv-priv-ui-default-phonebook-shared");
}

TEST_F(LanFaxDefaultsTest, WithoutWritesToTheUsersSettingsNothingIsStored)
{
    OperatingSystem::SetOkToWriteToHkcu(false);
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    OperatingSystem::SetOkToWriteToHkcu(true);
    m.SetBoolean(SettingIdentifier(lfx::kPersistRecipients), true);
    m.SetString(SettingIdentifier(lfx::kSharedPhonebook), CXString("/srv/shared.tkb2"));
    EXPECT_TRUE(m.Boolean(SettingIdentifier(lfx::kPersistRecipients)));
    EXPECT_FALSE(m_user.DoesUserKeyExist(PreferencesKey()));
}

TEST_F(LanFaxDefaultsTest, WithoutAPrinterNoPreferenceIsReadOrStored)
{
    // Stored at the store's root, where no printer's key is.
    m_user.StoreUserDataBooleanInRegistry(CXString(), "PersistRecipients", true);
    FaxModelOptions options = FamilyModel(VAL_TKDV_HALCYON);
    options.printerContext = false;
    FaxModel m(options);
    EXPECT_FALSE(m.Boolean(SettingIdentifier(lfx::kPersistRecipients)));
    m.SetBoolean(SettingIdentifier(lfx::kAddDuplicatePrompt), false);
    EXPECT_TRUE(m_user.GetUserDataBooleanFromRegistry(CXString(), "AddDupRecPrompt", true));
    EXPECT_TRUE(m.Feature().GetFaxDataFile().IsEmpty()) << "no printer, no data file";
}

}  // namespace lanfaxverticalfeaturedefaults_test
