#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tavik/testsupport.h"
#include "win/statedatabase.h"

namespace statedatabase_test {

namespace fs = std::filesystem;

using tavik::test::ScopedEnvironment;

// Every test runs against a state folder of its own.
class StateDatabaseTest : public tavik::test::StateRootTest {
protected:
    const char* const kHive = "HKLM";
};

unsigned Mode(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

using Names = std::vector<std::string>;

// Removes a database file with its write-ahead log and shared-memory index.
void RemoveDatabaseFiles(const std::string& path)
{
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
}

// Runs the work in a forked child, which must end without a database error.
void InAnotherProcess(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (const StateDatabaseError&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// From now on every write of a value named "fail" fails in SQLite (a trigger
// of the database file aborts its statement): a write that goes wrong half
// way, after the keys above it were made. The trigger is made by python3's
// own SQLite, another connection.
void RefuseValuesNamedFail(const std::string& databasePath)
{
    std::string program = "python3";
    std::string script =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "db.execute(\"CREATE TRIGGER refuse_fail BEFORE INSERT ON registry_value WHEN NEW.name = 'fail' \"\n"
        "           \"BEGIN SELECT RAISE(ABORT, 'refused'); END\")\n"
        "db.commit()\n";
    std::string option = "-c";
    std::string path = databasePath;
    char* argv[] = {program.data(), option.data(), script.data(), path.data(), nullptr};
    pid_t child = -1;
    ASSERT_EQ(::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(StateDatabaseTest, StateFolderFollowsTheEnvironment)
{
    {
        ScopedEnvironment root("TAVIK_ROOT", (m_root + "/given/").c_str());
        EXPECT_EQ(StateDatabase::StateFolder(), m_root + "/given");
    }
    ScopedEnvironment noRoot("TAVIK_ROOT", nullptr);
    ScopedEnvironment home("HOME", (m_root + "/home").c_str());
    {
        ScopedEnvironment state("XDG_STATE_HOME", (m_root + "/xdg/state").c_str());
        EXPECT_EQ(StateDatabase::StateFolder(), m_root + "/xdg/state/tavik");
        ASSERT_EQ(::mkdir((m_root + "/xdg").c_str(), 0755), 0);
        const StateDatabase database;
        EXPECT_EQ(database.GetPath(), m_root + "/xdg/state/tavik/state.db");
        EXPECT_EQ(Mode(m_root + "/xdg/state"), 0700u);
        EXPECT_EQ(Mode(m_root + "/xdg/state/tavik"), 0700u);
    }
    {
        ScopedEnvironment relativeState("XDG_STATE_HOME", "relative/state");  // ignored, as XDG asks
        EXPECT_EQ(StateDatabase::StateFolder(), m_root + "/home/.local/state/tavik");
    }
    ScopedEnvironment noState("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(StateDatabase::StateFolder(), m_root + "/home/.local/state/tavik");
    ScopedEnvironment relativeRoot("TAVIK_ROOT", "relative");
    EXPECT_THROW(StateDatabase::StateFolder(), StateDatabaseError);
    EXPECT_THROW(StateDatabase(), StateDatabaseError);
}

// A state folder is made only in a folder that exists: the one TAVIK_ROOT
// names it in, the one above XDG_STATE_HOME, or the home folder; a missing
// home gets no tree made below it, and the refusal names the path and why.
TEST_F(StateDatabaseTest, StateFolderIsMadeOnlyWhereItsFolderExists)
{
    const auto refusal = [] {
        try {
            const StateDatabase database;
        } catch (const StateDatabaseError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    {
        ScopedEnvironment root("TAVIK_ROOT", (m_root + "/missing/state").c_str());
        EXPECT_EQ(refusal(), "the state folder " + m_root + "/missing/state cannot be made: its folder " + m_root +
                                 "/missing does not exist");
        EXPECT_FALSE(fs::exists(m_root + "/missing"));
    }
    ScopedEnvironment noRoot("TAVIK_ROOT", nullptr);
    {
        ScopedEnvironment state("XDG_STATE_HOME", (m_root + "/gone/xdg/state").c_str());
        EXPECT_EQ(refusal(), "the state folder " + m_root + "/gone/xdg/state/tavik cannot be made: " +
                                 "XDG_STATE_HOME's folder " + m_root + "/gone/xdg does not exist");
        EXPECT_FALSE(fs::exists(m_root + "/gone"));
    }
    ScopedEnvironment noState("XDG_STATE_HOME", nullptr);
    {
        ScopedEnvironment home("HOME", (m_root + "/nonexistent/x").c_str());
        EXPECT_EQ(refusal(), "the state folder " + m_root + "/nonexistent/x/.local/state/tavik cannot be made: " +
                                 "the home folder " + m_root + "/nonexistent/x does not exist");
        EXPECT_FALSE(fs::exists(m_root + "/nonexistent"));
    }
    {
        ASSERT_EQ(::mkdir((m_root + "/home").c_str(), 0755), 0);
        ScopedEnvironment home("HOME", (m_root + "/home").c_str());
        EXPECT_EQ(refusal(), "");
        for (const char* made : {"/home/.local", "/home/.local/state", "/home/.local/state/tavik"}) {
            EXPECT_EQ(Mode(m_root + made), 0700u) << made;
        }
    }
    {
        ScopedEnvironment root("TAVIK_ROOT", (m_root + "/made").c_str());
        EXPECT_EQ(refusal(), "");
        EXPECT_EQ(Mode(m_root + "/made"), 0700u);
    }
}

TEST_F(StateDatabaseTest, DatabaseIsCreatedInWriteAheadLogMode)
{
    const StateDatabase database;
    EXPECT_EQ(database.GetPath(), m_root + "/state.db");
    database.WriteValue(kHive, "Software", "Probe", StateValue::Dword(1));
    EXPECT_TRUE(fs::exists(m_root + "/state.db-wal"));
    // A WAL database has file format versions 2 and 2 in its header.
    std::ifstream file(database.GetPath(), std::ios::binary);
    char header[20] = {};
    file.read(header, sizeof header);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST_F(StateDatabaseTest, KeyPathsAreNormalisedAndIgnoreCase)
{
    const StateDatabase database;
    database.CreateKey(kHive, "\\Software\\Tavik\\Forms\\");
    EXPECT_TRUE(database.KeyExists(kHive, "software\\TAVIK"));
    EXPECT_TRUE(database.KeyExists(kHive, ""));
    EXPECT_FALSE(database.KeyExists(kHive, "Software\\Other"));
    EXPECT_FALSE(database.KeyExists("HKCU", "Software"));
    EXPECT_TRUE(database.KeyExists("hklm", "Software"));
    EXPECT_EQ(database.EnumSubkeyNames(kHive, ""), Names{"Software"});
    EXPECT_EQ(database.EnumSubkeyNames(kHive, "SOFTWARE\\tavik\\"), Names{"Forms"});

    EXPECT_TRUE(database.KeyExists(kHive, "\\\\Software\\\\"));  // any run of outer backslashes
    for (const char* bad : {"A\\\\B", "\\Software\\\\Tavik\\"}) {
        EXPECT_THROW(database.CreateKey(kHive, bad), StateDatabaseError) << bad;
        EXPECT_THROW(database.ReadValue(kHive, bad, "v"), StateDatabaseError) << bad;
    }
    EXPECT_THROW(database.CreateKey(kHive, std::string("A\0B", 3)), StateDatabaseError);
    EXPECT_THROW(database.CreateKey("", "A"), StateDatabaseError);
}

TEST_F(StateDatabaseTest, SubkeysAreImmediateChildrenSortedByName)
{
    const StateDatabase database;
    for (const char* key : {"Forms\\c", "Forms\\B\\deep", "Forms\\a", "forms\\B", "Other"}) {
        database.CreateKey(kHive, key);
    }
    EXPECT_EQ(database.EnumSubkeyNames(kHive, "Forms"), (Names{"a", "B", "c"}));
    EXPECT_EQ(database.EnumSubkeyNames(kHive, "Forms\\b"), Names{"deep"});
    EXPECT_EQ(database.EnumSubkeyNames(kHive, "Missing"), Names{});
}

TEST_F(StateDatabaseTest, DeleteKeyRemovesExactlyItsSubtree)
{
    const StateDatabase database;
    // Neighbours whose names share the prefix or sort just around '\'.
    const Names keys{"Forms", "Forms\\Letter", "Forms\\Letter\\X", "FormsExtra", "Forms[", "Forms]", "Form_", "Form%"};
    for (const std::string& key : keys) {
        database.WriteValue(kHive, key, "v", StateValue::Dword(1));
    }
    EXPECT_TRUE(database.DeleteKey(kHive, "FORMS"));
    EXPECT_FALSE(database.DeleteKey(kHive, "Forms"));
    EXPECT_TRUE(database.DeleteKey(kHive, "Form_"));
    for (const std::string& key : keys) {
        const bool kept = key != "Forms" && key.rfind("Forms\\", 0) != 0 && key != "Form_";
        EXPECT_EQ(database.KeyExists(kHive, key), kept) << key;
        EXPECT_EQ(database.ReadValue(kHive, key, "v").has_value(), kept) << key;
    }
    database.CreateKey(kHive, "Forms\\Letter");
    EXPECT_EQ(database.EnumValueNames(kHive, "Forms\\Letter"), Names{});  // nothing left behind
    EXPECT_THROW(database.DeleteKey(kHive, "\\"), StateDatabaseError);
}

TEST_F(StateDatabaseTest, ValuesKeepTypeAndBytes)
{
    const StateDatabase database;
    const std::vector<StateValue> values{
        StateValue::Dword(0xFFFFFFFFu),
        StateValue::String(u"Lettre \u00e9t\u00e9"),
        {StateValueType::kBinary, {}},
        {StateValueType::kBinary, {0, 1, 0, 255}},
        {StateValueType::kMultiSz, {'A', 0, 0, 0, 'B', 0, 0, 0, 0, 0}},
        {StateValueType::kQword, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const StateValue& value : values) {
        database.WriteValue(kHive, "Software\\Values", "", value);  // the default value
        const auto read = database.ReadValue(kHive, "software\\values", "");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->type, value.type);
        EXPECT_EQ(read->data, value.data);
    }
    EXPECT_FALSE(database.ReadValue(kHive, "Software\\Values", "Missing").has_value());
    EXPECT_FALSE(database.ReadValue(kHive, "Software\\Missing", "").has_value());

    database.WriteValue(kHive, "Software\\Values", "Zeta", StateValue::Dword(1));
    database.WriteValue(kHive, "Software\\Values", "alpha", StateValue::Dword(2));
    database.WriteValue(kHive, "Software\\Values", "ALPHA", StateValue::Dword(3));  // same value
    EXPECT_EQ(database.EnumValueNames(kHive, "Software\\Values"), (Names{"", "alpha", "Zeta"}));
    EXPECT_EQ(database.ReadValue(kHive, "Software\\Values", "Alpha")->AsDword(), 3u);
    EXPECT_TRUE(database.DeleteValue(kHive, "Software\\Values", "alpha"));
    EXPECT_FALSE(database.DeleteValue(kHive, "Software\\Values", "alpha"));
    EXPECT_EQ(database.EnumValueNames(kHive, "Software\\Values"), (Names{"", "Zeta"}));
}

TEST(StateValue, WindowsLayout)
{
    EXPECT_EQ(StateValue::Dword(0x01020304u).data, (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(StateValue::String(u"A\u00e9").data, (std::vector<std::uint8_t>{'A', 0, 0xE9, 0, 0, 0}));
    EXPECT_EQ(StateValue::String(u"A\u00e9").AsString(), u"A\u00e9");

    EXPECT_EQ((StateValue{StateValueType::kSz, {'A', 0}}).AsString(), u"A");  // no terminator
    EXPECT_EQ((StateValue{StateValueType::kSz, {'A', 0, 0, 0, 'B', 0}}).AsString(), u"A");
    EXPECT_FALSE((StateValue{StateValueType::kSz, {'A', 0, 0}}).AsString());
    EXPECT_FALSE((StateValue{StateValueType::kBinary, {'A', 0, 0, 0}}).AsString());
    EXPECT_FALSE((StateValue{StateValueType::kDword, {1, 0, 0}}).AsDword());
    EXPECT_FALSE((StateValue{StateValueType::kBinary, {1, 0, 0, 0}}).AsDword());
}

TEST_F(StateDatabaseTest, TransactionsCommitRollBackAndNest)
{
    const StateDatabase database;
    const auto written = [&](const char* name) { return database.ReadValue(kHive, "T", name).has_value(); };
    {
        StateDatabase::Transaction transaction(database);
        database.WriteValue(kHive, "T", "dropped", StateValue::Dword(1));
        EXPECT_TRUE(written("dropped"));  // visible inside
    }
    EXPECT_FALSE(written("dropped"));
    EXPECT_FALSE(database.KeyExists(kHive, "T"));
    {
        StateDatabase::Transaction outer(database);
        {
            StateDatabase::Transaction inner(database);
            database.WriteValue(kHive, "T", "kept", StateValue::Dword(1));
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_TRUE(written("kept"));
    {
        StateDatabase::Transaction outer(database);
        database.WriteValue(kHive, "T", "doomed", StateValue::Dword(1));
        { StateDatabase::Transaction inner(database); }  // ends without Commit()
        EXPECT_THROW(outer.Commit(), StateDatabaseError);
    }
    EXPECT_FALSE(written("doomed"));
    EXPECT_TRUE(written("kept"));
}

TEST_F(StateDatabaseTest, AnOpenTransactionKeepsOtherWritersWaiting)
{
    const StateDatabase database;
    database.WriteValue(kHive, "T", "n", StateValue::Dword(0));
    std::atomic<bool> otherDone{false};
    std::thread other;
    {
        StateDatabase::Transaction transaction(database);
        // The other thread has a connection of its own and must wait for ours.
        other = std::thread([&] {
            database.WriteValue(kHive, "T", "n", StateValue::Dword(2));
            otherDone = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(otherDone);
        database.WriteValue(kHive, "T", "n", StateValue::Dword(1));
        transaction.Commit();
    }
    other.join();
    EXPECT_EQ(database.ReadValue(kHive, "T", "n")->AsDword(), 2u);
}

// Closing the thread's connections folds the log back into the file, as
// the thread's end does; a connection inside a transaction stays, and the
// next access opens again.
TEST_F(StateDatabaseTest, ClosingTheThreadsConnectionsFoldsTheLogIntoTheFile)
{
    const StateDatabase database;
    database.WriteValue(kHive, "C", "n", StateValue::Dword(7));
    ASSERT_TRUE(fs::exists(database.GetPath() + "-wal"));
    StateDatabase::CloseThreadConnections();
    EXPECT_FALSE(fs::exists(database.GetPath() + "-wal"));
    EXPECT_FALSE(fs::exists(database.GetPath() + "-shm"));
    ASSERT_TRUE(database.ReadValue(kHive, "C", "n").has_value());
    EXPECT_EQ(database.ReadValue(kHive, "C", "n")->AsDword(), 7u);

    {
        StateDatabase::Transaction transaction(database);
        database.WriteValue(kHive, "C", "n", StateValue::Dword(8));
        StateDatabase::CloseThreadConnections();  // the open transaction keeps its connection
        database.WriteValue(kHive, "C", "m", StateValue::Dword(9));
        transaction.Commit();
    }
    EXPECT_EQ(database.ReadValue(kHive, "C", "n")->AsDword(), 8u);
    EXPECT_EQ(database.ReadValue(kHive, "C", "m")->AsDword(), 9u);
}

TEST_F(StateDatabaseTest, ARemovedStateFolderIsMadeAgain)
{
    const StateDatabase database;
    database.WriteValue(kHive, "T", "old", StateValue::Dword(1));
    fs::remove_all(m_root);
    database.WriteValue(kHive, "T", "new", StateValue::Dword(2));
    EXPECT_TRUE(fs::exists(database.GetPath()));
    std::optional<StateValue> seen;
    std::thread([&] { seen = database.ReadValue(kHive, "T", "new"); }).join();  // a separate connection
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->AsDword(), 2u);
    EXPECT_FALSE(database.ReadValue(kHive, "T", "old").has_value());
}

// A handle made after the state folder changed behind an earlier one finds
// the folder as it is now: made again when removed, the new one when
// replaced, the link's new target when the link was turned.
TEST_F(StateDatabaseTest, ANewHandleFindsTheStateFolderAsItIsNow)
{
    const auto relink = [](const std::string& base, const char* target) {
        fs::remove(base + "/link");
        fs::create_directory_symlink(base + "/" + target, base + "/link");
    };
    const struct {
        const char* name;
        const char* root;  // "a", or "link" (to "a")
        std::function<void(const std::string& base)> change;
        const char* folderAfter;
        bool oldValueSeen;
    } cases[] = {
        {"untouched", "link", [](const std::string&) {}, "a", true},
        {"removed", "a", [](const std::string& base) { fs::remove_all(base + "/a"); }, "a", false},
        {"replaced by a new folder", "a",
         [](const std::string& base) {
             fs::rename(base + "/a", base + "/old");
             fs::create_directory(base + "/a");
         },
         "a", false},
        {"its link turned to another folder", "link",
         [&](const std::string& base) {
             fs::create_directory(base + "/b");
             relink(base, "b");
         },
         "b", false},
        {"moved with its link following, a new folder in its old place", "link",
         [&](const std::string& base) {
             fs::rename(base + "/a", base + "/b");
             fs::create_directory(base + "/a");
             relink(base, "b");
         },
         "b", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string base = m_root + "/case" + std::to_string(n++);
        fs::create_directories(base + "/a");
        relink(base, "a");
        const ScopedEnvironment root("TAVIK_ROOT", (base + "/" + c.root).c_str());
        for (int handle = 0; handle < 2; ++handle) {  // the second meets the folder already made
            const StateDatabase before;
            EXPECT_EQ(before.GetPath(), base + "/a/state.db") << c.name;
            before.WriteValue(kHive, "T", "old", StateValue::Dword(1));
        }
        c.change(base);
        const StateDatabase after;
        EXPECT_EQ(after.GetPath(), base + "/" + c.folderAfter + "/state.db") << c.name;
        EXPECT_EQ(after.ReadValue(kHive, "T", "old").has_value(), c.oldValueSeen) << c.name;
        after.WriteValue(kHive, "T", "new", StateValue::Dword(2));
        EXPECT_TRUE(fs::exists(after.GetPath())) << c.name;
        std::optional<StateValue> seen;
        std::thread([&] { seen = StateDatabase().ReadValue(kHive, "T", "new"); }).join();  // a thread of its own
        EXPECT_TRUE(seen.has_value()) << c.name;
    }
}

TEST_F(StateDatabaseTest, AStateFolderReplacedByAFileIsRefusedOnceKnown)
{
    const std::string folder = m_root + "/state";
    const ScopedEnvironment root("TAVIK_ROOT", folder.c_str());
    StateDatabase().WriteValue(kHive, "T", "v", StateValue::Dword(1));
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    EXPECT_THROW(StateDatabase(), StateDatabaseError);
    fs::remove(folder);
    EXPECT_EQ(StateDatabase().GetPath(), folder + "/state.db");  // made again
    EXPECT_EQ(Mode(folder), 0700u);
}

// Processes that make a new database at the same moment each switch it to
// write-ahead logging; none of them may fail for another's lock.
TEST_F(StateDatabaseTest, ProcessesMakingANewDatabaseAtOnceAllOpenIt)
{
    constexpr int kRounds = 10;
    constexpr int kProcesses = 6;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = m_root + "/round" + std::to_string(round);
        const ScopedEnvironment root("TAVIK_ROOT", folder.c_str());
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(gate[1]);
                char byte = 0;
                (void)::read(gate[0], &byte, 1);  // returns once the parent closes its end
                try {
                    const StateDatabase database;
                    database.WriteValue(kHive, "Race", "p" + std::to_string(p), StateValue::Dword(1));
                } catch (const StateDatabaseError&) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        int failures = 0;
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            failures += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
        }
        ASSERT_EQ(failures, 0) << "round " << round;
        EXPECT_EQ(StateDatabase().ReadValue(kHive, "Race", "p0")->AsDword(), 1u);
    }
}

TEST_F(StateDatabaseTest, TheContentMarkMovesWithEveryWriteFromAnywhere)
{
    const StateDatabase database;
    database.WriteValue(kHive, "M", "n", StateValue::Dword(0));
    const auto mark = [&] { return database.GetContentMark(); };
    struct Case {
        const char* name;
        std::function<void()> between;
        bool moves;
    };
    const Case cases[] = {
        {"reads only",
         [&] {
             database.ReadValue(kHive, "M", "n");
             database.EnumValueNames(kHive, "M");
         },
         false},
        {"a write of this thread", [&] { database.WriteValue(kHive, "M", "n", StateValue::Dword(1)); }, true},
        {"a value deleted", [&] { database.DeleteValue(kHive, "M", "n"); }, true},
        {"a write of another thread",
         [&] { std::thread([&] { database.WriteValue(kHive, "M", "n", StateValue::Dword(2)); }).join(); }, true},
        {"a write of another process",
         [&] { InAnotherProcess([&] { StateDatabase().WriteValue(kHive, "M", "n", StateValue::Dword(3)); }); }, true},
        {"a transaction rolled back",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.WriteValue(kHive, "M", "n", StateValue::Dword(4));
         },
         true},
        {"the database file replaced",
         [&] {
             RemoveDatabaseFiles(database.GetPath());
         },
         true},
    };
    for (const Case& c : cases) {
        const std::optional<StateDatabase::ContentMark> before = mark();
        ASSERT_TRUE(before.has_value()) << c.name;
        c.between();
        const std::optional<StateDatabase::ContentMark> after = mark();
        ASSERT_TRUE(after.has_value()) << c.name;
        EXPECT_EQ(*before != *after, c.moves) << c.name;
        database.WriteValue(kHive, "M", "n", StateValue::Dword(0));
    }
    // Inside this thread's transaction its writes may still go: no mark.
    StateDatabase::Transaction transaction(database);
    EXPECT_FALSE(mark().has_value());
}

// Reads answered again while nothing was written still see every write,
// wherever it came from, at the next read; names read the same in any case.
TEST_F(StateDatabaseTest, EveryReadSeesTheWritesThatEndedBeforeIt)
{
    const StateDatabase database;
    const auto read = [&]() -> std::optional<std::uint32_t> {
        const std::optional<StateValue> value = database.ReadValue(kHive, "R\\S", "n");
        return value ? value->AsDword() : std::nullopt;
    };
    struct Case {
        const char* name;
        std::function<void()> between;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"nothing written", [] {}, 0u},
        {"other values read", [&] { database.ReadValue(kHive, "R\\S", "other"); }, 0u},
        {"a write of this thread", [&] { database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(1)); }, 1u},
        {"a write under another spelling", [&] { database.WriteValue(kHive, "r\\s", "N", StateValue::Dword(2)); }, 2u},
        {"a value deleted", [&] { database.DeleteValue(kHive, "R\\S", "n"); }, std::nullopt},
        {"a write of another thread",
         [&] { std::thread([&] { database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(3)); }).join(); }, 3u},
        {"a write of another process",
         [&] { InAnotherProcess([&] { StateDatabase().WriteValue(kHive, "R\\S", "n", StateValue::Dword(4)); }); }, 4u},
        {"the key deleted by another process",
         [&] { InAnotherProcess([&] { StateDatabase().DeleteKey(kHive, "R"); }); }, std::nullopt},
        {"a transaction rolled back",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(5));
             EXPECT_EQ(read(), 5u);  // its own write, inside
         },
         0u},
        {"a transaction committed",
         [&] {
             StateDatabase::Transaction transaction(database);
             EXPECT_EQ(read(), 0u);
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(6));
             transaction.Commit();
         },
         6u},
        {"a transaction that wrote and deleted the value",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(9));
             database.DeleteValue(kHive, "r\\s", "N");
             transaction.Commit();
         },
         std::nullopt},
        {"the key deleted by this thread", [&] { database.DeleteKey(kHive, "R"); }, std::nullopt},
        {"a sibling and a longer-named key deleted by this thread",
         [&] {
             database.WriteValue(kHive, "R\\T", "n", StateValue::Dword(1));
             database.WriteValue(kHive, "R\\S2", "n", StateValue::Dword(1));
             database.DeleteKey(kHive, "R\\T");
             database.DeleteKey(kHive, "r\\s2");
         },
         0u},
        {"a write, then the key deleted, in one transaction",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(13));
             database.DeleteKey(kHive, "R");
             transaction.Commit();
         },
         std::nullopt},
        {"the key deleted, then written again, in one transaction",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.DeleteKey(kHive, "R");
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(14));
             transaction.Commit();
         },
         14u},
        {"a write in a nested scope, both committed",
         [&] {
             StateDatabase::Transaction outer(database);
             {
                 StateDatabase::Transaction inner(database);
                 database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(15));
                 inner.Commit();
             }
             database.WriteValue(kHive, "R\\T", "n", StateValue::Dword(1));
             outer.Commit();
         },
         15u},
        {"a write in a transaction whose inner scope ended without Commit",
         [&] {
             StateDatabase::Transaction outer(database);
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(16));
             { StateDatabase::Transaction inner(database); }
             EXPECT_THROW(outer.Commit(), StateDatabaseError);
         },
         0u},
        {"a write in a transaction whose next write failed",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(17));
             EXPECT_THROW(database.WriteValue(kHive, "R\\S", "fail", StateValue::Dword(1)), StateDatabaseError);
             EXPECT_THROW(transaction.Commit(), StateDatabaseError);
         },
         0u},
        {"a value deleted in a transaction rolled back",
         [&] {
             StateDatabase::Transaction transaction(database);
             database.DeleteValue(kHive, "R\\S", "n");
         },
         0u},
        // This thread's later writes elsewhere must not hide the other's.
        {"a write of another thread, then one of this thread",
         [&] {
             std::thread([&] { database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(10)); }).join();
             database.WriteValue(kHive, "R\\T", "n", StateValue::Dword(1));
         },
         10u},
        {"a write of another process, then a value deleted by this thread",
         [&] {
             InAnotherProcess([&] { StateDatabase().WriteValue(kHive, "R\\S", "n", StateValue::Dword(11)); });
             database.DeleteValue(kHive, "R\\T", "n");
         },
         11u},
        {"a write of another thread, then a transaction of this thread",
         [&] {
             std::thread([&] { database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(12)); }).join();
             StateDatabase::Transaction transaction(database);
             database.WriteValue(kHive, "R\\T", "n", StateValue::Dword(2));
             transaction.Commit();
         },
         12u},
        {"the database file replaced",
         [&] {
             RemoveDatabaseFiles(database.GetPath());
             std::thread([&] { StateDatabase().WriteValue(kHive, "R\\S", "n", StateValue::Dword(7)); }).join();
         },
         7u},
    };
    database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(0));
    RefuseValuesNamedFail(database.GetPath());
    for (const Case& c : cases) {
        database.WriteValue(kHive, "R\\S", "n", StateValue::Dword(0));
        ASSERT_EQ(read(), 0u) << c.name;
        ASSERT_EQ(read(), 0u) << c.name;  // answered again
        c.between();
        EXPECT_EQ(read(), c.expected) << c.name;
        EXPECT_EQ(read(), c.expected) << c.name;
        EXPECT_EQ(database.ReadValue(kHive, "r\\S", "N").has_value(), c.expected.has_value()) << c.name;
    }
}

// Keys found or missed are answered again the same way: every key made or
// deleted before the next question, wherever, shows in its answer.
TEST_F(StateDatabaseTest, KeyExistsSeesTheWritesThatEndedBeforeIt)
{
    const StateDatabase database;
    const auto exists = [&] { return database.KeyExists(kHive, "K\\A"); };
    struct Case {
        const char* name;
        bool before;  // the key is there at first
        std::function<void()> between;
        bool expected;
    };
    const Case cases[] = {
        {"nothing written", true, [] {}, true},
        {"made by this thread", false, [&] { database.CreateKey(kHive, "k\\a"); }, true},
        {"made by a value below it", false, [&] { database.WriteValue(kHive, "K\\A\\B", "v", StateValue::Dword(1)); },
         true},
        {"deleted by this thread", true, [&] { database.DeleteKey(kHive, "K"); }, false},
        {"a value deleted from it", true, [&] { database.DeleteValue(kHive, "K\\A", "v"); }, true},
        {"made by another thread", false, [&] { std::thread([&] { database.CreateKey(kHive, "K\\A"); }).join(); },
         true},
        {"deleted by another process", true,
         [&] { InAnotherProcess([&] { StateDatabase().DeleteKey(kHive, "K\\A"); }); }, false},
        {"deleted by another thread, then a key made by this thread", true,
         [&] {
             std::thread([&] { database.DeleteKey(kHive, "K\\A"); }).join();
             database.CreateKey(kHive, "K\\Other");
         },
         false},
        {"made by another process", false,
         [&] { InAnotherProcess([&] { StateDatabase().CreateKey(kHive, "K\\A"); }); }, true},
        {"made by a write below it that failed", false,
         [&] {
             EXPECT_THROW(database.WriteValue(kHive, "K\\A\\B", "fail", StateValue::Dword(1)), StateDatabaseError);
         },
         false},
        {"its parent deleted, then made again, in one transaction", true,
         [&] {
             StateDatabase::Transaction transaction(database);
             database.DeleteKey(kHive, "K");
             database.CreateKey(kHive, "K\\A");
             transaction.Commit();
         },
         true},
        {"made, then its parent deleted, in one transaction", false,
         [&] {
             StateDatabase::Transaction transaction(database);
             database.CreateKey(kHive, "K\\A");
             database.DeleteKey(kHive, "K");
             transaction.Commit();
         },
         false},
        {"made in a nested scope, both committed", false,
         [&] {
             StateDatabase::Transaction outer(database);
             {
                 StateDatabase::Transaction inner(database);
                 database.CreateKey(kHive, "K\\A");
                 inner.Commit();
             }
             outer.Commit();
         },
         true},
        {"made in a transaction whose inner scope ended without Commit", false,
         [&] {
             StateDatabase::Transaction outer(database);
             database.CreateKey(kHive, "K\\A");
             { StateDatabase::Transaction inner(database); }
             EXPECT_THROW(outer.Commit(), StateDatabaseError);
         },
         false},
        {"made inside a transaction rolled back", false,
         [&] {
             StateDatabase::Transaction transaction(database);
             database.CreateKey(kHive, "K\\A");
             EXPECT_TRUE(exists());  // inside
         },
         false},
    };
    database.CreateKey(kHive, "K");
    RefuseValuesNamedFail(database.GetPath());
    for (const Case& c : cases) {
        database.DeleteKey(kHive, "K");
        if (c.before) {
            database.WriteValue(kHive, "K\\A", "v", StateValue::Dword(0));
        }
        ASSERT_EQ(exists(), c.before) << c.name;
        ASSERT_EQ(exists(), c.before) << c.name;  // answered again
        c.between();
        EXPECT_EQ(exists(), c.expected) << c.name;
        EXPECT_EQ(exists(), c.expected) << c.name;
        EXPECT_EQ(database.KeyExists(kHive, "k\\a\\"), c.expected) << c.name;
    }
}

}  // namespace statedatabase_test
