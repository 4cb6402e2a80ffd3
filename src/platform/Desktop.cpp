/*
 * Screens addresses by scheme and passes the accepted ones to the system, and wraps the clipboard
 * and message boxes behind the Desktop interface. OpenAddress is the public way in: it runs the
 * check and only then calls the protected virtual Open, so an implementation of Open receives
 * addresses that have already passed.
 */
#include "platform/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>

namespace pianta {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http", "https", "magnet"};

} // namespace

bool IsOpenableAddress(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(address.substr(0, colon));
    // Letters only, taken as unsigned char because isalpha is undefined for negative values. A
    // path such as C:\x passes here with scheme C, but fails the list lookup below.
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalpha(c); })) return false;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) == kOpenableSchemes.end()) return false;
    // Control characters have no place in an address and could confuse the handler that receives it.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool Desktop::OpenAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) return false;
    Open(address);
    return true;
}

void SystemDesktop::Open(const std::string& address) {
    // TolerantMode keeps the address as the page gave it (a magnet link is not re-encoded).
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

void SystemDesktop::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SystemDesktop::ShowMessage(QWidget* parent, const std::string& title, const std::string& text, MessageIcon icon) {
    // Information is the one value that gets an icon; the box is built without one otherwise.
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, parent);
    box.exec();
}

} // namespace pianta
