#include "core/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace pianta {
namespace {

// The schemes fetched, for the first request and for every redirect.
constexpr const char* kAllowedProtocols = "http,https";
// Longest single wait for socket activity; libcurl shortens it for its own timers and a stop request
// interrupts it.
constexpr int kPollMilliseconds = 1000;

// Failure texts shown to the user for the transfer errors users actually meet; any other error
// falls back to libcurl's own description.
struct FailureText {
    CURLcode code;
    const char* text;
};
constexpr std::array kFailureTexts{
    FailureText{CURLE_UNSUPPORTED_PROTOCOL, "只支持 http 和 https 网址"},
    FailureText{CURLE_URL_MALFORMAT, "网址格式错误"},
    FailureText{CURLE_COULDNT_RESOLVE_PROXY, "找不到代理服务器"},
    FailureText{CURLE_COULDNT_RESOLVE_HOST, "找不到服务器"},
    FailureText{CURLE_COULDNT_CONNECT, "无法连接服务器"},
    FailureText{CURLE_OPERATION_TIMEDOUT, "连接超时"},
    FailureText{CURLE_TOO_MANY_REDIRECTS, "重定向次数过多"},
    FailureText{CURLE_GOT_NOTHING, "服务器没有应答"},
    FailureText{CURLE_PARTIAL_FILE, "连接中断，网页不完整"},
    FailureText{CURLE_RECV_ERROR, "连接中断，网页不完整"},
    FailureText{CURLE_SEND_ERROR, "连接中断"},
    FailureText{CURLE_SSL_CONNECT_ERROR, "安全连接失败"},
    FailureText{CURLE_PEER_FAILED_VERIFICATION, "服务器证书无效"},
    FailureText{CURLE_ABORTED_BY_CALLBACK, "cancelled"},
};

std::string FailureFor(CURLcode code) {
    const auto* found = std::find_if(kFailureTexts.begin(), kFailureTexts.end(),
                                     [code](const FailureText& entry) { return entry.code == code; });
    return found != kFailureTexts.end() ? found->text : curl_easy_strerror(code);
}

// True when url names its scheme and that scheme is http or https. An address without a scheme is
// refused too, rather than left to libcurl's guessing.
bool HasAllowedScheme(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        return url.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(), [](char p, char u) {
                   return p == (u >= 'A' && u <= 'Z' ? static_cast<char>(u - 'A' + 'a') : u);
               });
    };
    return startsWith("http://") || startsWith("https://");
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks of one transfer share.
struct Transfer {
    std::string body;
    bool truncated = false;
    std::stop_token stop;
};

// Makes room for needed bytes, growing geometrically but never past the cap: a capped body must not
// hold twice the cap in memory, as plain doubling would.
void ReserveWithinCap(std::string& body, size_t needed) {
    if (needed <= body.capacity()) return;
    const size_t doubled = std::max(needed, body.capacity() * 2);
    if (doubled <= HttpLimits::kMaxBodyBytes) {
        body.reserve(doubled);
        return;
    }
    // reserve() on the same string may still double; a fresh string takes exactly what it is asked.
    std::string full;
    full.reserve(HttpLimits::kMaxBodyBytes);
    full.append(body);
    body.swap(full);
}

size_t WriteBody(char* data, size_t size, size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const size_t length = size * count;
    const size_t room = HttpLimits::kMaxBodyBytes - transfer->body.size();
    const size_t take = std::min(length, room);
    ReserveWithinCap(transfer->body, transfer->body.size() + take);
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
// stop only about once a second while the server is silent; driving the handle through its own multi
// handle lets a stop request wake the wait at once.
CURLcode Perform(CURL* easy, const std::stop_token& stop) {
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_FAILED_INIT;
    {
        // Declared after multi so that it is gone (and any wake-up in flight finished) before multi is.
        const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
        int running = 1;
        CURLMcode status = CURLM_OK;
        while (running > 0 && status == CURLM_OK && !stop.stop_requested()) {
            status = curl_multi_perform(multi.get(), &running);
            if (running > 0 && status == CURLM_OK)
                status = curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        if (stop.stop_requested()) result = CURLE_ABORTED_BY_CALLBACK;
        // A transfer that finished before the stop request keeps its own result.
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

HttpResponse Failed(std::string failure) {
    HttpResponse response;
    response.failure = std::move(failure);
    return response;
}

} // namespace

HttpResponse httpGet(const std::string& url, std::stop_token stop) {
    if (!HasAllowedScheme(url)) return Failed(FailureFor(CURLE_UNSUPPORTED_PROTOCOL));
    if (stop.stop_requested()) return Failed(FailureFor(CURLE_ABORTED_BY_CALLBACK));

    InitCurlOnce();
    const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return Failed(curl_easy_strerror(CURLE_FAILED_INIT));

    Transfer transfer;
    transfer.stop = std::move(stop);
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, HttpLimits::kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, HttpLimits::kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, HttpLimits::kRequestTimeoutSeconds);
    // Worker threads call this; libcurl must not use signals for its time-outs there.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckStop);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = Perform(handle, transfer.stop);

    HttpResponse response;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    const char* contentType = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        response.contentType = contentType;

    // The write callback refusing the rest of a body at the cap is the one write error that still
    // delivered a usable response.
    const bool complete = code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.truncated);
    if (!complete) {
        // Half a page is never handed on as a page.
        response.failure = FailureFor(code);
        return response;
    }
    response.body = std::move(transfer.body);
    response.truncated = transfer.truncated;
    response.ok = response.status >= 200 && response.status <= 299;
    if (!response.ok) response.failure = "HTTP " + std::to_string(response.status);
    return response;
}

} // namespace pianta
