// pianta-parse: prints what the program reads from a saved site page.
//   pianta-parse --view split|whole-name [--translate] [--charset NAME] [--no-jit] FILE
//   pianta-parse --detail FILE
//   pianta-parse --pager category|search FILE
//   pianta-parse --help

#include "core/parse/DetailLinks.h"
#include "core/parse/ListParsers.h"
#include "core/parse/PagerText.h"
#include "core/parse/ReleaseCells.h"
#include "core/system/MemoryPolicy.h"
#include "core/text/Charset.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The base address detail links are printed against.
constexpr std::string_view kPrintBaseUrl = "http://site.test/";

void PrintUsage(std::ostream& out) {
    out << "usage: pianta-parse --view split|whole-name [--translate] [--charset NAME] [--no-jit] FILE\n"
           "       pianta-parse --detail [--charset NAME] FILE\n"
           "       pianta-parse --pager category|search [--charset NAME] FILE\n";
}

int Usage() {
    PrintUsage(std::cerr);
    return 2;
}

int Help() {
    PrintUsage(std::cout);
    std::cout << "Prints what pianta reads from a page saved from the site:\n"
                 "  --view      the rows of a list page, cells separated by tabs, then \"rows: N\"\n"
                 "              (--mode default|normal, the settings page's 默认|普通, means the same)\n"
                 "  --translate the quality and tag cells translated into Chinese\n"
                 "  --detail    the torrent link (for "
              << kPrintBaseUrl
              << "), the magnet link and the poster address\n"
                 "  --pager     the current page, the page count and the release estimate\n"
                 "  --charset   read the page in NAME instead of the charset it declares\n";
    return 0;
}

// The view a --view or --mode value names, or none.
std::optional<pianta::ReleaseView> ViewNamed(const std::string& name) {
    if (name == "split" || name == "default") return pianta::ReleaseView::Split;
    if (name == "whole-name" || name == "normal") return pianta::ReleaseView::WholeName;
    return std::nullopt;
}

// A cell on one line: tab, CR and LF written as \t, \r, \n.
std::string Escaped(std::string_view cell) {
    std::string out;
    for (const char c : cell) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One row at a time, so that the cells of a long page are never all held at once.
void PrintRows(const pianta::ListPage& list, bool translate) {
    int number = 0;
    for (const pianta::Release& release : list.releases) {
        const std::vector<std::string> cells = pianta::releaseCells(release, ++number, list.view, translate);
        for (std::size_t i = 0; i < cells.size(); ++i)
            std::cout << (i ? "\t" : "") << Escaped(cells[i]);
        std::cout << '\n';
    }
    std::cout << "rows: " << list.releases.size() << '\n';
}

// The whole file, read into a buffer of its size.
std::optional<std::string> ReadBytes(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    pianta::returnLargeBlocksToTheSystem();
#ifdef _WIN32
    // The output is UTF-8 text with LF line ends, byte for byte what every system writes: no CR added.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::string view, pager, charset, file;
    bool translate = false, detail = false, noJit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help")
            return Help();
        else if ((arg == "--view" || arg == "--mode") && hasValue)
            view = argv[++i];
        else if (arg == "--pager" && hasValue)
            pager = argv[++i];
        else if (arg == "--charset" && hasValue)
            charset = argv[++i];
        else if (arg == "--translate")
            translate = true;
        else if (arg == "--detail")
            detail = true;
        else if (arg == "--no-jit")
            noJit = true;
        else if (!arg.empty() && arg[0] != '-' && file.empty())
            file = arg;
        else
            return Usage();
    }
    const int actions = !view.empty() + !pager.empty() + detail;
    if (file.empty() || actions != 1 || (!view.empty() && !ViewNamed(view)) ||
        (!pager.empty() && pager != "category" && pager != "search"))
        return Usage();

    std::string page;
    {
        // The file's bytes are let go once decoded: a page at the body cap is not held twice.
        std::optional<std::string> bytes = ReadBytes(file);
        if (!bytes) {
            std::cerr << "pianta-parse: cannot read " << file << '\n';
            return 2;
        }
        if (charset.empty()) {
            page = pianta::decodeOwnedPageBody(std::move(*bytes));
        } else if (auto converted = pianta::convertToUtf8(*bytes, charset)) {
            page = std::move(*converted);
        } else {
            std::cerr << "pianta-parse: unknown charset " << charset << '\n';
            return 2;
        }
    }
    const auto engine = noJit ? pianta::MatchEngine::Interpreter : pianta::MatchEngine::Jit;

    if (!view.empty()) {
        PrintRows(pianta::parseListPage(page, *ViewNamed(view), engine), translate);
    } else if (detail) {
        const pianta::DetailLinks links =
            pianta::extractDetailLinks(page, pianta::SiteAddresses(std::string(kPrintBaseUrl)));
        std::cout << links.torrentLink << '\n' << links.magnetLink << '\n' << links.posterUrl << '\n';
    } else {
        const auto kind = pager == "category" ? pianta::ListingKind::Category : pianta::ListingKind::Search;
        const std::string count = pianta::readPageCount(page, kind);
        // The estimate without a pager is the row count of the split view.
        const std::string rows =
            std::to_string(pianta::parseListPage(page, pianta::ReleaseView::Split, engine).releases.size());
        std::cout << pianta::readCurrentPage(page) << '\n'
                  << count << '\n'
                  << pianta::listingCountTexts(count, rows).releases << '\n';
    }
    return 0;
}
