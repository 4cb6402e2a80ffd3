// Jobs over several rows: each row's link from its detail page (a page read before costs no request),
// handed to the sink in the order the rows were given, with the progress counted as they answer; rows
// whose link could not be had named with their reason; links a single copy would refuse left out; a
// large job checked and joined on a worker, and told when no worker can be had; a job stopped under way
// hands nothing on. The rule that turns the rows' answers into the links and the notice.

#include "support/BrowseRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numeric>

namespace pianta::test {
namespace {

// Gives std::string copies in the same order, which gtest compares and prints as readable text
// when an expectation fails.
std::vector<std::string> strings(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& item : list)
        out.push_back(item.toStdString());
    return out;
}

struct BulkLinkJobTest : testing::Test {
    BrowseRig rig;
    // The expected links come from the page's own text through extractDetailLinks, the program's
    // own reader. A match therefore proves that the job paired each row with its own page, not
    // that the reading of a page is right. The row must be one of the listing now open, since its
    // address is taken from the model.
    DetailLinks linksOf(int row) {
        return extractDetailLinks(rig.site.pageText(rig.model.release(row).link),
                                  SiteAddresses(rig.site.baseUrl()));
    }
};

TEST_F(BulkLinkJobTest, TheRowsLinksGoToTheSinkInTheOrderGivenAndTheProgressCountsThem) {
    ASSERT_TRUE(rig.chooseCategory(2));
    for (const LinkKind kind : {LinkKind::Magnet, LinkKind::Torrent}) {
        SCOPED_TRACE(kind == LinkKind::Magnet ? "magnet" : "torrent");
        // Both passes share one rig. What the magnet pass left in the sink must go, or front()
        // below would still be the magnet job's result.
        rig.sink.taken.clear();
        // Without this the torrent pass would be answered from the pages the magnet pass read, and
        // would not load anything itself.
        rig.details.forget();
        QSignalSpy progress(&rig.bulk, &BulkLinkJob::progressed);
        QSignalSpy ended(&rig.bulk, &BulkLinkJob::ended);
        // The rows as a sorted list shows them.
        const std::vector<int> rows{4, 1, 6};
        rig.bulk.start(rows, kind);
        // The job is under way as soon as start() returns; the answers come only while settle()
        // runs the queued work.
        EXPECT_TRUE(rig.bulk.running());
        ASSERT_TRUE(rig.settle());
        ASSERT_EQ(rig.sink.taken.size(), 1u);
        const RecordingSink::Taken& taken = rig.sink.taken.front();
        EXPECT_EQ(taken.kind, kind);
        std::vector<std::string> expected, releases;
        for (const int row : rows) {
            const DetailLinks links = linksOf(row);
            expected.push_back(kind == LinkKind::Magnet ? links.magnetLink : links.torrentLink);
            EXPECT_FALSE(expected.back().empty());
            releases.push_back(rig.model.release(row).link);
            EXPECT_TRUE(rig.model.detail(row).has_value()) << "the rows keep the links read";
        }
        // Rows 4, 1, 6 are in neither rising nor falling order, so a job that sorted its rows,
        // whichever way, would fail here.
        EXPECT_EQ(strings(taken.outcome.links), expected);
        // One link per line, with a line break between links and none after the last.
        EXPECT_EQ(taken.outcome.lines.toStdString(), expected[0] + "\n" + expected[1] + "\n" + expected[2]);
        EXPECT_EQ(taken.outcome.linkedReleases, releases);
        EXPECT_TRUE(taken.outcome.leftOut.isEmpty());
        const QString word =
            kind == LinkKind::Magnet ? QStringLiteral("获取磁力链接") : QStringLiteral("获取种子链接");
        // Three rows give 0/3, 1/3 and 2/3: one signal at the start and one after each answer but
        // the last. The last answer ends the job, so 3/3 is not announced.
        ASSERT_EQ(progress.count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(progress[i][0].toString(), word + QStringLiteral(" %1/3").arg(i));
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(rig.bulk.running());
    }
}

TEST_F(BulkLinkJobTest, RowsWhoseLinkCouldNotBeHadAreNamedAndTheOthersHandedOn) {
    rig.controller.openListing({ListingKind::Category, rig.url("fault/odd-links"), -1, {}});
    ASSERT_TRUE(rig.settle());
    // The indices 0 to 7 below stand for the whole listing, and the sum of links and rows left out
    // is checked against the same 8.
    ASSERT_EQ(rig.model.rowCount(), 8);
    std::vector<int> all(8);
    std::iota(all.begin(), all.end(), 0);
    rig.bulk.start(all, LinkKind::Magnet);
    ASSERT_TRUE(rig.settle());
    ASSERT_EQ(rig.sink.taken.size(), 1u);
    const BulkOutcome& outcome = rig.sink.taken.front().outcome;
    ASSERT_FALSE(outcome.links.isEmpty());
    // Row 0 has a usable link, so it must come first, whatever becomes of the rows after it.
    EXPECT_EQ(outcome.links.front().toStdString(), linksOf(0).magnetLink);
    for (const QString& link : outcome.links)
        EXPECT_TRUE(link.startsWith(QStringLiteral("magnet:?xt=")) && !link.contains(QLatin1Char('\r')))
            << link.toStdString();
    // Links and rows left out must add up to 8, so no row can vanish without a reason.
    EXPECT_EQ(outcome.leftOut.size(), 8 - outcome.links.size()) << "every row left out is named";
    EXPECT_TRUE(
        outcome.leftOut.contains(rig.model.caption(1) + QStringLiteral("（详细页载入失败：HTTP 404）")))
        << outcome.leftOut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BulkLinkJobTest, AHostilePagesOverLongLinksAreLeftOutAndALargeJobIsGatheredOnAWorker) {
    struct Case {
        int magnetBytes;
        bool handedOn;
    };
    // 300 magnet links of 80 KB each, kept cut short and refused as too long; of 3,900 bytes, copied. Either
    // way 1.2 MB together: checked and joined on a worker.
    constexpr int kRows = 300;
    // The loader keeps one byte more than the longest link allowed, enough for the link to be
    // still refused as too long. The 80,000-byte links thus count as 4,097 bytes each: 300 × 4,097
    // = 1,229,100 bytes in all, against 300 × 3,900 = 1,170,000 for the links that pass.
    for (const Case c : {Case{80000, false}, Case{3900, true}}) {
        SCOPED_TRACE(c.magnetBytes);
        // A rig for each case, so that pages kept, links taken and work queued in the first cannot
        // reach the second.
        BrowseRig fresh;
        fresh.controller.openListing({ListingKind::Category,
                                      fresh.url("fault/long-magnets?rows=" + std::to_string(kRows) +
                                                "&bytes=" + std::to_string(c.magnetBytes)),
                                      -1,
                                      {}});
        ASSERT_TRUE(fresh.settle());
        std::vector<int> all(kRows);
        std::iota(all.begin(), all.end(), 0);
        fresh.bulk.start(all, LinkKind::Magnet);
        // Every row answered: the work left on the runner is the gathering, when the job is large.
        while (fresh.details.busy() && fresh.runner.runOne()) {
        }
        // The loop asks busy() before it runs a step, so it stops once the last page is answered
        // and leaves the gathering queued. That is the one piece of work still pending.
        EXPECT_TRUE(fresh.bulk.running()) << "the gathering waits for a worker";
        EXPECT_EQ(fresh.runner.pending(), 1u);
        EXPECT_TRUE(fresh.sink.taken.empty());
        ASSERT_TRUE(fresh.settle());
        ASSERT_EQ(fresh.sink.taken.size(), 1u);
        const BulkOutcome& outcome = fresh.sink.taken.front().outcome;
        if (c.handedOn) {
            ASSERT_EQ(outcome.links.size(), kRows);
            EXPECT_TRUE(outcome.leftOut.isEmpty());
            // 300 links of 3,900 characters and the 299 line breaks between them: 1,170,299.
            EXPECT_EQ(outcome.lines.size(), static_cast<qsizetype>(kRows) * c.magnetBytes + kRows - 1);
            continue;
        }
        EXPECT_TRUE(outcome.links.isEmpty());
        ASSERT_EQ(outcome.leftOut.size(), kRows);
        EXPECT_EQ(outcome.leftOut.front(),
                  fresh.model.caption(0) + QStringLiteral("（链接过长（超过 4096 字节），不是正常的链接）"));
    }
}

TEST_F(BulkLinkJobTest, ALargeJobWithoutAWorkerHandsNothingOnAndSaysWhy) {
    rig.controller.openListing(
        {ListingKind::Category, rig.url("fault/long-magnets?rows=300&bytes=3900"), -1, {}});
    ASSERT_TRUE(rig.settle());
    std::vector<int> all(300);
    std::iota(all.begin(), all.end(), 0);
    rig.bulk.start(all, LinkKind::Magnet);
    // Down to the last row's detail page; then the system starts no more threads.
    while (rig.details.runningLoads() > 1)
        ASSERT_TRUE(rig.runner.runOne());
    // The last page's load is already on the runner and still runs; what gets refused is the
    // gathering that follows it. Refusing sooner would hit the page loads instead and test another
    // failure.
    rig.runner.refuseWork(true);
    ASSERT_TRUE(rig.settle([&] { return !rig.bulk.running(); }));
    EXPECT_TRUE(rig.sink.taken.empty());
    // One reason for the job as a whole, not one for each of the 300 rows.
    EXPECT_EQ(rig.sink.notTakenBecause, std::vector<QString>{QStringLiteral("无法启动后台任务")});
}

TEST_F(BulkLinkJobTest, AJobStoppedUnderWayHandsNothingOnAndFetchesNoMore) {
    ASSERT_TRUE(rig.chooseCategory(2));
    // The listing itself has cost requests already, so the pages are counted from here.
    const std::size_t before = rig.site.requests().size();
    QSignalSpy progress(&rig.bulk, &BulkLinkJob::progressed);
    QSignalSpy cancelled(&rig.bulk, &BulkLinkJob::cancelled);
    std::vector<int> all(50);
    std::iota(all.begin(), all.end(), 0);
    rig.bulk.start(all, LinkKind::Magnet);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(rig.runner.runOne());
    // Each step on the runner completed one page load, hence 3 of 50.
    EXPECT_EQ(progress.back()[0].toString(), QStringLiteral("获取磁力链接 3/50"));
    rig.bulk.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(rig.bulk.running());
    ASSERT_TRUE(rig.settle());
    // More loads were already queued when the job was stopped. settle() gives them their chance to
    // run, and they must end without a request.
    EXPECT_EQ(rig.site.requests().size(), before + 3) << "pages of a stopped job were still fetched";
    EXPECT_TRUE(rig.sink.taken.empty());
    rig.bulk.cancel();
    EXPECT_EQ(cancelled.count(), 1) << "nothing to stop";
}

TEST_F(BulkLinkJobTest, ADetailPageReadBeforeIsNotAskedForAgain) {
    ASSERT_TRUE(rig.chooseCategory(2));
    const std::size_t before = rig.site.requests().size();
    rig.bulk.start({0, 1, 2}, LinkKind::Magnet);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.site.requests().size(), before + 3);
    rig.bulk.start({0, 1, 2, 3, 4}, LinkKind::Magnet);
    ASSERT_TRUE(rig.settle());
    ASSERT_EQ(rig.sink.taken.size(), 2u);
    EXPECT_EQ(rig.sink.taken.back().outcome.links.size(), 5);
    // The first job cost 3 requests and the second adds 2, for rows 3 and 4; all five links are
    // still handed on.
    EXPECT_EQ(rig.site.requests().size(), before + 5) << "only the two rows not read before";
}

TEST_F(BulkLinkJobTest, ANewJobTakesThePlaceOfOneUnderWay) {
    ASSERT_TRUE(rig.chooseCategory(2));
    rig.bulk.start({0, 1, 2}, LinkKind::Magnet);
    // Started before any page of the magnet job was answered. Only the torrent job may reach the
    // sink, so the replaced job leaves no partial result.
    rig.bulk.start({3}, LinkKind::Torrent);
    ASSERT_TRUE(rig.settle());
    ASSERT_EQ(rig.sink.taken.size(), 1u);
    EXPECT_EQ(rig.sink.taken.front().kind, LinkKind::Torrent);
    EXPECT_EQ(strings(rig.sink.taken.front().outcome.links),
              std::vector<std::string>{linksOf(3).torrentLink});
    rig.bulk.start({}, LinkKind::Magnet);
    // Row numbers outside the list are dropped; with none left the job does not start, just as
    // with an empty list.
    rig.bulk.start({-1, 99}, LinkKind::Magnet);
    EXPECT_FALSE(rig.bulk.running()) << "no rows, nothing to do";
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
        // With no link and no failure, the reason is that the page lacks a link of the kind asked
        // for: row("A", "") gives 种子链接 for Torrent and 磁力链接 for Magnet. A failure given is quoted
        // as it stands.
        return BulkRow{QString::fromUtf8(name),
                       "",
                       true,
                       link,
                       QString::fromUtf8(failure),
                       QString::fromUtf8(name).toLower().toStdString()};
    };
    // In the first case xt=2 comes before xt=1, so sorting by link would show. A row left out must
    // be missing from linkedReleases too.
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
        // The first two have a scheme that is refused. The third is a magnet link, but its line
        // break would make two lines of one link in the joined text.
        const BulkOutcome outcome = bulkOutcome({row("A", refused)}, LinkKind::Magnet);
        EXPECT_TRUE(outcome.links.isEmpty()) << refused;
        EXPECT_TRUE(outcome.linkedReleases.empty()) << refused;
        ASSERT_EQ(outcome.leftOut.size(), 1) << refused;
        // Only the row's name and the opening bracket are checked, as the wording of the reason
        // differs with the refusal.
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
    // One row, exactly as many as fit, and three too many. Only the last gets a closing line,
    // which counts the rows not named: (most + 3) - most = 3.
    const Case cases[] = {{1, 1, "r0"}, {most, most, nullptr}, {most + 3, most, "……另有 3 条"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        QStringList rows;
        for (int i = 0; i < c.leftOut; ++i)
            rows.append(QStringLiteral("r%1").arg(i));
        const QStringList notice = leftOutNotice(rows).split(QLatin1Char('\n'));
        // The headline counts all the rows left out, not just those named below it.
        EXPECT_EQ(notice.front(), QStringLiteral("%1 条获取失败：").arg(c.leftOut));
        EXPECT_EQ(notice.mid(1, c.named), rows.mid(0, c.named));
        // The headline, one line per name, and the closing line only when names were dropped: 2
        // lines for one row, most + 2 for most + 3 rows.
        EXPECT_EQ(notice.size(), 1 + c.named + (c.leftOut > c.named ? 1 : 0));
        if (c.last) {
            EXPECT_EQ(notice.back(), QString::fromUtf8(c.last));
        }
    }
}

} // namespace
} // namespace pianta::test
