/*
 * Runs a client's blocking calls on the task runner and hands the result to a callback. Each
 * background function captures the shared session, whose mutex lets one call at a time reach the
 * client. A task that ends without a value is turned into an ordinary failed result, so the
 * callback has one type to handle.
 */
#include "core/clients/ClientTasks.h"

#include "core/clients/ClientCall.h"

namespace pianta {

ConnectionCheck ClientSession::testConnection(std::stop_token stop) {
    // Held for the whole exchange with the client, so a second call waits here, and its stop token
    // is not passed on until the first has returned.
    const std::lock_guard lock(mutex_);
    return client_->testConnection(std::move(stop));
}

AddReport ClientSession::add(const std::vector<std::string>& links, const AddOptions& options,
                             std::stop_token stop) {
    const std::lock_guard lock(mutex_);
    return client_->add(links, options, std::move(stop));
}

TaskHandle testConnectionInBackground(TaskRunner& runner, QObject* receiver,
                                      std::shared_ptr<ClientSession> session,
                                      std::function<void(ConnectionCheck)> done) {
    return runTask<ConnectionCheck>(
        runner, receiver,
        [session](std::stop_token stop) { return session->testConnection(std::move(stop)); },
        [done = std::move(done)](TaskOutcome<ConnectionCheck> outcome) {
            // No thread, or the work threw: the check fails with that reason.
            done(outcome.value ? std::move(*outcome.value)
                               : faultCheck(ClientFault::BadReply, outcome.error));
        });
}

TaskHandle addLinksInBackground(TaskRunner& runner, QObject* receiver, std::shared_ptr<ClientSession> session,
                                std::vector<std::string> links, AddOptions options,
                                std::function<void(AddReport)> done) {
    // Counted before links is moved into the work: the callback needs the number when there is no
    // report. With 3 links and work that threw, it gets a report of 3 failures.
    const std::size_t count = links.size();
    return runTask<AddReport>(
        runner, receiver,
        [session, links = std::move(links), options = std::move(options)](std::stop_token stop) {
            return session->add(links, options, std::move(stop));
        },
        [done = std::move(done), count](TaskOutcome<AddReport> outcome) {
            done(outcome.value ? std::move(*outcome.value)
                               : failedReport(count, faultCheck(ClientFault::BadReply, outcome.error)));
        });
}

} // namespace pianta
