#pragma once
// Deluge through its web interface's JSON-RPC (deluge-web, /json): auth.login with the web password
// (the session cookie), the web interface connected to a daemon (web.connected; if not, the first
// online host of web.get_hosts through web.connect), then core.add_torrent_magnet or
// core.add_torrent_url a link. Replies come gzip-compressed where asked for, and are.

#include "core/clients/ClientAddress.h"
#include "core/clients/ClientCall.h"
#include "core/clients/DownloadClient.h"

#include <QJsonArray>
#include <QJsonValue>

#include <string>

namespace pianta {

class DelugeClient final : public DownloadClient {
  public:
    DelugeClient(ClientConfig config, ClientAddress address, HttpSender send);

    ClientKind kind() const override { return ClientKind::Deluge; }
    ConnectionCheck testConnection(std::stop_token stop) override;
    AddReport add(std::span<const std::string> links, const AddOptions& options,
                  std::stop_token stop) override;

  private:
    struct Reply {
        QJsonValue result;
        QJsonObject error; // empty when the method succeeded
    };
    // One call; nullopt with the fault when no JSON-RPC reply came. A reply saying the session has
    // ended logs in again, once, and repeats the call.
    std::optional<Reply> call(const QString& method, const QJsonArray& params, const std::stop_token& stop,
                              ConnectionCheck& fault);
    std::optional<Reply> callOnce(const QString& method, const QJsonArray& params,
                                  const std::stop_token& stop, ConnectionCheck& fault);
    ConnectionCheck logIn(const std::stop_token& stop);
    // Logs in and sees the web interface connected to a daemon; the daemon's version.
    ConnectionCheck connectDaemon(const std::stop_token& stop);

    ClientConfig config_;
    ClientAddress address_;
    HttpSender send_;
    std::string sessionCookie_;
    bool ready_ = false;
    int nextId_ = 1;
};

} // namespace pianta
