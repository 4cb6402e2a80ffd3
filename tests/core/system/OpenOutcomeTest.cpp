// What the system's answer says of an address handed to its handler, and what the user is told.

#include "core/system/OpenOutcome.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// Each row runs a raw answer through its mapping and compares the whole outcome, detail included.
// The default outcome, with an empty detail, is what counts as opened. For xdg-open a false first
// argument outweighs status 0, so a run that ended abnormally is not taken for success, and of the
// statuses here 3 alone gives NoHandler. ShellExecute reports success by a value above 32: 33 is
// opened, 32 is already Failed.
TEST(OpenOutcomeTest, XdgOpensExitStatusAndShellExecutesAnswerSayWhetherItOpened) {
    const struct {
        OpenOutcome outcome;
        OpenOutcome expected;
    } cases[] = {
        {xdgOpenOutcome(true, 0), {}},
        {xdgOpenOutcome(true, 1), {OpenResult::Failed, "xdg-open 退出状态 1：参数有误"}},
        {xdgOpenOutcome(true, 2), {OpenResult::Failed, "xdg-open 退出状态 2：找不到要打开的文件"}},
        {xdgOpenOutcome(true, 3), {OpenResult::NoHandler, "xdg-open 退出状态 3：找不到能打开它的程序"}},
        {xdgOpenOutcome(true, 4), {OpenResult::Failed, "xdg-open 退出状态 4：打开失败"}},
        {xdgOpenOutcome(true, 127), {OpenResult::Failed, "xdg-open 退出状态 127"}},
        {xdgOpenOutcome(false, 0), {OpenResult::Failed, "xdg-open 异常结束"}},
        {xdgOpenNotRun("Permission denied"), {OpenResult::Failed, "无法运行 xdg-open：Permission denied"}},
        {shellExecuteOutcome(42), {}},
        {shellExecuteOutcome(33), {}},
        {shellExecuteOutcome(31), {OpenResult::NoHandler, "ShellExecute 错误 31"}},
        {shellExecuteOutcome(27), {OpenResult::NoHandler, "ShellExecute 错误 27"}},
        {shellExecuteOutcome(32), {OpenResult::Failed, "ShellExecute 错误 32"}},
        {shellExecuteOutcome(5), {OpenResult::Failed, "ShellExecute 错误 5"}},
        {shellExecuteOutcome(0), {OpenResult::Failed, "ShellExecute 错误 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.detail);
        EXPECT_EQ(c.outcome, c.expected);
    }
}

// The result picks the sentence, then the address picks its wording: NoHandler speaks of a torrent
// program for a magnet link and of a browser for a web page. The scheme is matched whatever its
// case, as MAGNET: shows. Failed quotes the detail in brackets, while NoHandler leaves it out even
// when there is one.
TEST(OpenOutcomeTest, TheReasonNamesWhatKindOfProgramIsMissingOrWhatTheSystemSaid) {
    constexpr const char* kMagnet = "magnet:?xt=urn:btih:1&dn=x";
    constexpr const char* kWeb = "https://site.test/show.php?hash=1";
    const struct {
        OpenOutcome outcome;
        const char* address;
        // Empty for an address that opened, since there is nothing to tell.
        const char* reason;
    } cases[] = {
        {{}, kMagnet, ""},
        {{OpenResult::NoHandler, "xdg-open 退出状态 3：找不到能打开它的程序"},
         kMagnet,
         "系统中没有能打开磁力链接的程序（请安装 BT 下载工具）"},
        {{OpenResult::NoHandler, {}}, "MAGNET:?xt=1", "系统中没有能打开磁力链接的程序（请安装 BT 下载工具）"},
        {{OpenResult::NoHandler, {}}, kWeb, "系统中没有能打开网页的程序（请设置默认浏览器）"},
        {{OpenResult::NoOpener, {}},
         kMagnet,
         "系统中没有能打开磁力链接的程序（找不到 xdg-open，请安装 xdg-utils）"},
        {{OpenResult::Failed, "xdg-open 退出状态 4：打开失败"},
         kWeb,
         "系统未能打开它（xdg-open 退出状态 4：打开失败）"},
        {{OpenResult::Refused, {}},
         "javascript:alert(1)",
         "不接受 javascript: 链接，只接受 http、https 和磁力链接"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(openFailureReason(c.outcome, c.address), c.reason);
    }
}

} // namespace
} // namespace pianta
