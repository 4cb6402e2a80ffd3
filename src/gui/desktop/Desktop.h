#pragma once
// The desktop services the program uses: opening an address with the system's handler, the clipboard
// and message boxes. Tests put a recording implementation in place of the system one; it is the only
// thing they substitute.

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace pianta {

enum class MessageIcon { None, Information };

struct Message {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
};

class Desktop {
  public:
    virtual ~Desktop() = default;

    // Opens address with the system's handler (never through a shell). Refuses, silently, anything
    // isOpenableAddress rejects; true when the address was handed over.
    bool openAddress(const std::string& address);
    virtual void setClipboardText(const QString& text) = 0;
    // A modal message box with an OK button over parent. It does not wait: closed runs once the user
    // has closed it.
    virtual void showMessage(QWidget* parent, const Message& message, std::function<void()> closed = {}) = 0;

  protected:
    virtual void open(const std::string& address) = 0;
};

// The real desktop: QDesktopServices, the system clipboard, QMessageBox.
class SystemDesktop : public Desktop {
  public:
    void setClipboardText(const QString& text) override;
    void showMessage(QWidget* parent, const Message& message, std::function<void()> closed) override;

  protected:
    void open(const std::string& address) override;
};

} // namespace pianta
