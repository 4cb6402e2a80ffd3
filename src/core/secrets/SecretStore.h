#pragma once
// Where a download client's password or token is kept: the system's keyring (QtKeychain: libsecret or
// KWallet on Linux, the Credential Manager on Windows), never config.ini. The calls answer later, on the
// thread that made them, and only while their context object lives.
//
// Implementations: KeychainSecretStore (the system's keyring) and MemorySecretStore (the session only:
// where the program is built without a keyring, and in tests).

#include <QObject>

#include <functional>
#include <string>

namespace pianta {

enum class SecretStatus {
    Done,        // read (secret holds it), written or removed
    NotFound,    // the keyring answers, and holds nothing under that key
    Unavailable, // no keyring answers, or it refused: message says which
};

struct SecretResult {
    SecretStatus status = SecretStatus::Unavailable;
    std::string secret;  // what read found
    std::string message; // why Unavailable, for the user (never holds the secret)
};

class SecretStore {
  public:
    using Done = std::function<void(SecretResult)>;

    virtual ~SecretStore() = default;
    virtual void read(const std::string& key, QObject* context, Done done) = 0;
    virtual void write(const std::string& key, const std::string& secret, QObject* context, Done done) = 0;
    virtual void remove(const std::string& key, QObject* context, Done done) = 0;
};

} // namespace pianta
