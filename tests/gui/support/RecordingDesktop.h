#pragma once
// A desktop that records what the program opened, copied and told the user, instead of doing it.
// Message boxes close at once, as if the user had pressed OK; questions get the answer set beforehand.

#include "gui/desktop/Desktop.h"

#include <QPointer>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

namespace pianta::test {

class RecordingDesktop : public Desktop {
  public:
    struct Shown {
        std::string title;
        std::string text;
        MessageIcon icon;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& shown, std::ostream* out) {
            *out << "{" << shown.title << ", " << shown.text
                 << (shown.icon == MessageIcon::None ? "" : ", (i)") << "}";
        }
    };

    std::vector<std::string> opened;    // addresses handed to the system
    std::vector<std::string> clipboard; // texts put on the clipboard
    std::vector<Shown> messages;
    std::vector<Shown> questions;
    // What the user answers every question.
    bool answer = true;
    std::vector<QPointer<QWidget>> messageParents; // the window each message was shown over
    // What the system's handler answers every address handed to it, at once (Opened: it opened them).
    OpenOutcome handlerAnswer;

    void setClipboardText(const QString& text) override { clipboard.push_back(text.toStdString()); }
    void showMessage(QWidget* parent, const Message& message, std::function<void()> closed) override {
        messages.push_back({message.title.toStdString(), message.text.toStdString(), message.icon});
        messageParents.emplace_back(parent);
        if (closed) closed();
    }
    void ask(QWidget*, const Message& question, std::function<void(bool)> answered) override {
        questions.push_back({question.title.toStdString(), question.text.toStdString(), question.icon});
        if (answered) answered(answer);
    }
    void clear() {
        opened.clear();
        clipboard.clear();
        messages.clear();
        questions.clear();
        messageParents.clear();
    }

  protected:
    void open(const std::string& address, OpenAnswer answer) override {
        if (handlerAnswer.result == OpenResult::Opened) opened.push_back(address);
        answer(handlerAnswer);
    }
};

} // namespace pianta::test
