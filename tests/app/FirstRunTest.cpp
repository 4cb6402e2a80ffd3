// A whole first run of the program as scripts/run.sh makes it, against the demo site (--site and the
// forum through PIANTA_SITE and PIANTA_FORUM): the start-up, the explanation, the settings page and
// the logo's download ask nothing of any other machine: no name is looked up and no address but
// 127.0.0.1 is connected to (OutsideWatch, loaded into the program, writes down any that are).

#include "DemoSite.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pianta {
namespace {

namespace fs = std::filesystem;

// Long enough for a loaded machine; the logo comes within a second.
constexpr auto kLogoWait = std::chrono::seconds(60);
constexpr const char* kLogoRequest = "/Logo/logo_560x260.png";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FirstRunTest, AFirstRunAgainstTheDemoSiteAsksNothingOfAnotherMachine) {
    demo::DemoSite site;
    ASSERT_TRUE(site.Start());
    QTemporaryDir home, runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    const fs::path folder = home.path().toStdString();
    const fs::path outside = folder / "outside.log";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* proxy :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.remove(QString::fromLatin1(proxy));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(name), home.path());
    environment.insert("PIANTA_SITE", QString::fromStdString(site.BaseUrl()));
    environment.insert("PIANTA_FORUM", QString::fromStdString(site.BaseUrl()));
    environment.insert("LD_PRELOAD", PIANTA_OUTSIDE_WATCH);
    environment.insert("PIANTA_OUTSIDE_LOG", QString::fromStdString(outside.string()));
    // A sanitizer's runtime would otherwise insist on coming first.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(PIANTA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // The first run's last step of its own: the logo fetched from the forum and kept.
    const fs::path logo = folder / "pianta" / "logo.png";
    const auto deadline = std::chrono::steady_clock::now() + kLogoWait;
    const auto logoFetched = [&] {
        const std::vector<std::string> requests = site.RequestLog();
        return fs::exists(logo) &&
               std::find(requests.begin(), requests.end(), kLogoRequest) != requests.end();
    };
    while (!logoFetched() && program.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < deadline)
        program.waitForFinished(50);
    EXPECT_TRUE(logoFetched()) << "no logo came from the demo site";
    EXPECT_EQ(program.state(), QProcess::Running) << "the program ended by itself";
    program.kill();
    program.waitForFinished();

    EXPECT_EQ(ReadAll(outside), "") << "asked of other machines";
}

} // namespace
} // namespace pianta
