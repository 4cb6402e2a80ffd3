#include "support/RawServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace pianta::test {
namespace {

// How often a wait looks whether the server is stopping.
constexpr int kPollMilliseconds = 50;
// The most of a request head read; the requests of the client under test are far shorter.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

// Waits until socket is ready for events or the server stops; false when it stops.
bool WaitFor(int socket, short events, const std::atomic<bool>& stopping) {
    pollfd watched{socket, events, 0};
    while (!stopping) {
        const int ready = poll(&watched, 1, kPollMilliseconds);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

// Reads up to the blank line that ends the request head.
bool ReadRequestHead(int socket, const std::atomic<bool>& stopping) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
        if (!WaitFor(socket, POLLIN, stopping)) return false;
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

} // namespace

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!WaitFor(socket_, POLLOUT, stopping_)) return false;
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

RawServer::RawServer(Answer answer) : answer_(std::move(answer)) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listener);
        return;
    }
    listener_ = listener;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

RawServer::~RawServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string RawServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void RawServer::Serve() {
    while (WaitFor(listener_, POLLIN, stopping_)) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        if (ReadRequestHead(connection, stopping_)) {
            RawConnection raw(connection, stopping_);
            answer_(raw);
        }
        close(connection);
    }
}

} // namespace pianta::test
