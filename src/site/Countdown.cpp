/*
 * Waits on a worker thread and hands each step to the UI thread, so the callbacks may touch
 * widgets and the window stays responsive.
 */
#include "site/Countdown.h"

#include "app/UiThread.h"
#include "app/WorkerPool.h"

namespace pianta {

void StartCountdown(ProgramContext& program, QObject* context, Countdown countdown) {
    const auto interval = program.settings.stepInterval;
    program.workers.StartWorker([context, interval,
                                 countdown = std::move(countdown)](const std::stop_token& stop) {
        for (int step = 1; step <= countdown.steps; ++step) {
            if (!WaitFor(stop, interval)) return;
            // The post carries its own copy of the callback because it may run after the worker
            // has ended.
            PostToUi(context,
                     [onStep = countdown.onStep, remaining = countdown.steps - step] { onStep(remaining); });
        }
        PostToUi(context, countdown.onEnd);
    });
}

QString CountdownCaption(const char* caption, int remaining) {
    return QString::fromUtf8(caption) + QStringLiteral("(%1)").arg(remaining);
}

} // namespace pianta
