// The system's desktop hands an address to xdg-open and learns from its exit status whether the handler
// opened it: stand-ins for xdg-open, first on the PATH, end as the real one does in each case.

#include "gui/desktop/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pianta::test {
namespace {

#ifndef Q_OS_WIN

using namespace std::chrono_literals;

// Long enough that only the stand-in's end decides; one case sets none at all.
constexpr std::chrono::milliseconds kNeverStarted{600'000};
constexpr int kAnswerWaitMs = 10'000;

// A folder first on the PATH while the test runs, holding the stand-in xdg-open the test writes.
class OpenerFolder {
  public:
    OpenerFolder() : path_(qgetenv("PATH")) { qputenv("PATH", folder_.path().toLocal8Bit()); }
    ~OpenerFolder() { qputenv("PATH", path_); }

    // An xdg-open that runs body (sh; the folder is "$here").
    void write(const std::string& body) const {
        QFile script(file("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray::fromStdString("#!/bin/sh\nPATH=/usr/bin:/bin\nhere=$(dirname \"$0\")\n" +
                                               body + "\n"));
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString file(const char* name) const { return QDir(folder_.path()).filePath(QString::fromUtf8(name)); }

  private:
    QTemporaryDir folder_;
    QByteArray path_;
};

// Asks desktop to open address and waits for its answer.
std::optional<OpenOutcome> openAndWait(Desktop& desktop, const std::string& address) {
    QObject context;
    std::optional<OpenOutcome> answer;
    desktop.openAddress(address, &context, [&answer](const OpenOutcome& outcome) { answer = outcome; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kAnswerWaitMs)) << "no answer";
    return answer;
}

TEST(SystemDesktopTest, TheExitStatusOfXdgOpenSaysWhetherTheHandlerOpenedIt) {
    const struct {
        const char* name;
        const char* body; // of the stand-in; null: there is no xdg-open
        OpenOutcome outcome;
    } cases[] = {
        {"opened", "exit 0", {}},
        {"no program for magnet links",
         "echo 'xdg-open: no method available for opening' >&2; exit 3",
         {OpenResult::NoHandler, "xdg-open 退出状态 3：找不到能打开它的程序"}},
        {"the handler failed", "exit 4", {OpenResult::Failed, "xdg-open 退出状态 4：打开失败"}},
        {"killed", "kill -9 $$", {OpenResult::Failed, "xdg-open 异常结束"}},
        {"no xdg-open", nullptr, {OpenResult::NoOpener, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenerFolder folder;
        if (c.body) folder.write(c.body);
        SystemDesktop desktop(kNeverStarted);
        EXPECT_EQ(openAndWait(desktop, "magnet:?xt=urn:btih:0123456789abcdef&dn=x"), c.outcome);
    }
}

TEST(SystemDesktopTest, TheAddressIsXdgOpensOneArgumentAsItIsWithNoShellBetween) {
    OpenerFolder folder;
    folder.write(R"(printf '%s' "$#" > "$here/count"; printf '%s' "$1" > "$here/argument")");
    SystemDesktop desktop(kNeverStarted);
    const std::string address = "magnet:?xt=urn:btih:1&dn=a b;touch${IFS}x$(touch y)`touch z`'\"&tr=*";
    ASSERT_EQ(openAndWait(desktop, address), OpenOutcome{});
    const auto read = [&](const char* name) {
        QFile file(folder.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(read("count"), "1");
    EXPECT_EQ(read("argument"), address);
    for (const char* made : {"x", "y", "z"})
        EXPECT_FALSE(QFile::exists(folder.file(made)) || QFile::exists(QString::fromUtf8(made))) << made;
    // What the program never hands over does not reach xdg-open at all.
    QFile::remove(folder.file("count"));
    EXPECT_EQ(openAndWait(desktop, "javascript:alert(1)"), (OpenOutcome{OpenResult::Refused, {}}));
    EXPECT_FALSE(QFile::exists(folder.file("count")));
}

TEST(SystemDesktopTest, TheWindowDoesNotWaitForXdgOpen) {
    OpenerFolder folder;
    // Ends only once the test lets it.
    folder.write(R"(while [ ! -e "$here/go" ]; do sleep 0.01; done; exit 3)");
    SystemDesktop desktop(kNeverStarted);
    QObject context;
    std::optional<OpenOutcome> answer;
    desktop.openAddress("https://site.test/", &context,
                        [&answer](const OpenOutcome& outcome) { answer = outcome; });
    EXPECT_FALSE(answer.has_value()) << "answered before xdg-open ended";
    QFile go(folder.file("go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, kAnswerWaitMs));
    EXPECT_EQ(answer.value_or(OpenOutcome{}).result, OpenResult::NoHandler);
}

TEST(SystemDesktopTest, AnXdgOpenStillRunningAfterTheStartTimeHasOpenedIt) {
    OpenerFolder folder;
    // As xdg-open waits for a browser it started anew, until the browser is closed.
    folder.write("exec sleep 600");
    SystemDesktop desktop(0ms);
    EXPECT_EQ(openAndWait(desktop, "https://site.test/"), OpenOutcome{});
    // The desktop ends it as it goes.
}

#endif

} // namespace
} // namespace pianta::test
