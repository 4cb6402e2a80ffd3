#include "gui/shell/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace pianta {
namespace {

// The one request there is, a line of its own, and the answer once the window is shown: a copy that
// holds the marker but does not answer (hung, or of a version without the channel) is not counted on.
constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
// A request is that short; a peer that sends more, or nothing for this long, is dropped.
constexpr qint64 kMaxRequestBytes = 64;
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
            const QByteArray request = socket->readLine(kMaxRequestBytes);
            if (request == kShowRequest) {
                emit showRequested();
                socket->write(kShownAnswer);
            }
            socket->disconnectFromServer();
        });
    }
}

bool InstanceChannel::askToShow(const std::string& channelName) {
    if (channelName.empty()) return false;
    QLocalSocket socket;
    socket.connectToServer(nameOf(channelName));
    if (!socket.waitForConnected(kInstanceChannelWaitMs)) return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(kInstanceChannelWaitMs)) return false;
    while (!socket.canReadLine() && socket.bytesAvailable() <= kMaxRequestBytes)
        if (!socket.waitForReadyRead(kInstanceChannelWaitMs)) return false;
    return socket.readLine(kMaxRequestBytes) == kShownAnswer;
}

} // namespace pianta
