/*
 * Runs one UTF-8 and one GBK demo site for a whole suite and turns HTTP answers into values that
 * tests can compare. Get fetches the raw bytes, Decoded turns them into text by the declared
 * charset, and ParseBoth reads that text twice, once per view. Site and GbkSite dereference the
 * shared pointers, so they are usable only between SetUpTestSuite and TearDownTestSuite.
 */
#include "DemoSiteTestSupport.h"

#include "core/text/Charset.h"

#include <httplib.h>

namespace pianta::demo::test {
namespace {

// Bounds every test request; a site that does not answer fails the test instead of hanging it.
constexpr time_t kClientTimeoutSeconds = 30;

} // namespace

std::unique_ptr<DemoSite> DemoSiteSuite::site_;
std::unique_ptr<DemoSite> DemoSiteSuite::gbkSite_;

void DemoSiteSuite::SetUpTestSuite() {
    site_ = std::make_unique<DemoSite>();
    gbkSite_ = std::make_unique<DemoSite>(DemoSiteOptions{.gbk = true});
    ASSERT_TRUE(site_->Start());
    ASSERT_TRUE(gbkSite_->Start());
}

void DemoSiteSuite::TearDownTestSuite() {
    site_.reset();
    gbkSite_.reset();
}

Fetched Get(const DemoSite& site, std::string_view target, std::string_view host) {
    httplib::Client client("127.0.0.1", site.Port());
    client.set_connection_timeout(kClientTimeoutSeconds);
    client.set_read_timeout(kClientTimeoutSeconds);
    client.set_url_encode(false); // the target goes out exactly as given
    httplib::Headers headers;
    // With no host given, the client writes its own Host header for the address it connects to.
    if (!host.empty()) headers.emplace("Host", std::string(host));
    Fetched fetched;
    const auto result = client.Get("/" + std::string(target), headers);
    // A transport failure, a timeout included, leaves ok false and status 0.
    if (!result) return fetched;
    fetched.ok = true;
    fetched.status = result->status;
    fetched.contentType = result->get_header_value("Content-Type");
    fetched.location = result->get_header_value("Location");
    fetched.body = result->body;
    return fetched;
}

std::string Decoded(const Fetched& fetched) {
    return decodePageBody(fetched.body, fetched.contentType);
}

BothViews ParseBoth(const Fetched& fetched) {
    const std::string page = Decoded(fetched);
    return {parseListPage(page, ReleaseView::Split), parseListPage(page, ReleaseView::WholeName)};
}

std::vector<const demo::Release*> ReleasesOnPage(std::span<const int> positions, int page) {
    std::vector<const demo::Release*> releases;
    const auto& all = Catalogue::Instance().All();
    // Pages count from 1: with 50 per page, page 2 starts at index 50, and a page past the end
    // gives an empty list.
    for (std::size_t i = static_cast<std::size_t>(page - 1) * kReleasesPerPage;
         i < positions.size() && releases.size() < kReleasesPerPage; ++i)
        releases.push_back(&all[static_cast<std::size_t>(positions[i])]);
    return releases;
}

} // namespace pianta::demo::test
