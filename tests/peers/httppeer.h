// A real HTTP server for tests (tests/peers/httppeer.py on the system's
// python3), listening on 127.0.0.1 at a port it picks itself, serving fixed
// routes that the test describes. The constructor returns once it listens;
// the destructor stops it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "peerprocess.h"
#include "tavik/testsupport.h"

namespace tavik::peers {

class HttpPeer {
public:
    struct Route {
        explicit Route(std::string routePath) : path(std::move(routePath)) {}

        std::string path;         // without the query, which is not matched
        int status = 200;
        std::string body;         // latin-1 text
        int delayMilliseconds = 0;
        std::string user;         // when set, Basic authentication is required
        std::string password;
        std::string raw;          // when set, these bytes go out instead of an HTTP answer
        bool echo = false;        // answer with the request's path and query
    };

    // Throws std::runtime_error when python3 is missing or the server does not come up.
    explicit HttpPeer(const std::vector<Route>& routes);

    unsigned short Port() const { return m_port; }
    // "127.0.0.1:<port>", the host of a request.
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    tavik::test::TemporaryFolder m_folder{"tavik-http"};
    unsigned short m_port = 0;
    std::unique_ptr<PeerProcess> m_process;
};

}  // namespace tavik::peers
