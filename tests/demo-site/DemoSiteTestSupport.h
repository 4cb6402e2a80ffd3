#pragma once
// A demo site per test suite and plain GETs against it with cpp-httplib's client.

#include "Catalogue.h"
#include "DemoSite.h"
#include "core/parse/ListParsers.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo::test {

struct Fetched {
    bool ok = false; // a complete response arrived
    int status = 0;
    std::string contentType;
    std::string location;
    std::string body; // bytes as served
};

// GET target (relative to the site's base address, e.g. "index.php?sort_id=3"), sent as it is.
Fetched Get(const DemoSite& site, std::string_view target, std::string_view host = {});

// The page decoded as the program decodes it (declared charset, then the bytes).
std::string Decoded(const Fetched& fetched);

// The releases a listing shows on one of its pages, from the catalogue positions it lists.
std::vector<const demo::Release*> ReleasesOnPage(std::span<const int> positions, int page);

// Both views of a fetched list page.
struct BothViews {
    ListPage defaultView;
    ListPage normalView;
};
BothViews ParseBoth(const Fetched& fetched);

// Starts one UTF-8 site and one GBK site for the suite (a test process runs one suite).
class DemoSiteSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static DemoSite& Site() { return *site_; }
    static DemoSite& GbkSite() { return *gbkSite_; }

  private:
    static std::unique_ptr<DemoSite> site_;
    static std::unique_ptr<DemoSite> gbkSite_;
};

} // namespace pianta::demo::test
