/*
 * Lets one process per user and class name act as the holder of that name, and lets the user's
 * other processes send it a request and get an answer. Claim takes an exclusive lock on a lock
 * file, then listens on a Unix socket beside it; ServeConnection handles one connection per call.
 * SendToInstanceWindow derives the same two paths from the class name, connects, writes one
 * fixed-size record and reads one back. The lock tells who the holder is, the socket carries the
 * data, and both ends check that the peer runs as the same user.
 */
#include "win/instancewindow.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "win/cryptoentries.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

// Requests and answers carry different marks, so a record of the wrong kind is turned down by
// whichever side reads it.
constexpr std::uint32_t kInstanceRequestMagic = 0x494B5654;  // "TVKI"
constexpr std::uint32_t kInstanceAnswerMagic = 0x414B5654;   // "TVKA"
// How long a holder waits for the rest of a request once a peer connected.
constexpr int kInstanceReadMilliseconds = 2000;

using InstanceClock = std::chrono::steady_clock;

// A folder that already exists is accepted only if it passes the checks below. lstat does not
// follow a symbolic link, so a link to a directory fails S_ISDIR; a mode of 0755 fails too, since
// 0755 & 0077 is 0055.
bool InstanceMakeOwnFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 0077) == 0;
}

// The lock file and the socket of one class name differ in the extension alone, so holder and
// sender reach the same pair without exchanging paths.
std::string InstancePath(const std::string& folder, std::u16string_view className, const char* extension)
{
    return folder + "/" + InstanceWindowDigest(className) + extension;
}

bool InstanceSocketAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The terminator has to fit as well, so a path as long as sun_path is already too long: with
    // the 108 bytes of Linux, 107 characters are the most. Callers must check the result, as the
    // address then holds no path.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The credentials come from the kernel, not from anything the peer sends. When they cannot be read
// the peer counts as foreign and uid is UINT32_MAX.
bool InstancePeerIsUser(int socket, std::uint32_t& uid)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        uid = UINT32_MAX;
        return false;
    }
    uid = credentials.uid;
    return credentials.uid == geteuid();
}

// Once the deadline has passed the difference is negative, and poll takes a negative timeout as
// "wait for ever"; clamped to 0 it returns at once.
int InstanceRemaining(InstanceClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - InstanceClock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// All of the bytes, or false when the peer stopped or the deadline passed.
bool InstanceReadAll(int socket, void* bytes, std::size_t size, InstanceClock::time_point deadline)
{
    auto* at = static_cast<std::uint8_t*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        pollfd waiting{socket, POLLIN, 0};
        // The time left is worked out anew on each round, so a peer that sends its bytes in small
        // pieces, or a signal that interrupts the wait, does not extend the deadline.
        const int ready = poll(&waiting, 1, InstanceRemaining(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t got = recv(socket, at + done, size - done, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A stream may deliver a record in several parts, so a short count just continues the
        // loop; 0 means that the peer closed before the record was complete.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool InstanceWriteAll(int socket, const void* bytes, std::size_t size, InstanceClock::time_point deadline)
{
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    std::size_t done = 0;
    while (done < size) {
        pollfd waiting{socket, POLLOUT, 0};
        const int ready = poll(&waiting, 1, InstanceRemaining(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE, which by
        // default ends the process. With it send fails and the caller gets false.
        const ssize_t sent = send(socket, at + done, size - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

// Whether some process holds the lock file's lock now.
bool InstanceLockIsHeld(const std::string& lockPath)
{
    const int file = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    // A shared lock is refused while somebody holds the exclusive one, whereas two probes at the
    // same time do not take each other for a holder. Only EWOULDBLOCK counts as held, and closing
    // the file gives up a lock this probe obtained.
    const bool held = flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(file);
    return held;
}

// Waits, without spinning, until the socket file appears or the time passes.
bool InstanceWaitForSocket(const std::string& folder, const std::string& socketPath, DWORD milliseconds)
{
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) {
        return false;
    }
    // The watch is set before the first look at the path: a socket created between the two would
    // otherwise raise no event, and the wait would run to its deadline.
    inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    const auto deadline = InstanceClock::now() + std::chrono::milliseconds(milliseconds);
    bool found = access(socketPath.c_str(), F_OK) == 0;
    while (!found) {
        pollfd waiting{watch, POLLIN, 0};
        const int ready = poll(&waiting, 1, InstanceRemaining(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        alignas(inotify_event) char events[4096];
        // The descriptor does not block, so this empties the queue and stops. The events concern
        // any file of the folder, which is why the path itself is looked up again afterwards.
        while (read(watch, events, sizeof(events)) > 0) {
        }
        found = access(socketPath.c_str(), F_OK) == 0;
    }
    close(watch);
    return found;
}

enum class InstanceConnectResult { kConnected, kNoListener, kRefusedPeer };

// socketOut is set only for kConnected, and the caller then has to close it. A missing socket
// file, one that nobody listens on and a path that is too long all count as kNoListener;
// kRefusedPeer means that a listener answered but failed the user check.
InstanceConnectResult InstanceConnect(const std::string& socketPath, int& socketOut)
{
    sockaddr_un address{};
    if (!InstanceSocketAddress(socketPath, address)) {
        return InstanceConnectResult::kNoListener;
    }
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) {
        return InstanceConnectResult::kNoListener;
    }
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(client);
        return InstanceConnectResult::kNoListener;
    }
    std::uint32_t uid = 0;
    if (!InstancePeerIsUser(client, uid)) {
        close(client);
        return InstanceConnectResult::kRefusedPeer;
    }
    socketOut = client;
    return InstanceConnectResult::kConnected;
}

}  // namespace

// Longer text is cut to the room in the record. No terminator is stored, so textSize alone tells
// where the text ends.
void InstanceAnswer::SetText(std::string_view value)
{
    textSize = static_cast<std::uint32_t>(std::min<std::size_t>(value.size(), kInstanceAnswerTextBytes));
    std::memcpy(text, value.data(), textSize);
}

std::string InstanceAnswer::Text() const
{
    // The size is limited again here because textSize is a plain field of a record that can arrive
    // from another process.
    return std::string(text, std::min(textSize, kInstanceAnswerTextBytes));
}

std::string InstanceWindowFolder()
{
    // The windows' file names are digests of their class names.
    if (std::string why; !libcrypto::Load(why)) {
        return std::string();
    }
    const std::string state = StateDatabase::StateFolder();
    // The state folder need not be private: one that this process can write to and search will do,
    // since the strict checks are made on the user's own folder below it.
    if (!InstanceMakeOwnFolder(state) && access(state.c_str(), W_OK | X_OK) != 0) {
        return std::string();
    }
    const std::string instances = state + "/Instances";
    // Shared by the users of the machine, like a system's run folder: each
    // has a folder of their own below it.
    if (mkdir(instances.c_str(), 01777) == 0) {
        // The umask takes bits away from mkdir's mode (01777 becomes 01755 under 022), so the mode
        // is set again by whoever created the folder. The sticky bit keeps users from removing or
        // renaming each other's folders.
        chmod(instances.c_str(), 01777);
    }
    const std::string own = instances + "/" + std::to_string(geteuid());
    return InstanceMakeOwnFolder(own) ? own : std::string();
}

std::string InstanceWindowDigest(std::u16string_view className)
{
    const std::string bytes = Utf16ToUtf8(className);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    libcrypto::SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    // The first 16 of the 32 digest bytes become 32 hex digits, a byte of 0xA3 giving "a3". The
    // file name thus has a fixed length and plain characters whatever the class name holds, which
    // also helps the socket path to fit into its address.
    for (int i = 0; i < 16; ++i) {
        name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 0x0F];
    }
    return name;
}

// The object takes over both descriptors and the socket file; its destructor closes the former and
// removes the latter.
InstanceWindowClass::InstanceWindowClass(int lockFile, int listener, std::string socketPath)
    : m_lockFile(lockFile), m_listener(listener), m_socketPath(std::move(socketPath))
{
}

// Returns null both when another process holds the name and when the folder, the lock file or the
// socket cannot be set up; the caller cannot tell these apart.
std::unique_ptr<InstanceWindowClass> InstanceWindowClass::Claim(std::u16string_view className)
{
    const std::string folder = InstanceWindowFolder();
    if (folder.empty()) {
        return nullptr;
    }
    const std::string lockPath = InstancePath(folder, className, ".lock");
    // The lock belongs to the open file, so a program started from this process would keep it
    // alive through an inherited descriptor; O_CLOEXEC prevents that.
    const int lockFile = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFile < 0) {
        return nullptr;
    }
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        close(lockFile);
        return nullptr;
    }
    // The lock is ours: a socket file left by a holder that died goes.
    const std::string socketPath = InstancePath(folder, className, ".sock");
    // bind fails on a path that exists, even if nobody listens there. Removing it before the lock
    // is held could take away a living holder's socket.
    unlink(socketPath.c_str());
    sockaddr_un address{};
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0 || !InstanceSocketAddress(socketPath, address) ||
        bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        chmod(socketPath.c_str(), 0600) != 0 || listen(listener, 8) != 0) {
        if (listener >= 0) {
            close(listener);
        }
        unlink(socketPath.c_str());
        close(lockFile);
        return nullptr;
    }
    return std::unique_ptr<InstanceWindowClass>(new InstanceWindowClass(lockFile, listener, socketPath));
}

InstanceWindowClass::~InstanceWindowClass()
{
    // The lock is given up last. Were it released before the unlink, a new holder could already
    // have bound its socket at this path and would lose it.
    close(m_listener);
    unlink(m_socketPath.c_str());
    // The lock file stays: removing it could let a second holder lock a new
    // file of the same name while a peer still waits on the old one.
    close(m_lockFile);
}

InstanceWindowClass::Served InstanceWindowClass::ServeConnection(const Handler& handler, std::uint32_t* refusedUid)
{
    // The listener does not block, so a call with no connection waiting returns kBroken at once
    // instead of hanging.
    const int peer = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
        return Served::kBroken;
    }
    std::uint32_t uid = 0;
    if (!InstancePeerIsUser(peer, uid)) {
        close(peer);
        if (refusedUid != nullptr) {
            *refusedUid = uid;
        }
        return Served::kRefusedPeer;
    }
    const auto deadline = InstanceClock::now() + std::chrono::milliseconds(kInstanceReadMilliseconds);
    auto request = std::make_unique<InstanceRequest>();
    if (!InstanceReadAll(peer, request.get(), sizeof(InstanceRequest), deadline) ||
        request->magic != kInstanceRequestMagic || request->dataSize > kInstanceDataBytes) {
        close(peer);
        return Served::kBroken;
    }
    auto answer = std::make_unique<InstanceAnswer>();
    handler(*request, *answer);
    answer->magic = kInstanceAnswerMagic;
    answer->textSize = std::min(answer->textSize, kInstanceAnswerTextBytes);
    // Writing gets a deadline of its own, because the handler may have used up the one set for
    // reading.
    const bool sent = InstanceWriteAll(
        peer, answer.get(), sizeof(InstanceAnswer),
        InstanceClock::now() + std::chrono::milliseconds(kInstanceReadMilliseconds));
    close(peer);
    return sent ? Served::kServed : Served::kBroken;
}

InstanceSendResult SendToInstanceWindow(std::u16string_view className, const InstanceRequest& request,
                                        InstanceAnswer& answer, DWORD timeoutMilliseconds,
                                        DWORD startWaitMilliseconds, bool waitForStart)
{
    const std::string folder = InstanceWindowFolder();
    if (folder.empty()) {
        return InstanceSendResult::kNoInstance;
    }
    const std::string socketPath = InstancePath(folder, className, ".sock");
    int peer = -1;
    InstanceConnectResult connected = InstanceConnect(socketPath, peer);
    // If the first attempt finds no listener, a held lock shows that a holder exists whose socket
    // is not there yet. waitForStart waits even without a lock, for a holder that has still to
    // begin.
    if (connected == InstanceConnectResult::kNoListener &&
        (waitForStart || InstanceLockIsHeld(InstancePath(folder, className, ".lock")))) {
        // The holder is starting: its socket comes after its lock.
        if (InstanceWaitForSocket(folder, socketPath, startWaitMilliseconds)) {
            connected = InstanceConnect(socketPath, peer);
        }
    }
    if (connected == InstanceConnectResult::kRefusedPeer) {
        return InstanceSendResult::kRefusedPeer;
    }
    if (connected != InstanceConnectResult::kConnected) {
        return InstanceSendResult::kNoInstance;
    }
    // The caller's request is const, so the mark and the limited dataSize go into a copy; a larger
    // dataSize would make the holder drop the request.
    auto record = std::make_unique<InstanceRequest>(request);
    record->magic = kInstanceRequestMagic;
    record->dataSize = std::min(record->dataSize, kInstanceDataBytes);
    // One deadline spans sending, the handler's work in the other process and reading the answer,
    // so the timeout must leave time for the handler. The wait for the start is counted
    // separately.
    const auto deadline = InstanceClock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    const bool done = InstanceWriteAll(peer, record.get(), sizeof(InstanceRequest), deadline) &&
                      InstanceReadAll(peer, &answer, sizeof(InstanceAnswer), deadline) &&
                      answer.magic == kInstanceAnswerMagic;
    close(peer);
    // By now answer may be partly overwritten, so its contents mean something only with kAnswered.
    if (!done) {
        return InstanceSendResult::kBroken;
    }
    answer.textSize = std::min(answer.textSize, kInstanceAnswerTextBytes);
    return InstanceSendResult::kAnswered;
}
