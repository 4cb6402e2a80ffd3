/*
 * Starts the program under test against one of two sources, an HTTP demo site or a catalogue in
 * memory, and drives its window with synthetic input. The constructor builds the source and the
 * program and then waits until the category box is usable; the test's actions go through the named
 * controls, and most of them end in waitForLoad. Request logs and page texts come from whichever
 * source is in use, chosen by whether site_ is set. The free functions below work on a list view
 * alone, clicking its rows and headings or turning its cells into strings to compare with a parsed
 * page.
 */
#include "support/Browsing.h"

#include "browse/details/DetailLoader.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseColumns.h"
#include "core/net/HttpClient.h"
#include "core/parse/ReleaseCells.h"
#include "core/text/Charset.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

namespace pianta::test {
namespace {

// The start-up download of a missing logo.png is not browsing.
constexpr std::string_view kLogoPath = "/Logo/";

// Scrolls first, so that the point lies in the visible part of the list and a click there reaches
// the row. Widening column 0's rectangle by 200 moves the centre 100 pixels to the right: a cell
// from x 0 to 39 gives x 119 instead of 19, which may fall in a later column of the same row.
QPoint rowCentre(QTreeView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    return list->visualRect(index).adjusted(0, 0, 200, 0).center();
}

} // namespace

// A single character at or above 0x80 sends the whole text as one input method commit, so mixed
// text is not split into keys and commits. Empty text counts as keys and types nothing.
void typeText(QWidget* edit, const QString& text) {
    const bool keys = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (keys) return QTest::keyClicks(edit, text);
    QInputMethodEvent input;
    input.setCommitString(text);
    QApplication::sendEvent(edit, &input);
}

// If the HTTP site does not start, the constructor returns before app_ exists and ready_ stays
// false. A test must therefore check ready() before using app(), controller() or any action, since
// these dereference app_.
Browsing::Browsing(BrowsingOptions options) {
    ProgramHarness::Options harness;
    if (options.overHttp) {
        site_ = std::make_unique<demo::DemoSite>(options.site);
        if (!site_->Start()) return;
        baseUrl_ = options.siteBaseUrl.empty() ? site_->BaseUrl() : options.siteBaseUrl;
        harness.overHttp = true;
        harness.siteBaseUrl = baseUrl_;
    } else {
        baseUrl_ = harness.siteBaseUrl;
    }
    harness.requestLimits = options.requestLimits;
    harness.clock = options.clock;
    clock_ = options.clock;
    step_ = options.step;
    harness.step = options.step;
    harness.store = options.store;
    harness.storeClock = options.storeClock;
    harness.storeDir = options.storeDir;
    harness.windowSystem = options.windowSystem;
    harness.watchNotifier = options.watchNotifier;
    const std::string config = options.config;
    app_ = std::make_unique<ProgramHarness>(harness, [&config](const std::filesystem::path& dir) {
        if (!config.empty()) writeConfig(dir, config);
    });
    // The user closes the explanation panel at once rather than wait for its countdown.
    if (options.closeExplanation) app_->click(names::kExplanationCloseButton);
    // The category box is waited for only after start-up succeeded; a failure of either wait
    // leaves ready_ false.
    ready_ =
        app_->waitForStartup() &&
        QTest::qWaitFor([this] { return app_->find<QComboBox>(names::kCategoryBox)->isEnabled(); }, 10000);
}

Browsing::~Browsing() {
    // The program goes first: its last requests may still wait on the site.
    app_.reset();
    site_.reset();
}

void Browsing::chooseCategory(int entry) {
    pickCategory(entry);
    EXPECT_TRUE(waitForLoad());
}

// A failed ASSERT leaves only this function, so chooseCategory still goes on to wait for a load
// after a locked box.
void Browsing::pickCategory(int entry) {
    ASSERT_TRUE(app_->find<QComboBox>(names::kCategoryBox)->isEnabled()) << "the category box is locked";
    app_->choose(names::kCategoryBox, entry);
}

// The old keyword is cleared first because typing adds to what the box holds. A locked button is
// reported but the click is still sent; a disabled button ignores it, and the wait then ends with
// no new load.
void Browsing::search(const QString& keyword) {
    auto* edit = app_->find<QLineEdit>(names::kSearchEdit);
    edit->clear();
    typeText(edit, keyword);
    auto* button = app_->find<QPushButton>(names::kSearchButton);
    EXPECT_TRUE(button->isEnabled()) << "the search button is locked";
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(waitForLoad());
}

void Browsing::click(const char* name) {
    app_->click(name);
    EXPECT_TRUE(waitForLoad());
}

void Browsing::clearRequests() {
    if (site_)
        site_->ClearRequestLog();
    else
        app_->memorySite()->clearRequests();
}

// The target is appended to the base URL with nothing in between, so one of the two has to supply
// the slash.
std::string Browsing::pageText(const std::string& target) const {
    return site_ ? fetchDecoded(baseUrl_ + target) : app_->memorySite()->pageText(target);
}

void Browsing::pressF5() {
    QWidget& window = app_->window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    // The key goes to the window handle, from where Qt passes it on to the widget with the focus,
    // which is why the window has to be active first.
    QTest::keyClick(window.windowHandle(), Qt::Key_F5);
    ASSERT_TRUE(waitForLoad());
}

// Returns at once when nothing is loading, so the action before it must already have started its
// load. Gives up after 40 seconds.
bool Browsing::waitForLoad() {
    return QTest::qWaitFor([this] { return !app_->program().loading(); }, 40000);
}

bool Browsing::waitForCategoryBox() {
    // The cooldown left is counted in steps: 3 steps of 20 ms advance the fake clock by 60 ms.
    // Without a fake clock the countdown runs in real time and has to end within the 10 seconds
    // below.
    if (const std::optional<int> rest = controller().categoryCooldown(); rest && clock_)
        clock_->advance(*rest * step_);
    return QTest::qWaitFor(
        [this] {
            return app_->find<QComboBox>(names::kCategoryBox)->isEnabled() &&
                   app_->find<QWidget>(names::kCategoryCooldownLabel)->isHidden();
        },
        10000);
}

bool Browsing::waitForSearchButton() {
    if (const std::optional<int> rest = controller().searchCooldown(); rest && clock_)
        clock_->advance(*rest * step_);
    return QTest::qWaitFor([this] { return app_->find<QPushButton>(names::kSearchButton)->isEnabled(); },
                           10000);
}

// Filters a copy, so the logo requests stay in the site's own log.
std::vector<std::string> Browsing::requests() const {
    std::vector<std::string> log = site_ ? site_->RequestLog() : app_->memorySite()->requests();
    std::erase_if(log, [](const std::string& target) { return target.starts_with(kLogoPath); });
    return log;
}

std::string Browsing::lastRequest() const {
    const std::vector<std::string> log = requests();
    return log.empty() ? std::string() : log.back();
}

QString Browsing::pane(int pane) {
    return app_->find<StatusBar>(names::kStatusBar)->text(pane);
}
QString Browsing::paneTip(int pane) {
    return app_->find<StatusBar>(names::kStatusBar)->tip(pane);
}

std::array<bool, 4> Browsing::pagingButtons() {
    return {app_->find<QWidget>(names::kFirstPageButton)->isEnabled(),
            app_->find<QWidget>(names::kPreviousPageButton)->isEnabled(),
            app_->find<QWidget>(names::kLastPageButton)->isEnabled(),
            app_->find<QWidget>(names::kNextPageButton)->isEnabled()};
}

// A null argument drops the section, while an empty string keeps it with an empty value. The
// colour, opacity and edge-hide sections are written whatever the arguments.
std::string configWith(const char* displayMode, const char* openMode, const char* cloudPlayPrefix) {
    std::string lines = "[颜色配置]\r\n颜色配置=65280\r\n";
    if (displayMode) lines += std::string("[显示模式(1,默认;2,普通)]\r\n显示模式=") + displayMode + "\r\n";
    lines += "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n";
    if (cloudPlayPrefix) lines += std::string("[云播接口]\r\n云播接口=") + cloudPlayPrefix + "\r\n";
    if (openMode)
        lines += std::string("[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=") + openMode + "\r\n";
    lines += "[贴边隐藏(1，打开；2关闭)]\r\n贴边隐藏=1\r\n";
    return lines;
}

// The section's viewport position takes horizontal scrolling into account: a section starting at
// 100 and 60 wide is clicked at x 130.
void clickHeader(QTreeView* list, int column) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void rightClickRow(QTreeView* list, int row) {
    ASSERT_LT(row, list->model()->rowCount());
    const QPoint at = rowCentre(list, row);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    // QTest::mouseClick delivers only mouse events to the widget, so the event that opens a
    // context menu is sent separately.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menu);
}

void leftClickRow(QTreeView* list, int row, Qt::KeyboardModifiers modifiers) {
    ASSERT_LT(row, list->model()->rowCount());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rowCentre(list, row));
}

void activateWindow(Browsing& browsing) {
    QWidget* window = &browsing.app().window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

std::string shownLink(const QTreeView* list, int row) {
    return list->model()->index(row, static_cast<int>(SplitColumn::Link)).data().toString().toStdString();
}

// The order matches pagingButtons(), first, previous, last, next: paging(true, false) gives {true,
// true, false, false}.
std::array<bool, 4> paging(bool firstPair, bool lastPair) {
    return {firstPair, firstPair, lastPair, lastPair};
}

// Reads the model by its own column numbers, so hiding or moving columns in the view does not
// change the result.
Cells listCells(const QTreeView* list) {
    Cells rows;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.push_back(model->index(row, column).data().toString().toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Uses the program's own parser, so a comparison with listCells checks what the list shows against
// the parse, not the parse itself.
Cells expectedCells(const std::string& page, ReleaseView layout, bool translate) {
    return pageCells(parseListPage(page, layout), translate);
}

// A failed request and an empty page both give an empty string, so callers cannot tell them apart.
std::string fetchDecoded(const std::string& url) {
    const HttpResponse response = httpGet(url);
    return response.ok ? decodePageBody(response.body, response.contentType) : std::string();
}

} // namespace pianta::test
