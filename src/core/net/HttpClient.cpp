#include "core/net/HttpClient.h"

#include "core/net/ConnectionPoolTransfer.h"
#include "core/net/FetchTexts.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pianta {
namespace {

// The schemes fetched, for the first request and for every redirect.
constexpr const char* kAllowedProtocols = "http,https";
// Longest single wait for socket activity; libcurl shortens it for its own timers and a stop request
// interrupts it.
constexpr int kPollMilliseconds = 1000;

// What the user is told for each failure of a transfer; any other error gives kOtherFailure and its
// number.
struct FailureText {
    CURLcode code;
    const char* text;
};
constexpr std::array kFailureTexts{
    FailureText{CURLE_UNSUPPORTED_PROTOCOL, fetchText::kUnsupportedScheme},
    FailureText{CURLE_URL_MALFORMAT, fetchText::kMalformedAddress},
    FailureText{CURLE_COULDNT_RESOLVE_PROXY, fetchText::kProxyNotFound},
    FailureText{CURLE_PROXY, fetchText::kProxyFailed},
    FailureText{CURLE_COULDNT_RESOLVE_HOST, fetchText::kServerNotFound},
    FailureText{CURLE_COULDNT_CONNECT, fetchText::kCannotConnect},
    FailureText{CURLE_OPERATION_TIMEDOUT, fetchText::kTimedOut},
    FailureText{CURLE_TOO_MANY_REDIRECTS, fetchText::kTooManyRedirects},
    FailureText{CURLE_GOT_NOTHING, fetchText::kNoAnswer},
    FailureText{CURLE_WEIRD_SERVER_REPLY, fetchText::kUnreadableAnswer},
    FailureText{CURLE_PARTIAL_FILE, fetchText::kCutOff},
    FailureText{CURLE_RECV_ERROR, fetchText::kCutOff},
    FailureText{CURLE_HTTP2, fetchText::kCutOff},
    FailureText{CURLE_HTTP2_STREAM, fetchText::kCutOff},
    FailureText{CURLE_SEND_ERROR, fetchText::kSendFailed},
    FailureText{CURLE_SSL_CONNECT_ERROR, fetchText::kSecureConnectionFailed},
    FailureText{CURLE_PEER_FAILED_VERIFICATION, fetchText::kBadCertificate},
    FailureText{CURLE_OUT_OF_MEMORY, fetchText::kOutOfMemory},
    FailureText{CURLE_ABORTED_BY_CALLBACK, fetchText::kCancelled},
};

std::string FailureFor(CURLcode code) {
    const auto* found = std::find_if(kFailureTexts.begin(), kFailureTexts.end(),
                                     [code](const FailureText& entry) { return entry.code == code; });
    if (found != kFailureTexts.end()) return found->text;
    return fetchText::kOtherFailure + std::to_string(static_cast<int>(code));
}

bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t);
           });
}

bool EqualCaseless(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&lower](char x, char y) { return lower(x) == lower(y); });
}

// text without the blanks, CR and LF around it.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// True when url names its scheme and that scheme is http or https. An address without a scheme is
// refused too, rather than left to libcurl's guessing.
bool HasAllowedScheme(std::string_view url) {
    return StartsWithCaseless(url, "http://") || StartsWithCaseless(url, "https://");
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks of one transfer share.
struct Transfer {
    std::string body;
    bool truncated = false;
    // Bytes of status lines, headers and trailers so far, of every response of the transfer.
    std::size_t headerBytes = 0;
    bool headersTooLong = false;
    bool bodyStarted = false;
    // The Content-Encoding of the response whose headers came last ("" when it named none).
    std::string contentEncoding;
    bool unaskedEncoding = false;
    std::stop_token stop;
    // The body kept at most, and whether a gzip body was asked for (httpSend).
    std::size_t maxBodyBytes = HttpLimits::kMaxBodyBytes;
    bool askedGzip = false;
    // The headers of the response whose headers came last.
    std::vector<HttpHeader> headers;
};

// Every status line, header and trailer of the transfer passes here, one line at a time.
size_t ReadHeaderLine(char* data, size_t size, size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const size_t length = size * count;
    transfer->headerBytes += length;
    if (transfer->headerBytes > HttpLimits::kMaxHeaderBytes) {
        transfer->headersTooLong = true;
        return 0; // anything but length: libcurl ends the transfer
    }
    const std::string_view line(data, length);
    constexpr std::string_view kContentEncoding = "content-encoding:";
    if (StartsWithCaseless(line, "HTTP/")) {
        transfer->contentEncoding.clear(); // the next response: after a redirect, or after 100 Continue
        transfer->headers.clear();
        return length;
    }
    if (StartsWithCaseless(line, kContentEncoding)) {
        const std::string_view coding = Trimmed(line.substr(kContentEncoding.size()));
        if (!StartsWithCaseless(coding, "identity")) transfer->contentEncoding = coding;
    }
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0)
        transfer->headers.push_back(
            {std::string(Trimmed(line.substr(0, colon))), std::string(Trimmed(line.substr(colon + 1)))});
    return length;
}

// Makes room for needed bytes, growing geometrically but never past the cap: a capped body must not
// hold twice the cap in memory, as plain doubling would.
void ReserveWithinCap(std::string& body, size_t needed, size_t cap) {
    if (needed <= body.capacity()) return;
    const size_t doubled = std::max(needed, body.capacity() * 2);
    if (doubled <= cap) {
        body.reserve(doubled);
        return;
    }
    // reserve() on the same string may still double; a fresh string takes exactly what it is asked.
    std::string full;
    full.reserve(cap);
    full.append(body);
    body.swap(full);
}

size_t WriteBody(char* data, size_t size, size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    if (!transfer->bodyStarted) {
        transfer->bodyStarted = true;
        // Only a gzip body asked for is decoded (by libcurl); any other compressed bytes are no page.
        const bool asked = transfer->askedGzip && EqualCaseless(transfer->contentEncoding, "gzip");
        if (!transfer->contentEncoding.empty() && !asked) {
            transfer->unaskedEncoding = true;
            return 0;
        }
    }
    const size_t length = size * count;
    const size_t room = transfer->maxBodyBytes - transfer->body.size();
    const size_t take = std::min(length, room);
    ReserveWithinCap(transfer->body, transfer->body.size() + take, transfer->maxBodyBytes);
    transfer->body.append(data, take);
    if (take < length) {
        transfer->truncated = true;
        return take; // fewer bytes than offered: libcurl stops the transfer
    }
    return length;
}

int CheckStop(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(userdata)->stop.stop_requested() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Runs the transfer of easy to its end or until stop is requested. curl_easy_perform() checks for a
// stop only about once a second while the server is silent; driving the handle through a multi handle
// of its own lets a stop request wake the wait at once. The connections the transfer opens stay in
// multi for its next transfer.
CURLcode Perform(CURLM* multi, CURL* easy, const std::stop_token& stop) {
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_FAILED_INIT;
    {
        // Gone (and any wake-up in flight finished) before the handle is taken out of multi.
        const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
        int running = 1;
        CURLMcode status = CURLM_OK;
        while (running > 0 && status == CURLM_OK && !stop.stop_requested()) {
            status = curl_multi_perform(multi, &running);
            if (running > 0 && status == CURLM_OK)
                status = curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        if (stop.stop_requested()) result = CURLE_ABORTED_BY_CALLBACK;
        // A transfer that finished before the stop request keeps its own result.
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    curl_multi_remove_handle(multi, easy);
    return result;
}

bool IsSuccess(long status) {
    return status >= 200 && status <= 299;
}

// Why the transfer gave no usable response, in words for the user; "" when it gave one. The write
// callback refusing the rest of a body at the cap is the one write error that still delivered one.
std::string TransferFailure(CURLcode code, const Transfer& transfer, long status) {
    if (code == CURLE_OK) return {};
    if (transfer.headersTooLong) return fetchText::kHeadersTooLong;
    if (code == CURLE_WRITE_ERROR && transfer.truncated) return {};
    if (code == CURLE_WRITE_ERROR && transfer.unaskedEncoding)
        return IsSuccess(status) ? fetchText::kUnaskedEncoding
                                 : fetchText::kHttpStatus + std::to_string(status);
    // libcurl refuses a single header line longer than it keeps (100 KiB) as out of memory, before any
    // body; newer versions say "too large".
    if (code == CURLE_OUT_OF_MEMORY && !transfer.bodyStarted) return fetchText::kHeadersTooLong;
    // The address was http or https (anything else is refused before libcurl sees it), so a refused
    // protocol with no status line is a reply that is not HTTP; after one, a redirect elsewhere.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && transfer.headerBytes == 0) return fetchText::kUnreadableAnswer;
#if LIBCURL_VERSION_NUM >= 0x080600
    if (code == CURLE_TOO_LARGE) return fetchText::kHeadersTooLong;
#endif
    return FailureFor(code);
}

HttpResponse Failed(std::string failure) {
    HttpResponse response;
    response.failure = std::move(failure);
    return response;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The scheme, host and port of an address, in lower case, the port filled in from the scheme; "" when
// the address cannot be read.
std::string OriginOf(const std::string& url) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    const auto part = [&parsed](CURLUPart which, unsigned int flags) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, flags) != CURLUE_OK || !text) return std::string();
        std::string value(text);
        curl_free(text);
        std::transform(value.begin(), value.end(), value.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return value;
    };
    const std::string scheme = part(CURLUPART_SCHEME, 0);
    const std::string host = part(CURLUPART_HOST, 0);
    const std::string port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (scheme.empty() || host.empty()) return {};
    return scheme + "://" + host + ":" + port;
}

// How one transfer is made, beyond its request.
struct TransferRules {
    bool followRedirects; // libcurl follows them itself (pages); otherwise the caller decides (API calls)
    bool longBodyFails;   // a body past the cap fails the transfer instead of being cut
};

// One transfer of request to url, on a connection of pool when one is given (its connections stay open
// for the next request), else on connections of its own. redirect: where the response redirects to when
// it was not followed ("" for none).
HttpResponse PerformOne(const HttpRequest& request, const std::string& url, TransferRules rules,
                        const std::stop_token& stop, std::string& redirect, ConnectionPool* pool) {
    if (!HasAllowedScheme(url)) return Failed(FailureFor(CURLE_UNSUPPORTED_PROTOCOL));
    if (stop.stop_requested()) return Failed(FailureFor(CURLE_ABORTED_BY_CALLBACK));

    InitCurlOnce();
    // A transfer of the pool keeps its connections for the next request; one of its own closes them.
    ConnectionPool::Lent lent = pool ? pool->lend() : nullptr;
    const std::unique_ptr<CURL, EasyDeleter> ownEasy(lent ? nullptr : curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> ownMulti(lent ? nullptr : curl_multi_init());
    CURL* handle = lent ? lent->easy : ownEasy.get();
    CURLM* multi = lent ? lent->multi : ownMulti.get();
    if (!handle || !multi) return Failed(FailureFor(CURLE_FAILED_INIT));
    // Nothing of the transfer before is left but its connections.
    if (lent) curl_easy_reset(handle);

    Transfer transfer;
    transfer.stop = stop;
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.askedGzip = request.acceptGzip;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, rules.followRedirects ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, HttpLimits::kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.limits.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.requestTimeout.count()));
    // Worker threads call this; libcurl must not use signals for its time-outs there.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeaderLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckStop);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

    // What an API call adds; a page's GET has none of it.
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    const auto addHeader = [&headers](const std::string& line) {
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (!longer) return false;
        (void)headers.release();
        headers.reset(longer);
        return true;
    };
    if (request.method != "GET") {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (request.method != "POST") curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // No wait for a "100 Continue" that small API servers never send.
        if (!addHeader("Expect:")) return Failed(FailureFor(CURLE_OUT_OF_MEMORY));
    }
    for (const std::string& line : request.headers)
        if (!addHeader(line)) return Failed(FailureFor(CURLE_OUT_OF_MEMORY));
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (!request.userName.empty() || !request.password.empty()) {
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(handle, CURLOPT_USERNAME, request.userName.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, request.password.c_str());
    }
    if (!request.cookie.empty()) curl_easy_setopt(handle, CURLOPT_COOKIE, request.cookie.c_str());
    if (request.acceptGzip) curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "gzip");

    const CURLcode code = Perform(multi, handle, transfer.stop);

    HttpResponse response;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    const char* contentType = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        response.contentType = contentType;
    if (lent) {
        long opened = 0;
        curl_easy_getinfo(handle, CURLINFO_NUM_CONNECTS, &opened);
        pool->giveBack(std::move(lent), opened);
    }

    std::string failure = TransferFailure(code, transfer, response.status);
    if (failure.empty() && transfer.truncated && rules.longBodyFails) failure = fetchText::kReplyTooLong;
    if (!failure.empty()) {
        // Half a page is never handed on as a page.
        response.failure = failure;
        return response;
    }
    const char* location = nullptr;
    if (!rules.followRedirects && response.status >= 300 && response.status <= 399 &&
        curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        redirect = location;
    response.body = std::move(transfer.body);
    response.truncated = transfer.truncated;
    response.headers = std::move(transfer.headers);
    response.arrived = true;
    response.ok = IsSuccess(response.status);
    if (!response.ok) response.failure = fetchText::kHttpStatus + std::to_string(response.status);
    return response;
}

} // namespace

std::string HttpResponse::header(std::string_view name) const {
    for (const HttpHeader& entry : headers)
        if (EqualCaseless(entry.name, name)) return entry.value;
    return {};
}

HttpResponse httpGet(const std::string& url, std::stop_token stop, ConnectionPool* pool,
                     const RequestLimits& limits) {
    HttpRequest request;
    request.url = url;
    request.limits = limits;
    std::string notFollowed;
    return PerformOne(request, url, {.followRedirects = true, .longBodyFails = false}, stop, notFollowed,
                      pool);
}

HttpResponse httpSend(const HttpRequest& request, std::stop_token stop) {
    std::string url = request.url;
    for (long redirects = 0;; ++redirects) {
        std::string redirect;
        HttpResponse response = PerformOne(request, url, {.followRedirects = false, .longBodyFails = true},
                                           stop, redirect, nullptr);
        if (redirect.empty()) return response;
        const std::string target = OriginOf(redirect);
        if (target.empty() || target != OriginOf(url))
            return Failed(fetchText::kRedirectElsewhere + (target.empty() ? std::string("?") : target));
        if (redirects == HttpLimits::kMaxRedirects) return Failed(FailureFor(CURLE_TOO_MANY_REDIRECTS));
        url = std::move(redirect);
    }
}

} // namespace pianta
