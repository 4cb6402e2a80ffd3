/*
 * Turns the argument list into a decision to run or to exit with a status, writing help, version
 * or error text to the two streams it is handed. parseCommandLine registers the options, parses,
 * then tests in a fixed order: parse error, stray argument, help, version, and last the two base
 * addresses. Since help and version return before chosenBase is called, they answer even when a
 * site or forum address is bad. Refusals go through BadCommandLine, so they end in the same hint
 * and the same status.
 */
#include "app/CommandLine.h"

#include "core/Version.h"
#include "core/site/ForumAddresses.h"
#include "core/site/SiteAddresses.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QtGlobal>

#include <curl/curl.h>
// Must come before the include: pcre2.h reads it to map generic names such as pcre2_config to the
// 8-bit library's functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <optional>
#include <vector>

namespace pianta {
namespace {

// The options QGuiApplication and QApplication take for themselves (Qt's documentation of both, and
// the X11 ones). They are accepted here, without a word in the help, and QApplication reads them.
struct QtOption {
    const char* name;
    // Has to match what Qt does with the option. If "platform" were false here, the "offscreen" of
    // "-platform offscreen" would be left as a stray argument and the command line refused.
    bool takesValue;
};
constexpr std::array kQtOptions{
    QtOption{"platform", true},        QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},   QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},    QtOption{"session", true},
    QtOption{"style", true},           QtOption{"stylesheet", true},
    QtOption{"qmljsdebugger", true},   QtOption{"display", true},
    QtOption{"geometry", true},        QtOption{"name", true},
    QtOption{"reverse", false},        QtOption{"widgetcount", false},
    QtOption{"sync", false},           QtOption{"nograb", false},
    QtOption{"dograb", false},
};

constexpr const char* kDescription =
    "青鸾片台 (Pianta): browses the film and TV listings of one movie-release site.";

std::string Utf8(const QString& text) {
    return text.toStdString();
}

std::string Pcre2Version() {
    // The size asked for first includes the terminating zero.
    const int size = pcre2_config(PCRE2_CONFIG_VERSION, nullptr);
    if (size <= 0) return "unknown";
    std::vector<char> version(static_cast<std::size_t>(size));
    if (pcre2_config(PCRE2_CONFIG_VERSION, version.data()) < 0) return "unknown";
    // Built from a char pointer, the text ends before the terminating zero that the vector also
    // holds.
    return version.data();
}

std::string CurlVersion() {
    // The record belongs to libcurl and is not freed here; the version text is copied into the
    // result.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && info->version ? info->version : "unknown";
}

void PrintVersion(std::ostream& out) {
    // The libraries' versions as loaded at run time, which may be newer than the ones built against.
    out << "pianta " << kProgramVersion << " (青鸾片台)\n"
        << "Qt " << qVersion() << '\n'
        << "PCRE2 " << Pcre2Version() << '\n'
        << "libcurl " << CurlVersion() << '\n';
}

void PrintHelp(const QCommandLineParser& parser, const DataLocation& settings, std::ostream& out) {
    // Qt's help starts with a usage line naming the running executable; this one names the program.
    const QString qtHelp = parser.helpText();
    const qsizetype options = qtHelp.indexOf(QStringLiteral("Options:"));
    // When the heading is not found, as in a translated Qt help text, indexOf gives -1 and Qt's
    // whole text is printed rather than nothing.
    out << "Usage: pianta [options]\n"
        << kDescription << "\n\n"
        << Utf8(options < 0 ? qtHelp : qtHelp.mid(options));
    out << "\nEnvironment:\n"
           "  PIANTA_SITE    The site when --site is not given: an http or https address\n"
           "                 (anything else is an error). Built in: "
        << kBuiltInSiteBaseUrl
        << "\n"
           "  PIANTA_FORUM   The forum when --forum is not given, likewise. Built in: "
        << kBuiltInForumHomeUrl << "\n                 and " << kBuiltInLogoUrl << "\n\n";
    out << "Settings: " << settings.configFile.string() << '\n';
    if (settings.portable) {
        out << "  beside the program (portable)\n";
    } else {
        out << "  in the user's configuration folder (installed). A file named " << kPortableMarkerName
            << "\n  beside the program keeps the settings beside it instead.\n";
    }
    out << "Remembered (search history, marks on releases, the last place, the watch list): "
        << settings.storeFile.string()
        << "\nCache (pages, details, posters; may be deleted at any time): " << settings.cacheFolder.string()
        << "\n  Both can be cleared on the settings page.\n";
}

// Returns the status so that a caller can report and set its exit code in one step. chosenBase
// drops it, because parseCommandLine sets the same status on nullopt.
int BadCommandLine(std::ostream& err, const std::string& message) {
    err << "pianta: " << message << "\nTry 'pianta --help'.\n";
    return kExitBadCommandLine;
}

// A base address chosen on the command line or in the environment.
struct AddressSource {
    // A reference, so the option must outlive this object; parseCommandLine passes its own locals
    // in a temporary that lasts for one call.
    const QCommandLineOption& option;
    const char* optionName; // "--site"
    const char* variable;   // "PIANTA_SITE"
};

// The base address the option gives, else the variable; "" when neither does; nullopt, told on err,
// when the one that does gives no http or https address.
std::optional<std::string> chosenBase(const QCommandLineParser& parser, const AddressSource& source,
                                      std::ostream& err) {
    const auto refuse = [&](const std::string& named,
                            const std::string& given) -> std::optional<std::string> {
        BadCommandLine(err, named + ": '" + given + "' is not an http:// or https:// address");
        return std::nullopt;
    };
    // The option decides as soon as it is given: a bad --site is refused, and the variable is not
    // tried in its place.
    if (parser.isSet(source.option)) {
        // For an option given more than once Qt returns the last value, so "--site A --site B"
        // takes B.
        const std::string given = Utf8(parser.value(source.option));
        if (const std::optional<std::string> base = normaliseSiteBaseUrl(given)) return base;
        return refuse(source.optionName, given);
    }
    const AddressVariable variable = addressVariable(source.variable);
    // The empty text is a success meaning that nothing was chosen, and must stay distinct from
    // nullopt, which stops the program.
    if (!variable.set) return std::string();
    if (!variable.base) return refuse(source.variable, variable.given);
    return variable.base;
}

} // namespace

CommandLineResult parseCommandLine(const QStringList& arguments, const DataLocation& settings,
                                   std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -style); so "-platform" is one option, not
    // eight one-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Show the version of pianta and of the Qt, PCRE2 and libcurl in use, and exit."));
    const QCommandLineOption site(
        QStringLiteral("site"),
        QStringLiteral("Browse the site at URL, an http or https address of the site's root, "
                       "instead of the built-in one; wins over PIANTA_SITE."),
        QStringLiteral("URL"));
    const QCommandLineOption forum(
        QStringLiteral("forum"),
        QStringLiteral("Take the logo (Logo/logo_560x260.png) from the forum at URL, an http or https "
                       "address of its root, and open its home page on a press on the logo, instead of "
                       "the built-in forum; wins over PIANTA_FORUM."),
        QStringLiteral("URL"));
    parser.addOptions({help, version, site, forum});
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        // A value name is what makes Qt expect a value after the option; without one it is a plain
        // switch.
        if (qt.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // Status 0 as it stands serves help and version; the failing paths overwrite it before
    // returning.
    CommandLineResult exit{CommandLineResult::Action::Exit, 0, {}, {}};
    // parse only reports a failure. QCommandLineParser::process would print its own message and
    // end the program, bypassing err and the result.
    if (!parser.parse(arguments)) {
        exit.exitCode = BadCommandLine(err, Utf8(parser.errorText()));
        return exit;
    }
    // The program's own name is not among these. Only the first is reported: "pianta a b" names
    // 'a'.
    if (!parser.positionalArguments().isEmpty()) {
        exit.exitCode =
            BadCommandLine(err, "unexpected argument '" + Utf8(parser.positionalArguments().first()) + "'");
        return exit;
    }
    // Tested before version, so "--help --version" prints the help alone.
    if (parser.isSet(help)) {
        PrintHelp(parser, settings, out);
        return exit;
    }
    if (parser.isSet(version)) {
        PrintVersion(out);
        return exit;
    }
    const std::optional<std::string> siteBase = chosenBase(parser, {site, "--site", "PIANTA_SITE"}, err);
    // The forum is looked at only once the site has passed, so two bad addresses give one message,
    // the site's.
    const std::optional<std::string> forumBase =
        siteBase ? chosenBase(parser, {forum, "--forum", "PIANTA_FORUM"}, err) : std::nullopt;
    // chosenBase has already written the message, so only the status is set here.
    if (!siteBase || !forumBase) {
        exit.exitCode = kExitBadCommandLine;
        return exit;
    }
    // An unchosen site is filled in here, while an unchosen forum is passed on empty. With no
    // option and no variable set, the result is Run, 0, kBuiltInSiteBaseUrl and "".
    return {CommandLineResult::Action::Run, 0,
            siteBase->empty() ? std::string(kBuiltInSiteBaseUrl) : *siteBase, *forumBase};
}

} // namespace pianta
