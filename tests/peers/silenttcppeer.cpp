/*
 * Holds a listening socket that nothing here accepts from, open until the object is destroyed.
 */
#include "silenttcppeer.h"

#include "peerprocess.h"

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tavik::peers {

// m_port must stay declared before m_socket: its initial 0 would otherwise overwrite the port set
// here.
SilentTcpPeer::SilentTcpPeer() : m_socket(BindLoopbackSocket(false, m_port))
{
    if (::listen(m_socket, 64) != 0) {
        ::close(m_socket);
        throw std::runtime_error("no listening loopback socket");
    }
}

SilentTcpPeer::~SilentTcpPeer()
{
    ::close(m_socket);
}

}  // namespace tavik::peers
