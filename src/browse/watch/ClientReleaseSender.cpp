/*
 * Sends a batch of links in three steps: copy the client settings, ask for the secret, then make
 * the client and add the links through the task runner. The secret arrives by callback, so
 * stopped_ is tested both before asking and on the answer. The report is finally turned into one
 * outcome per link, in the order given.
 */
#include "browse/watch/ClientReleaseSender.h"

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientSettings.h"
#include "core/clients/ClientTasks.h"
#include "core/secrets/ClientSecrets.h"

#include <algorithm>
#include <memory>

namespace pianta {
namespace {

std::vector<SendOutcome> allFailed(std::size_t count, const std::string& why) {
    return std::vector<SendOutcome>(count, SendOutcome{SendResult::Failed, why});
}

} // namespace

ClientReleaseSender::ClientReleaseSender(const Settings& settings, ClientSecrets& secrets, TaskRunner& runner)
    : settings_(settings), secrets_(secrets), runner_(runner) {}

void ClientReleaseSender::stop() {
    // Set first, so a secret found afterwards starts no new call; done is then not called for that
    // batch.
    stopped_ = true;
    calls_.clear();
}

void ClientReleaseSender::send(std::vector<std::string> links, QObject* receiver,
                               std::function<void(std::vector<SendOutcome>)> done) {
    ClientChoice choice = clientChoiceOf(settings_);
    if (stopped_) return;
    const auto findSecret = [this, receiver, choice, links = std::move(links),
                             done](SecretResult found) mutable {
        if (stopped_) return;
        choice.config.secret = found.secret;
        MadeClient made = makeDownloadClient(choice.config);
        // The reason is repeated for each link, which keeps the outcomes as many as the links.
        if (!made.client) return done(allFailed(links.size(), made.problem));
        auto session = std::make_shared<ClientSession>(std::move(made.client));
        // Finished handles are dropped here, or calls_ would grow with each batch.
        std::erase_if(calls_, [](const TaskHandle& call) { return !call.active(); });
        // Counted before links is moved into the call.
        const std::size_t count = links.size();
        calls_.push_back(addLinksInBackground(
            runner_, receiver, session, std::move(links), choice.options, [done, count](AddReport report) {
                std::vector<SendOutcome> outcomes;
                for (std::size_t i = 0; i < count; ++i) {
                    // A link without a reason of its own, or beyond the end of the report, takes
                    // the connection's message.
                    const std::string why = i < report.links.size() && !report.links[i].reason.empty()
                                                ? report.links[i].reason
                                                : report.connection.message;
                    outcomes.push_back({sendResultOf(report, i), why});
                }
                done(std::move(outcomes));
            }));
    };
    // A client without a user or a secret (aria2 without a token, qBittorrent trusting this machine)
    // goes with none; the keyring answers "not found" for it.
    secrets_.find(secretKeyOf(choice.config), receiver, findSecret);
}

} // namespace pianta
