// Auto-send bookkeeping: each release queued once, sent at its item's check, a failure tried again at the
// next, never sent twice, also across a restart in the middle of a send.

#include "core/watch/SendLedger.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pianta {
namespace {

using namespace std::chrono_literals;

const WatchTime kNow = WatchTime{} + 24h * 20000;

// A download client that keeps what it was given and, like every adapter, answers AlreadyThere for a link
// it has; it can be made to fail, or to end the program after it took the links and before it answered.
class FakeClient : public DownloadClient {
  public:
    ClientKind kind() const override { return ClientKind::QBittorrent; }
    ConnectionCheck testConnection(std::stop_token) override { return {}; }
    AddReport add(std::span<const std::string> links, const AddOptions&, std::stop_token) override {
        ++calls;
        AddReport report;
        if (down) {
            report.connection = {ClientFault::Unreachable, {}, "无法连接下载器"};
            report.links.assign(links.size(), {AddStatus::Failed, "无法连接下载器"});
            return report;
        }
        for (const std::string& link : links) {
            const bool had = !held.insert(link).second;
            if (!had) ++added;
            report.links.push_back({had ? AddStatus::AlreadyThere : AddStatus::Added, {}});
        }
        return report;
    }
    std::set<std::string> held;
    int added = 0; // links it took that it did not have
    int calls = 0;
    bool down = false;
};

// The magnet link a release's detail page gives.
std::string magnetOf(const std::string& release) {
    return "magnet:?xt=urn:btih:" + release.substr(release.find('=') + 1);
}

// One check's sending, as the checker does it: the item's due releases, each marked sending, their links
// handed to the client, and what came back recorded. answered=false: the program ends after the client
// took them.
void sendDue(SendLedger& ledger, const std::string& item, FakeClient& client, WatchTime now,
             bool answered = true) {
    const std::vector<std::string> due = ledger.due(item);
    if (due.empty()) return;
    for (const std::string& release : due)
        ledger.sending(release);
    std::vector<std::string> links;
    for (const std::string& release : due)
        links.push_back(magnetOf(release));
    const AddReport report = client.add(links, {}, {});
    if (!answered) return;
    for (std::size_t i = 0; i < due.size(); ++i)
        ledger.finished(due[i], sendResultOf(report, i), report.links[i].reason, now);
}

TEST(WatchListSendTest, EachReleaseIsQueuedOnceAndSentOnceAcrossRestarts) {
    SendLedger ledger;
    EXPECT_TRUE(ledger.queue("show.php?hash=aaa", "search:英雄", kNow));
    EXPECT_TRUE(ledger.queue("show.php?hash=bbb", "search:英雄", kNow));
    // Found again, by the same item or another that follows an overlapping listing: not queued again.
    EXPECT_FALSE(ledger.queue("show.php?hash=aaa", "search:英雄", kNow + 30min));
    EXPECT_FALSE(ledger.queue("show.php?hash=aaa", "category:3", kNow + 30min));
    EXPECT_FALSE(ledger.queue("", "category:3", kNow));
    EXPECT_TRUE(ledger.due("category:3").empty());

    FakeClient client;
    sendDue(ledger, "search:英雄", client, kNow);
    EXPECT_EQ(client.added, 2);
    EXPECT_TRUE(ledger.due("search:英雄").empty());
    EXPECT_EQ(ledger.find("show.php?hash=aaa")->status, SendStatus::Sent);
    EXPECT_EQ(ledger.find("show.php?hash=aaa")->sentAt, kNow);

    // The next run, from what the store kept: nothing to send, nothing queued again.
    SendLedger restarted(ledger.records());
    EXPECT_EQ(restarted.records(), ledger.records());
    EXPECT_TRUE(restarted.due("search:英雄").empty());
    EXPECT_FALSE(restarted.queue("show.php?hash=bbb", "search:英雄", kNow + 1h));
    sendDue(restarted, "search:英雄", client, kNow + 1h);
    EXPECT_EQ(client.calls, 1);
}

TEST(WatchListSendTest, ASendTheProgramEndedInTheMiddleOfIsSentAgainAndCountedOnce) {
    FakeClient client;
    SendLedger ledger;
    ledger.queue("show.php?hash=ccc", "search:英雄", kNow);
    // The client took it; the program ended before the answer was recorded.
    sendDue(ledger, "search:英雄", client, kNow, /*answered=*/false);
    const std::vector<SendRecord> kept = ledger.records();
    ASSERT_EQ(kept.front().status, SendStatus::Sending);

    SendLedger restarted(kept);
    EXPECT_EQ(restarted.due("search:英雄"), std::vector<std::string>{"show.php?hash=ccc"});
    sendDue(restarted, "search:英雄", client, kNow + 30min);
    const SendRecord* record = restarted.find("show.php?hash=ccc");
    EXPECT_EQ(record->status, SendStatus::Sent);
    EXPECT_TRUE(record->alreadyThere);
    EXPECT_EQ(client.added, 1) << "the client holds it once";
    EXPECT_TRUE(restarted.due("search:英雄").empty());
}

TEST(WatchListSendTest, FailuresAreToldAndTriedAtEachCheckUntilTheLimit) {
    FakeClient client;
    client.down = true;
    SendLedger ledger;
    ledger.queue("show.php?hash=ddd", "search:英雄", kNow);
    ledger.queue("show.php?hash=eee", "search:英雄", kNow);

    sendDue(ledger, "search:英雄", client, kNow);
    const SendRecord* record = ledger.find("show.php?hash=ddd");
    EXPECT_EQ(record->status, SendStatus::Waiting);
    EXPECT_EQ(record->failure, "无法连接下载器");
    EXPECT_EQ(ledger.due("search:英雄").size(), 2u) << "tried again at the next check";

    // The program ends while the client is being asked: that was no attempt.
    for (const std::string& release : ledger.due("search:英雄"))
        ledger.sending(release);
    ledger.finished("show.php?hash=ddd", SendResult::Stopped, {}, kNow + 1min);
    ledger.finished("show.php?hash=eee", SendResult::Stopped, {}, kNow + 1min);
    EXPECT_EQ(ledger.find("show.php?hash=ddd")->attempts, 1);

    for (int check = 1; check < kMostSendAttempts; ++check)
        sendDue(ledger, "search:英雄", client, kNow + check * 30min);
    EXPECT_EQ(client.calls, kMostSendAttempts);
    record = ledger.find("show.php?hash=ddd");
    EXPECT_EQ(record->status, SendStatus::GaveUp);
    EXPECT_EQ(record->attempts, kMostSendAttempts);
    EXPECT_EQ(record->failure, "无法连接下载器") << "kept for the user";
    EXPECT_TRUE(ledger.due("search:英雄").empty());
    sendDue(ledger, "search:英雄", client, kNow + 10h);
    EXPECT_EQ(client.calls, kMostSendAttempts);

    // Given up is still sent: it is not queued again by a later find.
    EXPECT_FALSE(ledger.queue("show.php?hash=ddd", "search:英雄", kNow + 11h));
}

TEST(WatchListSendTest, AutoSendSwitchedOffDropsOnlyWhatItemDidNotSend) {
    FakeClient client;
    SendLedger ledger;
    ledger.queue("a", "search:英雄", kNow);
    sendDue(ledger, "search:英雄", client, kNow);
    ledger.queue("b", "search:英雄", kNow + 30min);
    ledger.queue("c", "category:3", kNow + 30min);
    ledger.queue("d", "search:英雄", kNow + 30min);
    ledger.sending("d");

    ledger.dropWaiting("search:英雄");
    EXPECT_EQ(ledger.find("b"), nullptr);
    EXPECT_NE(ledger.find("a"), nullptr) << "sent stays: never sent twice";
    EXPECT_EQ(ledger.find("d")->status, SendStatus::Sending) << "on its way: its answer is still recorded";
    EXPECT_EQ(ledger.due("category:3"), std::vector<std::string>{"c"});
}

TEST(WatchListSendTest, ReportsGiveEachLinkItsResult) {
    AddReport report;
    report.links = {{AddStatus::Added, {}}, {AddStatus::AlreadyThere, {}}, {AddStatus::Failed, "链接无效"}};
    EXPECT_EQ(sendResultOf(report, 0), SendResult::Added);
    EXPECT_EQ(sendResultOf(report, 1), SendResult::AlreadyThere);
    EXPECT_EQ(sendResultOf(report, 2), SendResult::Failed);
    EXPECT_EQ(sendResultOf(report, 3), SendResult::Failed) << "a link the report does not cover failed";

    AddReport cancelled;
    cancelled.connection.fault = ClientFault::Cancelled;
    cancelled.links = {{AddStatus::Added, {}}, {AddStatus::Failed, "已取消"}};
    EXPECT_EQ(sendResultOf(cancelled, 0), SendResult::Added);
    EXPECT_EQ(sendResultOf(cancelled, 1), SendResult::Stopped);
    EXPECT_EQ(sendResultOf(cancelled, 2), SendResult::Stopped);
}

} // namespace
} // namespace pianta
