#pragma once
// The secrets of the download clients for the program: the keyring when it answers, otherwise this
// run's memory, and the user told which. A secret typed once in a run is used for the rest of the run
// without asking the keyring again.
//
//   secrets.find(key, this, [this](SecretResult found) { ... found.secret ... });
//   secrets.save(key, typed, this, [this](SecretResult saved) { if (!saved.message.empty())
//   say(saved.message); });

#include "core/secrets/MemorySecretStore.h"
#include "core/secrets/SecretStore.h"

#include <map>
#include <string>

namespace pianta {

class ClientSecrets {
  public:
    explicit ClientSecrets(SecretStore& keyring) : keyring_(keyring) {}

    // The secret under key: this run's copy, else the keyring's. NotFound when neither has one (ask
    // the user); Unavailable with its message when the keyring does not answer and this run has none.
    void find(const std::string& key, QObject* context, SecretStore::Done done);
    // Keeps secret for this run at once and writes it to the keyring. Done when the keyring took it;
    // Unavailable with a message saying it is kept for this run only otherwise.
    void save(const std::string& key, const std::string& secret, QObject* context, SecretStore::Done done);
    // Forgets the secret here and in the keyring.
    void forget(const std::string& key, QObject* context, SecretStore::Done done);

  private:
    SecretStore& keyring_;
    std::map<std::string, std::string> session_;
};

} // namespace pianta
