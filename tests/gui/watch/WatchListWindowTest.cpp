// The watch list in the running program: a keyword followed from the search box's menu, two releases
// the site adds afterwards, the check that finds them (the program's clock moved to it), the
// notification, the item's count, and the two rows in the window 订阅, which act and are marked as the
// main list's rows are.

#include "browse/releases/ReleaseModel.h"
#include "browse/watch/WatchChecker.h"
#include "browse/watch/WatchNotices.h"
#include "core/config/Settings.h"
#include "core/store/WatchListStore.h"
#include "gui/ControlNames.h"
#include "gui/results/ReleaseList.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/watch/WatchMessageLine.h"
#include "gui/watch/WatchWindow.h"
#include "support/Browsing.h"
#include "support/RecordingDesktop.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// How far the clock is moved looking for a check before the test calls the checker stuck.
constexpr std::chrono::hours kLongestWaitForACheck{2};

class RecordingNotifier : public WatchNotifier {
  public:
    std::vector<QString> notices;
    QString summary;
    void notify(const Listing&, const QString&, const QString& text) override { notices.push_back(text); }
    void setSummary(const QString& text) override { summary = text; }
};

// A program whose watch list is on the test's clock, with a store, its notifications recorded.
BrowsingOptions watchingOptions(FakeClock& clock, RecordingNotifier& notifier) {
    BrowsingOptions options;
    options.clock = &clock;
    options.store = true;
    options.storeClock = clock.storeClock();
    options.watchNotifier = &notifier;
    return options;
}

// Moves the program's clock from timer to timer until the watch list's next check is told.
bool nextCheck(Program& program, FakeClock& clock, const int& checks) {
    WatchChecker& checker = *program.watchChecker();
    const int before = checks;
    const auto began = clock.steadyNow();
    while (checks == before) {
        if (clock.steadyNow() - began > kLongestWaitForACheck) return false;
        clock.advance(clock.nextTimerIn().value_or(1s));
        // A check reads its page on a worker and asks the store's thread: they answer when they do.
        if (!QTest::qWaitFor([&] { return !checker.checking() && checker.storeAnswersDue() == 0; }, 10000))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

QAction* menuEntry(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            if (auto* entry = menu->findChild<QAction*>(QString::fromUtf8(name))) return entry;
    return nullptr;
}

TEST(WatchListWindowTest, AFollowedKeywordsNewReleasesAreToldAndListed) {
    FakeClock clock;
    RecordingNotifier notifier;
    Browsing browsing(watchingOptions(clock, notifier));
    ASSERT_TRUE(browsing.ready());
    Program& program = browsing.app().program();
    ASSERT_NE(program.watchList(), nullptr);
    ASSERT_EVENTUALLY(program.watchList()->isLoaded());
    int checks = 0;
    QObject::connect(program.watchChecker(), &WatchChecker::checked, [&checks] { ++checks; });

    // The user follows 英雄 from the search box's menu.
    auto* edit = browsing.app().find<QLineEdit>(names::kSearchEdit);
    edit->setFocus();
    edit->insert(QStringLiteral("英雄")); // as an input method types it
    QContextMenuEvent press(QContextMenuEvent::Mouse, edit->rect().center(),
                            edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &press);
    QAction* follow = nullptr;
    ASSERT_EVENTUALLY((follow = menuEntry(names::kFollowSearchEntry)) != nullptr);
    follow->trigger();
    const Listing hero = Listing::search("英雄");
    ASSERT_NE(program.watchList()->item(hero), nullptr);
    WatchWindow& window = *program.watchWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.accessibleName(), QStringLiteral("订阅"));

    // The first check marks what is there as seen; then the site adds two.
    ASSERT_TRUE(nextCheck(program, clock, checks));
    EXPECT_TRUE(notifier.notices.empty());
    ASSERT_EQ(browsing.memorySite()->grow(1, "英雄", 2).size(), 2u);
    ASSERT_TRUE(nextCheck(program, clock, checks));
    ASSERT_EQ(notifier.notices, std::vector<QString>{QStringLiteral("订阅「英雄」：2 条新发布")});
    EXPECT_EQ(notifier.summary, QStringLiteral("订阅：2 条新发布"));

    // The window shows the item's count; selected, its two rows, and the count falls.
    QTreeWidget& items = window.items();
    ASSERT_EVENTUALLY(items.topLevelItemCount() == 1 &&
                      items.topLevelItem(0)->text(1) == QStringLiteral("2"));
    EXPECT_EQ(items.topLevelItem(0)->text(3), QStringLiteral("正常"));
    window.showItem(hero);
    items.clearSelection();
    items.topLevelItem(0)->setSelected(true);
    ASSERT_EVENTUALLY(window.releases().rowCount() == 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(window.releases().index(row, 3).data().toString().startsWith(QStringLiteral("英雄")))
            << window.releases().index(row, 3).data().toString().toStdString();
    // The filter above the list narrows it as the main list's does.
    auto* filter = window.findChild<QLineEdit*>(QStringLiteral("编辑框_订阅筛选"));
    ASSERT_NE(filter, nullptr);
    filter->setText(QStringLiteral("-英雄"));
    EXPECT_EQ(window.shownReleases().rowCount(), 0);
    filter->clear();
    EXPECT_EQ(window.shownReleases().rowCount(), 2);
    EXPECT_EVENTUALLY(program.watchList()->item(hero)->newReleases == 0);
    EXPECT_EVENTUALLY(notifier.summary.isEmpty());
}

TEST(WatchListWindowTest, TheCategoryBoxFollowsTheCategoryChosenAndTheWindowListsIt) {
    FakeClock clock;
    RecordingNotifier notifier;
    Browsing browsing(watchingOptions(clock, notifier));
    ASSERT_TRUE(browsing.ready());
    Program& program = browsing.app().program();
    ASSERT_EVENTUALLY(program.watchList()->isLoaded());
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    QAction* follow = box->findChild<QAction*>(QString::fromUtf8(names::kFollowCategoryEntry));
    ASSERT_NE(follow, nullptr);
    ASSERT_TRUE(box->actions().contains(follow)) << "not in the box's menu";
    browsing.chooseCategory(2);
    ASSERT_TRUE(follow->isEnabled());
    follow->trigger();
    const Listing chosen = Listing::category(box->currentIndex());
    ASSERT_NE(program.watchList()->item(chosen), nullptr);
    QTreeWidget& items = program.watchWindow()->items();
    ASSERT_EVENTUALLY(items.topLevelItemCount() == 1);
    EXPECT_EQ(items.topLevelItem(0)->text(0), QStringLiteral("分类：") + box->currentText());
    // Twice: still one item, and the window says so.
    follow->trigger();
    EXPECT_EQ(program.watchList()->items().size(), 1u);
}

std::optional<int> rowOf(const ReleaseModel& model, const std::string& link) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.release(row).link == link) return row;
    return std::nullopt;
}

bool marked(const ReleaseModel& model, const std::string& link, MarkKind kind) {
    const std::optional<int> row = rowOf(model, link);
    return row && model.marks(*row)[kind].has_value();
}

// The new releases' rows act as the main list's do: the row menu with its entries, a copy from it on the
// clipboard, said under the list and marked on the row (read back from the store when the item shows
// again, and shown at once on the main list's row of the same release); Ctrl+C copies the rows selected;
// Enter runs the main action.
TEST(WatchListWindowTest, TheNewReleasesActAndAreMarkedAsTheMainListsRowsAre) {
    FakeClock clock;
    RecordingNotifier notifier;
    BrowsingOptions options = watchingOptions(clock, notifier);
    // The magnet link's entry copies it.
    options.config = configWith("1", "2", "https://yunbo.example.com/playm3u8/?url=");
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    Program& program = browsing.app().program();
    ASSERT_EVENTUALLY(program.watchList()->isLoaded());
    int checks = 0;
    QObject::connect(program.watchChecker(), &WatchChecker::checked, [&checks] { ++checks; });
    const Listing hero = Listing::search("英雄");
    ASSERT_EQ(program.watchList()->follow(hero), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(nextCheck(program, clock, checks));
    const std::vector<std::string> added = browsing.memorySite()->grow(1, "英雄", 2);
    ASSERT_EQ(added.size(), 2u);
    ASSERT_TRUE(nextCheck(program, clock, checks));
    // The main list shows the search, the two among its rows.
    browsing.search(QStringLiteral("英雄"));
    ASSERT_TRUE(browsing.waitForLoad());

    WatchWindow& window = *program.watchWindow();
    window.showItem(hero);
    ReleaseModel& found = window.releases();
    ASSERT_EVENTUALLY(found.rowCount() == 2);
    ReleaseList& list = window.releaseList();
    rightClickRow(&list, 0);
    auto* menu = window.findChild<QMenu*>(QString::fromUtf8(names::kReleaseMenu));
    ASSERT_NE(menu, nullptr) << "no menu of the window's own";
    ASSERT_EVENTUALLY(menu->isVisible());
    for (const char* entry :
         {names::kDetailPageEntry, names::kTorrentLinkEntry, names::kMagnetLinkEntry, names::kPushEntry})
        EXPECT_NE(menu->findChild<QAction*>(QString::fromUtf8(entry)), nullptr) << entry;
    QAction* magnet = menu->findChild<QAction*>(QString::fromUtf8(names::kMagnetLinkEntry));
    ASSERT_NE(magnet, nullptr);
    ASSERT_TRUE(magnet->isEnabled()) << "its detail page was not read";
    menu->hide();
    magnet->trigger();
    RecordingDesktop& desktop = browsing.desktop();
    ASSERT_EVENTUALLY(desktop.clipboard.size() == 1u);
    EXPECT_TRUE(desktop.clipboard[0].starts_with("magnet:")) << desktop.clipboard[0];
    EXPECT_EQ(window.messageLine().text(), QStringLiteral("已复制磁力链接"));
    const std::string copied = found.release(list.selectedRows().front()).link;
    EXPECT_TRUE(marked(found, copied, MarkKind::MagnetCopied));
    ASSERT_TRUE(rowOf(browsing.model(), copied).has_value()) << "not in the main list";
    EXPECT_TRUE(marked(browsing.model(), copied, MarkKind::MagnetCopied)) << "not on the main list's row";
    // Shown again, the item's rows have their marks from the store.
    window.items().clearSelection();
    ASSERT_EQ(found.rowCount(), 0);
    window.items().topLevelItem(0)->setSelected(true);
    ASSERT_EVENTUALLY(found.rowCount() == 2 && marked(found, copied, MarkKind::MagnetCopied));

    // Ctrl+C copies both.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(list.selectedRows().size(), 2u);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EVENTUALLY(desktop.clipboard.size() == 2u);
    EXPECT_EQ(QString::fromStdString(desktop.clipboard[1]).split(QLatin1Char('\n')).size(), 2);
    EXPECT_EQ(window.messageLine().text(), QStringLiteral("已复制 2 条磁力链接"));
    for (const std::string& link : added)
        EXPECT_TRUE(marked(found, link, MarkKind::MagnetCopied));

    // Enter opens the row's detail page when that is the main action.
    ASSERT_TRUE(program.settings().set(setting::MainAction, MainAction::DetailPage));
    desktop.opened.clear();
    leftClickRow(&list, 1);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_NE(desktop.opened[0].find(found.release(list.selectedRows().front()).link), std::string::npos)
        << desktop.opened[0];
    // The poster preview is the main window's: Enter says so rather than nothing.
    ASSERT_TRUE(program.settings().set(setting::MainAction, MainAction::Preview));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(window.messageLine().text(), QStringLiteral("预览海报请在主窗口中进行"));
}

} // namespace
} // namespace pianta::test
