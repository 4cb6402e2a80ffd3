// Writing a page's rows into the result lists: every row with its cells and column layout, the list
// emptied first, the translation box read per row, and a rebuild asked for mid-write postponed.

#include "BrowsingFixture.h"

#include "results/LoadGuard.h"
#include "results/ResultLists.h"
#include "support/Fixtures.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace pianta::test {
namespace {

// Puts a saved page straight into the program's state and lets WriteShownList build the lists from
// it, so no download is involved. Single tests change the page, the display mode or the
// translation box before or during the write.
class ResultListsTest : public testing::Test {
  protected:
    ResultListsTest() : app_(NotStarted()) {
        state().PageHtml = page_;
        // "1" selects the default list and "2" the normal one; an empty mode selects neither.
        state().DisplayMode = "1";
    }
    static ProgramHarness::Options NotStarted() {
        // Without the start-up workers nothing else writes the display mode meanwhile.
        ProgramHarness::Options options;
        options.start = false;
        return options;
    }
    AppState& state() { return app_.state(); }
    MainControls& ui() { return app_.ui(); }
    ProgramContext& program() { return app_.program().Context(); }
    // Runs action once, between two rows, once the list holds `rows` rows.
    void AfterRows(QTreeWidget* list, int rows, std::function<void()> action) {
        // An interval of zero fires each time events are processed. The action can therefore run
        // inside a write only because the write handles events between its rows.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, list, rows, action = std::move(action)] {
            if (ran_ || list->topLevelItemCount() != rows) return;
            // Set before the action runs, so that events handled inside the action cannot start it
            // a second time. The timer itself keeps firing, and this flag makes the later calls
            // harmless.
            ran_ = true;
            action();
        });
        timer_.start();
    }
    // Changes the box without its signals, so nothing connected to it reacts. The write in
    // progress can notice the change only by reading the box itself.
    void SetTranslationQuietly(bool ticked) {
        const QSignalBlocker quiet(ui().选择框_翻译);
        ui().选择框_翻译->setChecked(ticked);
    }

    const std::string page_ = ReadFixture("category-page2.html");
    ProgramHarness app_;
    // Declared after app_ and so destroyed before it: the timer cannot fire into a list that is
    // already gone.
    QTimer timer_;
    bool ran_ = false;
};

TEST_F(ResultListsTest, TheDefaultListGetsEveryRowInItsColumns) {
    QTreeWidget* list = ui().超级列表框_默认;
    WriteShownList(program());
    EXPECT_EQ(ListCells(list), DefaultCells(parseDefaultList(page_, true)));
    EXPECT_EQ(state().RowCountText, "6");
    EXPECT_EQ(ui().超级列表框_普通->topLevelItemCount(), 0);
    ASSERT_EQ(list->topLevelItemCount(), 6);
    // The alignment is tested as a bit, because the value may also carry a vertical flag.
    EXPECT_TRUE(list->topLevelItem(0)->textAlignment(6) & Qt::AlignRight)
        << "the size column is right-aligned";
    EXPECT_TRUE(list->topLevelItem(0)->textAlignment(3) & Qt::AlignLeft);
    // Publication time and link are held but not shown.
    EXPECT_TRUE(list->isColumnHidden(1));
    EXPECT_TRUE(list->isColumnHidden(7));
    EXPECT_EQ(list->topLevelItem(5)->text(7), QStringLiteral("show.php?hash=4f2a9c06"));
}

TEST_F(ResultListsTest, TheNormalListGetsTheWholeNames) {
    state().DisplayMode = "2";
    WriteShownList(program());
    EXPECT_EQ(ListCells(ui().超级列表框_普通), NormalCells(parseNormalList(page_, true)));
    // Column 3 is right-aligned here, while in the default list column 3 is left-aligned.
    EXPECT_TRUE(ui().超级列表框_普通->topLevelItem(0)->textAlignment(3) & Qt::AlignRight);
    EXPECT_EQ(ui().超级列表框_默认->topLevelItemCount(), 0);
}

// The page is emptied between the two writes. If the second one touched the list, the 6 rows would
// be gone and the count text would read "0".
TEST_F(ResultListsTest, AnotherDisplayModeRewritesNeitherList) {
    WriteShownList(program());
    state().DisplayMode = "";
    state().PageHtml.clear();
    state().RowCountText = "untouched";
    WriteShownList(program());
    EXPECT_EQ(ui().超级列表框_默认->topLevelItemCount(), 6);
    EXPECT_EQ(state().RowCountText, "untouched");
}

// Writing the 6 rows twice must give 6 and not 12. A page without rows must also empty the list
// and set the count to "0".
TEST_F(ResultListsTest, EveryWriteStartsFromAnEmptyList) {
    WriteShownList(program());
    WriteShownList(program());
    EXPECT_EQ(ui().超级列表框_默认->topLevelItemCount(), 6);
    state().PageHtml = "<html>no rows</html>";
    WriteShownList(program());
    EXPECT_EQ(ui().超级列表框_默认->topLevelItemCount(), 0);
    EXPECT_EQ(state().RowCountText, "0");
}

// The box is unticked once two rows are in, so rows 0 and 1 are translated and rows 2 to 5 are
// plain. Reading the box once at the start would translate all six.
TEST_F(ResultListsTest, TheTranslationBoxIsReadForEveryRow) {
    QTreeWidget* list = ui().超级列表框_默认;
    SetTranslationQuietly(true);
    AfterRows(list, 2, [this] { SetTranslationQuietly(false); });
    WriteShownList(program());
    ASSERT_TRUE(ran_);
    const auto translated = DefaultCells(parseDefaultList(page_, true));
    const auto plain = DefaultCells(parseDefaultList(page_, false));
    std::vector<std::vector<std::string>> expected(translated.begin(), translated.begin() + 2);
    expected.insert(expected.end(), plain.begin() + 2, plain.end());
    EXPECT_EQ(ListCells(list), expected);
}

// The inner call finds the guard held by the outer write and is put off until that write lets go.
// The final list is plain throughout; without the rebuild its first two rows would still be
// translated.
TEST_F(ResultListsTest, ARebuildAskedForMidWriteRunsOnceRightAfterIt) {
    QTreeWidget* list = ui().超级列表框_默认;
    SetTranslationQuietly(true);
    bool guardHeldWhenAsked = false;
    AfterRows(list, 2, [&] {
        SetTranslationQuietly(false);
        guardHeldWhenAsked = LoadRunning();
        WriteShownList(program());
        EXPECT_EQ(list->topLevelItemCount(), 2) << "the rebuild ran inside the write";
    });
    WriteShownList(program());
    ASSERT_TRUE(ran_);
    EXPECT_TRUE(guardHeldWhenAsked);
    EXPECT_EQ(ListCells(list), DefaultCells(parseDefaultList(page_, false)));
    EXPECT_FALSE(LoadRunning());
}

// The exit comes after the second of six rows, and the write must stop there instead of adding the
// rest.
TEST_F(ResultListsTest, TheProgramsEndStopsTheWrite) {
    QTreeWidget* list = ui().超级列表框_默认;
    AfterRows(list, 2, [this] { app_.program().ExitProgram(); });
    WriteShownList(program());
    EXPECT_EQ(list->topLevelItemCount(), 2);
}

} // namespace
} // namespace pianta::test
