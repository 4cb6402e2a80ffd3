/*
 * Adds links to Deluge through JSON-RPC calls to one endpoint. callOnce sends a single request and
 * keeps the session cookie; call wraps it with one new login when the session has run out.
 * connectDaemon logs in, makes sure a daemon stands behind the web interface and sets ready_,
 * which lets a later add skip that work. add then asks which torrents are held and sends the links
 * one by one. The cookie, ready_ and nextId_ change without a lock here, so calls on one object
 * must not overlap; ClientSession sees to that.
 */
#include "core/clients/DelugeClient.h"

#include "core/clients/ClientLinks.h"
#include "core/clients/ClientTexts.h"

#include <QJsonObject>

#include <set>

namespace pianta {
namespace {

// The error code deluge-web answers a call with when its session is not (or no longer) logged in.
constexpr int kNotAuthenticated = 1;
// Hosts of the web interface's list asked for their status; a desktop user has one or two.
constexpr qsizetype kMaxHostsTried = 10;
// What Deluge's error text says of a torrent it has already.
constexpr const char* kAlreadyInSession = "already in session";
// Where Deluge's error text names the error itself, after its traceback.
constexpr const char* kErrorClassEnd = "'>: ";

std::string SessionCookieOf(const HttpResponse& response) {
    for (const HttpHeader& header : response.headers) {
        if (QString::fromStdString(header.name).compare("set-cookie", Qt::CaseInsensitive) != 0) continue;
        // Name and value stay together, ready to go back as the request's cookie, while attributes
        // are cut off: "_session_id=ab12; Path=/json" gives "_session_id=ab12".
        if (header.value.starts_with("_session_id=")) return header.value.substr(0, header.value.find(';'));
    }
    return {};
}

// The readable part of a Deluge error message: the text after the error's class name, without the
// traceback around it.
std::string ErrorWords(const QJsonObject& error) {
    std::string text = utf8Of(error.value("message"));
    // 4 is the length of kErrorClassEnd. "[... <class 'X'>: Bad torrent\n]" becomes "Bad torrent"
    // once the loop below has trimmed the end; a text without the marker is kept from its start.
    if (const std::size_t at = text.find(kErrorClassEnd); at != std::string::npos) text = text.substr(at + 4);
    while (!text.empty() && (text.back() == '\n' || text.back() == ']' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

DelugeClient::DelugeClient(ClientConfig config, ClientAddress address, HttpSender send)
    : config_(std::move(config)), address_(std::move(address)), send_(std::move(send)) {}

std::optional<DelugeClient::Reply> DelugeClient::callOnce(const QString& method, const QJsonArray& params,
                                                          const std::stop_token& stop,
                                                          ConnectionCheck& fault) {
    HttpRequest request =
        jsonPost(address_.endpoint, {{"method", method}, {"params", params}, {"id", nextId_++}});
    request.headers.push_back("Accept: application/json");
    request.cookie = sessionCookie_;
    request.acceptGzip = true;
    const HttpResponse response = send_(request, stop);
    if (!response.arrived) {
        fault = transportFault(response);
        return std::nullopt;
    }
    const std::optional<QJsonObject> reply = jsonObjectOf(response.body);
    // Both keys must be there, though either may be null: a success carries a null error, which
    // toObject turns into the empty object that marks success in Reply.
    if (!response.ok || !reply || !reply->contains("result") || !reply->contains("error")) {
        fault =
            response.ok || response.status == 404
                ? notThatClient(kind())
                : faultCheck(ClientFault::BadReply, std::string(clientText::kClientError) + response.failure);
        return std::nullopt;
    }
    // Taken from any accepted reply, not just the login's, so a session id renewed on the way is
    // used from the next call on.
    if (std::string cookie = SessionCookieOf(response); !cookie.empty()) sessionCookie_ = std::move(cookie);
    return Reply{reply->value("result"), reply->value("error").toObject()};
}

std::optional<DelugeClient::Reply> DelugeClient::call(const QString& method, const QJsonArray& params,
                                                      const std::stop_token& stop, ConnectionCheck& fault) {
    std::optional<Reply> reply = callOnce(method, params, stop, fault);
    // A missing code reads as 0, so neither a success nor an error without a code starts a login.
    if (reply && reply->error.value("code").toInt() == kNotAuthenticated) {
        // Stays false even when the new login works, so the next add checks the daemon connection
        // again. logIn uses callOnce, not call, which keeps a refused login from leading back
        // here.
        ready_ = false;
        fault = logIn(stop);
        if (!fault.ok()) return std::nullopt;
        reply = callOnce(method, params, stop, fault);
        if (reply && reply->error.value("code").toInt() == kNotAuthenticated) {
            fault = faultCheck(ClientFault::Forbidden, clientText::kLoginAgainFailed);
            return std::nullopt;
        }
    }
    return reply;
}

ConnectionCheck DelugeClient::logIn(const std::stop_token& stop) {
    // The login goes out without the old session's cookie; the reply brings the new one.
    sessionCookie_.clear();
    ConnectionCheck fault;
    const std::optional<Reply> reply =
        callOnce("auth.login", QJsonArray{QString::fromStdString(config_.secret)}, stop, fault);
    if (!reply) return fault;
    // The answer to a login is a plain true or false, false meaning a wrong password; anything
    // else is not taken for Deluge.
    if (!reply->result.isBool() || !reply->error.isEmpty()) return notThatClient(kind());
    if (!reply->result.toBool()) return faultCheck(ClientFault::WrongSecret, clientText::kWrongPassword);
    return {};
}

ConnectionCheck DelugeClient::connectDaemon(const std::stop_token& stop) {
    ready_ = false;
    ConnectionCheck fault = logIn(stop);
    if (!fault.ok()) return fault;
    std::optional<Reply> connected = call("web.connected", {}, stop, fault);
    if (!connected) return fault;
    if (!connected->result.isBool()) return notThatClient(kind());

    std::optional<Reply> hosts = call("web.get_hosts", {}, stop, fault);
    if (!hosts) return fault;
    const QJsonArray list = hosts->result.toArray();
    // The connected host's version, or the first online host, connected to now.
    std::string onlineHost;
    std::string onlineVersion;
    for (qsizetype i = 0; i < std::min(list.size(), kMaxHostsTried); ++i) {
        // QJsonArray::at gives an undefined value past the end, so an entry of an unexpected shape
        // yields an empty id rather than a crash.
        const QString id = list.at(i).toArray().at(0).toString();
        const std::optional<Reply> status = call("web.get_host_status", QJsonArray{id}, stop, fault);
        if (!status) return fault;
        const QJsonArray fields = status->result.toArray();
        const QString state = fields.at(1).toString();
        const std::string version = clientWords(utf8Of(fields.at(2)), config_.secret);
        // Both must agree: the host's own state and the earlier web.connected. fault is still None
        // here, so it serves as the successful result and only needs the version.
        if (state == "Connected" && connected->result.toBool()) {
            ready_ = true;
            fault.version = "Deluge " + version;
            return fault;
        }
        // The first online host is just remembered, since a later one in the list may prove to be
        // connected already.
        if (state == "Online" && onlineHost.empty()) {
            onlineHost = id.toStdString();
            onlineVersion = version;
        }
    }
    if (connected->result.toBool()) { // connected, though no host of the list says so
        ready_ = true;
        fault.version = "Deluge";
        return fault;
    }
    if (onlineHost.empty()) return faultCheck(ClientFault::NoDaemon, clientText::kNoDaemon);
    const std::optional<Reply> connect =
        call("web.connect", QJsonArray{QString::fromStdString(onlineHost)}, stop, fault);
    if (!connect) return fault;
    // The reply to web.connect is not examined for an error; this second question decides whether
    // a daemon is now connected.
    connected = call("web.connected", {}, stop, fault);
    if (!connected) return fault;
    if (!connected->result.toBool()) return faultCheck(ClientFault::NoDaemon, clientText::kNoDaemon);
    ready_ = true;
    fault.version = "Deluge " + onlineVersion;
    return fault;
}

ConnectionCheck DelugeClient::testConnection(std::stop_token stop) {
    // Goes through the login and the daemon check even when ready_ is set, so the result tells the
    // present state.
    return connectDaemon(stop);
}

AddReport DelugeClient::add(std::span<const std::string> links, const AddOptions& options,
                            std::stop_token stop) {
    AddReport report;
    const std::vector<std::size_t> sendable = linksToSend(links, report);
    // With no link fit to send, the report already holds the reasons and no request is made.
    if (sendable.empty()) return report;
    ConnectionCheck fault;
    if (!ready_) fault = connectDaemon(stop);
    if (!fault.ok()) {
        failRemaining(report, fault);
        return report;
    }

    // The ids (info-hashes) of every torrent the daemon holds. Asking for the status of the links' own
    // ids instead would hang Debian 12's Deluge 2.0.3 when none is known: its warning about them fails
    // under Python 3.11 and the answer never comes.
    std::set<std::string> present;
    const std::optional<Reply> known = call("core.get_session_state", {}, stop, fault);
    if (!known || !known->error.isEmpty() || !known->result.isArray()) {
        failRemaining(report,
                      fault.ok() ? faultCheck(ClientFault::BadReply, clientText::kGarbledReply) : fault);
        return report;
    }
    for (const QJsonValue& id : known->result.toArray())
        present.insert(id.toString().toLower().toStdString());

    QJsonObject addOptions{{"add_paused", options.paused}};
    // The key is left out for an empty path, so that Deluge's own default folder applies.
    if (!options.savePath.empty())
        addOptions.insert("download_location", QString::fromStdString(options.savePath));
    for (std::size_t i : sendable) {
        const std::optional<std::string> hash = magnetInfoHash(links[i]);
        // insert tests and records in one step: a hash the daemon holds, or one met earlier in
        // links, gets AlreadyThere without a call. A link with no readable hash, such as a torrent
        // address, skips the test and is sent.
        if (hash && !present.insert(*hash).second) {
            report.links[i].status = AddStatus::AlreadyThere;
            continue;
        }
        const bool magnet = checkLink(links[i]).kind == LinkKind::Magnet;
        QJsonArray params{QString::fromStdString(links[i]), addOptions};
        const std::optional<Reply> reply =
            call(magnet ? "core.add_torrent_magnet" : "core.add_torrent_url", params, stop, fault);
        if (!reply) {
            // Links dealt with so far keep their outcomes; this one and those not yet reached,
            // still Failed with an empty reason, get the fault.
            failRemaining(report, fault);
            return report;
        }
        LinkOutcome& outcome = report.links[i];
        const std::string said = ErrorWords(reply->error);
        // Success is a string result with no error. For a torrent address the hash was not known
        // beforehand, so a duplicate shows up only in the error's words, which the next branch
        // looks for.
        if (reply->error.isEmpty() && reply->result.isString())
            outcome.status = AddStatus::Added;
        else if (said.find(kAlreadyInSession) != std::string::npos)
            outcome.status = AddStatus::AlreadyThere;
        else
            outcome.reason = said.empty()
                                 ? std::string(clientText::kLinkRefused)
                                 : std::string(clientText::kClientSays) + clientWords(said, config_.secret);
    }
    return report;
}

} // namespace pianta
