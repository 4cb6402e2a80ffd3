#include "gui/desktop/Desktop.h"

#include "core/system/OpenableAddress.h"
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

bool Desktop::openAddress(const std::string& address) {
    if (!isOpenableAddress(address)) return false;
    open(address);
    return true;
}

#ifdef Q_OS_WIN

void SystemDesktop::open(const std::string& address) {
    // The handler the user chose for the address's scheme (only http, https and magnet get here),
    // given the address as the page wrote it.
    const std::wstring wide = QString::fromStdString(address).toStdWString();
    ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

#else

void SystemDesktop::open(const std::string& address) {
    // TolerantMode keeps the address as the page gave it (a magnet link is not re-encoded).
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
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

} // namespace pianta
