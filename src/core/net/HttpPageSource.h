#pragma once
// The site over HTTP: every page and picture a GET within the request limits, on the connections the
// pool keeps open between requests (when there is a pool).

#include "core/net/HttpClient.h"
#include "core/net/PageSource.h"

namespace pianta {

class ConnectionPool;

class HttpPageSource : public PageSource {
  public:
    // connections: must outlive every request made through the source (the worker threads'); none: each
    // request on connections of its own.
    explicit HttpPageSource(ConnectionPool* connections = nullptr, RequestLimits limits = {})
        : connections_(connections), limits_(limits) {}

    FetchedPage page(const std::string& address, std::stop_token stop) override;
    FetchedBytes picture(const std::string& address, std::stop_token stop) override;

  private:
    ConnectionPool* connections_;
    RequestLimits limits_;
};

} // namespace pianta
