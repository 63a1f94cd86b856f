/*
 * Checks where an LDAPPhonebook gets its settings and what its getters make of them. Settings come
 * either from the printer's store, read by the constructor that takes a port name or by
 * GetLDAPSettings, or from a data block handed to SetLDAPServerData. The tests share the store and
 * the user's preferences through the same printer and user names, so those that expect defaults
 * need both to be empty at their start.
 */
#include "lanfax/ldapphonebook/ldapphonebook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ldapphonebooktesting.h"
#include "toolbelt/textresourceloader.h"

namespace ldapphonebook_test {

using namespace ldapphonebooktesting;

TEST(LDAPPhonebookSettings, AreReadFromThePrintersLanFaxStore)
{
    StoreSetting("XLDAPPriHostName", "ldap.example.test");
    StoreSetting("XLDAPPriIP", "10.1.1.1");
    StoreSetting("XLDAPPriPort", 3268);
    StoreSetting("XLDAPBackHostName", "");
    StoreSetting("XLDAPBackIP", "10.1.1.2");
    StoreSetting("XLDAPBackPort", 636);
    StoreSetting("XLDAPServerType", 0);
    StoreSetting("XLDAPDirRoot", "dc=example,dc=test");
    // The order must match that of the getters in the array "read" below, since the two are
    // compared by index.
    const char* const attributes[] = {"XLDAPAttribLoginName", "XLDAPAttribName",    "XLDAPAttribEmail",
                                      "XLDAPAttribPhone",     "XLDAPAttribAddress", "XLDAPAttribOffice",
                                      "XLDAPAttribCity",      "XLDAPAttribState",   "XLDAPAttribZip",
                                      "XLDAPAttribCountry",   "XLDAPAttribFax"};
    for (const char* name : attributes) {
        // "XLDAPAttrib" has 11 characters, so "XLDAPAttribFax" is stored with the value "Fax". The
        // values all differ, which makes a mix-up of two fields visible.
        StoreSetting(name, CXString(name).Mid(11));  // the device writes "Email"; the reader asks for "EMail"
    }
    StoreSetting("XLANFaxMem", 42);

    const LDAPPhonebook phonebook(nullptr, kPrinter, kPort, 0);
    EXPECT_EQ(phonebook.GetHostName(), CXString("ldap.example.test"));
    EXPECT_EQ(phonebook.GetHostIP(), CXString("10.1.1.1"));
    EXPECT_EQ(phonebook.GetHostPort(), 3268u);
    EXPECT_EQ(phonebook.GetBackupHostName(), CXString());
    EXPECT_EQ(phonebook.GetBackupIP(), CXString("10.1.1.2"));
    EXPECT_EQ(phonebook.GetBackupPort(), 636u);
    EXPECT_EQ(phonebook.GetSearchDirectoryRoot(), CXString("dc=example,dc=test"));
    const CXString read[] = {phonebook.GetLoginNameField(),       phonebook.GetNameField(),
                             phonebook.GetEmailAddressField(),    phonebook.GetBusinessPhoneField(),
                             phonebook.GetBusinessAddressField(), phonebook.GetOfficeField(),
                             phonebook.GetCityField(),            phonebook.GetStateField(),
                             phonebook.GetZipCodeField(),         phonebook.GetCountryField(),
                             phonebook.GetInternetFaxField()};
    for (std::size_t i = 0; i < std::size(attributes); ++i) {
        EXPECT_EQ(read[i], CXString(attributes[i]).Mid(11)) << attributes[i];
    }
    EXPECT_EQ(phonebook.GetFaxMemory(), 42u);
    EXPECT_EQ(phonebook.GetAssociatedPrinter(), CXString(kPrinter));
    // With both a name and an address stored, the name wins; the backup has an empty name, so its
    // address is used.
    EXPECT_EQ(phonebook.GetHost(), CXString("ldap.example.test"));
    EXPECT_EQ(phonebook.GetBackupHost(), CXString("10.1.1.2"));
    EXPECT_EQ(phonebook.GetHostDisplayName(), CXString("ldap.example.test:3268"));
    EXPECT_EQ(phonebook.GetBackupHostDisplayName(), CXString("10.1.1.2:636"));
    EXPECT_EQ(phonebook.GetLDAPServerType(), static_cast<DataModelIds::tagValueEnum>(8252));
}

TEST(LDAPPhonebookSettings, AMissingStoreGivesTheDefaults)
{
    const LDAPPhonebook phonebook(nullptr, kPrinter, kPort, 0);
    // 389 stands in for a port that is not stored, for the primary and the backup server alike.
    EXPECT_EQ(phonebook.GetHostPort(), 389u);
    EXPECT_EQ(phonebook.GetBackupPort(), 389u);
    EXPECT_EQ(phonebook.GetLDAPServerType(), static_cast<DataModelIds::tagValueEnum>(8255));
    EXPECT_EQ(phonebook.GetNameField(), CXString());
    EXPECT_EQ(phonebook.GetFaxMemory(), 0u);
    // Neither host nor address: the display form says so.
    EXPECT_EQ(phonebook.GetHostDisplayName(), TextResourceLoader::LoadStringW(4554) + CXString(":389"));
    EXPECT_FALSE(TextResourceLoader::LoadStringW(4554).IsEmpty());

    // An object that was given no printer has no store to read, and the call reports that by
    // returning false.
    LDAPPhonebook noPrinter;
    EXPECT_FALSE(noPrinter.GetLDAPSettings());
}

TEST(LDAPPhonebookSettings, AStoredPortZeroIsReplacedByTheRememberedPort)
{
    StoreSetting("XLDAPPriPort", 0);
    StoreSetting("XLDAPBackPort", 0);
    // The port kept in the user's preferences replaces a stored 0 for both servers, so 636 is
    // expected twice.
    User("PrinterDriver").StoreUserDataLongInRegistry(LanFaxPreferencesKey(), "LDAP Port", 636);
    const LDAPPhonebook phonebook(nullptr, kPrinter, kPort, 0);
    EXPECT_EQ(phonebook.GetHostPort(), 636u);
    EXPECT_EQ(phonebook.GetBackupPort(), 636u);
}

TEST(LDAPPhonebookSettings, ServerTypesMapToValuesAndTexts)
{
    // The value and the text are looked up from the same type. Type 7 is outside the known range
    // and gets the same pair as 5, namely 8255 and 559.
    const struct {
        std::uint32_t type;
        std::int32_t value;
        std::uint32_t text;
    } cases[] = {{0, 8252, 3219}, {1, 8253, 359}, {2, 8251, 2778}, {3, 8254, 4131},
                 {4, 8250, 1090}, {5, 8255, 559}, {7, 8255, 559}};
    for (const auto& c : cases) {
        LDAPPhonebook phonebook;
        // Zero-initialised, so the pointers a test leaves out are null; they are taken as empty
        // texts.
        LDAPPhonebook::_XLDAPServerData data{};
        data.uiServerType = c.type;
        ASSERT_TRUE(phonebook.SetLDAPServerData(&data));
        EXPECT_EQ(phonebook.GetLDAPServerType(), static_cast<DataModelIds::tagValueEnum>(c.value)) << c.type;
        EXPECT_EQ(phonebook.GetLDAPServerTypeDisplay(), TextResourceLoader::LoadStringW(c.text)) << c.type;
        EXPECT_FALSE(phonebook.GetLDAPServerTypeDisplay().IsEmpty());
    }
}

TEST(LDAPPhonebookSettings, ServerDataChangesOnlyTheObject)
{
    StoreSetting("XLANFaxMem", 9);
    StoreSetting("XLDAPPriHostName", "stored.example.test");
    LDAPPhonebook phonebook(nullptr, kPrinter, kPort, 0);

    LDAPPhonebook::_XLDAPServerData data{};
    data.pPrimaryIP = u"192.0.2.1";
    // A port of 0 given this way stays 0, unlike a stored 0, which the remembered port replaces.
    data.uiPrimaryPort = 0;
    data.uiBackupPort = 3269;
    data.pNameAttribute = u"displayName";
    ASSERT_TRUE(phonebook.SetLDAPServerData(&data));
    // The block has no host name, and that clears the name read from the store; otherwise GetHost
    // would still prefer "stored.example.test" to the address.
    EXPECT_EQ(phonebook.GetHost(), CXString("192.0.2.1"));
    EXPECT_EQ(phonebook.GetHostPort(), 0u);
    EXPECT_EQ(phonebook.GetHostDisplayName(), CXString("192.0.2.1"));  // port 0: no suffix
    EXPECT_EQ(phonebook.GetBackupHostDisplayName(), TextResourceLoader::LoadStringW(4554) + CXString(":3269"));
    EXPECT_EQ(phonebook.GetNameField(), CXString("displayName"));
    // The fax memory is not part of the block, so the value read from the store survives.
    EXPECT_EQ(phonebook.GetFaxMemory(), 9u);
    // A second object reads the store again and still finds the old name, which shows that the
    // block was not written back.
    EXPECT_EQ(LDAPPhonebook(nullptr, kPrinter, kPort, 0).GetHostName(), CXString("stored.example.test"));

    // An empty block is valid input and clears the texts; only a null pointer is refused.
    const LDAPPhonebook::_XLDAPServerData empty{};
    ASSERT_TRUE(phonebook.SetLDAPServerData(&empty));
    EXPECT_EQ(phonebook.GetHost(), CXString());
    EXPECT_EQ(phonebook.GetNameField(), CXString());
    EXPECT_EQ(phonebook.GetFaxMemory(), 9u);
    EXPECT_FALSE(phonebook.SetLDAPServerData(nullptr));
}

TEST(LDAPPhonebookSettings, TheTwoArgumentObjectReadsNothingUntilAsked)
{
    StoreSetting("XLDAPPriIP", "10.1.1.1");
    LDAPPhonebook phonebook(nullptr, kPrinter);
    EXPECT_EQ(phonebook.GetHostIP(), CXString());
    // 0 means that nothing was read yet: a read of an empty store would have given 389, as it does
    // below.
    EXPECT_EQ(phonebook.GetHostPort(), 0u);
    // Without a port name it reads the printer's store of no port, which is empty.
    EXPECT_TRUE(phonebook.GetLDAPSettings());
    EXPECT_EQ(phonebook.GetHostIP(), CXString());
    EXPECT_EQ(phonebook.GetHostPort(), 389u);
    // With the port name known, the next read finds the printer's real store and the address in
    // it.
    phonebook.Initialize(nullptr, kPrinter, kPort);
    EXPECT_TRUE(phonebook.GetLDAPSettings());
    EXPECT_EQ(phonebook.GetHostIP(), CXString("10.1.1.1"));
}

TEST(LDAPPhonebookSettings, APersonalPhoneBookRaisesTheSearchLimit)
{
    // This holds only while the personal folder has no default.tkb2, so the check must come before
    // the file is written.
    EXPECT_EQ(LDAPPhonebook().GetMaxLDAPSearchResults(), 1000);
    const std::filesystem::path folder = User("PrinterDriver").GetPersonalFolder().ToUtf8();
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next check. Its content is no real phone book: that the file exists is enough to raise
    // the limit.
    std::ofstream(folder / "default.tkb2") << "phone book";
    EXPECT_EQ(LDAPPhonebook().GetMaxLDAPSearchResults(), 2500);
}

}  // namespace ldapphonebook_test
