/*
 * Runs a python3 script as a child process and exchanges data with it through files in one
 * temporary folder: routes go in as JSON, the port comes back in a file, and requests are read
 * from a journal. The constructor writes the routes before it starts the process, then waits for
 * the port.
 */
#include "httppeer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavik::peers {

namespace {

std::string JsonText(const std::string& text)
{
    std::string quoted = "\"";
    // Unsigned, because a signed char from 0x80 up would be negative and would format as ffffffe9.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);  // latin-1 code point
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

}  // namespace

HttpPeer::HttpPeer(const std::vector<Route>& routes) : HttpPeer(routes, false) {}

HttpPeer::HttpPeer(const std::vector<Route>& routes, bool tls) : HttpPeer(routes, tls, 0) {}

HttpPeer::HttpPeer(const std::vector<Route>& routes, bool tls, unsigned short port)
{
    // The system's python3, not a per-user one.
    std::string python = "/usr/bin/python3";
    if (::access(python.c_str(), X_OK) != 0) {
        python = FindProgram("python3");
    }
    if (python.empty()) {
        throw std::runtime_error("python3 is not installed (scripts/bootstrap installs it)");
    }
    const std::string folder = m_folder.Path();
    ReplaceRoutes(routes);
    const std::string portFile = folder + "/port";
    // -I makes python ignore PYTHON* variables and the user's site-packages.
    std::vector<std::string> arguments{python, "-I", std::string(TAVIK_PEERS_DIR) + "/httppeer.py", RoutesPath(),
                                       portFile, JournalPath()};
    if (tls) {
        const std::string key = folder + "/key.pem";
        // -nodes leaves the key unencrypted, so nothing asks for a passphrase. The subjectAltName
        // is there because clients match an IP address against it.
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                                    " -addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" +
                                    CertificatePath() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("openssl could not make the HTTPS peer's certificate");
        }
        arguments.push_back(CertificatePath());
        arguments.push_back(key);
    }
    m_process = std::make_unique<PeerProcess>(arguments,
                                              std::vector<std::string>{"HOME=" + folder,
                                                                       "HTTPPEER_PORT=" + std::to_string(port)},
                                              folder + "/http.log");
    const bool up = m_process->WaitUntil(
        [&] {
            std::ifstream in(portFile);
            unsigned port = 0;
            // A missing or empty file fails the read and is tried again. The range check keeps
            // 65536 from wrapping to 0 in m_port.
            if (in >> port && port > 0 && port < 65536) {
                m_port = static_cast<unsigned short>(port);
                return true;
            }
            return false;
        },
        std::chrono::seconds(10));
    if (!up) {
        // Throwing here still destroys the members, m_process before m_folder because it is
        // declared later.
        throw std::runtime_error("the HTTP peer did not come up: " + m_process->ReadLog());
    }
}

// Array order is kept, since the first matching route answers. The journal is left alone, so
// earlier requests stay in it.
void HttpPeer::ReplaceRoutes(const std::vector<Route>& routes)
{
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const Route& r = routes[i];
        out << (i == 0 ? "" : ",") << "{\"path\":" << JsonText(r.path) << ",\"query\":" << JsonText(r.query)
            << ",\"status\":" << r.status << ",\"body\":" << JsonText(r.body) << ",\"repeat\":" << r.repeat
            << ",\"delay_ms\":" << r.delayMilliseconds << ",\"echo\":" << (r.echo ? "true" : "false")
            << ",\"truncate\":" << (r.truncate ? "true" : "false")
            << ",\"refuse\":" << (r.refuse ? "true" : "false");
        // A password without a user is dropped.
        if (!r.user.empty()) {
            out << ",\"user\":" << JsonText(r.user) << ",\"password\":" << JsonText(r.password);
        }
        if (!r.raw.empty()) {
            out << ",\"raw\":" << JsonText(r.raw);
        }
        out << "}";
    }
    out << "]";
    // Replaced in one step, so a running server cannot read half a list.
    ReplaceFileAtomically(RoutesPath(), out.str());
}

std::vector<std::string> HttpPeer::Requests() const
{
    return ReadNonEmptyLines(JournalPath());
}

}  // namespace tavik::peers
