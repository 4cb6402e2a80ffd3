#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for the tests of the HTTP client.

#include <httplib.h>

#include <string>
#include <string_view>
#include <thread>

namespace pianta::test {

class LocalServer {
  public:
    // Binds to 127.0.0.1 on a port the system picks. Add routes through routes(), then Start().
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& routes() { return server_; }
    // Starts serving; returns once the accept loop runs (false when it did not start in time).
    bool Start();
    // Stops serving and waits for the server thread; the port is closed afterwards.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(std::string_view path) const;

  private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

} // namespace pianta::test
