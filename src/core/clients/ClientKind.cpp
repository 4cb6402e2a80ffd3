/*
 * Gives each client kind its fixed name, which secretKeyOf also puts into keyring entries: a
 * changed name loses sight of stored secrets.
 */
#include "core/clients/ClientKind.h"

namespace pianta {

std::string_view clientName(ClientKind kind) {
    switch (kind) {
    case ClientKind::QBittorrent:
        return "qBittorrent";
    case ClientKind::Transmission:
        return "Transmission";
    case ClientKind::Aria2:
        return "aria2";
    case ClientKind::Deluge:
        return "Deluge";
    case ClientKind::None:
        break;
    }
    return "无";
}

} // namespace pianta
