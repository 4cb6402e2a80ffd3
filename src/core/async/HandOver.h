#pragma once
// A value one thread hands to another through a queued call. The call itself passes through Qt's event
// queue, whose lock tools that check threads cannot see (Qt is not built with them); this lock makes
// the hand-over a synchronisation they see, as the memory model does. Make it on the thread that takes
// the value, before the work that puts it starts, so that the other thread only ever writes into it.
//
//   auto box = std::make_shared<HandOver<Page>>();          // UI thread
//   worker: box->put(readPage()); invokeMethod(ui, [box] { show(box->take()); }, Qt::QueuedConnection);

#include <mutex>
#include <utility>

namespace pianta {

template <typename Value> class HandOver {
  public:
    void put(Value&& value) {
        const std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    Value take() {
        const std::lock_guard lock(mutex_);
        return std::move(value_);
    }

  private:
    std::mutex mutex_;
    Value value_{};
};

} // namespace pianta
