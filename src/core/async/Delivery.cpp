#include "core/async/Delivery.h"

#include <QMetaObject>

namespace pianta {

void Delivery::post(std::function<void()> call) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        first = posted_.empty();
        posted_.push_back(std::move(call));
    }
    // One wake-up for all the calls that arrive before it runs. By name: the event carries no data.
    if (first) QMetaObject::invokeMethod(this, "runPosted", Qt::QueuedConnection);
}

void Delivery::runPosted() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(mutex_);
        calls.swap(posted_);
    }
    for (std::function<void()>& call : calls) {
        call();
        call = nullptr; // what it holds goes here, on this thread
    }
}

} // namespace pianta
