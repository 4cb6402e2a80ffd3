#pragma once
// The desktop services the program uses: opening an address with the system's handler (and learning
// whether it opened it), the clipboard and message boxes, telling or asking. Tests put a recording
// implementation in place of the system one; it is the only thing they substitute.

#include "core/system/OpenOutcome.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QObject;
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
    // What the system says of an address handed to it, once it has said it.
    using OpenAnswer = std::function<void(const OpenOutcome&)>;

    virtual ~Desktop() = default;

    // Hands address to the system's handler (never through a shell), refusing anything
    // isOpenableAddress rejects, and answers, while context lives, whether the handler opened it. The
    // answer may come before this returns or later: the window never waits for it.
    void openAddress(const std::string& address, QObject* context, OpenAnswer answer);
    // The same; where nothing was opened a notice over parent says why, naming what the user asked to
    // open ("未打开磁力链接：系统中没有能打开磁力链接的程序（请安装 BT 下载工具）"). done, while parent
    // lives, with whether it was opened.
    void openOrTell(QWidget* parent, const std::string& address, const QString& what,
                    std::function<void(bool opened)> done = {});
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
    // Hands an openable address to the system's handler; answer once the system has said whether it
    // opened it.
    virtual void open(const std::string& address, OpenAnswer answer) = 0;
};

// The real desktop: the system's handler (xdg-open, whose exit status tells; ShellExecute on Windows),
// the system clipboard, QMessageBox.
class SystemDesktop : public Desktop {
  public:
    // An xdg-open still running after this long has started the handler: it waits for it, and a
    // handler started anew (a browser that was not running) may keep it waiting until it is closed.
    // One that fails says so at once: it looks the address's kind up and ends.
    static constexpr std::chrono::milliseconds kHandlerStartTime{5000};

    explicit SystemDesktop(std::chrono::milliseconds handlerStartTime = kHandlerStartTime);
    ~SystemDesktop() override;

    void setClipboardText(const QString& text) override;
    void showMessage(QWidget* parent, const Message& message, std::function<void()> closed) override;
    void ask(QWidget* parent, const Message& question, std::function<void(bool yes)> answered) override;

  protected:
    void open(const std::string& address, OpenAnswer answer) override;

  private:
    std::chrono::milliseconds handlerStartTime_;
    // The runs of xdg-open under way, its children: they end with it.
    std::unique_ptr<QObject> handlers_;
};

} // namespace pianta
