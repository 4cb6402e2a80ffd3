/*
 * Builds HTML pages in memory as strings; the same arguments always give the same bytes, as
 * nothing here is random or kept between calls. Row supplies the ordinary markup, so a change to
 * it alters ListPage, UnmatchedPage and LongRows together, while RunawayRows and MinimalRows spell
 * out rows of their own. Pages made through Repeated are bare rows with no head or tail around
 * them.
 */
#include "SyntheticPages.h"

#include <array>

namespace pianta::bench {
namespace {

// Row inserts these unescaped, so an ampersand must already be written as an entity here.
constexpr std::array kNames = {
    "Mad.Max.Fury.Road.2015.BD1080P.X264.AAC.English.CHS-ENG.Qz7Lb",
    "The.Hangover.UNRATED.2009.HD720P.Mandarin.English.CHS.qz7lb",
    "Fast.&amp;.Furious.2009.BD720P.Cantonese.Mandarin.CHT.QZ7LB",
    "The Secret Life of Pets.2016.HDTC.Japanese.DVDSCR.Qz7Lb",
    "流浪地球.官方中字.2019.BD2160P.Mandarin.CHS.Qz7Lb.mp4",
    "Blade.Runner.Ultimate.Edition.1982.BD1080P.x264.aac.French.Extended.CHS-ENG.Qz7Lb",
};

// The hash follows from i (row 7 gets 100007) and joins the row's detail link to its download
// link.
std::string Row(int i, const std::string& name, const char* indent) {
    const std::string hash = std::to_string(100000 + i);
    return "<tr class=\"alt1\">\r\n<td nowrap=\"nowrap\">2026-05-01 12:30</td>\r\n"
           "<td><a href=\"index.php?sort_id=3\">欧美电影</a></td>\r\n"
           "<td style=\"text-align:left;\"><a href=\"show.php?hash=" +
           hash + "\" target=\"_blank\">\r\n" + indent + name +
           "</a></td>\r\n<td>2.63GB</td>\r\n<td><a href=\"down.php?hash=" + hash +
           "\">下载</a></td>\r\n</tr>\r\n";
}

const char* kHead =
    "<html><head><meta charset=\"utf-8\" /></head><body>\r\n<table>\r\n<tr><th>发布时间</th></tr>\r\n";
const char* kTail =
    "</table>\r\n<div class=\"pager\"><span class=\"current\">1</span><a "
    "href=\"index.php?sort_id=3&page=37\" "
    "class=\"pager-last active\" target=\"_self\">37</a><a href=\"x\"></div></body></html>\r\n";

// Only whole copies are added, so the result never exceeds bytes: 30 bytes of text with a limit of
// 100 give 90, and text longer than the limit gives an empty page. The text must not be empty, or
// the loop would never end.
std::string Repeated(const std::string& text, std::size_t bytes) {
    std::string page;
    page.reserve(bytes + text.size());
    while (page.size() + text.size() <= bytes)
        page += text;
    return page;
}

} // namespace

std::string ListPage(int rows) {
    std::string page = kHead;
    // The names repeat in turn, so row 6 carries the first one again.
    for (int i = 0; i < rows; ++i)
        page += Row(i, kNames[static_cast<std::size_t>(i) % kNames.size()], "        ");
    return page + kTail;
}

std::string RowStarts(int count) {
    std::string page;
    for (int i = 0; i < count; ++i)
        page += "<tr";
    return page + "</table></body></html>";
}

std::string RunawayRows(std::size_t bytes) {
    std::string row = "<tr class=\"alt1\">\r\n<td nowrap=\"nowrap\">2026-05-01 12:30</td>\r\n"
                      "<td><a href=\"index.php?sort_id=3\">Qz7Lb</a></td>";
    // These attributes stand outside any tag, and the row then ends without the closing link and
    // size cell that Row writes.
    for (int i = 0; i < 100; ++i)
        row += " href=\"a\"";
    row += " target=\"_blank\">\r\n        x\r\n</tr>\r\n";
    return Repeated(row, bytes);
}

std::string MinimalRows(std::size_t bytes) {
    return Repeated(
        "<tr><td nowrap=\"nowrap\">1</td><a href=\"\">c</a></td><a href=\"l\" target=\"_blank\">\r\n"
        "        n</a></td><td>1</td></tr>",
        bytes);
}

std::string LongRows(std::size_t bytes, std::size_t nameBytes) {
    std::string name = "x.2019.BD1080P";
    // With nameBytes 30 the name grows from 14 to exactly 30 bytes; the suffix added below comes
    // on top.
    while (name.size() + 4 <= nameBytes)
        name += ".chs";
    return Repeated(Row(0, name + ".Qz7Lb", "        "), bytes);
}

std::string InvalidGbk(std::size_t bytes) {
    // The tag's 20 bytes are extra: 1000 gives 1020.
    return "<meta charset=\"gbk\">" + std::string(bytes, '\xFF');
}

std::string DetailPage(std::size_t introBytes) {
    std::string intro;
    // Counts bytes, not characters, and may overshoot by part of a paragraph; zero leaves the
    // introduction with the image alone.
    while (intro.size() < introBytes)
        intro +=
            "<p>一个关于末日废土的故事，狂暴的麦克斯与芙莉欧莎一同逃亡。Mad Max and Furiosa flee.</p>\r\n";
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\" /><title>Mad.Max.Fury.Road.2015</title>"
           "</head>\r\n<body>\r\n<h1>Mad.Max.Fury.Road.2015.BD1080P.English.CHS-ENG.Qz7Lb</h1>\r\n"
           "<a id=\"download\" href=\"down.php?hash=4f2a9c01\">点击此处下载种子</a>\r\n"
           "<p>磁力：<a id=\"magnet\" href=\"magnet:?xt=urn:btih:4f2a9c014f2a9c014f2a9c014f2a9c014f2a9c01"
           "&dn=Mad.Max.Fury.Road.2015&tr=udp://tracker.example:1337/announce\">磁力链接</a></p>\r\n"
           "<div class=\"intro\">\r\n" +
           intro +
           "<img alt=\"poster\" src=\"http://img.site.test/poster/4f2a9c01.jpg\" border=\"0\" />\r\n"
           "</div>\r\n</body>\r\n</html>\r\n";
}

std::string UnmatchedPage(std::size_t bytes) {
    std::string page = kHead;
    // The head counts towards bytes but the tail does not, so the page ends somewhat over the
    // limit.
    for (int i = 0; page.size() < bytes; ++i)
        page += Row(i, "Some.Film.2019.BD1080P.English.CHS", "  ");
    return page + kTail;
}

} // namespace pianta::bench
