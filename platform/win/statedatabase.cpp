#include "win/statedatabase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "win/sqliteentries.h"
#include "win/windows.h"

namespace {

constexpr int kBusyTimeoutMilliseconds = 30000;

// Key rows carry their parent's path so that enumerating children is one
// indexed lookup; the hive's root has no row. NOCASE gives Windows' case rules
// for ASCII names.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS registry_key (
    hive   TEXT NOT NULL COLLATE NOCASE,
    path   TEXT NOT NULL COLLATE NOCASE,
    parent TEXT NOT NULL COLLATE NOCASE,
    name   TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (hive, path)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS registry_key_by_parent ON registry_key (hive, parent, name);
CREATE TABLE IF NOT EXISTS registry_value (
    hive TEXT NOT NULL COLLATE NOCASE,
    path TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL COLLATE NOCASE,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY (hive, path, name)
) WITHOUT ROWID;
)sql";

[[noreturn]] void Fail(sqlite3* db, const char* what)
{
    std::string message = what;
    if (db != nullptr) {
        message += ": ";
        message += libsqlite3::sqlite3_errmsg(db);
        if (const char* file = libsqlite3::sqlite3_db_filename(db, "main"); file != nullptr && *file != '\0') {
            message += " (";
            message += file;
            message += ")";
        }
    }
    throw StateDatabaseError(message);
}

// Only for the fixed statements of this file.
void Execute(sqlite3* db, const char* sql)
{
    if (libsqlite3::sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, sql);
    }
}

// Why the log cannot be had, as the system says it: the database or its
// folder cannot be written (a read-only file system: the log and its index
// live beside the database), else SQLite's reason, else the journal mode
// that stayed.
std::string WriteAheadLoggingRefusal(sqlite3* db, const std::string& path, int rc, const std::string& mode)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : path.substr(0, slash);
    for (const std::string& written : {path, folder}) {
        if (::access(written.c_str(), W_OK) != 0 && errno != ENOENT) {
            return std::strerror(errno);
        }
    }
    if (rc != SQLITE_OK) {
        return libsqlite3::sqlite3_errmsg(db);
    }
    return "the journal mode stays \"" + mode + "\"";
}

// Two processes that make a new database at once both hold its shared lock
// while each asks for the exclusive one the change of journal needs: SQLite
// answers one of them "busy" at once instead of waiting, since waiting could
// never end. That one tries again (bounded by the busy time-out); once the
// other has switched, the answer is "wal" straight away.
void UseWriteAheadLogging(sqlite3* db, const std::string& path)
{
    constexpr int kRetryMilliseconds = 5;
    for (int waited = 0;; waited += kRetryMilliseconds) {
        std::string mode;
        const int rc = libsqlite3::sqlite3_exec(
            db, "PRAGMA journal_mode=WAL",
            [](void* out, int columns, char** values, char**) {
                if (columns > 0 && values[0] != nullptr) {
                    *static_cast<std::string*>(out) = values[0];
                }
                return 0;
            },
            &mode, nullptr);
        if (rc == SQLITE_OK && mode == "wal") {
            return;
        }
        if ((rc & 0xFF) != SQLITE_BUSY || waited >= kBusyTimeoutMilliseconds) {
            throw StateDatabaseError("the state database cannot use write-ahead logging: " + path + " (" +
                                     WriteAheadLoggingRefusal(db, path, rc, mode) + ")");
        }
        ::usleep(kRetryMilliseconds * 1000);
    }
}

// Where the state folder is, and the folder above it that must exist for
// it to be made: the folder TAVIK_ROOT names it in, the one above
// XDG_STATE_HOME, or the home folder of HOME/.local/state; never a whole
// tree below a mistyped or missing home.
struct StateFolderChoice {
    std::string folder;
    // Exists already, or the state folder is refused; the folders between
    // it and the state folder are made.
    std::string base;
    // Says, in a refusal, which folder that is: "its folder", "the home folder".
    std::string baseName;
};

std::string StateFolderTrimmed(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string StateFolderParent(const std::string& folder)
{
    const std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

void CreateFolder(const std::string& folder, const std::string& base, const std::string& baseName)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        // Only below a folder that exists: the setting's own folder, or the
        // home of a home's state folder.
        struct stat above {};
        const bool found = ::stat(base.c_str(), &above) == 0;
        if (!found || !S_ISDIR(above.st_mode)) {
            const std::string why = found              ? " is not a folder"
                                    : errno == ENOENT ? " does not exist"
                                                      : std::string(": ") + std::strerror(errno);
            throw StateDatabaseError("the state folder " + folder + " cannot be made: " + baseName + " " + base + why);
        }
        // The folders below it are made private, as a state home should be.
        for (std::size_t slash = folder.find('/', base == "/" ? 1 : base.size() + 1);;
             slash = folder.find('/', slash + 1)) {
            const std::string prefix = folder.substr(0, slash);
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
                throw StateDatabaseError("the state folder " + folder + " cannot be made: " + prefix + ": " +
                                         std::strerror(errno));
            }
            if (slash == std::string::npos) {
                break;
            }
        }
    }
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw StateDatabaseError("the state folder is not a folder: " + folder);
    }
}

const char* NonEmptyEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

void CheckName(std::string_view name)
{
    // SQLite's NOCASE comparison stops at a zero byte, so names holding one
    // could collide.
    if (name.find('\0') != std::string_view::npos) {
        throw StateDatabaseError("a name holds a zero character");
    }
}

// "\A\B\" -> "A", "B"; "" -> nothing (the hive's root).
std::vector<std::string_view> SplitKeyPath(std::string_view keyPath)
{
    CheckName(keyPath);
    while (!keyPath.empty() && keyPath.front() == '\\') {
        keyPath.remove_prefix(1);
    }
    while (!keyPath.empty() && keyPath.back() == '\\') {
        keyPath.remove_suffix(1);
    }
    std::vector<std::string_view> parts;
    while (!keyPath.empty()) {
        const std::size_t slash = keyPath.find('\\');
        const std::string_view part = keyPath.substr(0, slash);
        if (part.empty()) {
            throw StateDatabaseError("a key path holds an empty key name");
        }
        parts.push_back(part);
        keyPath.remove_prefix(slash == std::string_view::npos ? keyPath.size() : slash + 1);
    }
    return parts;
}

std::string JoinKeyPath(const std::vector<std::string_view>& parts)
{
    std::string path;
    for (const std::string_view part : parts) {
        if (!path.empty()) {
            path += '\\';
        }
        path += part;
    }
    return path;
}

// JoinKeyPath(SplitKeyPath(keyPath)) without the parts: the path trimmed of
// its outer backslashes, refused as SplitKeyPath refuses it.
std::string NormalisedKeyPath(std::string_view keyPath)
{
    CheckName(keyPath);
    while (!keyPath.empty() && keyPath.front() == '\\') {
        keyPath.remove_prefix(1);
    }
    while (!keyPath.empty() && keyPath.back() == '\\') {
        keyPath.remove_suffix(1);
    }
    if (keyPath.find("\\\\") != std::string_view::npos) {
        throw StateDatabaseError("a key path holds an empty key name");
    }
    return std::string(keyPath);
}

std::string CheckedHive(std::string_view hive)
{
    CheckName(hive);
    if (hive.empty()) {
        throw StateDatabaseError("the hive name is empty");
    }
    return std::string(hive);
}

// Connections a forked child inherited belong to its parent: each records
// the process that opened it.
pid_t ProcessId()
{
    return static_cast<pid_t>(GetCurrentProcessId());
}

bool SameFile(const std::string& path, dev_t device, ino_t inode)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

// The state folders this thread has made and resolved, by the folder's
// device and inode. Every handle on the state database makes and resolves
// its folder, many times per job. A folder met again keeps its resolved
// spelling when the path given and that spelling both still reach a folder
// of that device and inode (one check each): the spelling then names the
// folder the path reaches, as resolving it again would. A removed folder
// reaches nothing; one replaced or moved, or a link turned elsewhere,
// reaches another folder: anything else is made and resolved afresh, as
// the first time.
struct KnownFolder {
    dev_t device = 0;
    ino_t inode = 0;
    std::string canonical;
};

constexpr std::size_t kKnownFolders = 8;  // a few roots per thread; tests switch them often

thread_local std::vector<KnownFolder> t_knownFolders;

bool IsFolderAt(const std::string& path, dev_t* device, ino_t* inode)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}

const std::string* KnownCanonicalFolder(const std::string& folder)
{
    dev_t device = 0;
    ino_t inode = 0;
    if (t_knownFolders.empty() || !IsFolderAt(folder, &device, &inode)) {
        return nullptr;
    }
    for (auto known = t_knownFolders.begin(); known != t_knownFolders.end(); ++known) {
        if (known->device != device || known->inode != inode) {
            continue;
        }
        dev_t canonicalDevice = 0;
        ino_t canonicalInode = 0;
        if (known->canonical == folder ||
            (IsFolderAt(known->canonical, &canonicalDevice, &canonicalInode) && canonicalDevice == device &&
             canonicalInode == inode)) {
            return &known->canonical;
        }
        t_knownFolders.erase(known);  // its spelling reaches another folder, or none
        return nullptr;
    }
    return nullptr;
}

void RememberCanonicalFolder(const std::string& canonical)
{
    KnownFolder known;
    if (!IsFolderAt(canonical, &known.device, &known.inode)) {
        return;
    }
    for (auto other = t_knownFolders.begin(); other != t_knownFolders.end(); ++other) {
        if (other->device == known.device && other->inode == known.inode) {
            t_knownFolders.erase(other);
            break;
        }
    }
    if (t_knownFolders.size() >= kKnownFolders) {
        t_knownFolders.erase(t_knownFolders.begin());  // the oldest
    }
    known.canonical = canonical;
    t_knownFolders.push_back(std::move(known));
}

}  // namespace

// The write-ahead log's index (the "-shm" file, which SQLite maps into every
// connection's memory) begins with two copies of a header that every commit
// rewrites, the second copy first: a commit counter, the log's last frame,
// the salts that change when the log starts over. SQLite trusts the copies
// when they read the same, the first read first; so does ContentMarkOf.
constexpr std::size_t kLogIndexHeaderSize = 48;
constexpr int kLogIndexRegionSize = 32768;  // the index's first region holds the header
using LogIndexHeader = std::array<std::uint32_t, kLogIndexHeaderSize / sizeof(std::uint32_t)>;

struct StateDatabase::Connection {
    sqlite3* db = nullptr;
    pid_t owner = ProcessId();
    dev_t device = 0;
    ino_t inode = 0;
    bool inTransaction = false;  // a Transaction scope began one
    bool doomed = false;         // a joined scope ended without Commit()
    std::uint64_t serial = 0;    // tells this connection from every other of the process
    // Looked up by the text as it is given: a read answered from memory
    // makes no string of its own.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    template <class Value>
    using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
    ByText<sqlite3_stmt*> statements;
    // Values read while the content mark stayed readMark, by ReadCacheKey;
    // keys found or missed alike, by ReadCacheKey with an empty value name.
    ByText<std::optional<StateValue>> readValues;
    ByText<bool> readKeys;
    std::string lookupKey;  // the last read's key; its room is kept from read to read
    // SQLite's own mapping of the log's index, once it has one; the header
    // as it read just before the last data-version query, and that query's
    // mark (see ContentMarkOf).
    const volatile std::uint32_t* logIndex = nullptr;  // the header's fields are words of four bytes
    LogIndexHeader headerBeforeMark{};
    std::optional<ContentMark> markAfterHeader;
    std::optional<ContentMark> readMark;
    // What this connection's writes make of the values and keys above, kept
    // until they commit; then the cache follows them instead of starting
    // afresh, as long as it was current when they began (ownWritesFrom).
    std::vector<std::pair<std::string, std::optional<StateValue>>> ownValues;
    std::vector<std::string> ownKeys;
    bool ownWritesUnfollowed = false;  // a subtree deleted: the cache starts afresh
    std::int64_t ownWritesFrom = 0;    // total changes when the transaction began

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection()
    {
        for (auto& entry : statements) {
            libsqlite3::sqlite3_finalize(entry.second);
        }
        libsqlite3::sqlite3_close(db);
    }
};

namespace {

using Connection = StateDatabase::Connection;

// A cached prepared statement, reset when the object goes.
class Statement {
public:
    Statement(Connection& connection, const char* sql) : m_db(connection.db)
    {
        if (const auto found = connection.statements.find(std::string_view(sql)); found != connection.statements.end()) {
            m_statement = found->second;
            return;
        }
        sqlite3_stmt* prepared = nullptr;
        if (libsqlite3::sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
            libsqlite3::sqlite3_finalize(prepared);
            Fail(m_db, "prepare");
        }
        try {
            connection.statements.emplace(sql, prepared);
        } catch (...) {
            libsqlite3::sqlite3_finalize(prepared);
            throw;
        }
        m_statement = prepared;
    }
    ~Statement()
    {
        libsqlite3::sqlite3_reset(m_statement);
        libsqlite3::sqlite3_clear_bindings(m_statement);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text)
    {
        // A null pointer would bind SQL NULL, so empty text gets a real one.
        if (text.size() > INT_MAX ||
            libsqlite3::sqlite3_bind_text(m_statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK) {
            Fail(m_db, "bind");
        }
        return *this;
    }
    Statement& Bind(int index, std::int64_t number)
    {
        if (libsqlite3::sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK) {
            Fail(m_db, "bind");
        }
        return *this;
    }
    Statement& Bind(int index, const std::vector<std::uint8_t>& bytes)
    {
        const int rc = bytes.empty() ? libsqlite3::sqlite3_bind_zeroblob(m_statement, index, 0)
                       : bytes.size() > INT_MAX
                           ? SQLITE_TOOBIG
                           : libsqlite3::sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()),
                                               SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) {
            Fail(m_db, "bind");
        }
        return *this;
    }

    // True while a row is available.
    bool Step()
    {
        const int rc = libsqlite3::sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail(m_db, "step");
        }
        return false;
    }

    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(libsqlite3::sqlite3_column_text(m_statement, column));
        return text == nullptr ? std::string()
                               : std::string(text, static_cast<std::size_t>(libsqlite3::sqlite3_column_bytes(m_statement, column)));
    }
    std::int64_t Integer(int column) const { return libsqlite3::sqlite3_column_int64(m_statement, column); }
    std::vector<std::uint8_t> Blob(int column) const
    {
        const auto* bytes = static_cast<const std::uint8_t*>(libsqlite3::sqlite3_column_blob(m_statement, column));
        const auto size = static_cast<std::size_t>(libsqlite3::sqlite3_column_bytes(m_statement, column));
        return bytes == nullptr ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(bytes, bytes + size);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

std::unique_ptr<Connection> OpenConnection(const std::string& folder, const std::string& path)
{
    // Again, in case it was removed since; in the folder it stood in.
    CreateFolder(folder, StateFolderParent(folder), "its folder");
    static std::atomic<std::uint64_t> serials{0};
    // SQLite is mapped with the process's first connection.
    if (std::string why; !libsqlite3::Load(why)) {
        throw StateDatabaseError("cannot open the state database: " + why);
    }
    auto connection = std::make_unique<Connection>();
    connection->serial = ++serials;
    if (libsqlite3::sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite's words and the system's reason, with the file: a state
        // folder that cannot be written says so (SQLite makes the file and
        // its log beside it), else the reason of SQLite's last call.
        std::string message = "the state database " + path + " cannot be opened";
        if (connection->db != nullptr) {
            message += std::string(": ") + libsqlite3::sqlite3_errmsg(connection->db);
        }
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            message += std::string(" (") + std::strerror(errno) + ")";
        } else if (connection->db != nullptr) {
            if (const int error = libsqlite3::sqlite3_system_errno(connection->db); error != 0) {
                message += std::string(" (") + std::strerror(error) + ")";
            }
        }
        throw StateDatabaseError(message);
    }
    sqlite3* db = connection->db;
    libsqlite3::sqlite3_extended_result_codes(db, 1);
    libsqlite3::sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    UseWriteAheadLogging(db, path);
    Execute(db, "PRAGMA synchronous=NORMAL");
    Execute(db, "BEGIN IMMEDIATE");
    if (libsqlite3::sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        libsqlite3::sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = libsqlite3::sqlite3_errmsg(db);
        libsqlite3::sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StateDatabaseError("cannot create the state database's tables: " + message);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw StateDatabaseError("the state database vanished: " + path);
    }
    connection->device = info.st_dev;
    connection->inode = info.st_ino;
    return connection;
}

// Connections inherited through fork() belong to the parent: closing them here
// could checkpoint or remove the parent's log, so they are set aside unclosed.
void Abandon(std::unique_ptr<Connection> connection)
{
    static auto* abandoned = new std::vector<Connection*>();
    abandoned->push_back(connection.release());
}

struct ThreadConnections {
    std::unordered_map<std::string, std::unique_ptr<Connection>> byPath;

    ~ThreadConnections()
    {
        for (auto& entry : byPath) {
            if (entry.second && entry.second->owner != ProcessId()) {
                Abandon(std::move(entry.second));
            }
        }
    }
};

thread_local ThreadConnections t_connections;

// Names compare as the table's NOCASE collation compares them: ASCII
// letters without regard to case, every other byte as it is. No name holds
// a zero character, so it parts them.
void MakeReadCacheKey(std::string& key, std::string_view hive, std::string_view path, std::string_view valueName)
{
    key.assign(hive.size() + path.size() + valueName.size() + 3, '\0');
    char* next = key.data();
    for (const std::string_view part : {hive, path, valueName}) {
        for (const char c : part) {
            *next++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        ++next;  // the zero that parts them
    }
}

std::string ReadCacheKey(std::string_view hive, std::string_view path, std::string_view valueName)
{
    std::string key;
    MakeReadCacheKey(key, hive, path, valueName);
    return key;
}

constexpr std::size_t kReadValuesKept = 4096;

void ForgetOwnWrites(Connection& connection)
{
    connection.ownValues.clear();
    connection.ownKeys.clear();
    connection.ownWritesUnfollowed = false;
}

// This connection's writes since it had changesBefore total changes have
// committed. A cache that was current then takes them in and stays current:
// the next read's mark differs from its mark only by them, unless another
// connection wrote meanwhile (the data version moves then, and the cache is
// dropped as before). Any other cache is left to be dropped.
void FollowOwnWrites(Connection& connection, std::int64_t changesBefore)
{
    if (connection.readMark && connection.readMark->changes == changesBefore && !connection.ownWritesUnfollowed &&
        connection.readValues.size() + connection.ownValues.size() < kReadValuesKept &&
        connection.readKeys.size() + connection.ownKeys.size() < kReadValuesKept) {
        for (auto& [key, value] : connection.ownValues) {
            connection.readValues.insert_or_assign(std::move(key), std::move(value));
        }
        for (std::string& key : connection.ownKeys) {
            connection.readKeys.insert_or_assign(std::move(key), true);
        }
        connection.readMark->changes = libsqlite3::sqlite3_total_changes64(connection.db);
    }
    ForgetOwnWrites(connection);
}

// A write outside a transaction scope has committed already: the cache
// follows it at once.
void FollowWriteNow(Connection& connection, std::int64_t changesBefore)
{
    if (!connection.inTransaction) {
        FollowOwnWrites(connection, changesBefore);
    }
}

void InsertKeyAndAncestors(Connection& connection, const std::string& hive, const std::vector<std::string_view>& parts)
{
    std::string path;
    for (const std::string_view part : parts) {
        const std::string parent = path;
        if (!path.empty()) {
            path += '\\';
        }
        path += part;
        Statement insert(connection,
                         "INSERT INTO registry_key (hive, path, parent, name) VALUES (?1, ?2, ?3, ?4) "
                         "ON CONFLICT (hive, path) DO NOTHING");
        insert.Bind(1, hive).Bind(2, path).Bind(3, parent).Bind(4, part).Step();
        connection.ownKeys.push_back(ReadCacheKey(hive, path, {}));
    }
}

}  // namespace

std::optional<std::uint32_t> StateValue::AsDword() const
{
    if (type != StateValueType::kDword || data.size() != 4) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
           (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
}

StateValue StateValue::Dword(std::uint32_t value)
{
    return {StateValueType::kDword,
            {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

StateValue StateValue::String(std::u16string_view text)
{
    StateValue value{StateValueType::kSz, {}};
    value.data.reserve((text.size() + 1) * 2);
    for (const char16_t unit : text) {
        value.data.push_back(static_cast<std::uint8_t>(unit));
        value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    value.data.insert(value.data.end(), {0, 0});
    return value;
}

std::optional<std::u16string> StateValue::AsString() const
{
    if (type != StateValueType::kSz || data.size() % 2 != 0) {
        return std::nullopt;
    }
    std::u16string text;
    for (std::size_t i = 0; i < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

namespace {

StateFolderChoice ChooseStateFolder()
{
    StateFolderChoice choice;
    if (const char* root = NonEmptyEnvironment("TAVIK_ROOT")) {
        choice.folder = root;
        choice.baseName = "its folder";
    } else if (const char* state = NonEmptyEnvironment("XDG_STATE_HOME"); state != nullptr && *state == '/') {
        // A relative XDG_STATE_HOME is to be ignored.
        choice.folder = std::string(state) + "/tavik";
        choice.base = StateFolderParent(StateFolderTrimmed(state));
        choice.baseName = "XDG_STATE_HOME's folder";
    } else if (const char* home = NonEmptyEnvironment("HOME")) {
        choice.folder = std::string(home) + "/.local/state/tavik";
        choice.base = StateFolderTrimmed(home);
        choice.baseName = "the home folder";
    } else {
        throw StateDatabaseError("neither TAVIK_ROOT nor HOME is set");
    }
    if (choice.folder.front() != '/') {
        throw StateDatabaseError("the state folder must be an absolute path: " + choice.folder);
    }
    choice.folder = StateFolderTrimmed(choice.folder);
    if (choice.base.empty()) {
        choice.base = StateFolderParent(choice.folder);
    }
    return choice;
}

}  // namespace

std::string StateDatabase::StateFolder()
{
    return ChooseStateFolder().folder;
}

StateDatabase::StateDatabase()
{
    const StateFolderChoice choice = ChooseStateFolder();
    const std::string& folder = choice.folder;
    // The usual handle names the folder of a connection this thread has
    // open: one look at the file tells that the folder still holds the file
    // of that connection, so the folder is known and the file checked.
    std::string path = (folder == "/" ? "" : folder) + "/state.db";
    if (const auto found = t_connections.byPath.find(path); found != t_connections.byPath.end() && found->second &&
                                                            found->second->owner == ProcessId() &&
                                                            SameFile(path, found->second->device, found->second->inode)) {
        m_folder = folder;
        m_path = std::move(path);
        m_checkedConnection.store(found->second->serial, std::memory_order_relaxed);
        return;
    }
    if (const std::string* known = KnownCanonicalFolder(folder)) {
        m_folder = *known;
    } else {
        CreateFolder(folder, choice.base, choice.baseName);
        // One spelling per file, so a thread never holds two connections to
        // it (which could wait on each other's write lock).
        char* canonical = ::realpath(folder.c_str(), nullptr);
        if (canonical == nullptr) {
            throw StateDatabaseError("cannot resolve the state folder " + folder + ": " + std::strerror(errno));
        }
        m_folder = canonical;
        std::free(canonical);
        RememberCanonicalFolder(m_folder);
    }
    m_path = (m_folder == "/" ? "" : m_folder) + "/state.db";
}

void StateDatabase::CloseThreadConnections()
{
    for (auto& entry : t_connections.byPath) {
        if (!entry.second) {
            continue;
        }
        if (entry.second->owner != ProcessId()) {
            Abandon(std::move(entry.second));
        } else if (!entry.second->inTransaction) {
            entry.second.reset();
        }
    }
}

StateDatabase::Connection& StateDatabase::Open(bool forWrite) const
{
    std::unique_ptr<Connection>& slot = t_connections.byPath[m_path];
    if (slot && slot->owner != ProcessId()) {
        Abandon(std::move(slot));
    }
    // A file removed or replaced since is opened afresh, so writes never go
    // to an unlinked file no other process sees, and a read never answers
    // from one. The look at the file that the handle made when it was
    // opened serves its first read.
    const std::uint64_t checkedConnection = m_checkedConnection.exchange(0, std::memory_order_relaxed);
    const bool checked = !forWrite && checkedConnection != 0 && slot && checkedConnection == slot->serial;
    if (slot && !slot->inTransaction && !checked && !SameFile(m_path, slot->device, slot->inode)) {
        slot.reset();
    }
    if (!slot) {
        slot = OpenConnection(m_folder, m_path);
    }
    return *slot;
}

namespace {

// SQLite's mapping of the first region of the connection's log index, or
// null while it has none (asked again at the next call).
const volatile std::uint32_t* LogIndexOf(Connection& connection)
{
    if (connection.logIndex != nullptr) {
        return connection.logIndex;
    }
    sqlite3_file* file = nullptr;
    if (libsqlite3::sqlite3_file_control(connection.db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr || file->pMethods->iVersion < 2 ||
        file->pMethods->xShmMap == nullptr) {
        return nullptr;
    }
    void volatile* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, kLogIndexRegionSize, 0, &region) == SQLITE_OK) {
        connection.logIndex = static_cast<const volatile std::uint32_t*>(region);  // on a page boundary
    }
    return connection.logIndex;
}

// The log index's header when its two copies read the same, as SQLite
// reads them: the first, a barrier, the second.
std::optional<LogIndexHeader> ReadLogIndexHeader(Connection& connection)
{
    const volatile std::uint32_t* words = LogIndexOf(connection);
    if (words == nullptr) {
        return std::nullopt;
    }
    LogIndexHeader first{};
    LogIndexHeader second{};
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = words[i];
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i] = words[first.size() + i];
    }
    constexpr std::size_t kIsInit = 12;  // a byte
    if (first != second || reinterpret_cast<const unsigned char*>(first.data())[kIsInit] == 0) {
        return std::nullopt;  // a commit under way, or an index not yet built
    }
    return first;
}

std::optional<StateDatabase::ContentMark> ContentMarkOf(Connection& connection)
{
    if (connection.inTransaction || libsqlite3::sqlite3_get_autocommit(connection.db) == 0) {
        return std::nullopt;
    }
    // Every commit, this connection's or another's, rewrites the log index's
    // header. The header read the same as just before the last query of the
    // data version, and no write of this connection since: nothing was
    // committed since that query, so its mark still holds, and the query (a
    // read transaction of its own, with its locks) is spared. Otherwise the
    // header is read before the query: a commit between the two moves the
    // header again and the next mark is asked afresh.
    const std::int64_t changes = libsqlite3::sqlite3_total_changes64(connection.db);
    const std::optional<LogIndexHeader> header = ReadLogIndexHeader(connection);
    if (header && connection.markAfterHeader && connection.markAfterHeader->changes == changes &&
        *header == connection.headerBeforeMark) {
        return connection.markAfterHeader;
    }
    Statement version(connection, "PRAGMA data_version");
    if (!version.Step()) {
        Fail(connection.db, "read the data version");
    }
    StateDatabase::ContentMark mark;
    mark.connection = connection.serial;
    mark.dataVersion = version.Integer(0);
    mark.changes = changes;
    connection.markAfterHeader.reset();
    if (header) {
        connection.headerBeforeMark = *header;
        connection.markAfterHeader = mark;
    }
    return mark;
}

// True when reads may be answered from the cache and kept in it: outside a
// transaction, with a cache of this read's mark (emptied when the mark
// moved). The mark is read first, so a read answered from memory sees every
// write that ended before it, as the query would.
bool UseReadCache(Connection& connection)
{
    const std::optional<StateDatabase::ContentMark> mark = ContentMarkOf(connection);
    if (!mark) {
        return false;
    }
    if (connection.readMark != mark) {
        connection.readValues.clear();
        connection.readKeys.clear();
        connection.readMark = mark;
    }
    return true;
}

}  // namespace

std::optional<StateDatabase::ContentMark> StateDatabase::GetContentMark() const
{
    return ContentMarkOf(Open());
}

void StateDatabase::CreateKey(std::string_view hive, std::string_view keyPath) const
{
    const std::string checkedHive = CheckedHive(hive);
    const auto parts = SplitKeyPath(keyPath);
    Transaction transaction(*this);
    InsertKeyAndAncestors(*transaction.m_connection, checkedHive, parts);
    transaction.Commit();
}

bool StateDatabase::DeleteKey(std::string_view hive, std::string_view keyPath) const
{
    const std::string checkedHive = CheckedHive(hive);
    const std::string path = NormalisedKeyPath(keyPath);
    if (path.empty()) {
        throw StateDatabaseError("the root of a hive cannot be deleted");
    }
    // The subtree is the key itself and every path in [path + "\", path + "]"):
    // ']' follows '\' and case folding touches neither.
    const std::string first = path + "\\";
    const std::string beyond = path + "]";
    Transaction transaction(*this);
    Connection& connection = *transaction.m_connection;
    // The key and its subtree go by two statements each: SQLite searches the
    // primary key for "path = ?" or for the range alone, but an OR of both
    // walks every row of the hive.
    Statement values(connection, "DELETE FROM registry_value WHERE hive = ?1 AND path = ?2");
    values.Bind(1, checkedHive).Bind(2, path).Step();
    Statement subtreeValues(connection, "DELETE FROM registry_value WHERE hive = ?1 AND path >= ?2 AND path < ?3");
    subtreeValues.Bind(1, checkedHive).Bind(2, first).Bind(3, beyond).Step();
    Statement key(connection, "DELETE FROM registry_key WHERE hive = ?1 AND path = ?2");
    key.Bind(1, checkedHive).Bind(2, path).Step();
    bool existed = libsqlite3::sqlite3_changes(connection.db) > 0;
    Statement subtreeKeys(connection, "DELETE FROM registry_key WHERE hive = ?1 AND path >= ?2 AND path < ?3");
    subtreeKeys.Bind(1, checkedHive).Bind(2, first).Bind(3, beyond).Step();
    existed = existed || libsqlite3::sqlite3_changes(connection.db) > 0;
    connection.ownWritesUnfollowed = true;
    transaction.Commit();
    return existed;
}

bool StateDatabase::KeyExists(std::string_view hive, std::string_view keyPath) const
{
    const std::string checkedHive = CheckedHive(hive);
    const std::string path = NormalisedKeyPath(keyPath);
    if (path.empty()) {
        return true;
    }
    Connection& connection = Open();
    const bool cached = UseReadCache(connection);
    std::string key;
    if (cached) {
        MakeReadCacheKey(connection.lookupKey, checkedHive, path, {});
        if (const auto found = connection.readKeys.find(std::string_view(connection.lookupKey));
            found != connection.readKeys.end()) {
            return found->second;
        }
        key = connection.lookupKey;
    }
    bool exists = false;
    {
        Statement select(connection, "SELECT 1 FROM registry_key WHERE hive = ?1 AND path = ?2");
        exists = select.Bind(1, checkedHive).Bind(2, path).Step();
    }
    if (cached) {
        if (connection.readKeys.size() >= kReadValuesKept) {
            connection.readKeys.clear();
        }
        connection.readKeys.emplace(std::move(key), exists);
    }
    return exists;
}

std::vector<std::string> StateDatabase::EnumSubkeyNames(std::string_view hive, std::string_view keyPath) const
{
    const std::string checkedHive = CheckedHive(hive);
    const std::string path = NormalisedKeyPath(keyPath);
    Statement select(Open(), "SELECT name FROM registry_key WHERE hive = ?1 AND parent = ?2 ORDER BY name");
    select.Bind(1, checkedHive).Bind(2, path);
    std::vector<std::string> names;
    while (select.Step()) {
        names.push_back(select.Text(0));
    }
    return names;
}

std::vector<std::string> StateDatabase::EnumHivesWithKey(std::string_view hivePrefix, std::string_view keyPath) const
{
    const std::string path = NormalisedKeyPath(keyPath);
    Statement select(Open(), "SELECT hive FROM registry_key WHERE substr(hive, 1, ?2) = ?1 AND path = ?3 "
                             "ORDER BY hive");
    select.Bind(1, hivePrefix).Bind(2, static_cast<std::int64_t>(hivePrefix.size())).Bind(3, path);
    std::vector<std::string> hives;
    while (select.Step()) {
        hives.push_back(select.Text(0));
    }
    return hives;
}

std::optional<StateValue> StateDatabase::ReadValue(std::string_view hive, std::string_view keyPath,
                                                   std::string_view valueName) const
{
    const std::string checkedHive = CheckedHive(hive);
    const std::string path = NormalisedKeyPath(keyPath);
    CheckName(valueName);
    Connection& connection = Open();
    // A value read while the content mark stayed the same is what the table
    // holds as long as the mark stays so. Inside a transaction there is no
    // mark and every read is a query.
    const bool cached = UseReadCache(connection);
    std::string key;
    if (cached) {
        MakeReadCacheKey(connection.lookupKey, checkedHive, path, valueName);
        if (const auto found = connection.readValues.find(std::string_view(connection.lookupKey));
            found != connection.readValues.end()) {
            return found->second;
        }
        key = connection.lookupKey;
    }
    std::optional<StateValue> value;
    {
        Statement select(connection, "SELECT type, data FROM registry_value WHERE hive = ?1 AND path = ?2 AND name = ?3");
        select.Bind(1, checkedHive).Bind(2, path).Bind(3, valueName);
        if (select.Step()) {
            value = StateValue{static_cast<std::uint32_t>(select.Integer(0)), select.Blob(1)};
        }
    }
    // A write that ended between the mark and the query moves the mark
    // again, so what is kept here is never answered under a mark it
    // postdates: the next read's mark differs and drops it.
    if (cached) {
        if (connection.readValues.size() >= kReadValuesKept) {
            connection.readValues.clear();
        }
        connection.readValues.emplace(std::move(key), value);
    }
    return value;
}

void StateDatabase::WriteValue(std::string_view hive, std::string_view keyPath, std::string_view valueName,
                               const StateValue& value) const
{
    const std::string checkedHive = CheckedHive(hive);
    const auto parts = SplitKeyPath(keyPath);
    CheckName(valueName);
    Transaction transaction(*this);
    Connection& connection = *transaction.m_connection;
    InsertKeyAndAncestors(connection, checkedHive, parts);
    const std::string path = JoinKeyPath(parts);
    Statement upsert(connection,
                     "INSERT INTO registry_value (hive, path, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT (hive, path, name) DO UPDATE SET type = excluded.type, data = excluded.data");
    upsert.Bind(1, checkedHive)
        .Bind(2, path)
        .Bind(3, valueName)
        .Bind(4, static_cast<std::int64_t>(value.type))
        .Bind(5, value.data)
        .Step();
    connection.ownValues.emplace_back(ReadCacheKey(checkedHive, path, valueName), value);
    transaction.Commit();
}

bool StateDatabase::DeleteValue(std::string_view hive, std::string_view keyPath, std::string_view valueName) const
{
    const std::string checkedHive = CheckedHive(hive);
    const std::string path = NormalisedKeyPath(keyPath);
    CheckName(valueName);
    Connection& connection = Open(true);
    const std::int64_t changesBefore = libsqlite3::sqlite3_total_changes64(connection.db);
    {
        Statement remove(connection, "DELETE FROM registry_value WHERE hive = ?1 AND path = ?2 AND name = ?3");
        remove.Bind(1, checkedHive).Bind(2, path).Bind(3, valueName).Step();
    }
    const bool existed = libsqlite3::sqlite3_changes(connection.db) > 0;
    connection.ownValues.emplace_back(ReadCacheKey(checkedHive, path, valueName), std::nullopt);
    FollowWriteNow(connection, changesBefore);
    return existed;
}

std::vector<std::string> StateDatabase::EnumValueNames(std::string_view hive, std::string_view keyPath) const
{
    const std::string checkedHive = CheckedHive(hive);
    const std::string path = NormalisedKeyPath(keyPath);
    Statement select(Open(), "SELECT name FROM registry_value WHERE hive = ?1 AND path = ?2 ORDER BY name");
    select.Bind(1, checkedHive).Bind(2, path);
    std::vector<std::string> names;
    while (select.Step()) {
        names.push_back(select.Text(0));
    }
    return names;
}

StateDatabase::Transaction::Transaction(const StateDatabase& database) : m_connection(&database.Open(true))
{
    if (m_connection->inTransaction) {
        m_joined = true;
        return;
    }
    Execute(m_connection->db, "BEGIN IMMEDIATE");
    m_connection->inTransaction = true;
    m_connection->doomed = false;
    ForgetOwnWrites(*m_connection);
    m_connection->ownWritesFrom = libsqlite3::sqlite3_total_changes64(m_connection->db);
}

void StateDatabase::Transaction::Commit()
{
    if (m_done) {
        return;
    }
    if (m_joined) {
        m_done = true;
        return;
    }
    if (m_connection->doomed) {
        throw StateDatabaseError("an inner transaction scope ended without Commit(); the transaction is rolled back");
    }
    Execute(m_connection->db, "COMMIT");
    m_connection->inTransaction = false;
    m_done = true;
    FollowOwnWrites(*m_connection, m_connection->ownWritesFrom);
}

StateDatabase::Transaction::~Transaction()
{
    if (m_done) {
        return;
    }
    if (m_joined) {
        m_connection->doomed = true;
        return;
    }
    // SQLite may have ended the transaction itself after an error.
    if (libsqlite3::sqlite3_get_autocommit(m_connection->db) == 0) {
        libsqlite3::sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_connection->inTransaction = false;
    m_connection->doomed = false;
    ForgetOwnWrites(*m_connection);
}
