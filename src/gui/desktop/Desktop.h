#pragma once
// The desktop services the program uses: opening an address with the system's handler, the clipboard
// and message boxes, telling or asking. Tests put a recording implementation in place of the system one; it
// is the only thing they substitute.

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

enum class OpenResult {
    Opened,    // handed to the system's handler
    Refused,   // not an address the program hands over (isOpenableAddress)
    NoHandler, // nothing on the system would take it
};

class Desktop {
  public:
    virtual ~Desktop() = default;

    // Opens address with the system's handler (never through a shell), refusing anything
    // isOpenableAddress rejects.
    OpenResult openAddress(const std::string& address);
    // The same, and where nothing was opened a notice over parent says why. True when it was opened.
    bool openOrTell(QWidget* parent, const std::string& address);
    // A notice with the information icon: title "提示", text as given.
    void tell(QWidget* parent, const QString& text);

    virtual void setClipboardText(const QString& text) = 0;
    // A modal message box with an OK button over parent. It does not wait: closed runs once the user
    // has closed it.
    virtual void showMessage(QWidget* parent, const Message& message, std::function<void()> closed = {}) = 0;
    // A modal question over parent with the buttons "是" and "否" ("否" the default and Esc). It does
    // not wait: answered runs once the user has chosen, with true for "是".
    virtual void ask(QWidget* parent, const Message& question, std::function<void(bool yes)> answered) = 0;

  protected:
    // False when no program on the system took the address.
    virtual bool open(const std::string& address) = 0;
};

// The real desktop: QDesktopServices, the system clipboard, QMessageBox.
class SystemDesktop : public Desktop {
  public:
    void setClipboardText(const QString& text) override;
    void showMessage(QWidget* parent, const Message& message, std::function<void()> closed) override;
    void ask(QWidget* parent, const Message& question, std::function<void(bool yes)> answered) override;

  protected:
    bool open(const std::string& address) override;
};

} // namespace pianta
