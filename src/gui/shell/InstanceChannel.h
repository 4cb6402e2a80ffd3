#pragma once
// How a second copy of the program reaches the running one: the running copy listens on a local socket
// named after its single-instance marker (instanceChannelName); a copy that finds the marker taken
// asks it to show its window and then ends. The request carries the second copy's activation token
// where the desktop gave it one (XDG_ACTIVATION_TOKEN, Wayland's xdg-activation): with it, the running
// copy's window may come to the front on a compositor that keeps other programs from stealing focus.

#include <QObject>
#include <QString>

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
    // Asks the copy listening under that name to show its window, passing activationToken on (empty:
    // none). True once it has the request; false when it does not take it within waitMs at each step.
    static bool askToShow(const std::string& channelName, const QString& activationToken = {},
                          int waitMs = kInstanceChannelWaitMs);

    // Whether text can be an activation token passed on: printable ASCII without blanks, short.
    static bool isActivationToken(const QString& text);

  signals:
    // activationToken: the asking copy's, or empty.
    void showRequested(const QString& activationToken);

  private:
    void takeConnection();

    QLocalServer* server_ = nullptr;
};

} // namespace pianta
