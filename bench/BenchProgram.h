#pragma once
// The options a benchmark starts the whole program with: a config.ini of its own in a scratch folder
// (the split view), a desktop that opens nothing, and a single-instance marker of its own, so that a copy
// of the program the user runs meanwhile does not stop the benchmark.

#include "QuietDesktop.h"

#include "core/config/DataLocation.h"
#include "core/site/ForumAddresses.h"
#include "core/text/Charset.h"
#include "gui/shell/Program.h"

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <string>

namespace pianta::bench {

inline ProgramOptions programOptionsIn(const std::filesystem::path& folder, QuietDesktop& desktop) {
    std::ofstream(folder / kConfigFileName, std::ios::binary)
        << utf8ToGb18030("[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n");
    ProgramOptions options;
    options.configFile = folder / kConfigFileName;
    options.logoFile = folder / "logo.png";
    options.desktop = &desktop;
    options.instanceName = "pianta-bench-" + std::to_string(QCoreApplication::applicationPid());
    // Nothing listens there: a missing logo is not fetched from the forum. A benchmark with a demo site
    // points the forum at it.
    const ForumAddresses nowhere = forumAt("http://127.0.0.1:9/");
    options.logoUrl = nowhere.logo;
    options.forumHomeUrl = nowhere.home;
    return options;
}

} // namespace pianta::bench
