/*
 * Downloads a page and turns it into UTF-8 text, either on the calling thread or on a worker while
 * the UI thread keeps waiting responsively.
 */
#include "results/PageFetcher.h"

#include "app/WorkerPool.h"
#include "core/text/Charset.h"
#include "core/net/HttpClient.h"
#include "platform/UiWait.h"

#include <chrono>
#include <utility>

namespace pianta {

FetchedPage FetchPage(const std::string& url, std::stop_token stop) {
    HttpResponse response = httpGet(url, std::move(stop));
    FetchedPage page;
    if (!response.ok) {
        // The failure text is never left empty here, since callers tell success from failure by
        // it.
        page.failure = response.failure.empty() ? std::string("载入失败") : response.failure;
        return page;
    }
    page.text = decodePageBody(response.body, response.contentType);
    return page;
}

FetchedPage FetchPageWaiting(ProgramContext& program, const std::string& url) {
    FetchedPage page;
    const UiWaitEnd end =
        RunWhileUiWaits([&page, &url](std::stop_token stop) { page = FetchPage(url, std::move(stop)); },
                        [&program] { return ProgramEnding(program); });
    if (end == UiWaitEnd::Abandoned) {
        // Drops whatever the worker may have stored, so an abandoned result carries neither text
        // nor a reason, only the flag.
        page = FetchedPage{};
        page.abandoned = true;
    }
    return page;
}

bool ProgramEnding(const ProgramContext& program) {
    return program.workers.Stopping();
}

std::int64_t TickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace pianta
