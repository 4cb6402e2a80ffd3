/*
 * Turns the answers of xdg-open and ShellExecute into an OpenOutcome and words that outcome for
 * the user. Nothing is opened here and no state is kept: a caller passes in an exit status or
 * answer, then gives the resulting outcome and the address to openFailureReason. Only a Failed
 * outcome has its detail shown; the other reasons are built from the address.
 */
#include "core/system/OpenOutcome.h"

#include "core/system/OpenableAddress.h"

#include <algorithm>
#include <cctype>

namespace pianta {
namespace {

// xdg-open's exit statuses (xdg-utils), and what each says to a user.
constexpr int kXdgSuccess = 0;
constexpr int kXdgNoMethod = 3;
struct XdgStatus {
    int status;
    const char* meaning;
};
constexpr XdgStatus kXdgStatuses[] = {
    {1, "参数有误"},
    {2, "找不到要打开的文件"},
    {kXdgNoMethod, "找不到能打开它的程序"},
    {4, "打开失败"},
};

// ShellExecute's answers: above this a program was started.
constexpr std::intptr_t kLastShellError = 32;
// No program is associated with the address's scheme, or the association is incomplete.
constexpr std::intptr_t kShellNoAssociation = 31;
constexpr std::intptr_t kShellAssociationIncomplete = 27;

// Upper case matches too, so "MAGNET:?xt=" counts; the constant is already lower case, so only the
// address side is lowered. The size test keeps std::equal from reading past a short address.
bool isMagnetLink(std::string_view address) {
    constexpr std::string_view kMagnetScheme = "magnet:";
    return address.size() >= kMagnetScheme.size() &&
           std::equal(kMagnetScheme.begin(), kMagnetScheme.end(), address.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

OpenOutcome xdgOpenOutcome(bool exitedNormally, int exitStatus) {
    if (!exitedNormally) return {OpenResult::Failed, "xdg-open 异常结束"};
    if (exitStatus == kXdgSuccess) return {};
    std::string detail = "xdg-open 退出状态 " + std::to_string(exitStatus);
    // Status 4 gets its meaning after the number; one outside the table, such as 127, keeps the
    // bare number.
    for (const XdgStatus& known : kXdgStatuses)
        if (known.status == exitStatus) detail += std::string("：") + known.meaning;
    return {exitStatus == kXdgNoMethod ? OpenResult::NoHandler : OpenResult::Failed, std::move(detail)};
}

OpenOutcome xdgOpenNotRun(std::string_view why) {
    std::string detail = "无法运行 xdg-open";
    if (!why.empty()) detail += "：" + std::string(why);
    return {OpenResult::Failed, std::move(detail)};
}

// 33 is a success and 32 still an error; 31 and 27 give NoHandler, while 2, for example, gives
// Failed.
OpenOutcome shellExecuteOutcome(std::intptr_t answer) {
    if (answer > kLastShellError) return {};
    const std::string detail = "ShellExecute 错误 " + std::to_string(answer);
    if (answer == kShellNoAssociation || answer == kShellAssociationIncomplete)
        return {OpenResult::NoHandler, detail};
    return {OpenResult::Failed, detail};
}

std::string openFailureReason(const OpenOutcome& outcome, std::string_view address) {
    const bool magnet = isMagnetLink(address);
    const std::string kind = magnet ? "磁力链接" : "网页";
    const std::string noProgram = "系统中没有能打开" + kind + "的程序";
    switch (outcome.result) {
    case OpenResult::Opened:
        return {};
    case OpenResult::Refused:
        return addressRefusalReason(address);
    case OpenResult::NoHandler:
        return noProgram + (magnet ? "（请安装 BT 下载工具）" : "（请设置默认浏览器）");
    case OpenResult::NoOpener:
        return noProgram + "（找不到 xdg-open，请安装 xdg-utils）";
    case OpenResult::Failed:
        return "系统未能打开它（" + outcome.detail + "）";
    }
    return {};
}

} // namespace pianta
