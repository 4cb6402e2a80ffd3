#pragma once
// Transmission through its RPC: every call a POST of JSON to /transmission/rpc, with the session id the
// daemon hands out in a 409 reply (again after it restarts), optional basic authentication, one
// torrent-add a link (the daemon tells torrent-added or torrent-duplicate). From RPC version 18
// (Transmission 4.1), where session-get announces it, links go in the JSON-RPC 2.0 form (torrent_add).

#include "core/clients/ClientAddress.h"
#include "core/clients/ClientCall.h"
#include "core/clients/DownloadClient.h"

#include <QJsonObject>

#include <string>

namespace pianta {

class TransmissionClient final : public DownloadClient {
  public:
    TransmissionClient(ClientConfig config, ClientAddress address, HttpSender send);

    ClientKind kind() const override { return ClientKind::Transmission; }
    ConnectionCheck testConnection(std::stop_token stop) override;
    AddReport add(std::span<const std::string> links, const AddOptions& options,
                  std::stop_token stop) override;

  private:
    // One call; a 409 takes the new session id and repeats the call once.
    std::optional<QJsonObject> call(const QJsonObject& message, const std::stop_token& stop,
                                    ConnectionCheck& fault);
    // session-get: the version and the RPC version.
    ConnectionCheck readSession(const std::stop_token& stop);
    LinkOutcome addOne(const std::string& link, const AddOptions& options, const std::stop_token& stop,
                       ConnectionCheck& fault);

    ClientConfig config_;
    ClientAddress address_;
    HttpSender send_;
    std::string sessionId_;
    int rpcVersion_ = 0; // 0 until session-get has answered
    std::string version_;
};

} // namespace pianta
