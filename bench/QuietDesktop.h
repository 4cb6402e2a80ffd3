#pragma once
// A desktop for the benchmarks: opens nothing and asks nothing, as a benchmark has no one to answer a
// message box.

#include "gui/desktop/Desktop.h"

namespace pianta::bench {

class QuietDesktop : public Desktop {
  public:
    void setClipboardText(const QString&) override {}
    void showMessage(QWidget*, const Message&, std::function<void()> closed) override {
        if (closed) closed();
    }
    void ask(QWidget*, const Message&, std::function<void(bool)> answered) override {
        if (answered) answered(false);
    }

  protected:
    void open(const std::string&, OpenAnswer answer) override { answer({}); }
};

} // namespace pianta::bench
