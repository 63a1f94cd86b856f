// The machine-state database: the registry, the per-user stores and the other
// machine state live in one SQLite file, <state folder>/state.db, which
// several processes share (WAL mode, writers wait for each other).
//
// Registry model. A hive is free text chosen by the caller and compared
// without regard to ASCII case; the per-user stores use
// "user:<uid>/<store name>". A key path is a backslash-separated list of key
// names below the hive ("Software\Tavik"); leading and trailing backslashes
// are ignored, an empty path is the hive's root, an empty name inside the path
// is refused. Key and value names compare without regard to ASCII case, as
// Windows compares them, and keep the spelling they were created with. The
// empty value name is the key's default value. Value bytes keep the Windows
// layout (see StateValue).
//
// Each thread has its own connection per database file, closed when the
// thread ends. Every failure throws StateDatabaseError.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class StateDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Value types, numbered as the Windows registry numbers them.
namespace StateValueType {
constexpr std::uint32_t kSz = 1;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kMultiSz = 7;
constexpr std::uint32_t kQword = 11;
}  // namespace StateValueType

struct StateValue {
    std::uint32_t type = StateValueType::kBinary;
    std::vector<std::uint8_t> data;

    // A REG_DWORD: four bytes, little-endian.
    static StateValue Dword(std::uint32_t value);
    // A REG_SZ: UTF-16LE code units followed by a zero terminator.
    static StateValue String(std::u16string_view text);

    // The number of a REG_DWORD of four bytes; nothing for any other value.
    std::optional<std::uint32_t> AsDword() const;
    // The text of a REG_SZ up to its first terminator (a missing terminator
    // is tolerated); nothing for another type or an odd byte count.
    std::optional<std::u16string> AsString() const;
};

class StateDatabase {
public:
    // $TAVIK_ROOT, else $XDG_STATE_HOME/tavik, else $HOME/.local/state/tavik.
    // The folder must be absolute; it is not created here.
    static std::string StateFolder();

    // Resolves the state folder, creating it (mode 0700) when missing: only
    // in a folder that exists, the one TAVIK_ROOT names it in, the one above
    // XDG_STATE_HOME (which is made with it), or the home folder (below
    // which .local/state is made with it). A state folder that cannot be
    // made is refused with its path and why ("the home folder /nonexistent
    // does not exist"), so that no tree is made below a missing home.
    StateDatabase();
    // A copy names the same file and may take the original's look at it.
    StateDatabase(const StateDatabase& other)
        : m_folder(other.m_folder), m_path(other.m_path),
          m_checkedConnection(other.m_checkedConnection.load(std::memory_order_relaxed))
    {
    }
    StateDatabase& operator=(const StateDatabase& other)
    {
        m_folder = other.m_folder;
        m_path = other.m_path;
        m_checkedConnection.store(other.m_checkedConnection.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }

    // Closes this thread's connections as the end of the thread would: the
    // last connection to a file folds its log back into the file, synced.
    // For a thread about to end the process without its thread-local
    // clean-up. A connection inside an open transaction stays open; a later
    // access opens another.
    static void CloseThreadConnections();

    // The database file, <canonical state folder>/state.db.
    const std::string& GetPath() const { return m_path; }

    // Names are UTF-8 in this interface.
    void CreateKey(std::string_view hive, std::string_view keyPath) const;
    // Deletes the key with its subkeys and values; false when it did not exist.
    // The hive's root cannot be deleted.
    bool DeleteKey(std::string_view hive, std::string_view keyPath) const;
    bool KeyExists(std::string_view hive, std::string_view keyPath) const;
    // Names of the immediate subkeys, sorted without regard to case; empty
    // for a missing key.
    std::vector<std::string> EnumSubkeyNames(std::string_view hive, std::string_view keyPath) const;

    // The hives (sorted without regard to case) whose name begins with the
    // prefix and that hold the key.
    std::vector<std::string> EnumHivesWithKey(std::string_view hivePrefix, std::string_view keyPath) const;

    // Nothing when the value (or its key) does not exist.
    std::optional<StateValue> ReadValue(std::string_view hive, std::string_view keyPath,
                                        std::string_view valueName) const;
    // Creates the key and its ancestors as needed; replaces an existing value.
    void WriteValue(std::string_view hive, std::string_view keyPath, std::string_view valueName,
                    const StateValue& value) const;
    // False when the value did not exist.
    bool DeleteValue(std::string_view hive, std::string_view keyPath, std::string_view valueName) const;
    // Value names of the key, sorted without regard to case.
    std::vector<std::string> EnumValueNames(std::string_view hive, std::string_view keyPath) const;

    // What this thread reads of the database, as a mark: two marks are
    // equal only when nothing was written to the file in between, by this
    // thread or by any other connection (another process's included). A
    // cache of facts read from the database may keep them while the mark
    // stays the same. Inside this thread's own transaction there is no mark:
    // its writes may still be rolled back.
    struct ContentMark {
        std::uint64_t connection = 0;  // which connection, never reused
        std::int64_t dataVersion = 0;  // moves with other connections' commits
        std::int64_t changes = 0;      // this connection's own writes
        bool operator==(const ContentMark& other) const
        {
            return connection == other.connection && dataVersion == other.dataVersion && changes == other.changes;
        }
        bool operator!=(const ContentMark& other) const { return !(*this == other); }
    };
    std::optional<ContentMark> GetContentMark() const;

    struct Connection;

    // A write transaction (BEGIN IMMEDIATE): it waits for other writers and
    // keeps them out until it ends, so a read followed by writes is atomic
    // across processes. Commit() makes the writes permanent; otherwise the
    // destructor rolls them back. A scope opened while another is open on the
    // same thread and database joins the outer one; if a joined scope ends
    // without Commit(), the outer Commit() rolls everything back and throws.
    // Use it only on the thread that made it.
    class Transaction {
    public:
        explicit Transaction(const StateDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void Commit();

    private:
        friend class StateDatabase;
        Connection* m_connection;
        bool m_joined = false;
        bool m_done = false;
    };

private:
    // This thread's connection to the file, checked at every access against
    // the file the path names now (a removed or replaced file is opened
    // afresh). The first read through a handle takes the look at the file
    // that opening the handle made.
    Connection& Open(bool forWrite = false) const;

    std::string m_folder;
    std::string m_path;
    // The connection that opening this handle found to hold the file the
    // path names, until the handle's first access; 0 for none. Atomic: a
    // handle may be shared by threads, each of which takes it (and finds
    // it is not its own connection's) at its first access.
    mutable std::atomic<std::uint64_t> m_checkedConnection{0};
};
