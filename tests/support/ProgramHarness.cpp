#include "support/ProgramHarness.h"

#include "core/text/Charset.h"

#include <QThread>

#include <fstream>

namespace pianta::test {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void Pump(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

void WriteConfig(const std::filesystem::path& directory, const std::string& utf8Lines) {
    std::ofstream out(directory / "config.ini", std::ios::binary | std::ios::trunc);
    out << utf8ToGb18030(utf8Lines);
}

std::string SavedConfigLines() {
    return "[颜色配置]\r\n颜色配置=65280\r\n"
           "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n"
           "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n"
           "[云播接口]\r\n云播接口=https://yunbo.example.com/playm3u8/?url=\r\n"
           "[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=1\r\n"
           "[贴边隐藏(1，打开；2关闭)]\r\n贴边隐藏=1\r\n";
}

ProgramHarness::ProgramHarness(Options options, const std::function<void(const std::filesystem::path&)>& prepare) {
    dir_ = temp_.path().toStdString();
    if (prepare) prepare(dir_);
    ProgramOptions programOptions;
    programOptions.dataDirectory = dir_;
    programOptions.settings.siteBaseUrl = options.siteBaseUrl;
    programOptions.settings.stepInterval = options.step;
    programOptions.settings.rowEventInterval = options.rowEventInterval;
    // A single-instance marker of its own, so that test programs running side by side (in this run or
    // in another one on the same machine) never refuse each other.
    static int harnessCount = 0;
    programOptions.settings.instanceName = "pianta-test-" + std::to_string(QCoreApplication::applicationPid()) +
                                           "-" + std::to_string(++harnessCount);
    // A missing logo is fetched from the test's site, never from the forum.
    programOptions.settings.logoUrl = options.siteBaseUrl + "Logo/logo_560x260.png";
    programOptions.desktop = &desktop_;
    program_ = std::make_unique<Program>(std::move(programOptions));
    if (options.start) {
        EXPECT_TRUE(program_->Start());
    }
}

ProgramHarness::~ProgramHarness() {
    program_->ExitProgram();
    program_.reset();
    // Queued work of the program's workers for its (now gone) controls is dropped here.
    QCoreApplication::processEvents();
}

bool ProgramHarness::WaitForStartup() {
    return WaitUntil([this] {
        return ui().外形框_说明->isHidden() || !ui().选择夹->isHidden();
    });
}

} // namespace pianta::test
