/*
 * Supplies the display strings as compile-time constants; inline gives each a single definition
 * however many source files include the header.
 */
#pragma once
// The longer fixed texts of the main window, exactly as the program shows them.

namespace pianta {

inline constexpr const char* kExplanation =
    "   本程序只提供QZ7LB的视频资源，想看教育片的请绕道\r\n\r\n"
    "看片方法 ⑴右键使用磁力云播进行观看，不能保证都可以看\r\n\r\n"
    "           注：磁力云播只适合电影跟一集的电视剧      \r\n\r\n"
    "         ⑵下载种子或复制磁力链接至百度云离线观看    ";

// The compiler joins these adjacent literals into one string, so a line without its own \r\n would
// run into the next.
inline constexpr const char* kUsageNotes =
    "使用说明：\r\n\r\n"
    "⒈ 云播功能只适合单集电视剧跟电影，如果播放不了可以复制磁链或者下载种子到百度云离线即可观看\r\n"
    "⒉ 种子链接跟磁链链接增加打开方式，可选择浏览器打开或者复制到剪切板\r\n"
    "⒊ 翻译功能修改为翻译已加载页面，不重新加载资源站网页，增加翻译速度，减轻资源站负担\r\n"
    "⒋ 增加靠近屏幕边缘自动隐藏（上、左、右）,当预览窗口打开时自动隐藏失效\r\n"
    "⒌ 增加托盘功能，不在占用任务栏空间";

inline constexpr const char* kSearchNote = "\r\n搜索功能说明：\r\n\r\n   由于有些资源存在争议，故有时效性，过时不候。";

// The run of spaces keeps a gap between the caption and the range hint; changing its length shifts
// the hint.
inline constexpr const char* kOpacityLabel = "透 明 度：         （输入100-255之间的数字）";

inline constexpr const char* kDisplayModeTip = "默认模式比较整洁\r\n当列表不满50时是规则错误\r\n有需要的可以切换至普通模式";
inline constexpr const char* kEndpointTip = "云播网：可以选择视频清晰度\r\n萌人物：不能选择视频清晰度";
inline constexpr const char* kEdgeHideTip = "靠近屏幕边缘自动隐藏\r\n";
inline constexpr const char* kCustomEndpointTip = "万一默认的两个云播网站挂了，可以自定义云播接口";
inline constexpr const char* kOpenModeTip = "右键选择种子链接、磁力链接时用到\r\n\r\n浏览器：使用浏览器打开\r\n剪切板：是复制到剪切板";

} // namespace pianta
