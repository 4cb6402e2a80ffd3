#pragma once
// What the program remembers, made together over one store, in the order they ask it and going in the
// reverse: the search history, the caches of list pages, detail results and posters, the marks on
// releases and the last place. Everything that uses them goes before them.

#include "core/store/DetailCache.h"
#include "core/store/LastPlace.h"
#include "core/store/PageCache.h"
#include "core/store/PosterCache.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/SearchHistory.h"
#include "core/store/Store.h"

namespace pianta {

struct StoreParts {
    // The store opens its files on its own thread; what it holds arrives when they are read.
    StoreParts(StoreLocation location, StoreClock clock, int searchHistoryLength)
        : store(std::move(location), StoreLimits{}, std::move(clock)),
          searchHistory(store, searchHistoryLength), pages(store), details(store), posters(store),
          marks(store), lastPlace(store) {}

    Store store;
    SearchHistory searchHistory;
    PageCache pages;
    DetailCache details;
    PosterCache posters;
    ReleaseMarks marks;
    LastPlace lastPlace;
};

} // namespace pianta
