#include "support/ClientDaemons.h"

#include <QFileInfo>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace pianta::test {
namespace {

// How long a daemon may take to listen; qBittorrent and Deluge start in about a second here, and a
// loaded CI machine takes several times that.
constexpr auto kStartWait = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(25);
constexpr int kStopWaitMs = 5000;

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// kQbittorrentPassword with the salt 00 01 .. 0f, as qBittorrent keeps it: PBKDF2-HMAC-SHA512, 100,000
// rounds, salt and key in base64.
constexpr const char* kQbittorrentPasswordHash = "@ByteArray(AAECAwQFBgcICQoLDA0ODw==:x+gf9q8KgvnLhV0rrN+"
                                                 "9SeoUwfpnRRmTUzW90cChYeiD9qbgTVrajyzOawf+gha6vmRf3AMz9ZSY5"
                                                 "Mx2krkSZA==)";
constexpr const char* kDelugeDaemonPassword = "deluge-daemon-password";
constexpr const char* kDelugeHostId = "0123456789abcdef0123456789abcdef";

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A Deluge configuration file: its version header, then the settings.
bool WriteDelugeConf(const QString& path, int version, const QJsonObject& settings) {
    return WriteFile(path, QString(R"({"file": %1, "format": 1})").arg(version).toUtf8() +
                               QJsonDocument(settings).toJson());
}

bool Missing(RunningClient& client, const QString& program) {
    if (!programPath(program).isEmpty()) return false;
    client.problem = program.toStdString() + " is not installed (scripts/install-deps.sh installs it)";
    return true;
}

// Starts daemon and waits for port; the problem, with its log, when it does not come up.
void Launch(RunningClient& client, Daemon& daemon, const QString& program, const QStringList& arguments,
            const QString& folder, int port) {
    if (!daemon.start(program, arguments, folder, QFileInfo(program).fileName())) {
        client.problem = program.toStdString() + " did not start";
        return;
    }
    if (!daemon.waitForPort(port))
        client.problem = program.toStdString() + " does not listen: " + daemon.log();
}

} // namespace

void startQbittorrent(RunningClient& client, const QString& folder, const QbittorrentSetup& setup) {
    if (Missing(client, "qbittorrent-nox")) return;
    client.port = freePort();
    client.address = "http://127.0.0.1:" + std::to_string(client.port);
    QDir().mkpath(folder + "/qBittorrent/config");
    const QByteArray conf =
        QString("[LegalNotice]\nAccepted=true\n\n"
                "[BitTorrent]\nSession\\DHTEnabled=false\nSession\\LSDEnabled=false\n"
                "Session\\PeXEnabled=false\nSession\\Port=%1\nSession\\Interface=lo\n"
                "Session\\InterfaceName=lo\nSession\\InterfaceAddress=127.0.0.1\n"
                "Session\\DefaultSavePath=%2/downloads\n\n"
                "[Network]\nPortForwardingEnabled=false\n\n"
                "[Preferences]\nConnection\\ResolvePeerCountries=false\nGeneral\\Locale=en\n"
                "WebUI\\Address=127.0.0.1\nWebUI\\Port=%3\nWebUI\\UseUPnP=false\n"
                "WebUI\\Username=%4\nWebUI\\Password_PBKDF2=\"%5\"\nWebUI\\LocalHostAuth=%6\n"
                "WebUI\\MaxAuthenticationFailCount=%7\n")
            .arg(freePort())
            .arg(folder)
            .arg(client.port)
            .arg(kQbittorrentUser, kQbittorrentPasswordHash, setup.localHostAuth ? "true" : "false")
            .arg(setup.failsBeforeBan)
            .toUtf8();
    if (!WriteFile(folder + "/qBittorrent/config/qBittorrent.conf", conf)) {
        client.problem = "cannot write qBittorrent.conf";
        return;
    }
    Launch(client, client.daemon, "qbittorrent-nox", {"--profile=" + folder}, folder, client.port);
}

void startTransmission(RunningClient& client, const QString& folder, bool authentication, int port) {
    if (Missing(client, "transmission-daemon")) return;
    client.port = port > 0 ? port : freePort();
    client.address = "http://127.0.0.1:" + std::to_string(client.port) + "/transmission/rpc";
    const QJsonObject settings{
        {"dht-enabled", false},
        {"lpd-enabled", false},
        {"pex-enabled", false},
        {"port-forwarding-enabled", false},
        {"utp-enabled", false},
        {"blocklist-enabled", false},
        {"rpc-enabled", true},
        {"rpc-port", client.port},
        {"rpc-bind-address", "127.0.0.1"},
        {"rpc-whitelist-enabled", true},
        {"rpc-whitelist", "127.0.0.1"},
        {"rpc-authentication-required", authentication},
        {"rpc-username", kTransmissionUser},
        {"rpc-password", kTransmissionPassword},
        {"peer-port", freePort()},
        {"peer-port-random-on-start", false},
        {"bind-address-ipv4", "127.0.0.1"},
        {"bind-address-ipv6", "::1"},
        {"start-added-torrents", true},
        {"download-dir", folder + "/downloads"},
        {"message-level", 1},
        {"watch-dir-enabled", false},
    };
    if (!WriteFile(folder + "/settings.json", QJsonDocument(settings).toJson())) {
        client.problem = "cannot write settings.json";
        return;
    }
    Launch(client, client.daemon, "transmission-daemon", {"-f", "-g", folder}, folder, client.port);
}

void startAria2(RunningClient& client, const QString& folder) {
    if (Missing(client, "aria2c")) return;
    client.port = freePort();
    client.address = "http://127.0.0.1:" + std::to_string(client.port) + "/jsonrpc";
    Launch(client, client.daemon, "aria2c",
           {"--no-conf", "--enable-rpc", "--rpc-listen-all=false",
            QString("--rpc-listen-port=%1").arg(client.port), QString("--rpc-secret=") + kAria2Secret,
            "--dir=" + folder + "/downloads", "--enable-dht=false", "--enable-dht6=false",
            "--bt-enable-lpd=false", "--enable-peer-exchange=false", "--disable-ipv6",
            QString("--listen-port=%1").arg(freePort()), "--quiet"},
           folder, client.port);
}

void startDeluge(RunningClient& client, const QString& folder) {
    if (Missing(client, "deluged") || Missing(client, "deluge-web")) return;
    const int daemonPort = freePort();
    const int peerPort = freePort();
    client.port = freePort();
    client.address = "http://127.0.0.1:" + std::to_string(client.port);
    const QString salt = "pianta-salt";
    const QByteArray hash =
        QCryptographicHash::hash((salt + kDelugePassword).toUtf8(), QCryptographicHash::Sha1).toHex();
    const bool written =
        WriteFile(folder + "/auth", QString("localclient:%1:10\n").arg(kDelugeDaemonPassword).toUtf8()) &&
        WriteDelugeConf(folder + "/core.conf", 1,
                        {{"dht", false},
                         {"lsd", false},
                         {"upnp", false},
                         {"natpmp", false},
                         {"utpex", false},
                         {"listen_ports", QJsonArray{peerPort, peerPort}},
                         {"random_port", false},
                         {"listen_interface", "127.0.0.1"},
                         {"new_release_check", false},
                         {"send_info", false},
                         {"download_location", folder + "/downloads"},
                         {"enabled_plugins", QJsonArray{}},
                         {"allow_remote", false}}) &&
        WriteDelugeConf(folder + "/web.conf", 2,
                        {{"port", client.port},
                         {"interface", "127.0.0.1"},
                         {"https", false},
                         {"pwd_salt", salt},
                         {"pwd_sha1", QString(hash)},
                         {"default_daemon", ""},
                         {"first_login", false},
                         {"session_timeout", 3600}}) &&
        WriteDelugeConf(folder + "/hostlist.conf", 3,
                        {{"hosts", QJsonArray{QJsonArray{kDelugeHostId, "127.0.0.1", daemonPort,
                                                         "localclient", kDelugeDaemonPassword}}}});
    if (!written) {
        client.problem = "cannot write Deluge's configuration";
        return;
    }
    Launch(client, client.daemon, "deluged",
           {"-c", folder, "-d", "-p", QString::number(daemonPort), "-i", "127.0.0.1", "-u", "127.0.0.1", "-L",
            "error"},
           folder, daemonPort);
    if (!client.running()) return;
    Launch(client, client.web, "deluge-web",
           {"-c", folder, "-d", "-p", QString::number(client.port), "-i", "127.0.0.1", "-L", "error"}, folder,
           client.port);
}

bool onCi() {
    return qEnvironmentVariableIsSet("CI") || qEnvironmentVariableIsSet("PIANTA_CI");
}

QString programPath(const QString& program) {
    return QStandardPaths::findExecutable(program);
}

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

Daemon::~Daemon() {
    stop();
}

bool Daemon::start(const QString& program, const QStringList& arguments, const QString& folder,
                   const QString& name, const QByteArray& input) {
    logPath_ = QDir(folder).filePath(name + ".log");
    process_.setWorkingDirectory(folder);
    process_.setStandardOutputFile(logPath_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing a daemon fetches may leave this machine.
    environment.insert("http_proxy", "http://127.0.0.1:9");
    environment.insert("https_proxy", "http://127.0.0.1:9");
    environment.insert("no_proxy", "127.0.0.1,localhost");
    environment.insert("HOME", folder);
    environment.insert("XDG_CONFIG_HOME", folder + "/config");
    environment.insert("XDG_DATA_HOME", folder + "/data");
    environment.insert("XDG_CACHE_HOME", folder + "/cache");
    process_.setProcessEnvironment(environment);
    // The daemon ends with the test program, however that ends.
    // In a process group of its own, so that whatever it signals on its way out is not the test.
    process_.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process_.start(programPath(program), arguments);
    if (!process_.waitForStarted()) return false;
    if (!input.isEmpty()) {
        process_.write(input);
        process_.waitForBytesWritten();
    }
    process_.closeWriteChannel();
    return true;
}

bool Daemon::waitForPort(int port) {
    return waitUntil([port] { return Accepts(port); });
}

bool Daemon::waitUntil(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (process_.state() == QProcess::NotRunning) return false;
        if (ready()) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

void Daemon::stop() {
    if (process_.state() == QProcess::NotRunning) return;
    // Asked to end first, as a daemon is when its machine shuts down: it saves what it holds.
    process_.terminate();
    if (process_.waitForFinished(kStopWaitMs)) return;
    process_.kill();
    process_.waitForFinished(kStopWaitMs);
}

std::string Daemon::log() const {
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(8192).toStdString();
}

} // namespace pianta::test
