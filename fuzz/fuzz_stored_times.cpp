// Times read back from the store's files, whatever they hold, and the freshness and age of a cached
// page at any two times: no overflow, no time outside the range read, an age text for any age.
#include "FuzzInput.h"

#include "core/store/CacheAge.h"
#include "core/store/StoreTime.h"

#include <chrono>

using namespace pianta;
using fuzz::require;
using Clock = std::chrono::system_clock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const auto stored = input.take<std::int64_t>();
    const auto now = Clock::time_point(Clock::duration(input.take<Clock::rep>()));
    const auto maxAge = std::chrono::seconds(input.take<std::int64_t>());

    const std::optional<Clock::time_point> read = timeFromStored(stored);
    require(read.has_value() == (stored >= 0 && stored <= kLatestStoredTime));
    if (read) {
        require(storedTime(*read) == stored);
        // A time read back against the clock: fresh only when it is not in the future.
        if (isFresh(*read, now, maxAge)) require(*read <= now && maxAge > std::chrono::seconds::zero());
        require(!cacheAgeText(now - *read).empty() || now < *read);
    }
    const auto other = Clock::time_point(Clock::duration(input.take<Clock::rep>()));
    if (isFresh(other, now, maxAge)) require(other <= now);
    (void)cacheAgeText(Clock::duration(input.take<Clock::rep>()));
    return 0;
}
