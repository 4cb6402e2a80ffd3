#pragma once
// The download clients releases can be sent to.

#include <string_view>

namespace pianta {

enum class ClientKind { None, QBittorrent, Transmission, Aria2, Deluge };

// The name users know the client by ("qBittorrent", "Transmission", "aria2", "Deluge"; "无" for None):
// also its word in config.ini.
std::string_view clientName(ClientKind kind);

} // namespace pianta
