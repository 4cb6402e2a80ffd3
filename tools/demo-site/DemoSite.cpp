#include "DemoSite.h"

#include "Routes.h"

#include <atomic>
#include <deque>
#include <set>
#include <thread>

namespace pianta::demo {
namespace {

constexpr const char* kHost = "127.0.0.1";
// An idle kept-alive connection holds a server thread this long; Stop waits for it at most this long.
constexpr time_t kKeepAliveSeconds = 1;
// Requests one connection may carry, as a common web server allows (cpp-httplib's own default is 5).
constexpr std::size_t kKeepAliveRequests = 100;
// Pause while waiting for the accept loop to begin before stopping it.
constexpr std::chrono::milliseconds kStopRetry{1};

} // namespace

struct DemoSite::Impl {
    explicit Impl(DemoSiteOptions given) : options(std::move(given)) {
        if (options.growable || options.growEvery.count() > 0)
            growth = std::make_unique<CatalogueGrowth>(options.growEvery, options.growInto, options.clock);
    }

    void Record(const httplib::Request& request) {
        {
            std::lock_guard lock(logMutex);
            if (log.size() >= kRequestLogLimit) log.pop_front();
            log.push_back(request.target);
            // A connection is told apart by its client's address and port.
            clients.insert(request.remote_addr + " " + std::to_string(request.remote_port));
        }
        logChanged.notify_all();
    }

    const DemoSiteOptions options;
    std::unique_ptr<CatalogueGrowth> growth; // null: the catalogue is fixed
    StopSignal stop;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> finished{false};
    std::atomic<int> port{0};

    mutable std::mutex logMutex;
    mutable std::condition_variable logChanged;
    std::deque<std::string> log;
    std::set<std::string> clients;
};

DemoSite::DemoSite(DemoSiteOptions options) : impl_(std::make_unique<Impl>(options)) {}

DemoSite::~DemoSite() {
    Stop();
}

bool DemoSite::Start() {
    if (impl_->thread.joinable()) return false;
    if (impl_->growth && !GrowthTargetProblem(impl_->options.growInto).empty()) return false;
    impl_->stop.Reset();
    auto server = std::make_unique<httplib::Server>();
    const RouteContext context{impl_->options.gbk, &impl_->stop, impl_->growth.get()};
    Impl* impl = impl_.get();
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_keep_alive_max_count(kKeepAliveRequests);
    // As a web server does on a kept-alive connection: a small answer's last segment goes out at once
    // instead of waiting (Nagle's algorithm) for the client's delayed acknowledgement of the one before.
    server->set_tcp_nodelay(true);
    // cpp-httplib's default options set SO_REUSEPORT, which lets a second server bind a port that is
    // in use and take half of its connections. SO_REUSEADDR alone still allows a quick restart.
    server->set_socket_options([](socket_t sock) {
#ifdef _WIN32
        // Windows' SO_REUSEADDR lets another socket take a port that is in use; exclusive use refuses
        // that, and a closed server's port is free again at once there.
        BOOL yes = TRUE;
        setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes), sizeof yes);
#else
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
#endif
    });
    server->set_pre_routing_handler([impl](const httplib::Request& req, httplib::Response&) {
        impl->Record(req);
        if (impl->options.delayMs > 0) impl->stop.WaitFor(std::chrono::milliseconds(impl->options.delayMs));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const httplib::Server::HandlerWithResponse notFound = [context](const httplib::Request&,
                                                                    httplib::Response& res) {
        // Routes that answer with an error write their own body; only unrouted requests get this one.
        if (!res.body.empty() || res.status != 404) return httplib::Server::HandlerResponse::Unhandled;
        SendNotFound(res, context);
        return httplib::Server::HandlerResponse::Handled;
    };
    server->set_error_handler(notFound);
    AddCatalogueRoutes(*server, context);
    AddFaultRoutes(*server, context);
    if (context.growth != nullptr) AddGrowthRoutes(*server, context);

    int port = impl_->options.port;
    if (port == 0)
        port = server->bind_to_any_port(kHost);
    else if (!server->bind_to_port(kHost, port))
        port = -1;
    if (port <= 0) return false;

    impl_->port = port;
    impl_->finished = false;
    impl_->server = std::move(server);
    impl_->thread = std::thread([impl] {
        impl->server->listen_after_bind();
        impl->finished = true;
    });
    return true;
}

void DemoSite::Stop() {
    if (!impl_->thread.joinable()) return;
    impl_->stop.Raise();
    // stop() only takes effect once the accept loop runs, and must be called only once.
    while (!impl_->server->is_running() && !impl_->finished)
        std::this_thread::sleep_for(kStopRetry);
    impl_->server->stop();
    impl_->thread.join();
    impl_->server.reset();
    impl_->port = 0;
}

bool DemoSite::Running() const {
    return impl_->thread.joinable();
}

int DemoSite::Port() const {
    return impl_->port;
}

std::string DemoSite::BaseUrl() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(Port()) + "/";
}

std::vector<std::string> DemoSite::RequestLog() const {
    std::lock_guard lock(impl_->logMutex);
    return {impl_->log.begin(), impl_->log.end()};
}

void DemoSite::ClearRequestLog() {
    std::lock_guard lock(impl_->logMutex);
    impl_->log.clear();
    impl_->clients.clear();
}

std::size_t DemoSite::ConnectionCount() const {
    std::lock_guard lock(impl_->logMutex);
    return impl_->clients.size();
}

bool DemoSite::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->logMutex);
    return impl_->logChanged.wait_for(lock, timeout, [&] { return impl_->log.size() >= count; });
}

Added DemoSite::AddReleases(const GrowthTarget& target, int count) {
    if (!impl_->growth) return {{}, "the site was started with a fixed catalogue"};
    return impl_->growth->Add(target, count);
}

} // namespace pianta::demo
