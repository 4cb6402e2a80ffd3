#pragma once
// Secrets kept in memory for this run only: the keyring of a build without one, and of tests.

#include "core/secrets/SecretStore.h"

#include <map>
#include <string>

namespace pianta {

class MemorySecretStore final : public SecretStore {
  public:
    void read(const std::string& key, QObject* context, Done done) override;
    void write(const std::string& key, const std::string& secret, QObject* context, Done done) override;
    void remove(const std::string& key, QObject* context, Done done) override;

  private:
    std::map<std::string, std::string> secrets_;
};

// Calls done with result later, from the event loop, while context lives (as a keyring answers).
void answerLater(QObject* context, SecretStore::Done done, SecretResult result);

} // namespace pianta
