// The store of a build without a keyring: every call says so, and the secret is kept for the run.

#include "secrets/SecretTestSupport.h"

#include "core/secrets/ClientSecrets.h"
#include "core/secrets/SystemSecretStore.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::Await;
using test::kNoKeyringMessage;

TEST(NoKeyringSecretStoreTest, EveryCallSaysThereIsNoKeyring) {
    NoKeyringSecretStore keyring;
    ClientSecrets secrets(keyring);
    const SecretResult saved = Await([&](QObject* c, auto d) { secrets.save("k", "s", c, d); });
    EXPECT_EQ(saved.status, SecretStatus::Unavailable);
    EXPECT_EQ(saved.message, kNoKeyringMessage);
    EXPECT_EQ(Await([&](QObject* c, auto d) { secrets.find("k", c, d); }).secret, "s");
    EXPECT_EQ(Await([&](QObject* c, auto d) { keyring.read("k", c, d); }).status, SecretStatus::Unavailable);
}

} // namespace
} // namespace pianta
