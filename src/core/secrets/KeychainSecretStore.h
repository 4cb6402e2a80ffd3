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

  private:
    QString service_;
};

} // namespace pianta
