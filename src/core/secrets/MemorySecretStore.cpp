/*
 * Keeps secrets in a map that changes during the call itself, while the answer goes out through
 * the event loop. Callers thus meet the same order as with a keyring: the call returns first and
 * done runs afterwards.
 */
#include "core/secrets/MemorySecretStore.h"

#include <QMetaObject>
#include <QPointer>

namespace pianta {

void answerLater(QObject* context, SecretStore::Done done, SecretResult result) {
    if (!done || !context) return;
    // Posted to context, so done runs in that object's thread, and Qt drops the call if context is
    // destroyed first.
    QMetaObject::invokeMethod(
        context, [done = std::move(done), result = std::move(result)] { done(result); },
        Qt::QueuedConnection);
}

void MemorySecretStore::read(const std::string& key, QObject* context, Done done) {
    const auto found = secrets_.find(key);
    SecretResult result;
    result.status = found == secrets_.end() ? SecretStatus::NotFound : SecretStatus::Done;
    if (found != secrets_.end()) result.secret = found->second;
    answerLater(context, std::move(done), std::move(result));
}

void MemorySecretStore::write(const std::string& key, const std::string& secret, QObject* context,
                              Done done) {
    secrets_[key] = secret;
    answerLater(context, std::move(done), {SecretStatus::Done, {}, {}});
}

void MemorySecretStore::remove(const std::string& key, QObject* context, Done done) {
    // Erasing a key that is not there changes nothing and is answered as Done too.
    secrets_.erase(key);
    answerLater(context, std::move(done), {SecretStatus::Done, {}, {}});
}

} // namespace pianta
