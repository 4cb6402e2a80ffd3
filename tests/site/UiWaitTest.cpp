// Waiting on the UI thread: the work runs elsewhere, the window keeps handling timers and queued calls
// under a busy cursor, and an abandoned wait ends the work through its stop token.

#include "platform/UiWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace pianta {
namespace {

using namespace std::chrono_literals;

// Blocks until released or stopped; what a transfer that has not answered yet looks like. The wait is
// bounded so that a fault shows as a failure, not as a test that never ends.
class Gate {
  public:
    static constexpr auto kLongestWait = 10s;
    // True when released, false when stop (or the bound) came first.
    bool Wait(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, stop, kLongestWait, [this] { return open_; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_ = false;
};

TEST(UiWaitTest, WorkRunsOnAnotherThreadWhileTimersAndQueuedCallsRunHere) {
    Gate gate;
    std::thread::id workThread;
    int ticks = 0;
    bool busyCursorDuringWait = false;
    int waitsDuringWait = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        busyCursorDuringWait = QApplication::overrideCursor() != nullptr &&
                               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        waitsDuringWait = RunningUiWaits();
        // The work finishes only once the window has shown that it still runs its timers.
        if (ticks == 3) gate.Open();
    });
    timer.start();
    bool queuedCallRan = false;
    const UiWaitEnd end = RunWhileUiWaits([&](std::stop_token stop) {
        workThread = std::this_thread::get_id();
        QMetaObject::invokeMethod(
            qApp, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(gate.Wait(stop));
    });
    timer.stop();
    EXPECT_EQ(end, UiWaitEnd::Finished);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(queuedCallRan);
    EXPECT_TRUE(busyCursorDuringWait);
    EXPECT_EQ(waitsDuringWait, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor outlived the wait";
    EXPECT_EQ(RunningUiWaits(), 0);
}

// A left click at the middle of widget, delivered as the window system delivers it.
void Click(QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void Type(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Runs during on the UI thread in the middle of a wait, then lets the wait end.
void DuringAWait(const std::function<void()>& during) {
    Gate gate;
    QTimer::singleShot(1, [&] {
        during();
        gate.Open();
    });
    EXPECT_EQ(RunWhileUiWaits([&](std::stop_token stop) { EXPECT_TRUE(gate.Wait(stop)); }),
              UiWaitEnd::Finished);
}

TEST(UiWaitTest, TheUsersClicksAndKeysAreDroppedWhileItWaits) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("下一页"), &window);
    button->setGeometry(0, 0, 100, 30);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(0, 40, 100, 30);
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    DuringAWait([&] {
        Click(button, button->rect().center());
        Type(edit, Qt::Key_A, QStringLiteral("a"));
    });
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit->text(), QString());

    // Afterwards the window takes input again.
    Click(button, button->rect().center());
    Type(edit, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

TEST(UiWaitTest, AWindowsCloseAndPopUpMenusStillWorkWhileItWaits) {
    QWidget window;
    window.show();
    QMenu menu;
    QAction* quit = menu.addAction(QStringLiteral("退出程序"));
    bool quitChosen = false;
    QObject::connect(quit, &QAction::triggered, [&] { quitChosen = true; });
    menu.popup(QPoint(10, 10));

    DuringAWait([&] {
        Click(&menu, menu.actionGeometry(quit).center());
        window.close();
    });
    EXPECT_TRUE(quitChosen) << "the tray menu could not be used during a wait";
    EXPECT_FALSE(window.isVisible()) << "the window's close was held back";
}

TEST(UiWaitTest, AnAbandonedWaitStopsItsWorkAndReturnsAtOnce) {
    Gate never;
    std::atomic<bool> workSawStop = false;
    bool ending = false;
    QTimer::singleShot(5, [&] { ending = true; });
    const UiWaitEnd end = RunWhileUiWaits(
        [&](std::stop_token stop) {
            // Without the stop request this would wait until its bound.
            never.Wait(stop);
            workSawStop = stop.stop_requested();
        },
        [&] { return ending; });
    EXPECT_EQ(end, UiWaitEnd::Abandoned);
    EXPECT_TRUE(workSawStop) << "the work was not joined after its stop request";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(UiWaitTest, NothingStartsWhenTheProgramIsAlreadyEnding) {
    bool ran = false;
    EXPECT_EQ(RunWhileUiWaits([&](std::stop_token) { ran = true; }, [] { return true; }),
              UiWaitEnd::Abandoned);
    EXPECT_FALSE(ran);
}

TEST(UiWaitTest, WaitsNestAndTheWorksFailureReachesTheCaller) {
    int innerWaits = 0;
    QTimer::singleShot(1, [&] {
        RunWhileUiWaits([&](std::stop_token) {});
        innerWaits = 1;
    });
    Gate gate;
    QTimer::singleShot(20, [&] { gate.Open(); });
    EXPECT_THROW(RunWhileUiWaits([&](std::stop_token stop) {
                     gate.Wait(stop);
                     throw std::runtime_error("transfer broke");
                 }),
                 std::runtime_error);
    EXPECT_EQ(innerWaits, 1);
    EXPECT_EQ(RunningUiWaits(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace pianta
