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
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "netkit/cipaddress.h"
#include "toolbelt/printer.h"
#include "win/processclock.h"

namespace {

// The longest single wait: stop requests and the clock are looked at this often.
constexpr int kSliceMilliseconds = 100;

std::string SystemReason(int error)
{
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

// A deadline on the process clock; it moves on with the clock a test shifts.
class PortDeadline {
public:
    explicit PortDeadline(std::uint32_t milliseconds) : m_length(milliseconds) { Restart(); }
    void Restart() { m_start = ProcessClock::GetTickCount(); }
    bool Passed() const { return ProcessClock::GetTickCount() - m_start >= m_length; }
    // The next wait: what is left, at most one slice.
    int Slice() const
    {
        const std::uint32_t spent = ProcessClock::GetTickCount() - m_start;
        const std::uint32_t left = spent >= m_length ? 0 : m_length - spent;
        return static_cast<int>(std::min<std::uint32_t>(left, kSliceMilliseconds));
    }

private:
    std::uint32_t m_length;
    std::uint32_t m_start = 0;
};

class Socket {
public:
    explicit Socket(int descriptor) : m_descriptor(descriptor) {}
    ~Socket()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return m_descriptor; }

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
    PortDeadline connecting(m_limits.connectMilliseconds);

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
    const Socket socket(connected);

    // Write: the limit starts again with every byte the device takes.
    const std::string stallText = std::to_string(m_limits.stallMilliseconds / 1000) + " s";
    PortDeadline stalling(m_limits.stallMilliseconds);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t sent = ::send(socket.Get(), bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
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
        pollfd waiting{socket.Get(), POLLOUT, 0};
        ::poll(&waiting, 1, stalling.Slice());
    }

    // Close: the device has the job once it closes its side too, or has
    // acknowledged every byte. What it sends back (a status line) is read
    // and left.
    ::shutdown(socket.Get(), SHUT_WR);
    stalling.Restart();
    int unacknowledged = Unacknowledged(socket.Get());
    for (;;) {
        pollfd waiting{socket.Get(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, stalling.Slice());
        if (ready > 0) {
            char answer[4096];
            const ssize_t got = ::recv(socket.Get(), answer, sizeof answer, 0);
            if (got == 0) {
                return true;
            }
            if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                if (unacknowledged == 0) {
                    return true;  // it had every byte before it went
                }
                reason = device + " closed the connection during the job (" + SystemReason(errno) + ")";
                return false;
            }
        }
        const int now = Unacknowledged(socket.Get());
        if (now >= 0 && (unacknowledged < 0 || now < unacknowledged)) {
            stalling.Restart();
        }
        unacknowledged = now;
        if (stopped()) {
            return false;
        }
        if (stalling.Passed()) {
            if (unacknowledged == 0) {
                return true;  // the device keeps the connection but has it all
            }
            reason = device + " took nothing of the job for " + stallText;
            return false;
        }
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
    return std::make_unique<RawTcpPort>(host, number == 0 ? RawTcpPort::kDefaultPortNumber
                                                          : static_cast<unsigned short>(number));
}
