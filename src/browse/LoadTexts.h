#pragma once
// What the user is told about the loads behind the window: a detail page or a poster that could not
// be had, and the progress and outcome of loads over several rows. The reasons themselves (a status,
// no connection) come from the fetch (core/net/FetchTexts.h).

namespace pianta::loadText {

// Followed by the reason ("详细页载入失败：HTTP 404").
inline constexpr const char* kDetailFailed = "详细页载入失败：";
// The detail page came, but holds no links this program can read.
inline constexpr const char* kDetailUnreadable = "详细页无法读取：页面中没有可识别的链接";
// Followed by the reason ("海报载入失败：HTTP 404").
inline constexpr const char* kPosterFailed = "海报载入失败：";
inline constexpr const char* kPosterNotImage = "不是图片";
inline constexpr const char* kPosterTooLarge = "图片过大";
inline constexpr const char* kNoPoster = "详细页中没有海报";
// The page gives a poster address longer than any real one (kLongestLink).
inline constexpr const char* kPosterAddressTooLong = "海报地址过长（超过 4096 字节）";
// Followed by the reason the list page failed ("载入失败：无法连接服务器").
inline constexpr const char* kListFailed = "载入失败：";

} // namespace pianta::loadText
