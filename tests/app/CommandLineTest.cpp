// The command line: what each argument list prints, where, and with which exit status, and the site
// the program then browses.

#include "app/CommandLine.h"
#include "core/site/ForumAddresses.h"
#include "core/site/SiteAddresses.h"

#include <QByteArray>
#include <QtGlobal>

#include <curl/curl.h>
// pcre2.h needs the width defined before it is included. With 8, pcre2_config stands for the
// byte-string form of the function, which is what the char buffer in RuntimePcre2Version needs.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace pianta {
namespace {

using Action = CommandLineResult::Action;

// The fields are filled by position: settings file, logo, portable flag, database, cache folder.
// The help test expects the first, fourth and fifth to be printed back, so the paths there must
// change together with these.
const DataLocation kInstalled{"/home/someone/.config/pianta/config.ini",
                              "/home/someone/.cache/pianta/logo.png", false,
                              "/home/someone/.local/state/pianta/pianta.db", "/home/someone/.cache/pianta"};
// The counterpart with the flag set and every path under one folder, so the help can be checked
// for the portable wording as well as for the paths.
const DataLocation kPortable{"/opt/pianta/config.ini", "/opt/pianta/logo.png", true, "/opt/pianta/pianta.db",
                             "/opt/pianta/cache"};

// An environment variable set (or unset, with nullopt) for the life of the object, then restored.
class Variable {
  public:
    // nullopt and "" are different requests: the first removes the variable, the second leaves it
    // present with an empty value. The cases called "an empty variable is none" depend on that
    // difference.
    Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so
        // presence is asked for separately. Without this the destructor would leave a formerly
        // unset variable behind as an empty one.
        if (qEnvironmentVariableIsSet(name_)) old_ = qgetenv(name_);
        if (value)
            qputenv(name_, QByteArray::fromStdString(*value));
        else
            qunsetenv(name_);
    }
    // Runs at the end of each loop pass in the tests below, also when an expectation has failed,
    // so no case sees the value set for the one before it.
    ~Variable() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time when it is destroyed, possibly over a value
    // set in between.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    // The pointer alone is kept, not the text, so the name must outlive the object; the tests pass
    // string literals.
    const char* name_;
    // Empty when the variable was not set before, which tells the destructor to unset it again.
    std::optional<QByteArray> old_;
};

// Standard output and error output are held apart so that a test can require text on one and
// silence on the other.
struct Outcome {
    CommandLineResult result;
    std::string out;
    std::string err;
};

// Takes the list by value because it puts the program's path in front, where argument lists carry
// it; the cases then list just the options. Parse({"--help"}), for example, hands over
// "/usr/bin/pianta", "--help".
Outcome Parse(QStringList arguments, const DataLocation& settings = kInstalled) {
    arguments.prepend(QStringLiteral("/usr/bin/pianta"));
    std::ostringstream out, err;
    // Both texts start empty and are copied from the streams after the call, once everything has
    // been written.
    Outcome outcome{parseCommandLine(arguments, settings, out, err), {}, {}};
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Asks the library in use at run time, not the header's version macros. pcre2_config returns the
// length of the text, or a negative number on an error, in which case the result is "".
std::string RuntimePcre2Version() {
    char version[64] = {};
    return pcre2_config(PCRE2_CONFIG_VERSION, version) > 0 ? version : "";
}

TEST(CommandLineTest, HelpAndVersionPrintToStandardOutputAndExitWithZero) {
    // Built from what the libraries report about themselves, so an upgrade of one needs no edit
    // here. The whole text is compared, so the order of the lines and the final line break count
    // too.
    const std::string version = std::string("pianta ") + PIANTA_PROJECT_VERSION + " (青鸾片台)\n" + "Qt " +
                                qVersion() + "\nPCRE2 " + RuntimePcre2Version() + "\nlibcurl " +
                                curl_version_info(CURLVERSION_NOW)->version + "\n";
    struct Case {
        QStringList arguments;
        bool help;
    };
    // The mixed rows fix the precedence: --help wins over --version, and a valid --site beside
    // --help does not turn the call into a run.
    const Case cases[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--site", "http://mirror.example/", "--help"}, true},
        {{"--help", "--version"}, true},
        {{"--version"}, false},
        {{"-v"}, false},
        {{"-platform", "offscreen", "--version"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Parse(c.arguments);
        EXPECT_EQ(outcome.result.action, Action::Exit);
        EXPECT_EQ(outcome.result.exitCode, 0);
        EXPECT_EQ(outcome.err, "");
        if (c.help) {
            EXPECT_TRUE(outcome.out.starts_with("Usage: pianta [options]\n")) << outcome.out;
            // The help is matched by fragments, so the wording around them may change. Where a
            // fragment ends in a line break, the path must also be the last thing on its line.
            for (const char* line :
                 {"-h, --help", "-v, --version", "--site <URL>", "PIANTA_SITE", "--forum <URL>",
                  "PIANTA_FORUM", "Settings: /home/someone/.config/pianta/config.ini\n", "pianta.portable",
                  "Remembered (search history, marks on releases, the last place, the watch list): "
                  "/home/someone/.local/state/pianta/pianta.db\n",
                  "Cache (pages, details, posters; may be deleted at any time): "
                  "/home/someone/.cache/pianta\n"})
                EXPECT_NE(outcome.out.find(line), std::string::npos) << line << " missing from\n"
                                                                     << outcome.out;
            // Qt's own options are accepted but are Qt's to describe.
            EXPECT_EQ(outcome.out.find("platform"), std::string::npos) << outcome.out;
        } else {
            EXPECT_EQ(outcome.out, version);
        }
    }
}

TEST(CommandLineTest, TheHelpSaysWhetherTheSettingsAreBesideTheProgram) {
    const Outcome portable = Parse({"--help"}, kPortable);
    EXPECT_NE(portable.out.find("Settings: /opt/pianta/config.ini\n  beside the program (portable)\n"),
              std::string::npos)
        << portable.out;
    // The line break after each path keeps a longer path that merely begins the same way from
    // passing.
    for (const char* file : {"/opt/pianta/pianta.db\n", "/opt/pianta/cache\n"})
        EXPECT_NE(portable.out.find(file), std::string::npos) << file << " missing from\n" << portable.out;
    // Checks both directions: the installed wording is there and the portable one is not, so a
    // help text that always printed both would fail.
    const Outcome installed = Parse({"--help"}, kInstalled);
    EXPECT_EQ(installed.out.find("(portable)"), std::string::npos) << installed.out;
    EXPECT_NE(installed.out.find("(installed)"), std::string::npos) << installed.out;
}

TEST(CommandLineTest, ABadCommandLineIsAnErrorWithStatusTwo) {
    struct Case {
        QStringList arguments;
        // Searched for as a part of the error text, so a row can pin the source and the rejected
        // value without fixing the rest of the sentence.
        std::string named;                     // what the message must name
        std::optional<std::string> site = {};  // PIANTA_SITE
        std::optional<std::string> forum = {}; // PIANTA_FORUM
    };
    // Rows that stop after the second field run with both variables unset. An empty --site is an
    // error here, although an empty PIANTA_SITE counts as not given. In the row with a good
    // --forum and a bad --site, the message must name --site. An unknown option beside --help is
    // still an error, with nothing on standard output.
    const Case cases[] = {
        // An address in the environment that is none is an error too, never a silent fall-back.
        {{}, "PIANTA_SITE: 'file:///tmp/site' is not", "file:///tmp/site", std::nullopt},
        {{}, "PIANTA_SITE: 'mirror.example'", "mirror.example", "http://127.0.0.1:1/"},
        {{}, "PIANTA_FORUM: 'javascript:alert(1)'", std::nullopt, "javascript:alert(1)"},
        {{"--forum", "ftp://forum.example/"}, "--forum: 'ftp://forum.example/'", std::nullopt, std::nullopt},
        {{"--forum", "http://forum.example/", "--site", "http://"},
         "--site: 'http://'",
         std::nullopt,
         std::nullopt},
        {{"--forum"}, "forum", std::nullopt, std::nullopt},
        {{"--site", "ftp://mirror.example/"}, "ftp://mirror.example/"},
        {{"--site", "mirror.example"}, "mirror.example"},
        {{"--site", "http://"}, "http://"},
        {{"--site", "http://mirror example/"}, "http://mirror example/"},
        {{"--site", "http://@/"}, "http://@/"},
        {{"--site", "https://user@:443/films"}, "https://user@:443/films"},
        {{"--site", ""}, "--site"},
        {{"--site"}, "site"},
        {{"--sight", "http://mirror.example/"}, "sight"},
        {{"--help", "--bogus"}, "bogus"},
        {{"http://mirror.example/"}, "http://mirror.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " " + c.named);
        // Both variables are set or removed for every row, so a value inherited from the shell
        // cannot cause a different error from the one the row expects.
        const Variable site("PIANTA_SITE", c.site);
        const Variable forum("PIANTA_FORUM", c.forum);
        const Outcome outcome = Parse(c.arguments);
        EXPECT_EQ(outcome.result.action, Action::Exit);
        EXPECT_EQ(outcome.result.exitCode, kExitBadCommandLine);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with("pianta: ")) << outcome.err;
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    }
}

TEST(CommandLineTest, TheSiteComesFromSiteThenFromPiantaSiteThenIsTheBuiltInOne) {
    const std::string builtIn(kBuiltInSiteBaseUrl);
    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<std::string> variable;
        std::string site;
    };
    // In the row of Qt's options, "offscreen" and "x" are values of the options before them. Taken
    // for stray arguments they would be refused, as a bare address is in the test above.
    const Case cases[] = {
        {"nothing given", {}, std::nullopt, builtIn},
        {"the variable", {}, "http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"an empty variable is none", {}, "", builtIn},
        {"--site without the variable",
         {"--site", "https://mirror.example/films"},
         std::nullopt,
         "https://mirror.example/films/"},
        {"--site wins over the variable",
         {"--site", "http://mirror.example/"},
         "http://127.0.0.1:8080/",
         "http://mirror.example/"},
        {"--site=URL", {"--site=HTTPS://Mirror.example"}, std::nullopt, "HTTPS://Mirror.example/"},
        {"the last --site",
         {"--site", "http://a.example/", "--site", "http://b.example/"},
         std::nullopt,
         "http://b.example/"},
        {"Qt's own options",
         {"-platform", "offscreen", "-style=fusion", "-reverse", "--qwindowtitle", "x"},
         std::nullopt,
         builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variable variable("PIANTA_SITE", c.variable);
        const Outcome outcome = Parse(c.arguments);
        EXPECT_EQ(outcome.result.action, Action::Run);
        EXPECT_EQ(outcome.result.siteBaseUrl, c.site);
        // A command line that leads to a run must print nothing on either stream.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(CommandLineTest, TheForumComesFromForumThenFromPiantaForumThenIsTheBuiltInOne) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::optional<std::string> variable;
        std::string forum; // "": the built-in one
    };
    // Unlike the site, whose built-in address is reported in full, a forum that was not given is
    // reported as "". The last row makes sure that --site does not fill it in.
    const Case cases[] = {
        {"nothing given", {}, std::nullopt, ""},
        {"an empty variable is none", {}, "", ""},
        {"the variable", {}, "http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"--forum", {"--forum", "https://forum.example/bbs"}, std::nullopt, "https://forum.example/bbs/"},
        {"--forum wins over the variable",
         {"--forum=http://127.0.0.1:1/"},
         "http://forum.example/",
         "http://127.0.0.1:1/"},
        {"--site is not the forum", {"--site", "http://127.0.0.1:2/"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each row, since an unusable inherited PIANTA_SITE would end the parse with
        // an error before the forum could be checked.
        const Variable site("PIANTA_SITE", std::nullopt);
        const Variable variable("PIANTA_FORUM", c.variable);
        const Outcome outcome = Parse(c.arguments);
        EXPECT_EQ(outcome.result.action, Action::Run);
        EXPECT_EQ(outcome.result.forumBaseUrl, c.forum);
        EXPECT_EQ(outcome.err, "");
    }
    // Takes a base in the form the parse yields, with its closing slash, and shows that the logo's
    // path follows it without a second slash.
    const ForumAddresses forum = forumAt("http://127.0.0.1:8080/");
    EXPECT_EQ(forum.home, "http://127.0.0.1:8080/");
    EXPECT_EQ(forum.logo, "http://127.0.0.1:8080/Logo/logo_560x260.png");
}

} // namespace
} // namespace pianta
