#include "support/ManualTaskRunner.h"

#include <QCoreApplication>
#include <QEvent>

namespace pianta::test {

ManualTaskRunner::~ManualTaskRunner() {
    stop_.request_stop();
    jobs_.clear();
}

bool ManualTaskRunner::post(std::function<void(std::stop_token)> job) {
    if (refusing_) return false;
    jobs_.push_back(std::move(job));
    return true;
}

void ManualTaskRunner::deliver() {
    // runTask hands a result over as a queued call to the dispatcher; it is delivered here and now.
    QCoreApplication::sendPostedEvents(dispatcher(), QEvent::MetaCall);
}

bool ManualTaskRunner::runOne() {
    deliver(); // a refusal's answer, queued when the job was refused
    if (jobs_.empty()) return false;
    std::function<void(std::stop_token)> job = std::move(jobs_.front());
    jobs_.pop_front();
    job(stop_.get_token());
    job = nullptr;
    deliver();
    return true;
}

int ManualTaskRunner::runAll() {
    int ran = 0;
    while (runOne())
        ++ran;
    return ran;
}

} // namespace pianta::test
