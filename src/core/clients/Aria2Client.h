#pragma once
// aria2 through its JSON-RPC interface (aria2c --enable-rpc): the RPC secret as the first parameter of
// each method ("token:SECRET"), several links in one system.multicall. aria2 itself takes a magnet link
// it already has once more, so the downloads it holds are read first, in one multicall too.

#include "core/clients/ClientAddress.h"
#include "core/clients/ClientCall.h"
#include "core/clients/DownloadClient.h"

#include <QJsonArray>
#include <QJsonValue>

#include <string>

namespace pianta {

class Aria2Client final : public DownloadClient {
  public:
    Aria2Client(ClientConfig config, ClientAddress address, HttpSender send);

    ClientKind kind() const override { return ClientKind::Aria2; }
    ConnectionCheck testConnection(std::stop_token stop) override;
    AddReport add(std::span<const std::string> links, const AddOptions& options,
                  std::stop_token stop) override;

  private:
    // One JSON-RPC call; its result, or nullopt with the fault.
    std::optional<QJsonValue> call(const QString& method, QJsonArray params, const std::stop_token& stop,
                                   ConnectionCheck& fault);
    QJsonArray withToken(QJsonArray params) const;
    // The info-hashes and addresses of the downloads aria2 holds (active, waiting, and finished ones).
    std::optional<std::vector<std::string>> heldDownloads(const std::stop_token& stop,
                                                          ConnectionCheck& fault);

    ClientConfig config_;
    ClientAddress address_;
    HttpSender send_;
};

} // namespace pianta
