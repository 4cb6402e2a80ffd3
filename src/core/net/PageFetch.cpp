#include "core/net/PageFetch.h"

#include "core/net/FetchTexts.h"
#include "core/net/HttpClient.h"
#include "core/text/Charset.h"

#include <utility>

namespace pianta {

static_assert(HttpLimits::kMaxBodyBytes == 32u * 1024u * 1024u, "fetchText::kPageCut names the body cap");

FetchedPage fetchPage(const std::string& url, std::stop_token stop, ConnectionPool* pool,
                      const RequestLimits& limits) {
    HttpResponse response = httpGet(url, std::move(stop), pool, limits);
    FetchedPage page;
    if (!response.ok) {
        page.failure = response.failure.empty() ? std::string(fetchText::kNoPage) : response.failure;
        return page;
    }
    page.truncated = response.truncated;
    // The body becomes the page without a copy where it is UTF-8 already (up to the body cap).
    page.text = decodeOwnedPageBody(std::move(response.body), response.contentType);
    return page;
}

} // namespace pianta
