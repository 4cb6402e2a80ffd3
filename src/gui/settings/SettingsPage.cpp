#include "gui/settings/SettingsPage.h"

#include "core/config/CloudEndpoints.h"
#include "core/config/Settings.h"
#include "core/system/OpenableAddress.h"
#include "gui/ControlNames.h"
#include "gui/desktop/Desktop.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/PictureBox.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace pianta {
namespace {

// The page's messages, all shown in its message line.
constexpr const char* kOpacityRangeMessage = "透明度范围（100-255），请重新输入。";
constexpr const char* kNoColourMessage = "请选择字体颜色。";
constexpr const char* kNoDisplayModeMessage = "请选择显示模式。";
constexpr const char* kNoEndpointMessage = "云播接口不可为空";
constexpr const char* kEndpointNotWebMessage = "云播接口须是以 http:// 或 https:// 开头的网址";
constexpr const char* kSavedMessage = "保存成功";
constexpr const char* kSaveFirstMessage = "请保存设置后再点击关闭按钮。";
constexpr const char* kHistoryClearedMessage = "已清除搜索历史";
constexpr const char* kCacheClearedMessage = "已清除缓存（页面、详细页和海报）";
constexpr const char* kMarksClearedMessage = "已清除标记";
// Asked before clearing what cannot be had back.
constexpr const char* kClearCacheQuestion =
    "确定要清除缓存吗？\n\n已缓存的列表页、详细页链接和海报将被删除，再次查看时要重新从网站下载。";
constexpr const char* kClearMarksQuestion = "确定要清除标记吗？\n\n所有资源上的标记（预览过，复制或打开过种子"
                                            "、磁力链接，云播过）和各列表显示过哪些资源的记录"
                                            "都将被删除，无法恢复。";
constexpr const char* kQuestionTitle = "提示";

constexpr const char* kDisplayModeTip =
    "默认模式比较整洁\r\n当列表不满50时是规则错误\r\n有需要的可以切换至普通模式";
constexpr const char* kEndpointTip = "云播网：可以选择视频清晰度\r\n萌人物：不能选择视频清晰度";
constexpr const char* kEdgeHideTip = "靠近屏幕边缘自动隐藏\r\n";
constexpr const char* kCustomEndpointTip = "万一默认的两个云播网站挂了，可以自定义云播接口";
constexpr const char* kOpenModeTip =
    "右键选择种子链接、磁力链接时用到\r\n\r\n浏览器：使用浏览器打开\r\n剪切板：是复制到剪切板";
constexpr const char* kUsageNotes =
    "使用说明：\r\n\r\n"
    "⒈ 云播功能只适合单集电视剧跟电影，如果播放不了可以复制磁链或者下载种子到百度云离线即可观看\r\n"
    "⒉ 种子链接跟磁链链接增加打开方式，可选择浏览器打开或者复制到剪切板\r\n"
    "⒊ 翻译功能修改为翻译已加载页面，不重新加载资源站网页，增加翻译速度，减轻资源站负担\r\n"
    "⒋ 增加靠近屏幕边缘自动隐藏（上、左、右）,当预览窗口打开时自动隐藏失效\r\n"
    "⒌ 增加托盘功能，不在占用任务栏空间";
constexpr const char* kSearchNote =
    "\r\n搜索功能说明：\r\n\r\n   由于有些资源存在争议，故有时效性，过时不候。";

// The page as it was drawn, in pixels at scale 1: the least sizes of its controls and the room around
// them. The settings sit in a column of rows on the left, the buttons and the logo on the right.
constexpr QMargins kSettingsMargins(16, 8, 14, 12);
constexpr QMargins kNotesMargins(16, 28, 14, 12);
// Above the first row, beside the close button: the message line, two lines of text high. It has this
// room whether or not a message shows, so that a message never makes the page (and the window) taller.
constexpr int kMessageHeight = 48;
constexpr int kCloseButtonTop = 24;
constexpr int kLabelColumn = 72;
constexpr int kRowHeight = 24;
constexpr int kRowGap = 8;
constexpr int kHelpGap = 6;
constexpr QSize kHelpIcon(16, 16);
constexpr QSize kCloseIcon(16, 16);
constexpr QSize kOpacityEdit(39, 20);
constexpr QSize kSmallBox(48, 20);
constexpr QSize kMainActionBox(96, 20);
constexpr const char* kRestoreTip = "启动后载入上次关闭时所在的分类或搜索及页码";
constexpr const char* kMainActionTip = "在列表中按回车或双击一行时做什么；磁力链接按右键功能打开或复制";
constexpr QSize kEndpointBox(64, 20);
// Four digits: the cache keeps a page at most a day (1440 minutes).
constexpr QSize kNumberBox(56, 20);
constexpr QSize kPrefetchCheck(88, 24);
constexpr const char* kPageCacheTip = "多少分钟内看过的列表页直接从缓存显示；0：不用缓存";
constexpr QSize kEndpointEdit(296, 24);
constexpr QSize kEdgeHideCheck(72, 24);
constexpr QSize kRestoreCheck(100, 24);
constexpr QSize kRadio(56, 24);
constexpr QSize kSaveButton(64, 32);
constexpr QSize kShortcutButton(88, 32);
// The logo keeps the proportions of its picture (560 x 260) and shrinks to what the page leaves.
constexpr QSize kLogo(408, 192);
constexpr QSize kLeastLogo(120, 56);

QIcon closeIcon() {
    QIcon icon(closeImage(false));
    icon.addPixmap(closeImage(true), QIcon::Active);
    return icon;
}

PictureBox* makeLogo(QWidget* page, const char* name) {
    auto* logo = named(new PictureBox(kLogo, kLeastLogo, page), name);
    logo->setAccessibleName(QStringLiteral("论坛标志"));
    return logo;
}

QSpinBox* makeNumberBox(QWidget* page, const char* name, SettingId id) {
    const SettingKey& key = settingKeyOf(id);
    return makeSpinBox(page, name, kNumberBox, key.minimum, key.maximum);
}

// Adds the setting to changes when value is not what it holds now: a setting left as it is stays out
// of the file.
template <typename T>
void setIfChanged(SettingChanges& changes, const Settings& settings, Setting<T> setting, const T& value) {
    if (value != settings.value(setting)) changes.set(setting, value);
}

QToolButton* makeHelpButton(QWidget* page, const char* name, const char* spokenName, const char* tip) {
    return makeImageButton(page, name, QIcon(helpIcon()), kHelpIcon, spokenName, tip);
}

// A row of controls from left to right, with the gaps given before each (0: none), then the room left.
QHBoxLayout* row(std::initializer_list<std::pair<int, QWidget*>> controls) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    for (const auto& [gap, control] : controls) {
        if (gap > 0) layout->addSpacing(gap);
        layout->addWidget(control, 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
    return layout;
}

// A caption for control: its label, which a screen reader reads as the control's name.
QLabel* caption(QWidget* page, const char* name, const char* text, QWidget* control) {
    QLabel* label = makeTransparentLabel(page, name, text);
    label->setBuddy(control);
    return label;
}

} // namespace

SettingsPage::SettingsPage(Settings& settings, Desktop& desktop, const QString& siteHost, QWidget* parent)
    : QTabWidget(parent), settings_(settings), desktop_(desktop) {
    setObjectName(QString::fromUtf8(names::kSettingsPage));
    hide();
    auto* settingsTab = named(new QWidget, names::kSettingsTab);
    auto* notesTab = named(new QWidget, names::kNotesTab);
    addTab(settingsTab, QStringLiteral("设置"));
    addTab(notesTab, QStringLiteral("说明"));
    setAccessibleName(QStringLiteral("设置页"));
    tabBar()->setAccessibleName(QStringLiteral("设置页的选项卡"));
    // The buttons that scroll the tabs when the page is too narrow for them; Qt names them in English.
    const std::pair<const char*, const char*> scrollButtons[] = {{"ScrollLeftButton", "向左滚动选项卡"},
                                                                 {"ScrollRightButton", "向右滚动选项卡"}};
    for (const auto& [qtName, spokenName] : scrollButtons)
        if (auto* button = tabBar()->findChild<QToolButton*>(QString::fromLatin1(qtName)))
            button->setAccessibleName(QString::fromUtf8(spokenName));
    buildSettingsTab(settingsTab);
    buildNotesTab(notesTab, siteHost);
    connect(&settings_, &Settings::changed, this, &SettingsPage::settingChanged);
    showStoredOpacity();
    showStoredEdgeHide();
    // A first run saves what these show as well.
    showStoredNumbers();
}

void SettingsPage::buildSettingsTab(QWidget* tab) {
    opacityEdit_ = makeEditBox(tab, names::kOpacityEdit, kOpacityEdit);
    QLabel* opacityLabel = caption(tab, names::kOpacityLabel, "透 明 度：", opacityEdit_);
    opacityHint_ = makeTransparentLabel(tab, names::kOpacityHint, "（输入100-255之间的数字）");
    colourBox_ = makeComboBox(tab, names::kColourBox, {}, kSmallBox);
    // Each entry is written in the shade the lists will draw.
    for (const ColourChoice& colour : colourChoices()) {
        colourBox_->addItem(
            QString::fromUtf8(colour.entryText.data(), static_cast<qsizetype>(colour.entryText.size())));
        colourBox_->setItemData(colourBox_->count() - 1,
                                QColor(colour.shade.red, colour.shade.green, colour.shade.blue),
                                Qt::ForegroundRole);
    }
    // The drop-down's own menu-like drawing takes the skin's text colour for every entry; a plain
    // item delegate draws each in its colour.
    colourBox_->setItemDelegate(new QStyledItemDelegate(colourBox_));
    colourBox_->setCurrentIndex(-1);
    QLabel* colourLabel = caption(tab, names::kColourLabel, "字体颜色：", colourBox_);
    displayModeBox_ = makeComboBox(tab, names::kDisplayModeBox, {"默认", "普通"}, kSmallBox);
    QLabel* displayModeLabel = caption(tab, names::kDisplayModeLabel, "显示模式：", displayModeBox_);
    auto* displayModeHelp = makeHelpButton(tab, names::kDisplayModeHelp, "显示模式说明", kDisplayModeTip);
    endpointBox_ = makeComboBox(tab, names::kEndpointBox, {"云播网", "萌人物", "自定义"}, kEndpointBox);
    QLabel* endpointLabel = caption(tab, names::kEndpointLabel, "云播接口：", endpointBox_);
    auto* endpointHelp = makeHelpButton(tab, names::kEndpointHelp, "云播接口说明", kEndpointTip);
    edgeHideCheck_ = makeCheckBox(tab, names::kEdgeHideCheck, "贴边隐藏", kEdgeHideCheck, kTicked);
    edgeHideHelp_ = makeHelpButton(tab, names::kEdgeHideHelp, "贴边隐藏说明", kEdgeHideTip);
    endpointEdit_ = makeEditBox(tab, names::kEndpointEdit, kEndpointEdit);
    endpointEdit_->setAccessibleName(QStringLiteral("云播接口地址"));
    auto* customEndpointHelp =
        makeHelpButton(tab, names::kCustomEndpointHelp, "自定义云播接口说明", kCustomEndpointTip);
    browserRadio_ = makeRadioButton(tab, names::kBrowserRadio, "浏览器", kRadio, true);
    QLabel* openModeLabel = caption(tab, names::kOpenModeLabel, "右键功能：", browserRadio_);
    clipboardRadio_ = makeRadioButton(tab, names::kClipboardRadio, "剪切板", kRadio, false);
    auto* openModeHelp = makeHelpButton(tab, names::kOpenModeHelp, "右键功能说明", kOpenModeTip);
    mainActionBox_ = makeComboBox(tab, names::kMainActionBox, {}, kMainActionBox);
    for (const std::string_view word : mainActionWords())
        mainActionBox_->addItem(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    mainActionBox_->setToolTip(QString::fromUtf8(kMainActionTip));
    QLabel* mainActionLabel = caption(tab, names::kMainActionLabel, "回车双击：", mainActionBox_);
    pageCacheBox_ = makeNumberBox(tab, names::kPageCacheBox, SettingId::PageCacheMinutes);
    pageCacheBox_->setToolTip(QString::fromUtf8(kPageCacheTip));
    pageCacheBox_->setAccessibleName(QStringLiteral("缓存分钟数"));
    QLabel* pageCacheLabel = caption(tab, names::kPageCacheLabel, "缓存分钟数：", pageCacheBox_);
    prefetchCheck_ = makeCheckBox(tab, names::kPrefetchCheck, "预取下一页", kPrefetchCheck);
    historyLengthBox_ = makeNumberBox(tab, names::kHistoryLengthBox, SettingId::SearchHistoryLength);
    QLabel* historyLengthLabel =
        caption(tab, names::kHistoryLengthLabel, "搜索历史条数：", historyLengthBox_);
    restoreCheck_ = makeCheckBox(tab, names::kRestoreLastPlaceCheck, "恢复上次位置", kRestoreCheck, kTicked);
    restoreCheck_->setToolTip(QString::fromUtf8(kRestoreTip));
    messageLabel_ = makeTransparentLabel(tab, names::kSettingsMessage, "错误提示", kHidden);
    messageLabel_->setFixedHeight(kMessageHeight);
    messageLabel_->setMinimumWidth(kLabelColumn);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    messageLabel_->setWordWrap(true);
    QSizePolicy messageRoom = messageLabel_->sizePolicy();
    messageRoom.setHorizontalPolicy(QSizePolicy::Ignored);
    messageRoom.setRetainSizeWhenHidden(true);
    messageLabel_->setSizePolicy(messageRoom);
    saveButton_ = makeButton(tab, names::kSaveButton, "保 存", kSaveButton);
    shortcutButton_ = makeButton(tab, names::kShortcutButton, "创建快捷方式", kShortcutButton);
    clearHistoryButton_ = makeButton(tab, names::kClearSearchHistoryButton, "清除搜索历史", kShortcutButton);
    clearHistoryButton_->setEnabled(false);
    clearCacheButton_ = makeButton(tab, names::kClearCacheButton, "清除缓存", kShortcutButton, kDisabled);
    clearMarksButton_ = makeButton(tab, names::kClearMarksButton, "清除标记", kShortcutButton);
    clearMarksButton_->setEnabled(false);
    auto* close = makeImageButton(tab, names::kCloseSettingsButton, closeIcon(), kCloseIcon, "关闭设置", "");
    settingsLogo_ = makeLogo(tab, names::kSettingsLogo);

    // The settings: a caption column and a column of controls, one setting a row.
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(0);
    form->setVerticalSpacing(kRowGap);
    form->setColumnMinimumWidth(0, kLabelColumn);
    const std::pair<QLabel*, QLayout*> rows[] = {
        {opacityLabel, row({{0, opacityEdit_}, {15, opacityHint_}})},
        {colourLabel, row({{0, colourBox_}})},
        {displayModeLabel, row({{0, displayModeBox_}, {kHelpGap, displayModeHelp}})},
        {endpointLabel,
         row({{0, endpointBox_}, {kHelpGap, endpointHelp}, {64, edgeHideCheck_}, {9, edgeHideHelp_}})},
        {nullptr, row({{0, endpointEdit_}, {9, customEndpointHelp}})},
        {openModeLabel, row({{0, browserRadio_}, {8, clipboardRadio_}, {8, openModeHelp}})},
        {mainActionLabel, row({{0, mainActionBox_}, {24, restoreCheck_}})},
        {nullptr, row({{0, pageCacheLabel}, {0, pageCacheBox_}, {16, prefetchCheck_}})},
        {nullptr, row({{0, historyLengthLabel}, {0, historyLengthBox_}})},
    };
    int line = 0;
    for (const auto& [label, controls] : rows) {
        form->setRowMinimumHeight(line, kRowHeight);
        if (label) form->addWidget(label, line, 0, Qt::AlignLeft | Qt::AlignVCenter);
        form->addLayout(controls, line, label ? 1 : 0, 1, label ? 1 : 2);
        ++line;
    }
    form->setRowStretch(line, 1);

    // On the right: the close button in the corner, the two buttons under it, then the logo.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addSpacing(kCloseButtonTop);
    buttons->addWidget(close, 0, Qt::AlignRight);
    buttons->addSpacing(24);
    buttons->addWidget(saveButton_, 0, Qt::AlignHCenter);
    buttons->addSpacing(16);
    buttons->addWidget(shortcutButton_, 0, Qt::AlignHCenter);
    buttons->addSpacing(16);
    buttons->addWidget(clearHistoryButton_, 0, Qt::AlignHCenter);
    buttons->addSpacing(16);
    buttons->addWidget(clearCacheButton_, 0, Qt::AlignHCenter);
    buttons->addSpacing(16);
    buttons->addWidget(clearMarksButton_, 0, Qt::AlignHCenter);
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->addStretch(1);
    buttonsRow->addLayout(buttons);
    auto* side = new QVBoxLayout;
    side->setSpacing(12);
    side->addLayout(buttonsRow);
    side->addWidget(settingsLogo_, 1);

    auto* formColumn = new QVBoxLayout;
    formColumn->setSpacing(0);
    formColumn->addWidget(messageLabel_);
    formColumn->addLayout(form, 1);
    auto* page = new QHBoxLayout(tab);
    page->setContentsMargins(kSettingsMargins);
    page->setSpacing(12);
    page->addLayout(formColumn);
    page->addLayout(side, 1);

    connect(saveButton_, &QPushButton::clicked, this, &SettingsPage::save);
    connect(close, &QToolButton::clicked, this, &SettingsPage::requestClose);
    connect(shortcutButton_, &QPushButton::clicked, this, &SettingsPage::shortcutRequested);
    connect(clearHistoryButton_, &QPushButton::clicked, this, [this] {
        emit searchHistoryClearRequested();
        showMessage(kHistoryClearedMessage);
    });
    connect(clearCacheButton_, &QPushButton::clicked, this, [this] {
        clearAfterAsking(
            kClearCacheQuestion, [this] { emit cacheClearRequested(); }, kCacheClearedMessage);
    });
    connect(clearMarksButton_, &QPushButton::clicked, this, [this] {
        clearAfterAsking(
            kClearMarksQuestion, [this] { emit marksClearRequested(); }, kMarksClearedMessage);
    });
    connect(settingsLogo_, &PictureBox::pressed, this, &SettingsPage::forumHomeRequested);
    // activated: the user's choices only; loading the page selects entries without them.
    connect(colourBox_, &QComboBox::activated, this, [this](int entry) {
        const auto choices = colourChoices();
        if (entry >= 0 && entry < static_cast<int>(choices.size()))
            colourChoice_ = std::string(choices[static_cast<std::size_t>(entry)].value);
    });
    connect(displayModeBox_, &QComboBox::activated, this, [this](int entry) {
        if (entry == 0) displayModeChoice_ = ReleaseView::Split;
        if (entry == 1) displayModeChoice_ = ReleaseView::WholeName;
    });
    connect(endpointBox_, &QComboBox::activated, this, [this](int entry) {
        if (entry == 0)
            endpointEdit_->setText(QString::fromUtf8(kCloudPlayEndpointA.data(), kCloudPlayEndpointA.size()));
        if (entry == 1)
            endpointEdit_->setText(QString::fromUtf8(kCloudPlayEndpointB.data(), kCloudPlayEndpointB.size()));
        if (entry == 2) endpointEdit_->clear();
    });
    for (QLineEdit* edit : {opacityEdit_, endpointEdit_})
        connect(edit, &QLineEdit::textChanged, this, &SettingsPage::recheck);
    for (QComboBox* box : {colourBox_, displayModeBox_})
        connect(box, &QComboBox::currentIndexChanged, this, &SettingsPage::recheck);
    // The box shows the colour chosen in that colour, as its entries are.
    connect(colourBox_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        const QColor shade = colourBox_->itemData(entry, Qt::ForegroundRole).value<QColor>();
        colourBox_->setStyleSheet(
            shade.isValid() ? QStringLiteral("QComboBox { color: %1; }").arg(shade.name()) : QString());
    });
}

void SettingsPage::buildNotesTab(QWidget* tab, const QString& siteHost) {
    auto* site = named(new ClickableLabel(QStringLiteral("资源来源： ") + siteHost, tab), names::kSiteLabel);
    site->setAttribute(Qt::WA_TranslucentBackground);
    site->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    site->setCursor(Qt::PointingHandCursor);
    QLabel* usage = makeTransparentLabel(tab, names::kUsageNotes, kUsageNotes);
    QLabel* searchNote = makeTransparentLabel(tab, names::kSearchNote, kSearchNote);
    auto* close = makeImageButton(tab, names::kCloseNotesButton, closeIcon(), kCloseIcon, "关闭设置", "");
    notesLogo_ = makeLogo(tab, names::kNotesLogo);

    auto* top = new QHBoxLayout;
    top->addWidget(site, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(close, 0, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(16);
    bottom->addWidget(searchNote, 0, Qt::AlignTop);
    bottom->addWidget(notesLogo_, 1);
    auto* page = new QVBoxLayout(tab);
    page->setContentsMargins(kNotesMargins);
    page->setSpacing(12);
    page->addLayout(top);
    page->addWidget(usage);
    page->addLayout(bottom, 1);

    connect(site, &ClickableLabel::pressed, this, &SettingsPage::siteHomeRequested);
    connect(close, &QToolButton::clicked, this, &SettingsPage::requestClose);
    connect(notesLogo_, &PictureBox::pressed, this, &SettingsPage::forumHomeRequested);
}

void SettingsPage::showMessage(const char* text) {
    showMessage(QString::fromUtf8(text));
}

void SettingsPage::showMessage(const QString& text) {
    toldProblem_.reset();
    messageLabel_->setText(text);
    // A text too long for the line is cut there; the whole of it is in the tip.
    messageLabel_->setToolTip(text);
    messageLabel_->show();
}

void SettingsPage::clearMessage() {
    toldProblem_.reset();
    messageLabel_->hide();
}

bool SettingsPage::passes(FormCheck check) const {
    switch (check) {
    case FormCheck::Opacity:
        return isOpacityInRange(opacityValue(opacityEdit_->text().toStdString()));
    case FormCheck::Colour:
        return colourBox_->currentIndex() >= 0;
    case FormCheck::DisplayMode:
        return displayModeBox_->currentIndex() >= 0;
    case FormCheck::EndpointGiven:
        return !endpointEdit_->text().isEmpty();
    case FormCheck::EndpointWeb:
        // A magnet link appended to anything else opens nothing.
        return isCloudPlayPrefix(endpointEdit_->text().toStdString());
    }
    return true;
}

void SettingsPage::recheck() {
    if (toldProblem_ && passes(*toldProblem_)) clearMessage();
}

void SettingsPage::clearAfterAsking(const char* question, const std::function<void()>& clear,
                                    const char* done) {
    desktop_.ask(this,
                 {QString::fromUtf8(kQuestionTitle), QString::fromUtf8(question), MessageIcon::Information},
                 [this, clear, done](bool yes) {
                     if (!yes) return;
                     clear();
                     showMessage(done);
                 });
}

void SettingsPage::showStoredOpacity() {
    opacityEdit_->setText(QString::fromStdString(settings_.text(SettingId::Opacity)));
}

void SettingsPage::showStoredEdgeHide() {
    edgeHideCheck_->setChecked(edgeHideCheck_->isEnabled() && settings_.value(setting::EdgeHide));
}

void SettingsPage::showStoredNumbers() {
    pageCacheBox_->setValue(settings_.value(setting::PageCacheMinutes));
    prefetchCheck_->setChecked(settings_.value(setting::PrefetchNextPage));
    historyLengthBox_->setValue(settings_.value(setting::SearchHistoryLength));
}

void SettingsPage::settingChanged(SettingId id) {
    // Turning transparency on or off shows the stored opacity again, as a save does.
    if (id == SettingId::TransparencyMode || id == SettingId::Opacity) showStoredOpacity();
    if (id == SettingId::EdgeHide) showStoredEdgeHide();
}

void SettingsPage::open() {
    showStoredOpacity();
    colourChoice_ = settings_.text(SettingId::TextColour);
    // An empty colour is given the default in the file; the box follows at the next opening.
    if (colourChoice_.empty()) settings_.write(SettingId::TextColour, kDefaultColourValue);
    if (const std::optional<int> entry = colourEntryOf(colourChoice_)) colourBox_->setCurrentIndex(*entry);
    displayModeChoice_ = settings_.stored(setting::DisplayMode);
    if (displayModeChoice_)
        displayModeBox_->setCurrentIndex(*displayModeChoice_ == ReleaseView::Split ? 0 : 1);
    const std::string endpoint = settings_.value(setting::CloudPlayPrefix);
    endpointEdit_->setText(QString::fromStdString(endpoint));
    endpointBox_->setCurrentIndex(endpointEntryOf(endpoint));
    if (const std::optional<OpenMode> mode = settings_.stored(setting::OpenMode))
        (*mode == OpenMode::Browser ? browserRadio_ : clipboardRadio_)->setChecked(true);
    showStoredEdgeHide();
    mainActionBox_->setCurrentIndex(static_cast<int>(settings_.value(setting::MainAction)));
    showStoredNumbers();
    restoreCheck_->setChecked(settings_.value(setting::RestoreLastPlace));
    show();
    raise();
}

void SettingsPage::openForFirstRun() {
    show();
    raise();
}

void SettingsPage::requestClose() {
    if (!settings_.fileExists()) return showMessage(kSaveFirstMessage);
    hide();
    clearMessage();
    emit closed();
}

void SettingsPage::save() {
    const std::pair<FormCheck, const char*> checks[] = {
        {FormCheck::Opacity, kOpacityRangeMessage},       {FormCheck::Colour, kNoColourMessage},
        {FormCheck::DisplayMode, kNoDisplayModeMessage},  {FormCheck::EndpointGiven, kNoEndpointMessage},
        {FormCheck::EndpointWeb, kEndpointNotWebMessage},
    };
    for (const auto& [check, problem] : checks) {
        if (passes(check)) continue;
        showMessage(problem);
        toldProblem_ = check;
        return;
    }
    const std::string opacity = opacityEdit_->text().toStdString();
    const std::string endpoint = endpointEdit_->text().toStdString();

    // One write: the file has all of them or none, and a save that did not reach the disk is not
    // reported as saved.
    SettingChanges changes;
    changes.setText(SettingId::TextColour, colourChoice_);
    if (displayModeChoice_) changes.set(setting::DisplayMode, *displayModeChoice_);
    changes.set(setting::Opacity, opacityValue(opacity))
        .set(setting::CloudPlayPrefix, endpoint)
        .set(setting::OpenMode, clipboardRadio_->isChecked() ? OpenMode::Clipboard : OpenMode::Browser);
    // Off where the window system does not allow it: the stored setting stays for another session.
    if (edgeHideCheck_->isEnabled()) changes.set(setting::EdgeHide, edgeHideCheck_->isChecked());
    // Written only once chosen: until then the file holds nothing for them.
    setIfChanged(changes, settings_, setting::MainAction,
                 static_cast<MainAction>(std::max(0, mainActionBox_->currentIndex())));
    setIfChanged(changes, settings_, setting::PageCacheMinutes, pageCacheBox_->value());
    setIfChanged(changes, settings_, setting::PrefetchNextPage, prefetchCheck_->isChecked());
    setIfChanged(changes, settings_, setting::SearchHistoryLength, historyLengthBox_->value());
    setIfChanged(changes, settings_, setting::RestoreLastPlace, restoreCheck_->isChecked());
    const bool accepted = settings_.write(changes, this, [this](SaveResult saved) {
        if (saved) return showMessage(kSavedMessage);
        showMessage(QString::fromStdString(settingsNotSavedMessage(saved.failure)));
    });
    if (!accepted) showMessage(settingsNotSavedMessage(SaveFailure::LineBreakInValue).c_str());
}

void SettingsPage::setSearchHistoryClearable(bool clearable) {
    clearHistoryButton_->setEnabled(clearable);
}

void SettingsPage::setCacheClearable(bool clearable) {
    clearCacheButton_->setEnabled(clearable);
}

void SettingsPage::setMarksClearable(bool clearable) {
    clearMarksButton_->setEnabled(clearable);
}

void SettingsPage::setEdgeHideUnavailable(const QString& why) {
    edgeHideCheck_->setEnabled(false);
    edgeHideCheck_->setChecked(false);
    edgeHideCheck_->setToolTip(why);
    edgeHideCheck_->setAccessibleDescription(why);
    edgeHideHelp_->setToolTip(QString::fromUtf8(kEdgeHideTip) + why);
}

void SettingsPage::setTransparencyUnavailable(const QString& why) {
    opacityHint_->setText(QStringLiteral("（%1）").arg(why));
    opacityEdit_->setToolTip(why);
    opacityEdit_->setAccessibleDescription(why);
}

void SettingsPage::setLogo(const QImage& logo) {
    const QPixmap picture = QPixmap::fromImage(logo);
    settingsLogo_->setImage(picture);
    notesLogo_->setImage(picture);
}

} // namespace pianta
