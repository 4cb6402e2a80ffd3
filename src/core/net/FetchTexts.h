#pragma once
// What the user is told when a page or an image could not be fetched, or came only in part: every
// such text of the HTTP client and the page fetch, in one place. They are the reasons the status bar
// and the notices show, so they are Chinese and say what happened; no text of libcurl reaches the user.

namespace pianta::fetchText {

inline constexpr const char* kUnsupportedScheme = "只支持 http 和 https 网址";
inline constexpr const char* kMalformedAddress = "网址格式错误";
inline constexpr const char* kProxyNotFound = "找不到代理服务器";
inline constexpr const char* kProxyFailed = "代理服务器出错";
inline constexpr const char* kServerNotFound = "找不到服务器";
inline constexpr const char* kCannotConnect = "无法连接服务器";
inline constexpr const char* kTimedOut = "连接超时";
inline constexpr const char* kTooManyRedirects = "重定向次数过多";
inline constexpr const char* kNoAnswer = "服务器没有应答";
inline constexpr const char* kUnreadableAnswer = "服务器的应答无法识别";
inline constexpr const char* kCutOff = "连接中断，网页不完整";
inline constexpr const char* kSendFailed = "连接中断";
inline constexpr const char* kSecureConnectionFailed = "安全连接失败";
inline constexpr const char* kBadCertificate = "服务器证书无效";
inline constexpr const char* kOutOfMemory = "内存不足";
// Status line, headers and trailers past HttpLimits::kMaxHeaderBytes, or one header line past what
// libcurl takes.
inline constexpr const char* kHeadersTooLong = "服务器发来的响应头过长，已停止载入";
// A body in a Content-Encoding (gzip, br, ...) the request did not ask for.
inline constexpr const char* kUnaskedEncoding = "服务器发来了未经请求的压缩网页，无法读取";
// A call of a program's API was redirected to another scheme, host or port; followed by that origin.
inline constexpr const char* kRedirectElsewhere = "服务器要求转到另一个地址，已拒绝：";
// A reply of a program's API longer than its request allows.
inline constexpr const char* kReplyTooLong = "服务器的应答过长，已停止读取";
// Any other failure of the transfer; followed by libcurl's error number, for a bug report.
inline constexpr const char* kOtherFailure = "下载失败，错误代码 ";
// Followed by the status number ("HTTP 404").
inline constexpr const char* kHttpStatus = "HTTP ";
// The reason given when none came with the failure.
inline constexpr const char* kNoPage = "载入失败";
// A stop request ended the transfer. Never shown: a cancelled load's result is dropped.
inline constexpr const char* kCancelled = "cancelled";
// Beside the rows of a page whose body was cut at HttpLimits::kMaxBodyBytes.
inline constexpr const char* kPageCut = "网页超过 32 MiB，只读取了前 32 MiB，列表可能不全";

} // namespace pianta::fetchText
