#include "gui/shell/MainWindow.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/browse/StatusBar.h"
#include "gui/desktop/Desktop.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/results/ResultArea.h"
#include "gui/settings/SettingsPage.h"
#include "gui/shell/ExplanationPanel.h"
#include "gui/shell/OnScreen.h"
#include "gui/widgets/Artwork.h"
#include "gui/widgets/Controls.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace pianta {
namespace {

constexpr const char* kTitle = "青鸾片台";
constexpr const char* kNoticeTitle = "提示";
// The window as it was drawn, in pixels at scale 1: the main group box above the status bar, the lists
// (or the settings page) on its left and the navigation panel on its right.
constexpr QMargins kWindowMargins(0, 0, 2, 2);
constexpr QMargins kGroupIndent(2, 0, 3, 0);
constexpr int kStatusGap = 6;
constexpr QMargins kGroupMargins(5, 0, 0, 0);
constexpr QMargins kContentMargins(0, 5, 0, 8);
constexpr int kPanelGap = 5;
// The lists never get narrower than this: about twenty characters of names beside the year and size.
constexpr int kLeastContentWidth = 480;

} // namespace

MainWindow::MainWindow(BrowseController& controller, ReleaseModel& model, Settings& settings,
                       Desktop& desktop, const SiteAddresses& site, Clock& clock,
                       std::chrono::milliseconds step)
    : QWidget(nullptr, Qt::Window), controller_(controller), model_(model), settings_(settings),
      desktop_(desktop) {
    setObjectName(QString::fromUtf8(names::kMainWindow));
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowIcon(programIcon());
    resize(kClientSize);
    move(kInitialPosition);

    statusBar_ = new StatusBar(clock, this);
    mainGroup_ = makeGroupBox(this, names::kMainGroup, "");
    // The lists, the settings page and the explanation panel share one place; the panel lies centred
    // over the others.
    auto* content = new QWidget(mainGroup_);
    content->setMinimumWidth(kLeastContentWidth);
    results_ = new ResultArea(model, content);
    settingsPage_ = new SettingsPage(settings, desktop, QString::fromStdString(site.host()), content);
    explanation_ = new ExplanationPanel(clock, step, content);
    auto* layers = new QGridLayout(content);
    layers->setContentsMargins(kContentMargins);
    layers->addWidget(results_, 0, 0);
    layers->addWidget(settingsPage_, 0, 0);
    layers->addWidget(explanation_, 0, 0, Qt::AlignCenter);
    // The explanation panel covers the lists until it closes.
    explanation_->raise();
    navigation_ = new NavigationPanel(controller, settings, mainGroup_);

    groupLayout_ = new QHBoxLayout(mainGroup_);
    groupLayout_->setContentsMargins(kGroupMargins);
    groupLayout_->setSpacing(kPanelGap);
    groupLayout_->addWidget(content, 1);
    groupLayout_->addWidget(navigation_);
    auto* groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(kGroupIndent);
    groupRow->addWidget(mainGroup_);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(kWindowMargins);
    window->setSpacing(kStatusGap);
    window->addLayout(groupRow, 1);
    window->addWidget(statusBar_);

    statusBar_->follow(controller);
    showListOfDisplayMode();
    connectParts();
}

void MainWindow::connectParts() {
    connect(explanation_, &ExplanationPanel::countdownFinished, this, &MainWindow::explanationEnded);
    connect(explanation_, &ExplanationPanel::closeClicked, this, &MainWindow::explanationEnded);
    connect(navigation_, &NavigationPanel::settingsRequested, this, &MainWindow::openSettingsPage);
    connect(navigation_, &NavigationPanel::translationToggled, &model_, &ReleaseModel::setTranslated);
    model_.setTranslated(navigation_->translationTicked());
    connect(settingsPage_, &SettingsPage::closed, this, &MainWindow::settingsPageClosed);

    ReleaseSortFilter& rows = results_->rows();
    connect(&rows, &ReleaseSortFilter::countChanged, this, [this, &rows] {
        statusBar_->showFilterCount(rows.filtering(), rows.rowCount(), model_.rowCount());
    });
    addShortcuts();
    connect(&controller_, &BrowseController::navigationChanged, this,
            [this] { results_->setBusy(controller_.activity() == BrowseController::Activity::LoadingList); });
    connect(navigation_, &NavigationPanel::optionNotSaved, this,
            [this](const QString& text) { desktop_.tell(this, text); });
    connect(&controller_, &BrowseController::noticeRequested, this, [this](const QString& text) {
        desktop_.showMessage(this, {QString::fromUtf8(kNoticeTitle), text, MessageIcon::None});
    });
}

void MainWindow::addShortcuts() {
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, results_,
            &ResultArea::focusFilter);
    // F5 loads the page on show again, or tries a failed load again.
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    reload->setContext(Qt::WindowShortcut);
    connect(reload, &QShortcut::activated, &controller_, &BrowseController::reload);
    // Ctrl+PgDn and Ctrl+PgUp page as 下一页 and 上一页 do, when they may.
    const auto pageKey = [this](QKeyCombination key, PageStep step, bool PagingButtons::*pair) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this, step, pair] {
            if (controller_.pagingEnabled().*pair) controller_.page(step);
        });
    };
    pageKey(Qt::CTRL | Qt::Key_PageDown, PageStep::Next, &PagingButtons::lastPair);
    pageKey(Qt::CTRL | Qt::Key_PageUp, PageStep::Previous, &PagingButtons::firstPair);
}

void MainWindow::holdPoster(PreviewWindow& poster) {
    poster.setParent(mainGroup_);
    // Between the lists and the navigation panel.
    groupLayout_->insertWidget(1, &poster);
    poster_ = &poster;
    poster.installEventFilter(this);
    // The user's width, before the poster's least width can make the window wider.
    connect(&poster, &PreviewWindow::showing, this, [this] { widthWithoutPoster_ = width(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != poster_ || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
        return QWidget::eventFilter(watched, event);
    // The window widens by the poster while it shows, so that the lists keep their room, and narrows
    // again after, unless the user has sized it meanwhile. A maximised window gives the room instead.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        const int frame = frameGeometry().width() - width();
        const int room = screen() ? screen()->availableGeometry().width() - frame : width();
        const int posterWidth =
            poster_->sizeHint().boundedTo(poster_->maximumSize()).expandedTo(poster_->minimumSize()).width();
        // What was asked, not what width() says yet: the window system answers a resize in its time.
        widthWithPoster_ = std::max(width(), std::min(room, widthWithoutPoster_ + posterWidth + kPanelGap));
        resize(widthWithPoster_, height());
    } else if (width() == widthWithPoster_) {
        // The window's least size without the poster first, or the narrower width would not be taken:
        // the group's own layout, and the group's least size as the window's layout keeps it (held
        // until the group says it changed, which it would only do later, from the event queue).
        groupLayout_->invalidate();
        mainGroup_->updateGeometry();
        layout()->activate();
        resize(widthWithoutPoster_, height());
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::startExplanation() {
    explanation_->startCountdown();
}

void MainWindow::explanationEnded() {
    // Closed by hand, the countdown's end changes nothing.
    if (explanationEnded_) return;
    explanationEnded_ = true;
    // The panel goes on every run, before the settings page can open under it.
    explanation_->hide();
    if (!settings_.fileExists()) return enterFirstRun();
    navigation_->setStage(NavigationPanel::Stage::Ready);
    emit browsingReady();
}

void MainWindow::enterFirstRun() {
    results_->hideLists();
    settingsPage_->openForFirstRun();
    navigation_->setStage(NavigationPanel::Stage::FirstRun);
}

void MainWindow::openSettingsPage() {
    results_->hideLists();
    results_->setListsEnabled(false);
    navigation_->setSettingsButtonEnabled(false);
    settingsPage_->open();
}

void MainWindow::settingsPageClosed() {
    navigation_->setStage(NavigationPanel::Stage::Ready);
    results_->setListsEnabled(true);
    showListOfDisplayMode();
}

void MainWindow::showListOfDisplayMode() {
    const ReleaseView view = settings_.value(setting::DisplayMode);
    controller_.setView(view);
    if (settingsPage_->isHidden()) results_->showList(view);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Placed on the screen before it had a frame; once the window manager has given it one, its real
    // size counts.
    if (!framed_ && isVisible() && frameGeometry() != geometry()) {
        framed_ = true;
        placeOnScreen(*this);
    }
    emit moved();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit moved();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        emit moved();
        emit minimised();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    QWidget::closeEvent(event);
}

} // namespace pianta
