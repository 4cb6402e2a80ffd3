#pragma once
// The keywords the user searched for, newest first, each once.
//
// How the window uses it: make one over the Store and feed keywords() to the search box's completer,
// again on each changed(). After a search, add(keyword, the history-length setting); Delete on an
// entry of the completer calls remove(); the settings page calls clear(), and trimTo() when the length
// setting changes. Edits show in keywords() at once and are saved on the store thread.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace pianta {

class Store;

// The setting's range: the history is off at 0, and two digits hold the longest.
inline constexpr int kLongestSearchHistory = 99;

// The history after a search for keyword: the keyword (its blanks trimmed) first and nowhere else, at
// most limit entries (clamped to 0..kLongestSearchHistory). A blank keyword, or one longer than the
// search box takes (kLongestSearchKeyword), changes nothing but the length.
QStringList withSearched(QStringList history, const QString& keyword, int limit);

class SearchHistory : public QObject {
    Q_OBJECT

  public:
    // Reads the saved history: at most limit entries (the history-length setting), each at most
    // kLongestSearchKeyword long, whatever the file holds; longer ones are passed over.
    explicit SearchHistory(Store& store, int limit = kLongestSearchHistory, QObject* parent = nullptr);

    // Newest first; empty until the saved history has been read.
    const QStringList& keywords() const { return keywords_; }

    void add(const QString& keyword, int limit);
    void remove(const QString& keyword);
    void clear();
    // Drops the oldest beyond limit.
    void trimTo(int limit);

  signals:
    void changed();

  private:
    // Applies edit here at once and to the saved history; the saved one then comes back as the truth
    // (it holds the history of earlier runs, which may have arrived after this edit).
    void edit(std::function<QStringList(QStringList)> change);

    Store& store_;
    QStringList keywords_;
    int editsUnanswered_ = 0; // while any, the saved history read at start is out of date
};

} // namespace pianta
