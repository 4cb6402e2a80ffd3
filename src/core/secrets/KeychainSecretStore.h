#pragma once
// The system's keyring through QtKeychain, under the service name given (the program's: "pianta").

#include "core/secrets/SecretStore.h"

#include <QString>

namespace pianta {

class KeychainSecretStore final : public SecretStore {
  public:
    explicit KeychainSecretStore(QString service) : service_(std::move(service)) {}

    void read(const std::string& key, QObject* context, Done done) override;
    void write(const std::string& key, const std::string& secret, QObject* context, Done done) override;
    void remove(const std::string& key, QObject* context, Done done) override;

    // The name key is filed under. libsecret and KWallet keep the service beside it; the Credential
    // Manager of Windows names an entry by one name alone (QtKeychain's is the key), shared by every
    // program of the user, so there it is "<service>/<key>": the program's entries are its own, and
    // the user sees whose they are in the Credential Manager's list.
    QString entryName(const std::string& key) const;

  private:
    QString service_;
};

} // namespace pianta
