/*
 * Passes watch-list notices on to the tray and turns a press on a message into a request for the
 * item last told of.
 */
#include "gui/shell/TrayNotifier.h"

#include "gui/shell/Tray.h"

namespace pianta {

TrayNotifier::TrayNotifier(Tray& tray, QObject* parent) : QObject(parent), tray_(tray) {
    connect(&tray_, &Tray::messageClicked, this, [this] {
        // Empty until the first notify(), so an earlier press asks for nothing.
        if (lastTold_) emit itemRequested(*lastTold_);
    });
}

void TrayNotifier::notify(const Listing& item, const QString& title, const QString& text) {
    lastTold_ = item;
    tray_.showMessage(title, text);
}

void TrayNotifier::setSummary(const QString& summary) {
    tray_.setToolTipLine(summary);
}

} // namespace pianta
