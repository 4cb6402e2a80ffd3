/*
 * Turns an address as typed into the endpoint and origin to call, or into the text of the first
 * problem found. clientAddress() checks the trimmed text, then builds a new URL from scheme, host
 * and port, and EndpointPath() supplies the path that suits the client.
 */
#include "core/clients/ClientAddress.h"

#include "core/clients/ClientTexts.h"

#include <QString>
#include <QUrl>

#include <algorithm>

namespace pianta {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

ClientAddress Problem(const char* problem) {
    ClientAddress address;
    address.problem = problem;
    return address;
}

// path with its path for the kind filled in, without a trailing slash.
QString EndpointPath(ClientKind kind, QString path) {
    // Slashes go first, or the endings tested below would not match "/api/v2/".
    while (path.endsWith('/'))
        path.chop(1);
    switch (kind) {
    case ClientKind::QBittorrent:
        if (path.endsWith("/api/v2")) path.chop(7);
        return path;
    case ClientKind::Transmission:
        if (path.isEmpty()) return "/transmission/rpc";
        // Swaps "/web" for "/rpc" and keeps what a proxy puts in front: "/nas/transmission/web"
        // becomes "/nas/transmission/rpc".
        if (path.endsWith("/transmission/web")) return path.chopped(4) + "/rpc";
        return path;
    case ClientKind::Aria2:
        return path.isEmpty() ? QString("/jsonrpc") : path;
    case ClientKind::Deluge:
        return path.endsWith("/json") ? path : path + "/json";
    case ClientKind::None:
        break;
    }
    return path;
}

} // namespace

ClientAddress clientAddress(ClientKind kind, std::string_view typed) {
    const std::string_view text = Trimmed(typed);
    if (text.empty()) return Problem(clientText::kNoAddress);
    // Compared as unsigned: where char is signed, the bytes of non-ASCII letters would be negative
    // and count as control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        }))
        return Problem(clientText::kAddressMalformed);
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A typed "nas:9091" reads as scheme "nas": it lacks http:// all the same.
    if (scheme != "http" && scheme != "https") return Problem(clientText::kAddressScheme);
    if (!url.isValid() || url.host().isEmpty()) return Problem(clientText::kAddressMalformed);
    if (!url.userName().isEmpty() || !url.password().isEmpty() || text.find('@') != std::string_view::npos)
        return Problem(clientText::kAddressCredentials);
    if (url.hasQuery() || url.hasFragment()) return Problem(clientText::kAddressMalformed);

    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    // port() is -1 when none was typed, which leaves the port out of the origin.
    origin.setPort(url.port());
    ClientAddress address;
    address.origin = origin.toString(QUrl::FullyEncoded).toStdString();
    QUrl endpoint = origin;
    // Read decoded and set decoded, so that escapes in the typed path are not encoded twice.
    endpoint.setPath(EndpointPath(kind, url.path(QUrl::FullyDecoded)), QUrl::DecodedMode);
    address.endpoint = endpoint.toString(QUrl::FullyEncoded).toStdString();
    return address;
}

} // namespace pianta
