#include "tcpmon/rawtcpport.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "netkit/cipaddress.h"
#include "toolbelt/printer.h"
#include "toolbelt/trace.h"
#include "win/processclock.h"

namespace {

// The longest single wait: stop requests and the clock are looked at this often.
constexpr int kSliceMilliseconds = 100;

std::string SystemReason(int error)
{
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

// A deadline on the process clock, passing at the limits' clock rate; it
// moves on with the clock a test shifts.
class PortDeadline {
public:
    PortDeadline(std::uint32_t milliseconds, std::uint32_t rate)
        : m_length(milliseconds), m_rate(std::clamp<std::uint32_t>(rate, 1, 1000))
    {
        Restart();
    }
    void Restart() { m_start = ProcessClock::GetTickCount(); }
    bool Passed() const { return Spent() >= m_length; }
    // The next wait in milliseconds of the system: what is left, at most one slice.
    int Slice() const
    {
        const std::uint64_t spent = Spent();
        const std::uint64_t left = spent >= m_length ? 0 : (m_length - spent + m_rate - 1) / m_rate;
        return static_cast<int>(std::min<std::uint64_t>(left, kSliceMilliseconds));
    }

private:
    std::uint64_t Spent() const
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(ProcessClock::GetTickCount() - m_start)) * m_rate;
    }

    std::uint32_t m_length;
    std::uint32_t m_rate;
    std::uint32_t m_start = 0;
};

// The connection to the device. It ends with a reset unless the send
// closed it as done: whatever the port queued and the device has not
// acknowledged is dropped, and the device learns that the job broke off.
class Connection {
public:
    explicit Connection(int descriptor) : m_descriptor(descriptor) {}
    ~Connection()
    {
        if (m_descriptor >= 0) {
            const linger reset{1, 0};
            ::setsockopt(m_descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(m_descriptor);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int Get() const { return m_descriptor; }
    // The device has the whole job: the port's side closes as usual.
    void CloseAsDone()
    {
        ::shutdown(m_descriptor, SHUT_WR);
        ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor;
};

// The bytes the device has not acknowledged yet; -1 when it cannot be told.
int Unacknowledged(int descriptor)
{
    int queued = 0;
    return ::ioctl(descriptor, SIOCOUTQ, &queued) == 0 ? queued : -1;
}

// The host's addresses. A literal needs no lookup; a name is looked up on a
// thread of its own, so that a resolver that does not answer counts against
// the connect limit instead of holding the port (the thread ends when the
// resolver does).
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int result = 0;
    addrinfo* found = nullptr;
    ~Lookup()
    {
        if (found != nullptr) {
            ::freeaddrinfo(found);
        }
    }
};

std::vector<sockaddr_storage> LiteralAddress(const std::string& host, unsigned short port)
{
    std::vector<sockaddr_storage> addresses;
    sockaddr_storage address{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        addresses.push_back(address);
    } else if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        addresses.push_back(address);
    }
    return addresses;
}

}  // namespace

std::uint32_t RawTcpPortLimits::ClockRateFromEnvironment()
{
    const char* text = std::getenv("TAVIK_PORT_CLOCK_RATE");
    if (text == nullptr || *text == '\0' || std::strlen(text) > 4) {
        return 1;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return 1;
        }
    }
    const int rate = std::atoi(text);
    return rate >= 1 && rate <= 1000 ? static_cast<std::uint32_t>(rate) : 1;
}

RawTcpPort::RawTcpPort(std::string host, unsigned short portNumber, RawTcpPortLimits limits)
    : m_host(std::move(host)), m_portNumber(portNumber), m_limits(limits)
{
    if (m_host.size() > 2 && m_host.front() == '[' && m_host.back() == ']') {
        m_host = m_host.substr(1, m_host.size() - 2);
    }
}

std::string RawTcpPort::Where() const
{
    return m_host + " port " + std::to_string(m_portNumber);
}

bool RawTcpPort::Send(const std::string& bytes, std::string& reason, const std::function<bool()>& stop) const
{
    reason.clear();
    const auto stopped = [&stop, &reason] {
        if (stop && stop()) {
            reason = "interrupted";
            return true;
        }
        return false;
    };
    const std::string device = "the device at " + Where();
    if (m_host.empty() || m_portNumber == 0) {
        reason = "the printer's port names no device";
        return false;
    }
    if (CIPAddress::IsReservedForDocumentation(CXString::FromUtf8(m_host))) {
        reason = m_host + " is reserved for documentation and names no device";
        return false;
    }
    if (const CXString refusal = CIPAddress::GetOtherSpellingRefusal(CXString::FromUtf8(m_host)); !refusal.IsEmpty()) {
        reason = refusal.ToUtf8();
        return false;
    }
    const std::string limitText = std::to_string(m_limits.connectMilliseconds / 1000) + " s";
    PortDeadline connecting(m_limits.connectMilliseconds, m_limits.clockRate);

    std::vector<sockaddr_storage> addresses = LiteralAddress(m_host, m_portNumber);
    if (addresses.empty()) {
        auto lookup = std::make_shared<Lookup>();
        std::thread([lookup, host = m_host, port = std::to_string(m_portNumber)] {
            addrinfo hints{};
            hints.ai_socktype = SOCK_STREAM;
            hints.ai_flags = AI_ADDRCONFIG;
            addrinfo* found = nullptr;
            const int result = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
            const std::lock_guard<std::mutex> guard(lookup->mutex);
            lookup->result = result;
            lookup->found = found;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
        std::unique_lock<std::mutex> waiting(lookup->mutex);
        while (!lookup->finished) {
            if (stopped()) {
                return false;
            }
            if (connecting.Passed()) {
                reason = m_host + ": the name was not looked up within " + limitText;
                return false;
            }
            lookup->done.wait_for(waiting, std::chrono::milliseconds(connecting.Slice()));
        }
        if (lookup->result != 0) {
            reason = m_host + ": the name does not resolve (" + ::gai_strerror(lookup->result) + ")";
            return false;
        }
        for (const addrinfo* at = lookup->found; at != nullptr; at = at->ai_next) {
            sockaddr_storage address{};
            std::memcpy(&address, at->ai_addr, std::min<std::size_t>(at->ai_addrlen, sizeof address));
            addresses.push_back(address);
        }
    }

    // Connect: each address in turn while the limit lasts.
    int connected = -1;
    int lastError = 0;
    for (const sockaddr_storage& address : addresses) {
        const int descriptor = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0) {
            lastError = errno;
            continue;
        }
        const socklen_t length = address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            connected = descriptor;
            break;
        }
        if (errno != EINPROGRESS) {
            lastError = errno;
            ::close(descriptor);
            continue;
        }
        int error = 0;
        for (;;) {
            if (stopped()) {
                ::close(descriptor);
                return false;
            }
            if (connecting.Passed()) {
                ::close(descriptor);
                reason = device + " did not answer within " + limitText;
                return false;
            }
            pollfd waiting{descriptor, POLLOUT, 0};
            const int ready = ::poll(&waiting, 1, connecting.Slice());
            if (ready < 0 && errno != EINTR) {
                error = errno;
                break;
            }
            if (ready > 0) {
                socklen_t size = sizeof error;
                if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
                    error = errno;
                }
                break;
            }
        }
        if (error == 0) {
            connected = descriptor;
            break;
        }
        lastError = error;
        ::close(descriptor);
    }
    if (connected < 0) {
        reason = lastError == ECONNREFUSED ? device + " refused the connection (" + SystemReason(lastError) + ")"
                                           : device + " cannot be reached (" + SystemReason(lastError) + ")";
        return false;
    }
    Connection connection(connected);

    // Write: the limit starts again with every byte the device takes.
    const std::string stallText = std::to_string(m_limits.stallMilliseconds / 1000) + " s";
    PortDeadline stalling(m_limits.stallMilliseconds, m_limits.clockRate);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t sent = ::send(connection.Get(), bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent > 0) {
            at += static_cast<std::size_t>(sent);
            stalling.Restart();
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            reason = device + " closed the connection during the job (" + SystemReason(errno) + ")";
            return false;
        }
        if (stopped()) {
            return false;
        }
        if (stalling.Passed()) {
            reason = device + " took nothing of the job for " + stallText;
            return false;
        }
        pollfd waiting{connection.Get(), POLLOUT, 0};
        ::poll(&waiting, 1, stalling.Slice());
    }

    // Acknowledged: every byte queued has reached the device, which may
    // keep the connection open or not have read the job yet (it is in its
    // buffers); the limit starts again with every byte it acknowledges.
    // What it sends back (a status line) is read and left. The kernel tells
    // of no acknowledgement, so the count is looked at after every poll,
    // the first ones short: a device that reads at once is done at once.
    stalling.Restart();
    int unacknowledged = Unacknowledged(connection.Get());
    bool deviceClosed = false;
    for (int wait = 1;; wait = std::min(wait * 2, kSliceMilliseconds)) {
        if (unacknowledged == 0) {
            TavikTrace::Write(CXString::FromUtf8("RawTcpPort: " + device +
                                                 " acknowledged every byte of the job: the device took the job"));
            connection.CloseAsDone();
            return true;
        }
        if (stopped()) {
            return false;
        }
        if (stalling.Passed()) {
            reason = deviceClosed ? device + " closed the connection before it took the whole job"
                                  : device + " took nothing of the job for " + stallText;
            return false;
        }
        // Once the device closed its side only a reset is still to come.
        pollfd waiting{connection.Get(), static_cast<short>(deviceClosed ? 0 : POLLIN), 0};
        const int ready = ::poll(&waiting, 1, std::min(wait, stalling.Slice()));
        if (ready > 0) {
            char answer[4096];
            const ssize_t got = ::recv(connection.Get(), answer, sizeof answer, MSG_DONTWAIT);
            if (got == 0) {
                deviceClosed = true;
            } else if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                if (Unacknowledged(connection.Get()) == 0) {
                    unacknowledged = 0;
                    continue;  // it had every byte before it went
                }
                reason = device + " closed the connection during the job (" + SystemReason(errno) + ")";
                return false;
            }
        }
        const int now = Unacknowledged(connection.Get());
        if (now >= 0 && (unacknowledged < 0 || now < unacknowledged)) {
            stalling.Restart();
        }
        unacknowledged = now;
    }
}

std::unique_ptr<RawTcpPort> RawTcpPortOfPrinter(HANDLE printer, std::string& reason)
{
    reason.clear();
    const Printer opened(printer);
    if (printer == nullptr || opened.GetPrinterHandle(false) == nullptr) {
        reason = "the printer is not open";
        return nullptr;
    }
    if (Printer::IsIppPrinter(printer)) {
        reason = "the printer's port is an internet printing port, which sends no raw jobs";
        return nullptr;
    }
    CXString address;
    if (!opened.GetCurrentPrinterIPOrHost(address, nullptr)) {
        reason = "the printer's port names no device";
        return nullptr;
    }
    // The address may carry the device's SNMP port: "host:161", "[::1]:161".
    const std::string text = address.ToUtf8();
    std::string host = text;
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = text.find(']');
        host = close == std::string::npos ? std::string() : text.substr(1, close - 1);
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        host = text.substr(0, text.find(':'));
    }
    if (host.empty()) {
        reason = "the printer's port names no device";
        return nullptr;
    }
    const std::uint32_t number = opened.GetPrinterPortNumber();
    if (number > 65535) {
        reason = "the printer's port names no TCP port (" + std::to_string(number) + ")";
        return nullptr;
    }
    RawTcpPortLimits limits;
    limits.clockRate = RawTcpPortLimits::ClockRateFromEnvironment();
    return std::make_unique<RawTcpPort>(
        host, number == 0 ? RawTcpPort::kDefaultPortNumber : static_cast<unsigned short>(number), limits);
}
