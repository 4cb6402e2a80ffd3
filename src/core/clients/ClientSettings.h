#pragma once
// The download client as the settings (config.ini's section 下载器) and the keyring give it.

#include "core/clients/DownloadClient.h"
#include "core/config/SettingRules.h"

#include <string>

namespace pianta {

class Settings;

struct ClientChoice {
    ClientConfig config; // its secret is "" here: the caller fills it in from the keyring
    AddOptions options;
    ClientLinkKind link = ClientLinkKind::Magnet; // which link of a release is sent
};

ClientChoice clientChoiceOf(const Settings& settings);

// The keyring entry that holds the secret of a client at an address: one for each kind, address and
// user, so that a change of address never sends one client's password to another.
std::string secretKeyOf(const ClientConfig& config);

} // namespace pianta
