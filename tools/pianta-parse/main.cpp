// pianta-parse: prints what the program reads from a saved site page.
//   pianta-parse --mode default|normal [--translate] [--charset NAME] FILE
//   pianta-parse --detail FILE
//   pianta-parse --pager category|search FILE
//   pianta-parse --help

#include "core/parse/ListParsers.h"
#include "core/parse/ReleaseCells.h"
#include "core/text/Charset.h"
#include "core/parse/DetailLinks.h"
#include "core/parse/PagerText.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The base address detail links are printed against.
constexpr std::string_view kPrintBaseUrl = "http://site.test/";

void PrintUsage(std::ostream& out) {
    out << "usage: pianta-parse --mode default|normal [--translate] [--charset NAME] FILE\n"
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
                 "  --mode      the rows of a list page, cells separated by tabs, then \"rows: N\"\n"
                 "  --translate the quality and tag cells translated into Chinese\n"
                 "  --detail    the torrent link (for " << kPrintBaseUrl << "), the magnet link and the poster address\n"
                 "  --pager     the current page, the page count and the release estimate\n"
                 "  --charset   read the page in NAME instead of the charset it declares\n";
    return 0;
}

// A cell on one line: tab, CR and LF written as \t, \r, \n.
std::string Escaped(std::string_view cell) {
    std::string out;
    for (const char c : cell) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

void PrintRows(const pianta::ListPage& list, bool translate) {
    for (const std::vector<std::string>& cells : pianta::pageCells(list, translate)) {
        for (std::size_t i = 0; i < cells.size(); ++i) std::cout << (i ? "\t" : "") << Escaped(cells[i]);
        std::cout << '\n';
    }
    std::cout << "rows: " << list.releases.size() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::string mode, pager, charset, file;
    bool translate = false, detail = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") return Help();
        else if (arg == "--mode" && hasValue) mode = argv[++i];
        else if (arg == "--pager" && hasValue) pager = argv[++i];
        else if (arg == "--charset" && hasValue) charset = argv[++i];
        else if (arg == "--translate") translate = true;
        else if (arg == "--detail") detail = true;
        else if (!arg.empty() && arg[0] != '-' && file.empty()) file = arg;
        else return Usage();
    }
    const int actions = !mode.empty() + !pager.empty() + detail;
    if (file.empty() || actions != 1 || (!mode.empty() && mode != "default" && mode != "normal") ||
        (!pager.empty() && pager != "category" && pager != "search"))
        return Usage();

    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        std::cerr << "pianta-parse: cannot read " << file << '\n';
        return 2;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::cerr << "pianta-parse: cannot read " << file << '\n';
        return 2;
    }
    std::string page;
    if (charset.empty()) {
        page = pianta::decodePageBody(bytes);
    } else if (auto converted = pianta::convertToUtf8(bytes, charset)) {
        page = *converted;
    } else {
        std::cerr << "pianta-parse: unknown charset " << charset << '\n';
        return 2;
    }

    if (!mode.empty()) {
        const auto layout = mode == "default" ? pianta::ListLayout::Split : pianta::ListLayout::WholeName;
        PrintRows(pianta::parseListPage(page, layout), translate);
    } else if (detail) {
        const pianta::DetailLinks links = pianta::extractDetailLinks(page, pianta::SiteAddresses(std::string(kPrintBaseUrl)));
        std::cout << links.torrentLink << '\n' << links.magnetLink << '\n' << links.posterUrl << '\n';
    } else {
        const auto kind = pager == "category" ? pianta::ListingKind::Category : pianta::ListingKind::Search;
        const std::string count = pianta::readPageCount(page, kind);
        // The estimate without a pager is the row count of the default view.
        const std::string rows =
            std::to_string(pianta::parseListPage(page, pianta::ListLayout::Split).releases.size());
        std::cout << pianta::readCurrentPage(page) << '\n'
                  << count << '\n'
                  << pianta::listingCountTexts(count, rows).releases << '\n';
    }
    return 0;
}
