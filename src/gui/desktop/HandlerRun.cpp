#include "gui/desktop/HandlerRun.h"

namespace pianta {
namespace {

// How long the end of a run xdg-open is given once it is told to end (the program ends).
constexpr int kEndWaitMs = 1000;

} // namespace

HandlerRun::HandlerRun(std::chrono::milliseconds startTime, QObject* parent, Answer answer)
    : QObject(parent), answer_(std::move(answer)) {
    started_.setSingleShot(true);
    started_.setInterval(startTime);
    connect(&started_, &QTimer::timeout, this, [this] { tell({}); });
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        tell(xdgOpenOutcome(status == QProcess::NormalExit, exitCode));
        deleteLater();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash ends with finished() as well, which tells it.
        if (error != QProcess::FailedToStart) return;
        tell(xdgOpenNotRun(process_.errorString().toStdString()));
        deleteLater();
    });
}

void HandlerRun::start(const QString& opener, const std::string& address, std::chrono::milliseconds startTime,
                       QObject* parent, Answer answer) {
    auto* run = new HandlerRun(startTime, parent, std::move(answer));
    QProcess& process = run->process_;
    process.setProgram(opener);
    process.setArguments({QString::fromStdString(address)});
    // Nothing is read from it: what xdg-open and the handler print goes where the program's own goes,
    // and no pipe fills up.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    run->started_.start();
    process.start();
}

HandlerRun::~HandlerRun() {
    if (process_.state() == QProcess::NotRunning) return;
    // Nobody is told any more.
    disconnect(&process_, nullptr, this, nullptr);
    process_.kill();
    process_.waitForFinished(kEndWaitMs);
}

void HandlerRun::tell(const OpenOutcome& outcome) {
    started_.stop();
    if (!answer_) return;
    const Answer answer = std::move(answer_);
    answer_ = {};
    answer(outcome);
}

} // namespace pianta
