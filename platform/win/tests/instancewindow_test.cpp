// Windows found by class across processes: one holder per class, requests
// and their answers across the socket, the 4096 bytes of a hand-over intact,
// a request made while the holder starts, and peers that break the record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "win/instancewindow.h"
#include "win/statedatabase.h"

namespace instancewindow_test {

// Serves one request on this thread once a peer waits (bounded).
InstanceWindowClass::Served ServeOnce(InstanceWindowClass& held, const InstanceWindowClass::Handler& handler)
{
    pollfd waiting{held.GetListeningDescriptor(), POLLIN, 0};
    if (poll(&waiting, 1, 10000) != 1) {
        return InstanceWindowClass::Served::kBroken;
    }
    return held.ServeConnection(handler);
}

TEST(InstanceWindow, OneProcessHoldsAClassUntilItLetsGo)
{
    std::unique_ptr<InstanceWindowClass> first = InstanceWindowClass::Claim(u"Tavik Print WatchOffice");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InstanceWindowClass::Claim(u"Tavik Print WatchOffice"), nullptr);
    // Another class is another instance.
    EXPECT_NE(InstanceWindowClass::Claim(u"Tavik Print WatchOffice-10.0.0.7"), nullptr);
    first.reset();
    EXPECT_NE(InstanceWindowClass::Claim(u"Tavik Print WatchOffice"), nullptr);
}

TEST(InstanceWindow, TheUsersFolderIsItsOwnAndClosedToOthers)
{
    const std::string folder = InstanceWindowFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(InstanceWindowDigest(u"Tavik Print WatchOffice").size(), 32u);
    EXPECT_NE(InstanceWindowDigest(u"Tavik Print WatchOffice"), InstanceWindowDigest(u"Tavik Print Watchoffice"));

    // A folder others may enter is not used.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_TRUE(InstanceWindowFolder().empty());
    EXPECT_EQ(InstanceWindowClass::Claim(u"Tavik Print WatchOffice"), nullptr);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    EXPECT_NE(InstanceWindowClass::Claim(u"Tavik Print WatchOffice"), nullptr);
}

TEST(InstanceWindow, ARequestAndItsHandOverBytesReachTheHolderAndItsAnswerComesBack)
{
    std::unique_ptr<InstanceWindowClass> held = InstanceWindowClass::Claim(u"Tavik Print WatchOffice");
    ASSERT_NE(held, nullptr);
    InstanceRequest request;
    request.kind = InstanceRequest::kCopyData;
    request.target = InstanceRequest::kTrackerDialog;
    request.message = 0x004A;
    request.wParam = 32776;
    request.lParam = -1;
    request.dataSize = kInstanceDataBytes;
    for (std::uint32_t i = 0; i < kInstanceDataBytes; ++i) {
        request.data[i] = static_cast<std::uint8_t>(i * 7);
    }
    InstanceRequest received;
    std::thread holder([&] {
        EXPECT_EQ(ServeOnce(*held, [&](const InstanceRequest& got, InstanceAnswer& answer) {
                      received = got;
                      answer.result = 1;
                      answer.SetText("{\"shown\":true}");
                  }),
                  InstanceWindowClass::Served::kServed);
    });
    InstanceAnswer answer;
    EXPECT_EQ(SendToInstanceWindow(u"Tavik Print WatchOffice", request, answer, 10000), InstanceSendResult::kAnswered);
    holder.join();
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(answer.Text(), "{\"shown\":true}");
    EXPECT_EQ(received.kind, InstanceRequest::kCopyData);
    EXPECT_EQ(received.target, InstanceRequest::kTrackerDialog);
    EXPECT_EQ(received.wParam, 32776u);
    EXPECT_EQ(received.lParam, -1);
    ASSERT_EQ(received.dataSize, kInstanceDataBytes);
    EXPECT_EQ(std::memcmp(received.data, request.data, kInstanceDataBytes), 0);
}

TEST(InstanceWindow, NobodyHoldingTheClassMeansNoInstance)
{
    InstanceAnswer answer;
    EXPECT_EQ(SendToInstanceWindow(u"Tavik Print WatchNosuch", InstanceRequest(), answer, 1000),
              InstanceSendResult::kNoInstance);
    // A socket file left by a holder that died is no instance either.
    std::unique_ptr<InstanceWindowClass> held = InstanceWindowClass::Claim(u"Tavik Print WatchGone");
    ASSERT_NE(held, nullptr);
    held.reset();
    EXPECT_EQ(SendToInstanceWindow(u"Tavik Print WatchGone", InstanceRequest(), answer, 1000),
              InstanceSendResult::kNoInstance);
}

TEST(InstanceWindow, ARequestWhileTheHolderStartsWaitsForItsSocket)
{
    const std::string lockPath = InstanceWindowFolder() + "/" + InstanceWindowDigest(u"Tavik Print WatchOffice") + ".lock";
    // The lock is taken, as a holder takes it before it listens.
    const int starting = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(starting, 0);
    ASSERT_EQ(flock(starting, LOCK_EX | LOCK_NB), 0);
    InstanceSendResult result = InstanceSendResult::kBroken;
    InstanceAnswer answer;
    std::thread sender([&] {
        InstanceRequest request;
        request.message = 32775;
        result = SendToInstanceWindow(u"Tavik Print WatchOffice", request, answer, 10000, 5000);
    });
    // Gives the sender time to find the lock held (once: the outcome does
    // not depend on it, only which way the sender goes).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(starting);
    std::unique_ptr<InstanceWindowClass> held = InstanceWindowClass::Claim(u"Tavik Print WatchOffice");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ServeOnce(*held, [](const InstanceRequest& got, InstanceAnswer& a) { a.result = got.message; }),
              InstanceWindowClass::Served::kServed);
    sender.join();
    EXPECT_EQ(result, InstanceSendResult::kAnswered);
    EXPECT_EQ(answer.result, 32775);
}

TEST(InstanceWindow, APeerThatSendsTooLittleOrAnotherRecordIsDroppedUnanswered)
{
    std::unique_ptr<InstanceWindowClass> held = InstanceWindowClass::Claim(u"Tavik Print WatchOffice");
    ASSERT_NE(held, nullptr);
    const std::string socketPath = InstanceWindowFolder() + "/" + InstanceWindowDigest(u"Tavik Print WatchOffice") + ".sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    for (const std::size_t bytes : {std::size_t(0), std::size_t(10), sizeof(InstanceRequest)}) {
        const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        std::string junk(bytes, 'x');
        ASSERT_EQ(send(peer, junk.data(), junk.size(), 0), static_cast<ssize_t>(junk.size()));
        bool called = false;
        // The short ones are dropped when the read deadline passes; the
        // whole one has no record's mark.
        EXPECT_EQ(ServeOnce(*held, [&](const InstanceRequest&, InstanceAnswer&) { called = true; }),
                  InstanceWindowClass::Served::kBroken)
            << bytes;
        EXPECT_FALSE(called);
        close(peer);
    }
}

}  // namespace instancewindow_test
