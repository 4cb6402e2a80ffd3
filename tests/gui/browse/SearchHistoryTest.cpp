// The search box offers the keywords searched before; Delete on one forgets it, and the settings page
// clears them all.

#include "support/ProgramHarness.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

// Reads the completer's whole model, not the rows filtered by the typed text, so the result
// doesn't depend on what is in the box. The box must have a completer, which it lacks when there
// is no store.
QStringList offered(QLineEdit* box) {
    QStringList keywords;
    const QAbstractItemModel* model = box->completer()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        keywords << model->index(row, 0).data().toString();
    return keywords;
}

ProgramHarness::Options withStore() {
    ProgramHarness::Options options;
    options.store = true;
    return options;
}

// Return searches only while the search button is enabled, so a second call has to wait for the
// button first. The text is set rather than typed, which doesn't open the list of offers.
void searchFor(ProgramHarness& app, const QString& keyword) {
    auto* box = app.find<QLineEdit>(names::kSearchEdit);
    box->setText(keyword);
    QTest::keyClick(box, Qt::Key_Return);
}

TEST(SearchHistoryTest, KeywordsSearchedAreOfferedNewestFirstAndDeleteForgetsOne) {
    ProgramHarness app(withStore(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    ASSERT_TRUE(app.waitForStartup());
    auto* box = app.find<QLineEdit>(names::kSearchEdit);
    ASSERT_TRUE(box->completer());
    searchFor(app, QStringLiteral(" 英雄 "));
    // The spaces around the keyword are gone in what is remembered.
    EXPECT_EVENTUALLY(offered(box) == QStringList{QStringLiteral("英雄")});
    // The button cools down after a search; the keyword is remembered all the same once it can search.
    ASSERT_EVENTUALLY(app.find<QWidget>(names::kSearchButton)->isEnabled());
    searchFor(app, QStringLiteral("Heroes"));
    EXPECT_EVENTUALLY((offered(box) == QStringList{QStringLiteral("Heroes"), QStringLiteral("英雄")}));

    // Typing offers what contains it; Delete on the offered keyword forgets it.
    box->clear();
    // Typed key by key, as setting the text would not open the popup. Of the two keywords just
    // Heroes contains ero, in its middle, hence the single row below.
    QTest::keyClicks(box, QStringLiteral("ero"));
    QAbstractItemView* popup = box->completer()->popup();
    ASSERT_EVENTUALLY(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 1);
    // Delete is meant for the current row, so one is made current first.
    popup->setCurrentIndex(popup->model()->index(0, 0));
    QTest::keyClick(popup, Qt::Key_Delete);
    EXPECT_EVENTUALLY(offered(box) == QStringList{QStringLiteral("英雄")});
}

TEST(SearchHistoryTest, TheSettingsPageClearsTheHistory) {
    ProgramHarness app(withStore(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    ASSERT_TRUE(app.waitForStartup());
    auto* box = app.find<QLineEdit>(names::kSearchEdit);
    searchFor(app, QStringLiteral("英雄"));
    // The keyword has to be in the history before it is cleared, or the empty list below would
    // prove nothing.
    ASSERT_EVENTUALLY(!offered(box).isEmpty());
    app.click(names::kSettingsButton);
    app.click(names::kClearSearchHistoryButton);
    EXPECT_EVENTUALLY(offered(box).isEmpty());
    EXPECT_EQ(app.find<QLabel>(names::kSettingsMessage)->text(), QStringLiteral("已清除搜索历史"));
}

// The box has no completer at all here, so offered() can't be used in this test.
TEST(SearchHistoryTest, WithoutAStoreNothingIsOfferedAndTheClearButtonRests) {
    ProgramHarness app(ProgramHarness::Options{},
                       [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    ASSERT_TRUE(app.waitForStartup());
    EXPECT_EQ(app.find<QLineEdit>(names::kSearchEdit)->completer(), nullptr);
    EXPECT_FALSE(app.find<QWidget>(names::kClearSearchHistoryButton)->isEnabled());
}

} // namespace
} // namespace pianta::test
