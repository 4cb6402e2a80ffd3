/*
 * Builds the column of controls beside the lists and keeps it in step with the BrowseController.
 * User actions go straight to the controller or out as the panel's own signals. What the controls
 * allow comes back through navigationChanged, on which showNavigation() reads the controller's
 * getters and sets the browsing controls anew. The play-history and settings buttons and the
 * option boxes are governed by setStage() instead. The controls are built first, then connected,
 * then shown in their first state.
 */
#include "gui/browse/NavigationPanel.h"

#include "core/rules/SearchKeyword.h"
#include "gui/browse/CategoryBoxKeys.h"
#include "gui/browse/OptionBoxes.h"

#include "browse/listing/BrowseController.h"
#include "core/config/Settings.h"
#include "core/site/Categories.h"
#include "gui/ControlNames.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Look.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace pianta {
namespace {

constexpr const char* kCooldownCaption = "选择限时";
constexpr const char* kSearchCaption = "搜索";

// The search caption with 9 steps left reads "搜索(9)".
QString countdownCaption(const char* caption, int remaining) {
    return QString::fromUtf8(caption) + QStringLiteral("(%1)").arg(remaining);
}

// The panel as the window was drawn, in pixels at scale 1: the least sizes of its controls and the
// room around them. The groups are one column wide; the buttons below them take two to a row.
constexpr int kColumnWidth = 136;
// Two buttons and this gap fill the column: 64 + 8 + 64 = 136, which is kColumnWidth. A change to
// one of the three needs the others adjusted.
constexpr int kButtonGap = 8;
constexpr QSize kButton(64, 30);
constexpr QSize kCategoryBox(96, 20);
constexpr QSize kSearchEdit(100, 20);
constexpr QSize kSearchButton(80, 30);
constexpr QSize kSettingsIcon(18, 18);
constexpr QSize kPageLabel(20, 24);
// Beside the page label, a quarter of the panel's width: small, as a second way to what F5 does.
constexpr QSize kRefreshButton(36, 22);
constexpr const char* kRefreshTip = "重新载入本页，不取缓存（F5）";
constexpr QMargins kPanelMargins(1, 4, 8, 8);
// The side margins fill the column around the control inside: 20 + 96 + 20 = 136 here, and 18 +
// 100 + 18 = 136 for the search group below.
constexpr QMargins kCategoryMargins(20, 17, 20, 11);
constexpr QMargins kSearchMargins(18, 12, 18, 11);
constexpr int kSearchGap = 11;
// The least room between the play-history row and the paging buttons.
constexpr int kPagingButtonsGap = 20;

} // namespace

NavigationPanel::NavigationPanel(BrowseController& controller, Settings& settings, QWidget* parent)
    : QWidget(parent), controller_(controller), settings_(settings) {
    setObjectName(QString::fromUtf8(names::kNavigationPanel));
    build();
    connectControls();
    // navigationChanged is sent only on a change, so the first state has to be fetched once by
    // hand.
    showNavigation();
}

void NavigationPanel::build() {
    buildCategoryGroup();
    buildSearchGroup();
    optionsGroup_ = makeGroupBox(this, names::kOptionsGroup, "");
    options_ = new OptionBoxes(settings_, optionsGroup_);
    // The layout belongs to no widget until addLayout() puts it into the column below; its buttons
    // are already children of the panel.
    QGridLayout* buttons = buildButtons();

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
    // The stretch gives this layout the height left over, which its empty middle row then takes
    // up.
    column->addLayout(buttons, 1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void NavigationPanel::buildCategoryGroup() {
    categoryGroup_ = makeGroupBox(this, names::kCategoryGroup, "分类列表");
    categoryBox_ = makeComboBox(categoryGroup_, names::kCategoryBox, {}, kCategoryBox, kDisabled);
    // An entry's index is what chooseCategory() receives and passes to the site's addresses, so
    // the entries must keep the order of categories().
    for (const Category& category : categories())
        categoryBox_->addItem(
            QString::fromUtf8(category.name.data(), static_cast<qsizetype>(category.name.size())));
    // Qt selects the first entry added to an empty box. It is undone here, as categorySelected()
    // takes -1 for no choice.
    categoryBox_->setCurrentIndex(-1);
    categoryBox_->setAccessibleName(QStringLiteral("分类列表"));
    // Created after the box on purpose: of two siblings in the same grid cell, Qt draws the later
    // one on top. It has the box's size, so it covers it whole.
    cooldownLabel_ =
        sized(named(new QLabel(countdownCaption(kCooldownCaption, BrowseController::kCategoryCooldownSteps),
                               categoryGroup_),
                    names::kCategoryCooldownLabel, kHidden),
              kCategoryBox);
    cooldownLabel_->setAlignment(Qt::AlignCenter);
    fillDark(cooldownLabel_);
    setTextColour(cooldownLabel_, Qt::white);
    // The cooldown label lies over the box while it counts.
    auto* layout = new QGridLayout(categoryGroup_);
    layout->setContentsMargins(kCategoryMargins);
    layout->addWidget(categoryBox_, 0, 0, Qt::AlignHCenter);
    layout->addWidget(cooldownLabel_, 0, 0, Qt::AlignHCenter);
}

void NavigationPanel::buildSearchGroup() {
    searchGroup_ = makeGroupBox(this, names::kSearchGroup, "搜索");
    searchEdit_ = makeEditBox(searchGroup_, names::kSearchEdit, kSearchEdit, kDisabled);
    searchEdit_->setAccessibleName(QStringLiteral("搜索关键词"));
    // The limit holds for text set by the program too: what showListing() puts in is cut to the
    // same length.
    searchEdit_->setMaxLength(kLongestSearchKeyword);
    searchButton_ = makeButton(searchGroup_, names::kSearchButton, kSearchCaption, kSearchButton, kDisabled);
    searchButton_->setIcon(QIcon(searchImage()));
    auto* layout = new QVBoxLayout(searchGroup_);
    layout->setContentsMargins(kSearchMargins);
    layout->setSpacing(kSearchGap);
    layout->addWidget(searchEdit_, 0, Qt::AlignHCenter);
    layout->addWidget(searchButton_, 0, Qt::AlignHCenter);
}

QGridLayout* NavigationPanel::buildButtons() {
    historyButton_ = makeButton(this, names::kPlayHistoryButton, "云播历史", kButton, kDisabled);
    settingsButton_ = makeImageButton(this, names::kSettingsButton, QIcon(settingsImage()), kSettingsIcon,
                                      "打开设置界面", "打开设置界面", kDisabled);
    firstButton_ = makeButton(this, names::kFirstPageButton, "首 页", kButton, kDisabled);
    previousButton_ = makeButton(this, names::kPreviousPageButton, "上一页", kButton, kDisabled);
    pageLabel_ = sized(makeTransparentLabel(this, names::kCurrentPageLabel, "0"), kPageLabel);
    pageLabel_->setAlignment(Qt::AlignCenter);
    // Gives the label its accessible name from the start. The 0 stays until a page has shown,
    // since showNavigation() changes it only once the listing has a current page.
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
    // Row 1 holds no control. It takes all the spare height and so pushes the paging rows down,
    // but never shrinks below kPagingButtonsGap.
    buttons->setRowStretch(1, 1);
    buttons->setRowMinimumHeight(1, kPagingButtonsGap);
    buttons->addWidget(firstButton_, 2, 0);
    buttons->addWidget(previousButton_, 2, 1);
    // Spans both columns to sit in the middle of the panel. In a column of 136 the label takes 58
    // to 78 and the refresh button, kept to the right edge, 100 to 136, so the two share the row
    // without touching.
    buttons->addWidget(pageLabel_, 3, 0, 1, 2, Qt::AlignHCenter);
    buttons->addWidget(refreshButton_, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    buttons->addWidget(lastButton_, 4, 0);
    buttons->addWidget(nextButton_, 4, 1);
    return buttons;
}

void NavigationPanel::connectControls() {
    // activated: a choice the user makes; a selection the program makes loads nothing.
    connect(categoryBox_, &QComboBox::activated, &controller_, &BrowseController::chooseCategory);
    // The arrows and the wheel over the closed box only move; Enter loads.
    new CategoryBoxKeys(categoryBox_);
    // searched carries the text as typed and follows even when the controller answered a blank
    // keyword with a notice.
    connect(searchButton_, &QPushButton::clicked, this, [this] {
        controller_.search(searchEdit_->text());
        emit searched(searchEdit_->text());
    });
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] {
        // The edit box stays usable during a load and a cooldown, so Return can arrive while the
        // button is disabled. Without this check searched would be emitted for a search the
        // controller turns down.
        if (!searchButton_->isEnabled()) return;
        controller_.search(searchEdit_->text());
        emit searched(searchEdit_->text());
    });
    const std::pair<QPushButton*, PageStep> steps[] = {{firstButton_, PageStep::First},
                                                       {previousButton_, PageStep::Previous},
                                                       {nextButton_, PageStep::Next},
                                                       {lastButton_, PageStep::Last}};
    // Each lambda gets its own copy of the step, as the array is gone when this method returns.
    for (const auto& [button, step] : steps)
        connect(button, &QPushButton::clicked, &controller_, [this, step = step] { controller_.page(step); });
    connect(refreshButton_, &QPushButton::clicked, &controller_, &BrowseController::reload);
    connect(&controller_, &BrowseController::navigationChanged, this, &NavigationPanel::showNavigation);

    connect(historyButton_, &QPushButton::clicked, this, &NavigationPanel::historyRequested);
    connect(settingsButton_, &QToolButton::clicked, this, &NavigationPanel::settingsRequested);
    connect(options_, &OptionBoxes::translationToggled, this, &NavigationPanel::translationToggled);
    connect(options_, &OptionBoxes::notSaved, this, &NavigationPanel::optionNotSaved);
}

// The option boxes are usable in each stage but FirstRun, the rest only in Ready. The browsing
// controls are not set here: setUnlocked() emits navigationChanged, which brings showNavigation()
// round to them.
void NavigationPanel::setStage(Stage stage) {
    const bool ready = stage == Stage::Ready;
    historyButton_->setEnabled(ready);
    settingsButton_->setEnabled(ready);
    options_->setUsable(stage != Stage::FirstRun);
    controller_.setUnlocked(ready);
}

void NavigationPanel::setTransparencyUnavailable(const QString& why) {
    options_->setTransparencyUnavailable(why);
}

void NavigationPanel::setSettingsButtonEnabled(bool enabled) {
    // Lasts until the next setStage(), which sets the button by the stage alone.
    settingsButton_->setEnabled(enabled);
}

void NavigationPanel::showNavigation() {
    categoryBox_->setEnabled(controller_.categoryBoxEnabled());
    const std::optional<int> categoryCooldown = controller_.categoryCooldown();
    // The text is set before the label is made visible, so it does not appear with an old count.
    // Without a cooldown the label is hidden and the box shows again.
    if (categoryCooldown) cooldownLabel_->setText(countdownCaption(kCooldownCaption, *categoryCooldown));
    cooldownLabel_->setVisible(categoryCooldown.has_value());

    searchEdit_->setEnabled(controller_.searchEnabled());
    searchButton_->setEnabled(controller_.searchButtonEnabled());
    const std::optional<int> searchCooldown = controller_.searchCooldown();
    // The first step shows the plain caption; then the steps still to come.
    const bool counting = searchCooldown && *searchCooldown < BrowseController::kSearchCooldownSteps;
    // With ten steps to come the button still reads "搜索", with nine "搜索(9)". The category label
    // has no such pause and counts from its first step.
    searchButton_->setText(counting ? countdownCaption(kSearchCaption, *searchCooldown)
                                    : QString::fromUtf8(kSearchCaption));

    const PagingButtons paging = controller_.pagingEnabled();
    firstButton_->setEnabled(paging.firstPair);
    previousButton_->setEnabled(paging.firstPair);
    lastButton_->setEnabled(paging.lastPair);
    nextButton_->setEnabled(paging.lastPair);
    refreshButton_->setEnabled(controller_.reloadEnabled());
    // Before the first page there is no current page, and the label keeps its text.
    if (const auto& current = controller_.listing().currentPage)
        showPageNumber(QString::fromStdString(*current));
}

void NavigationPanel::showPageNumber(const QString& number) {
    pageLabel_->setText(number);
    // A bare number says nothing to a screen reader's listener.
    pageLabel_->setAccessibleName(QStringLiteral("第 %1 页").arg(number));
}

// Only shows the values: setting the index from the program does not emit activated, so nothing
// loads. A category of -1, as a search listing has, clears the box's choice.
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
    return options_->translationTicked();
}

} // namespace pianta
