// A device on a loopback UDP port that no real agent can play: one that
// receives requests and never answers, or answers every request with bytes
// that are no SNMP message. It runs on a thread of its own until the object
// goes.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace tavik::peers {

class UdpDevicePeer {
public:
    enum class Behaviour { kSilent, kGarbage };

    explicit UdpDevicePeer(Behaviour behaviour);
    // On the given loopback port, such as the one of a device that went
    // away: its address stays the device's. Throws when the port is taken.
    UdpDevicePeer(Behaviour behaviour, unsigned short port);
    ~UdpDevicePeer();
    UdpDevicePeer(const UdpDevicePeer&) = delete;
    UdpDevicePeer& operator=(const UdpDevicePeer&) = delete;

    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    // Requests received so far.
    int Received() const { return m_received; }

private:
    void Serve();

    Behaviour m_behaviour;
    int m_socket = -1;
    int m_wake[2] = {-1, -1};
    unsigned short m_port = 0;
    std::atomic<int> m_received{0};
    std::thread m_thread;
};

}  // namespace tavik::peers
