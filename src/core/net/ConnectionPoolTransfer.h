#pragma once
// What ConnectionPool lends: one transfer's handles. For the pool and the HTTP client only.

#include "core/net/ConnectionPool.h"

#include <curl/curl.h>

namespace pianta {

struct ConnectionPool::Transfer {
    CURLM* multi = nullptr; // keeps the connections the transfer opened
    CURL* easy = nullptr;
};

} // namespace pianta
