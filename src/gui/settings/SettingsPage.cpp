#include "gui/settings/SettingsPage.h"

#include "core/config/CloudEndpoints.h"
#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/PictureBox.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace pianta {
namespace {

// The page's messages, all shown in its message line.
constexpr const char* kOpacityRangeMessage = "透明度范围（100-255），请重新输入。";
constexpr const char* kNoColourMessage = "请选择字体颜色。";
constexpr const char* kNoDisplayModeMessage = "请选择显示模式。";
constexpr const char* kNoEndpointMessage = "云播接口不可为空";
constexpr const char* kSavedMessage = "保存成功";
constexpr const char* kSaveFailedMessage = "保存失败：无法写入 config.ini，设置未保存。";
constexpr const char* kSaveFirstMessage = "请保存设置后再点击关闭按钮。";

constexpr const char* kOpacityLabel = "透 明 度：         （输入100-255之间的数字）";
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

// The logos are 408 x 192 where the tab page is tall enough; on a shorter page (the tab bar takes its
// share of the page's height) they keep their place and lose height. They lie below the page's other
// controls, which the layout puts partly inside their area.
constexpr QRect kLogoArea(256, 180, 408, 192);

// A tab page that keeps its logo inside itself.
class TabPage : public QWidget {
  public:
    explicit TabPage(const char* name) { setObjectName(QString::fromUtf8(name)); }
    PictureBox* logo = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!logo) return;
        const int room = height() - kLogoArea.top();
        logo->setGeometry(kLogoArea.left(), kLogoArea.top(), kLogoArea.width(),
                          std::clamp(room, 0, kLogoArea.height()));
    }
};

// The opacity label leaves blanks for the edit box that sits in it. Blanks are drawn as wide as in
// SimSun (half a CJK character), whatever font a style sheet gives the label, so that the text after
// them clears the box.
class BlankWidthLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QString shown = text();
        shown.replace(QLatin1Char(' '), QChar(0x2002)); // EN SPACE: half an em, as SimSun's blank
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), static_cast<int>(alignment()), shown);
    }
};

QIcon closeIcon() {
    QIcon icon(closeImage(false));
    icon.addPixmap(closeImage(true), QIcon::Active);
    return icon;
}

PictureBox* makeLogo(TabPage* page, const char* name) {
    auto* logo = place(new PictureBox(page), name, kLogoArea);
    logo->lower();
    page->logo = logo;
    return logo;
}

} // namespace

SettingsPage::SettingsPage(Settings& settings, const QString& siteHost, QWidget* parent)
    : QTabWidget(parent), settings_(settings) {
    setObjectName(QString::fromUtf8(names::kSettingsPage));
    setGeometry(kArea);
    hide();
    auto* settingsTab = new TabPage(names::kSettingsTab);
    auto* notesTab = new TabPage(names::kNotesTab);
    addTab(settingsTab, QStringLiteral("设置"));
    addTab(notesTab, QStringLiteral("说明"));
    buildSettingsTab(settingsTab);
    buildNotesTab(notesTab, siteHost);
    connect(&settings_, &Settings::changed, this, &SettingsPage::settingChanged);
    showStoredOpacity();
    showStoredEdgeHide();
}

void SettingsPage::buildSettingsTab(QWidget* tab) {
    const QIcon help(helpIcon());
    opacityLabel_ = place(new BlankWidthLabel(QString::fromUtf8(kOpacityLabel), tab), names::kOpacityLabel,
                          {16, 56, 264, 16});
    opacityLabel_->setAttribute(Qt::WA_TranslucentBackground);
    opacityEdit_ = makeEditBox(tab, names::kOpacityEdit, {88, 56, 39, 20});
    opacityLabel_->lower(); // the edit box sits inside it
    makeTransparentLabel(tab, names::kColourLabel, {16, 88, 56, 20}, "字体颜色：");
    colourBox_ = makeComboBox(tab, names::kColourBox, {88, 88, 48, 20}, {});
    for (const ColourChoice& colour : colourChoices())
        colourBox_->addItem(
            QString::fromUtf8(colour.entryText.data(), static_cast<qsizetype>(colour.entryText.size())));
    colourBox_->setCurrentIndex(-1);
    makeTransparentLabel(tab, names::kDisplayModeLabel, {16, 120, 56, 20}, "显示模式：");
    displayModeBox_ = makeComboBox(tab, names::kDisplayModeBox, {88, 121, 48, 20}, {"默认", "普通"});
    makeImageButton(tab, names::kDisplayModeHelp, {142, 122, 16, 16}, help, kDisplayModeTip);
    makeTransparentLabel(tab, names::kEndpointLabel, {16, 153, 56, 20}, "云播接口：");
    endpointBox_ = makeComboBox(tab, names::kEndpointBox, {88, 154, 64, 20}, {"云播网", "萌人物", "自定义"});
    makeImageButton(tab, names::kEndpointHelp, {159, 156, 16, 16}, help, kEndpointTip);
    edgeHideCheck_ = makeCheckBox(tab, names::kEdgeHideCheck, {240, 152, 72, 24}, "贴边隐藏", kTicked);
    makeImageButton(tab, names::kEdgeHideHelp, {321, 156, 16, 16}, help, kEdgeHideTip);
    endpointEdit_ = makeEditBox(tab, names::kEndpointEdit, {16, 188, 296, 24});
    makeImageButton(tab, names::kCustomEndpointHelp, {321, 191, 16, 16}, help, kCustomEndpointTip);
    makeTransparentLabel(tab, names::kOpenModeLabel, {16, 220, 56, 20}, "右键功能：");
    browserRadio_ = makeRadioButton(tab, names::kBrowserRadio, {88, 220, 56, 24}, "浏览器", true);
    clipboardRadio_ = makeRadioButton(tab, names::kClipboardRadio, {152, 220, 56, 24}, "剪切板", false);
    makeImageButton(tab, names::kOpenModeHelp, {216, 223, 16, 16}, help, kOpenModeTip);
    messageLabel_ =
        makeTransparentLabel(tab, names::kSettingsMessage, {24, 272, 280, 48}, "错误提示", kHidden);
    saveButton_ = makeButton(tab, names::kSaveButton, {579, 72, 64, 32}, "保 存");
    shortcutButton_ = makeButton(tab, names::kShortcutButton, {568, 120, 88, 32}, "创建快捷方式");
    auto* close = makeImageButton(tab, names::kCloseSettingsButton, {640, 32, 16, 16}, closeIcon(), "");
    settingsLogo_ = makeLogo(static_cast<TabPage*>(tab), names::kSettingsLogo);

    connect(saveButton_, &QPushButton::clicked, this, &SettingsPage::save);
    connect(close, &QToolButton::clicked, this, &SettingsPage::requestClose);
    connect(shortcutButton_, &QPushButton::clicked, this, &SettingsPage::shortcutRequested);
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
}

void SettingsPage::buildNotesTab(QWidget* tab, const QString& siteHost) {
    auto* site = place(new ClickableLabel(QStringLiteral("资源来源： ") + siteHost, tab), names::kSiteLabel,
                       {16, 28, 216, 40});
    site->setAttribute(Qt::WA_TranslucentBackground);
    site->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    site->setCursor(Qt::PointingHandCursor);
    if (site->sizeHint().width() > site->width()) site->resize(site->sizeHint().width(), site->height());
    makeTransparentLabel(tab, names::kUsageNotes, {16, 68, 640, 144}, kUsageNotes);
    makeTransparentLabel(tab, names::kSearchNote, {16, 228, 224, 120}, kSearchNote);
    auto* close = makeImageButton(tab, names::kCloseNotesButton, {640, 32, 16, 16}, closeIcon(), "");
    notesLogo_ = makeLogo(static_cast<TabPage*>(tab), names::kNotesLogo);

    connect(site, &ClickableLabel::pressed, this, &SettingsPage::siteHomeRequested);
    connect(close, &QToolButton::clicked, this, &SettingsPage::requestClose);
    connect(notesLogo_, &PictureBox::pressed, this, &SettingsPage::forumHomeRequested);
}

void SettingsPage::showMessage(const char* text) {
    messageLabel_->setText(QString::fromUtf8(text));
    messageLabel_->adjustSize();
    messageLabel_->show();
}

void SettingsPage::showStoredOpacity() {
    opacityEdit_->setText(QString::fromStdString(settings_.text(SettingId::Opacity)));
}

void SettingsPage::showStoredEdgeHide() {
    edgeHideCheck_->setChecked(settings_.value(setting::EdgeHide));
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
    messageLabel_->hide();
    emit closed();
}

void SettingsPage::save() {
    const std::string opacity = opacityEdit_->text().toStdString();
    if (!isOpacityInRange(opacityValue(opacity))) return showMessage(kOpacityRangeMessage);
    if (colourBox_->currentIndex() < 0) return showMessage(kNoColourMessage);
    if (displayModeBox_->currentIndex() < 0) return showMessage(kNoDisplayModeMessage);
    const std::string endpoint = endpointEdit_->text().toStdString();
    if (endpoint.empty()) return showMessage(kNoEndpointMessage);

    // One write: the file has all of them or none, and a save that did not reach the disk is not
    // reported as saved.
    SettingChanges changes;
    changes.setText(SettingId::TextColour, colourChoice_);
    if (displayModeChoice_) changes.set(setting::DisplayMode, *displayModeChoice_);
    changes.set(setting::Opacity, opacityValue(opacity))
        .set(setting::CloudPlayPrefix, endpoint)
        .set(setting::OpenMode, clipboardRadio_->isChecked() ? OpenMode::Clipboard : OpenMode::Browser)
        .set(setting::EdgeHide, edgeHideCheck_->isChecked());
    const bool accepted = settings_.write(
        changes, this, [this](SaveResult saved) { showMessage(saved ? kSavedMessage : kSaveFailedMessage); });
    if (!accepted) showMessage(kSaveFailedMessage);
}

void SettingsPage::setLogo(const QImage& logo) {
    const QPixmap picture = QPixmap::fromImage(logo);
    settingsLogo_->setImage(picture);
    notesLogo_->setImage(picture);
}

} // namespace pianta
