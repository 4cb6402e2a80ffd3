#pragma once
// Whether the system's handler opened an address the program handed to it, read from what the system
// answers (on Linux the exit status of xdg-open, on Windows the answer of ShellExecute), and why not,
// as the user is told.

#include <cstdint>
#include <string>
#include <string_view>

namespace pianta {

enum class OpenResult {
    Opened,    // the handler took it
    Refused,   // not an address the program hands over (isOpenableAddress)
    NoHandler, // nothing on the system opens addresses of its kind
    NoOpener,  // (Linux) no xdg-open to hand it to
    Failed,    // the handler, or the program that hands it over, reported a failure
};

struct OpenOutcome {
    OpenResult result = OpenResult::Opened;
    std::string detail; // what the system said of a failure ("xdg-open 退出状态 4：打开失败")
    bool operator==(const OpenOutcome&) const = default;
};

// What xdg-open's end says (its exit statuses: 0 success, 1 a wrong argument, 2 no such file, 3 no
// program for the address found, 4 the program failed). exitedNormally false: it crashed or was killed.
OpenOutcome xdgOpenOutcome(bool exitedNormally, int exitStatus);
// xdg-open was found but could not be run (why: the system's words).
OpenOutcome xdgOpenNotRun(std::string_view why);

// What ShellExecute answers: above 32 a program was started; SE_ERR_NOASSOC and SE_ERR_ASSOCINCOMPLETE
// mean no program takes the address; anything else is an error number.
OpenOutcome shellExecuteOutcome(std::intptr_t answer);

// Why address was not opened, as a clause after "未打开磁力链接：" ("系统中没有能打开磁力链接的程序（请安装
// BT 下载工具）"); "" when it was opened.
std::string openFailureReason(const OpenOutcome& outcome, std::string_view address);

} // namespace pianta
