#pragma once
// What every adapter shares: the network it calls through, the limits of a reply, how a failed call
// becomes a fault for the user, and JSON in and out.

#include "core/clients/DownloadClient.h"
#include "core/net/HttpClient.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

namespace pianta {

// The network, passed in: httpSend, or a stand-in where a test needs a fault no server gives.
using HttpSender = std::function<HttpResponse(const HttpRequest&, std::stop_token)>;
HttpSender realHttpSender();

struct ClientLimits {
    // A client's reply to these calls is a few KiB (aria2's list of 1,000 downloads is well under 1
    // MiB); a longer one is no reply of theirs and is not read.
    static constexpr std::size_t kMaxReplyBytes = 4u * 1024u * 1024u;
    // The longest text of a client's own shown to the user; an error text is a line.
    static constexpr std::size_t kMaxClientWords = 300;
    // Links added in one call where a client takes several (qBittorrent's urls, aria2's multicall):
    // a push of hundreds still goes in a few calls, each well within the reply and time limits.
    static constexpr std::size_t kLinksPerCall = 100;
};

// A POST of a JSON message to url, its reply within kMaxReplyBytes.
HttpRequest jsonPost(const std::string& url, const QJsonObject& message);

ConnectionCheck faultCheck(ClientFault fault, std::string message);
// The fault of a call that brought no whole HTTP response (!response.arrived).
ConnectionCheck transportFault(const HttpResponse& response);
// The fault of something answering that is not the client of that kind.
ConnectionCheck notThatClient(ClientKind kind);

// A client's own words made safe to show: control characters become blanks, the secret (when given) is
// blotted out, and the text is cut at kMaxClientWords bytes (at a character's start).
std::string clientWords(std::string_view text, std::string_view secret);

// The JSON object a reply body holds; nullopt for anything else (HTML, garbage, an array).
std::optional<QJsonObject> jsonObjectOf(const std::string& body);
std::string jsonText(const QJsonObject& object);
std::string utf8Of(const QJsonValue& value); // a string value as UTF-8; "" for any other value

// A report of links all failed for the same reason.
AddReport failedReport(std::size_t count, const ConnectionCheck& why);
// Fails every link of report still without an outcome (Failed with an empty reason) for why.
void failRemaining(AddReport& report, const ConnectionCheck& why);

// Checks each link: the ones that may be sent keep an empty Failed outcome, the others fail with
// their reason. Returns the indices of the links to send.
std::vector<std::size_t> linksToSend(std::span<const std::string> links, AddReport& report);

} // namespace pianta
