#pragma once
// Calls handed from any thread to the thread this object lives in (the UI thread): a task's result on
// its way to whoever asked. The calls themselves pass under a lock of this object's, in order; Qt's
// event queue only wakes the thread to run them. Tools that check threads see this lock, and not the
// queue's (Qt is not built with them), so a call made on a worker and run here is no race to them.

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

namespace pianta {

class Delivery : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Any thread: call runs on this object's thread, after the calls posted before it.
    void post(std::function<void()> call);

  private slots:
    void runPosted();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace pianta
