#include "core/net/PageFetch.h"

#include "core/net/HttpClient.h"
#include "core/text/Charset.h"

#include <utility>

namespace pianta {
namespace {

// The reason shown when the client gave none.
constexpr const char* kNoPage = "载入失败";

} // namespace

FetchedPage fetchPage(const std::string& url, std::stop_token stop) {
    HttpResponse response = httpGet(url, std::move(stop));
    FetchedPage page;
    if (!response.ok) {
        page.failure = response.failure.empty() ? std::string(kNoPage) : response.failure;
        return page;
    }
    // The body becomes the page without a copy where it is UTF-8 already (up to the body cap).
    page.text = decodeOwnedPageBody(std::move(response.body), response.contentType);
    return page;
}

} // namespace pianta
