/*
 * Runs real download daemons for the client tests and makes up the links they are given. A test
 * takes a free port, starts the daemon in a scratch folder that serves as its home, then polls
 * until the port accepts a connection; start() alone only says that the process runs. The process
 * and its log path are shared by these steps, and stopping, also done on destruction, asks first
 * and kills after a wait. The links are derived from a number and a salt, so a test can work out
 * the same hash again.
 */
#include "ClientDaemons.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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
// Spent at most twice in stop(), once after asking and once after killing: 10 seconds in all.
constexpr int kStopWaitMs = 5000;

// Whether something listens on the loopback port. The connection is closed at once and nothing is
// sent over it.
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

} // namespace

// Only the presence of a variable counts, not its value: CI=false still means a CI machine.
bool onCi() {
    return qEnvironmentVariableIsSet("CI") || qEnvironmentVariableIsSet("PIANTA_CI");
}

// Searches the PATH; empty when the program is not found.
QString programPath(const QString& program) {
    return QStandardPaths::findExecutable(program);
}

// Binds to port 0, left so by the zeroed address, which makes the system choose a free port;
// getsockname then reads which. Gives -1 when a call fails.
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
    // Error output goes to the same log file, so log() shows both.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing a daemon fetches may leave this machine.
    environment.insert("http_proxy", "http://127.0.0.1:9");
    environment.insert("https_proxy", "http://127.0.0.1:9");
    // The home and the XDG folders lie in the test's folder, so the daemon neither reads nor
    // changes the settings of the user who runs the tests.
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
    // Ends the daemon's standard input: one that reads to the end gets the input given and then
    // stops waiting for more.
    process_.closeWriteChannel();
    return true;
}

bool Daemon::waitForPort(int port) {
    return waitUntil([port] { return Accepts(port); });
}

// Asks about every 25 ms for up to 30 seconds. The deadline is looked at only between calls, so a
// slow ready() lengthens the wait.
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

// At most the first 8192 bytes; empty when the file cannot be opened.
std::string Daemon::log() const {
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(8192).toStdString();
}

// The SHA-1 of a short text as 40 hex digits: n 1 with salt "a2" hashes "pianta a2 1". Equal
// arguments give the same hash, and a different salt keeps one test's links apart from another's.
std::string infoHashOf(int n, const std::string& salt) {
    return QCryptographicHash::hash(QByteArray::fromStdString("pianta " + salt + " " + std::to_string(n)),
                                    QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

std::string madeUpMagnet(int n, const std::string& salt) {
    return "magnet:?xt=urn:btih:" + infoHashOf(n, salt) + "&dn=Test+Release+" + std::to_string(n);
}

HttpResponse postJson(const std::string& url, const std::string& body,
                      const std::vector<std::string>& headers, const std::string& cookie) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.headers = headers;
    // Added after the caller's headers, so callers need not give the content type.
    request.headers.push_back("Content-Type: application/json");
    request.cookie = cookie;
    request.acceptGzip = true;
    return httpSend(request);
}

} // namespace pianta::test
