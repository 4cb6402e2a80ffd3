#pragma once
// The arguments QApplication is made with: the program's own, and "-platform xcb" or "-platform wayland"
// where the session calls for it (a Wayland session with XWayland or without, see platformFor). Given as
// arguments rather than set in the environment, so that programs started from this one (a browser through
// xdg-open) keep the session's own choice.

#include <string>
#include <vector>

namespace pianta {

class SessionArguments {
  public:
    // argv must outlive this object, which must outlive the QApplication made with it.
    SessionArguments(int argc, char** argv);

    int& count() { return count_; }
    char** values() { return values_.data(); }

  private:
    std::vector<std::string> added_;
    std::vector<char*> values_;
    int count_ = 0;
};

} // namespace pianta
