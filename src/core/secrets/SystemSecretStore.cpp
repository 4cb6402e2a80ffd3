/*
 * Chooses the program's keyring when it is compiled: with PIANTA_HAS_KEYCHAIN the QtKeychain store
 * under the program's service name, otherwise a store that keeps nothing and answers through the
 * event loop with one fixed result.
 */
#include "core/secrets/SystemSecretStore.h"

#include "core/secrets/MemorySecretStore.h"
#include "core/secrets/SecretTexts.h"

#ifdef PIANTA_HAS_KEYCHAIN
#include "core/secrets/KeychainSecretStore.h"
#endif

namespace pianta {
namespace {

// The service the program's secrets are filed under in the keyring.
constexpr const char* kKeyringService = "pianta";

// The reason comes first and what becomes of the password second; the second text begins with a
// comma, so it cannot stand alone or go in front.
SecretResult NoKeyring() {
    return {SecretStatus::Unavailable, {}, std::string(secretText::kNoKeyring) + secretText::kKeptForSession};
}

} // namespace

void NoKeyringSecretStore::read(const std::string&, QObject* context, Done done) {
    answerLater(context, std::move(done), NoKeyring());
}

void NoKeyringSecretStore::write(const std::string&, const std::string&, QObject* context, Done done) {
    answerLater(context, std::move(done), NoKeyring());
}

void NoKeyringSecretStore::remove(const std::string&, QObject* context, Done done) {
    answerLater(context, std::move(done), NoKeyring());
}

std::unique_ptr<SecretStore> makeSystemSecretStore() {
#ifdef PIANTA_HAS_KEYCHAIN
    return std::make_unique<KeychainSecretStore>(kKeyringService);
#else
    (void)kKeyringService;
    return std::make_unique<NoKeyringSecretStore>();
#endif
}

} // namespace pianta
