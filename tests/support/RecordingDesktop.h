#pragma once
// A desktop that records what the program opened, copied and told the user, instead of doing it.
// Message boxes return at once, as if the user had pressed OK.

#include "platform/Desktop.h"

#include <string>
#include <vector>

namespace pianta::test {

class RecordingDesktop : public Desktop {
public:
    struct Message {
        std::string title;
        std::string text;
        MessageIcon icon;
    };

    std::vector<std::string> opened;    // addresses handed to the system
    std::vector<std::string> clipboard; // texts put on the clipboard
    std::vector<Message> messages;

    void SetClipboardText(const std::string& text) override { clipboard.push_back(text); }
    void ShowMessage(QWidget*, const std::string& title, const std::string& text, MessageIcon icon) override {
        messages.push_back({title, text, icon});
    }
    void Clear() {
        opened.clear();
        clipboard.clear();
        messages.clear();
    }

protected:
    void Open(const std::string& address) override { opened.push_back(address); }
};

} // namespace pianta::test
