#include "platform/UiWait.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace pianta {
namespace {

// UI thread only.
int runningWaits = 0;

class CountedWait {
  public:
    CountedWait() { ++runningWaits; }
    ~CountedWait() { --runningWaits; }
    CountedWait(const CountedWait&) = delete;
    CountedWait& operator=(const CountedWait&) = delete;
};

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// What the user does with the mouse, the keyboard, a pen or a touch screen. A window's close is not
// among them: it must reach the program during a wait.
constexpr std::array kUserInput = {
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::MouseMove,
    QEvent::Wheel,
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::ShortcutOverride,
    QEvent::Shortcut,
    QEvent::ContextMenu,
    QEvent::InputMethod,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
    QEvent::TouchEnd,
    QEvent::TouchCancel,
    QEvent::TabletPress,
    QEvent::TabletMove,
    QEvent::TabletRelease,
    QEvent::DragEnter,
    QEvent::DragMove,
    QEvent::Drop,
    QEvent::NativeGesture,
    QEvent::Gesture,
};

// A pop-up (a menu) keeps its input: the tray menu's "退出程序" must work during a wait.
bool InsidePopup(const QObject* receiver) {
    if (const auto* widget = qobject_cast<const QWidget*>(receiver))
        return widget->window()->windowType() == Qt::Popup;
    if (const auto* window = qobject_cast<const QWindow*>(receiver)) return window->type() == Qt::Popup;
    return false;
}

// Drops the user's input to every window but the pop-ups while it is installed.
class InputBlocker : public QObject {
  public:
    InputBlocker() { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool input = std::find(kUserInput.begin(), kUserInput.end(), event->type()) != kUserInput.end();
        return input && !InsidePopup(receiver);
    }
};

constexpr QEventLoop::ProcessEventsFlags kWaitingEvents =
    QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents;

} // namespace

UiWaitEnd RunWhileUiWaits(const std::function<void(std::stop_token)>& work,
                          const std::function<bool()>& abandon) {
    if (abandon && abandon()) return UiWaitEnd::Abandoned;
    CountedWait counted;
    BusyCursor busy;
    InputBlocker blocker;
    QEventLoop loop;
    // Receives the work's wake-up call on the UI thread. Declared before the thread, so that the thread
    // has been joined before it goes (a wake-up still queued for it is then dropped with it).
    QObject waker;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    {
        std::jthread thread([&](std::stop_token stop) {
            try {
                work(std::move(stop));
            } catch (...) {
                failure = std::current_exception();
            }
            done.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(
                &waker, [] {}, Qt::QueuedConnection);
        });
        while (!done.load(std::memory_order_acquire)) {
            if (abandon && abandon()) {
                thread.request_stop();
                thread.join();
                return UiWaitEnd::Abandoned;
            }
            loop.processEvents(kWaitingEvents);
        }
    }
    if (failure) std::rethrow_exception(failure);
    return UiWaitEnd::Finished;
}

int RunningUiWaits() {
    return runningWaits;
}

} // namespace pianta
