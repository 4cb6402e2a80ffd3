// The keyring of the Linux build through QtKeychain against a real one, gnome-keyring-daemon unlocked in
// a private D-Bus session of the test's own, and with no keyring at all: a session bus with no keyring on
// it, and no session bus. (Windows' Credential Manager: CredentialManagerTest.cpp.)
//
// Each test needs a process of its own, as CTest runs them: the keyring's D-Bus connection is made once
// a process, to the bus of the first test, and GDBus ends a process whose session bus goes away.

#include "clients/DaemonTestSupport.h"
#include "secrets/SecretTestSupport.h"

#include "core/secrets/ClientSecrets.h"
#include "core/secrets/KeychainSecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::Await;
using test::kNoKeyringMessage;

constexpr const char* kKeyringPassword = "keyring-test-password";

class KeyringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int testsInThisProcess = 0;
        if (++testsInThisProcess > 1)
            GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)";
        ASSERT_TRUE(scratch_.isValid());
    }

    // A session bus of the test's own, with nothing it could start by itself: the only keyring on it
    // is the one the test starts.
    void StartBus() {
        PIANTA_REQUIRE_PROGRAM("dbus-daemon");
        const QString folder = scratch_.path();
        const QString socket = folder + "/bus";
        QFile config(folder + "/bus.conf");
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(
            QString("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                    "</policy></busconfig>\n")
                .arg(socket)
                .toUtf8());
        config.close();
        ASSERT_TRUE(bus_.start("dbus-daemon",
                               {"--config-file=" + config.fileName(), "--nofork", "--nopidfile"}, folder,
                               "dbus"));
        ASSERT_TRUE(bus_.waitUntil([socket] { return QFileInfo::exists(socket); })) << bus_.log();
        // Set before the first call of the keyring: the bus is found through it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).toUtf8());
    }

    void StartKeyring() {
        PIANTA_REQUIRE_PROGRAM("gnome-keyring-daemon");
        PIANTA_REQUIRE_PROGRAM("dbus-send");
        const QString folder = scratch_.path();
        QDir().mkpath(folder + "/run");
        QFile::setPermissions(folder + "/run",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (folder + "/run").toUtf8());
        ASSERT_TRUE(keyring_.start("gnome-keyring-daemon",
                                   {"--foreground", "--unlock", "--components=secrets"}, folder, "keyring",
                                   QByteArray(kKeyringPassword)));
        // Ready once the keyring's service is on the bus.
        ASSERT_TRUE(keyring_.waitUntil([] {
            QProcess ask;
            ask.start(test::programPath("dbus-send"),
                      {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"});
            return ask.waitForFinished() && ask.readAllStandardOutput().contains("boolean true");
        })) << keyring_.log();
    }

    QTemporaryDir scratch_{"/tmp/pianta-keyring-XXXXXX"};
    test::Daemon bus_;
    test::Daemon keyring_;
};

TEST_F(KeyringTest, ARealKeyringKeepsReadsAndForgetsASecret) {
    StartBus();
    StartKeyring();
    KeychainSecretStore keyring("pianta-test");
    const std::string key = "qBittorrent admin@http://127.0.0.1:8080";
    const std::string secret = "密码 with spaces & symbols";

    EXPECT_EQ(Await([&](QObject* c, auto d) { keyring.read(key, c, d); }).status, SecretStatus::NotFound);
    const SecretResult written = Await([&](QObject* c, auto d) { keyring.write(key, secret, c, d); });
    ASSERT_EQ(written.status, SecretStatus::Done) << written.message;
    const SecretResult read = Await([&](QObject* c, auto d) { keyring.read(key, c, d); });
    EXPECT_EQ(read.status, SecretStatus::Done);
    EXPECT_EQ(read.secret, secret);

    // It is in the keyring itself, where the desktop's own tools find it (not in a file of QtKeychain's).
    PIANTA_REQUIRE_PROGRAM("secret-tool");
    QProcess lookup;
    lookup.start(test::programPath("secret-tool"),
                 {"lookup", "server", "pianta-test", "user", QString::fromStdString(key)});
    ASSERT_TRUE(lookup.waitForFinished());
    EXPECT_EQ(lookup.readAllStandardOutput().toStdString(), secret);

    ClientSecrets secrets(keyring);
    const SecretResult forgotten = Await([&](QObject* c, auto d) { secrets.forget(key, c, d); });
    EXPECT_EQ(forgotten.status, SecretStatus::Done);
    EXPECT_EQ(Await([&](QObject* c, auto d) { keyring.read(key, c, d); }).status, SecretStatus::NotFound);
    // Forgetting what is not there is no failure.
    EXPECT_EQ(Await([&](QObject* c, auto d) { secrets.forget(key, c, d); }).status, SecretStatus::Done);
}

TEST_F(KeyringTest, ASessionBusWithoutAKeyringIsToldAndTheSecretKeptForTheRun) {
    StartBus();
    KeychainSecretStore keyring("pianta-test");
    ClientSecrets secrets(keyring);
    const SecretResult found = Await([&](QObject* c, auto d) { secrets.find("k", c, d); });
    EXPECT_EQ(found.status, SecretStatus::Unavailable);
    EXPECT_EQ(found.message, kNoKeyringMessage);
    const SecretResult saved = Await([&](QObject* c, auto d) { secrets.save("k", "token-1", c, d); });
    EXPECT_EQ(saved.status, SecretStatus::Unavailable);
    EXPECT_EQ(saved.message, kNoKeyringMessage);
    EXPECT_EQ(saved.message.find("token-1"), std::string::npos);
    const SecretResult again = Await([&](QObject* c, auto d) { secrets.find("k", c, d); });
    EXPECT_EQ(again.status, SecretStatus::Done);
    EXPECT_EQ(again.secret, "token-1");
}

TEST_F(KeyringTest, NoSessionBusAtAllIsNoKeyring) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + scratch_.path() + "/no-bus-here").toUtf8());
    KeychainSecretStore keyring("pianta-test");
    const SecretResult found = Await([&](QObject* c, auto d) { keyring.read("k", c, d); });
    EXPECT_EQ(found.status, SecretStatus::Unavailable);
    EXPECT_EQ(found.message, kNoKeyringMessage);
}

} // namespace
} // namespace pianta
