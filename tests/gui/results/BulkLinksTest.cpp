// Several rows at once, against the demo site: rows selected with Ctrl, Shift or Ctrl+A; Ctrl+C and the
// menu of a selection copy their links one a line in the order shown, rows without a link are named,
// Esc stops the copy, many detail pages open only when the user says so, and a detail page read
// before is not asked for again. The rule that turns the rows' answers into the clipboard and notice.

#include "support/Browsing.h"

#include "browse/bulk/BulkLinkJob.h"
#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/parse/DetailLinks.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/RowActions.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace pianta::test {
namespace {

// The links of the detail page of the release shown in row, read straight from the site.
DetailLinks linksOf(Browsing& browsing, const QTreeView* list, int row) {
    return extractDetailLinks(fetchDecoded(browsing.baseUrl() + shownLink(list, row)),
                              SiteAddresses(browsing.baseUrl()));
}

std::size_t detailRequests(Browsing& browsing) {
    const std::vector<std::string> requests = browsing.requests();
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [](const std::string& target) {
            return target.starts_with("/show.php") || target.starts_with("/fault/detail") ||
                   target.starts_with("/fault/poster");
        }));
}

void copyWithKeys(QTreeView* list) {
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
}

void triggerEntry(Browsing& browsing, const char* entry) {
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000));
    QAction* action = browsing.app().window().findChild<QAction*>(QString::fromUtf8(entry));
    menu->hide();
    action->trigger();
}

// A clipboard text's lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n')))
        out.push_back(line.toStdString());
    return out;
}

TEST(BulkLinksTest, RowsSelectedInASortedListGiveTheirLinksOneALineInTheOrderShown) {
    struct Case {
        const char* how; // Ctrl+C, or the menu entry triggered
        bool magnet;
        const char* confirmation;
    };
    const Case cases[] = {
        {nullptr, true, "已复制 3 条磁力链接"},
        {names::kMagnetLinkEntry, true, "已复制 3 条磁力链接"},
        {names::kTorrentLinkEntry, false, "已复制 3 条种子链接"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how ? c.how : "Ctrl+C");
        Browsing browsing;
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        activateWindow(browsing);
        QTreeView* list = browsing.defaultList();
        list->sortByColumn(static_cast<int>(SplitColumn::Size), Qt::DescendingOrder);
        leftClickRow(list, 4);
        leftClickRow(list, 1, Qt::ControlModifier);
        leftClickRow(list, 6, Qt::ControlModifier);
        ASSERT_EQ(list->selectionModel()->selectedRows().size(), 3);
        if (c.how) {
            rightClickRow(list, 4);
            triggerEntry(browsing, c.how);
        } else {
            copyWithKeys(list);
        }
        RecordingDesktop& desktop = browsing.desktop();
        ASSERT_EVENTUALLY(!desktop.clipboard.empty());

        std::vector<std::string> expected;
        for (const int row : {1, 4, 6}) {
            const DetailLinks links = linksOf(browsing, list, row);
            expected.push_back(c.magnet ? links.magnetLink : links.torrentLink);
            EXPECT_FALSE(expected.back().empty());
        }
        EXPECT_EQ(lines(desktop.clipboard.back()), expected);
        EXPECT_EQ(desktop.clipboard.size(), 1u);
        EXPECT_TRUE(desktop.messages.empty());
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QString::fromUtf8(c.confirmation));
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3) << "the selection stays";
    }
}

TEST(BulkLinksTest, TheMenuOfASelectionNamesWhatItDoesForAllItsRows) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    leftClickRow(list, 0);
    leftClickRow(list, 3, Qt::ShiftModifier);
    rightClickRow(list, 2);
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    ASSERT_EVENTUALLY(menu->isVisible());
    const auto entry = [&](const char* name) {
        return browsing.app().window().findChild<QAction*>(QString::fromUtf8(name));
    };
    EXPECT_EQ(entry(names::kDetailPageEntry)->text(), QStringLiteral("打开 4 个详细信息页"));
    EXPECT_EQ(entry(names::kTorrentLinkEntry)->text(), QStringLiteral("复制 4 条种子链接"));
    EXPECT_EQ(entry(names::kMagnetLinkEntry)->text(), QStringLiteral("复制 4 条磁力链接"));
    EXPECT_FALSE(entry(names::kCloudPlayEntry)->isEnabled()) << "cloud play is for one row";
    // and looks it: its text is drawn darker than that of an entry that applies.
    const QImage drawn = menu->grab().toImage();
    const auto brightest = [&](const char* name) {
        const QRect area = menu->actionGeometry(entry(name)) & drawn.rect();
        int most = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, qGray(drawn.pixel(x, y)));
        return most;
    };
    EXPECT_LT(brightest(names::kCloudPlayEntry) + 40, brightest(names::kMagnetLinkEntry));
    EXPECT_EQ(detailRequests(browsing), 0u) << "nothing is fetched before an entry is chosen";
    menu->hide();

    // A right click beside the selection makes its row the only one, with the menu of one row.
    rightClickRow(list, 7);
    ASSERT_TRUE(browsing.waitForLoad());
    ASSERT_EVENTUALLY(menu->isVisible());
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(entry(names::kMagnetLinkEntry)->text(), QStringLiteral("磁力链接"));
    EXPECT_TRUE(entry(names::kCloudPlayEntry)->isEnabled());
    menu->hide();
}

TEST(BulkLinksTest, RowsWhoseLinkCouldNotBeHadAreNamedAndTheOthersCopied) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    const int rows = list->model()->rowCount();
    ASSERT_EQ(rows, 8);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    copyWithKeys(list);
    RecordingDesktop& desktop = browsing.desktop();
    ASSERT_EVENTUALLY(!desktop.messages.empty());

    ASSERT_EQ(desktop.clipboard.size(), 1u);
    const std::vector<std::string> copied = lines(desktop.clipboard.back());
    EXPECT_EQ(copied.front(), linksOf(browsing, list, 0).magnetLink);
    for (const std::string& link : copied)
        EXPECT_TRUE(link.starts_with("magnet:?xt=") && link.find('\r') == std::string::npos) << link;
    const QString notice = QString::fromStdString(desktop.messages.back().text);
    const QStringList noticeLines = notice.split(QLatin1Char('\n'));
    const int leftOut = rows - static_cast<int>(copied.size());
    ASSERT_GT(leftOut, 0);
    EXPECT_EQ(noticeLines.front(), QStringLiteral("%1 条获取失败：").arg(leftOut));
    EXPECT_EQ(noticeLines.size(), leftOut + 1) << "every row left out is named";
    const QString missing = browsing.model().caption(1); // its detail page is missing
    EXPECT_TRUE(noticeLines.contains(missing + QStringLiteral("（详细页载入失败：HTTP 404）")))
        << notice.toStdString();
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已复制 %1 条磁力链接").arg(copied.size()));
}

TEST(BulkLinksTest, AHostilePagesOverLongLinksAreRefusedAndALargeCopyStillLandsWhole) {
    struct Case {
        int magnetBytes;
        bool copied;
    };
    // 300 magnet links of 80 KB each, refused as too long; of 3,900 bytes, 1.2 MB together: checked and
    // joined on a worker.
    constexpr int kRows = 300;
    for (const Case c : {Case{80000, false}, Case{3900, true}}) {
        SCOPED_TRACE(c.magnetBytes);
        Browsing browsing;
        ASSERT_TRUE(browsing.ready());
        browsing.controller().openListing({ListingKind::Category,
                                           browsing.baseUrl() +
                                               "fault/long-magnets?rows=" + std::to_string(kRows) +
                                               "&bytes=" + std::to_string(c.magnetBytes),
                                           -1,
                                           {}});
        ASSERT_TRUE(browsing.waitForLoad());
        activateWindow(browsing);
        QTreeView* list = browsing.defaultList();
        ASSERT_EQ(list->model()->rowCount(), kRows);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        copyWithKeys(list);
        RecordingDesktop& desktop = browsing.desktop();
        ASSERT_EVENTUALLY(!browsing.app().program().rowActions().bulkLinks().running());
        if (c.copied) {
            ASSERT_EQ(desktop.clipboard.size(), 1u);
            const std::vector<std::string> copied = lines(desktop.clipboard.back());
            ASSERT_EQ(copied.size(), static_cast<std::size_t>(kRows));
            EXPECT_EQ(copied.front(), linksOf(browsing, list, 0).magnetLink);
            EXPECT_EQ(copied.back(), linksOf(browsing, list, kRows - 1).magnetLink);
            EXPECT_TRUE(desktop.messages.empty());
            EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已复制 300 条磁力链接"));
            continue;
        }
        EXPECT_TRUE(desktop.clipboard.empty());
        ASSERT_EQ(desktop.messages.size(), 1u);
        const QStringList notice =
            QString::fromStdString(desktop.messages.back().text).split(QLatin1Char('\n'));
        EXPECT_EQ(notice.front(), QStringLiteral("300 条获取失败："));
        EXPECT_EQ(notice[1], browsing.model().caption(0) +
                                 QStringLiteral("（链接过长（超过 4096 字节），不是正常的链接）"));
    }
}

TEST(BulkLinksTest, EscStopsTheCopyUnderWay) {
    BrowsingOptions options;
    options.site.delayMs = 300; // every answer takes a while: the copy is still going when Esc comes
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    const int rows = list->model()->rowCount();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    copyWithKeys(list);
    // The progress counts the rows answered.
    ASSERT_EVENTUALLY(browsing.pane(StatusBar::LoadState).startsWith(QStringLiteral("获取磁力链接 ")) &&
                      browsing.pane(StatusBar::LoadState) != QStringLiteral("获取磁力链接 0/%1").arg(rows));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("按 Esc 取消"));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已取消获取链接"));
    ASSERT_TRUE(browsing.waitForLoad()) << "nothing is loaded any more";
    EXPECT_LT(detailRequests(browsing), static_cast<std::size_t>(rows));
    EXPECT_TRUE(browsing.desktop().clipboard.empty());
    EXPECT_TRUE(browsing.desktop().messages.empty());
}

TEST(BulkLinksTest, ManyDetailPagesOpenOnlyWhenTheUserSaysSo) {
    struct Case {
        int rows;
        bool answer;
        bool asked;
        std::size_t opened;
    };
    const Case cases[] = {{10, false, false, 10}, {11, false, true, 0}, {11, true, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, answered " << c.answer);
        Browsing browsing;
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        QTreeView* list = browsing.defaultList();
        list->sortByColumn(static_cast<int>(SplitColumn::Size), Qt::AscendingOrder);
        leftClickRow(list, 0);
        leftClickRow(list, c.rows - 1, Qt::ShiftModifier);
        RecordingDesktop& desktop = browsing.desktop();
        desktop.answer = c.answer;
        rightClickRow(list, 0);
        triggerEntry(browsing, names::kDetailPageEntry);

        ASSERT_EQ(desktop.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(desktop.questions.front().text,
                      "将在浏览器中打开 " + std::to_string(c.rows) + " 个详细信息页，继续吗？");
        }
        ASSERT_EQ(desktop.opened.size(), c.opened);
        for (std::size_t i = 0; i < c.opened; ++i)
            EXPECT_EQ(desktop.opened[i], browsing.baseUrl() + shownLink(list, static_cast<int>(i)));
        if (c.opened > 0) {
            EXPECT_EQ(browsing.pane(StatusBar::LoadState),
                      QStringLiteral("已打开 %1 个详细信息页").arg(c.opened));
        }
    }
}

TEST(BulkLinksTest, ADetailPageReadBeforeIsNotAskedForAgain) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    RecordingDesktop& desktop = browsing.desktop();
    leftClickRow(list, 0);
    leftClickRow(list, 2, Qt::ShiftModifier);
    copyWithKeys(list);
    ASSERT_EVENTUALLY(desktop.clipboard.size() == 1);
    EXPECT_EQ(detailRequests(browsing), 3u);

    leftClickRow(list, 4, Qt::ShiftModifier); // rows 0 to 4
    copyWithKeys(list);
    ASSERT_EVENTUALLY(desktop.clipboard.size() == 2);
    EXPECT_EQ(lines(desktop.clipboard.back()).size(), 5u);
    EXPECT_EQ(detailRequests(browsing), 5u) << "only the two rows not read before";
}

TEST(BulkOutcomeTest, LinksInTheRowsOrderAndEveryOtherRowNamedWithItsReason) {
    struct Case {
        const char* name;
        std::vector<BulkRow> rows;
        LinkKind kind;
        QStringList links;
        QStringList leftOut;
        std::vector<std::string> linkedReleases;
    };
    // Each row's release is known by its name in lower case.
    const auto row = [](const char* name, const char* link, const char* failure = "") {
        return BulkRow{QString::fromUtf8(name),
                       "",
                       true,
                       link,
                       QString::fromUtf8(failure),
                       QString::fromUtf8(name).toLower().toStdString()};
    };
    const Case cases[] = {
        {"all had",
         {row("A", "magnet:?xt=2"), row("B", "magnet:?xt=1")},
         LinkKind::Magnet,
         {"magnet:?xt=2", "magnet:?xt=1"},
         {},
         {"a", "b"}},
        {"failed page",
         {row("A", "", "详细页载入失败：HTTP 404"), row("B", "magnet:?xt=1")},
         LinkKind::Magnet,
         {"magnet:?xt=1"},
         {"A（详细页载入失败：HTTP 404）"},
         {"b"}},
        {"no such link",
         {row("A", ""), row("B", "")},
         LinkKind::Torrent,
         {},
         {"A（详细页中没有种子链接）", "B（详细页中没有种子链接）"},
         {}},
        {"no magnet link", {row("A", "")}, LinkKind::Magnet, {}, {"A（详细页中没有磁力链接）"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BulkOutcome outcome = bulkOutcome(c.rows, c.kind);
        EXPECT_EQ(outcome.links, c.links);
        EXPECT_EQ(outcome.leftOut, c.leftOut);
        EXPECT_EQ(outcome.linkedReleases, c.linkedReleases);
    }
    // A link the clipboard would not take from a single copy is left out, with why.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "magnet:?xt=1\r\nrm -rf ~"}) {
        const BulkOutcome outcome = bulkOutcome({row("A", refused)}, LinkKind::Magnet);
        EXPECT_TRUE(outcome.links.isEmpty()) << refused;
        EXPECT_TRUE(outcome.linkedReleases.empty()) << refused;
        ASSERT_EQ(outcome.leftOut.size(), 1) << refused;
        EXPECT_TRUE(outcome.leftOut.front().startsWith(QStringLiteral("A（"))) << refused;
    }
}

TEST(BulkOutcomeTest, TheNoticeCountsTheRowsLeftOutAndNamesAsManyAsFit) {
    struct Case {
        int leftOut;
        int named;
        const char* last;
    };
    const int most = kMostNamesInNotice;
    const Case cases[] = {{1, 1, "r0"}, {most, most, nullptr}, {most + 3, most, "……另有 3 条"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        QStringList rows;
        for (int i = 0; i < c.leftOut; ++i)
            rows.append(QStringLiteral("r%1").arg(i));
        const QStringList notice = leftOutNotice(rows).split(QLatin1Char('\n'));
        EXPECT_EQ(notice.front(), QStringLiteral("%1 条获取失败：").arg(c.leftOut));
        EXPECT_EQ(notice.mid(1, c.named), rows.mid(0, c.named));
        EXPECT_EQ(notice.size(), 1 + c.named + (c.leftOut > c.named ? 1 : 0));
        if (c.last) {
            EXPECT_EQ(notice.back(), QString::fromUtf8(c.last));
        }
    }
}

} // namespace
} // namespace pianta::test
