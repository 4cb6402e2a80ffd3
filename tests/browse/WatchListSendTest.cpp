// The watch list's auto-send over the browsing library's fakes and a client that records what it is
// given: each new release of an item with auto-send goes to the client once, as its magnet link; a
// failure is retried at the next check; a send the program ended in the middle of is sent again after
// the restart and the client's duplicate check answers it; nothing goes without auto-send.

#include "browse/watch/ReleaseSender.h"
#include "browse/watch/WatchNotices.h"
#include "browse/watch/WatchSender.h"
#include "core/parse/DetailLinks.h"
#include "support/WatchRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// A download client: it keeps what it was given, refuses while told to, and answers AlreadyThere for a
// link it has, as every adapter does. held: the answer waits until the test gives it.
class RecordingSender : public ReleaseSender {
  public:
    std::vector<std::vector<std::string>> calls;
    std::set<std::string> has;
    std::string refusing;
    bool hold = false;
    std::function<void()> held;

    void send(std::vector<std::string> links, QObject*,
              std::function<void(std::vector<SendOutcome>)> done) override {
        calls.push_back(links);
        std::vector<SendOutcome> outcomes;
        for (const std::string& link : links) {
            if (!refusing.empty()) {
                outcomes.push_back({SendResult::Failed, refusing});
            } else {
                outcomes.push_back(
                    {has.insert(link).second ? SendResult::Added : SendResult::AlreadyThere, {}});
            }
        }
        if (hold) {
            held = [done, outcomes] { done(outcomes); };
            return;
        }
        done(outcomes);
    }
    std::size_t linksSent() const {
        std::size_t count = 0;
        for (const auto& call : calls)
            count += call.size();
        return count;
    }
};

class RecordingNotifier : public WatchNotifier {
  public:
    std::vector<QString> notices;
    void notify(const Listing&, const QString&, const QString& text) override { notices.push_back(text); }
    void setSummary(const QString&) override {}
};

// A watch run whose checker sends through the recording client.
struct SendingRun {
    explicit SendingRun(std::filesystem::path folder = {}, Clock::WallTime at = {})
        : run(std::move(folder), at) {
        sender = std::make_unique<WatchSender>(SiteAddresses(run.browse.site.baseUrl()), *run.watch,
                                               run.browse.details, client, run.browse.clock);
        run.checker->useSender(*sender);
        QObject::connect(sender.get(), &WatchSender::sent,
                         [this](const std::string& release) { pushed.push_back(release); });
        notices = std::make_unique<WatchNotices>(*run.watch, *run.checker, notifier);
        notices->useSender(*sender);
        EXPECT_TRUE(run.browse.awaitStore([this] { return sender->ready(); }));
    }
    ~SendingRun() { sender->stop(); }
    // The check and the sends after it.
    bool nextCheck() {
        if (!run.nextCheck()) return false;
        return run.browse.settle([this] {
            return !sender->sending() && run.checker->storeAnswersDue() == 0 &&
                   run.browse.runner.pending() == 0;
        });
    }
    std::string magnetOf(const std::string& link) {
        return extractDetailLinks(run.browse.site.pageText(link), SiteAddresses(run.browse.site.baseUrl()))
            .magnetLink;
    }

    RecordingSender client;
    RecordingNotifier notifier;
    std::vector<std::string> pushed; // the releases told as pushed, in turn
    WatchRun run;
    std::unique_ptr<WatchSender> sender;
    std::unique_ptr<WatchNotices> notices;
};

const Listing kHero = Listing::search("英雄");

TEST(WatchListSendTest, EachNewReleaseGoesToTheClientOnceAsItsMagnetLink) {
    SendingRun sending;
    ASSERT_EQ(sending.run.watch->follow(kHero, {}, true), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(sending.nextCheck());
    EXPECT_TRUE(sending.client.calls.empty()) << "the baseline was sent";
    const std::vector<std::string> added = sending.run.browse.site.grow(1, "英雄", 2);
    ASSERT_TRUE(sending.nextCheck());
    ASSERT_EQ(sending.sender->ledger().records().size(), 2u);
    EXPECT_EQ(sending.run.reports.back().fresh, 2);
    EXPECT_TRUE(sending.run.reports.back().counts.kept);
    ASSERT_EQ(sending.client.calls.size(), 1u);
    // Oldest first.
    EXPECT_EQ(sending.client.calls[0],
              (std::vector<std::string>{sending.magnetOf(added[0]), sending.magnetOf(added[1])}));
    for (const std::string& release : added) {
        ASSERT_NE(sending.sender->ledger().find(release), nullptr);
        EXPECT_EQ(sending.sender->ledger().find(release)->status, SendStatus::Sent);
    }
    EXPECT_EQ(sending.pushed, added) << "each marked pushed once";
    // One notification for the check and its sends.
    EXPECT_EQ(sending.notifier.notices,
              std::vector<QString>{QStringLiteral("订阅「英雄」：2 条新发布，已推送 2 条到下载器")});
    // A category holding the same releases, also with auto-send: nothing goes twice.
    ASSERT_EQ(sending.run.watch->follow(Listing::category(0), {}, true),
              WatchListStore::FollowResult::Followed);
    for (int check = 0; check < 3; ++check)
        ASSERT_TRUE(sending.nextCheck());
    EXPECT_EQ(sending.client.linksSent(), 2u);
    EXPECT_EQ(sending.pushed, added);
}

TEST(WatchListSendTest, AFailureIsToldAndRetriedAtTheNextCheckNeverSentTwice) {
    SendingRun sending;
    ASSERT_EQ(sending.run.watch->follow(kHero, {}, true), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(sending.nextCheck());
    sending.client.refusing = "无法连接下载器";
    const std::vector<std::string> added = sending.run.browse.site.grow(1, "英雄", 1);
    ASSERT_TRUE(sending.nextCheck());
    EXPECT_EQ(sending.sender->ledger().find(added[0])->status, SendStatus::Waiting);
    EXPECT_EQ(sending.notifier.notices.back(),
              QStringLiteral("订阅「英雄」：1 条新发布，1 条推送失败（无法连接下载器），下次检查时重试"));
    EXPECT_TRUE(sending.pushed.empty()) << "a release the client refused is not pushed";
    sending.client.refusing.clear();
    ASSERT_TRUE(sending.nextCheck());
    // The retry says what went, with nothing new to tell.
    EXPECT_EQ(sending.notifier.notices.back(), QStringLiteral("订阅「英雄」：已推送 1 条到下载器"));
    EXPECT_EQ(sending.sender->ledger().find(added[0])->status, SendStatus::Sent);
    EXPECT_EQ(sending.client.has.size(), 1u);
    ASSERT_TRUE(sending.nextCheck());
    EXPECT_EQ(sending.client.calls.size(), 2u) << "sent again after it went";
    EXPECT_EQ(sending.pushed, added);
}

TEST(WatchListSendTest, ASendCutShortByTheEndIsSentAgainAfterARestartAndCountsOnce) {
    QTemporaryDir folder;
    const std::filesystem::path storeFolder(folder.path().toStdString());
    std::set<std::string> clientHas;
    std::vector<std::string> added;
    Clock::WallTime ended;
    {
        SendingRun first(storeFolder);
        ASSERT_EQ(first.run.watch->follow(kHero, {}, true), WatchListStore::FollowResult::Followed);
        ASSERT_TRUE(first.nextCheck());
        added = first.run.browse.site.grow(1, "英雄", 1);
        first.client.hold = true;
        ASSERT_TRUE(first.run.nextCheck());
        ASSERT_TRUE(first.run.browse.settle([&] { return !first.client.calls.empty(); }));
        // The client took it; the program ends before its answer.
        ASSERT_EQ(first.client.calls.size(), 1u);
        clientHas = first.client.has;
        ended = first.run.browse.clock.now();
    }
    SendingRun second(storeFolder, ended + 1min);
    second.client.has = clientHas;
    second.run.browse.site.grow(1, "英雄", 1);
    ASSERT_NE(second.sender->ledger().find(added[0]), nullptr);
    EXPECT_EQ(second.sender->ledger().find(added[0])->status, SendStatus::Waiting);
    ASSERT_TRUE(second.nextCheck());
    ASSERT_EQ(second.client.calls.size(), 1u);
    const SendRecord* record = second.sender->ledger().find(added[0]);
    EXPECT_EQ(record->status, SendStatus::Sent);
    EXPECT_TRUE(record->alreadyThere);
    EXPECT_EQ(second.client.has.size(), 1u);
    // The client had it: pushed all the same, and once.
    EXPECT_EQ(second.pushed, added);
}

TEST(WatchListSendTest, NothingGoesWithoutAutoSendOrAfterItIsSwitchedOff) {
    SendingRun sending;
    ASSERT_EQ(sending.run.watch->follow(kHero), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(sending.nextCheck());
    sending.run.browse.site.grow(1, "英雄", 2);
    ASSERT_TRUE(sending.nextCheck());
    EXPECT_TRUE(sending.client.calls.empty());

    sending.run.watch->setRules(kHero, {}, true);
    sending.client.refusing = "无法连接下载器";
    sending.run.browse.site.grow(1, "英雄", 1);
    ASSERT_TRUE(sending.nextCheck());
    ASSERT_EQ(sending.client.calls.size(), 1u);
    sending.run.watch->setRules(kHero, {}, false);
    sending.client.refusing.clear();
    ASSERT_TRUE(sending.nextCheck());
    EXPECT_EQ(sending.client.calls.size(), 1u) << "a release queued before auto-send went off was sent";
}

} // namespace
} // namespace pianta::test
