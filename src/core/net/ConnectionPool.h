#pragma once
// Connections kept open to the site between its requests, so that the next page goes out on one at
// once instead of opening another (a TCP handshake, and TLS's). The pool lends each request a transfer
// of its own (a libcurl easy handle in a multi handle of its own, which keeps the connections that
// transfer opened) and takes it back afterwards; at most kMostIdle are kept, the rest closed. A transfer
// is used by one thread at a time, as libcurl requires; the pool itself may be used from any thread.
// It must outlive every request made through it.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace pianta {

class ConnectionPool {
  public:
    // As many as requests run at once: the detail pages of a bulk copy, a list and a poster.
    static constexpr std::size_t kMostIdle = 8;

    ConnectionPool();
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // The connections the requests through the pool have opened so far.
    long connectionsOpened() const { return opened_.load(); }

    // For the HTTP client. A transfer kept for the next request, or a new one; null when libcurl
    // could make none.
    struct Transfer;
    struct TransferDeleter {
        void operator()(Transfer* transfer) const;
    };
    using Lent = std::unique_ptr<Transfer, TransferDeleter>;
    Lent lend();
    // Takes the transfer back after its request, with the connections it opened.
    void giveBack(Lent transfer, long connectionsOpened);

  private:
    std::mutex mutex_;
    std::vector<Lent> idle_;
    std::atomic<long> opened_{0};
};

} // namespace pianta
