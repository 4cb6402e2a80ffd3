#pragma once
// The start-up explanation panel "外形框_说明" over the result lists: a short text and a close button
// that counts five steps down. The main window decides what its end and the button lead to.

#include "core/async/Countdown.h"

#include <QFrame>

#include <chrono>

class QPushButton;

namespace pianta {

class ExplanationPanel : public QFrame {
    Q_OBJECT

  public:
    static constexpr int kCountdownSteps = 5;

    ExplanationPanel(Clock& clock, std::chrono::milliseconds step, QWidget* parent);

    void startCountdown() { countdown_.start(kCountdownSteps); }

  signals:
    // The countdown has ended (whether or not the panel is still shown).
    void countdownFinished();
    void closeClicked();

  private:
    Countdown countdown_;
    QPushButton* closeButton_ = nullptr;
};

} // namespace pianta
