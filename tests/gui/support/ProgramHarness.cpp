#include "support/ProgramHarness.h"

#include "core/config/Settings.h"

#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/site/ForumAddresses.h"
#include "core/text/Charset.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/MainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>

#include <fstream>

namespace pianta::test {

void writeConfig(const std::filesystem::path& directory, const std::string& utf8Lines) {
    std::ofstream out(directory / "config.ini", std::ios::binary | std::ios::trunc);
    out << utf8ToGb18030(utf8Lines);
}

std::string savedConfigLines() {
    return "[颜色配置]\r\n颜色配置=65280\r\n"
           "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n"
           "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n"
           "[云播接口]\r\n云播接口=https://yunbo.example.com/playm3u8/?url=\r\n"
           "[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=1\r\n"
           "[贴边隐藏(1，打开；2关闭)]\r\n贴边隐藏=1\r\n";
}

ProgramHarness::ProgramHarness(Options options,
                               const std::function<void(const std::filesystem::path&)>& prepare) {
    dir_ = temp_.path().toStdString();
    if (prepare) prepare(dir_);
    ProgramOptions programOptions;
    programOptions.configFile = dir_ / kConfigFileName;
    programOptions.logoFile = dir_ / "logo.png";
    programOptions.siteBaseUrl = options.siteBaseUrl;
    programOptions.step = options.step;
    // A single-instance marker of its own, so that test programs running side by side (in this run or
    // in another one on the same machine) never refuse each other.
    static int harnessCount = 0;
    instanceName_ = "pianta-test-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                    std::to_string(++harnessCount);
    programOptions.instanceName = instanceName_;
    // The forum is the test's site, as --forum points it: a missing logo is fetched from there, and a
    // press on it opens it.
    const ForumAddresses forum = forumAt(options.siteBaseUrl);
    programOptions.logoUrl = forum.logo;
    programOptions.forumHomeUrl = forum.home;
    programOptions.desktop = &desktop_;
    // The user's own keyring is never touched.
    programOptions.secretStore = &keyring_;
    programOptions.windowSystem = options.windowSystem;
    programOptions.clock = options.clock;
    programOptions.requestLimits = options.requestLimits;
    programOptions.watchNotifier = options.watchNotifier;
    if (!options.overHttp) {
        memorySite_ = std::make_unique<MemorySite>(options.siteBaseUrl);
        programOptions.pageSource = memorySite_.get();
    }
    if (options.store || !options.storeDir.empty()) {
        const std::filesystem::path storeDir = options.storeDir.empty() ? dir_ : options.storeDir;
        programOptions.storeFile = storeDir / "pianta.db";
        programOptions.cacheFolder = storeDir / "cache";
        programOptions.storeClock = options.storeClock;
    }
    program_ = std::make_unique<Program>(std::move(programOptions));
    if (options.start) {
        EXPECT_TRUE(program_->start());
    }
}

ProgramHarness::~ProgramHarness() {
    program_.reset();
    // Anything still queued for the program's (now gone) objects is dropped here.
    QCoreApplication::processEvents();
}

void ProgramHarness::endProgram() {
    program_.reset();
    QCoreApplication::processEvents();
}

Settings& ProgramHarness::settings() {
    return program_->settings();
}
BrowseController& ProgramHarness::controller() {
    return program_->controller();
}
ReleaseModel& ProgramHarness::model() {
    return program_->model();
}
MainWindow& ProgramHarness::window() {
    return program_->window();
}
PreviewWindow& ProgramHarness::preview() {
    return program_->preview();
}
QWidget* ProgramHarness::mainWidget() {
    return &program_->window();
}
QWidget* ProgramHarness::previewWidget() {
    return &program_->preview();
}

void ProgramHarness::click(const char* name) {
    if (QWidget* control = find<QWidget>(name))
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    // What the click saved is in config.ini, and the program has its result, when the click returns.
    if (program_) settings().finishSaves();
}

void ProgramHarness::choose(const char* box, int entry) {
    auto* combo = find<QComboBox>(box);
    if (!combo) return;
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QAbstractItemView* choices = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([choices] { return choices->isVisible(); }, 5000))
        << box << "'s list did not open";
    // Down the list with the keys to the entry, then Enter.
    for (int step = 0; step < combo->count() && choices->currentIndex().row() != entry; ++step)
        QTest::keyClick(choices, choices->currentIndex().row() < entry ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(choices, Qt::Key_Return);
    EXPECT_EQ(combo->currentIndex(), entry) << box;
}

bool ProgramHarness::waitForStartup() {
    return QTest::qWaitFor(
        [this] {
            return find<QWidget>(names::kExplanationPanel)->isHidden() ||
                   !find<QWidget>(names::kSettingsPage)->isHidden();
        },
        10000);
}

} // namespace pianta::test
