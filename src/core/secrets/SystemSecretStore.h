#pragma once
// The keyring of this build: the system's through QtKeychain, or, in a build without QtKeychain
// (PIANTA_KEYRING off), one that never answers, so that every secret is kept for the run only and the
// user is told so.

#include "core/secrets/SecretStore.h"

#include <memory>

namespace pianta {

// Answers every call with Unavailable ("没有可用的系统密钥环…").
class NoKeyringSecretStore final : public SecretStore {
  public:
    void read(const std::string& key, QObject* context, Done done) override;
    void write(const std::string& key, const std::string& secret, QObject* context, Done done) override;
    void remove(const std::string& key, QObject* context, Done done) override;
};

std::unique_ptr<SecretStore> makeSystemSecretStore();

} // namespace pianta
