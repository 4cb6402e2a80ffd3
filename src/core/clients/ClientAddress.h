#pragma once
// The address a client's API is called at, from the address as its users write it: the base address of
// qBittorrent's Web UI, Transmission's /transmission/rpc, aria2's /jsonrpc, Deluge's /json.

#include "core/clients/DownloadClient.h"

#include <string>
#include <string_view>

namespace pianta {

struct ClientAddress {
    std::string endpoint;          // the address called ("" when problem is set)
    std::string origin;            // scheme://host[:port] of it, for the headers that name the origin
    const char* problem = nullptr; // why the address cannot be used (ClientTexts.h)
};

// typed, blanks around it allowed, must be an http or https address with a host and nothing secret in
// it (no user name or password: those have fields of their own, and config.ini holds the address);
// no query or fragment. A path the client's users leave out is filled in:
//   qBittorrent   http://nas:8080        -> http://nas:8080 (a trailing / and /api/v2 are dropped)
//   Transmission  http://nas:9091        -> http://nas:9091/transmission/rpc (also for .../transmission/web)
//   aria2         http://127.0.0.1:6800  -> http://127.0.0.1:6800/jsonrpc
//   Deluge        http://nas:8112        -> http://nas:8112/json
ClientAddress clientAddress(ClientKind kind, std::string_view typed);

} // namespace pianta
