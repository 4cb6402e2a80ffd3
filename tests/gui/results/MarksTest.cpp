// Marks on releases in the window: a copied link marks its row and the mark outlasts the program, over
// HTTP end to end (the settings page clears the marks); a bulk copy, a cloud play and a preview mark
// their rows; the mark's glyph is one every Chinese font has. The rules of the marks are the library's
// (tests/browse).

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "core/text/Charset.h"
#include "gui/ControlNames.h"
#include "gui/results/CellTips.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

// The mark shows whatever CJK font draws the list: the font the Windows package ships (the one the tests
// use) has it, and so does GB2312, whose symbols every Chinese font of Windows carries (SimSun too).
TEST(MarkTextTest, TheMarkIsAGlyphEveryChineseFontHas) {
    const QString family = QStringLiteral("WenQuanYi Zen Hei");
    ASSERT_TRUE(QFontDatabase::families().contains(family)) << "the shipped CJK font is not installed";
    const QFontMetrics shipped{QFont(family)};
    const QString mark = QString::fromUtf8(kMarkText).trimmed();
    ASSERT_FALSE(mark.isEmpty());
    for (const QChar glyph : mark) {
        SCOPED_TRACE(QString(glyph).toStdString());
        EXPECT_TRUE(shipped.inFont(glyph));
        // A GB2312 character: two bytes, each from 0xA1 on.
        const std::string gb = utf8ToGb18030(QString(glyph).toStdString());
        ASSERT_EQ(gb.size(), 2u);
        EXPECT_GE(static_cast<unsigned char>(gb[0]), 0xA1);
        EXPECT_GE(static_cast<unsigned char>(gb[1]), 0xA1);
    }
}

// Open mode "2" makes the magnet entry copy its link. The temporary directory is deleted with its
// object, so a test declares it before the program that uses it.
BrowsingOptions remembering(const QTemporaryDir& store) {
    BrowsingOptions options;
    options.config = configWith("1", "2", "https://yunbo.example.com/playm3u8/?url=");
    options.storeDir = store.path().toStdString();
    return options;
}

// An unmarked row answers the role with an invalid value, so validity alone decides.
bool marked(ReleaseModel& model, int row) {
    return model.index(row, 0).data(ReleaseModel::MarkRole).isValid();
}

// Serves both roles: NewRole is read as a yes or no and MarkRole as a time. A value of one kind
// does not convert to the other, so each row adds 0 or 1.
int countRows(ReleaseModel& model, int role) {
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        count +=
            model.index(row, 0).data(role).toBool() || model.index(row, 0).data(role).toDateTime().isValid();
    return count;
}

// The right click loads the detail page that holds the link, so the wait has to come before the
// trigger.
void copyMagnetLink(Browsing& browsing, int row) {
    rightClickRow(browsing.defaultList(), row);
    ASSERT_TRUE(browsing.waitForLoad());
    browsing.app().find<QMenu>(names::kReleaseMenu)->hide();
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(names::kMagnetLinkEntry))->trigger();
}

TEST(MarksTest, ACopiedLinkMarksItsRowAndTheMarkOutlastsTheProgramOverHttp) {
    QTemporaryDir store;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    BrowsingOptions options = remembering(store);
    options.overHttp = true;
    {
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        ReleaseModel& model = browsing.model();
        ASSERT_GT(model.rowCount(), 3);
        // A first visit: every row is new to the listing, none marked.
        EXPECT_EVENTUALLY(countRows(model, ReleaseModel::NewRole) == model.rowCount());
        EXPECT_EQ(countRows(model, ReleaseModel::MarkRole), 0);

        copyMagnetLink(browsing, 1);
        ASSERT_EQ(browsing.desktop().clipboard.size(), 1u);
        ASSERT_TRUE(marked(model, 1));
        EXPECT_GE(model.index(1, 0).data(ReleaseModel::MarkRole).toDateTime(), before);
        EXPECT_TRUE(
            model.index(1, 3).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("已复制磁力链接 ")));
        EXPECT_EQ(countRows(model, ReleaseModel::MarkRole), 1);
        // The cells say what they said.
        EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("2"));
    }
    // The next run: the mark is there, and the listing has nothing new.
    Browsing again(options);
    ASSERT_TRUE(again.ready());
    again.chooseCategory(2);
    ReleaseModel& model = again.model();
    EXPECT_EVENTUALLY(marked(model, 1));
    EXPECT_EQ(countRows(model, ReleaseModel::MarkRole), 1);
    EXPECT_EQ(countRows(model, ReleaseModel::NewRole), 0);
    EXPECT_TRUE(
        model.index(1, 3).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("已复制磁力链接 ")));

    // The other view shows the same marks.
    again.app().click(names::kSettingsButton);
    again.app().choose(names::kDisplayModeBox, 1);
    again.app().click(names::kSaveButton);
    again.app().click(names::kCloseSettingsButton);
    ASSERT_EVENTUALLY(model.view() == ReleaseView::WholeName &&
                      again.controller().activity() == BrowseController::Activity::Idle);
    EXPECT_EVENTUALLY(marked(model, 1));
    EXPECT_EQ(countRows(model, ReleaseModel::MarkRole), 1);

    // 清除标记 forgets them, on show and in the store.
    again.app().click(names::kSettingsButton);
    again.app().click(names::kClearMarksButton);
    EXPECT_EQ(countRows(model, ReleaseModel::MarkRole), 0);
    EXPECT_EQ(again.app().find<QLabel>(names::kSettingsMessage)->text(), QStringLiteral("已清除标记"));
}

// Rows 0 and 2 are selected with row 1 left out between them, so marking the range instead of the
// selection would fail.
TEST(MarksTest, ABulkCopyMarksTheRowsWhoseLinksItCopied) {
    QTemporaryDir store;
    Browsing browsing(remembering(store));
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    activateWindow(browsing);
    ReleaseModel& model = browsing.model();
    ASSERT_GT(model.rowCount(), 3);
    QTreeView* list = browsing.defaultList();
    leftClickRow(list, 0);
    leftClickRow(list, 2, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    // The copy may end after the key press, so the clipboard is awaited before the marks are
    // looked at.
    ASSERT_EVENTUALLY(!browsing.desktop().clipboard.empty());
    EXPECT_EVENTUALLY(marked(model, 0) && marked(model, 2));
    EXPECT_FALSE(marked(model, 1));
    EXPECT_TRUE(
        model.index(2, 3).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("已复制磁力链接 ")));
}

TEST(MarksTest, PlayingAndPreviewingMarkTheirRows) {
    QTemporaryDir store;
    BrowsingOptions options = remembering(store);
    // Appended as a further section of the configuration text, which turns the preview on from the
    // start.
    options.config += "[预览模式(1,选中;2,未选中)]\r\n预览模式=1\r\n";
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ReleaseModel& model = browsing.model();
    rightClickRow(browsing.defaultList(), 0);
    ASSERT_TRUE(browsing.waitForLoad());
    browsing.app().find<QMenu>(names::kReleaseMenu)->hide();
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(names::kCloudPlayEntry))->trigger();
    // Playing marks the row at once, while the preview mark below is polled because a click has to
    // load the poster first.
    EXPECT_TRUE(model.marks(0)[MarkKind::CloudPlayed].has_value());

    // With the preview on, a click on a row shows its poster: previewed.
    leftClickRow(browsing.defaultList(), 2);
    EXPECT_EVENTUALLY(model.marks(2)[MarkKind::Previewed].has_value());
    // Row 0 was only right-clicked, which must not count as a preview even with the preview on.
    EXPECT_FALSE(model.marks(0)[MarkKind::Previewed].has_value());
}

} // namespace
} // namespace pianta::test
