/*
 * Keeps the general settings form in step with the stored settings and writes it back in one go.
 * Opacity, colour, display mode, endpoint, open mode and edge hiding are loaded and collected by
 * hand, while the remaining settings go through the moreSettings_ bindings. Colour and display
 * mode are saved from colourChoice_ and displayModeChoice_, which showStored sets and the user's
 * picks replace. toldProblem_ ties the message line to the check that failed, so recheck can take
 * the message away after a correction. Clearing data and making the shortcut are passed on as
 * signals.
 */
#include "gui/settings/GeneralTab.h"

#include "ui_GeneralTab.h"

#include "core/config/CloudEndpoints.h"
#include "core/config/Settings.h"
#include "core/system/OpenableAddress.h"
#include "gui/ControlNames.h"
#include "gui/desktop/Desktop.h"
#include "gui/settings/SettingsTexts.h"
#include "gui/widgets/Artwork.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <utility>

namespace pianta {
namespace {

using namespace settings_texts;

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

// Entries are added before connectControls, so filling the boxes sets off none of its handlers.
// Colour, display mode, endpoint and open mode are not loaded here; they wait for showStored.
GeneralTab::GeneralTab(Settings& settings, Desktop& desktop, QTabWidget* page)
    : QWidget(nullptr), ui_(std::make_unique<Ui::GeneralTab>()), settings_(settings), desktop_(desktop),
      moreSettings_(settings) {
    setObjectName(QString::fromUtf8(names::kSettingsTab));
    page->addTab(this, QStringLiteral("设置"));
    ui_->setupUi(this);
    completeControls();
    connectControls();
    // Changes made outside this tab reach the opacity and edge-hiding controls through this
    // connection.
    connect(&settings_, &Settings::changed, this, &GeneralTab::settingChanged);
    showStoredOpacity();
    showStoredEdgeHide();
    // A first run saves what these show as well.
    moreSettings_.showStored();
}

// Defaulted here, where Ui::GeneralTab is complete, as unique_ptr needs that to delete it.
GeneralTab::~GeneralTab() = default;

void GeneralTab::completeControls() {
    const std::pair<QWidget*, const char*> controls[] = {
        {ui_->message, names::kSettingsMessage},
        {ui_->opacityLabel, names::kOpacityLabel},
        {ui_->opacityEdit, names::kOpacityEdit},
        {ui_->opacityHint, names::kOpacityHint},
        {ui_->colourLabel, names::kColourLabel},
        {ui_->colourBox, names::kColourBox},
        {ui_->displayModeLabel, names::kDisplayModeLabel},
        {ui_->displayModeBox, names::kDisplayModeBox},
        {ui_->displayModeHelp, names::kDisplayModeHelp},
        {ui_->endpointLabel, names::kEndpointLabel},
        {ui_->endpointBox, names::kEndpointBox},
        {ui_->endpointHelp, names::kEndpointHelp},
        {ui_->edgeHideCheck, names::kEdgeHideCheck},
        {ui_->edgeHideHelp, names::kEdgeHideHelp},
        {ui_->endpointEdit, names::kEndpointEdit},
        {ui_->customEndpointHelp, names::kCustomEndpointHelp},
        {ui_->openModeLabel, names::kOpenModeLabel},
        {ui_->browserRadio, names::kBrowserRadio},
        {ui_->clipboardRadio, names::kClipboardRadio},
        {ui_->openModeHelp, names::kOpenModeHelp},
        {ui_->mainActionLabel, names::kMainActionLabel},
        {ui_->mainActionBox, names::kMainActionBox},
        {ui_->restoreCheck, names::kRestoreLastPlaceCheck},
        {ui_->pageCacheLabel, names::kPageCacheLabel},
        {ui_->pageCacheBox, names::kPageCacheBox},
        {ui_->prefetchCheck, names::kPrefetchCheck},
        {ui_->historyLengthLabel, names::kHistoryLengthLabel},
        {ui_->historyLengthBox, names::kHistoryLengthBox},
        {ui_->watchIntervalLabel, names::kWatchIntervalLabel},
        {ui_->watchIntervalBox, names::kWatchIntervalBox},
        {ui_->watchNotifyCheck, names::kWatchNotifyCheck},
        {ui_->closeButton, names::kCloseSettingsButton},
        {ui_->saveButton, names::kSaveButton},
        {ui_->shortcutButton, names::kShortcutButton},
        {ui_->clearHistoryButton, names::kClearSearchHistoryButton},
        {ui_->clearCacheButton, names::kClearCacheButton},
        {ui_->clearMarksButton, names::kClearMarksButton},
        {ui_->logo, names::kSettingsLogo}};
    for (const auto& [control, name] : controls)
        control->setObjectName(QString::fromUtf8(name));
    // Captions are drawn on the tab's own ground.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TranslucentBackground);

    const std::pair<QToolButton*, const char*> helpButtons[] = {{ui_->displayModeHelp, kDisplayModeTip},
                                                                {ui_->endpointHelp, kEndpointTip},
                                                                {ui_->edgeHideHelp, kEdgeHideTip},
                                                                {ui_->customEndpointHelp, kCustomEndpointTip},
                                                                {ui_->openModeHelp, kOpenModeTip}};
    for (const auto& [button, tip] : helpButtons) {
        button->setIcon(QIcon(helpIcon()));
        button->setToolTip(QString::fromUtf8(tip));
    }
    ui_->closeButton->setIcon(closeIcon());
    ui_->restoreCheck->setToolTip(QString::fromUtf8(kRestoreTip));
    ui_->mainActionBox->setToolTip(QString::fromUtf8(kMainActionTip));
    ui_->pageCacheBox->setToolTip(QString::fromUtf8(kPageCacheTip));

    // Each colour's entry is written in the shade the lists will draw.
    for (const ColourChoice& colour : colourChoices()) {
        ui_->colourBox->addItem(text(colour.entryText));
        // The entry just added is the last, at count() - 1. Its colour serves twice: the list
        // draws the entry with it, and connectControls reads it back to colour the closed box.
        ui_->colourBox->setItemData(ui_->colourBox->count() - 1,
                                    QColor(colour.shade.red, colour.shade.green, colour.shade.blue),
                                    Qt::ForegroundRole);
    }
    // The drop-down's own menu-like drawing takes the skin's text colour for every entry; a plain
    // item delegate draws each in its colour.
    ui_->colourBox->setItemDelegate(new QStyledItemDelegate(ui_->colourBox));
    // Adding the first entry to an empty box selects it; -1 takes that back, so a colour nobody
    // has chosen fails the Colour check instead of passing as the first entry.
    ui_->colourBox->setCurrentIndex(-1);
    for (const std::string_view word : mainActionWords())
        ui_->mainActionBox->addItem(text(word));
    // These seven controls need no code of their own in showStored or save: binding them here
    // covers both.
    moreSettings_.bind(ui_->mainActionBox, setting::MainAction);
    moreSettings_.bind(ui_->pageCacheBox, setting::PageCacheMinutes);
    moreSettings_.bind(ui_->prefetchCheck, setting::PrefetchNextPage);
    moreSettings_.bind(ui_->historyLengthBox, setting::SearchHistoryLength);
    moreSettings_.bind(ui_->restoreCheck, setting::RestoreLastPlace);
    moreSettings_.bind(ui_->watchIntervalBox, setting::WatchCheckMinutes);
    moreSettings_.bind(ui_->watchNotifyCheck, setting::WatchNotifications);
}

// Handlers that record a pick listen to activated, which code does not set off; those that follow
// what is displayed listen to currentIndexChanged, which comes for both. Swapping them would let
// loading the page overwrite the kept choices.
void GeneralTab::connectControls() {
    connect(ui_->saveButton, &QPushButton::clicked, this, &GeneralTab::save);
    connect(ui_->closeButton, &QToolButton::clicked, this, &GeneralTab::closeRequested);
    connect(ui_->shortcutButton, &QPushButton::clicked, this, &GeneralTab::shortcutRequested);
    // The search history goes without a question, unlike the cache and the marks below. The tab
    // does no clearing itself: whoever receives the signal does.
    connect(ui_->clearHistoryButton, &QPushButton::clicked, this, [this] {
        emit searchHistoryClearRequested();
        tell(QString::fromUtf8(kHistoryClearedMessage));
    });
    connect(ui_->clearCacheButton, &QPushButton::clicked, this, [this] {
        clearAfterAsking(
            kClearCacheQuestion, [this] { emit cacheClearRequested(); }, kCacheClearedMessage);
    });
    connect(ui_->clearMarksButton, &QPushButton::clicked, this, [this] {
        clearAfterAsking(
            kClearMarksQuestion, [this] { emit marksClearRequested(); }, kMarksClearedMessage);
    });
    connect(ui_->logo, &PictureBox::pressed, this, &GeneralTab::forumHomeRequested);
    // activated: the user's choices only; loading the page selects entries without them.
    connect(ui_->colourBox, &QComboBox::activated, this, [this](int entry) {
        const auto choices = colourChoices();
        if (entry >= 0 && entry < static_cast<int>(choices.size()))
            colourChoice_ = std::string(choices[static_cast<std::size_t>(entry)].value);
    });
    connect(ui_->displayModeBox, &QComboBox::activated, this, [this](int entry) {
        // showStored uses the same pairing in the other direction, 0 for Split and 1 for
        // WholeName, so both places must change together with the form's entries.
        if (entry == 0) displayModeChoice_ = ReleaseView::Split;
        if (entry == 1) displayModeChoice_ = ReleaseView::WholeName;
    });
    connect(ui_->endpointBox, &QComboBox::activated, this, [this](int entry) {
        // A preset just fills the edit field, the one place save reads the endpoint from. The new
        // text also sends textChanged, so picking a preset can clear an endpoint message through
        // recheck. Entry 2 empties the field for an address of the user's own.
        if (entry == 0) ui_->endpointEdit->setText(text(kCloudPlayEndpointA));
        if (entry == 1) ui_->endpointEdit->setText(text(kCloudPlayEndpointB));
        if (entry == 2) ui_->endpointEdit->clear();
    });
    for (QLineEdit* edit : {ui_->opacityEdit, ui_->endpointEdit})
        connect(edit, &QLineEdit::textChanged, this, &GeneralTab::recheck);
    for (QComboBox* box : {ui_->colourBox, ui_->displayModeBox})
        connect(box, &QComboBox::currentIndexChanged, this, &GeneralTab::recheck);
    // The box shows the colour chosen in that colour, as its entries are.
    connect(ui_->colourBox, &QComboBox::currentIndexChanged, this, [this](int entry) {
        // With nothing selected the index is -1 and the colour read is invalid, so the style sheet
        // is emptied and the box goes back to its usual colour. A shade of 255, 0, 0 gives the
        // rule with #ff0000.
        const QColor shade = ui_->colourBox->itemData(entry, Qt::ForegroundRole).value<QColor>();
        ui_->colourBox->setStyleSheet(
            shade.isValid() ? QStringLiteral("QComboBox { color: %1; }").arg(shade.name()) : QString());
    });
}

// The failed check is forgotten because the new message replaces the one it belonged to; otherwise
// a later edit could dismiss a message that has nothing to do with it.
void GeneralTab::tell(const QString& text) {
    toldProblem_.reset();
    ui_->message->tell(text);
}

void GeneralTab::dismissMessage() {
    toldProblem_.reset();
    ui_->message->dismiss();
}

// Judges the controls as they stand now. save and recheck share it, so a message goes by the same
// rule that raised it.
bool GeneralTab::passes(FormCheck check) const {
    switch (check) {
    case FormCheck::Opacity:
        // save uses opacityValue as well, so the number checked here is the number written.
        return isOpacityInRange(opacityValue(ui_->opacityEdit->text().toStdString()));
    case FormCheck::Colour:
        return ui_->colourBox->currentIndex() >= 0;
    case FormCheck::DisplayMode:
        return ui_->displayModeBox->currentIndex() >= 0;
    case FormCheck::EndpointGiven:
        return !ui_->endpointEdit->text().isEmpty();
    case FormCheck::EndpointWeb:
        // A magnet link appended to anything else opens nothing.
        return isCloudPlayPrefix(ui_->endpointEdit->text().toStdString());
    }
    return true;
}

// Looks at the told problem alone. If both opacity and colour are wrong, putting the opacity right
// clears the message, and the colour is told at the next save.
void GeneralTab::recheck() {
    if (toldProblem_ && passes(*toldProblem_)) dismissMessage();
}

// The answer comes in a callback that may outlive this call, so clear is copied into it instead of
// held by reference. done is kept as a bare pointer and must point to text that lasts, as the
// message constants passed in do.
void GeneralTab::clearAfterAsking(const char* question, const std::function<void()>& clear,
                                  const char* done) {
    desktop_.ask(this,
                 {QString::fromUtf8(kQuestionTitle), QString::fromUtf8(question), MessageIcon::Information},
                 [this, clear, done](bool yes) {
                     if (!yes) return;
                     clear();
                     tell(QString::fromUtf8(done));
                 });
}

void GeneralTab::showStoredOpacity() {
    ui_->opacityEdit->setText(QString::fromStdString(settings_.text(SettingId::Opacity)));
}

void GeneralTab::showStoredEdgeHide() {
    // A disabled box shows off even when the stored setting is on. save skips a disabled box, so
    // this display does not overwrite what is stored.
    ui_->edgeHideCheck->setChecked(ui_->edgeHideCheck->isEnabled() && settings_.value(setting::EdgeHide));
}

// An opacity typed but not yet saved is replaced when either of these settings changes.
void GeneralTab::settingChanged(SettingId id) {
    // Turning transparency on or off shows the stored opacity again, as a save does.
    if (id == SettingId::TransparencyMode || id == SettingId::Opacity) showStoredOpacity();
    if (id == SettingId::EdgeHide) showStoredEdgeHide();
}

// Selecting entries in code does not send activated, so loading leaves the kept choices as they
// are read here. It can still set off recheck, and a told problem that the stored values put right
// is dismissed.
void GeneralTab::showStored() {
    showStoredOpacity();
    colourChoice_ = settings_.text(SettingId::TextColour);
    // An empty colour is given the default in the file; the box follows at the next opening.
    if (colourChoice_.empty()) settings_.write(SettingId::TextColour, kDefaultColourValue);
    // A stored value that matches no entry leaves the box as it was. In a new tab that is -1, and
    // save then asks for a colour.
    if (const std::optional<int> entry = colourEntryOf(colourChoice_))
        ui_->colourBox->setCurrentIndex(*entry);
    displayModeChoice_ = settings_.stored(setting::DisplayMode);
    // With nothing stored the box is left alone and displayModeChoice_ stays empty, so a save
    // writes no display mode until the user picks one.
    if (displayModeChoice_)
        ui_->displayModeBox->setCurrentIndex(*displayModeChoice_ == ReleaseView::Split ? 0 : 1);
    const std::string endpoint = settings_.value(setting::CloudPlayPrefix);
    ui_->endpointEdit->setText(QString::fromStdString(endpoint));
    // The box merely points at the entry that fits the stored endpoint; selecting it this way does
    // not run the handler that would rewrite the field filled above.
    ui_->endpointBox->setCurrentIndex(endpointEntryOf(endpoint));
    if (const std::optional<OpenMode> mode = settings_.stored(setting::OpenMode))
        (*mode == OpenMode::Browser ? ui_->browserRadio : ui_->clipboardRadio)->setChecked(true);
    showStoredEdgeHide();
    moreSettings_.showStored();
}

// Works in two stages: the checks, which stop at the first failure with nothing written, then a
// single set of changes gathered from the controls and the kept choices.
void GeneralTab::save() {
    // The order decides which message is seen: EndpointGiven stands before EndpointWeb so that an
    // empty field is told as missing, not as a wrong address.
    const std::pair<FormCheck, const char*> checks[] = {
        {FormCheck::Opacity, kOpacityRangeMessage},       {FormCheck::Colour, kNoColourMessage},
        {FormCheck::DisplayMode, kNoDisplayModeMessage},  {FormCheck::EndpointGiven, kNoEndpointMessage},
        {FormCheck::EndpointWeb, kEndpointNotWebMessage},
    };
    for (const auto& [check, problem] : checks) {
        if (passes(check)) continue;
        tell(QString::fromUtf8(problem));
        // Set after tell, because tell resets toldProblem_; the other way round recheck would have
        // nothing to go by and the message would stay after the correction.
        toldProblem_ = check;
        return;
    }
    const std::string opacity = ui_->opacityEdit->text().toStdString();
    const std::string endpoint = ui_->endpointEdit->text().toStdString();

    // One write: the file has all of them or none, and a save that did not reach the disk is not
    // reported as saved.
    SettingChanges changes;
    // Taken from the kept choice, not from the box, because the choice already has the form the
    // file uses.
    changes.setText(SettingId::TextColour, colourChoice_);
    if (displayModeChoice_) changes.set(setting::DisplayMode, *displayModeChoice_);
    // The open mode is Clipboard if that button is checked and Browser otherwise, which includes
    // the case where neither is checked.
    changes.set(setting::Opacity, opacityValue(opacity))
        .set(setting::CloudPlayPrefix, endpoint)
        .set(setting::OpenMode, ui_->clipboardRadio->isChecked() ? OpenMode::Clipboard : OpenMode::Browser);
    // Off where the window system does not allow it: the stored setting stays for another session.
    if (ui_->edgeHideCheck->isEnabled()) changes.set(setting::EdgeHide, ui_->edgeHideCheck->isChecked());
    // Written only once chosen: until then the file holds nothing for them.
    moreSettings_.addChanges(changes);
    // There are two ways to fail: a refusal comes back as false and is told below as a line break
    // in a value, while a save that goes wrong later reports its own reason through the callback.
    const bool accepted = settings_.write(changes, this, [this](SaveResult saved) {
        if (saved) return tell(QString::fromUtf8(kSavedMessage));
        tell(QString::fromStdString(settingsNotSavedMessage(saved.failure)));
    });
    if (!accepted) tell(QString::fromStdString(settingsNotSavedMessage(SaveFailure::LineBreakInValue)));
}

// This setter and the two after it are driven from outside, as the tab itself does not know
// whether there is anything to clear.
void GeneralTab::setSearchHistoryClearable(bool clearable) {
    ui_->clearHistoryButton->setEnabled(clearable);
}

void GeneralTab::setCacheClearable(bool clearable) {
    ui_->clearCacheButton->setEnabled(clearable);
}

void GeneralTab::setMarksClearable(bool clearable) {
    ui_->clearMarksButton->setEnabled(clearable);
}

// Disabling the box is what protects the stored setting, since showStoredEdgeHide and save both
// ask isEnabled. No method of this class enables it again.
void GeneralTab::setEdgeHideUnavailable(const QString& why) {
    ui_->edgeHideCheck->setEnabled(false);
    ui_->edgeHideCheck->setChecked(false);
    ui_->edgeHideCheck->setToolTip(why);
    ui_->edgeHideCheck->setAccessibleDescription(why);
    // Built from the fixed tip each time, so a second call replaces the reason instead of adding
    // another.
    ui_->edgeHideHelp->setToolTip(QString::fromUtf8(kEdgeHideTip) + why);
}

// Unlike the edge-hiding box, the opacity field stays enabled: its value is still checked and
// saved, and the reason appears only as hint, tip and description.
void GeneralTab::setTransparencyUnavailable(const QString& why) {
    ui_->opacityHint->setText(QStringLiteral("（%1）").arg(why));
    ui_->opacityEdit->setToolTip(why);
    ui_->opacityEdit->setAccessibleDescription(why);
}

void GeneralTab::setLogo(const QPixmap& logo) {
    ui_->logo->setImage(logo);
}

} // namespace pianta
