#pragma once
// The program's command line: --help, --version and --site URL. Qt Core only, so that it can answer
// before any window system is touched: --help, --version and a bad command line need no display.

#include "core/config/DataLocation.h"

#include <QStringList>

#include <ostream>
#include <string>

namespace pianta {

// The exit status of a command line the program cannot run with: an unknown option, a missing value,
// an argument it does not take, or a --site, --forum, PIANTA_SITE or PIANTA_FORUM that is not an http
// or https address.
inline constexpr int kExitBadCommandLine = 2;

struct CommandLineResult {
    enum class Action { Run, Exit };
    Action action = Action::Run;
    int exitCode = 0;         // with Exit: the program's exit status
    std::string siteBaseUrl;  // with Run: the site to browse, ending in "/"
    std::string forumBaseUrl; // with Run: the forum of the logo, ending in "/"; empty: the built-in one
};

// Reads the program's arguments (the first is the program itself, as QCoreApplication::arguments()
// gives them). --help and --version print to out and ask to exit with 0; a bad command line prints
// to err and asks to exit with kExitBadCommandLine. Otherwise the program runs with the site given by
// --site, else by PIANTA_SITE (when set and not empty), else the built-in one; and the forum given by
// --forum, else by PIANTA_FORUM, else the built-in one.
// Qt's own window-system options (-platform, -style, ...) are accepted and left to QApplication.
// settings: where the settings live, which the help names.
CommandLineResult parseCommandLine(const QStringList& arguments, const DataLocation& settings,
                                   std::ostream& out, std::ostream& err);

} // namespace pianta
