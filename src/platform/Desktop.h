#pragma once
// The desktop services the program uses: opening an address with the system's handler, the clipboard
// and modal message boxes. Tests put a recording implementation in place of the system one.

#include <string>
#include <string_view>

class QWidget;

namespace pianta {

enum class MessageIcon { None, Information };

// Whether the program may hand address to the system: only http, https and magnet addresses.
// Anything else (file:, javascript:, a local path, a shell command) is refused.
bool IsOpenableAddress(std::string_view address);

class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens address with the system's handler (never through a shell). Refuses, silently, anything
    // IsOpenableAddress rejects; true when the address was handed over.
    bool OpenAddress(const std::string& address);
    virtual void SetClipboardText(const std::string& text) = 0;
    // A modal message box with an OK button; returns when the user closed it.
    virtual void ShowMessage(QWidget* parent, const std::string& title, const std::string& text, MessageIcon icon) = 0;

protected:
    virtual void Open(const std::string& address) = 0;
};

// The real desktop: QDesktopServices, the system clipboard, QMessageBox.
class SystemDesktop : public Desktop {
public:
    void SetClipboardText(const std::string& text) override;
    void ShowMessage(QWidget* parent, const std::string& title, const std::string& text, MessageIcon icon) override;

protected:
    void Open(const std::string& address) override;
};

} // namespace pianta
