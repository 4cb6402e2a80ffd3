#pragma once
// The settings page's own texts: its messages, the questions it asks, the tips of its controls and the
// notes of its "说明" tab. Tips and notes keep the line breaks (CR LF) they were written with: a form
// file cannot hold a CR, so these are given in code.

namespace pianta::settings_texts {

// The messages of the "设置" tab, all shown on its message line.
inline constexpr const char* kOpacityRangeMessage = "透明度范围（100-255），请重新输入。";
inline constexpr const char* kNoColourMessage = "请选择字体颜色。";
inline constexpr const char* kNoDisplayModeMessage = "请选择显示模式。";
inline constexpr const char* kNoEndpointMessage = "云播接口不可为空";
inline constexpr const char* kEndpointNotWebMessage = "云播接口须是以 http:// 或 https:// 开头的网址";
inline constexpr const char* kSavedMessage = "保存成功";
inline constexpr const char* kHistoryClearedMessage = "已清除搜索历史";
inline constexpr const char* kCacheClearedMessage = "已清除缓存（页面、详细页和海报）";
inline constexpr const char* kMarksClearedMessage = "已清除标记";
// Asked before clearing what cannot be had back.
inline constexpr const char* kClearCacheQuestion =
    "确定要清除缓存吗？\n\n已缓存的列表页、详细页链接和海报将被删除，再次查看时要重新从网站下载。";
inline constexpr const char* kClearMarksQuestion =
    "确定要清除标记吗？\n\n所有资源上的标记（预览过，复制或打开过种子"
    "、磁力链接，云播过，推送过）和各列表显示过哪些资源的记录"
    "都将被删除，无法恢复。";
inline constexpr const char* kQuestionTitle = "提示";

// The tips of the "设置" tab.
inline constexpr const char* kDisplayModeTip =
    "默认模式比较整洁\r\n当列表不满50时是规则错误\r\n有需要的可以切换至普通模式";
inline constexpr const char* kEndpointTip = "云播网：可以选择视频清晰度\r\n萌人物：不能选择视频清晰度";
inline constexpr const char* kEdgeHideTip = "靠近屏幕边缘自动隐藏\r\n";
inline constexpr const char* kCustomEndpointTip = "万一默认的两个云播网站挂了，可以自定义云播接口";
inline constexpr const char* kOpenModeTip =
    "右键选择种子链接、磁力链接时用到\r\n\r\n浏览器：使用浏览器打开\r\n剪切板：是复制到剪切板";
inline constexpr const char* kRestoreTip = "启动后载入上次关闭时所在的分类或搜索及页码";
inline constexpr const char* kMainActionTip =
    "在列表中按回车或双击一行时做什么；磁力链接按右键功能打开或复制";
inline constexpr const char* kPageCacheTip = "多少分钟内看过的列表页直接从缓存显示；0：不用缓存";

// The "下载器" tab: what the keyring holds for the client, the connection test, the save.
inline constexpr const char* kSecretKept = "密码已保存在系统密钥环中，留空则不变";
inline constexpr const char* kSecretKeptPlaceholder = "（已保存）";
inline constexpr const char* kNoSecretKept = "未保存密码；不需要密码的下载器可以留空";
inline constexpr const char* kSecretSaved = "密码已保存到系统密钥环";
inline constexpr const char* kTesting = "正在连接……";
inline constexpr const char* kConnected = "连接成功：";
inline constexpr const char* kNotConnected = "连接失败：";
// After a wrong password when the field was empty and none was kept.
inline constexpr const char* kFillInSecret = "，请填写密码";
inline constexpr const char* kClientSavedMessage = "下载器设置已保存";
inline constexpr const char* kClientTypeTip =
    "选中一行或多行后，右键菜单“推送到下载器”把磁力链接（或种子链接）发送到下载器";
inline constexpr const char* kClientSecretTip =
    "qBittorrent、Transmission、Deluge：网页界面的密码\r\naria2：RPC 密钥（rpc-secret）\r\n"
    "只保存在系统密钥环中，不写入 config.ini";
inline constexpr const char* kClientCategoryTip = "qBittorrent 的分类、Transmission 的标签；其他下载器不用";

// Told on the "设置" tab's message line when the page is closed before config.ini exists.
inline constexpr const char* kSaveFirstMessage = "请保存设置后再点击关闭按钮。";

// The "说明" tab.
inline constexpr const char* kSiteCaption = "资源来源： ";
inline constexpr const char* kUsageNotes =
    "使用说明：\r\n\r\n"
    "⒈ 云播功能只适合单集电视剧跟电影，如果播放不了可以复制磁链或者下载种子到百度云离线即可观看\r\n"
    "⒉ 种子链接跟磁链链接增加打开方式，可选择浏览器打开或者复制到剪切板\r\n"
    "⒊ 翻译功能修改为翻译已加载页面，不重新加载资源站网页，增加翻译速度，减轻资源站负担\r\n"
    "⒋ 增加靠近屏幕边缘自动隐藏（上、左、右）,当预览窗口打开时自动隐藏失效\r\n"
    "⒌ 增加托盘功能，不在占用任务栏空间";
inline constexpr const char* kSearchNote =
    "\r\n搜索功能说明：\r\n\r\n   由于有些资源存在争议，故有时效性，过时不候。";

} // namespace pianta::settings_texts
