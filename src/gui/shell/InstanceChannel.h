#pragma once
// How a second copy of the program reaches the running one: the running copy listens on a local socket
// named after its single-instance marker (instanceChannelName); a copy that finds the marker taken
// asks it to show its window and then ends.

#include <QObject>

#include <string>

class QLocalServer;

namespace pianta {

// How long a second copy waits for the running one to take its request.
inline constexpr int kInstanceChannelWaitMs = 2000;

class InstanceChannel : public QObject {
    Q_OBJECT

  public:
    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Listens under that channel name (the marker is held, so a socket left there by a crash is
    // removed first). False when it cannot listen: the program runs on without it.
    bool listen(const std::string& channelName);
    // Asks the copy listening under that name to show its window. True once it has the request.
    static bool askToShow(const std::string& channelName);

  signals:
    void showRequested();

  private:
    void takeConnection();

    QLocalServer* server_ = nullptr;
};

} // namespace pianta
