#pragma once
// The real download clients from Debian, each started by a test on 127.0.0.1 on free ports in a
// scratch folder, with DHT, local peer discovery, peer exchange and port mapping off, and ended with the
// test (also when it fails; the daemons die with the test program).

#include "core/net/HttpClient.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// Skips the test off CI, fails it on CI, when program is not installed; the daemon tests install
// nothing themselves (scripts/install-deps.sh does).
#define PIANTA_REQUIRE_PROGRAM(program)                                                                      \
    do {                                                                                                     \
        if (::pianta::test::programPath(program).isEmpty()) {                                                \
            if (::pianta::test::onCi()) FAIL() << program << " is not installed (scripts/install-deps.sh)";  \
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";            \
        }                                                                                                    \
    } while (false)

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

// A magnet link of a made-up info-hash (number n of a test), with a display name and no tracker.
std::string madeUpMagnet(int n, const std::string& salt);
std::string infoHashOf(int n, const std::string& salt);

// POSTs body to url as JSON.
HttpResponse postJson(const std::string& url, const std::string& body,
                      const std::vector<std::string>& headers = {}, const std::string& cookie = {});

} // namespace pianta::test
