#include "browse/listing/PagePrefetch.h"

#include "core/net/PageSource.h"
#include "core/store/CacheAge.h"
#include "core/store/PageCache.h"

#include <utility>

namespace pianta {

std::optional<HeldPage> heldPage(std::optional<CachedPage> cached) {
    if (!cached) return std::nullopt;
    return HeldPage{std::make_shared<const std::string>(std::move(cached->text)), cached->fetchedAt};
}

PagePrefetch::PagePrefetch(PageCache& cache, TaskRunner& runner, PageSource& pages, QObject* parent)
    : QObject(parent), cache_(cache), runner_(runner), pages_(pages) {}

void PagePrefetch::start(const std::string& address, std::chrono::seconds maxAge) {
    if (address == address_ && !address_.empty()) return;
    cancel();
    address_ = address;
    maxAge_ = maxAge;
    cache_.lookUp(address, maxAge, this,
                  [this, asked = generation_.current()](std::optional<CachedPage> cached) {
                      if (!generation_.isCurrent(asked)) return;
                      if (!cached) return download();
                      arrived(heldPage(std::move(cached)));
                  });
}

void PagePrefetch::download() {
    download_ = runTask<FetchedPage>(
        runner_, this,
        [address = address_, &pages = pages_](std::stop_token stop) { return pages.page(address, stop); },
        [this](TaskOutcome<FetchedPage> outcome) {
            // Only a whole page is worth keeping; anything else the user's own step fetches again.
            if (!outcome.value || !outcome.value->failure.empty() || outcome.value->truncated)
                return arrived(std::nullopt);
            auto text = std::make_shared<const std::string>(std::move(outcome.value->text));
            cache_.put(address_, *text);
            arrived(HeldPage{std::move(text), cache_.now()});
        });
}

void PagePrefetch::arrived(std::optional<HeldPage> page) {
    if (!waiting_) {
        if (!page) return cancel();
        page_ = std::move(page);
        return;
    }
    const Answer answer = std::move(waiting_);
    cancel();
    answer(std::move(page));
}

void PagePrefetch::take(Answer answer) {
    if (address_.empty()) return answer(std::nullopt);
    if (!page_) {
        waiting_ = std::move(answer);
        return;
    }
    std::optional<HeldPage> page = std::move(page_);
    if (!isFresh(page->fetchedAt, cache_.now(), maxAge_)) page.reset();
    cancel();
    answer(std::move(page));
}

void PagePrefetch::cancel() {
    generation_.advance();
    address_.clear();
    page_.reset();
    waiting_ = {};
    download_.cancel();
}

} // namespace pianta
