/*
 * Accepts loopback TCP connections one at a time, reads each request head, lets the test's
 * callback write the reply through a RawConnection, then closes the socket. The constructor binds,
 * listens and starts the thread that runs Serve(). Waits for a client, for request bytes and for
 * room to send all go through WaitFor(), which watches the shared stopping flag. The destructor
 * raises that flag and joins the thread before it closes the listener, since Serve() polls the
 * listener until it ends.
 */
#include "support/RawServer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <string>

namespace pianta::test {
namespace {

// How often a wait looks whether the server is stopping.
constexpr int kPollMilliseconds = 50;
// The most of a request head read; the requests of the client under test are far shorter.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

#ifdef _WIN32
using Socket = SOCKET;
int PollSockets(pollfd* watched, int timeout) {
    return WSAPoll(watched, 1, timeout);
}
// Winsock reports errors through WSAGetLastError(), not errno, so a failed call counts as final
// here and is not retried.
bool Interrupted() {
    return false;
}
void CloseSocket(NativeSocket socket) {
    closesocket(static_cast<SOCKET>(socket));
}
constexpr int kSendFlags = 0;
#else
using Socket = int;
int PollSockets(pollfd* watched, int timeout) {
    return poll(watched, 1, timeout);
}
bool Interrupted() {
    return errno == EINTR;
}
void CloseSocket(NativeSocket socket) {
    close(static_cast<int>(socket));
}
// Without this flag, writing to a connection the client has closed would raise SIGPIPE and could
// end the whole test process.
constexpr int kSendFlags = MSG_NOSIGNAL;
#endif

Socket Native(NativeSocket socket) {
    return static_cast<Socket>(socket);
}

// Waits until socket is ready for events or the server stops; false when it stops.
bool WaitFor(NativeSocket socket, short events, const std::atomic<bool>& stopping) {
    pollfd watched{};
    watched.fd = Native(socket);
    watched.events = events;
    while (!stopping) {
        // A timeout (0) and an interrupted poll both go round again and recheck stopping. A
        // positive count may also mean a hang-up or an error, which the recv or send that follows
        // then reports.
        const int ready = PollSockets(&watched, kPollMilliseconds);
        if (ready > 0) return true;
        if (ready < 0 && !Interrupted()) return false;
    }
    return false;
}

// Reads up to the blank line that ends the request head.
bool ReadRequestHead(NativeSocket socket, const std::atomic<bool>& stopping) {
    std::string head;
    char buffer[4096];
    // Searching the whole head finds a blank line split across two reads. Reaching the size limit
    // without one also ends the loop and returns true, so such a request is still answered.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
        if (!WaitFor(socket, POLLIN, stopping)) return false;
        const auto got = recv(Native(socket), buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

} // namespace

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!WaitFor(socket_, POLLOUT, stopping_)) return false;
        const auto sent = send(Native(socket_), bytes.data(), static_cast<int>(bytes.size()), kSendFlags);
        if (sent < 0 && Interrupted()) continue;
        if (sent <= 0) return false;
        // send may take only part of the bytes; the rest goes out in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

RawServer::RawServer(Answer answer) : answer_(std::move(answer)) {
#ifdef _WIN32
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
#endif
    const Socket listener = socket(AF_INET, SOCK_STREAM, 0);
#ifdef _WIN32
    if (listener == INVALID_SOCKET) return;
#else
    if (listener < 0) return;
#endif
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() below writes the chosen port back into address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        CloseSocket(static_cast<NativeSocket>(listener));
        return;
    }
    listener_ = static_cast<NativeSocket>(listener);
    port_ = ntohs(address.sin_port);
    // Started last because Serve() uses listener_ at once. After an early return there is no
    // thread and listener_ stays -1.
    thread_ = std::thread([this] { Serve(); });
}

RawServer::~RawServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) CloseSocket(listener_);
#ifdef _WIN32
    WSACleanup();
#endif
}

std::string RawServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void RawServer::Serve() {
    while (WaitFor(listener_, POLLIN, stopping_)) {
        const Socket accepted = accept(Native(listener_), nullptr, nullptr);
#ifdef _WIN32
        if (accepted == INVALID_SOCKET) continue;
#else
        if (accepted < 0) continue;
#endif
        const auto connection = static_cast<NativeSocket>(accepted);
        if (ReadRequestHead(connection, stopping_)) {
            RawConnection raw(connection, stopping_);
            answer_(raw);
        }
        CloseSocket(connection);
    }
}

} // namespace pianta::test
