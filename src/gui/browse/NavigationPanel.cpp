#include "gui/browse/NavigationPanel.h"

#include "core/config/Settings.h"
#include "core/site/Categories.h"
#include "gui/ControlNames.h"
#include "gui/browse/BrowseController.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Look.h"

namespace pianta {
namespace {

constexpr const char* kCooldownCaption = "选择限时";
constexpr const char* kSearchCaption = "搜索";

QString countdownCaption(const char* caption, int remaining) {
    return QString::fromUtf8(caption) + QStringLiteral("(%1)").arg(remaining);
}

// The layout gives places in the main group box; the panel starts at kArea's corner.
QRect at(int left, int top, int width, int height) {
    return {left - NavigationPanel::kArea.left(), top - NavigationPanel::kArea.top(), width, height};
}

} // namespace

NavigationPanel::NavigationPanel(BrowseController& controller, Settings& settings, QWidget* parent)
    : QWidget(parent), controller_(controller), settings_(settings) {
    setObjectName(QString::fromUtf8(names::kNavigationPanel));
    setGeometry(kArea);
    build();
    connectControls();
    for (SettingId id : {SettingId::PreviewMode, SettingId::TranslateMode, SettingId::TransparencyMode,
                         SettingId::ColourChangeMode})
        showOption(id);
    showNavigation();
}

void NavigationPanel::build() {
    categoryGroup_ = makeGroupBox(this, names::kCategoryGroup, at(685, 11, 136, 56), "分类列表");
    categoryBox_ = makeComboBox(categoryGroup_, names::kCategoryBox, {20, 24, 96, 20}, {}, kDisabled);
    for (const Category& category : categories())
        categoryBox_->addItem(
            QString::fromUtf8(category.name.data(), static_cast<qsizetype>(category.name.size())));
    categoryBox_->setCurrentIndex(-1);
    cooldownLabel_ =
        place(new QLabel(countdownCaption(kCooldownCaption, BrowseController::kCategoryCooldownSteps),
                         categoryGroup_),
              names::kCategoryCooldownLabel, {20, 24, 96, 20}, kHidden);
    cooldownLabel_->setAlignment(Qt::AlignCenter);
    fillDark(cooldownLabel_);
    setTextColour(cooldownLabel_, Qt::white);

    searchGroup_ = makeGroupBox(this, names::kSearchGroup, at(685, 68, 136, 92), "搜索");
    searchEdit_ = makeEditBox(searchGroup_, names::kSearchEdit, {18, 19, 100, 20}, kDisabled);
    searchButton_ =
        makeButton(searchGroup_, names::kSearchButton, {28, 50, 80, 30}, kSearchCaption, kDisabled);
    searchButton_->setIcon(QIcon(searchImage()));

    optionsGroup_ = makeGroupBox(this, names::kOptionsGroup, at(685, 163, 136, 80), "");
    previewCheck_ = makeCheckBox(optionsGroup_, names::kPreviewCheck, {8, 16, 48, 24}, "预览");
    translateCheck_ = makeCheckBox(optionsGroup_, names::kTranslateCheck, {79, 16, 48, 24}, "翻译", kTicked);
    transparencyCheck_ = makeCheckBox(optionsGroup_, names::kTransparencyCheck, {8, 48, 48, 24}, "透明");
    colourChangeCheck_ = makeCheckBox(optionsGroup_, names::kColourChangeCheck, {80, 48, 48, 24}, "换色");

    historyButton_ = makeButton(this, names::kPlayHistoryButton, at(684, 254, 64, 30), "云播历史", kDisabled);
    settingsButton_ = makeImageButton(this, names::kSettingsButton, at(777, 260, 18, 18),
                                      QIcon(settingsImage()), "打开设置界面", kDisabled);
    firstButton_ = makeButton(this, names::kFirstPageButton, at(684, 304, 64, 30), "首 页", kDisabled);
    previousButton_ = makeButton(this, names::kPreviousPageButton, at(756, 304, 64, 30), "上一页", kDisabled);
    pageLabel_ = makeTransparentLabel(this, names::kCurrentPageLabel, at(742, 335, 20, 24), "0");
    pageLabel_->setAlignment(Qt::AlignCenter);
    lastButton_ = makeButton(this, names::kLastPageButton, at(684, 360, 64, 30), "尾 页", kDisabled);
    nextButton_ = makeButton(this, names::kNextPageButton, at(756, 360, 64, 30), "下一页", kDisabled);
}

void NavigationPanel::connectControls() {
    // activated: a choice the user makes; a selection the program makes loads nothing.
    connect(categoryBox_, &QComboBox::activated, &controller_, &BrowseController::chooseCategory);
    connect(searchButton_, &QPushButton::clicked, this, [this] { controller_.search(searchEdit_->text()); });
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] {
        if (searchButton_->isEnabled()) controller_.search(searchEdit_->text());
    });
    const std::pair<QPushButton*, PageStep> steps[] = {{firstButton_, PageStep::First},
                                                       {previousButton_, PageStep::Previous},
                                                       {nextButton_, PageStep::Next},
                                                       {lastButton_, PageStep::Last}};
    for (const auto& [button, step] : steps)
        connect(button, &QPushButton::clicked, &controller_, [this, step = step] { controller_.page(step); });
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
    if (const auto option = Setting<bool>::fromId(id)) settings_.set(*option, box->isChecked());
    // Where the file refused the write, the box shows what the file still holds.
    showOption(id);
}

void NavigationPanel::showOption(SettingId id) {
    QCheckBox* box = optionBox(id);
    if (!box) return;
    if (const auto option = Setting<bool>::fromId(id)) box->setChecked(settings_.value(*option));
}

void NavigationPanel::setStage(Stage stage) {
    const bool ready = stage == Stage::Ready;
    historyButton_->setEnabled(ready);
    settingsButton_->setEnabled(ready);
    for (QCheckBox* box : {previewCheck_, translateCheck_, transparencyCheck_, colourChangeCheck_})
        box->setEnabled(stage != Stage::FirstRun);
    controller_.setUnlocked(ready);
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
    if (const auto& current = controller_.listing().currentPage)
        pageLabel_->setText(QString::fromStdString(*current));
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
