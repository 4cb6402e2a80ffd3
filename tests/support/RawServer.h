#pragma once
// A TCP server on 127.0.0.1 (a free port) that answers each connection with whatever bytes a test
// writes, for responses no HTTP library would send: endless headers, endless trailers, a lying
// Content-Encoding. Connections are served one after another on the server's own thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace pianta::test {

// A socket: a file descriptor, or a Winsock SOCKET; -1 for none.
using NativeSocket = std::intptr_t;

// One accepted connection, its request already read.
class RawConnection {
  public:
    explicit RawConnection(NativeSocket socket, const std::atomic<bool>& stopping)
        : socket_(socket), stopping_(stopping) {}
    // Sends bytes whole; false once the client has gone or the server is stopping.
    bool Send(std::string_view bytes);

  private:
    NativeSocket socket_;
    const std::atomic<bool>& stopping_;
};

class RawServer {
  public:
    using Answer = std::function<void(RawConnection&)>;

    // Listens at once; each connection's request head is read, then answer writes the response, and
    // the connection is closed.
    explicit RawServer(Answer answer);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    // False when the socket could not be set up.
    bool listening() const { return listener_ >= 0; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(std::string_view path) const;

  private:
    void Serve();

    Answer answer_;
    NativeSocket listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace pianta::test
