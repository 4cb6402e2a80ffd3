/*
 * Keeps one client session for the pushes to share. reach() answers from the kept session when
 * there is one; otherwise it checks the settings, asks the keyring for the secret, makes the
 * client and keeps the result. A changed client setting, or reset(), drops what is kept and raises
 * a counter, by which a keyring answer asked for earlier is known to be out of date.
 */
#include "browse/bulk/ClientConnection.h"

#include "core/config/Settings.h"
#include "core/secrets/ClientSecrets.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace pianta {

bool isClientSetting(SettingId id) {
    constexpr SettingId kClientSettings[] = {
        SettingId::ClientType,     SettingId::ClientAddress,  SettingId::ClientUserName,
        SettingId::ClientSavePath, SettingId::ClientCategory, SettingId::ClientStartPaused,
        SettingId::ClientLinkKind,
    };
    return std::find(std::begin(kClientSettings), std::end(kClientSettings), id) != std::end(kClientSettings);
}

ClientConnection::ClientConnection(Settings& settings, ClientSecrets& secrets, ClientMaker make,
                                   QObject* parent)
    : QObject(parent), settings_(settings), secrets_(secrets), make_(std::move(make)) {
    connect(&settings_, &Settings::changed, this, &ClientConnection::settingChanged);
}

ClientChoice ClientConnection::choice() const {
    return clientChoiceOf(settings_);
}

std::string ClientConnection::problem() const {
    // The adapter is made without a secret only to check the kind and the address: nothing is sent.
    return makeDownloadClient(choice().config).problem;
}

void ClientConnection::reach(QObject* context, std::function<void(ClientReach)> done) {
    if (made_.session) return done(made_);
    ClientChoice chosen = choice();
    // Checked before the keyring is asked, so an unusable choice is answered at once and nothing
    // is kept in made_.
    if (std::string problem = makeDownloadClient(chosen.config).problem; !problem.empty()) {
        ClientReach none;
        none.choice = std::move(chosen);
        none.problem = std::move(problem);
        return done(std::move(none));
    }
    const unsigned asked = resets_;
    QPointer<QObject> receiver(context);
    secrets_.find(secretKeyOf(chosen.config), this,
                  [this, asked, receiver, chosen, done = std::move(done)](SecretResult found) mutable {
                      if (!receiver) return;
                      // The settings changed while the keyring answered: the push goes to the new client.
                      if (asked != resets_) return reach(receiver, std::move(done));
                      ClientReach reached;
                      // An empty secret or an unreachable keyring counts as missing too, yet the
                      // client is still made, with whatever secret was found.
                      reached.secretMissing = found.status != SecretStatus::Done || found.secret.empty();
                      if (found.status == SecretStatus::Unavailable) reached.keyringNote = found.message;
                      chosen.config.secret = std::move(found.secret);
                      MadeClient client = make_(chosen.config);
                      // Blanked once the client is made, so neither made_ nor the copies given to
                      // callers carry the secret.
                      chosen.config.secret.clear();
                      reached.choice = std::move(chosen);
                      if (!client.client) {
                          reached.problem = std::move(client.problem);
                          return done(std::move(reached));
                      }
                      reached.session = std::make_shared<ClientSession>(std::move(client.client));
                      // Reached on success only: after a failure above, the next reach() starts
                      // over. This copy shares its session with the one given to done.
                      made_ = reached;
                      done(std::move(reached));
                  });
}

// A session already given out lives on with its holders, since they share the pointer; only this
// object's share is dropped.
void ClientConnection::reset() {
    ++resets_;
    made_ = {};
}

void ClientConnection::settingChanged(SettingId id) {
    if (!isClientSetting(id)) return;
    // Comes before the signal, so a listener that calls reach() is not given the session of the
    // old settings.
    reset();
    emit choiceChanged();
}

} // namespace pianta
