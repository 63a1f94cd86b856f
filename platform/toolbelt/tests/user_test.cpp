/*
 * Exercises the per-user store of typed values, and the folders, names and logon time that belong
 * to the user. Most tests write through one User object and read back through it or another on the
 * same store. Where a second process is needed, the test program starts itself again with a role
 * in an environment variable, and UserStoreChild plays that role against the state folder it
 * inherits. The child reports through its exit code, so the parent waits for it before it reads
 * what the child stored.
 */
#include <gtest/gtest.h>

#include "tavik/childprocess.h"
#include "tavik/testsupport.h"

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolbelt/exceptions.h"
#include "toolbelt/user.h"
#include "win/processclock.h"

namespace user_test {

namespace fs = std::filesystem;

const char* const kStore = "PrinterDriver";
const char* const kRoleVariable = "TAVIK_USER_TEST_ROLE";
constexpr int kIncrementsPerProcess = 500;

using tavik::test::ScopedEnvironment;

// Every test runs against a state folder of its own; child processes inherit it.
using UserStoreTest = tavik::test::StateRootTest;

// Starts this test program again, running only UserStoreChild with the given role.
pid_t SpawnChild(const std::string& role)
{
    // The variable must be set for the child alone. With it the child's test plays the role;
    // without it the same test skips itself.
    return tavik::test::SpawnThisProgram("UserStoreChild.DISABLED_Role", {std::string(kRoleVariable) + "=" + role});
}

using tavik::test::ExitCode;

// Reads and writes back within one atomic run, so that no other process can store a count in
// between.
void Increment(User& store)
{
    store.RunAtomically([&] {
        const std::int32_t count = store.GetUserDataLongFromRegistry("Counter", "Count", 0);
        ::sched_yield();  // invites the other process in between read and write
        // Without the atomic run two processes could both read 5 and both store 6, and one
        // increment would be lost.
        store.StoreUserDataLongInRegistry("Counter", "Count", count + 1);
    });
}

// The other side of the tests that need a second process.
TEST(UserStoreChild, DISABLED_Role)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs. It has no fixture that would give
    // it a fresh state folder, as it must work on the parent's.
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr) {
        GTEST_SKIP() << "runs only as the child of another test";
    }
    // The store's errors are not standard exceptions: their text is shown
    // here, where the parent's failure alone would not tell it.
    try {
        User store(kStore);
        if (std::string(role) == "check-and-store") {
            EXPECT_EQ(store.GetUserDataLongFromRegistry("Shared", "FromParent", 0), 4711);
            // The parent stored this under Shared; reading it as shared checks across processes
            // that the case of key names does not matter.
            EXPECT_EQ(store.GetUserDataStringFromRegistry("shared", "Text", ""),
                      CXString(u"vom Elternprozess \u00fc"));
            store.StoreUserDataLongInRegistry("Shared", "FromChild", -42);
            // The zero in the middle shows that the bytes are stored by length and not cut off at
            // the first zero.
            store.StoreUserDataBinaryInRegistry("Shared\\Child", "Blob", {1, 0, 3});
        } else if (std::string(role) == "increment") {
            for (int i = 0; i < kIncrementsPerProcess; ++i) {
                Increment(store);
            }
        } else {
            // A misspelt role must fail the child; otherwise it would do nothing and still exit
            // with 0.
            ADD_FAILURE() << "unknown role " << role;
        }
    } catch (const TavikException& e) {
        ADD_FAILURE() << e.GetDisplayString().ToUtf8();
    }
}

TEST_F(UserStoreTest, AValueStoredByOneProcessIsReadByAnother)
{
    User store(kStore);
    store.StoreUserDataLongInRegistry("Shared", "FromParent", 4711);
    store.StoreUserDataStringInRegistry("Shared", "Text", u"vom Elternprozess \u00fc");
    const pid_t child = SpawnChild("check-and-store");
    ASSERT_GT(child, 0);
    // Waits for the child to end, so its values are stored before they are read below. A failed
    // check in the child shows here as a nonzero code.
    ASSERT_EQ(ExitCode(child), 0);
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Shared", "FromChild", 0), -42);
    EXPECT_EQ(store.GetUserDataBinaryFromRegistry("Shared\\Child", "Blob", {}), (std::vector<std::uint8_t>{1, 0, 3}));
}

TEST_F(UserStoreTest, ConcurrentReadModifyWritesThroughRunAtomicallyLoseNothing)
{
    // Both children are started before either is waited for, so that their increments can overlap.
    const pid_t first = SpawnChild("increment");
    const pid_t second = SpawnChild("increment");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(ExitCode(second), 0);
    // Each child adds 500, so the count must be exactly 1000; every lost update would leave it one
    // lower.
    EXPECT_EQ(User(kStore).GetUserDataLongFromRegistry("Counter", "Count", 0), 2 * kIncrementsPerProcess);
}

TEST_F(UserStoreTest, ValuesRoundTrip)
{
    User store(kStore);
    // Zero and the two ends of the 32-bit range are the values most easily lost to a sign or width
    // error, or taken for a missing value.
    for (const std::int32_t value : {0, 1, -1, INT32_MIN, INT32_MAX}) {
        store.StoreUserDataLongInRegistry("Settings", "Long", value);
        EXPECT_EQ(store.GetUserDataLongFromRegistry("Settings", "Long", 99), value);
    }
    for (const bool value : {true, false}) {
        store.StoreUserDataBooleanInRegistry("Settings", "Flag", value);
        // The default is the opposite of the stored value, so falling back to it cannot pass for a
        // successful read.
        EXPECT_EQ(store.GetUserDataBooleanFromRegistry("Settings", "Flag", !value), value);
    }
    // A boolean is read from a stored number, and any number but zero counts as true, not just 1.
    store.StoreUserDataLongInRegistry("Settings", "Flag", 7);
    EXPECT_TRUE(store.GetUserDataBooleanFromRegistry("Settings", "Flag", false));
    // An empty text is a stored value and must not give the default. The other text holds a
    // character beyond 16 bits, which takes two UTF-16 units.
    for (const CXString& text : {CXString(), CXString(u"A4 \u00e9 \U0001F5A8")}) {
        store.StoreUserDataStringInRegistry("Settings", "Text", text);
        EXPECT_EQ(store.GetUserDataStringFromRegistry("Settings", "Text", "default"), text);
    }
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0, 255, 0}}) {
        store.StoreUserDataBinaryInRegistry("Settings", "Bytes", bytes);
        // An empty list of bytes is also a value of its own, distinct from a missing one, which
        // would give the 9.
        EXPECT_EQ(store.GetUserDataBinaryFromRegistry("Settings", "Bytes", {9}), bytes);
    }
}

TEST_F(UserStoreTest, MissingValuesAndValuesOfAnotherTypeGiveTheDefault)
{
    User store(kStore);
    // Neither the key nor its parent exists; reading is no error then and gives the default.
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Missing\\Key", "Long", -5), -5);
    EXPECT_TRUE(store.GetUserDataBooleanFromRegistry("Missing", "Flag", true));
    EXPECT_EQ(store.GetUserDataStringFromRegistry("Missing", "Text", "fallback"), CXString("fallback"));
    EXPECT_EQ(store.GetUserDataBinaryFromRegistry("Missing", "Bytes", {7}), std::vector<std::uint8_t>{7});

    store.StoreUserDataStringInRegistry("Typed", "Text", "12");
    store.StoreUserDataLongInRegistry("Typed", "Long", 12);
    store.StoreUserDataBinaryInRegistry("Typed", "Bytes", {1, 0, 0, 0});
    // The text is not parsed: 12 stored as a string does not become the number 12.
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Typed", "Text", -1), -1);
    // These four bytes would be the number 1 in little-endian order, but bytes are not taken for a
    // number.
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Typed", "Bytes", -1), -1);
    EXPECT_FALSE(store.GetUserDataBooleanFromRegistry("Typed", "Bytes", false));
    EXPECT_EQ(store.GetUserDataStringFromRegistry("Typed", "Long", "none"), CXString("none"));
    EXPECT_EQ(store.GetUserDataBinaryFromRegistry("Typed", "Long", {}), std::vector<std::uint8_t>{});
    // Here the key exists and only the value is missing, which gives the default as well.
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Typed", "Other", 3), 3);
}

TEST_F(UserStoreTest, StoresAreSeparateAndNamesIgnoreCase)
{
    User driver(kStore);
    User other("OtherStore");
    driver.StoreUserDataLongInRegistry("Forms\\Custom", "Width", 2100);
    EXPECT_EQ(driver.GetUserDataLongFromRegistry("FORMS\\custom", "WIDTH", 0), 2100);
    // The name of the store ignores case too, so this object opens the same store as driver.
    EXPECT_EQ(User("printerdriver").GetUserDataLongFromRegistry("Forms\\Custom", "Width", 0), 2100);
    // The same key and value name in another store finds nothing, so the default 0 comes back.
    EXPECT_EQ(other.GetUserDataLongFromRegistry("Forms\\Custom", "Width", 0), 0);
}

TEST_F(UserStoreTest, EachStoreHasAPersonalFolderInTheStateFolder)
{
    const fs::path expected = fs::path(m_root) / "Users" / std::to_string(::getuid()) / kStore;
    EXPECT_EQ(User(kStore).GetPersonalFolder().ToUtf8(), expected.string());
    // Nothing here creates the folder, so asking for its path must have made it.
    EXPECT_TRUE(fs::is_directory(expected));  // ready for files on a fresh machine
    EXPECT_NE(User("OtherStore").GetPersonalFolder(), User(kStore).GetPersonalFolder());
}

TEST_F(UserStoreTest, TheApplicationDirectoryIsTheUsersApplicationDataFolder)
{
    const fs::path expected = fs::path(m_root) / "Users" / std::to_string(::getuid()) / "AppData";
    EXPECT_EQ(User(kStore).GetUserApplicationDirectory().ToUtf8(), expected.string());
    EXPECT_TRUE(fs::is_directory(expected));
    // One folder for the user, whichever store asks.
    EXPECT_EQ(User("OtherStore").GetUserApplicationDirectory(), User(kStore).GetUserApplicationDirectory());
}

TEST_F(UserStoreTest, EnumUserKeyNamesListsImmediateSubkeysSorted)
{
    User store(kStore);
    // Deeper lies two levels down, so A4 must be listed without it. The key written as forms joins
    // the subkeys of Forms and makes no second entry.
    for (const char* key : {"Forms\\Letter", "Forms\\A4\\Deeper", "forms\\b5", "Other"}) {
        store.StoreUserDataBooleanInRegistry(key, "Used", true);
    }
    // Starts with an entry of its own to show that the call replaces the list and does not add to
    // it.
    std::vector<CXString> names{"stale"};
    EXPECT_TRUE(store.EnumUserKeyNames("Forms", names));
    // The order ignores case: by character code the capital L of Letter would come before the
    // small b of b5.
    EXPECT_EQ(names, (std::vector<CXString>{"A4", "b5", "Letter"}));
    // The empty key stands for the top of the store.
    EXPECT_TRUE(store.EnumUserKeyNames("", names));
    EXPECT_EQ(names, (std::vector<CXString>{"Forms", "Other"}));
    // A key that does not exist is no failure: the call returns true and empties the list.
    EXPECT_TRUE(store.EnumUserKeyNames("Missing", names));
    EXPECT_TRUE(names.empty());
}

TEST_F(UserStoreTest, NamesAreStoredAsData)
{
    User store(kStore);
    // The one value under Plain; it serves as bait for the reads below and must still be there at
    // the end.
    store.StoreUserDataLongInRegistry("Plain", "Secret", 7);
    // Names with quotes, separators, wildcards and pieces of SQL. Each must be kept as it is, not
    // read as part of a statement or a pattern.
    std::vector<CXString> names{"it's", "say \"hi\"", "100%", "a;b", "_", "' OR 1=1 --",
                                "x'); DROP TABLE registry_value; --"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name is used both as a key and as a value name, with a number of its own, so that a
        // mix-up of two names would show.
        store.StoreUserDataLongInRegistry(CXString("Odd\\") + names[i], names[i], static_cast<std::int32_t>(i + 1));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(store.GetUserDataLongFromRegistry(CXString("Odd\\") + names[i], names[i], 0),
                  static_cast<std::int32_t>(i + 1))
            << names[i].ToUtf8();
        // Plain holds no value with any of these names. Were a name to act as a condition or
        // wildcard, it could match Secret and give 7 instead of -1.
        EXPECT_EQ(store.GetUserDataLongFromRegistry("Plain", names[i], -1), -1) << names[i].ToUtf8();
    }
    std::vector<CXString> listed;
    store.EnumUserKeyNames("Odd", listed);
    // The store lists names in its own order, so both lists are sorted in the same way before they
    // are compared.
    std::sort(listed.begin(), listed.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(listed, names);
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Plain", "Secret", 0), 7);
}

TEST_F(UserStoreTest, RunAtomicallyRollsBackWhenTheFunctionThrows)
{
    User store(kStore);
    store.StoreUserDataLongInRegistry("Counter", "Count", 1);
    EXPECT_THROW(store.RunAtomically([&] {
        store.StoreUserDataLongInRegistry("Counter", "Count", 2);
        // This inner run ends normally, but it is part of the outer one, so its value must vanish
        // too when the outer function throws.
        store.RunAtomically([&] { store.StoreUserDataLongInRegistry("Counter", "Other", 3); });
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    // Back to the 1 stored before the run. The value Other was first stored inside it, so it is
    // missing again and gives the default 0.
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Counter", "Count", 0), 1);
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Counter", "Other", 0), 0);
}

TEST_F(UserStoreTest, FailuresThrowExceptionRegistryRequest)
{
    User store(kStore);
    try {
        // The literal holds two backslashes in a row, which leaves an empty name between Forms and
        // Letter.
        store.StoreUserDataLongInRegistry("Forms\\\\Letter", "Width", 1);  // an empty key name
        FAIL() << "no exception";
    } catch (const ExceptionRegistryRequest& e) {
        // The exception names the public method that was called, so a caller can tell which
        // request failed.
        EXPECT_EQ(e.GetMethod(), CXString("User::StoreUserDataLongInRegistry"));
        EXPECT_EQ(e.GetSourceFile(), CXString("toolbelt/user"));
        EXPECT_NE(e.GetMessage().Find("empty key name"), -1) << e.GetMessage().ToUtf8();
    }
    // A state folder must be given as an absolute path; with a relative one the constructor itself
    // throws, before any value is read or stored.
    ScopedEnvironment relative("TAVIK_ROOT", "not/absolute");
    EXPECT_THROW(User{kStore}, ExceptionRegistryRequest);
}

TEST_F(UserStoreTest, TheCurrentUserAndDomainAreThoseOfTheProcess)
{
    const User store(kStore);
    const CXString name = store.GetCurrentUserName();
    EXPECT_FALSE(name.IsEmpty());
    // A user id may have no entry in the password database, as can happen in a container. The name
    // must then still not be empty, but there is nothing to compare it with.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr) {
        EXPECT_EQ(name, CXString::FromUtf8(entry->pw_name));
    }
    char host[256] = {};
    // One byte less than the buffer is offered, so the last zero stays and the name ends properly
    // even if it was cut short.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(store.GetCurrentUsersDomain(), CXString::FromUtf8(host));
}

TEST(UserLogonTime, AStandInLogonTimeIsTheFileTimeOfItsSeconds)
{
    ProcessClock::SetLogonTime(1700000000);
    // A file time counts steps of 100 ns from 1601, and 11644473600 seconds lie between then and
    // 1970. So 1700000000 gives 13344473600 seconds, times ten million: 133444736000000000.
    EXPECT_EQ(User::GetCurrentUserLogonTime(), (1700000000LL + 11644473600LL) * 10000000);
    // The stand-in is not the clock: moving the clock leaves the logon where it was.
    ProcessClock::SetShiftSeconds(86400);
    EXPECT_EQ(User::GetCurrentUserLogonTime(), (1700000000LL + 11644473600LL) * 10000000);
    ProcessClock::SetShiftSeconds(0);
    ProcessClock::SetLogonTime(std::nullopt);
    // Without it the login records answer: a time after 1970, or -1 where
    // the machine keeps none for this user (as in a container).
    const std::int64_t recorded = User::GetCurrentUserLogonTime();
    EXPECT_TRUE(recorded == -1 || recorded > 11644473600LL * 10000000) << recorded;
}

}  // namespace user_test
