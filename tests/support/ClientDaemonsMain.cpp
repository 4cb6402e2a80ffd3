// Starts the real download clients from Debian on 127.0.0.1, as the daemon tests start them, for a test
// program that cannot start them itself: the Windows build's, under Wine (scripts/windows-clients.sh).
//
//   pianta-client-daemons FOLDER KIND...        KIND: qBittorrent, Transmission, aria2, Deluge
//
// Once every one listens it prints one line, a JSON array of {kind, address, user, secret, folder} for
// PIANTA_TEST_CLIENTS (the test credentials the launchers set; folder is where the client saves), then
// keeps them running until its input ends (its caller closed it, or ended) or it is told to end
// (SIGTERM, SIGINT, SIGHUP), and stops them. Status 1, with the reason, when one does not start;
// 2 for a wrong command line.

#include "core/clients/ClientKind.h"
#include "support/ClientDaemons.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <list>

namespace {

using namespace pianta;

int gEndPipe[2] = {-1, -1};

void AskedToEnd(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gEndPipe[1], &byte, 1);
}

// Until the input ends or a signal asks to end.
void WaitForTheEnd() {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {gEndPipe[0], POLLIN, 0}};
    char buffer[256];
    while (true) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[1].revents != 0) return;
        if (watched[0].revents != 0 && ::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) return;
    }
}

struct Started {
    test::RunningClient client;
    ClientKind kind = ClientKind::None;
    std::string user;
    std::string secret;
    QString folder;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: pianta-client-daemons FOLDER KIND...\n");
        return 2;
    }
    // Ended with its caller, whatever way that ends (the daemons end with this program in turn).
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::pipe(gEndPipe) != 0) return 1;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, AskedToEnd);

    // A std::list: each launcher's daemons stay where they were started.
    std::list<Started> started;
    QJsonArray given;
    for (const QString& word : arguments.mid(1)) {
        Started& one = started.emplace_back();
        one.folder = QDir(arguments[0]).filePath(word);
        QDir().mkpath(one.folder);
        if (word == "qBittorrent") {
            one.kind = ClientKind::QBittorrent;
            one.user = test::kQbittorrentUser;
            one.secret = test::kQbittorrentPassword;
            test::startQbittorrent(one.client, one.folder);
        } else if (word == "Transmission") {
            one.kind = ClientKind::Transmission;
            one.user = test::kTransmissionUser;
            one.secret = test::kTransmissionPassword;
            test::startTransmission(one.client, one.folder, true);
        } else if (word == "aria2") {
            one.kind = ClientKind::Aria2;
            one.secret = test::kAria2Secret;
            test::startAria2(one.client, one.folder);
        } else if (word == "Deluge") {
            one.kind = ClientKind::Deluge;
            one.secret = test::kDelugePassword;
            test::startDeluge(one.client, one.folder);
        } else {
            std::fprintf(stderr, "pianta-client-daemons: no client is called %s\n", qPrintable(word));
            return 2;
        }
        if (!one.client.running()) {
            std::fprintf(stderr, "pianta-client-daemons: %s: %s\n", qPrintable(word),
                         one.client.problem.c_str());
            return 1;
        }
        given.append(QJsonObject{{"kind", QString::fromUtf8(clientName(one.kind))},
                                 {"address", QString::fromStdString(one.client.address)},
                                 {"user", QString::fromStdString(one.user)},
                                 {"secret", QString::fromStdString(one.secret)},
                                 {"folder", one.folder}});
    }
    std::printf("%s\n", QJsonDocument(given).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    WaitForTheEnd();
    // The daemons are stopped as each launcher's Daemon goes: asked to end, then killed after a bound.
    started.clear();
    return 0;
}
