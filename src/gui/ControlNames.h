#pragma once
// The objectName of every control, timer and menu entry: where a control is built it takes its name
// from here, and the window tests find it by the same constant. The skin (shell/skin/pianta.qss)
// selects some controls by these names as well.

#include <QString>

namespace pianta::names {

// The main window and what frames it.
inline constexpr char kMainWindow[] = "主窗口";
inline constexpr char kMainGroup[] = "分组框_主界面";
inline constexpr char kStatusBar[] = "状态条1";
// The status bar's panes are its name, "_" and the pane's number: statusPane(3) is "状态条1_3".
inline QString statusPane(int pane) {
    return QString::fromUtf8(kStatusBar) + QStringLiteral("_%1").arg(pane);
}
// What the program cannot remember, told over the author and version panes.
inline constexpr char kStatusProblem[] = "状态条1_提示";

// The result lists.
inline constexpr char kResultArea[] = "列表区";
inline constexpr char kSplitList[] = "超级列表框_默认";
inline constexpr char kWholeNameList[] = "超级列表框_普通";
inline constexpr char kBusyMark[] = "列表载入标记";
inline constexpr char kFilterBox[] = "筛选";
// The status bar's count of the rows the filter keeps.
inline constexpr char kFilterCount[] = "状态条1_筛选";

// The start-up explanation panel.
inline constexpr char kExplanationPanel[] = "外形框_说明";
inline constexpr char kExplanationText[] = "透明标签_说明";
inline constexpr char kExplanationCountdownNote[] = "透明标签_倒计时说明";
inline constexpr char kExplanationCloseButton[] = "按钮_关闭说明";

// The navigation panel.
inline constexpr char kNavigationPanel[] = "导航面板";
inline constexpr char kCategoryGroup[] = "分组框2";
inline constexpr char kCategoryBox[] = "组合框_分类";
inline constexpr char kCategoryCooldownLabel[] = "标签_分类限时";
inline constexpr char kSearchGroup[] = "分组框1";
inline constexpr char kSearchEdit[] = "编辑框_搜索";
inline constexpr char kSearchButton[] = "按钮_搜索";
inline constexpr char kOptionsGroup[] = "分组框3";
inline constexpr char kPreviewCheck[] = "选择框_预览";
inline constexpr char kTranslateCheck[] = "选择框_翻译";
inline constexpr char kTransparencyCheck[] = "选择框_透明";
inline constexpr char kColourChangeCheck[] = "选择框_换色";
inline constexpr char kPlayHistoryButton[] = "按钮_云播历史";
inline constexpr char kSettingsButton[] = "超级按钮_设置";
inline constexpr char kFirstPageButton[] = "按钮_首页";
inline constexpr char kPreviousPageButton[] = "按钮_上一页";
inline constexpr char kCurrentPageLabel[] = "透明标签_当前页";
inline constexpr char kLastPageButton[] = "按钮_尾页";
inline constexpr char kNextPageButton[] = "按钮_下一页";
inline constexpr char kRefreshButton[] = "按钮_刷新";
inline constexpr char kEdgeHideTimer[] = "时钟_贴边隐藏";
// The thin strip that stands for the main window while it is hidden at a screen edge.
inline constexpr char kEdgeStrip[] = "贴边条";

// The settings page and its two tabs.
inline constexpr char kSettingsPage[] = "选择夹";
inline constexpr char kSettingsTab[] = "选择夹_设置";
inline constexpr char kNotesTab[] = "选择夹_说明";
inline constexpr char kOpacityLabel[] = "透明标签_透明度设置";
inline constexpr char kOpacityEdit[] = "编辑框_透明度";
inline constexpr char kOpacityHint[] = "透明标签_透明度范围";
inline constexpr char kColourLabel[] = "透明标签_字体颜色";
inline constexpr char kColourBox[] = "组合框_颜色选择";
inline constexpr char kDisplayModeLabel[] = "透明标签_超级列表框模式";
inline constexpr char kDisplayModeBox[] = "组合框_显示模式";
inline constexpr char kDisplayModeHelp[] = "超级按钮1";
inline constexpr char kEndpointLabel[] = "透明标签_云播接口";
inline constexpr char kEndpointBox[] = "组合框_云播接口";
inline constexpr char kEndpointHelp[] = "超级按钮3";
inline constexpr char kEdgeHideCheck[] = "选择框_贴边隐藏";
inline constexpr char kEdgeHideHelp[] = "超级按钮4";
inline constexpr char kEndpointEdit[] = "编辑框_云播接口";
inline constexpr char kCustomEndpointHelp[] = "超级按钮2";
inline constexpr char kOpenModeLabel[] = "透明标签_新窗口打开";
inline constexpr char kBrowserRadio[] = "单选框_浏览器";
inline constexpr char kClipboardRadio[] = "单选框_复制";
inline constexpr char kOpenModeHelp[] = "超级按钮5";
inline constexpr char kMainActionLabel[] = "标签_回车和双击";
inline constexpr char kMainActionBox[] = "组合框_回车和双击";
inline constexpr char kSettingsMessage[] = "透明标签_错误提示";
inline constexpr char kClearSearchHistoryButton[] = "按钮_清除搜索历史";
inline constexpr char kPageCacheLabel[] = "透明标签_缓存分钟数";
inline constexpr char kPageCacheBox[] = "调节框_缓存分钟数";
inline constexpr char kPrefetchCheck[] = "选择框_预取下一页";
inline constexpr char kHistoryLengthLabel[] = "透明标签_搜索历史条数";
inline constexpr char kHistoryLengthBox[] = "调节框_搜索历史条数";
inline constexpr char kClearCacheButton[] = "按钮_清除缓存";
inline constexpr char kClearMarksButton[] = "按钮_清除标记";
inline constexpr char kRestoreLastPlaceCheck[] = "选择框_恢复上次位置";
inline constexpr char kWatchListEntry[] = "菜单_订阅";
inline constexpr char kFollowSearchEntry[] = "菜单_订阅此搜索";
inline constexpr char kFollowCategoryEntry[] = "菜单_订阅此分类";
inline constexpr char kWatchIntervalLabel[] = "透明标签_订阅检查间隔分钟";
inline constexpr char kWatchIntervalBox[] = "调节框_订阅检查间隔分钟";
inline constexpr char kWatchNotifyCheck[] = "选择框_订阅通知";
inline constexpr char kSaveButton[] = "按钮_保存设置";
inline constexpr char kShortcutButton[] = "按钮_创建快捷方式";
inline constexpr char kCloseSettingsButton[] = "超级按钮_关闭设置";
inline constexpr char kSettingsLogo[] = "图片框_logo1";
inline constexpr char kSiteLabel[] = "透明标签_资源网站";
inline constexpr char kUsageNotes[] = "透明标签_使用说明";
inline constexpr char kSearchNote[] = "透明标签1";
inline constexpr char kCloseNotesButton[] = "超级按钮_关闭设置1";
inline constexpr char kNotesLogo[] = "图片框_logo";
// The tab "下载器": the download client releases are pushed to.
inline constexpr char kClientTab[] = "选择夹_下载器";
inline constexpr char kClientMessage[] = "透明标签_下载器提示";
inline constexpr char kClientTypeLabel[] = "透明标签_下载器类型";
inline constexpr char kClientTypeBox[] = "组合框_下载器类型";
inline constexpr char kClientAddressLabel[] = "透明标签_下载器地址";
inline constexpr char kClientAddressEdit[] = "编辑框_下载器地址";
inline constexpr char kClientUserLabel[] = "透明标签_下载器用户名";
inline constexpr char kClientUserEdit[] = "编辑框_下载器用户名";
inline constexpr char kClientSecretLabel[] = "透明标签_下载器密码";
inline constexpr char kClientSecretEdit[] = "编辑框_下载器密码";
inline constexpr char kClientKeyringNote[] = "透明标签_密钥环";
inline constexpr char kClientSavePathLabel[] = "透明标签_保存位置";
inline constexpr char kClientSavePathEdit[] = "编辑框_保存位置";
inline constexpr char kClientCategoryLabel[] = "透明标签_分类";
inline constexpr char kClientCategoryEdit[] = "编辑框_分类";
inline constexpr char kClientPausedCheck[] = "选择框_暂停添加";
inline constexpr char kClientLinkLabel[] = "透明标签_推送链接";
inline constexpr char kClientLinkBox[] = "组合框_推送链接";
inline constexpr char kClientTestButton[] = "按钮_测试连接";
inline constexpr char kClientSaveButton[] = "按钮_保存下载器";
inline constexpr char kCloseClientButton[] = "超级按钮_关闭设置2";

// The result lists' context menu.
inline constexpr char kReleaseMenu[] = "菜单";
// A right click on the lists' headers: which columns show.
inline constexpr char kColumnMenu[] = "菜单_列";
inline constexpr char kDetailPageEntry[] = "菜单_详细信息";
inline constexpr char kTorrentLinkEntry[] = "菜单_种子链接";
inline constexpr char kMagnetLinkEntry[] = "菜单_磁力链接";
inline constexpr char kCloudPlayEntry[] = "菜单_磁力云播";
inline constexpr char kPushEntry[] = "菜单_推送到下载器";

// The tray icon and its menu.
inline constexpr char kTrayIcon[] = "托盘图标";
inline constexpr char kTrayMenu[] = "托盘菜单";
inline constexpr char kShowWindowEntry[] = "托盘菜单_显示窗口";
inline constexpr char kExitEntry[] = "托盘菜单_退出程序";

// The poster preview window.
inline constexpr char kPreviewWindow[] = "预览窗口";
inline constexpr char kPreviewPicture[] = "图片框_预览";
// The release's name above the poster, where the preview is a panel of the main window.
inline constexpr char kPreviewCaption[] = "标签_预览名称";

// The program's message boxes.
inline constexpr char kMessageBox[] = "消息框";

} // namespace pianta::names
