// The status bar on its own, on a clock the test advances: the list load's state with its reason, its
// note, its age from the cache and the tip each gives; a notice that shows for its time over a load that
// ended and gives way to one that starts; the problems told, one after the other.

#include "gui/browse/StatusBar.h"

#include "gui/ControlNames.h"
#include "support/FakeClock.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// A status bar in a window of its own that follows nothing: the test hands it each state.
struct StatusBarTest : testing::Test {
    FakeClock clock;
    QWidget window;
    StatusBar* bar = new StatusBar(clock, &window);
    QString state() const { return bar->text(StatusBar::LoadState); }
    QString tip() const { return bar->tip(StatusBar::LoadState); }
};

TEST_F(StatusBarTest, AReleaseLoadSaysItsStateItsReasonAndItsTime) {
    bar->showReleaseLoad(LoadState::Loading);
    EXPECT_EQ(state(), QStringLiteral("载入中"));
    bar->showReleaseLoad(LoadState::Failed, QStringLiteral("详细页载入失败：HTTP 404"),
                         QStringLiteral("0.25秒"));
    EXPECT_EQ(state(), QStringLiteral("详细页载入失败：HTTP 404"));
    EXPECT_EQ(tip(), QStringLiteral("详细页载入失败：HTTP 404"));
    EXPECT_EQ(bar->text(StatusBar::Elapsed), QStringLiteral("0.25秒"));
    // A failure then a load that came gives the pane its own tip back.
    bar->showReleaseLoad(LoadState::Done);
    EXPECT_EQ(state(), QStringLiteral("完成"));
    EXPECT_EQ(tip(), QStringLiteral("列表载入提示"));
    EXPECT_EQ(bar->text(StatusBar::Elapsed), QStringLiteral("0.25秒")) << "no time given keeps the last";
}

TEST_F(StatusBarTest, ANoticeShowsForItsTimeOverALoadThatEndedAndGivesWayToOneThatStarts) {
    bar->showReleaseLoad(LoadState::Loading);
    bar->showNotice(QStringLiteral("已复制磁力链接"));
    bar->showReleaseLoad(LoadState::Done);
    EXPECT_EQ(state(), QStringLiteral("已复制磁力链接")) << "a load that ended waits for the notice";
    clock.advance(StatusBar::kNoticeTime - 1ms);
    EXPECT_EQ(state(), QStringLiteral("已复制磁力链接"));
    clock.advance(1ms);
    EXPECT_EQ(state(), QStringLiteral("完成"));
    bar->showNotice(QStringLiteral("已打开磁力链接"));
    bar->showReleaseLoad(LoadState::Loading);
    EXPECT_EQ(state(), QStringLiteral("载入中")) << "a new load ends the notice";
    clock.advance(StatusBar::kNoticeTime);
    EXPECT_EQ(state(), QStringLiteral("载入中"));
}

TEST_F(StatusBarTest, TheFilterCountShowsOnlyWhileTheFilterNarrows) {
    auto* count = bar->findChild<QLabel*>(QString::fromUtf8(names::kFilterCount));
    ASSERT_NE(count, nullptr);
    window.show();
    bar->showFilterCount(true, 12, 50);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), QStringLiteral("显示 12 / 50"));
    bar->showFilterCount(false, 50, 50);
    EXPECT_FALSE(count->isVisible());
}

TEST(StatusBarProblemTest, TakeTurnsAClickPutsOneAwayAndEachGoesInItsTime) {
    FakeClock clock;
    QWidget window;
    auto* bar = new StatusBar(clock, &window);
    window.resize(900, 40);
    bar->resize(900, 24);
    window.show();
    const QString author = bar->text(9);
    const QString longest(200, QChar(u'记'));
    bar->tellProblem(QStringLiteral("浏览记录无法保存：磁盘已满"));
    bar->tellProblem(longest);
    auto* told = bar->findChild<QLabel*>(QString::fromUtf8(names::kStatusProblem));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(bar->problem(), QStringLiteral("浏览记录无法保存：磁盘已满"));
    EXPECT_EQ(told->text(), bar->problem()); // it fits whole

    QTest::mouseClick(told, Qt::LeftButton);
    EXPECT_EQ(bar->problem(), longest);
    // Too long for the bar: cut with "…" to the room it has, the whole of it in the tooltip.
    EXPECT_TRUE(told->text().endsWith(QChar(u'…'))) << told->text().toStdString();
    EXPECT_LE(told->fontMetrics().horizontalAdvance(told->text()), told->contentsRect().width());
    EXPECT_EQ(told->toolTip(), longest);

    // Unclicked, a problem goes in its time, and the next one in its.
    bar->tellProblem(QStringLiteral("标记无法保存"));
    clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(StatusBar::kProblemTime) -
                  std::chrono::milliseconds(1));
    EXPECT_EQ(bar->problem(), longest);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(bar->problem(), QStringLiteral("标记无法保存"));
    clock.advance(StatusBar::kProblemTime);
    EXPECT_TRUE(bar->problem().isEmpty());
    EXPECT_FALSE(told->isVisible());
    EXPECT_TRUE(bar->findChild<QLabel*>(names::statusPane(9))->isVisible());
    EXPECT_EQ(bar->text(9), author);
}

} // namespace
} // namespace pianta::test
