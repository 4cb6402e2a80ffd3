/*
 * Puts this run's own copies in front of the keyring: a find is answered from them where possible,
 * while a save or forget changes them first and then goes on to the keyring, whose answer is the
 * one the caller gets.
 */
#include "core/secrets/ClientSecrets.h"

namespace pianta {

void ClientSecrets::find(const std::string& key, QObject* context, SecretStore::Done done) {
    if (const auto held = session_.find(key); held != session_.end()) {
        answerLater(context, std::move(done), {SecretStatus::Done, held->second, {}});
        return;
    }
    // What the keyring finds is not copied into session_, so the next find asks it again.
    keyring_.read(key, context, std::move(done));
}

void ClientSecrets::save(const std::string& key, const std::string& secret, QObject* context,
                         SecretStore::Done done) {
    // Kept before the write starts, so a find still gets the secret if the keyring refuses it.
    session_[key] = secret;
    keyring_.write(key, secret, context, std::move(done));
}

void ClientSecrets::forget(const std::string& key, QObject* context, SecretStore::Done done) {
    session_.erase(key);
    keyring_.remove(key, context, [done = std::move(done)](SecretResult removed) {
        // Nothing in the keyring to remove is removed all the same.
        if (removed.status == SecretStatus::NotFound) removed.status = SecretStatus::Done;
        if (done) done(std::move(removed));
    });
}

} // namespace pianta
