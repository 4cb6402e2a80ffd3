#pragma once
// Where the watch list's auto-send hands links: the download client the user set, in the program; a
// fake in tests. One call a batch; the answer, on the UI thread, gives one outcome per link in order.

#include "core/watch/SendLedger.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace pianta {

struct SendOutcome {
    SendResult result = SendResult::Failed;
    std::string failure; // why, for Failed
};

class ReleaseSender {
  public:
    virtual ~ReleaseSender() = default;
    // done is called once, unless receiver goes first; a client that cannot be had answers every link
    // Failed with the reason.
    virtual void send(std::vector<std::string> links, QObject* receiver,
                      std::function<void(std::vector<SendOutcome>)> done) = 0;
};

} // namespace pianta
