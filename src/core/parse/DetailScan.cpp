#include "core/parse/DetailScan.h"

#include "core/parse/CaselessFind.h"
#include "core/text/Utf8.h"

#include <optional>
#include <string>

namespace pianta {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The texts of the detail pattern, in its order; between them the gaps DetailScan.h describes.
//   <a id="download" href="(.*?)">点击此处下载种子</a[\s\S]*?
//   id="magnet" href="(.*?)&tr=[\s\S]*?
//   <div class="intro"[\s|\S]*?
//   img.*?src="(.*?)".*?/>
constexpr std::string_view kDownloadOpen = R"(<a id="download" href=")";
constexpr std::string_view kDownloadClose = R"(">点击此处下载种子</a)";
constexpr std::string_view kMagnetOpen = R"(id="magnet" href=")";
constexpr std::string_view kTrackers = "&tr=";
constexpr std::string_view kIntro = R"(<div class="intro")";
constexpr std::string_view kImage = "img";
constexpr std::string_view kSourceOpen = R"(src=")";
constexpr std::string_view kSourceClose = "\"";
constexpr std::string_view kTagClose = "/>";

// The next occurrence of one text, asked with a from that never decreases. An answer still ahead of
// from is given again without a search, so that no part of the page is searched twice.
class Occurrences {
  public:
    Occurrences(std::string_view page, std::string_view text) : finder_(page, text) {}

    std::size_t next(std::size_t from) {
        if (asked_ && from <= found_) return found_;
        asked_ = true;
        found_ = finder_.next(from);
        return found_;
    }

  private:
    CaselessFinder finder_;
    bool asked_ = false;
    std::size_t found_ = npos; // npos: none from where it was last asked, nor from any later place
};

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// What follows the download link's close.
struct Rest {
    std::size_t magnetOpen = 0; // where the magnet link's text begins
    Span magnet;
    Span poster;
};

// A line's end (its line feed, or the page's end) for places asked in an order that never goes back.
class LineEnds {
  public:
    explicit LineEnds(std::string_view page) : size_(page.size()), feeds_(page, page.size(), '\n') {}
    std::size_t from(std::size_t at) {
        const std::size_t feed = feeds_.nextFrom(at);
        return feed == npos ? size_ : feed;
    }

  private:
    std::size_t size_;
    caseless::ByteCursor feeds_;
};

class DetailScanner {
  public:
    explicit DetailScanner(std::string_view page)
        : page_(page), startLines_(page), magnetLines_(page), imageLines_(page),
          downloadOpen_(page, kDownloadOpen), downloadClose_(page, kDownloadClose),
          magnetOpen_(page, kMagnetOpen), trackers_(page, kTrackers), intro_(page, kIntro),
          image_(page, kImage), sourceOpen_(page, kSourceOpen), sourceClose_(page, kSourceClose),
          tagClose_(page, kTagClose) {}

    LastMatch lastMatch() {
        LastMatch last;
        last.groups.assign(3, std::string());
        std::size_t from = 0;
        for (std::optional<Span> link = nextLink(from); link; link = nextLink(from)) {
            const std::optional<Rest> rest = restFrom(link->end + kDownloadClose.size());
            if (!rest) break; // what follows a later link fails as well
            // Later download links whose close comes before the magnet link found share its magnet link
            // and poster: the last of them is the match that starts last. One whose close comes after it
            // starts a match of its own, if any.
            for (std::optional<Span> later = nextLink(++from); later; later = nextLink(++from)) {
                if (later->end + kDownloadClose.size() > rest->magnetOpen) break;
                link = later;
            }
            last.found = true;
            last.groups = {text(*link), text(rest->magnet), text(rest->poster)};
        }
        return last;
    }

  private:
    // The next download link that starts at from or later and closes on its line: its address. from
    // becomes its start.
    std::optional<Span> nextLink(std::size_t& from) {
        for (;;) {
            const std::size_t start = downloadOpen_.next(from);
            if (start == npos) return std::nullopt;
            from = start;
            const std::size_t link = start + kDownloadOpen.size();
            const std::size_t close = downloadClose_.next(link);
            if (close == npos) return std::nullopt; // no later start finds one either
            const std::size_t end = startLines_.from(link);
            if (close < end) return Span{link, close};
            // Every later start on this line meets the same line end first.
            if (end == page_.size()) return std::nullopt;
            from = end + 1;
        }
    }

    // The first occurrence, from at on, that first finds on a line where fits accepts it (given the
    // line's end); every other occurrence of a line that fails is passed over with it.
    template <typename Fits>
    bool firstOnALine(Occurrences& first, LineEnds& lines, std::size_t at, Fits fits) {
        for (;;) {
            const std::size_t candidate = first.next(at);
            if (candidate == npos) return false;
            const std::size_t end = lines.from(candidate);
            if (fits(candidate, end)) return true;
            if (end == page_.size()) return false;
            at = end + 1;
        }
    }

    std::optional<Rest> restFrom(std::size_t at) {
        Rest rest;
        // id="magnet" href="(.*?)&tr=
        const bool magnetFound =
            firstOnALine(magnetOpen_, magnetLines_, at, [&](std::size_t open, std::size_t end) {
                const std::size_t link = open + kMagnetOpen.size();
                const std::size_t trackers = trackers_.next(link);
                if (trackers == npos || trackers >= end) return false;
                rest.magnetOpen = open;
                rest.magnet = {link, trackers};
                return true;
            });
        if (!magnetFound) return std::nullopt;
        const std::size_t intro = intro_.next(rest.magnet.end + kTrackers.size());
        if (intro == npos) return std::nullopt;
        // img.*?src="(.*?)".*?/>
        const bool posterFound =
            firstOnALine(image_, imageLines_, intro + kIntro.size(), [&](std::size_t image, std::size_t end) {
                const std::size_t open = sourceOpen_.next(image + kImage.size());
                if (open == npos || open >= end) return false;
                const std::size_t address = open + kSourceOpen.size();
                const std::size_t close = sourceClose_.next(address);
                if (close == npos || close >= end) return false;
                const std::size_t tagClose = tagClose_.next(close + kSourceClose.size());
                if (tagClose == npos || tagClose >= end) return false;
                rest.poster = {address, close};
                return true;
            });
        if (!posterFound) return std::nullopt;
        return rest;
    }

    std::string text(Span span) const { return std::string(page_.substr(span.begin, span.end - span.begin)); }

    std::string_view page_;
    // Each stage asks for line ends in an order of its own that never goes back.
    LineEnds startLines_;
    LineEnds magnetLines_;
    LineEnds imageLines_;
    Occurrences downloadOpen_;
    Occurrences downloadClose_;
    Occurrences magnetOpen_;
    Occurrences trackers_;
    Occurrences intro_;
    Occurrences image_;
    Occurrences sourceOpen_;
    Occurrences sourceClose_;
    Occurrences tagClose_;
};

} // namespace

LastMatch lastDetailMatch(std::string_view page) {
    // Read as the engine reads it: ill-formed bytes as U+FFFD.
    std::string repaired;
    if (!isValidUtf8(page)) {
        repaired = repairUtf8(page);
        page = repaired;
    }
    return DetailScanner(page).lastMatch();
}

} // namespace pianta
