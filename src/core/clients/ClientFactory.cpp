/*
 * Turns the user's settings into an adapter behind the DownloadClient interface, or into a text
 * that says why there is none. The kind is checked before the address, which is parsed once here
 * and moved into the adapter, so an adapter is built only from an address that parsed without a
 * problem.
 */
#include "core/clients/ClientFactory.h"

#include "core/clients/Aria2Client.h"
#include "core/clients/ClientAddress.h"
#include "core/clients/ClientTexts.h"
#include "core/clients/DelugeClient.h"
#include "core/clients/QBittorrentClient.h"
#include "core/clients/TransmissionClient.h"

namespace pianta {

MadeClient makeDownloadClient(const ClientConfig& config, HttpSender send) {
    MadeClient made;
    if (config.kind == ClientKind::None) {
        made.problem = clientText::kNoClient;
        return made;
    }
    ClientAddress address = clientAddress(config.kind, config.address);
    if (address.problem) {
        made.problem = address.problem;
        return made;
    }
    switch (config.kind) {
    case ClientKind::QBittorrent:
        made.client = std::make_unique<QBittorrentClient>(config, std::move(address), std::move(send));
        break;
    case ClientKind::Transmission:
        made.client = std::make_unique<TransmissionClient>(config, std::move(address), std::move(send));
        break;
    case ClientKind::Aria2:
        made.client = std::make_unique<Aria2Client>(config, std::move(address), std::move(send));
        break;
    case ClientKind::Deluge:
        made.client = std::make_unique<DelugeClient>(config, std::move(address), std::move(send));
        break;
    // Already answered at the top; the label keeps the switch complete without a default, so
    // compilers that warn about unhandled enumerators can point here when a kind is added.
    case ClientKind::None:
        break;
    }
    return made;
}

} // namespace pianta
