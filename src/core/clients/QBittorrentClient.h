#pragma once
// qBittorrent through its Web API v2 (qBittorrent 4.1 and later): a login that gives the SID cookie,
// every call with the Referer and Origin of the Web UI's own address (its cross-site check), links
// added many at once (urls, one a line), duplicates found beforehand by their info-hash.

#include "core/clients/ClientAddress.h"
#include "core/clients/ClientCall.h"
#include "core/clients/DownloadClient.h"

#include <string>

namespace pianta {

class QBittorrentClient final : public DownloadClient {
  public:
    QBittorrentClient(ClientConfig config, ClientAddress address, HttpSender send);

    ClientKind kind() const override { return ClientKind::QBittorrent; }
    ConnectionCheck testConnection(std::stop_token stop) override;
    AddReport add(std::span<const std::string> links, const AddOptions& options,
                  std::stop_token stop) override;

  private:
    ConnectionCheck logIn(const std::stop_token& stop);
    // One call in the session. A 403 means the session has ended: log in again, once, and repeat.
    HttpResponse call(const HttpRequest& request, const std::stop_token& stop, ConnectionCheck& fault);
    HttpRequest apiRequest(const char* method, std::string_view path, std::string form = {}) const;
    // Which of hashes the client has already.
    std::vector<std::string> knownHashes(const std::vector<std::string>& hashes, const std::stop_token& stop,
                                         ConnectionCheck& fault);

    ClientConfig config_;
    ClientAddress address_;
    HttpSender send_;
    bool loggedIn_ = false;
    std::string sessionCookie_; // "SID=..."; "" when the client needs no login from here
    std::string apiVersion_;    // e.g. "2.8.19"
};

// Whether Web API version text is at least major.minor (e.g. "2.11.2" for 2.11).
bool webApiAtLeast(std::string_view version, int major, int minor);

} // namespace pianta
