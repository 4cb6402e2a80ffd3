// The single-instance marker between processes, and a second copy of the program refused while the
// first keeps running.

#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/system/InstanceMarker.h"
#include "core/system/StartupResources.h"
#include "gui/shell/InstanceChannel.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Program.h"
#include "support/RecordingDesktop.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace pianta::test {
namespace {

constexpr int kProcessWaitMs = 10000;
#ifndef _WIN32
// The user a starved child runs as when the tests run as root, and the status it ends with when it
// cannot become that user. The thread limit counts every process of that user, so it is a user id no
// account and no other test has: processes of nobody from tests running at the same time would use up
// the limit before the program even started.
constexpr uid_t kStarvedUser = 64997;
constexpr int kCannotDropRoot = 125;
#endif

// A marker name no other test run uses.
std::string UniqueName() {
    static std::atomic<int> count{0};
    return "pianta-marker-test-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
           std::to_string(++count);
}

// The helper process holding (or failing to take) a marker.
class Holder {
  public:
    explicit Holder(const std::string& name) {
        process_.setProgram(QStringLiteral(PIANTA_MARKER_HOLDER));
        process_.setArguments({QString::fromStdString(name)});
        process_.start();
    }
    ~Holder() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(kProcessWaitMs)) process_.kill();
        process_.waitForFinished(kProcessWaitMs);
    }
    // What the helper said about the marker.
    std::string Outcome() {
        if (!process_.waitForStarted(kProcessWaitMs)) return "not started";
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(kProcessWaitMs)) return "no answer";
        return process_.readLine().trimmed().toStdString();
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    // Ends it the hard way, as a crash would.
    void Kill() {
        process_.kill();
        process_.waitForFinished(kProcessWaitMs);
    }

  private:
    QProcess process_;
};

InstanceMarker::Outcome Take(const std::string& name, std::unique_ptr<InstanceMarker>& marker) {
    InstanceMarker::Outcome outcome = InstanceMarker::Outcome::Unavailable;
    marker = InstanceMarker::acquire(name, outcome);
    return outcome;
}

TEST(ShellInstanceTest, TheMarkerIsHeldAcrossProcessesAndFreedByAKill) {
    const std::string name = UniqueName();
    Holder first(name);
    ASSERT_EQ(first.Outcome(), "acquired");

    std::unique_ptr<InstanceMarker> marker;
    EXPECT_EQ(Take(name, marker), InstanceMarker::Outcome::HeldElsewhere);
    EXPECT_EQ(marker, nullptr);

    first.Kill(); // no clean-up of its own
    EXPECT_EQ(Take(name, marker), InstanceMarker::Outcome::Acquired);
    Holder second(name);
    EXPECT_EQ(second.Outcome(), "held-elsewhere");

    marker.reset(); // a normal end
    Holder third(name);
    EXPECT_EQ(third.Outcome(), "acquired");
}

TEST(ShellInstanceTest, NamesMakeOneFileInTheRuntimeDirectory) {
    EXPECT_EQ(instanceMarkerFileName("青鸾片台"), "青鸾片台.lock");
    EXPECT_EQ(instanceMarkerFileName("../a/b"), "..%2Fa%2Fb.lock");
    EXPECT_EQ(instanceMarkerFileName("50%\n"), "50%25%0A.lock");
}

// A program of its own with the given marker name.
struct TestProgram {
    explicit TestProgram(const std::string& name) {
        ProgramOptions options;
        const std::filesystem::path folder = dir.path().toStdString();
        options.configFile = folder / kConfigFileName;
        options.logoFile = folder / "logo.png";
        options.siteBaseUrl = "http://127.0.0.1:9/";
        options.logoUrl = "http://127.0.0.1:9/logo.png";
        options.forumHomeUrl = "http://127.0.0.1:9/";
        options.instanceName = name;
        options.desktop = &desktop;
        program = std::make_unique<Program>(std::move(options));
        QObject::connect(program.get(), &Program::finished, [this] { finished = true; });
    }
    ~TestProgram() {
        program.reset();
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<Program> program;
    bool finished = false;
};

TEST(ShellInstanceTest, NamesMakeOneChannelBesideTheMarker) {
    const std::string marker = instanceMarkerFileName("../a/b");
    const std::string channel = instanceChannelName("../a/b");
    ASSERT_FALSE(channel.empty());
#ifdef _WIN32
    EXPECT_EQ(channel, "pianta-..%2Fa%2Fb"); // a pipe's name, in no folder
#else
    EXPECT_EQ(channel.substr(channel.rfind('/') + 1), "..%2Fa%2Fb.socket");
#endif
    EXPECT_NE(instanceChannelName("a"), instanceChannelName("b"));
}

// Points XDG_RUNTIME_DIR (where the marker and the channel live) at a folder of its own for one test,
// and the settings folders of programs started from the test at another.
class PrivateRuntime {
  public:
    PrivateRuntime() : saved_(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    ~PrivateRuntime() { qputenv("XDG_RUNTIME_DIR", saved_); }
    // The environment of a copy of the program started from the test.
    QProcessEnvironment programEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(name), home_.path());
        return environment;
    }

  private:
    QByteArray saved_;
    QTemporaryDir runtime_;
    QTemporaryDir home_;
};

// The installed program's own name, as the program binary uses it.
constexpr const char* kProgramInstanceName = "青鸾片台";

TEST(ShellInstanceTest, ASecondCopyBringsTheRunningOneForwardAndEnds) {
    PrivateRuntime runtime;
    TestProgram first(kProgramInstanceName);
    ASSERT_TRUE(first.program->start());
    QWidget& window = first.program->window();
    window.hide(); // in the tray

    QProcess second;
    second.setProcessEnvironment(runtime.programEnvironment());
    second.start(QStringLiteral(PIANTA_PROGRAM),
                 {QStringLiteral("--site"), QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("--forum"),
                  QStringLiteral("http://127.0.0.1:9/")});
    // The first answers from this event loop while the second waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, kProcessWaitMs))
        << "the second copy did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(first.program->exited());
    EXPECT_TRUE(first.desktop.messages.empty());

    // Minimised: brought back too.
    window.showMinimized();
    second.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, kProcessWaitMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST(ShellInstanceTest, ACopyThatDoesNotAnswerIsReportedInASkinnedBoxAndRunsOn) {
    const std::string name = UniqueName();
    Holder first(name); // holds the marker, listens for nobody
    ASSERT_EQ(first.Outcome(), "acquired");

    TestProgram second(name);
    EXPECT_FALSE(second.program->start());
    EXPECT_TRUE(second.program->exited());
    EXPECT_TRUE(second.finished) << "the refused copy ends once its message is closed";
    EXPECT_FALSE(second.program->window().isVisible());
    ASSERT_EQ(second.desktop.messages.size(), 1u);
    EXPECT_EQ(second.desktop.messages[0].title, "友情提醒:");
    EXPECT_EQ(second.desktop.messages[0].text, "程序已运行或程序刚关闭，请稍后重试");
    EXPECT_EQ(second.desktop.messages[0].icon, MessageIcon::None);
    // The box is drawn in the skin: its parent carries it.
    ASSERT_TRUE(second.desktop.messageParents[0]);
    EXPECT_FALSE(second.desktop.messageParents[0]->styleSheet().isEmpty());
    EXPECT_TRUE(first.Running());
}

TEST(ShellInstanceTest, AnAnswerIsOnlyTakenFromACopyThatShowsItsWindow) {
    PrivateRuntime runtime;
    const std::string name = UniqueName();
    const std::string channel = instanceChannelName(name);
    EXPECT_FALSE(InstanceChannel::askToShow(channel)) << "nobody listens";

    // Something listens but never answers (a hung copy): the wait ends, with no answer taken (a short
    // wait given in; the program's is kInstanceChannelWaitMs).
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(QString::fromStdString(channel)));
    constexpr int kShortWaitMs = 100;
    EXPECT_FALSE(InstanceChannel::askToShow(channel, {}, kShortWaitMs));
}

TEST(ShellInstanceTest, AStartAfterAnotherProcessHeldTheMarkerRunsNormally) {
    const std::string name = UniqueName();
    Holder other(name);
    ASSERT_EQ(other.Outcome(), "acquired");
    {
        TestProgram refused(name);
        EXPECT_FALSE(refused.program->start());
        EXPECT_TRUE(other.Running());
    }
    other.Kill();
    TestProgram next(name);
    EXPECT_TRUE(next.program->start());
    EXPECT_TRUE(next.desktop.messages.empty());
}

#ifndef _WIN32
// A copy started under limits too tight to run: it says why on stderr and ends at once, before it takes
// the marker, rather than hold it with no window or end inside the window system.
TEST(StarvedStartTest, TooFewDescriptorsOrThreadsEndTheStartWithAReason) {
    struct Case {
        const char* what;
        int resource;
        rlim_t limit;
        const char* told;
    };
    const Case cases[] = {
        {"ulimit -n 12", RLIMIT_NOFILE, 12, "文件"},
        {"ulimit -n 8", RLIMIT_NOFILE, 8, "文件"},
        {"ulimit -u 2", RLIMIT_NPROC, 2, "线程"},
    };
    // The child that drops root must reach the program, wherever the build lies (a clone inside a
    // folder only root may enter, say): it runs a copy in a folder everyone may enter.
    QTemporaryDir reachable;
    ASSERT_TRUE(reachable.isValid());
    const QString program = reachable.filePath(QStringLiteral("pianta"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PIANTA_PROGRAM), program));
    ASSERT_TRUE(QFile::setPermissions(reachable.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ExeOwner | QFile::ReadOther |
                                                            QFile::ExeOther));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrivateRuntime runtime;
        QProcess starved;
        QProcessEnvironment environment = runtime.programEnvironment();
        starved.setProcessEnvironment(environment);
        const int resource = c.resource;
        const rlim_t limit = c.limit;
        starved.setChildProcessModifier([resource, limit] {
            const struct rlimit tight { limit, limit };
            ::setrlimit(resource, &tight);
            // The thread limit binds no root process: the child runs as a user of its own then.
            if (resource == RLIMIT_NPROC && ::geteuid() == 0) {
                if (::setgid(kStarvedUser) != 0 || ::setuid(kStarvedUser) != 0) ::_exit(kCannotDropRoot);
            }
        });
        starved.start(program, {QStringLiteral("--site"), QStringLiteral("http://127.0.0.1:9/"),
                                QStringLiteral("--forum"), QStringLiteral("http://127.0.0.1:9/")});
        ASSERT_TRUE(starved.waitForFinished(kProcessWaitMs)) << "the starved copy did not end";
        ASSERT_NE(starved.exitCode(), kCannotDropRoot);
        EXPECT_EQ(starved.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(starved.exitCode(), kExitStarved);
        const QString told = QString::fromUtf8(starved.readAllStandardError());
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("ulimit"))) << told.toStdString();
    }
}
#endif

} // namespace
} // namespace pianta::test
