#pragma once
// A download client's calls off the UI thread: on the program's task runner, their results delivered
// to a receiver on the UI thread (Task.h), dropped when it is gone or the handle is cancelled.
//
//   auto session = std::make_shared<ClientSession>(std::move(made.client));
//   handle_ = addLinksInBackground(runner, this, session, links, options,
//                                  [this](AddReport report) { showPushed(report); });

#include "core/async/Task.h"
#include "core/clients/DownloadClient.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pianta {

// One client shared by the tasks that use it: its calls run one at a time (a login, a session id),
// in the order their threads reach it.
class ClientSession {
  public:
    explicit ClientSession(std::unique_ptr<DownloadClient> client) : client_(std::move(client)) {}

    ClientKind kind() const { return client_->kind(); }
    ConnectionCheck testConnection(std::stop_token stop);
    AddReport add(const std::vector<std::string>& links, const AddOptions& options, std::stop_token stop);

  private:
    std::mutex mutex_;
    std::unique_ptr<DownloadClient> client_;
};

TaskHandle testConnectionInBackground(TaskRunner& runner, QObject* receiver,
                                      std::shared_ptr<ClientSession> session,
                                      std::function<void(ConnectionCheck)> done);
TaskHandle addLinksInBackground(TaskRunner& runner, QObject* receiver, std::shared_ptr<ClientSession> session,
                                std::vector<std::string> links, AddOptions options,
                                std::function<void(AddReport)> done);

} // namespace pianta
