#pragma once
// The real download clients from Debian, each started by a test or a benchmark on 127.0.0.1 on free
// ports in a scratch folder, with DHT, local peer discovery, peer exchange and port mapping off, links
// added paused, and ended with it (also when it fails; the daemons die with the program that started
// them). Linux only; the links and calls of the tests are in ClientLinks.h.

#include "support/ClientLinks.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pianta::test {

// Whether this run is CI's (CI set, or PIANTA_CI that .ci/run exports): a missing daemon then fails.
bool onCi();
// The path of program, or "" when it is not installed.
QString programPath(const QString& program);

// A TCP port on 127.0.0.1 that nothing listened on a moment ago.
int freePort();

// One program started in the background; killed, with the program it runs, when this goes.
class Daemon {
  public:
    Daemon() = default;
    ~Daemon();
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    // Starts program with arguments in folder, its output to folder/name.log; false when it does not
    // start.
    bool start(const QString& program, const QStringList& arguments, const QString& folder,
               const QString& name, const QByteArray& input = {});
    // Waits (bounded) until something accepts connections on port of 127.0.0.1; false when the
    // program ended first or the wait ran out (its log then says why).
    bool waitForPort(int port);
    // Waits (bounded) until ready() holds; false when the program ended first or the wait ran out.
    bool waitUntil(const std::function<bool()>& ready);
    // Ends the program (SIGTERM, then SIGKILL after a bounded wait) and waits for it.
    void stop();
    std::string log() const;

  private:
    QProcess process_;
    QString logPath_;
};

// The credentials the launchers below set.
inline constexpr const char* kQbittorrentUser = "admin";
inline constexpr const char* kQbittorrentPassword = "pianta-test-password";
inline constexpr const char* kTransmissionUser = "pianta";
inline constexpr const char* kTransmissionPassword = "transmission-test-password";
inline constexpr const char* kAria2Secret = "aria2-test-secret";
inline constexpr const char* kDelugePassword = "deluge-test-password";

// One client started: its daemon (and Deluge's web interface beside it), the address its users would
// write, and why it did not start ("" when it did).
struct RunningClient {
    Daemon daemon;
    Daemon web; // Deluge's deluge-web; unused for the others
    int port = 0;
    std::string address;
    std::string problem;
    bool running() const { return problem.empty(); }
};

struct QbittorrentSetup {
    bool localHostAuth = true;
    int failsBeforeBan = 2; // failed logins before the Web UI bans the address
};
// qbittorrent-nox with its Web UI on a free port and kQbittorrentPassword stored as qBittorrent
// stores it (PBKDF2 in qBittorrent.conf).
void startQbittorrent(RunningClient& client, const QString& folder, const QbittorrentSetup& setup = {});
// transmission-daemon with its RPC on port (a free one when 0), with basic authentication or without.
void startTransmission(RunningClient& client, const QString& folder, bool authentication, int port = 0);
// aria2c with its JSON-RPC on a free port and kAria2Secret.
void startAria2(RunningClient& client, const QString& folder);
// deluged and deluge-web with kDelugePassword, the web interface not connected to the daemon at
// first (its host list holds the daemon).
void startDeluge(RunningClient& client, const QString& folder);

} // namespace pianta::test
