#pragma once
// List pages in the site's markup, built inside the tests: CR LF line ends, the release name on the
// line after its link's opening tag, behind eight spaces.

#include <string>
#include <string_view>

namespace pianta::test {

// The detail link of row number n: "show.php?hash=" and eight digits.
inline std::string rowLink(int n) {
    return "show.php?hash=" + std::to_string(10'000'000 + n);
}

// One release row; nameHtml as the page carries it (escaped, keyword spans in place).
inline std::string siteRow(std::string_view nameHtml, int n, std::string_view size = "2.63GB",
                           bool recommended = false) {
    const std::string link = rowLink(n);
    std::string row =
        "<tr class=\"alt1\">\r\n<td nowrap=\"nowrap\">2026-05-01 12:30</td>\r\n"
        "<td><a href=\"index.php?sort_id=3\">欧美电影</a></td>\r\n<td style=\"text-align:left;\">";
    if (recommended) row += R"(<span class="commend">[<a href="index.php?o=commend">荐</a>]</span>)";
    row += "<a href=\"" + link + "\" target=\"_blank\">\r\n        " + std::string(nameHtml) +
           "</a></td>\r\n<td>" + std::string(size) +
           "</td>\r\n<td><a href=\"down.php?hash=" + link.substr(14) + "\">下载</a></td>\r\n</tr>\r\n";
    return row;
}

// A whole page around rows: head, the table with its header row, rows, a pager.
inline std::string sitePage(std::string_view rows) {
    return "<html><head><meta charset=\"utf-8\" /></head><body>\r\n<table class=\"list\">\r\n<tr>\r\n"
           "<th>发布时间</th>\r\n<th>资源名称</th>\r\n</tr>\r\n" +
           std::string(rows) +
           "</table>\r\n<div class=\"pager\"><span class=\"current\">1</span></div>\r\n</body></html>\r\n";
}

// A line that starts like a release row and then offers the matcher a great many ways to go on, none
// of which completes: the publication cell, then links without end. Alone it holds nothing the name
// link needs; the list parsers pass over it.
inline std::string nearMissLine() {
    std::string line = "<tr>\r\n<td nowrap=\"nowrap\">x</td><td><a ";
    for (int i = 0; i < 40; ++i)
        line += "href=\"a\" ";
    return line + "\r\n";
}

// A row that holds every text either row pattern needs, so that both are tried on it, and on which
// each runs into its step limit: a category link named with the brand token, many bare links on one
// line, the name link's opening and a name line that no cell follows.
inline std::string runawayRow() {
    std::string row = "<tr class=\"alt1\">\r\n<td nowrap=\"nowrap\">2026-05-01 12:30</td>\r\n"
                      "<td><a href=\"index.php?sort_id=3\">Qz7Lb</a></td>";
    for (int i = 0; i < 100; ++i)
        row += " href=\"a\"";
    return row + " target=\"_blank\">\r\n        x\r\n</tr>\r\n";
}

} // namespace pianta::test
