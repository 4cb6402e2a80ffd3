#pragma once
// A download client the user sends releases to: qBittorrent, Transmission, aria2 or Deluge, each reached
// through its own HTTP API. One small adapter each behind this interface (makeDownloadClient makes
// them from the settings); the calls block, so they run on a worker thread (ClientTasks.h).
//
//   std::unique_ptr<DownloadClient> client = makeDownloadClient(config);
//   const ConnectionCheck check = client->testConnection(stop);   // "qBittorrent v4.5.2", or why not
//   const AddReport report = client->add(links, options, stop);     // one outcome per link, in order
//
// Every failure is told in Chinese words for the user (ClientTexts.h), never with the password or
// token in it; no call is repeated without bound (a login again once, a new session id once).

#include "core/clients/ClientKind.h"

#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pianta {

// What a client is reached with. secret is the password (qBittorrent, Transmission, Deluge) or the RPC
// token (aria2); it comes from the keyring or from the user, never from config.ini.
struct ClientConfig {
    ClientKind kind = ClientKind::None;
    std::string address; // as the user wrote it, e.g. "http://nas:9091/transmission/rpc"
    std::string userName;
    std::string secret;
};

// How links are added.
struct AddOptions {
    std::string savePath; // "" for the client's own default
    std::string category; // qBittorrent's category, Transmission's label; "" for none
    bool paused = false;  // added without starting
};

// What went wrong with the client as a whole.
enum class ClientFault {
    None,
    BadAddress,    // the address is not one this program sends to (not http(s), a password in it, ...)
    Unreachable,   // nothing answers there: refused, timed out, no such host
    WrongSecret,   // wrong user name, password or token
    Banned,        // the client has banned this address after failed logins (qBittorrent)
    Forbidden,     // the client refuses this address (Transmission's whitelist, qBittorrent's CSRF check)
    NotThatClient, // something answers, but not a client of the chosen kind
    NoDaemon,      // Deluge's web interface is connected to no daemon and none can be connected
    BadReply,      // a reply past its limit or unreadable, or one the client should not send
    Cancelled,     // the call was stopped
};

struct ConnectionCheck {
    ClientFault fault = ClientFault::None;
    std::string version; // e.g. "qBittorrent v4.5.2 (Web API 2.8.19)", when fault is None
    std::string message; // why not, for the user; "" when fault is None
    bool ok() const { return fault == ClientFault::None; }
};

enum class AddStatus {
    Added,
    AlreadyThere, // the client already has this release: never a failure
    Failed,
};

struct LinkOutcome {
    AddStatus status = AddStatus::Failed;
    std::string reason; // for Failed, for the user
};

struct AddReport {
    // Set when the client as a whole failed (nothing after that point was added); each link not
    // added then carries the same reason.
    ConnectionCheck connection;
    std::vector<LinkOutcome> links; // one for each link given, in the same order
};

class DownloadClient {
  public:
    virtual ~DownloadClient() = default;

    virtual ClientKind kind() const = 0;
    // Logs in where the client needs it and asks for its version.
    virtual ConnectionCheck testConnection(std::stop_token stop) = 0;
    // Sends the links (magnet links or http(s) addresses of .torrent files), as few calls and one
    // login for all of them where the client allows.
    virtual AddReport add(std::span<const std::string> links, const AddOptions& options,
                          std::stop_token stop) = 0;
};

} // namespace pianta
