#pragma once
// A Store in a temporary folder for the tests, with a clock the test sets, and waits for its answers.

#include "core/config/SettingsTestSupport.h"

#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace pianta::test {

// Long enough for a loaded machine; an answer normally takes a millisecond.
constexpr int kAnswerWaitMs = 10000;

// Waits for the value that calling ask(done) hands to done.
template <typename Result, typename Ask> Result Answer(Ask ask) {
    std::optional<Result> result;
    ask([&result](Result value) { result = std::move(value); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kAnswerWaitMs)) << "no answer";
    return result ? std::move(*result) : Result{};
}

// Runs the event loop until the store thread has done everything posted before, and its answers
// posted so far have arrived.
inline void Settle(Store& store) {
    QObject receiver;
    Answer<int>([&](auto done) {
        store.ask<int>(
            StoreArea::History, &receiver, [](StoreWorker&) { return 0; }, done);
    });
}

class StoreTest : public TempDirTest {
  protected:
    using Clock = std::chrono::system_clock;

    StoreLocation Location() const { return {Dir() / "state" / "pianta.db", Dir() / "cache"}; }
    // A store over the test's folder; the previous one (if any) is closed first, as at a restart.
    Store& Open(StoreLimits limits = {}) {
        store_.reset();
        store_ = std::make_unique<Store>(Location(), limits, [this] { return now_; });
        problems_ = std::make_unique<QSignalSpy>(store_.get(), &Store::problem);
        Settle(*store_);
        return *store_;
    }
    void Close() { store_.reset(); }
    Store& CurrentStore() { return *store_; }
    QStringList Problems() const {
        QStringList sentences;
        for (const QList<QVariant>& arguments : *problems_)
            sentences.append(arguments.at(0).toString());
        return sentences;
    }

    void Advance(Clock::duration by) { now_ += by; }
    Clock::time_point Now() const { return now_; }

    void TearDown() override {
        problems_.reset();
        store_.reset();
    }

  private:
    Clock::time_point now_ = Clock::time_point(std::chrono::seconds(1'800'000'000));
    std::unique_ptr<Store> store_;
    std::unique_ptr<QSignalSpy> problems_;
};

} // namespace pianta::test
