/*
 * Sends links to aria2 and tests the connection to it. Each request goes through call(), which
 * either returns the JSON-RPC result or fills a ConnectionCheck with the fault. add() works in a
 * fixed order: sort out unusable links, read what aria2 holds, mark duplicates, then send the rest
 * in batches. Links are passed between these steps as indices into the caller's list, so each
 * outcome lands at the position of its link in the report.
 */
#include "core/clients/Aria2Client.h"

#include "core/clients/ClientLinks.h"
#include "core/clients/ClientTexts.h"

#include <QJsonObject>

#include <algorithm>
#include <set>

namespace pianta {
namespace {

// The waiting and finished downloads read for duplicates: aria2 keeps 1,000 finished ones by default
// (--max-download-result), and a queue longer than that is not a desktop user's.
constexpr int kHeldListed = 1000;
// The code aria2 answers a wrong or missing secret with; its message is "Unauthorized".
constexpr int kUnauthorizedCode = 1;

// Both must match, so an error with the same code but another message is still reported in aria2's
// own words. An empty object gives code 0 and is no match.
bool IsUnauthorized(const QJsonObject& error) {
    return error.value("code").toInt() == kUnauthorizedCode &&
           error.value("message").toString() == "Unauthorized";
}

} // namespace

Aria2Client::Aria2Client(ClientConfig config, ClientAddress address, HttpSender send)
    : config_(std::move(config)), address_(std::move(address)), send_(std::move(send)) {}

// For system.multicall the token belongs in the params of each inner method, not in those of the
// multicall itself, so callers wrap each entry. Without a secret the params stay as they are.
QJsonArray Aria2Client::withToken(QJsonArray params) const {
    if (!config_.secret.empty()) params.prepend(QString::fromStdString("token:" + config_.secret));
    return params;
}

// fault is written only on failure and otherwise left as it was, so a caller that tests it
// afterwards must pass one that starts out ok.
std::optional<QJsonValue> Aria2Client::call(const QString& method, QJsonArray params,
                                            const std::stop_token& stop, ConnectionCheck& fault) {
    const HttpRequest request = jsonPost(
        address_.endpoint, {{"jsonrpc", "2.0"}, {"id", "pianta"}, {"method", method}, {"params", params}});
    const HttpResponse response = send_(request, stop);
    if (!response.arrived) {
        fault = transportFault(response);
        return std::nullopt;
    }
    // aria2 answers a failed method with 400 and a JSON-RPC error; anything without one is not aria2.
    const std::optional<QJsonObject> reply = jsonObjectOf(response.body);
    if (!reply || reply->value("jsonrpc").toString() != "2.0") {
        fault = notThatClient(kind());
        return std::nullopt;
    }
    if (reply->contains("error")) {
        const QJsonObject error = reply->value("error").toObject();
        // Text from aria2 goes through clientWords() with the secret, because an error message may
        // quote the request back.
        fault = IsUnauthorized(error)
                    ? faultCheck(ClientFault::WrongSecret, clientText::kWrongToken)
                    : faultCheck(ClientFault::BadReply,
                                 std::string(clientText::kClientSays) +
                                     clientWords(utf8Of(error.value("message")), config_.secret));
        return std::nullopt;
    }
    // A reply without "result" yields an undefined value, not nullopt; callers read it as an empty
    // object or array.
    return reply->value("result");
}

// The version is asked for with the token, so a wrong secret shows up here too and not only when
// links are added. A reply without a version string counts as another program.
ConnectionCheck Aria2Client::testConnection(std::stop_token stop) {
    ConnectionCheck check;
    const std::optional<QJsonValue> result = call("aria2.getVersion", withToken({}), stop, check);
    if (!result) return check;
    const std::string version = utf8Of(result->toObject().value("version"));
    if (version.empty()) return notThatClient(kind());
    check.version = "aria2 " + clientWords(version, config_.secret);
    return check;
}

// Hashes and addresses go into one flat list, since add() compares a link by its info-hash or,
// lacking one, by its full text. Repeats in the list do no harm: add() puts it into a set.
std::optional<std::vector<std::string>> Aria2Client::heldDownloads(const std::stop_token& stop,
                                                                   ConnectionCheck& fault) {
    const QJsonArray keys{"infoHash", "status", "files"};
    const auto entry = [](const char* method, QJsonArray params) {
        return QJsonObject{{"methodName", method}, {"params", params}};
    };
    const QJsonArray calls{entry("aria2.tellActive", withToken({keys})),
                           entry("aria2.tellWaiting", withToken({0, kHeldListed, keys})),
                           entry("aria2.tellStopped", withToken({0, kHeldListed, keys}))};
    const std::optional<QJsonValue> result = call("system.multicall", {calls}, stop, fault);
    if (!result) return std::nullopt;
    std::vector<std::string> held;
    for (const QJsonValue& answer : result->toArray()) {
        // One failed method gives up the whole list, since with a partial one add() would send
        // links aria2 already has.
        if (answer.isObject()) { // a failed method of the multicall
            const QJsonObject error = answer.toObject();
            fault = IsUnauthorized(error) ? faultCheck(ClientFault::WrongSecret, clientText::kWrongToken)
                                          : faultCheck(ClientFault::BadReply, clientText::kGarbledReply);
            return std::nullopt;
        }
        // A multicall wraps the result of each method that succeeded in an array of one, hence
        // at(0) before the downloads themselves.
        for (const QJsonValue& download : answer.toArray().at(0).toArray()) {
            const QJsonObject fields = download.toObject();
            // Downloads that ended in an error or were removed are not held any more.
            const QString status = fields.value("status").toString();
            if (status == "error" || status == "removed") continue;
            // Downloads that are not BitTorrent have no info-hash and are recognised by their
            // addresses below.
            if (const std::string hash = utf8Of(fields.value("infoHash")); !hash.empty())
                held.push_back(hash);
            for (const QJsonValue& file : fields.value("files").toArray())
                for (const QJsonValue& uri : file.toObject().value("uris").toArray())
                    held.push_back(utf8Of(uri.toObject().value("uri")));
        }
    }
    return held;
}

// With no usable link it returns before anything is sent. A fault in reading the held downloads
// fails the links still without an outcome, and nothing is added.
AddReport Aria2Client::add(std::span<const std::string> links, const AddOptions& options,
                           std::stop_token stop) {
    AddReport report;
    const std::vector<std::size_t> sendable = linksToSend(links, report);
    if (sendable.empty()) return report;
    ConnectionCheck fault;
    const std::optional<std::vector<std::string>> held = heldDownloads(stop, fault);
    if (!held) {
        failRemaining(report, fault);
        return report;
    }
    std::set<std::string> present(held->begin(), held->end());
    std::vector<std::size_t> toAdd;
    // The set takes each accepted key as well, so a link repeated within the list is caught like
    // one aria2 holds. For links A, A, B with B held, the first A is sent, and the second A and B
    // are reported as already there.
    for (std::size_t i : sendable) {
        const std::string key = magnetInfoHash(links[i]).value_or(links[i]);
        if (!present.insert(key).second)
            report.links[i].status = AddStatus::AlreadyThere;
        else
            toAdd.push_back(i);
    }

    // aria2 takes option values as strings, so pause is "true" or "false" and not a JSON boolean.
    // Without a save path "dir" is left out, and aria2 uses its own folder.
    QJsonObject addOptions{{"pause", options.paused ? "true" : "false"}};
    if (!options.savePath.empty()) addOptions.insert("dir", QString::fromStdString(options.savePath));
    // Batches are half-open ranges [first, last) over toAdd. Were the limit 50, 120 links would go
    // as 0 to 49, 50 to 99 and 100 to 119.
    for (std::size_t first = 0; first < toAdd.size(); first += ClientLimits::kLinksPerCall) {
        const std::size_t last = std::min(toAdd.size(), first + ClientLimits::kLinksPerCall);
        QJsonArray calls;
        for (std::size_t k = first; k < last; ++k)
            calls.append(QJsonObject{
                {"methodName", "aria2.addUri"},
                {"params", withToken({QJsonArray{QString::fromStdString(links[toAdd[k]])}, addOptions})}});
        const std::optional<QJsonValue> result = call("system.multicall", {calls}, stop, fault);
        const QJsonArray answers = result ? result->toArray() : QJsonArray();
        // Answers are matched to links by position alone, so a different count makes the whole
        // batch unreadable.
        if (result && answers.size() != static_cast<qsizetype>(last - first))
            fault = faultCheck(ClientFault::BadReply, clientText::kGarbledReply);
        // Ends at the first failed batch. Links added by earlier batches keep their status;
        // failRemaining() touches only those without an outcome.
        if (!fault.ok()) {
            failRemaining(report, fault);
            return report;
        }
        for (std::size_t k = first; k < last; ++k) {
            const QJsonValue answer = answers.at(static_cast<qsizetype>(k - first));
            LinkOutcome& outcome = report.links[toAdd[k]];
            // An added link is answered with an array holding its download id, a refused one with
            // an error object. The branches below set only the reason and leave the status
            // linksToSend() gave it.
            if (answer.isArray() && answer.toArray().at(0).isString()) {
                outcome.status = AddStatus::Added;
            } else if (IsUnauthorized(answer.toObject())) {
                outcome.reason = clientText::kWrongToken;
            } else {
                // An answer that is neither form reads as an empty object, so it ends in the
                // general refusal text.
                const std::string said = utf8Of(answer.toObject().value("message"));
                outcome.reason =
                    said.empty() ? std::string(clientText::kLinkRefused)
                                 : std::string(clientText::kClientSays) + clientWords(said, config_.secret);
            }
        }
    }
    return report;
}

} // namespace pianta
