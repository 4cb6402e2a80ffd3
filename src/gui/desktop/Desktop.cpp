#include "gui/desktop/Desktop.h"

#include "core/system/OpenableAddress.h"
#include "gui/ActionTexts.h"
#include "gui/desktop/MessageBox.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace pianta {

OpenResult Desktop::openAddress(const std::string& address) {
    if (!isOpenableAddress(address)) return OpenResult::Refused;
    return open(address) ? OpenResult::Opened : OpenResult::NoHandler;
}

bool Desktop::openOrTell(QWidget* parent, const std::string& address) {
    switch (openAddress(address)) {
    case OpenResult::Opened:
        return true;
    case OpenResult::Refused:
        tell(parent,
             QString::fromUtf8(texts::kNotOpened) + QString::fromStdString(addressRefusalReason(address)));
        return false;
    case OpenResult::NoHandler:
        tell(parent, QString::fromUtf8(texts::kNoHandler));
        return false;
    }
    return false;
}

void Desktop::tell(QWidget* parent, const QString& text) {
    showMessage(parent, {QString::fromUtf8(texts::kNoticeTitle), text, MessageIcon::Information});
}

#ifdef Q_OS_WIN

bool SystemDesktop::open(const std::string& address) {
    // The handler the user chose for the address's scheme (only http, https and magnet get here),
    // given the address as the page wrote it. ShellExecute answers a value above 32 when it started
    // one; SE_ERR_NOASSOC and the like when no program takes the scheme.
    constexpr INT_PTR kLastShellError = 32;
    const std::wstring wide = QString::fromStdString(address).toStdWString();
    const HINSTANCE started = ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > kLastShellError;
}

#else

bool SystemDesktop::open(const std::string& address) {
    // TolerantMode keeps the address as the page gave it (a magnet link is not re-encoded). Qt answers
    // false when it found no program for the address (on Linux: neither xdg-open nor a known browser).
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

#endif

void SystemDesktop::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void SystemDesktop::showMessage(QWidget* parent, const Message& message, std::function<void()> closed) {
    QMessageBox* box = makeMessageBox(parent, message);
    box->setAttribute(Qt::WA_DeleteOnClose);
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
        if (answered) answered(box->standardButton(box->clickedButton()) == QMessageBox::Yes);
    });
    box->show();
}

} // namespace pianta
