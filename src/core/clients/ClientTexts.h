#pragma once
// What the user is told about a download client: every text of the adapters, in one place. They are
// shown in the status bar and beside a connection test, so they are Chinese and say what to do.

namespace pianta::clientText {

inline constexpr const char* kNoClient = "未设置下载器";
inline constexpr const char* kNoAddress = "未填写下载器地址";
inline constexpr const char* kAddressScheme = "下载器地址须以 http:// 或 https:// 开头";
inline constexpr const char* kAddressMalformed = "下载器地址格式错误";
inline constexpr const char* kAddressCredentials =
    "下载器地址中不能含有用户名或密码，请分别填写在用户名和密码栏中";
// Followed by the HTTP client's reason ("无法连接服务器", "连接超时", ...).
inline constexpr const char* kUnreachable = "无法连接下载器：";
inline constexpr const char* kWrongPassword = "用户名或密码错误";
inline constexpr const char* kWrongToken = "RPC 密钥错误";
inline constexpr const char* kBanned = "qBittorrent 因多次登录失败暂时封禁了本机地址，请稍后再试";
inline constexpr const char* kCsrfRefused = "qBittorrent 拒绝了请求（跨站请求检查未通过）";
inline constexpr const char* kWhitelistRefused = "Transmission 拒绝了本机的地址（请检查 rpc-whitelist）";
// Followed by the client's name.
inline constexpr const char* kNotThatClient = "该地址上的程序不是 ";
inline constexpr const char* kNoDaemon = "Deluge 网页界面没有连接到守护进程，也没有可连接的守护进程";
inline constexpr const char* kSessionIdAgain = "Transmission 一再要求新的会话编号，已停止";
inline constexpr const char* kLoginAgainFailed = "重新登录后下载器仍拒绝请求";
inline constexpr const char* kGarbledReply = "下载器的应答无法识别";
// Followed by the HTTP client's reason ("HTTP 500", ...).
inline constexpr const char* kClientError = "下载器出错：";
inline constexpr const char* kNotALink = "不是磁力链接或 http(s) 种子地址";
inline constexpr const char* kLinkTooLong = "链接过长";
inline constexpr const char* kLinkRefused = "下载器未能添加这个链接";
// Followed by the client's own words.
inline constexpr const char* kClientSays = "下载器答复：";
inline constexpr const char* kAlreadyThere = "已在下载器中";
inline constexpr const char* kCancelled = "已取消";

} // namespace pianta::clientText
