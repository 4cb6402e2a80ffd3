// While a list loads: "载入中" from the click on, the lists covered by the busy mark, the navigation
// controls disabled so that no click is silently dropped, the window running its timers; a detail load
// replaced by a newer one; the program's end cutting a running download short and leaving nothing half.

#include "support/Browsing.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include "gui/preview/PreviewWindow.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(LoadStateTest, WhileAListLoadsTheListsAreBusyAndNothingElseCanStart) {
    BrowsingOptions options;
    options.site.delayMs = 500;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    ProgramHarness& app = browsing.app();
    QTest::keyClicks(app.find<QLineEdit>(names::kSearchEdit), QStringLiteral("Mad"));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);

    browsing.pickCategory(2);
    // At once, before the page is in.
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入中"));
    QWidget* mark = app.find<QWidget>(names::kBusyMark);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->geometry(), browsing.defaultList()->geometry()) << "the mark covers the whole list";
    EXPECT_EQ(app.window().childAt(browsing.defaultList()->mapTo(&app.window(), QPoint(100, 100))), mark)
        << "a click on the list reaches the mark";
    for (const char* name : {names::kCategoryBox, names::kSearchButton, names::kFirstPageButton,
                             names::kPreviousPageButton, names::kLastPageButton, names::kNextPageButton})
        EXPECT_FALSE(app.find<QWidget>(name)->isEnabled()) << name;
    // Enter in the search box cannot search either.
    QTest::keyClick(app.find<QLineEdit>(names::kSearchEdit), Qt::Key_Return);

    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_GT(ticks, 10) << "the window stood still during the download";
    EXPECT_EQ(browsing.requests(), std::vector<std::string>{"/index.php?sort_id=3"});
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(app.find<QWidget>(names::kSearchButton)->isEnabled());
    EXPECT_EQ(browsing.model().rowCount(), 50);
}

TEST(LoadStateTest, TheElapsedTimeIsTheLoadsOwn) {
    BrowsingOptions options;
    options.site.delayMs = 300;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    // Nothing found: a message the user reads for longer than the download could take even on a busy
    // machine, so that a time holding it cannot pass for one that does not.
    constexpr auto kReadingTime = 4000ms;
    browsing.desktop().readingTime = kReadingTime;
    browsing.search(QStringLiteral("zzqqxx"));
    ASSERT_EQ(browsing.desktop().messages.size(), 1u);
    const double seconds = browsing.pane(StatusBar::Elapsed).chopped(1).toDouble();
    EXPECT_GE(seconds, 0.3) << "the download is part of it";
    EXPECT_LT(seconds, std::chrono::duration<double>(kReadingTime).count())
        << "the time the message stayed open is not";
}

TEST(LoadStateTest, ANewerRowReplacesADetailLoadThatRuns) {
    BrowsingOptions options;
    options.site.delayMs = 200;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    rightClickRow(browsing.defaultList(), 0);
    rightClickRow(browsing.defaultList(), 1); // before the first one's page is in
    ASSERT_TRUE(browsing.waitForLoad());
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(browsing.model().detail(1).has_value());
    EXPECT_FALSE(browsing.model().detail(0).has_value()) << "the replaced request still answered";
    // The menu is the second row's.
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(names::kDetailPageEntry))->trigger();
    EXPECT_EQ(browsing.desktop().opened,
              std::vector<std::string>{browsing.baseUrl() + browsing.model().release(1).link});
    menu->hide();
}

struct EndCase {
    const char* name;
    std::function<void(Browsing&)> end; // how the user ends the program during the download
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndDuringDownloadTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndDuringDownloadTest, CutsTheDownloadShortAndLeavesNothingBehind) {
    BrowsingOptions options;
    options.site.delayMs = 20'000; // far longer than the test may take; the logo's download too
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.pickCategory(2);
    QTest::qWait(50);
    ASSERT_EQ(browsing.controller().activity(), BrowseController::Activity::LoadingList);
    const auto start = Clock::now();
    GetParam().end(browsing);
    EXPECT_TRUE(browsing.app().program().exited());
    EXPECT_EQ(browsing.model().rowCount(), 0);
    // The program goes, joining its worker threads: promptly, as the downloads stop at once.
    browsing.app().endProgram();
    EXPECT_LT(Clock::now() - start, 1s);
    const std::filesystem::path dir = browsing.app().dir();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name, "config.ini") << "left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndDuringDownloadTest,
    testing::Values(
        EndCase{"MainWindowClosed", [](Browsing& b) { b.app().window().close(); }},
        EndCase{"TrayMenuExit",
                [](Browsing& b) {
                    b.app().window().findChild<QAction*>(QString::fromUtf8(names::kExitEntry))->trigger();
                }}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
} // namespace pianta::test
