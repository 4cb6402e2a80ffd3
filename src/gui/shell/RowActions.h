#pragma once
// What the user does with the rows one window shows (the main window's lists, the watch list's new
// releases), made and wired here only: the context menu of a row (once its detail page is in) and of a
// selection, Enter and a double-click (the main action chosen in the settings), Ctrl+C and the menu's
// copies of several rows (a job into the clipboard, its progress shown, Esc to stop it) and the pushes
// to the download client (alike); every confirmation goes to the window's status bar (or its line) and
// every action done to the marks.

#include "browse/bulk/BulkLinkJob.h"
#include "browse/bulk/ClientPushJob.h"
#include "browse/details/RowDetail.h"
#include "core/site/SiteAddresses.h"
#include "gui/results/ClipboardSink.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <vector>

class QShortcut;
class QWidget;

namespace pianta {

class BrowseController;
class ClientConnection;
class Clock;
class Desktop;
class DetailLoader;
class MainWindow;
class ActionFeedback;
class ReleaseList;
class ReleaseMarking;
class ReleaseMenu;
class ReleaseModel;
class Settings;
class TaskRunner;

// The window a RowActions serves: the one its menu, its Esc key and its notices belong to, the lists whose
// rows it acts on, where it says how things go, and which rows have a menu.
struct RowsPlace {
    QWidget* window = nullptr;
    std::vector<ReleaseList*> lists;
    ActionFeedback* feedback = nullptr;
    // Whether a right click on the model's row opens the menu; empty: on every row.
    std::function<bool(int row)> menuWanted;
};

// The main window's: both result lists, the status bar, and a menu only where a listing is chosen or the
// row holds a release (not on the placeholder row of an empty page).
RowsPlace mainWindowRows(MainWindow& window, const ReleaseModel& model);

class RowActions : public QObject {
    Q_OBJECT

  public:
    // runner: for a large copy's checking and joining, and the calls to the download client.
    RowActions(RowsPlace place, ReleaseModel& model, const BrowseController& controller,
               DetailLoader& details, ReleaseMarking& marking, Settings& settings, Desktop& desktop,
               SiteAddresses site, TaskRunner& runner, Clock& clock, ClientConnection& client);

    // The detail page of the row asked for (the preview's too): its load in the status bar.
    RowDetail& rowDetail() { return rowDetail_; }
    BulkLinkJob& bulkLinks() { return bulk_; }
    ClientPushJob& pushes() { return push_; }
    ReleaseMenu& menu() { return *menu_; }

  signals:
    // The main action 预览 asks for a row's poster.
    void previewRequested(int row);

  private:
    // A right click on a row, or on one of several rows selected.
    void rowMenuRequested(int row, QPoint at);
    void selectionMenuRequested(const std::vector<int>& rows, QPoint at);
    // Enter or a double-click on a row: the action chosen in the settings.
    void runMainAction(int row);
    // Whether a right click on row fetches its links and opens the menu.
    bool menuWanted(int row) const { return !place_.menuWanted || place_.menuWanted(row); }
    // The copies of several rows' links and the pushes: their progress and outcome in the status bar,
    // Esc to stop them.
    void connectBulkLinks();
    void connectPushes();

    RowsPlace place_;
    ReleaseModel& model_;
    Settings& settings_;
    RowDetail rowDetail_;
    ClipboardSink clipboard_;
    BulkLinkJob bulk_;
    ClientPushJob push_;
    QShortcut* stop_ = nullptr;   // Esc while a job runs; the window's child
    ReleaseMenu* menu_ = nullptr; // the window's child
};

} // namespace pianta
