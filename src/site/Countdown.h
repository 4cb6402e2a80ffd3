#pragma once
// The cooldown countdowns of the category box and the search button: a worker that counts down one
// step interval at a time and hands each step to the UI thread.

#include "app/ProgramContext.h"

#include <QString>

#include <functional>

class QObject;

namespace pianta {

struct Countdown {
    int steps;                                 // how many step intervals it lasts
    std::function<void(int remaining)> onStep; // after each step, with steps minus the steps so far
    std::function<void()> onEnd;               // after the last step
};

// Starts the countdown on a worker (program.workers.StartWorker). onStep and onEnd run on the UI thread,
// in the thread of context; when context is gone by then, they are dropped. A stop request (the
// program ending) ends the worker at its next wait, without running onEnd.
void StartCountdown(ProgramContext& program, QObject* context, Countdown countdown);

// caption + "(" + n + ")", as the countdowns show their remaining steps.
QString CountdownCaption(const char* caption, int remaining);

} // namespace pianta
