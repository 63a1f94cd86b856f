// A small HTTP server on 127.0.0.1 for the fuzz targets of device answers:
// every request, whatever its path, is answered 200 with the body last set,
// so that the device sources read the input through their own transfer.
// One connection at a time, each closed after its answer; a request is read
// only up to its blank line, at most kMaxRequestBytes and two seconds.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace fuzzsupport {

class LoopbackHttpServer {
public:
    static constexpr std::size_t kMaxRequestBytes = 64 * 1024;

    LoopbackHttpServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listener, 8) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer()
    {
        m_stopping = true;
        m_thread.join();
        close(m_listener);
    }

    // "127.0.0.1:<port>", the host of a request.
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

    void SetBody(std::string body)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_body = std::move(body);
    }

private:
    void Serve()
    {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (poll(&waiting, 1, 100) <= 0) {
                continue;
            }
            const int connection = accept(m_listener, nullptr, nullptr);
            if (connection >= 0) {
                Answer(connection);
                close(connection);
            }
        }
    }

    void Answer(int connection)
    {
        const timeval timeout{2, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        std::string request;
        char piece[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
            const ssize_t got = recv(connection, piece, sizeof(piece), 0);
            if (got <= 0) {
                return;
            }
            request.append(piece, static_cast<std::size_t>(got));
        }
        std::string answer;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            answer = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(m_body.size()) +
                     "\r\nConnection: close\r\n\r\n" + m_body;
        }
        for (std::size_t sent = 0; sent < answer.size();) {
            const ssize_t put = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) {
                return;
            }
            sent += static_cast<std::size_t>(put);
        }
    }

    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::string m_body;
    std::thread m_thread;
};

// The program's one server, started when first used.
inline LoopbackHttpServer& TheLoopbackServer()
{
    static LoopbackHttpServer server;
    return server;
}

// The input becomes the body of the answers to the next requests.
inline void ServeInput(const std::uint8_t* data, std::size_t size)
{
    TheLoopbackServer().SetBody(std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzzsupport
