/*
 * Logs in, finds out which torrents are already present and adds the rest in batches, turning
 * replies into a connection fault or per-link outcomes. testConnection logs in each time, add only
 * when no login has succeeded yet. Requests are built by apiRequest and, apart from those of logIn
 * itself, go through call, which renews an ended session. The cookie and Web API version found by
 * logIn are shared state: the cookie goes into later requests, the version decides a field name in
 * add.
 */
#include "core/clients/QBittorrentClient.h"

#include "core/clients/ClientLinks.h"
#include "core/clients/ClientTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <set>

namespace pianta {
namespace {

// The first Web API whose torrents/add takes "stopped" for "paused" (qBittorrent 5.0).
constexpr int kStoppedApiMajor = 2;
constexpr int kStoppedApiMinor = 11;
// A Web API version is a few numbers with dots; anything else is no qBittorrent.
constexpr std::size_t kMaxVersionBytes = 32;

// Percent-encodes the value, so that an & or = inside a magnet link, or the line feeds between
// links, are not read as form syntax: a&b becomes a%26b.
std::string FormValue(std::string_view text) {
    return QUrl::toPercentEncoding(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))
        .toStdString();
}

void AddField(std::string& form, std::string_view name, std::string_view value) {
    if (!form.empty()) form += '&';
    form += name;
    form += '=';
    form += FormValue(value);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

bool IsVersion(std::string_view text) {
    return !text.empty() && text.size() <= kMaxVersionBytes && text.front() >= '0' && text.front() <= '9' &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// "SID=..." from the Set-Cookie headers of a login reply; "" when none names it.
std::string SessionCookieOf(const HttpResponse& response) {
    for (const HttpHeader& header : response.headers) {
        // Names are matched without regard to case. The length test, 10 for set-cookie, skips most
        // others cheaply; compare gives 0 on equality, so non-zero means another header.
        if (header.name.size() != 10 ||
            QString::fromStdString(header.name).compare("set-cookie", Qt::CaseInsensitive))
            continue;
        const std::string_view value = header.value;
        if (!value.starts_with("SID=")) continue;
        // Only the name=value pair is sent back later: "SID=abc; HttpOnly; path=/" yields SID=abc.
        // Without a semicolon find returns npos and the whole value is kept.
        return std::string(value.substr(0, value.find(';')));
    }
    return {};
}

} // namespace

// Compares number by number, since as text 2.8 would sort after 2.11. For 2.8.19 against 2.11 the
// parts are 2 and 8, and 8 >= 11 is false; 2.11.2 gives 2 and 11, which is enough. Further parts
// are ignored. A part that cannot be read stays 0, so an empty version counts as 0.0.
bool webApiAtLeast(std::string_view version, int major, int minor) {
    int parts[2] = {0, 0};
    const char* at = version.data();
    const char* end = version.data() + version.size();
    for (int& part : parts) {
        const auto [next, error] = std::from_chars(at, end, part);
        if (error != std::errc()) break;
        at = next < end && *next == '.' ? next + 1 : end;
    }
    return parts[0] > major || (parts[0] == major && parts[1] >= minor);
}

QBittorrentClient::QBittorrentClient(ClientConfig config, ClientAddress address, HttpSender send)
    : config_(std::move(config)), address_(std::move(address)), send_(std::move(send)) {}

HttpRequest QBittorrentClient::apiRequest(const char* method, std::string_view path, std::string form) const {
    HttpRequest request;
    request.method = method;
    request.url = address_.endpoint + "/api/v2/" + std::string(path);
    request.maxBodyBytes = ClientLimits::kMaxReplyBytes;
    // The Web UI refuses a call whose Referer or Origin names another host than its own.
    request.headers = {"Referer: " + address_.origin + "/", "Origin: " + address_.origin};
    if (request.method != "GET") request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    request.body = std::move(form);
    request.cookie = sessionCookie_;
    return request;
}

// Starts from no session, so the login request carries no old cookie and a failure at any step
// leaves loggedIn_ false. It uses send_ directly because call answers a 403 by running logIn,
// which would recurse.
ConnectionCheck QBittorrentClient::logIn(const std::stop_token& stop) {
    loggedIn_ = false;
    sessionCookie_.clear();
    std::string form;
    AddField(form, "username", config_.userName);
    AddField(form, "password", config_.secret);
    const HttpResponse login = send_(apiRequest("POST", "auth/login", std::move(form)), stop);
    if (!login.arrived) return transportFault(login);
    if (login.status == 403) return faultCheck(ClientFault::Banned, clientText::kBanned);
    // The verdict is in the body: a wrong password also comes with status 200, so the status alone
    // does not tell.
    const std::string_view said = Trimmed(login.body);
    if (login.status == 200 && said == "Fails.")
        return faultCheck(ClientFault::WrongSecret, clientText::kWrongPassword);
    if (login.status != 200 || said != "Ok.") return notThatClient(kind());
    // No cookie: the client lets this address in without a login (its local-host or subnet bypass).
    sessionCookie_ = SessionCookieOf(login);

    const HttpResponse version = send_(apiRequest("GET", "app/webapiVersion"), stop);
    if (!version.arrived) return transportFault(version);
    const std::string_view text = Trimmed(version.body);
    if (!version.ok || !IsVersion(text)) return notThatClient(kind());
    apiVersion_ = text;
    // Set only once the version is known too, because add picks its field name by apiVersion_ and
    // skips logIn while this is true.
    loggedIn_ = true;
    return {};
}

HttpResponse QBittorrentClient::call(const HttpRequest& request, const std::stop_token& stop,
                                     ConnectionCheck& fault) {
    HttpRequest sent = request;
    // The cookie is taken from the member here, and again after a new login, because request holds
    // the one that was current when it was built.
    sent.cookie = sessionCookie_;
    HttpResponse response = send_(sent, stop);
    if (response.status == 403) {
        fault = logIn(stop);
        if (!fault.ok()) return response;
        sent.cookie = sessionCookie_;
        response = send_(sent, stop);
        if (response.status == 403) {
            fault = faultCheck(ClientFault::Forbidden, clientText::kLoginAgainFailed);
            return response;
        }
    }
    // Judges the first reply or, after a new login, the repeated one. A plain success leaves fault
    // untouched, so the caller must pass one that is ok.
    if (!response.arrived)
        fault = transportFault(response);
    else if (response.status == 401)
        fault = faultCheck(ClientFault::Forbidden, clientText::kCsrfRefused);
    else if (!response.ok)
        fault = faultCheck(ClientFault::BadReply, std::string(clientText::kClientError) + response.failure);
    return response;
}

ConnectionCheck QBittorrentClient::testConnection(std::stop_token stop) {
    ConnectionCheck check = logIn(stop);
    if (!check.ok()) return check;
    const HttpResponse version = call(apiRequest("GET", "app/version"), stop, check);
    if (!check.ok()) return check;
    check.version = "qBittorrent " + clientWords(Trimmed(version.body), config_.secret) + " (Web API " +
                    apiVersion_ + ")";
    return check;
}

// Asks in groups of at most kLinksPerCall hashes, joined with |, which bounds the number of hashes
// in one request address. Hashes the client does not have are simply absent from the reply. On a
// fault the list may be partial, so the caller must look at fault before using it.
std::vector<std::string> QBittorrentClient::knownHashes(const std::vector<std::string>& hashes,
                                                        const std::stop_token& stop, ConnectionCheck& fault) {
    std::vector<std::string> known;
    for (std::size_t first = 0; first < hashes.size(); first += ClientLimits::kLinksPerCall) {
        std::string list;
        for (std::size_t i = first; i < std::min(hashes.size(), first + ClientLimits::kLinksPerCall); ++i)
            list += (list.empty() ? "" : "|") + hashes[i];
        const HttpResponse reply = call(apiRequest("GET", "torrents/info?hashes=" + list), stop, fault);
        if (!fault.ok()) return known;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply.body), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray()) {
            fault = faultCheck(ClientFault::BadReply, clientText::kGarbledReply);
            return known;
        }
        // Folded to lower case because add compares the hashes as exact text.
        for (const QJsonValue& torrent : document.array())
            known.push_back(QString(torrent.toObject().value("hash").toString()).toLower().toStdString());
    }
    return known;
}

AddReport QBittorrentClient::add(std::span<const std::string> links, const AddOptions& options,
                                 std::stop_token stop) {
    AddReport report;
    const std::vector<std::size_t> sendable = linksToSend(links, report);
    if (sendable.empty()) return report;
    if (!loggedIn_) {
        const ConnectionCheck login = logIn(stop);
        if (!login.ok()) {
            failRemaining(report, login);
            return report;
        }
    }

    std::vector<std::string> hashes;
    for (std::size_t i : sendable)
        if (std::optional<std::string> hash = magnetInfoHash(links[i])) hashes.push_back(*hash);
    ConnectionCheck fault;
    const std::vector<std::string> known =
        hashes.empty() ? std::vector<std::string>() : knownHashes(hashes, stop, fault);
    if (!fault.ok()) {
        failRemaining(report, fault);
        return report;
    }
    std::set<std::string> present(known.begin(), known.end());
    std::vector<std::size_t> toAdd;
    for (std::size_t i : sendable) {
        const std::optional<std::string> hash = magnetInfoHash(links[i]);
        // insert fails both for a hash the client has and for one seen earlier in this push. Of
        // two links with the same new hash, the first enters the set and is sent, the second is
        // marked AlreadyThere. A link without a hash cannot be compared and is sent regardless.
        if (hash && !present.insert(*hash).second)
            report.links[i].status = AddStatus::AlreadyThere;
        else
            toAdd.push_back(i);
    }

    const char* pausedField =
        webApiAtLeast(apiVersion_, kStoppedApiMajor, kStoppedApiMinor) ? "stopped" : "paused";
    for (std::size_t first = 0; first < toAdd.size(); first += ClientLimits::kLinksPerCall) {
        // The last batch may be short: were the limit 50, 120 links would go as 0 to 49, 50 to 99
        // and 100 to 119.
        const std::size_t last = std::min(toAdd.size(), first + ClientLimits::kLinksPerCall);
        std::string urls;
        for (std::size_t k = first; k < last; ++k)
            urls += (k == first ? "" : "\n") + links[toAdd[k]];
        std::string form;
        AddField(form, "urls", urls);
        AddField(form, pausedField, options.paused ? "true" : "false");
        if (!options.savePath.empty()) AddField(form, "savepath", options.savePath);
        if (!options.category.empty()) AddField(form, "category", options.category);
        const HttpResponse reply = call(apiRequest("POST", "torrents/add", std::move(form)), stop, fault);
        if (!fault.ok()) {
            failRemaining(report, fault);
            return report;
        }
        const std::string_view said = Trimmed(reply.body);
        if (said != "Ok." && said != "Fails.") {
            failRemaining(report, faultCheck(ClientFault::BadReply, clientText::kGarbledReply));
            return report;
        }
        // "Ok." when any of them was added; qBittorrent tells no more. The duplicates are already
        // known, so the others are taken as added.
        for (std::size_t k = first; k < last; ++k) {
            LinkOutcome& outcome = report.links[toAdd[k]];
            // The one answer stands for the whole batch: on "Fails." each link in it is marked
            // failed, and the loop still goes on to the next batch.
            outcome.status = said == "Ok." ? AddStatus::Added : AddStatus::Failed;
            if (said != "Ok.") outcome.reason = clientText::kLinkRefused;
        }
    }
    return report;
}

} // namespace pianta
