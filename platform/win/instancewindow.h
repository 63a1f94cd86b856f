// Windows found by their class name across the processes of one user: the
// stand-in for a named mutex that keeps one process per class, and for the
// top-level window of that class that another program finds (FindWindowW)
// and sends messages and WM_COPYDATA to (SendMessageW).
//
// A class is held by the process that holds flock(LOCK_EX|LOCK_NB) on its
// lock file; that process listens on an AF_UNIX socket beside it. Both live
// in the user's own folder of the state folder, "Instances/<uid>", mode
// 0700 (a folder of another owner or mode is refused), named by the first
// 32 hex digits of the SHA-256 of the class name's UTF-8 bytes. Both ends
// check the peer's uid (SO_PEERCRED): a peer of another user is refused
// before anything of it is read. Requests and answers are records of a
// fixed size, read against a deadline; a peer that sends less is dropped.
//
// Example (the holder, on its user-interface thread):
//   std::unique_ptr<InstanceWindowClass> held = InstanceWindowClass::Claim(u"Tavik Print WatchOffice");
//   if (held) { ... wait until held->GetListeningDescriptor() is readable ...
//               held->ServeConnection([](const InstanceRequest& r, InstanceAnswer& a) { ... }); }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "win/windows.h"

// The WM_COPYDATA block: exactly this many bytes travel with a request.
constexpr std::uint32_t kInstanceDataBytes = 4096;
// The longest text an answer carries (a state in JSON).
constexpr std::uint32_t kInstanceAnswerTextBytes = 65536;

struct InstanceRequest {
    // kSelectRows: data holds the rows, 32-bit integers in host order.
    // kWidgets asks what the holder's windows hold on the display.
    enum Kind : std::uint32_t { kMessage = 1, kCopyData = 2, kState = 3, kSelectRows = 4, kWidgets = 5 };
    // kPopup: the holder's pop-up window, while one is open.
    enum Target : std::uint32_t { kMainWindow = 0, kTrackerDialog = 1, kTabControl = 2, kPopup = 3 };
    std::uint32_t magic = 0;
    std::uint32_t kind = kMessage;
    std::uint32_t target = kMainWindow;
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint32_t dataSize = 0;  // the used part of data, at most kInstanceDataBytes
    std::uint32_t reserved = 0;
    std::uint8_t data[kInstanceDataBytes] = {};
};
static_assert(sizeof(InstanceRequest) == 4136, "the request record has one size on every build");

struct InstanceAnswer {
    std::uint32_t magic = 0;
    std::uint32_t reserved = 0;
    std::int64_t result = 0;
    std::uint32_t textSize = 0;  // the used part of text
    std::uint32_t reserved2 = 0;
    char text[kInstanceAnswerTextBytes] = {};

    // Sets the text, cut to what the record holds.
    void SetText(std::string_view value);
    std::string Text() const;
};
static_assert(sizeof(InstanceAnswer) == 24 + kInstanceAnswerTextBytes, "the answer record has one size on every build");

class InstanceWindowClass {
public:
    using Handler = std::function<void(const InstanceRequest&, InstanceAnswer&)>;
    enum class Served { kServed, kRefusedPeer, kBroken };

    // Takes the class for this process and starts listening; null when
    // another process holds it, or when the user's folder is not safe.
    static std::unique_ptr<InstanceWindowClass> Claim(std::u16string_view className);
    // Lets the class go: the socket and the lock file's lock.
    ~InstanceWindowClass();
    InstanceWindowClass(const InstanceWindowClass&) = delete;
    InstanceWindowClass& operator=(const InstanceWindowClass&) = delete;

    // Readable when a peer waits to be served (for the caller's main loop).
    int GetListeningDescriptor() const { return m_listener; }
    // Takes one waiting peer, if any: a peer of another user is refused
    // unread (its uid in refusedUid); otherwise its one request is read
    // (bounded by the deadline) and answered by the handler.
    Served ServeConnection(const Handler& handler, std::uint32_t* refusedUid = nullptr);

private:
    InstanceWindowClass(int lockFile, int listener, std::string socketPath);
    int m_lockFile;
    int m_listener;
    std::string m_socketPath;
};

enum class InstanceSendResult { kAnswered, kNoInstance, kRefusedPeer, kBroken };

// Sends the request to the class's holder and waits for its answer, at
// most the time given. kNoInstance when nobody holds the class. A holder
// that holds the lock but listens not yet (it is still starting) is waited
// for up to startWaitMilliseconds, so that a request made while it starts
// is not lost; with waitForStart, so is a holder that has not taken the
// lock yet (a program just started).
InstanceSendResult SendToInstanceWindow(std::u16string_view className, const InstanceRequest& request,
                                        InstanceAnswer& answer, DWORD timeoutMilliseconds,
                                        DWORD startWaitMilliseconds = 2000, bool waitForStart = false);

// The user's folder of the instances: <state folder>/Instances/<uid>; made
// with mode 0700 when missing; empty when it is not the user's or its mode
// lets others in.
std::string InstanceWindowFolder();
// The files' name in that folder without extension: 32 hex digits.
std::string InstanceWindowDigest(std::u16string_view className);
