/*
 * Gathers the download client's settings into one ClientChoice, and names the keyring entry under
 * which the secret for such a client is kept.
 */
#include "core/clients/ClientSettings.h"

#include "core/clients/ClientAddress.h"
#include "core/config/Settings.h"

namespace pianta {

ClientChoice clientChoiceOf(const Settings& settings) {
    ClientChoice choice;
    choice.config.kind = settings.value(setting::ClientType);
    choice.config.address = settings.value(setting::ClientAddress);
    choice.config.userName = settings.value(setting::ClientUserName);
    choice.options.savePath = settings.value(setting::ClientSavePath);
    choice.options.category = settings.value(setting::ClientCategory);
    choice.options.paused = settings.value(setting::ClientStartPaused);
    choice.link = settings.value(setting::ClientLinkKind);
    return choice;
}

std::string secretKeyOf(const ClientConfig& config) {
    const ClientAddress address = clientAddress(config.kind, config.address);
    // The parsed endpoint is preferred, so spellings of an address that parse to the same endpoint
    // share one entry; an address that does not parse still gets a key, from the text as written.
    const std::string where = address.problem ? config.address : address.endpoint;
    return std::string(clientName(config.kind)) + " " + config.userName + "@" + where;
}

} // namespace pianta
