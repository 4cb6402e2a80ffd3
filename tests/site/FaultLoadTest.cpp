// List loads from a site that misbehaves, through the window's own load flow: what the user sees (the
// load state, its reason, the rows) for each fault; a load slower than the time-out; and the program's
// end in the middle of its cooldowns and of the logo download.

#include "BrowsingFixture.h"

#include "results/LoadGuard.h"
#include "site/ListLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Loads base + route as the list on show, as a category change does between its address and its
// status bar.
void LoadRoute(Browsing& browsing, const std::string& route) {
    ProgramContext& program = browsing.context();
    program.state.NavMode = 1;
    program.state.CurrentListUrl = browsing.baseUrl() + route;
    const LoadClaim claim = LoadClaim::TryClaim();
    ASSERT_TRUE(claim);
    const ListLoad load = LoadList(program);
    ShowCurrentPage(program, load);
    readPageCount(program);
}

// Peak resident memory of this process so far, in MiB.
long PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6)) / 1024;
    return 0;
}

TEST(FaultLoadTest, EachFaultShowsWhatCameOrWhyNothingCame) {
    struct Case {
        const char* route;
        const char* state;  // pane 1
        const char* reason; // part of pane 1's tip ("" when the load came)
        int rows;           // -1: some
    };
    const Case cases[] = {
        {"fault/close-mid-body", "载入失败", "", 0},
        {"fault/status?code=404", "载入失败", "HTTP 404", 0},
        {"fault/status?code=500", "载入失败", "HTTP 500", 0},
        {"fault/redirect-loop", "载入失败", "重定向", 0},
        {"fault/redirect?to=file:///etc/passwd", "载入失败", "", 0},
        {"fault/regex-bomb", "完成", "", 3},       // rows before the matcher's limit
        {"fault/gbk-invalid", "完成", "", 10},     // bad bytes become U+FFFD, the rows stay
        {"fault/huge?mb=100", "完成", "", -1},     // cut at the body cap, shown up to the cut
    };
    BrowsingOptions options;
    options.rowEventInterval = ProgramSettings{}.rowEventInterval; // the program's own pace: pages are long
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    const long residentBefore = PeakResidentMiB();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        LoadRoute(browsing, c.route);
        EXPECT_EQ(browsing.Pane(kPaneLoadState), QString::fromUtf8(c.state));
        if (*c.reason) {
            EXPECT_TRUE(browsing.PaneTip(kPaneLoadState).contains(QString::fromUtf8(c.reason)))
                << browsing.PaneTip(kPaneLoadState).toStdString();
        }
        const int rows = browsing.ui().超级列表框_默认->topLevelItemCount();
        if (c.rows >= 0) {
            EXPECT_EQ(rows, c.rows);
        } else {
            EXPECT_GT(rows, 1000);
        }
        EXPECT_EQ(browsing.state().CurrentPageText, "1");
    }
    // 100 MiB arrived, at most 32 MiB were kept: the page, its decoded and cleaned copies and the
    // rows shown stay well under what the whole body would take.
    EXPECT_LT(PeakResidentMiB() - residentBefore, 1024);
}

TEST(FaultLoadTest, ALoadSlowerThanTheTimeOutEndsAtTheTimeOut) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    const auto start = Clock::now();
    LoadRoute(browsing, "fault/slow?ms=60000");
    const auto took = Clock::now() - start;
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("载入失败"));
    EXPECT_EQ(browsing.ui().超级列表框_默认->topLevelItemCount(), 0);
    // The request time-out is 30 s; the window's load ends within two seconds of it.
    EXPECT_GE(took, 29s);
    EXPECT_LT(took, 32s);
}

// The program ends in the middle of something that waits: it is gone within a second and leaves no
// partial file behind.
TEST(FaultLoadTest, TheProgramEndsAtOnceDuringCooldownsAndTheLogoDownload) {
    struct Case {
        const char* name;
        std::function<void(Browsing&)> start;
    };
    const Case cases[] = {
        {"category cooldown", [](Browsing& b) { b.ChooseCategory(2); }},
        {"search cooldown", [](Browsing& b) { b.Search(QStringLiteral("max")); }},
        {"logo download", [](Browsing&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowsingOptions options;
        options.step = std::chrono::hours(1); // the countdowns would run for hours
        options.site.delayMs = 20000;         // every answer, the logo's too, takes 20 s
        if (std::string(c.name) != "logo download") options.site.delayMs = 0;
        Browsing browsing(options);
        ASSERT_TRUE(browsing.Ready());
        if (options.site.delayMs == 0) {
            // The logo arrives whole before the program ends.
            ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(browsing.app().dir() / "logo.png"); }));
        }
        c.start(browsing);
        const auto start = Clock::now();
        browsing.app().program().ExitProgram();
        EXPECT_LT(Clock::now() - start, 1s);
        const bool logoCut = std::string(c.name) == "logo download";
        EXPECT_EQ(std::filesystem::exists(browsing.app().dir() / "logo.png"), !logoCut); // whole or none
        for (const auto& entry : std::filesystem::directory_iterator(browsing.app().dir())) {
            const std::string name = entry.path().filename();
            EXPECT_TRUE(name == "config.ini" || name == "logo.png") << "left behind: " << name;
        }
    }
}

} // namespace
} // namespace pianta::test
