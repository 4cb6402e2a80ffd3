#include "gui/browse/NavigationPanel.h"

#include "core/rules/SearchKeyword.h"

#include "browse/listing/BrowseController.h"
#include "core/config/Settings.h"
#include "core/site/Categories.h"
#include "gui/ControlNames.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Look.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pianta {
namespace {

constexpr const char* kCooldownCaption = "选择限时";
constexpr const char* kSearchCaption = "搜索";

QString countdownCaption(const char* caption, int remaining) {
    return QString::fromUtf8(caption) + QStringLiteral("(%1)").arg(remaining);
}

// The panel as the window was drawn, in pixels at scale 1: the least sizes of its controls and the
// room around them. The groups are one column wide; the buttons below them take two to a row.
constexpr int kColumnWidth = 136;
constexpr int kButtonGap = 8;
constexpr QSize kButton(64, 30);
constexpr QSize kCategoryBox(96, 20);
constexpr QSize kSearchEdit(100, 20);
constexpr QSize kSearchButton(80, 30);
constexpr QSize kOptionCheck(48, 24);
constexpr QSize kSettingsIcon(18, 18);
constexpr QSize kPageLabel(20, 24);
// Beside the page label, a quarter of the panel's width: small, as a second way to what F5 does.
constexpr QSize kRefreshButton(36, 22);
constexpr const char* kRefreshTip = "重新载入本页，不取缓存（F5）";
constexpr QMargins kPanelMargins(1, 4, 8, 8);
constexpr QMargins kCategoryMargins(20, 17, 20, 11);
constexpr QMargins kSearchMargins(18, 12, 18, 11);
constexpr QMargins kOptionsMargins(8, 9, 8, 7);

} // namespace

NavigationPanel::NavigationPanel(BrowseController& controller, Settings& settings, QWidget* parent)
    : QWidget(parent), controller_(controller), settings_(settings) {
    setObjectName(QString::fromUtf8(names::kNavigationPanel));
    build();
    connectControls();
    for (SettingId id : {SettingId::PreviewMode, SettingId::TranslateMode, SettingId::TransparencyMode,
                         SettingId::ColourChangeMode})
        showOption(id);
    showNavigation();
}

void NavigationPanel::build() {
    categoryGroup_ = makeGroupBox(this, names::kCategoryGroup, "分类列表");
    categoryBox_ = makeComboBox(categoryGroup_, names::kCategoryBox, {}, kCategoryBox, kDisabled);
    for (const Category& category : categories())
        categoryBox_->addItem(
            QString::fromUtf8(category.name.data(), static_cast<qsizetype>(category.name.size())));
    categoryBox_->setCurrentIndex(-1);
    categoryBox_->setAccessibleName(QStringLiteral("分类列表"));
    cooldownLabel_ =
        sized(named(new QLabel(countdownCaption(kCooldownCaption, BrowseController::kCategoryCooldownSteps),
                               categoryGroup_),
                    names::kCategoryCooldownLabel, kHidden),
              kCategoryBox);
    cooldownLabel_->setAlignment(Qt::AlignCenter);
    fillDark(cooldownLabel_);
    setTextColour(cooldownLabel_, Qt::white);
    // The cooldown label lies over the box while it counts.
    auto* categoryLayout = new QGridLayout(categoryGroup_);
    categoryLayout->setContentsMargins(kCategoryMargins);
    categoryLayout->addWidget(categoryBox_, 0, 0, Qt::AlignHCenter);
    categoryLayout->addWidget(cooldownLabel_, 0, 0, Qt::AlignHCenter);

    searchGroup_ = makeGroupBox(this, names::kSearchGroup, "搜索");
    searchEdit_ = makeEditBox(searchGroup_, names::kSearchEdit, kSearchEdit, kDisabled);
    searchEdit_->setAccessibleName(QStringLiteral("搜索关键词"));
    searchEdit_->setMaxLength(kLongestSearchKeyword);
    searchButton_ = makeButton(searchGroup_, names::kSearchButton, kSearchCaption, kSearchButton, kDisabled);
    searchButton_->setIcon(QIcon(searchImage()));
    auto* searchLayout = new QVBoxLayout(searchGroup_);
    searchLayout->setContentsMargins(kSearchMargins);
    searchLayout->setSpacing(11);
    searchLayout->addWidget(searchEdit_, 0, Qt::AlignHCenter);
    searchLayout->addWidget(searchButton_, 0, Qt::AlignHCenter);

    optionsGroup_ = makeGroupBox(this, names::kOptionsGroup, "");
    previewCheck_ = makeCheckBox(optionsGroup_, names::kPreviewCheck, "预览", kOptionCheck);
    translateCheck_ = makeCheckBox(optionsGroup_, names::kTranslateCheck, "翻译", kOptionCheck, kTicked);
    transparencyCheck_ = makeCheckBox(optionsGroup_, names::kTransparencyCheck, "透明", kOptionCheck);
    colourChangeCheck_ = makeCheckBox(optionsGroup_, names::kColourChangeCheck, "换色", kOptionCheck);
    auto* optionsLayout = new QGridLayout(optionsGroup_);
    optionsLayout->setContentsMargins(kOptionsMargins);
    optionsLayout->setVerticalSpacing(8);
    optionsLayout->addWidget(previewCheck_, 0, 0);
    optionsLayout->addWidget(translateCheck_, 0, 1, Qt::AlignRight);
    optionsLayout->addWidget(transparencyCheck_, 1, 0);
    optionsLayout->addWidget(colourChangeCheck_, 1, 1, Qt::AlignRight);

    historyButton_ = makeButton(this, names::kPlayHistoryButton, "云播历史", kButton, kDisabled);
    settingsButton_ = makeImageButton(this, names::kSettingsButton, QIcon(settingsImage()), kSettingsIcon,
                                      "打开设置界面", "打开设置界面", kDisabled);
    firstButton_ = makeButton(this, names::kFirstPageButton, "首 页", kButton, kDisabled);
    previousButton_ = makeButton(this, names::kPreviousPageButton, "上一页", kButton, kDisabled);
    pageLabel_ = sized(makeTransparentLabel(this, names::kCurrentPageLabel, "0"), kPageLabel);
    pageLabel_->setAlignment(Qt::AlignCenter);
    showPageNumber(pageLabel_->text());
    lastButton_ = makeButton(this, names::kLastPageButton, "尾 页", kButton, kDisabled);
    nextButton_ = makeButton(this, names::kNextPageButton, "下一页", kButton, kDisabled);
    refreshButton_ = makeButton(this, names::kRefreshButton, "刷新", kRefreshButton, kDisabled);
    refreshButton_->setAccessibleName(QStringLiteral("刷新"));
    refreshButton_->setToolTip(QString::fromUtf8(kRefreshTip));

    // Two buttons to a row under the groups; the paging buttons keep to the bottom of a taller panel.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(kButtonGap);
    buttons->setVerticalSpacing(1);
    buttons->addWidget(historyButton_, 0, 0);
    buttons->addWidget(settingsButton_, 0, 1, Qt::AlignCenter);
    buttons->setRowStretch(1, 1);
    buttons->setRowMinimumHeight(1, 20);
    buttons->addWidget(firstButton_, 2, 0);
    buttons->addWidget(previousButton_, 2, 1);
    buttons->addWidget(pageLabel_, 3, 0, 1, 2, Qt::AlignHCenter);
    buttons->addWidget(refreshButton_, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    buttons->addWidget(lastButton_, 4, 0);
    buttons->addWidget(nextButton_, 4, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPanelMargins);
    column->setSpacing(0);
    for (QGroupBox* group : {categoryGroup_, searchGroup_, optionsGroup_})
        group->setMinimumWidth(kColumnWidth);
    column->addWidget(categoryGroup_);
    column->addSpacing(1);
    column->addWidget(searchGroup_);
    column->addSpacing(3);
    column->addWidget(optionsGroup_);
    column->addSpacing(11);
    column->addLayout(buttons, 1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void NavigationPanel::connectControls() {
    // activated: a choice the user makes; a selection the program makes loads nothing.
    connect(categoryBox_, &QComboBox::activated, &controller_, &BrowseController::chooseCategory);
    // The arrows and the wheel over the closed box only move; Enter loads.
    categoryBox_->installEventFilter(this);
    connect(searchButton_, &QPushButton::clicked, this, [this] {
        controller_.search(searchEdit_->text());
        emit searched(searchEdit_->text());
    });
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] {
        if (!searchButton_->isEnabled()) return;
        controller_.search(searchEdit_->text());
        emit searched(searchEdit_->text());
    });
    const std::pair<QPushButton*, PageStep> steps[] = {{firstButton_, PageStep::First},
                                                       {previousButton_, PageStep::Previous},
                                                       {nextButton_, PageStep::Next},
                                                       {lastButton_, PageStep::Last}};
    for (const auto& [button, step] : steps)
        connect(button, &QPushButton::clicked, &controller_, [this, step = step] { controller_.page(step); });
    connect(refreshButton_, &QPushButton::clicked, &controller_, &BrowseController::reload);
    connect(&controller_, &BrowseController::navigationChanged, this, &NavigationPanel::showNavigation);

    connect(historyButton_, &QPushButton::clicked, this, &NavigationPanel::historyRequested);
    connect(settingsButton_, &QToolButton::clicked, this, &NavigationPanel::settingsRequested);
    // clicked, not toggled: the user's tick writes the setting, the setting's change ticks the box.
    for (SettingId id : {SettingId::PreviewMode, SettingId::TranslateMode, SettingId::TransparencyMode,
                         SettingId::ColourChangeMode}) {
        QCheckBox* box = optionBox(id);
        connect(box, &QCheckBox::clicked, this, [this, id, box] { writeOption(id, box); });
    }
    connect(translateCheck_, &QCheckBox::toggled, this, &NavigationPanel::translationToggled);
    connect(&settings_, &Settings::changed, this, &NavigationPanel::showOption);
}

bool NavigationPanel::eventFilter(QObject* watched, QEvent* event) {
    const bool keyOrWheel = event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel;
    if (watched != categoryBox_ || !keyOrWheel || categoryBox_->view()->isVisible())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        wheelOverCategoryBox(*static_cast<QWheelEvent*>(event));
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return QWidget::eventFilter(watched, event);
    const int last = categoryBox_->count() - 1;
    const int current = categoryBox_->currentIndex();
    switch (key->key()) {
    case Qt::Key_Down:
        categoryBox_->setCurrentIndex(std::min(current + 1, last));
        return true;
    case Qt::Key_Up:
        categoryBox_->setCurrentIndex(std::max(current - 1, 0));
        return true;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        categoryBox_->setCurrentIndex(0);
        return true;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        categoryBox_->setCurrentIndex(last);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0) emit categoryBox_->activated(current);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void NavigationPanel::wheelOverCategoryBox(const QWheelEvent& wheel) {
    // A notch of the wheel moves as an arrow does, up to the entry above; a fine-grained wheel or touch
    // pad moves once its turns add up to a notch.
    wheelTurn_ += wheel.angleDelta().y();
    const int steps = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn_ %= QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0) return;
    const int last = categoryBox_->count() - 1;
    categoryBox_->setCurrentIndex(std::clamp(categoryBox_->currentIndex() - steps, 0, last));
}

QCheckBox* NavigationPanel::optionBox(SettingId id) const {
    switch (id) {
    case SettingId::PreviewMode:
        return previewCheck_;
    case SettingId::TranslateMode:
        return translateCheck_;
    case SettingId::TransparencyMode:
        return transparencyCheck_;
    case SettingId::ColourChangeMode:
        return colourChangeCheck_;
    default:
        return nullptr;
    }
}

void NavigationPanel::writeOption(SettingId id, QCheckBox* box) {
    if (const auto option = Setting<bool>::fromId(id))
        settings_.set(*option, box->isChecked(), this, [this](SaveResult saved) {
            if (!saved) emit optionNotSaved(QString::fromStdString(settingsNotSavedMessage(saved.failure)));
        });
    // Where the file refused the write, the box shows what the file still holds.
    showOption(id);
}

void NavigationPanel::showOption(SettingId id) {
    QCheckBox* box = optionBox(id);
    if (!box) return;
    if (const auto option = Setting<bool>::fromId(id)) box->setChecked(settings_.value(*option));
    // Where the window cannot be translucent the box shows what the window is: not translucent.
    if (box == transparencyCheck_ && !transparencyAvailable_) box->setChecked(false);
}

void NavigationPanel::setStage(Stage stage) {
    const bool ready = stage == Stage::Ready;
    historyButton_->setEnabled(ready);
    settingsButton_->setEnabled(ready);
    for (QCheckBox* box : {previewCheck_, translateCheck_, transparencyCheck_, colourChangeCheck_})
        box->setEnabled(stage != Stage::FirstRun);
    if (!transparencyAvailable_) transparencyCheck_->setEnabled(false);
    controller_.setUnlocked(ready);
}

void NavigationPanel::setTransparencyUnavailable(const QString& why) {
    transparencyAvailable_ = false;
    transparencyCheck_->setEnabled(false);
    transparencyCheck_->setChecked(false);
    transparencyCheck_->setToolTip(why);
    transparencyCheck_->setAccessibleDescription(why);
}

void NavigationPanel::setSettingsButtonEnabled(bool enabled) {
    settingsButton_->setEnabled(enabled);
}

void NavigationPanel::showNavigation() {
    categoryBox_->setEnabled(controller_.categoryBoxEnabled());
    const std::optional<int> categoryCooldown = controller_.categoryCooldown();
    if (categoryCooldown) cooldownLabel_->setText(countdownCaption(kCooldownCaption, *categoryCooldown));
    cooldownLabel_->setVisible(categoryCooldown.has_value());

    searchEdit_->setEnabled(controller_.searchEnabled());
    searchButton_->setEnabled(controller_.searchButtonEnabled());
    const std::optional<int> searchCooldown = controller_.searchCooldown();
    // The first step shows the plain caption; then the steps still to come.
    const bool counting = searchCooldown && *searchCooldown < BrowseController::kSearchCooldownSteps;
    searchButton_->setText(counting ? countdownCaption(kSearchCaption, *searchCooldown)
                                    : QString::fromUtf8(kSearchCaption));

    const PagingButtons paging = controller_.pagingEnabled();
    firstButton_->setEnabled(paging.firstPair);
    previousButton_->setEnabled(paging.firstPair);
    lastButton_->setEnabled(paging.lastPair);
    nextButton_->setEnabled(paging.lastPair);
    refreshButton_->setEnabled(controller_.reloadEnabled());
    if (const auto& current = controller_.listing().currentPage)
        showPageNumber(QString::fromStdString(*current));
}

void NavigationPanel::showPageNumber(const QString& number) {
    pageLabel_->setText(number);
    // A bare number says nothing to a screen reader's listener.
    pageLabel_->setAccessibleName(QStringLiteral("第 %1 页").arg(number));
}

void NavigationPanel::showListing(int category, const QString& keyword) {
    categoryBox_->setCurrentIndex(category);
    searchEdit_->setText(keyword);
}

bool NavigationPanel::categorySelected() const {
    return categoryBox_->currentIndex() != -1;
}
QString NavigationPanel::searchText() const {
    return searchEdit_->text();
}
bool NavigationPanel::translationTicked() const {
    return translateCheck_->isChecked();
}

} // namespace pianta
