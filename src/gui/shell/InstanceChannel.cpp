#include "gui/shell/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace pianta {
namespace {

// The one request there is, a line of its own ("show", or "show TOKEN"), and the answer once the
// window is shown: a copy that holds the marker but does not answer (hung, or of a version without the
// channel) is not counted on.
constexpr char kShowRequest[] = "show";
constexpr char kShownAnswer[] = "shown\n";
// Activation tokens are short (GNOME's and KDE's are under 100 characters); a longer one is not passed.
constexpr int kMaxTokenLength = 256;
// A request is that short; a peer that sends more, or nothing for this long, is dropped.
constexpr qint64 kMaxRequestBytes = sizeof kShowRequest + kMaxTokenLength + 1;
constexpr int kRequestWaitMs = 2000;

QString nameOf(const std::string& channelName) {
    return QString::fromStdString(channelName);
}

} // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen(const std::string& channelName) {
    if (channelName.empty()) return false;
    delete server_;
    server_ = new QLocalServer(this);
    // Only this user may connect (on Unix the runtime directory already keeps others out).
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(nameOf(channelName));
    if (!server_->listen(nameOf(channelName))) return false;
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
    return true;
}

void InstanceChannel::takeConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never finishes its line is let go.
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(kRequestWaitMs, socket, [guard] {
            if (guard) guard->abort();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxRequestBytes) return socket->abort();
            if (!socket->canReadLine()) return;
            const QByteArray line = socket->readLine(kMaxRequestBytes);
            const QList<QByteArray> words =
                line.endsWith('\n') ? line.chopped(1).split(' ') : QList<QByteArray>();
            const QString token = words.size() == 2 ? QString::fromLatin1(words[1]) : QString();
            const bool understood = !words.isEmpty() && words[0] == kShowRequest &&
                                    (words.size() == 1 || (words.size() == 2 && isActivationToken(token)));
            if (understood) {
                emit showRequested(token);
                socket->write(kShownAnswer);
            }
            socket->disconnectFromServer();
        });
    }
}

bool InstanceChannel::isActivationToken(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxTokenLength) return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

bool InstanceChannel::askToShow(const std::string& channelName, const QString& activationToken, int waitMs) {
    if (channelName.empty()) return false;
    QLocalSocket socket;
    socket.connectToServer(nameOf(channelName));
    if (!socket.waitForConnected(waitMs)) return false;
    QByteArray request(kShowRequest);
    // A token that is not one is not passed on; the request still is.
    if (isActivationToken(activationToken)) request += ' ' + activationToken.toLatin1();
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(waitMs)) return false;
    while (!socket.canReadLine() && socket.bytesAvailable() <= kMaxRequestBytes)
        if (!socket.waitForReadyRead(waitMs)) return false;
    return socket.readLine(kMaxRequestBytes) == kShownAnswer;
}

} // namespace pianta
