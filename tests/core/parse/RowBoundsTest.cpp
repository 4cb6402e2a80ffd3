/*
 * Checks how RowScanner cuts a page into row spans. A row begins at its opening token and ends
 * after its close, before the next opening token, at the byte limit or at the end of the page,
 * whichever comes first. Spans are offsets into the page, so a helper copies them out as text to
 * compare with the expected rows.
 */
#include "core/parse/RowBounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pianta {
namespace {

constexpr RowTokens kTableRows{"<tr", "</tr>"};

// The rows of page as texts, a cut row marked with a trailing "|cut".
std::vector<std::string> rowsOf(std::string_view page, std::size_t maxBytes = 100) {
    std::vector<std::string> rows;
    RowScanner scanner(page, kTableRows, maxBytes);
    for (RowSpan row; scanner.next(row);)
        rows.push_back(std::string(page.substr(row.begin, row.end - row.begin)) + (row.cut ? "|cut" : ""));
    return rows;
}

TEST(RowBoundsTest, EachRowRunsToItsCloseOrTheNextRow) {
    using Rows = std::vector<std::string>;
    // The 100-byte limit counts the opening tag, so the cut row keeps its 4 bytes and 96 of
    // filler; the rest is skipped up to the next row start.
    const struct {
        const char* name;
        std::string page;
        Rows rows;
    } cases[] = {
        {"no row", "<table><td>x</td></table>", {}},
        {"rows closed", "a<tr>1</tr>b<tr x>2</tr>c", {"<tr>1</tr>", "<tr x>2</tr>"}},
        {"a row left open runs to the next", "<tr>1<tr>2</tr>", {"<tr>1", "<tr>2</tr>"}},
        {"the last row left open runs to the end", "<tr>1</tr><tr>2", {"<tr>1</tr>", "<tr>2"}},
        {"tags in any case", "<TR>1</Tr><tR>2</TR>", {"<TR>1</Tr>", "<tR>2</TR>"}},
        {"a close before any row is outside", "</tr><tr>1</tr>", {"<tr>1</tr>"}},
        {"bare row starts", "<tr<tr<tr", {"<tr", "<tr", "<tr"}},
        {"a long row is cut",
         "<tr>" + std::string(200, 'x') + "</tr><tr>2</tr>",
         {"<tr>" + std::string(96, 'x') + "|cut", "<tr>2</tr>"}},
        {"a start at the very end", "x<tr", {"<tr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowsOf(c.page), c.rows);
    }
}

TEST(RowBoundsTest, ManyRowStartsWithoutACloseEachEndAtTheNext) {
    std::string page;
    // With no close anywhere, a search to the page's end from each start would cost time quadratic
    // in the row count.
    for (int i = 0; i < 200'000; ++i)
        page += "<tr";
    RowScanner scanner(page, kTableRows, 100);
    std::size_t rows = 0;
    for (RowSpan row; scanner.next(row);) {
        ASSERT_EQ(row.end - row.begin, 3u);
        ++rows;
    }
    EXPECT_EQ(rows, 200'000u);
}

} // namespace
} // namespace pianta
