/*
 * Lends out libcurl handle pairs and takes them back, so a later request reuses the connections
 * held by the pair last returned.
 */
#include "core/net/ConnectionPool.h"

#include "core/net/ConnectionPoolTransfer.h"

namespace pianta {

void ConnectionPool::TransferDeleter::operator()(Transfer* transfer) const {
    if (!transfer) return;
    // Each handle is tested because lend() may drop a half-made transfer here.
    if (transfer->multi && transfer->easy) curl_multi_remove_handle(transfer->multi, transfer->easy);
    if (transfer->easy) curl_easy_cleanup(transfer->easy);
    // The multi handle goes last: it holds the connections.
    if (transfer->multi) curl_multi_cleanup(transfer->multi);
    delete transfer;
}

ConnectionPool::ConnectionPool() = default;

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lent ConnectionPool::lend() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            Lent kept = std::move(idle_.back());
            idle_.pop_back();
            return kept;
        }
    }
    // Made outside the lock, so other threads need not wait for libcurl.
    Lent made(new Transfer);
    made->easy = curl_easy_init();
    made->multi = curl_multi_init();
    if (!made->easy || !made->multi) return nullptr;
    return made;
}

void ConnectionPool::giveBack(Lent transfer, long connectionsOpened) {
    opened_ += connectionsOpened;
    if (!transfer) return;
    std::lock_guard lock(mutex_);
    // With eight idle already, the transfer stays in the parameter and is closed on return, after
    // the lock is released.
    if (idle_.size() < kMostIdle) idle_.push_back(std::move(transfer));
}

} // namespace pianta
