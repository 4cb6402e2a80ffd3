#pragma once
// Downloading one page of the resource site as UTF-8 text.
//
// It sits with the results because the detail fetch here needs it as much as the list loads of the
// navigation above; both go through FetchPageWaiting so that the window keeps painting meanwhile.

#include "app/ProgramContext.h"

#include <cstdint>
#include <stop_token>
#include <string>

namespace pianta {

struct FetchedPage {
    std::string text;       // the body decoded to UTF-8; "" on any failure
    std::string failure;    // why no page came, in words for the user; "" when it came
    bool abandoned = false; // the program is ending: the caller stops its work at once
};

// GETs url (http or https) and decodes the body by its declared charset. No answer, a time-out, a
// broken transfer or an HTTP error status give the empty text and the reason; an error page's body is
// never taken for the page. Blocks; any thread. A stop request on stop ends it early.
FetchedPage FetchPage(const std::string& url, std::stop_token stop = {});

// FetchPage off the UI thread while the UI thread waits without freezing (platform/UiWait): the window
// paints, timers and the countdowns run, the user's input is dropped. When the program ends meanwhile, the
// transfer is cancelled and the result comes back abandoned. UI thread only.
FetchedPage FetchPageWaiting(ProgramContext& program, const std::string& url);

// True once the program has begun to end: work on the UI thread stops at the next chance.
bool ProgramEnding(const ProgramContext& program);

// The millisecond tick count load times are measured with (a monotonic clock).
std::int64_t TickCount();

} // namespace pianta
