/*
 * Shared steps of the calls to download clients: building a JSON request, sorting failures into
 * faults, reading replies and filling reports. Faults travel as a ConnectionCheck, and
 * failedReport() and failRemaining() copy its message to the links it affects. The JSON readers
 * give nullopt or an empty string for content of the wrong type, so callers test the result
 * instead of catching errors.
 */
#include "core/clients/ClientCall.h"

#include "core/clients/ClientLinks.h"
#include "core/clients/ClientTexts.h"
#include "core/net/FetchTexts.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace pianta {

HttpSender realHttpSender() {
    return
        [](const HttpRequest& request, std::stop_token stop) { return httpSend(request, std::move(stop)); };
}

HttpRequest jsonPost(const std::string& url, const QJsonObject& message) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {"Content-Type: application/json"};
    request.body = jsonText(message);
    request.maxBodyBytes = ClientLimits::kMaxReplyBytes;
    return request;
}

ConnectionCheck faultCheck(ClientFault fault, std::string message) {
    ConnectionCheck check;
    check.fault = fault;
    check.message = std::move(message);
    return check;
}

// Failures are told apart by their text, so the constants in FetchTexts.h must stay distinct. The
// redirect text is matched by its start only, as more may follow it. What matches none of the
// groups counts as unreachable.
ConnectionCheck transportFault(const HttpResponse& response) {
    const std::string& failure = response.failure;
    if (failure == fetchText::kCancelled) return faultCheck(ClientFault::Cancelled, clientText::kCancelled);
    if (failure.starts_with(fetchText::kRedirectElsewhere))
        return faultCheck(ClientFault::BadAddress, failure);
    if (failure == fetchText::kUnsupportedScheme || failure == fetchText::kMalformedAddress)
        return faultCheck(ClientFault::BadAddress, failure);
    for (const char* unreadable :
         {fetchText::kReplyTooLong, fetchText::kHeadersTooLong, fetchText::kUnaskedEncoding,
          fetchText::kUnreadableAnswer, fetchText::kOutOfMemory})
        if (failure == unreadable)
            return faultCheck(ClientFault::BadReply, std::string(clientText::kClientError) + failure);
    return faultCheck(ClientFault::Unreachable, std::string(clientText::kUnreachable) + failure);
}

ConnectionCheck notThatClient(ClientKind kind) {
    return faultCheck(ClientFault::NotThatClient,
                      std::string(clientText::kNotThatClient) + std::string(clientName(kind)));
}

std::string clientWords(std::string_view text, std::string_view secret) {
    std::string words(text);
    if (!secret.empty())
        for (std::size_t at = words.find(secret); at != std::string::npos; at = words.find(secret, at))
            words.replace(at, secret.size(), "***");
    // Comes after the masking: a secret with a control character in it would no longer be found
    // once that is a blank. The cut below waits for the same reason, as it could leave half a
    // secret.
    for (char& c : words) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    if (words.size() > ClientLimits::kMaxClientWords) {
        std::size_t cut = ClientLimits::kMaxClientWords;
        // Steps back while the first byte to be dropped is a UTF-8 continuation byte, so no
        // character is split. If the limit falls on the third byte of a three-byte character, cut
        // moves back two and the character goes whole. The ellipsis comes on top of the limit.
        while (cut > 0 && (static_cast<unsigned char>(words[cut]) & 0xC0) == 0x80)
            --cut;
        words.resize(cut);
        words += "…";
    }
    return words;
}

std::optional<QJsonObject> jsonObjectOf(const std::string& body) {
    QJsonParseError error{};
    // fromRawData() does not copy, so body has to stay unchanged until the parse is done. An empty
    // body is a parse error and gives nullopt.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

std::string jsonText(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

std::string utf8Of(const QJsonValue& value) {
    return value.isString() ? value.toString().toStdString() : std::string();
}

// Makes one entry for each of the count links, so the report still lines up with the caller's
// list.
AddReport failedReport(std::size_t count, const ConnectionCheck& why) {
    AddReport report;
    report.connection = why;
    report.links.assign(count, LinkOutcome{AddStatus::Failed, why.message});
    return report;
}

// A link that was added, found already there or refused with a reason of its own keeps that
// outcome.
void failRemaining(AddReport& report, const ConnectionCheck& why) {
    report.connection = why;
    for (LinkOutcome& outcome : report.links)
        if (outcome.status == AddStatus::Failed && outcome.reason.empty()) outcome.reason = why.message;
}

// Resets report.links to one entry per link and returns the indices of the usable ones. With the
// second of three links refused, it returns 0 and 2, and entry 1 holds the reason.
std::vector<std::size_t> linksToSend(std::span<const std::string> links, AddReport& report) {
    report.links.assign(links.size(), LinkOutcome{});
    std::vector<std::size_t> sendable;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const LinkCheck check = checkLink(links[i]);
        if (check.kind)
            sendable.push_back(i);
        else
            report.links[i].reason = check.problem;
    }
    return sendable;
}

} // namespace pianta
