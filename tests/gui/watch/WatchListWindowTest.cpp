// The watch list in the running program: a keyword followed from the search box's menu, two releases
// the site adds afterwards, the check that finds them (the program's clock moved to it), the
// notification, the item's count, and the two rows in the window 订阅.

#include "browse/releases/ReleaseModel.h"
#include "browse/watch/WatchChecker.h"
#include "browse/watch/WatchNotices.h"
#include "core/store/WatchListStore.h"
#include "gui/ControlNames.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/watch/WatchWindow.h"
#include "support/Browsing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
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
    BrowsingOptions options;
    options.clock = &clock;
    options.store = true;
    options.storeClock = clock.storeClock();
    options.watchNotifier = &notifier;
    Browsing browsing(options);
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
    BrowsingOptions options;
    options.clock = &clock;
    options.store = true;
    options.storeClock = clock.storeClock();
    options.watchNotifier = &notifier;
    Browsing browsing(options);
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

} // namespace
} // namespace pianta::test
