#pragma once
// One run of xdg-open for one address (Linux and the other free desktops): the address is its one
// argument, with no shell between, and whether the handler opened it is read from its exit status. A
// run still going after the start time has started the handler (which may keep it waiting for as long
// as the handler runs): it is told as opened then, and ends on its own. The run deletes itself once
// xdg-open has ended; destroyed before (the program ends), it ends xdg-open, which leaves the handler
// it started running.

#include "core/system/OpenOutcome.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace pianta {

class HandlerRun : public QObject {
    Q_OBJECT

  public:
    using Answer = std::function<void(const OpenOutcome&)>;

    // Starts opener (the path of xdg-open) for address; answer once, on the UI thread.
    static void start(const QString& opener, const std::string& address, std::chrono::milliseconds startTime,
                      QObject* parent, Answer answer);
    ~HandlerRun() override;

  private:
    HandlerRun(std::chrono::milliseconds startTime, QObject* parent, Answer answer);
    void tell(const OpenOutcome& outcome);

    QProcess process_;
    QTimer started_;
    Answer answer_; // empty once told
};

} // namespace pianta
