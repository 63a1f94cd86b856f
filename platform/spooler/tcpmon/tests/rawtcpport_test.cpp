// The raw port against devices on loopback sockets of the test: one that
// takes the job, one that refuses, one that goes away on the way, one that
// never completes the connection, one that never reads. The limits are
// measured on the process clock, which the test moves on a second a step
// while the port waits.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "peerprocess.h"
#include "silenttcppeer.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "tcpmon/rawtcpport.h"
#include "toolbelt/printer.h"
#include "win/processclock.h"

namespace rawtcpport_test {

// Moves the process clock on by a second every few milliseconds while it
// lives, and puts the shift back after.
class MovingClock {
public:
    MovingClock() : m_before(ProcessClock::GetShiftSeconds())
    {
        m_mover = std::thread([this] {
            while (!m_done) {
                ProcessClock::SetShiftSeconds(ProcessClock::GetShiftSeconds() + 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~MovingClock()
    {
        m_done = true;
        m_mover.join();
        ProcessClock::SetShiftSeconds(m_before);
    }
    MovingClock(const MovingClock&) = delete;
    MovingClock& operator=(const MovingClock&) = delete;

private:
    std::int64_t m_before;
    std::atomic<bool> m_done{false};
    std::thread m_mover;
};

// A listening loopback socket of the test; Accept takes one connection. A
// receive buffer given is the connections' (the kernel doubles what is
// asked): a small one keeps a job from waiting in it whole.
class Device {
public:
    explicit Device(int backlog = 8, int receiveBuffer = 0)
        : m_socket(tavik::peers::BindLoopbackSocket(false, m_port))
    {
        if (receiveBuffer > 0) {
            ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        EXPECT_EQ(::listen(m_socket, backlog), 0);
    }
    ~Device() { ::close(m_socket); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    unsigned short Port() const { return m_port; }
    int Accept() const { return ::accept(m_socket, nullptr, nullptr); }

private:
    unsigned short m_port = 0;
    int m_socket;
};

std::string Job(std::size_t size)
{
    std::string job(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        job[i] = static_cast<char>('A' + i % 26);
    }
    return job;
}

std::string ReadToEnd(int connection, int* error = nullptr)
{
    std::string got;
    char piece[65536];
    ssize_t n = 0;
    while ((n = ::read(connection, piece, sizeof piece)) > 0) {
        got.append(piece, static_cast<std::size_t>(n));
    }
    if (error != nullptr) {
        *error = n < 0 ? errno : 0;
    }
    return got;
}

std::string Where(unsigned short port)
{
    return "the device at 127.0.0.1 port " + std::to_string(port);
}

class RawTcpPortTest : public tavik::test::StateRootTest {};

TEST_F(RawTcpPortTest, ADeviceThatReadsTheJobToItsEndHasItWhole)
{
    const std::string job = Job(3 << 20);
    // One device closes once it has the job; the other keeps the line open
    // but has read every byte: the port waits the write limit for it on the
    // moving clock, then counts the job sent.
    for (const bool closes : {true, false}) {
        Device device;
        std::string got;
        std::atomic<bool> finished{false};
        std::thread peer([&] {
            const int connection = device.Accept();
            got = ReadToEnd(connection);
            if (!closes) {
                // The clock moves once the device has it all.
                const MovingClock clock;
                while (!finished) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            ::close(connection);
        });
        std::string reason = "stale";
        EXPECT_TRUE(RawTcpPort("127.0.0.1", device.Port()).Send(job, reason)) << reason;
        EXPECT_EQ(reason, "");
        finished = true;
        peer.join();
        EXPECT_EQ(got.size(), job.size()) << "closes " << closes;
        EXPECT_TRUE(got == job) << "closes " << closes;
    }
}

TEST_F(RawTcpPortTest, AJobTheDeviceAcknowledgedIsSentWithoutWaitingForTheLimit)
{
    // One device reads the job and keeps the connection open; the other
    // takes it into its large buffer and reads nothing until the port is
    // done. The write limit is a day and the clock stands: the port ends on
    // the device's acknowledgement of every byte, and the device then reads
    // the job whole, ended normally.
    const std::string job = Job(256 << 10);
    for (const bool reads : {true, false}) {
        Device device(8, reads ? 0 : 4 << 20);
        std::promise<void> portDone;
        std::shared_future<void> done = portDone.get_future().share();
        std::string got;
        int error = -1;
        std::thread peer([&] {
            const int connection = device.Accept();
            if (reads) {
                got = ReadToEnd(connection, &error);
                done.wait_for(std::chrono::minutes(2));
            } else {
                done.wait_for(std::chrono::minutes(2));
                got = ReadToEnd(connection, &error);
            }
            ::close(connection);
        });
        std::string reason = "stale";
        auto sending = std::async(std::launch::async, [&] {
            return RawTcpPort("127.0.0.1", device.Port(), {10000, 86400000}).Send(job, reason);
        });
        // Bounded only so that a port that waits for its limit fails here
        // instead of holding the test for a day.
        const bool ended = sending.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
        EXPECT_TRUE(ended) << "reads " << reads << ": the port waited on a device that had the job";
        portDone.set_value();
        peer.join();
        if (!ended) {
            continue;  // the peer's close ended the wait: the future is waited for as it goes
        }
        EXPECT_TRUE(sending.get()) << reason;
        EXPECT_EQ(reason, "") << "reads " << reads;
        EXPECT_EQ(error, 0) << "reads " << reads << ": the connection did not end normally";
        EXPECT_TRUE(got == job) << "reads " << reads << ": " << got.size() << " bytes of " << job.size();
    }
}

TEST_F(RawTcpPortTest, AfterAFailureOnceConnectedTheDeviceSeesTheConnectionReset)
{
    // A job that fits the port's send buffer but not the device's receive
    // buffer. Each way the send fails once connected, the device that then
    // reads gets a part of the job and the reset, never the job whole with
    // a normal end.
    const std::string job = Job(256 << 10);
    struct Case {
        const char* name;
        std::function<bool(unsigned short, std::string&)> send;
        const char* reason;  // its start
    };
    std::atomic<int> asked{0};
    const Case cases[] = {
        {"the write limit",
         [](unsigned short port, std::string& reason) {
             const MovingClock clock;
             return RawTcpPort("127.0.0.1", port, {2000, 3000}).Send(Job(256 << 10), reason);
         },
         "took nothing of the job for 3 s"},
        {"a stop request",
         [&asked](unsigned short port, std::string& reason) {
             return RawTcpPort("127.0.0.1", port).Send(Job(256 << 10), reason, [&asked] { return ++asked > 3; });
         },
         "interrupted"},
    };
    for (const Case& c : cases) {
        Device device(8, 1024);
        std::promise<void> portDone;
        std::shared_future<void> done = portDone.get_future().share();
        std::string got;
        int error = 0;
        std::thread peer([&] {
            const int connection = device.Accept();
            done.wait_for(std::chrono::minutes(2));
            got = ReadToEnd(connection, &error);
            ::close(connection);
        });
        std::string reason;
        EXPECT_FALSE(c.send(device.Port(), reason)) << c.name;
        portDone.set_value();
        peer.join();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(error, ECONNRESET) << c.name << ": " << std::strerror(error);
        EXPECT_LT(got.size(), job.size()) << c.name;
        EXPECT_TRUE(job.compare(0, got.size(), got) == 0) << c.name;
    }
}

TEST_F(RawTcpPortTest, ARefusedOrVanishedDeviceFailsTheJobWithTheSystemsReason)
{
    // Bound but not listening: the connection is refused at once.
    unsigned short closedPort = 0;
    const int bound = tavik::peers::BindLoopbackSocket(false, closedPort);
    std::string reason;
    EXPECT_FALSE(RawTcpPort("127.0.0.1", closedPort).Send("%!PS\n", reason));
    EXPECT_EQ(reason, Where(closedPort) + " refused the connection (Connection refused)");
    ::close(bound);

    // Goes away with a reset after the first bytes.
    Device device;
    std::thread peer([&] {
        const int connection = device.Accept();
        char piece[1024];
        EXPECT_GT(::read(connection, piece, sizeof piece), 0);
        const linger reset{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(connection);
    });
    EXPECT_FALSE(RawTcpPort("127.0.0.1", device.Port()).Send(Job(16 << 20), reason));
    peer.join();
    EXPECT_EQ(reason.rfind(Where(device.Port()) + " closed the connection during the job (", 0), 0u) << reason;
}

TEST_F(RawTcpPortTest, TheConnectAndWriteLimitsPassOnTheProcessClock)
{
    // A device whose queue of connections is full drops the handshake: the
    // connection never completes.
    Device full(0);
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(full.Port());
    ASSERT_EQ(::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::string reason;
    {
        const MovingClock clock;
        EXPECT_FALSE(RawTcpPort("127.0.0.1", full.Port()).Send("%!PS\n", reason));
    }
    EXPECT_EQ(reason, Where(full.Port()) + " did not answer within 10 s");
    ::close(filler);

    // A device that never reads: the job fills the connection, then nothing moves.
    const tavik::peers::SilentTcpPeer silent;
    {
        const MovingClock clock;
        EXPECT_FALSE(RawTcpPort("127.0.0.1", silent.Port()).Send(Job(48 << 20), reason));
    }
    EXPECT_EQ(reason, Where(silent.Port()) + " took nothing of the job for 60 s");

    // Limits of the caller's.
    {
        const MovingClock clock;
        EXPECT_FALSE(RawTcpPort("127.0.0.1", silent.Port(), {2000, 3000}).Send(Job(48 << 20), reason));
    }
    EXPECT_EQ(reason, Where(silent.Port()) + " took nothing of the job for 3 s");
}

TEST_F(RawTcpPortTest, AStopRequestEndsTheSendAtOnce)
{
    const tavik::peers::SilentTcpPeer silent;
    std::atomic<int> asked{0};
    std::string reason;
    EXPECT_FALSE(RawTcpPort("127.0.0.1", silent.Port()).Send(Job(48 << 20), reason, [&asked] {
        return ++asked > 3;
    }));
    EXPECT_EQ(reason, "interrupted");
}

TEST_F(RawTcpPortTest, DocumentationAddressesAndEmptyPortsAreRefusedWithoutALookup)
{
    struct Case {
        const char* host;
        unsigned short port;
        const char* reason;
    };
    const Case cases[] = {
        {"192.0.2.17", 9100, "192.0.2.17 is reserved for documentation and names no device"},
        {"[2001:db8::5]", 9100, "2001:db8::5 is reserved for documentation and names no device"},
        {"printer.example.com", 9100, "printer.example.com is reserved for documentation and names no device"},
        {"lab.test", 9100, "lab.test is reserved for documentation and names no device"},
        // Numeric spellings the resolvers read as dotted addresses.
        {"192.000.002.017", 9100, "192.000.002.017 is reserved for documentation and names no device"},
        {"3221226001", 9100, "3221226001 is reserved for documentation and names no device"},
        {"0xc0.0.2.17", 9100, "0xc0.0.2.17 is reserved for documentation and names no device"},
        {"010.001.002.003", 9100, "010.001.002.003 is read as the address 8.1.2.3: give the address in that form"},
        {"2130706433", 9100, "2130706433 is read as the address 127.0.0.1: give the address in that form"},
        {"", 9100, "the printer's port names no device"},
        {"127.0.0.1", 0, "the printer's port names no device"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(RawTcpPort(c.host, c.port).Send("%!PS\n", reason)) << c.host;
        EXPECT_EQ(reason, c.reason) << c.host;
    }
}

TEST_F(RawTcpPortTest, APrintersPortNamesTheDevicesHostAndItsRawPort)
{
    struct Case {
        const char* address;  // null: none recorded
        std::uint32_t number;
        const char* host;     // null: no raw port
        unsigned short port;
        const char* reason;
    };
    const Case cases[] = {
        {"10.0.0.7", 0, "10.0.0.7", 9100, ""},
        {"127.0.0.1:16161", 0, "127.0.0.1", 9100, ""},
        {"127.0.0.1:16161", 41234, "127.0.0.1", 41234, ""},
        {"[::1]:161", 9101, "::1", 9101, ""},
        {"::1", 0, "::1", 9100, ""},
        {"printer.lab", 0, "printer.lab", 9100, ""},
        {nullptr, 0, nullptr, 0, "the printer's port names no device"},
        {"[::1", 0, nullptr, 0, "the printer's port names no device"},
        {"10.0.0.7", 70000, nullptr, 0, "the printer's port names no TCP port (70000)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const CXString name = CXString::FromUtf8("Port " + std::to_string(++n));
        const Printer printer(name);
        if (c.address != nullptr) {
            printer.SetCurrentPrinterIPOrHost(CXString::FromUtf8(c.address));
        }
        if (c.number != 0) {
            printer.SetPrinterPortNumber(c.number);
        }
        std::string reason;
        const std::unique_ptr<RawTcpPort> port = RawTcpPortOfPrinter(printer.GetPrinterHandle(false), reason);
        EXPECT_EQ(reason, c.reason) << n;
        if (c.host == nullptr) {
            EXPECT_EQ(port, nullptr) << n;
            continue;
        }
        ASSERT_NE(port, nullptr) << n;
        EXPECT_EQ(port->Host(), c.host) << n;
        EXPECT_EQ(port->PortNumber(), c.port) << n;
    }
    std::string reason;
    EXPECT_EQ(RawTcpPortOfPrinter(nullptr, reason), nullptr);
    EXPECT_EQ(reason, "the printer is not open");
}

}  // namespace rawtcpport_test
