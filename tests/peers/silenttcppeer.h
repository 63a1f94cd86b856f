// A TCP server on a free loopback port that lets clients connect (the
// kernel completes the handshake) and never reads or answers: the peer of
// tests about servers that are slow to answer.
#pragma once

namespace tavik::peers {

class SilentTcpPeer {
public:
    // Throws std::runtime_error when no listening socket can be had.
    SilentTcpPeer();
    ~SilentTcpPeer();
    SilentTcpPeer(const SilentTcpPeer&) = delete;
    SilentTcpPeer& operator=(const SilentTcpPeer&) = delete;

    unsigned short Port() const { return m_port; }

private:
    unsigned short m_port = 0;
    int m_socket = -1;
};

}  // namespace tavik::peers
