#include "support/LocalServer.h"

#include <chrono>

namespace pianta::test {
namespace {

// How long Start() waits for the accept loop; it normally runs within a millisecond.
constexpr auto kStartWait = std::chrono::seconds(5);
constexpr auto kStartPoll = std::chrono::milliseconds(1);

} // namespace

LocalServer::LocalServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
}

LocalServer::~LocalServer() {
    Stop();
}

bool LocalServer::Start() {
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only takes effect once the loop runs, so wait for it before handing the server out.
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kStartPoll);
    return server_.is_running();
}

void LocalServer::Stop() {
    if (!thread_.joinable()) return;
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kStartPoll);
    server_.stop();
    thread_.join();
}

std::string LocalServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

} // namespace pianta::test
