#pragma once
// The auto-send's links to the download client the user set ([下载器] in config.ini), with its secret
// from the keyring, through the client's adapter on the task runner. The client is made anew for each
// batch, so that a change of settings counts at the next check.

#include "browse/watch/ReleaseSender.h"
#include "core/async/Task.h"

#include <vector>

namespace pianta {

class ClientSecrets;
class Settings;
class TaskRunner;

class ClientReleaseSender : public ReleaseSender {
  public:
    ClientReleaseSender(const Settings& settings, ClientSecrets& secrets, TaskRunner& runner);

    void send(std::vector<std::string> links, QObject* receiver,
              std::function<void(std::vector<SendOutcome>)> done) override;
    // Ends the calls under way (the program is ending): their answers are dropped.
    void stop();

  private:
    const Settings& settings_;
    ClientSecrets& secrets_;
    TaskRunner& runner_;
    std::vector<TaskHandle> calls_;
    bool stopped_ = false;
};

} // namespace pianta
