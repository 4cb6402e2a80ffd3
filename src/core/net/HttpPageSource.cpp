/*
 * Serves pages through fetchPage, which decodes them, and pictures straight from httpGet as raw
 * bytes, both with the same pool and limits.
 */
#include "core/net/HttpPageSource.h"

#include "core/net/FetchTexts.h"

#include <utility>

namespace pianta {

FetchedPage HttpPageSource::page(const std::string& address, std::stop_token stop) {
    return fetchPage(address, std::move(stop), connections_, limits_);
}

FetchedBytes HttpPageSource::picture(const std::string& address, std::stop_token stop) {
    HttpResponse response = httpGet(address, std::move(stop), connections_, limits_);
    FetchedBytes fetched;
    if (!response.ok) {
        // The body of an error status is dropped here, so it never passes for a picture.
        fetched.failure = response.failure.empty() ? std::string(fetchText::kNoPage) : response.failure;
        return fetched;
    }
    fetched.bytes = std::move(response.body);
    fetched.truncated = response.truncated;
    return fetched;
}

} // namespace pianta
