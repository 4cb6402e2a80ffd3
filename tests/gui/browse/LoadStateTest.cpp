// While a list loads (its page held by the site until the test lets it go): "载入中" from the click on, the
// lists covered by the busy mark, the navigation controls disabled so that no click is silently dropped,
// the window answering meanwhile; the program's end stopping a download under way and leaving nothing
// half.

#include "support/Browsing.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace pianta::test {
namespace {

constexpr const char* kFirstPage = "index.php?sort_id=3";

TEST(LoadStateTest, WhileAListLoadsTheListsAreBusyTheWindowAnswersAndNothingElseCanStart) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    MemorySite& site = *browsing.memorySite();
    site.hold(kFirstPage);
    ProgramHarness& app = browsing.app();
    QTest::keyClicks(app.find<QLineEdit>(names::kSearchEdit), QStringLiteral("Mad"));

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
    // The page is on its way, held by the site: the window goes on answering meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.waiting(kFirstPage) == 1; }));
    bool answered = false;
    QTimer::singleShot(0, &app.window(), [&answered] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; })) << "the window stood still during the download";
    EXPECT_TRUE(browsing.app().program().loading());

    site.release(kFirstPage);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests(), std::vector<std::string>{"/index.php?sort_id=3"});
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(app.find<QWidget>(names::kSearchButton)->isEnabled());
    EXPECT_EQ(browsing.model().rowCount(), 50);
}

struct EndCase {
    const char* name;
    std::function<void(Browsing&)> end; // how the user ends the program during the download
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndDuringDownloadTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndDuringDownloadTest, StopsTheDownloadAndLeavesNothingBehind) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    MemorySite& site = *browsing.memorySite();
    // The site never answers the page: only a stop ends its download.
    site.hold(kFirstPage);
    browsing.pickCategory(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.waiting(kFirstPage) == 1; }));
    ASSERT_EQ(browsing.controller().activity(), BrowseController::Activity::LoadingList);
    GetParam().end(browsing);
    EXPECT_TRUE(browsing.app().program().exited());
    EXPECT_EQ(browsing.model().rowCount(), 0);
    // The program goes, joining its worker threads: it can only, because the download was stopped.
    browsing.app().endProgram();
    EXPECT_EQ(site.waiting(kFirstPage), 0u);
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
