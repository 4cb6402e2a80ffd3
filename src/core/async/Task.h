#pragma once
// Work that runs on a TaskRunner's thread and reports back to a receiver on the UI thread.
//
//   handle_ = runTask<Page>(runner, this, [url](std::stop_token stop) { return fetchPage(url, stop); },
//                           [this](TaskOutcome<Page> outcome) { showPage(std::move(outcome)); });
//
// The result is delivered through the runner's dispatcher, in the UI thread, and reaches done only
// while the receiver lives and the handle has not been cancelled or destroyed: a task whose receiver
// is gone is dropped. Cancelling (or destroying the handle) also stops the work through its stop token.
// A task always ends in exactly one call of done unless it was dropped: with a value, or with the
// reason it has none (the work threw, memory ran out, or no thread could be started for it).

#include "core/async/HandOver.h"
#include "core/async/TaskRunner.h"

#include <QMetaObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

namespace pianta {

template <typename Result> struct TaskOutcome {
    std::optional<Result> value;
    std::string error; // why there is no value, in words for the user
};

namespace task_detail {

// What the UI thread and the worker share of one task. receiver is read on the UI thread only.
struct State {
    std::stop_source stop;
    QPointer<QObject> receiver;
    bool finished = false; // UI thread only
};

// Why a task has no value, as the status bar tells it.
inline constexpr const char* kNoThread = "无法启动后台任务";
inline constexpr const char* kNoMemory = "内存不足";
inline constexpr const char* kFailed = "后台任务失败";

} // namespace task_detail

// Owns a running task: cancel() or destruction stops it and drops its result.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<task_detail::State> state) : state_(std::move(state)) {}
    ~TaskHandle() { cancel(); }
    TaskHandle(TaskHandle&& other) noexcept = default;
    TaskHandle& operator=(TaskHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;

    // Stops the work and drops its result; nothing more is delivered.
    void cancel() {
        if (state_) state_->stop.request_stop();
        state_.reset();
    }
    // Whether a task was started through this handle and has not been delivered or cancelled.
    bool active() const { return state_ && !state_->finished; }

  private:
    std::shared_ptr<task_detail::State> state_;
};

template <typename Result>
TaskHandle runTask(TaskRunner& runner, QObject* receiver, std::function<Result(std::stop_token)> work,
                   std::function<void(TaskOutcome<Result>)> done) {
    auto state = std::make_shared<task_detail::State>();
    state->receiver = receiver;
    Delivery* dispatcher = runner.dispatcher();
    // Runs on the UI thread; state and done are released there too.
    auto deliver = [state, done](TaskOutcome<Result>&& outcome) mutable {
        if (state->stop.stop_requested() || !state->receiver) return;
        state->finished = true;
        done(std::move(outcome));
    };
    // Made here, on the UI thread, so that the worker only ever writes the outcome into it.
    auto handoff = std::make_shared<HandOver<TaskOutcome<Result>>>();
    const bool posted = runner.post(
        [state, work = std::move(work), deliver, dispatcher, handoff](std::stop_token runnerStop) mutable {
            // The runner's end stops the task as well as its own handle does.
            const std::stop_callback onRunnerStop(runnerStop, [&state] { state->stop.request_stop(); });
            TaskOutcome<Result> outcome;
            try {
                outcome.value.emplace(work(state->stop.get_token()));
            } catch (const std::bad_alloc&) {
                outcome.error = task_detail::kNoMemory;
            } catch (...) {
                outcome.error = task_detail::kFailed;
            }
            handoff->put(std::move(outcome));
            dispatcher->post([deliver = std::move(deliver), handoff]() mutable { deliver(handoff->take()); });
        });
    if (!posted) {
        TaskOutcome<Result> outcome;
        outcome.error = task_detail::kNoThread;
        QMetaObject::invokeMethod(
            dispatcher,
            [deliver = std::move(deliver), outcome = std::move(outcome)]() mutable {
                deliver(std::move(outcome));
            },
            Qt::QueuedConnection);
    }
    return TaskHandle(std::move(state));
}

} // namespace pianta
