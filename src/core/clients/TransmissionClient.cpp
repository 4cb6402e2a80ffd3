/*
 * Sends one JSON message per link and turns the answer into a link outcome, or into a fault that
 * ends the push. testConnection, and add while the RPC version is still 0, go through readSession;
 * the version it finds decides in addOne which message form, field names and labels are used. Both
 * readSession and addOne send through call, which keeps the session id between calls, adds the
 * credentials and sorts out HTTP errors. An empty result from call comes with fault set.
 */
#include "core/clients/TransmissionClient.h"

#include "core/clients/ClientTexts.h"

#include <QJsonArray>

namespace pianta {
namespace {

constexpr const char* kSessionHeader = "X-Transmission-Session-Id";
// The RPC version from which the JSON-RPC 2.0 form and its snake_case names are spoken.
constexpr int kJsonRpcVersion = 18;
// The RPC version from which torrent-add takes labels (Transmission 4.0).
constexpr int kAddLabelsVersion = 17;
// A session id is a few dozen letters; a longer header is no session id.
constexpr std::size_t kMaxSessionIdBytes = 256;

} // namespace

TransmissionClient::TransmissionClient(ClientConfig config, ClientAddress address, HttpSender send)
    : config_(std::move(config)), address_(std::move(address)), send_(std::move(send)) {}

std::optional<QJsonObject> TransmissionClient::call(const QJsonObject& message, const std::stop_token& stop,
                                                    ConnectionCheck& fault) {
    HttpRequest request = jsonPost(address_.endpoint, message);
    request.userName = config_.userName;
    request.password = config_.secret;
    HttpResponse response;
    // The first try, and one more with the id a 409 hands out: the daemon's first reply, or its reply
    // after a restart. A second 409 in a row is no Transmission that can be talked to.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cuts off the id pushed on the first attempt, so that the repeat carries just the new
        // one.
        request.headers.resize(1); // Content-Type only
        if (!sessionId_.empty()) request.headers.push_back(std::string(kSessionHeader) + ": " + sessionId_);
        response = send_(request, stop);
        if (response.status != 409) break;
        const std::string id = response.header(kSessionHeader);
        // The id goes into a header line of the next request, where a line break would split it. A
        // 409 with an absent or unusable id is taken as the answer of some other program.
        if (id.empty() || id.size() > kMaxSessionIdBytes || id.find_first_of("\r\n") != std::string::npos) {
            fault = notThatClient(kind());
            return std::nullopt;
        }
        if (attempt == 1) {
            fault = faultCheck(ClientFault::BadReply, clientText::kSessionIdAgain);
            return std::nullopt;
        }
        // Kept for later calls too. With no id yet, attempt 0 gets a 409 and stores the id;
        // attempt 1 sends it and leaves the loop on any status but 409.
        sessionId_ = id;
    }
    if (!response.arrived) {
        fault = transportFault(response);
        return std::nullopt;
    }
    if (response.status == 401) {
        fault = faultCheck(ClientFault::WrongSecret, clientText::kWrongPassword);
        return std::nullopt;
    }
    if (response.status == 403) {
        fault = faultCheck(ClientFault::Forbidden, clientText::kWhitelistRefused);
        return std::nullopt;
    }
    std::optional<QJsonObject> reply = jsonObjectOf(response.body);
    // A 404, or a 200 without a JSON object, is taken as some other program at this address; other
    // statuses are reported as errors of the client itself, with their failure text.
    if (!response.ok || !reply) {
        fault =
            response.status == 200 || response.status == 404
                ? notThatClient(kind())
                : faultCheck(ClientFault::BadReply, std::string(clientText::kClientError) + response.failure);
        return std::nullopt;
    }
    return reply;
}

ConnectionCheck TransmissionClient::readSession(const std::stop_token& stop) {
    // Uses the older message form whatever the daemon, because the version that would choose the
    // newer one is not known yet.
    QJsonObject message{{"method", "session-get"},
                        {"arguments", QJsonObject{{"fields", QJsonArray{"version", "rpc-version"}}}}};
    ConnectionCheck fault;
    const std::optional<QJsonObject> reply = call(message, stop, fault);
    if (!reply) return fault;
    const QJsonObject arguments = reply->value("arguments").toObject();
    // isDouble is Qt's test for a JSON number, so a missing or textual version is rejected here,
    // before the members change.
    if (reply->value("result").toString() != "success" || !arguments.value("rpc-version").isDouble())
        return notThatClient(kind());
    rpcVersion_ = arguments.value("rpc-version").toInt();
    version_ = clientWords(utf8Of(arguments.value("version")), config_.secret);
    return {};
}

ConnectionCheck TransmissionClient::testConnection(std::stop_token stop) {
    ConnectionCheck check = readSession(stop);
    if (check.ok()) check.version = "Transmission " + version_ + " (RPC " + std::to_string(rpcVersion_) + ")";
    return check;
}

LinkOutcome TransmissionClient::addOne(const std::string& link, const AddOptions& options,
                                       const std::stop_token& stop, ConnectionCheck& fault) {
    // Version 16 gets torrent-add without labels, 17 the same form with labels, 18 torrent_add
    // with labels. Below 17 a category is left out and the link is still sent.
    const bool jsonRpc = rpcVersion_ >= kJsonRpcVersion;
    QJsonObject arguments{{"filename", QString::fromStdString(link)}, {"paused", options.paused}};
    if (!options.savePath.empty())
        arguments.insert(jsonRpc ? "download_dir" : "download-dir", QString::fromStdString(options.savePath));
    if (!options.category.empty() && rpcVersion_ >= kAddLabelsVersion)
        arguments.insert("labels", QJsonArray{QString::fromStdString(options.category)});
    // In JSON-RPC 2.0 a request without an id is a notification and gets no reply, so the newer
    // form must carry one.
    QJsonObject message;
    if (jsonRpc)
        message = {{"jsonrpc", "2.0"}, {"method", "torrent_add"}, {"params", arguments}, {"id", 1}};
    else
        message = {{"method", "torrent-add"}, {"arguments", arguments}};
    const std::optional<QJsonObject> reply = call(message, stop, fault);
    if (!reply) return {};

    LinkOutcome outcome;
    if (jsonRpc) {
        // An error object refuses this one link: the reason is kept and fault stays clear, so add
        // goes on with the next link. The errorString detail is preferred to the general message
        // when it is present.
        if (reply->contains("error")) {
            const QJsonObject error = reply->value("error").toObject();
            const std::string detail = utf8Of(error.value("data").toObject().value("errorString"));
            outcome.reason =
                std::string(clientText::kClientSays) +
                clientWords(detail.empty() ? utf8Of(error.value("message")) : detail, config_.secret);
            return outcome;
        }
        const QJsonObject result = reply->value("result").toObject();
        if (result.contains("torrent_added")) outcome.status = AddStatus::Added;
        if (result.contains("torrent_duplicate")) outcome.status = AddStatus::AlreadyThere;
    } else {
        const std::string result = utf8Of(reply->value("result"));
        const QJsonObject answer = reply->value("arguments").toObject();
        if (result != "success") {
            outcome.reason = std::string(clientText::kClientSays) + clientWords(result, config_.secret);
            return outcome;
        }
        if (answer.contains("torrent-added")) outcome.status = AddStatus::Added;
        if (answer.contains("torrent-duplicate")) outcome.status = AddStatus::AlreadyThere;
    }
    // Still Failed here means that the daemon reported no error but named neither an added nor a
    // duplicate torrent, which counts as an unreadable reply and ends the push.
    if (outcome.status == AddStatus::Failed)
        fault = faultCheck(ClientFault::BadReply, clientText::kGarbledReply);
    return outcome;
}

AddReport TransmissionClient::add(std::span<const std::string> links, const AddOptions& options,
                                  std::stop_token stop) {
    AddReport report;
    const std::vector<std::size_t> sendable = linksToSend(links, report);
    if (sendable.empty()) return report;
    if (rpcVersion_ == 0) {
        const ConnectionCheck session = readSession(stop);
        if (!session.ok()) {
            failRemaining(report, session);
            return report;
        }
    }
    for (std::size_t i : sendable) {
        ConnectionCheck fault;
        LinkOutcome outcome = addOne(links[i], options, stop, fault);
        if (!fault.ok()) {
            failRemaining(report, fault);
            return report;
        }
        // i is the index in the caller's links, so outcomes keep that order even when some links
        // were not sendable.
        report.links[i] = std::move(outcome);
    }
    return report;
}

} // namespace pianta
