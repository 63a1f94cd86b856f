#include <gtest/gtest.h>

#include "tavik/testsupport.h"

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"
#include "win/statedatabase.h"

namespace registrykey_test {

using tavik::test::ScopedEnvironment;

// Every test runs against a state folder of its own.
using RegistryKeyTest = tavik::test::StateRootTest;

constexpr std::int32_t kMachineSettings = 3;
constexpr std::int32_t kUserDriverSettings = 8;
constexpr std::int32_t kOtherUserRoot = 9;
constexpr std::int32_t kClassesRoot = 10;
constexpr std::int32_t kMachineSoftware = 12;

ByteBuffer Bytes(const std::vector<std::uint8_t>& bytes) { return ByteBuffer(bytes.data(), bytes.size()); }

TEST_F(RegistryKeyTest, ValuesRoundTrip)
{
    RegistryKey key(kMachineSettings, "Software\\Tavik", KEY_ALL_ACCESS, true);
    ASSERT_TRUE(key.IsOpen());
    for (const std::int32_t value : {0, 1, -1, INT32_MIN, INT32_MAX}) {
        key.SetLongValue("Long", value);
        EXPECT_EQ(key.GetLongValue("Long", 99), value);
    }
    for (const bool value : {true, false}) {
        key.SetBooleanValue("Flag", value);
        EXPECT_EQ(key.GetBooleanValue("Flag", !value), value);
    }
    key.SetLongValue("Flag", 7);
    EXPECT_TRUE(key.GetBooleanValue("Flag", false));
    for (const CXString& text : {CXString(), CXString(u"A4 \u00e9 \U0001F5A8")}) {
        key.SetStringValue("Text", text);
        EXPECT_EQ(key.GetStringValue("Text", "default"), text);
    }
    key.SetStringValue("", "the default value");
    EXPECT_EQ(key.GetStringValue("", "none"), CXString("the default value"));
    for (const ByteBuffer& bytes : {ByteBuffer(), Bytes({0, 255, 0}), ByteBuffer(4096)}) {
        key.SetBytesValue("Bytes", bytes);
        ByteBuffer out = Bytes({9, 9});
        EXPECT_TRUE(key.GetBytesValue("Bytes", out));
        EXPECT_EQ(out, bytes);
        EXPECT_EQ(out.getDword(), bytes.GetSize());
        EXPECT_TRUE(key.DoesValueExist("Bytes"));
    }
    ByteBuffer empty;
    key.SetBytesValue("Empty", empty);
    EXPECT_TRUE(key.DoesValueExist("Empty"));
    EXPECT_EQ(empty.getLpbyte(), nullptr);

    // Another object on the same key, with names in another letter case, sees the same values.
    const RegistryKey again(kMachineSettings, "SOFTWARE\\tavik\\", KEY_READ);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.GetStringValue("TEXT", "none"), CXString(u"A4 \u00e9 \U0001F5A8"));
    EXPECT_EQ(again.GetLongValue("long", 0), INT32_MAX);
}

TEST_F(RegistryKeyTest, MissingValuesAndValuesOfAnotherTypeGiveTheDefault)
{
    RegistryKey key(kMachineSoftware, "Typed", KEY_READ_WRITE, true);
    EXPECT_EQ(key.GetLongValue("Missing", -5), -5);
    EXPECT_TRUE(key.GetBooleanValue("Missing", true));
    EXPECT_EQ(key.GetStringValue("Missing", "fallback"), CXString("fallback"));
    ByteBuffer out = Bytes({7});
    EXPECT_FALSE(key.GetBytesValue("Missing", out));
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_FALSE(key.DoesValueExist("Missing"));

    key.SetStringValue("Text", "12");
    key.SetLongValue("Long", 12);
    key.SetBytesValue("Bytes", Bytes({1, 0, 0, 0}));
    EXPECT_EQ(key.GetLongValue("Text", -1), -1);
    EXPECT_EQ(key.GetLongValue("Bytes", -1), -1);
    EXPECT_FALSE(key.GetBooleanValue("Bytes", false));
    EXPECT_EQ(key.GetStringValue("Long", "none"), CXString("none"));
    out = Bytes({7});
    EXPECT_FALSE(key.GetBytesValue("Long", out));
    EXPECT_EQ(out.GetSize(), 0u);
}

TEST_F(RegistryKeyTest, AKeyThatDoesNotExistIsNotOpenAndRefusesWrites)
{
    RegistryKey notCreated(kMachineSettings, "Missing\\Key", KEY_ALL_ACCESS);
    RegistryKey readOnlyCreate(kMachineSettings, "Missing\\Key", KEY_READ, true);  // read access creates nothing
    RegistryKey defaulted;
    for (RegistryKey* key : {&notCreated, &readOnlyCreate, &defaulted}) {
        EXPECT_FALSE(key->IsOpen());
        EXPECT_EQ(key->GetLongValue("Long", 3), 3);
        EXPECT_TRUE(key->GetBooleanValue("Flag", true));
        EXPECT_EQ(key->GetStringValue("Text", "d"), CXString("d"));
        ByteBuffer out = Bytes({1});
        EXPECT_FALSE(key->GetBytesValue("Bytes", out));
        EXPECT_EQ(out.GetSize(), 0u);
        EXPECT_FALSE(key->DoesValueExist("Long"));
        EXPECT_TRUE(key->EnumValueNames().empty());
        EXPECT_TRUE(key->EnumSubKeyNames().empty());
        EXPECT_THROW(key->SetLongValue("Long", 1), ExceptionRegistryRequest);
        EXPECT_THROW(key->SetBooleanValue("Flag", true), ExceptionRegistryRequest);
        EXPECT_THROW(key->SetStringValue("Text", "x"), ExceptionRegistryRequest);
        EXPECT_THROW(key->SetBytesValue("Bytes", ByteBuffer()), ExceptionRegistryRequest);
        EXPECT_THROW(key->DeleteValue("Long"), ExceptionRegistryRequest);
        EXPECT_THROW(key->RenameValue("Long", "Other"), ExceptionRegistryRequest);
        EXPECT_THROW(key->DeleteKeyAndSubkeys("Sub"), ExceptionRegistryRequest);
    }
    EXPECT_FALSE(defaulted.OpenRegistryKey("", KEY_READ));
    EXPECT_FALSE(defaulted.CreateRegistryKey("Any", KEY_ALL_ACCESS));
    EXPECT_FALSE(RegistryKey(kMachineSettings, "Missing", KEY_READ).IsOpen());  // nothing was created on the way
}

TEST_F(RegistryKeyTest, AReadOnlyKeyReadsButRefusesWrites)
{
    RegistryKey writer(kUserDriverSettings, "Walkup", KEY_READ_WRITE, true);
    writer.SetStringValue("LastChosenModel", "Model 7");
    writer.SetLongValue("Count", 2);
    RegistryKey(kUserDriverSettings, "Walkup\\Sub", KEY_WRITE, true);

    RegistryKey reader(kUserDriverSettings, "Walkup", KEY_READ, true);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetStringValue("LastChosenModel", ""), CXString("Model 7"));
    EXPECT_THROW(reader.SetStringValue("LastChosenModel", "Other"), ExceptionRegistryRequest);
    EXPECT_THROW(reader.SetLongValue("Count", 3), ExceptionRegistryRequest);
    EXPECT_THROW(reader.DeleteValue("Count"), ExceptionRegistryRequest);
    EXPECT_THROW(reader.RenameValue("Count", "Total"), ExceptionRegistryRequest);
    EXPECT_THROW(reader.DeleteKeyAndSubkeys("Sub"), ExceptionRegistryRequest);
    EXPECT_EQ(writer.GetStringValue("LastChosenModel", ""), CXString("Model 7"));
    EXPECT_EQ(writer.EnumValueNames(), (std::vector<CXString>{"Count", "LastChosenModel"}));
    EXPECT_TRUE(RegistryKey(kUserDriverSettings, "Walkup\\Sub", KEY_READ).IsOpen());
    // Sub-keys list on a read-only key too, only the immediate ones, letter case kept.
    RegistryKey(kUserDriverSettings, "Walkup\\alpha\\Deeper", KEY_WRITE, true);
    EXPECT_EQ(reader.EnumSubKeyNames(), (std::vector<CXString>{"alpha", "Sub"}));

    // Reopening with write access lifts the refusal.
    ASSERT_TRUE(reader.OpenRegistryKey("Walkup", KEY_ALL_ACCESS));
    reader.SetLongValue("Count", 3);
    EXPECT_EQ(writer.GetLongValue("Count", 0), 3);
}

TEST_F(RegistryKeyTest, RootsAreSeparateHives)
{
    const std::int32_t roots[] = {kMachineSettings, kUserDriverSettings, kOtherUserRoot, kClassesRoot,
                                  kMachineSoftware};
    for (const std::int32_t root : roots) {
        RegistryKey(root, "Shared", KEY_WRITE, true).SetLongValue("Root", root);
    }
    for (const std::int32_t root : roots) {
        EXPECT_EQ(RegistryKey(root, "Shared", KEY_READ).GetLongValue("Root", 0), root) << root;
    }
    // The per-user store of the same user is another hive again.
    EXPECT_EQ(User("PrinterDriver").GetUserDataLongFromRegistry("Shared", "Root", -1), -1);

    // The per-user roots are the running user's own hives, which every process of that user shares.
    const StateDatabase database;
    const std::string uid = std::to_string(::getuid());
    for (const std::int32_t root : {kUserDriverSettings, kOtherUserRoot}) {
        const auto value = database.ReadValue("user:" + uid + "/root" + std::to_string(root), "Shared", "Root");
        ASSERT_TRUE(value.has_value()) << root;
        EXPECT_EQ(value->AsDword(), static_cast<std::uint32_t>(root));
    }

    EXPECT_THROW(RegistryKey(0, "", KEY_READ), ExceptionRegistryRequest);
    EXPECT_THROW(RegistryKey(4, "Shared", KEY_READ), ExceptionRegistryRequest);
}

TEST_F(RegistryKeyTest, OpenAndCreateRegistryKeyWorkBelowTheSameRoot)
{
    RegistryKey(kMachineSettings, "DovoVivDebugConfig", KEY_WRITE, true).SetBooleanValue("SleepForDebugging", true);

    RegistryKey key(kMachineSettings, "", KEY_READ);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_TRUE(key.OpenRegistryKey("DovoVivDebugConfig", KEY_READ));
    EXPECT_TRUE(key.GetBooleanValue("SleepForDebugging", false));
    // Paths are relative to the root, not to the key opened before.
    EXPECT_TRUE(key.OpenRegistryKey("dovovivdebugconfig", KEY_READ));
    EXPECT_FALSE(key.OpenRegistryKey("DovoVivDebugConfig\\Deeper", KEY_READ));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.GetBooleanValue("SleepForDebugging", false));
    EXPECT_FALSE(RegistryKey(kClassesRoot, "", KEY_READ).OpenRegistryKey("DovoVivDebugConfig", KEY_READ));

    EXPECT_FALSE(key.CreateRegistryKey(".tkb", KEY_READ));
    EXPECT_FALSE(key.IsOpen());
    ASSERT_TRUE(key.CreateRegistryKey(".tkb\\shell\\open\\command", KEY_WRITE));
    key.SetStringValue("", "editor -f \"%1\"");
    EXPECT_TRUE(RegistryKey(kMachineSettings, ".tkb\\shell", KEY_READ).IsOpen());
    EXPECT_EQ(RegistryKey(kMachineSettings, ".tkb\\shell\\open\\command", KEY_READ).GetStringValue("", ""),
              CXString("editor -f \"%1\""));
    EXPECT_TRUE(key.CreateRegistryKey(".tkb", KEY_WRITE));  // an existing key opens
}

TEST_F(RegistryKeyTest, CopiesNameTheSameKey)
{
    RegistryKey key(kOtherUserRoot, "Copied", KEY_ALL_ACCESS, true);
    RegistryKey copy = key;
    copy.SetLongValue("Value", 5);
    EXPECT_EQ(key.GetLongValue("Value", 0), 5);
    RegistryKey moved = std::move(copy);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.GetLongValue("Value", 0), 5);
    key = RegistryKey();
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(moved.GetLongValue("Value", 0), 5);
}

TEST_F(RegistryKeyTest, EnumValueNamesListsTheKeysOwnValuesSorted)
{
    RegistryKey key(kUserDriverSettings, "NamedSettings\\Product", KEY_ALL_ACCESS, true);
    EXPECT_TRUE(key.EnumValueNames().empty());
    key.SetBytesValue("zeta", Bytes({1}));
    key.SetLongValue("Alpha", 1);
    key.SetStringValue("beta", "b");
    RegistryKey(kUserDriverSettings, "NamedSettings\\Product\\Child", KEY_WRITE, true).SetLongValue("Gamma", 1);
    RegistryKey(kUserDriverSettings, "NamedSettings", KEY_WRITE).SetLongValue("Delta", 1);
    EXPECT_EQ(key.EnumValueNames(), (std::vector<CXString>{"Alpha", "beta", "zeta"}));
}

TEST_F(RegistryKeyTest, RenameValueKeepsTypeAndData)
{
    RegistryKey key(kUserDriverSettings, "NamedSettings\\Product", KEY_ALL_ACCESS, true);
    key.SetBytesValue("Old", Bytes({1, 2, 3}));
    key.SetLongValue("Number", 42);
    key.SetStringValue("Taken", "replaced");

    EXPECT_TRUE(key.RenameValue("old", "New"));
    EXPECT_FALSE(key.DoesValueExist("Old"));
    ByteBuffer out;
    EXPECT_TRUE(key.GetBytesValue("New", out));
    EXPECT_EQ(out, Bytes({1, 2, 3}));

    EXPECT_TRUE(key.RenameValue("Number", "Taken"));  // replaces the value of that name
    EXPECT_EQ(key.GetLongValue("Taken", 0), 42);
    EXPECT_EQ(key.GetStringValue("Taken", "none"), CXString("none"));

    EXPECT_TRUE(key.RenameValue("Taken", "TAKEN"));  // only the letter case changes
    EXPECT_EQ(key.GetLongValue("taken", 0), 42);
    EXPECT_EQ(key.EnumValueNames(), (std::vector<CXString>{"New", "TAKEN"}));

    EXPECT_FALSE(key.RenameValue("Missing", "Other"));
    EXPECT_FALSE(key.DoesValueExist("Other"));
    EXPECT_TRUE(key.DeleteValue("New"));
    EXPECT_FALSE(key.DeleteValue("New"));
    EXPECT_EQ(key.EnumValueNames(), (std::vector<CXString>{"TAKEN"}));
}

TEST_F(RegistryKeyTest, DeleteKeyAndSubkeysRemovesOnlyTheSubtreeBelowThisKey)
{
    RegistryKey(kMachineSettings, "PhoneBookAppHelpPath\\Inner\\Deep", KEY_WRITE, true).SetLongValue("V", 1);
    RegistryKey(kMachineSettings, "PhoneBookAppHelpPath\\Keep", KEY_WRITE, true).SetLongValue("V", 2);
    RegistryKey(kMachineSettings, "PhoneBookAppHelpPathX", KEY_WRITE, true).SetLongValue("V", 3);
    RegistryKey key(kMachineSettings, "PhoneBookAppHelpPath", KEY_WRITE);
    ASSERT_TRUE(key.IsOpen());
    key.SetStringValue("HelpPath", "help.chm");

    for (const char* refused : {"", "\\", "\\\\\\"}) {
        EXPECT_FALSE(key.DeleteKeyAndSubkeys(refused)) << refused;
    }
    EXPECT_EQ(key.GetStringValue("HelpPath", ""), CXString("help.chm"));

    EXPECT_TRUE(key.DeleteKeyAndSubkeys("\\inner\\"));
    EXPECT_FALSE(key.DeleteKeyAndSubkeys("Inner"));
    EXPECT_FALSE(RegistryKey(kMachineSettings, "PhoneBookAppHelpPath\\Inner\\Deep", KEY_READ).IsOpen());
    EXPECT_FALSE(RegistryKey(kMachineSettings, "PhoneBookAppHelpPath\\Inner", KEY_READ).IsOpen());
    EXPECT_EQ(RegistryKey(kMachineSettings, "PhoneBookAppHelpPath\\Keep", KEY_READ).GetLongValue("V", 0), 2);
    EXPECT_EQ(RegistryKey(kMachineSettings, "PhoneBookAppHelpPathX", KEY_READ).GetLongValue("V", 0), 3);
    EXPECT_EQ(key.GetStringValue("HelpPath", ""), CXString("help.chm"));

    // From the root, a whole top-level key goes; a key object left on it then refuses writes.
    RegistryKey root(kMachineSettings, "", KEY_ALL_ACCESS);
    EXPECT_TRUE(root.DeleteKeyAndSubkeys("PhoneBookAppHelpPath"));
    EXPECT_FALSE(key.DoesValueExist("HelpPath"));
    EXPECT_THROW(key.SetStringValue("HelpPath", "again"), ExceptionRegistryRequest);
    EXPECT_FALSE(RegistryKey(kMachineSettings, "PhoneBookAppHelpPath", KEY_READ).IsOpen());
    EXPECT_TRUE(RegistryKey(kMachineSettings, "PhoneBookAppHelpPathX", KEY_READ).IsOpen());
}

TEST_F(RegistryKeyTest, MalformedPathsAndNamesThrowExceptionRegistryRequest)
{
    const CXString badPaths[] = {"A\\\\B", "\\A\\\\\\B\\", CXString(std::u16string(u"A\0B", 3))};
    for (const CXString& path : badPaths) {
        EXPECT_THROW(RegistryKey(kMachineSettings, path, KEY_ALL_ACCESS, true), ExceptionRegistryRequest)
            << path.ToUtf8();
        RegistryKey key(kMachineSettings, "Good", KEY_ALL_ACCESS, true);
        EXPECT_THROW(key.OpenRegistryKey(path, KEY_READ), ExceptionRegistryRequest) << path.ToUtf8();
        EXPECT_TRUE(key.IsOpen());  // a refused path leaves the key as it was
        EXPECT_THROW(key.CreateRegistryKey(path, KEY_WRITE), ExceptionRegistryRequest) << path.ToUtf8();
        EXPECT_THROW(key.DeleteKeyAndSubkeys(path), ExceptionRegistryRequest) << path.ToUtf8();
    }
    EXPECT_FALSE(RegistryKey(kMachineSettings, "A", KEY_READ).IsOpen());

    RegistryKey key(kMachineSettings, "Good", KEY_ALL_ACCESS);
    const CXString zeroName(std::u16string(u"Na\0me", 5));
    EXPECT_THROW(key.SetLongValue(zeroName, 1), ExceptionRegistryRequest);
    EXPECT_THROW(key.GetLongValue(zeroName, 1), ExceptionRegistryRequest);
    try {
        key.OpenRegistryKey("Forms\\\\Letter", KEY_READ);
        FAIL() << "no exception";
    } catch (const ExceptionRegistryRequest& e) {
        EXPECT_EQ(e.GetMethod(), CXString("RegistryKey::OpenRegistryKey"));
        EXPECT_EQ(e.GetSourceFile(), CXString("toolbelt/registrykey"));
        EXPECT_NE(e.GetMessage().Find("empty key name"), -1) << e.GetMessage().ToUtf8();
    }
    ScopedEnvironment relative("TAVIK_ROOT", "not/absolute");
    EXPECT_THROW(RegistryKey(kMachineSettings, "", KEY_READ), ExceptionRegistryRequest);
}

TEST_F(RegistryKeyTest, NamesAreStoredAsData)
{
    RegistryKey key(kClassesRoot, "Plain", KEY_ALL_ACCESS, true);
    key.SetLongValue("Secret", 7);
    const std::vector<CXString> names{"it's", "say \"hi\"", "100%", "a;b", "_", "' OR 1=1 --",
                                      "x'); DROP TABLE registry_value; --"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        RegistryKey odd(kClassesRoot, CXString("Odd\\") + names[i], KEY_ALL_ACCESS, true);
        odd.SetLongValue(names[i], static_cast<std::int32_t>(i + 1));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(RegistryKey(kClassesRoot, CXString("Odd\\") + names[i], KEY_READ).GetLongValue(names[i], 0),
                  static_cast<std::int32_t>(i + 1))
            << names[i].ToUtf8();
        EXPECT_FALSE(key.DoesValueExist(names[i])) << names[i].ToUtf8();
    }
    EXPECT_EQ(key.EnumValueNames(), std::vector<CXString>{"Secret"});
}

}  // namespace registrykey_test
