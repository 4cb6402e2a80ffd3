#include "browse/listing/ListLoad.h"

#include "core/net/FetchTexts.h"
#include "core/net/PageSource.h"

#include <QStringList>

namespace pianta {
namespace {

// Pane 1's tip when a page was read only in part.
constexpr const char* kPageIncomplete = "页面有部分内容无法读取，列表可能不全";
constexpr const char* kPageCapped = "页面行数超过上限，只列出前 %1 行";

} // namespace

std::shared_ptr<const std::string> noPage() {
    static const auto empty = std::make_shared<const std::string>();
    return empty;
}

LoadedList readList(const ListRead& read, PageSource& pages, std::stop_token stop) {
    LoadedList loaded;
    if (read.given) {
        loaded.html = read.given;
    } else {
        FetchedPage fetched = pages.page(read.address, stop);
        loaded.failure = std::move(fetched.failure);
        loaded.truncated = fetched.truncated;
        loaded.html = std::make_shared<const std::string>(std::move(fetched.text));
    }
    loaded.page = parseListPage(*loaded.html, read.view);
    loaded.currentPage = readCurrentPage(*loaded.html);
    if (read.countPages) loaded.pageCount = readPageCount(*loaded.html, read.kind);
    return loaded;
}

LoadedList unreadList(std::string failure, ReleaseView view) {
    LoadedList loaded;
    loaded.html = noPage();
    loaded.failure = std::move(failure);
    loaded.page.view = view;
    loaded.currentPage = readCurrentPage({});
    loaded.pageCount = "0";
    return loaded;
}

QString readingNote(const ListPage& page, bool truncated) {
    QStringList notes;
    if (truncated) notes << QString::fromUtf8(fetchText::kPageCut);
    if (page.capped) notes << QString::fromUtf8(kPageCapped).arg(kMaxRowsPerPage);
    if (page.incomplete) notes << QString::fromUtf8(kPageIncomplete);
    return notes.join(QStringLiteral("；"));
}

} // namespace pianta
