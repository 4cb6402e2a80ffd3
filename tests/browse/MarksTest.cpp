// Marks on releases: what the user did with a release shows on its row (its role, the deed and its time
// in the tooltip), every row of a listing's first visit is new and none of the next, both outlast the
// program (the store), a rebuilt page keeps them, clearing forgets them; without a store the marks last
// as long as the page.

#include "support/BrowseRig.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

bool marked(const ReleaseModel& model, int row) {
    return model.index(row, 0).data(ReleaseModel::MarkRole).isValid();
}

int countRows(const ReleaseModel& model, bool (*has)(const ReleaseModel&, int)) {
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        count += has(model, row);
    return count;
}

bool isNew(const ReleaseModel& model, int row) {
    return model.index(row, 0).data(ReleaseModel::NewRole).toBool();
}

RigOptions rememberingIn(const QTemporaryDir& folder) {
    RigOptions options;
    options.store = true;
    options.storeFolder = folder.path().toStdString();
    return options;
}

TEST(MarksTest, AMarkShowsOnItsRowAndOutlastsTheProgramAndNothingIsNewTheSecondTime) {
    QTemporaryDir folder;
    std::string copiedRelease;
    Clock::WallTime copiedAt;
    {
        BrowseRig rig(rememberingIn(folder));
        ASSERT_TRUE(rig.chooseCategory(2));
        // A first visit: every row is new to the listing, none marked.
        ASSERT_TRUE(rig.settle([&] { return countRows(rig.model, isNew) == rig.model.rowCount(); }));
        EXPECT_EQ(countRows(rig.model, marked), 0);

        rig.clock.advance(90min);
        copiedRelease = rig.model.release(1).link;
        copiedAt = rig.clock.now();
        rig.marking.recordRelease(copiedRelease, MarkKind::MagnetCopied);
        ASSERT_TRUE(marked(rig.model, 1));
        const QDateTime at = rig.model.index(1, 0).data(ReleaseModel::MarkRole).toDateTime();
        EXPECT_EQ(at.toMSecsSinceEpoch(),
                  std::chrono::duration_cast<std::chrono::milliseconds>(copiedAt.time_since_epoch()).count());
        EXPECT_EQ(rig.model.index(1, 3).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("已复制磁力链接 ") + at.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        EXPECT_EQ(countRows(rig.model, marked), 1);
        EXPECT_EQ(rig.model.index(1, 0).data().toString(), QStringLiteral("2"))
            << "the cells say what they said";
    }
    // The next run: the mark is there, and the listing has nothing new.
    BrowseRig again(rememberingIn(folder));
    ASSERT_TRUE(again.chooseCategory(2));
    ASSERT_TRUE(again.settle([&] { return marked(again.model, 1); }));
    EXPECT_EQ(again.model.release(1).link, copiedRelease);
    EXPECT_EQ(countRows(again.model, marked), 1);
    EXPECT_EQ(countRows(again.model, isNew), 0);

    // The other view shows the same marks.
    again.controller.setView(ReleaseView::WholeName);
    ASSERT_TRUE(
        again.settle([&] { return again.model.view() == ReleaseView::WholeName && marked(again.model, 1); }));
    EXPECT_EQ(countRows(again.model, marked), 1);

    // Clearing forgets them, on show and in the store (a rebuild reads them back).
    again.marking.clear();
    EXPECT_EQ(countRows(again.model, marked), 0);
    again.controller.setView(ReleaseView::Split);
    ASSERT_TRUE(again.settle([&] { return again.model.view() == ReleaseView::Split && !again.busy(); }));
    EXPECT_EQ(countRows(again.model, marked), 0);
}

TEST(MarksTest, TheNewRowsOfAFirstVisitStayNewWhenThePageIsRebuilt) {
    QTemporaryDir folder;
    BrowseRig rig(rememberingIn(folder));
    ASSERT_TRUE(rig.chooseCategory(2));
    ASSERT_TRUE(rig.settle([&] { return countRows(rig.model, isNew) == rig.model.rowCount(); }));
    rig.controller.setView(ReleaseView::WholeName);
    ASSERT_TRUE(rig.settle([&] {
        return rig.model.view() == ReleaseView::WholeName &&
               countRows(rig.model, isNew) == rig.model.rowCount();
    }));
    EXPECT_EQ(rig.model.rowCount(), 50);
}

TEST(MarksTest, WithoutAStoreAMarkShowsAtOnceAtTheClocksTimeAndGoesWithThePage) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    rig.marking.record(2, MarkKind::CloudPlayed);
    EXPECT_EQ(rig.model.marks(2)[MarkKind::CloudPlayed], std::optional(rig.clock.now()));
    EXPECT_EQ(countRows(rig.model, isNew), 0) << "without a store nothing is known to be new";
    rig.marking.record(-1, MarkKind::Previewed);
    rig.marking.recordRelease("", MarkKind::Previewed);
    EXPECT_EQ(countRows(rig.model, marked), 1);
    ASSERT_TRUE(rig.page(PageStep::Next));
    EXPECT_EQ(countRows(rig.model, marked), 0);
}

TEST(MarksTest, AReleaseMarkedOffThePageIsMarkedWhereverItShows) {
    QTemporaryDir folder;
    BrowseRig rig(rememberingIn(folder));
    ASSERT_TRUE(rig.chooseCategory(2));
    ASSERT_TRUE(rig.settle([&] { return countRows(rig.model, isNew) > 0; }));
    const std::string release = rig.model.release(4).link;
    ASSERT_TRUE(rig.page(PageStep::Next));
    // The link was opened by the handler after the user had paged on: the mark goes to the store.
    rig.marking.recordRelease(release, MarkKind::MagnetOpened);
    EXPECT_EQ(countRows(rig.model, marked), 0);
    ASSERT_TRUE(rig.page(PageStep::Previous));
    ASSERT_TRUE(rig.settle([&] { return marked(rig.model, 4); }));
    EXPECT_TRUE(rig.model.marks(4)[MarkKind::MagnetOpened].has_value());
}

} // namespace
} // namespace pianta::test
