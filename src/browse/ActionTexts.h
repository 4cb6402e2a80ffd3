#pragma once
// What the program tells the user after acting on a link: the short confirmations the status bar shows
// after a copy, an open or a cloud play, and the notices for a link that was refused or could not be
// opened. Kept together so that single and bulk actions speak alike.

#include <QtGlobal>

namespace pianta::texts {

inline constexpr char kNoticeTitle[] = "提示";

// Confirmations, shown for a few seconds in the status bar's load-state pane: a few words that fit it.
inline constexpr char kCopiedMagnetLink[] = "已复制磁力链接";
inline constexpr char kCopiedTorrentLink[] = "已复制种子链接";
inline constexpr char kOpenedMagnetLink[] = "已打开磁力链接";
inline constexpr char kOpenedTorrentLink[] = "已打开种子链接";
inline constexpr char kOpenedDetailPage[] = "已打开详细信息页";
inline constexpr char kOpenedCloudPlay[] = "已打开磁力云播";
inline constexpr char kOpenedPlayHistory[] = "已打开云播历史";
// The same for several rows at once, with their number.
inline constexpr char kCopiedMagnetLinks[] = "已复制 %1 条磁力链接";
inline constexpr char kCopiedTorrentLinks[] = "已复制 %1 条种子链接";
inline constexpr char kOpenedDetailPages[] = "已打开 %1 个详细信息页";
// While the links of several rows are fetched, how far it has come; and when Esc stopped it.
inline constexpr char kFetchingMagnetLinks[] = "获取磁力链接 %1/%2";
inline constexpr char kFetchingTorrentLinks[] = "获取种子链接 %1/%2";
inline constexpr char kFetchCancelHint[] = "按 Esc 取消";
inline constexpr char kFetchCancelled[] = "已取消获取链接";
// A release whose poster the user has seen (said in its row's tooltip only).
inline constexpr char kPreviewedRelease[] = "已预览";

// Sending releases to the download client: how far the links have come, then the call under way; a
// stop; the notice naming each row that did not go; a release in the client (its mark).
inline constexpr char kPushProgress[] = "推送 %1/%2";
inline constexpr char kPushSending[] = "正在推送 %1 条到 %2……";
inline constexpr char kPushCancelled[] = "已取消推送";
inline constexpr char kRowsNotPushed[] = "%1 条未能推送：";
inline constexpr char kPushFailed[] = "推送失败：";
inline constexpr char kPushedRelease[] = "已推送";
// After a wrong password when none was stored for the client.
inline constexpr char kSetClientSecret[] = "（未保存密码，请在设置页的“下载器”中填写）";

// Notices: the first words say what did not happen, the reason follows.
inline constexpr char kNotCopiedMagnetLink[] = "未复制磁力链接：";
inline constexpr char kNotCopiedTorrentLink[] = "未复制种子链接：";
// What was not opened (one of the names below), then why ("未打开磁力链接：系统中没有能打开磁力链接的程序…").
inline constexpr char kNotOpened[] = "未打开%1：%2";
// After a cloud play whose link could not be kept as the history.
inline constexpr char kPlayHistoryNotSaved[] = "云播历史未保存：";
// What the user asked to open, as the notice names it when nothing was.
inline constexpr char kMagnetLinkName[] = "磁力链接";
inline constexpr char kTorrentLinkName[] = "种子链接";
inline constexpr char kDetailPageName[] = "详细信息页";
inline constexpr char kCloudPlayName[] = "磁力云播";
inline constexpr char kPlayHistoryName[] = "云播历史";
inline constexpr char kWebPageName[] = "网页";
// The open mode was never chosen or a hand edit left something else.
inline constexpr char kNoOpenMode[] = "未设置右键功能：请在设置页选择“浏览器”或“剪切板”后保存。";
inline constexpr char kBadCloudPlayPrefix[] =
    "无法云播：云播接口不是 http 或 https 网址，请在设置页重新选择或填写云播接口。";
// The rows of a copy of several whose link could not be had, counted, then each named with its reason.
inline constexpr char kLinksNotHad[] = "%1 条获取失败：";
inline constexpr char kNoMagnetLink[] = "详细页中没有磁力链接";
inline constexpr char kNoTorrentLink[] = "详细页中没有种子链接";
// Asked before more detail pages than kMostPagesUnasked open at once.
inline constexpr char kOpenManyPages[] = "将在浏览器中打开 %1 个详细信息页，继续吗？";
inline constexpr char kNoCloudPlayPrefix[] = "无法云播：云播接口为空，请在设置页选择或填写云播接口。";

} // namespace pianta::texts
