#pragma once
// The download client of the run, as the settings (config.ini's section 下载器) and the keyring give it:
// one session for every push, made at the first push and anew once a 下载器 setting or the secret
// changes; the secret is asked of the keyring once for it, never once per row.
//
//   connection.reach(this, [this](ClientReach reach) {
//       if (!reach.session) return say(reach.problem);
//       addLinksInBackground(runner, this, reach.session, links, reach.choice.options, ...);
//   });

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientSettings.h"
#include "core/clients/ClientTasks.h"
#include "core/config/SettingKeys.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace pianta {

class ClientSecrets;
class Settings;

// The client a push goes to, or why there is none.
struct ClientReach {
    std::shared_ptr<ClientSession> session; // null when problem is set
    ClientChoice choice;                    // its secret blanked: it stays in the session
    std::string problem;                    // why there is no client ("未设置下载器", a bad address)
    // No secret was stored for it: a wrong password then means the user never gave one.
    bool secretMissing = false;
    // What the keyring said when it could not be asked ("没有可用的系统密钥环……"); "" when it answered.
    std::string keyringNote;
};

class ClientConnection : public QObject {
    Q_OBJECT

  public:
    // Makes the adapter of a client: the real ones over HTTP, or a test's.
    using ClientMaker = std::function<MadeClient(const ClientConfig&)>;

    ClientConnection(Settings& settings, ClientSecrets& secrets, ClientMaker make, QObject* parent = nullptr);

    ClientSecrets& secrets() { return secrets_; }
    const ClientMaker& maker() const { return make_; }
    // The client the settings choose now (no secret).
    ClientChoice choice() const;
    // Why no push can go out as the settings stand (no client chosen, a bad address); "" when one can.
    // Asks nothing of the keyring or the network.
    std::string problem() const;
    // The session of the run, made first (the keyring asked for the secret) when there is none; done
    // runs on the UI thread while context lives, at once when the session is made.
    void reach(QObject* context, std::function<void(ClientReach)> done);
    // The next push makes a new session (the secret was changed on the settings page).
    void reset();

  signals:
    // A 下载器 setting changed: the entries that push say so.
    void choiceChanged();

  private:
    void settingChanged(SettingId id);

    Settings& settings_;
    ClientSecrets& secrets_;
    ClientMaker make_;
    ClientReach made_; // the session of the run, once made
    // Counts the resets, so that a keyring answer asked for before one makes no session.
    unsigned resets_ = 0;
};

// Whether id is one of the settings of the section 下载器.
bool isClientSetting(SettingId id);

} // namespace pianta
