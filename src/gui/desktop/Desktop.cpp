/*
 * Opens addresses through the system's handler and shows notices and questions without waiting for
 * the user. An address goes from openOrTell through openAddress, which checks it, to the
 * platform's open; the outcome returns through the callbacks wrapped on the way, and a failed one
 * ends in tell and showMessage. Answers still pending hang on handlers_ and are dropped with the
 * SystemDesktop.
 */
#include "gui/desktop/Desktop.h"

#include "browse/ActionTexts.h"
#include "core/system/OpenableAddress.h"
#include "gui/desktop/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#else
#include "gui/desktop/HandlerRun.h"

#include <QStandardPaths>
#endif

namespace pianta {

void Desktop::openAddress(const std::string& address, QObject* context, OpenAnswer answer) {
    // The pointer clears itself when context is destroyed, and a late answer is then dropped. A
    // null context looks the same as a destroyed one, so it gets no answer.
    const QPointer<QObject> guard(context);
    auto answerWhileThere = [guard, answer = std::move(answer)](const OpenOutcome& outcome) {
        if (guard && answer) answer(outcome);
    };
    if (!isOpenableAddress(address)) return answerWhileThere({OpenResult::Refused, {}});
    open(address, std::move(answerWhileThere));
}

// parent doubles as the context, which is why the callback may use the raw pointer however late it
// runs. With a null parent neither the notice nor done runs.
void Desktop::openOrTell(QWidget* parent, const std::string& address, const QString& what,
                         std::function<void(bool opened)> done) {
    openAddress(
        address, parent, [this, parent, address, what, done = std::move(done)](const OpenOutcome& outcome) {
            const bool opened = outcome.result == OpenResult::Opened;
            if (!opened)
                tell(parent, QString::fromUtf8(texts::kNotOpened)
                                 .arg(what, QString::fromStdString(openFailureReason(outcome, address))));
            // tell does not wait, so done runs while the notice is still on show.
            if (done) done(opened);
        });
}

void Desktop::tell(QWidget* parent, const QString& text) {
    showMessage(parent, {QString::fromUtf8(texts::kNoticeTitle), text, MessageIcon::Information});
}

SystemDesktop::SystemDesktop(std::chrono::milliseconds handlerStartTime)
    : handlerStartTime_(handlerStartTime), handlers_(std::make_unique<QObject>()) {}

// Off Windows, destroying handlers_ deletes the runs under way, and each kills its xdg-open and
// waits up to 1000 ms for it: three still running can hold this up for about 3 seconds.
SystemDesktop::~SystemDesktop() = default;

#ifdef Q_OS_WIN

void SystemDesktop::open(const std::string& address, OpenAnswer answer) {
    // The handler the user chose for the address's scheme (only http, https and magnet get here),
    // given the address as the page wrote it. ShellExecute returns once it has started it, or knows it
    // cannot; the answer comes after this returns, as on the other systems.
    const std::wstring wide = QString::fromStdString(address).toStdWString();
    const HINSTANCE started = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    const OpenOutcome outcome = shellExecuteOutcome(reinterpret_cast<INT_PTR>(started));
    QMetaObject::invokeMethod(
        handlers_.get(), [answer = std::move(answer), outcome] { answer(outcome); }, Qt::QueuedConnection);
}

#else

void SystemDesktop::open(const std::string& address, OpenAnswer answer) {
    // Run by its path, with the address as its one argument: no shell reads the address.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // Queued, so the caller has returned before it hears that there is no opener.
        QMetaObject::invokeMethod(
            handlers_.get(),
            [answer = std::move(answer)] {
                answer({OpenResult::NoOpener, {}});
            },
            Qt::QueuedConnection);
        return;
    }
    HandlerRun::start(opener, address, handlerStartTime_, handlers_.get(), std::move(answer));
}

#endif

void SystemDesktop::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void SystemDesktop::showMessage(QWidget* parent, const Message& message, std::function<void()> closed) {
    QMessageBox* box = makeMessageBox(parent, message);
    // show() returns at once and nothing here keeps the box, so closing it has to free it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Without a parent there is no window to block, so the box blocks the whole program.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (closed)
        QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] { closed(); });
    box->show();
}

void SystemDesktop::ask(QWidget* parent, const Message& question, std::function<void(bool yes)> answered) {
    QMessageBox* box = makeQuestionBox(parent, question);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)] {
        // Only Yes gives true; Esc counts as No, the escape button makeQuestionBox sets.
        if (answered) answered(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    box->show();
}

} // namespace pianta
