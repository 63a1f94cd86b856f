/*
 * Plays a device on a loopback UDP port that counts datagrams and either stays silent or replies
 * with noise. A thread runs Serve, which waits on the socket and on a pipe; the destructor writes
 * to the pipe to end it.
 */
#include "udpdevicepeer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tavik::peers {

UdpDevicePeer::UdpDevicePeer(Behaviour behaviour) : UdpDevicePeer(behaviour, 0) {}

UdpDevicePeer::UdpDevicePeer(Behaviour behaviour, unsigned short port) : m_behaviour(behaviour)
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0, passed by the other constructor, lets the kernel choose; getsockname below reads the
    // result.
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // The pipe is made last, so whichever step fails, the socket is the one descriptor to close.
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(m_wake) != 0) {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
        throw std::runtime_error("no loopback UDP port for the device");
    }
    m_port = ntohs(address.sin_port);
    // Started last, because Serve uses the socket, the pipe and m_behaviour at once.
    m_thread = std::thread([this] { Serve(); });
}

UdpDevicePeer::~UdpDevicePeer()
{
    const char stop = 1;
    (void)!::write(m_wake[1], &stop, 1);
    // The descriptors may be closed only after the join, since Serve still polls them until then.
    m_thread.join();
    ::close(m_socket);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void UdpDevicePeer::Serve()
{
    // A BER sequence whose length runs past the datagram, then noise.
    static const unsigned char kGarbage[] = {0x30, 0x82, 0x7F, 0xFF, 0x02, 0x01, 0x01, 0x04, 0xFF, 0xA2, 0x00, 0x13};
    for (;;) {
        pollfd waits[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The pipe is tested before the socket is read, so a stop wins over waiting datagrams.
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN) != 0) {
            return;
        }
        unsigned char request[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            ::recvfrom(m_socket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0) {
            continue;
        }
        // Counted before the behaviour is looked at, so unanswered datagrams count too.
        ++m_received;
        if (m_behaviour == Behaviour::kGarbage) {
            ::sendto(m_socket, kGarbage, sizeof kGarbage, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }
}

}  // namespace tavik::peers
