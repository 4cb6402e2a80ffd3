// The keyring of the Windows build: the user's Credential Manager through QtKeychain (under Wine too,
// which keeps the user's credentials as Windows does). Each entry is also looked at with the Credential
// Manager's own calls, where the system's list of credentials shows it; every entry a test makes is
// removed at its end.

#include "config/SettingsTestSupport.h"
#include "secrets/SecretTestSupport.h"

#include "core/clients/ClientSettings.h"
#include "core/config/Settings.h"
#include "core/secrets/ClientSecrets.h"
#include "core/secrets/KeychainSecretStore.h"
#include "core/secrets/SystemSecretStore.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QString>

#include <windows.h>

// After windows.h, whose types it uses.
#include <wincred.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pianta {
namespace {

using test::Await;

// The bytes of the generic credential named target, or nullopt when there is none.
std::optional<std::string> CredentialBlob(const QString& target) {
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(reinterpret_cast<LPCWSTR>(target.utf16()), CRED_TYPE_GENERIC, 0, &credential)) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
        return std::nullopt;
    }
    std::string blob(reinterpret_cast<const char*>(credential->CredentialBlob),
                     credential->CredentialBlobSize);
    // Kept beyond this log-on session: the next run finds it.
    EXPECT_NE(credential->Persist, static_cast<DWORD>(CRED_PERSIST_SESSION));
    CredFree(credential);
    return blob;
}

// A key of this process's own (tests run side by side), and the entries made under it removed at the end.
class CredentialManagerTest : public test::TempDirTest {
  protected:
    static std::string Own(const std::string& what) {
        return what + "-" + std::to_string(QCoreApplication::applicationPid());
    }
    std::string Key(const std::string& what) {
        return Remember("qBittorrent " + Own(what) + "@http://127.0.0.1:8080");
    }
    std::string Remember(const std::string& key) {
        made_.push_back(key);
        return key;
    }

    void TearDown() override {
        for (const std::string& key : made_)
            for (const char* service : {"pianta-test", "pianta"})
                CredDeleteW(
                    reinterpret_cast<LPCWSTR>((QString(service) + '/' + QString::fromStdString(key)).utf16()),
                    CRED_TYPE_GENERIC, 0);
    }

  private:
    std::vector<std::string> made_;
};

TEST_F(CredentialManagerTest, KeepsReadsAndForgetsASecretAsACredentialOfTheProgramsOwn) {
    KeychainSecretStore keyring("pianta-test");
    const std::string key = Key("管理员");
    const std::string secret = "密码 with spaces & symbols";
    // The program's name leads its entries in the Credential Manager's list.
    const QString entry = "pianta-test/" + QString::fromStdString(key);

    EXPECT_EQ(Await([&](QObject* c, auto d) { keyring.read(key, c, d); }).status, SecretStatus::NotFound);
    const SecretResult written = Await([&](QObject* c, auto d) { keyring.write(key, secret, c, d); });
    ASSERT_EQ(written.status, SecretStatus::Done) << written.message;
    EXPECT_EQ(CredentialBlob(entry), secret);
    EXPECT_EQ(CredentialBlob(QString::fromStdString(key)), std::nullopt) << "filed under the bare key";
    const SecretResult read = Await([&](QObject* c, auto d) { keyring.read(key, c, d); });
    EXPECT_EQ(read.status, SecretStatus::Done);
    EXPECT_EQ(read.secret, secret);

    // A changed password replaces the old one.
    ASSERT_EQ(Await([&](QObject* c, auto d) { keyring.write(key, "新的", c, d); }).status,
              SecretStatus::Done);
    EXPECT_EQ(Await([&](QObject* c, auto d) { keyring.read(key, c, d); }).secret, "新的");

    ClientSecrets secrets(keyring);
    EXPECT_EQ(Await([&](QObject* c, auto d) { secrets.forget(key, c, d); }).status, SecretStatus::Done);
    EXPECT_EQ(CredentialBlob(entry), std::nullopt);
    EXPECT_EQ(Await([&](QObject* c, auto d) { keyring.read(key, c, d); }).status, SecretStatus::NotFound);
    // Forgetting what is not there is no failure.
    EXPECT_EQ(Await([&](QObject* c, auto d) { secrets.forget(key, c, d); }).status, SecretStatus::Done);
}

// As the program keeps a client: the settings in config.ini, the password in the keyring, found there by
// the next run; no file of the program's folder holds it.
TEST_F(CredentialManagerTest, TheNextRunFindsThePasswordInTheKeyringAndNoFileHoldsIt) {
    Settings settings(Ini());
    ASSERT_TRUE(settings.write(SettingChanges()
                                   .set(setting::ClientType, ClientKind::QBittorrent)
                                   .set(setting::ClientAddress, "http://127.0.0.1:8080")
                                   .set(setting::ClientUserName, Own("admin"))));
    const std::string key = Remember(secretKeyOf(clientChoiceOf(settings).config));
    const std::string secret = Own("pw") + "-Zq9";
    {
        std::unique_ptr<SecretStore> keyring = makeSystemSecretStore();
        ClientSecrets secrets(*keyring);
        const SecretResult saved = Await([&](QObject* c, auto d) { secrets.save(key, secret, c, d); });
        ASSERT_EQ(saved.status, SecretStatus::Done) << saved.message;
    }
    settings.finishSaves();
    ASSERT_TRUE(test::ReadBytes(Ini()).has_value());
    QDirIterator files(QString::fromStdString(Dir().string()), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_EQ(test::ReadBytes(file.toStdWString()).value_or("").find(secret), std::string::npos)
            << file.toStdString();
    }

    // The next run: a new store, nothing of this run's memory.
    Settings reread(Ini());
    std::unique_ptr<SecretStore> keyring = makeSystemSecretStore();
    ClientSecrets secrets(*keyring);
    const SecretResult found =
        Await([&](QObject* c, auto d) { secrets.find(secretKeyOf(clientChoiceOf(reread).config), c, d); });
    EXPECT_EQ(found.status, SecretStatus::Done) << found.message;
    EXPECT_EQ(found.secret, secret);
    EXPECT_EQ(Await([&](QObject* c, auto d) { secrets.forget(key, c, d); }).status, SecretStatus::Done);
    EXPECT_EQ(CredentialBlob("pianta/" + QString::fromStdString(key)), std::nullopt);
}

// An entry the Credential Manager refuses: the user is told the keyring refused it, in the program's
// words, and the secret is kept for the run. Windows refuses a secret past 2,560 bytes and a name past
// 32,767 characters; Wine takes secrets of any size, so there only the name is tried.
TEST_F(CredentialManagerTest, AnEntryTheCredentialManagerRefusesIsKeptForTheRunAndSaidSo) {
    const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    struct Refused {
        const char* what;
        std::string key;
        std::string secret;
    };
    std::vector<Refused> cases = {
        {"a name past its limit", Key(std::string(CRED_MAX_GENERIC_TARGET_NAME_LENGTH, 'n')), "pw"}};
    if (!underWine)
        cases.push_back(
            {"a secret past its limit", Key("long"), std::string(CRED_MAX_CREDENTIAL_BLOB_SIZE + 1, 'x')});
    KeychainSecretStore keyring("pianta-test");
    ClientSecrets secrets(keyring);
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.what);
        const SecretResult saved =
            Await([&](QObject* c, auto d) { secrets.save(refused.key, refused.secret, c, d); });
        EXPECT_EQ(saved.status, SecretStatus::Unavailable);
        EXPECT_EQ(saved.message, std::string(secretText::kKeyringFailed) + secretText::kKeptForSession);
        const SecretResult found = Await([&](QObject* c, auto d) { secrets.find(refused.key, c, d); });
        EXPECT_EQ(found.status, SecretStatus::Done);
        EXPECT_EQ(found.secret, refused.secret);
        // Nothing of it reached the Credential Manager.
        EXPECT_NE(Await([&](QObject* c, auto d) { keyring.read(refused.key, c, d); }).status,
                  SecretStatus::Done);
    }
}

} // namespace
} // namespace pianta
