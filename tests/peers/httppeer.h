// A real HTTP server for tests (tests/peers/httppeer.py on the system's
// python3), listening on 127.0.0.1 at a port it picks itself, serving the
// routes that the test describes: answers that come late, are cut short,
// oversized or refused included. The test may replace the routes while the
// server runs, and reads back the requests it received. The constructor
// returns once it listens; the destructor stops it.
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

        std::string path;         // without the query
        std::string query;        // when set, the request's query must contain it
        int status = 200;
        std::string body;         // latin-1 text
        int repeat = 1;           // the body goes out this many times over
        int delayMilliseconds = 0;
        std::string user;         // when set, Basic authentication is required
        std::string password;
        std::string raw;          // when set, these bytes go out instead of an HTTP answer
        bool echo = false;        // answer with the request's path and query
        bool truncate = false;    // announce more bytes than are sent, then close
        bool refuse = false;      // close the connection without answering
    };

    // Throws std::runtime_error when python3 is missing or the server does not come up.
    explicit HttpPeer(const std::vector<Route>& routes);
    // With tls, the server speaks HTTPS only, with a certificate for
    // 127.0.0.1 made for it (openssl), which CertificatePath() names.
    HttpPeer(const std::vector<Route>& routes, bool tls);
    // On that TCP port of 127.0.0.1 (as a device answers HTTP on the port
    // number its SNMP agent has); throws when the port is taken.
    HttpPeer(const std::vector<Route>& routes, bool tls, unsigned short port);

    std::string CertificatePath() const { return m_folder.Path() + "/certificate.pem"; }

    unsigned short Port() const { return m_port; }
    // "127.0.0.1:<port>", the host of a request.
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    // The first route that matches a request answers it.
    void ReplaceRoutes(const std::vector<Route>& routes);
    // The path and query of every request received so far, in order.
    std::vector<std::string> Requests() const;

private:
    std::string RoutesPath() const { return m_folder.Path() + "/routes.json"; }
    std::string JournalPath() const { return m_folder.Path() + "/requests.journal"; }

    tavik::test::TemporaryFolder m_folder{"tavik-http"};
    unsigned short m_port = 0;
    std::unique_ptr<PeerProcess> m_process;
};

}  // namespace tavik::peers
