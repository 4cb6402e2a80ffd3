#pragma once
// Sends releases to the download client: one row (the menu's entry, Enter) or a selection. Their links
// come through the detail loader as a copy's do (a page read before costs no request), the progress
// shows while they come ("推送 7/20"), then all of them go in one call of the run's client session.
// The confirmation sums it up ("已推送 20 条到 qBittorrent"; a release the client already has is said so,
// never counted failed); each row of several that did not go is named with its reason in a notice; each
// release in the client now is marked pushed. cancel() stops it at any point: nothing more is said, a
// call under way is stopped.

#include "browse/bulk/BulkLinkJob.h"
#include "browse/bulk/ClientConnection.h"
#include "browse/bulk/LinkSink.h"
#include "core/async/Task.h"
#include "core/clients/DownloadClient.h"
#include "core/store/ReleaseMarks.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace pianta {

// What a push came to, for the status bar and the notice: outcome's links in their order, each with
// the client's answer; the rows that had no link are failed with their reason.
struct PushResult {
    QString summary;                   // "已推送 18 条到 qBittorrent，2 条已在下载器中"
    QStringList notPushed;             // each as "name（reason）"
    std::vector<std::string> inClient; // the releases the client has now (added or there already)
};
PushResult pushResult(const BulkOutcome& outcome, const ClientReach& reach, const AddReport& report);
// The first words of a summary, which a narrow place shows ("已推送 18 条到 qBittorrent", "推送失败"):
// up to its first "，" or "："; the whole of a summary that has neither.
QString pushHeadline(const QString& summary);

class ClientPushJob : public QObject, private LinkSink {
    Q_OBJECT

  public:
    ClientPushJob(DetailLoader& loader, ReleaseModel& model, SiteAddresses site, TaskRunner& runner,
                  ClientConnection& connection, QObject* parent = nullptr);
    ~ClientPushJob() override;

    // Sends the links of the model's rows, given in the order they show. A push under way gives way.
    void start(const std::vector<int>& rows);
    // Stops the push under way: nothing more is said or marked.
    void cancel();
    bool running() const { return running_; }

  signals:
    // How far it has come ("推送 7/20", then "正在推送 20 条到 qBittorrent……").
    void progressed(const QString& text);
    // A push ended: answered, failed or cancelled.
    void ended();
    void cancelled();
    // What it came to, for the status bar.
    void confirmed(const QString& text);
    // The rows of several that did not go, each named with why.
    void rowsNotPushed(const QString& notice);
    // release (its link in the listing) is in the client now.
    void pushed(const std::string& release, pianta::MarkKind kind);

  private:
    void take(LinkKind kind, const BulkOutcome& outcome) override;
    void notTaken(LinkKind kind, const QString& reason) override;
    void send(const ClientReach& reach, const BulkOutcome& outcome);
    void answered(const ClientReach& reach, const BulkOutcome& outcome, const AddReport& report);
    // The push ends with text in the status bar and, for several rows, the notice of those not pushed.
    void endWith(const QString& text, const QStringList& notPushed = {});

    TaskRunner& runner_;
    ClientConnection& connection_;
    BulkLinkJob links_;
    // The keyring's answer's context: destroyed, the answer goes with it.
    std::unique_ptr<QObject> reaching_;
    TaskHandle sending_;
    bool running_ = false;
    std::size_t rows_ = 0;
};

} // namespace pianta
