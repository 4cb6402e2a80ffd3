#pragma once
// The search box offers the keywords searched before, newest first, as the user types; Delete on an
// offered keyword forgets it. The number kept is the setting 搜索历史条数 (0: none kept).

#include <QObject>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace pianta {

class SearchHistory;
class Settings;

class SearchCompletion : public QObject {
    Q_OBJECT

  public:
    SearchCompletion(QLineEdit& searchBox, SearchHistory& history, Settings& settings, QObject* parent);

    // A search for keyword was asked: it becomes the newest keyword offered.
    void remember(const QString& keyword);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showHistory();

    SearchHistory& history_;
    Settings& settings_;
    QCompleter* completer_ = nullptr;
    QStringListModel* keywords_ = nullptr;
};

} // namespace pianta
