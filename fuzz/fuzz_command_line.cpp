// The program's command line with PIANTA_SITE and PIANTA_FORUM as given: it runs with base addresses
// that read back the same, or ends with status 0 (help, version) or 2 (a bad command line, told).
#include "FuzzInput.h"

#include "app/CommandLine.h"
#include "core/site/SiteAddresses.h"

#include <QStringList>

#include <cstdlib>
#include <sstream>

using namespace pianta;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string site(input.field());
    const std::string forum(input.field());
    setenv("PIANTA_SITE", site.c_str(), 1);
    setenv("PIANTA_FORUM", forum.c_str(), 1);
    QStringList arguments{QStringLiteral("pianta")};
    for (const std::string_view argument : input.fields())
        arguments.append(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    const DataLocation location{"/home/u/.config/pianta/config.ini", "/home/u/.cache/pianta/logo.png", false,
                                "/home/u/.local/state/pianta/pianta.db", "/home/u/.cache/pianta"};
    std::ostringstream out, err;
    const CommandLineResult result = parseCommandLine(arguments, location, out, err);
    if (result.action == CommandLineResult::Action::Exit) {
        require(result.exitCode == 0 || result.exitCode == kExitBadCommandLine);
        require((result.exitCode == 0) == err.str().empty());
        return 0;
    }
    require(err.str().empty() && out.str().empty());
    require(normaliseSiteBaseUrl(result.siteBaseUrl) == result.siteBaseUrl);
    if (!result.forumBaseUrl.empty())
        require(normaliseSiteBaseUrl(result.forumBaseUrl) == result.forumBaseUrl);
    return 0;
}
