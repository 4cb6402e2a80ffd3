/*
 * Fills a completer on the search box from the stored history and lets Delete in its popup drop an
 * entry. keywords_ is only a copy of history_, refilled whole each time the history signals
 * changed, so remember() and the Delete handling alter just the history and leave the refresh to
 * that signal.
 */
#include "gui/browse/SearchCompletion.h"

#include "core/config/Settings.h"
#include "core/store/SearchHistory.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace pianta {

SearchCompletion::SearchCompletion(QLineEdit& searchBox, SearchHistory& history, Settings& settings,
                                   QObject* parent)
    : QObject(parent), history_(history), settings_(settings) {
    keywords_ = new QStringListModel(this);
    completer_ = new QCompleter(keywords_, this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    // Any part of a keyword finds it: "雄" offers "英雄".
    completer_->setFilterMode(Qt::MatchContains);
    searchBox.setCompleter(completer_);
    // Qt runs the filter installed last first, so Delete is seen here before the completer's own
    // handling of popup keys.
    completer_->popup()->installEventFilter(this);
    connect(&history_, &SearchHistory::changed, this, &SearchCompletion::showHistory);
    connect(&settings_, &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::SearchHistoryLength)
            history_.trimTo(settings_.value(setting::SearchHistoryLength));
    });
    showHistory();
}

void SearchCompletion::remember(const QString& keyword) {
    history_.add(keyword, settings_.value(setting::SearchHistoryLength));
}

void SearchCompletion::showHistory() {
    keywords_->setStringList(history_.keywords());
}

bool SearchCompletion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == completer_->popup() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // With no row highlighted the index is invalid, and Delete passes on as an ordinary key.
        const QModelIndex current = completer_->popup()->currentIndex();
        if (current.isValid()) {
            // The popup lists filtered matches, so the text, not the row number, names the
            // keyword.
            history_.remove(current.data().toString());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pianta
