/*
 * Starts a local demo site and a program that browses it, works the program's widgets as a user
 * would, and reads back what the site was asked for. The site comes up first because its address
 * goes into the harness options. If it fails to start, the constructor returns with no program, so
 * a test must check Ready() before it uses ui(), state() or context(). The free functions supply
 * config text, a synthetic right click, and lists or parsed pages as plain cells that tests can
 * compare.
 */
#include "BrowsingFixture.h"

#include "core/text/Charset.h"
#include "core/net/HttpClient.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace pianta::test {
namespace {

// The start-up worker that finds no logo.png downloads it from the site; that is not browsing.
constexpr std::string_view kLogoPath = "/Logo/";

} // namespace

Browsing::Browsing(BrowsingOptions options) {
    site_ = std::make_unique<demo::DemoSite>(options.site);
    if (!site_->Start()) return;
    baseUrl_ = options.siteBaseUrl.empty() ? site_->BaseUrl() : options.siteBaseUrl;
    ProgramHarness::Options harness;
    harness.siteBaseUrl = baseUrl_;
    harness.step = options.step;
    harness.rowEventInterval = options.rowEventInterval;
    const std::string config = options.config;
    app_ = std::make_unique<ProgramHarness>(harness, [&config](const std::filesystem::path& dir) {
        if (!config.empty()) WriteConfig(dir, config);
    });
    // The user closes the explanation panel at once rather than wait for its countdown.
    ui().按钮_关闭说明->click();
    // The second wait runs only if start-up succeeded. Both waits must pass before Ready() is
    // true.
    ready_ = app_->WaitForStartup() &&
             WaitUntil([this] { return ui().组合框_分类->isEnabled() && !state().DisplayMode.empty(); });
}

Browsing::~Browsing() {
    // The program goes first: its last requests may still wait on the site.
    app_.reset();
    site_.reset();
}

void Browsing::ChooseCategory(int entry) {
    QComboBox* box = ui().组合框_分类;
    EXPECT_TRUE(box->isEnabled()) << "the category box is locked";
    // EXPECT_TRUE only records the failure, and a disabled box still delivers a signal emitted by
    // hand, so the return keeps a locked box from starting a load.
    if (!box->isEnabled()) return;
    box->setCurrentIndex(entry);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted here.
    // This also works when entry is already the current index.
    emit box->activated(entry);
}

bool Browsing::WaitForCategoryBox() {
    return WaitUntil([this] { return ui().组合框_分类->isEnabled() && ui().标签_分类限时->isHidden(); });
}

bool Browsing::WaitForSearchButton() {
    return WaitUntil([this] { return ui().按钮_搜索->isEnabled(); });
}

void Browsing::Search(const QString& keyword) {
    ui().编辑框_搜索->setText(keyword);
    EXPECT_TRUE(ui().按钮_搜索->isEnabled()) << "the search button is locked";
    // click() does nothing on a disabled button, so a locked one fails the check above and starts
    // no search.
    ui().按钮_搜索->click();
}

std::vector<std::string> Browsing::Requests() const {
    std::vector<std::string> log = site_->RequestLog();
    std::erase_if(log, [](const std::string& target) { return target.starts_with(kLogoPath); });
    return log;
}

std::string Browsing::LastRequest() const {
    const std::vector<std::string> log = Requests();
    return log.empty() ? std::string() : log.back();
}

std::array<bool, 4> Browsing::PagingButtons() {
    MainControls& ui = this->ui();
    // Same order as Paging(): on the first of several pages this gives {false, false, true, true},
    // which is Paging(false, true).
    return {ui.按钮_首页->isEnabled(), ui.按钮_上一页->isEnabled(), ui.按钮_尾页->isEnabled(),
            ui.按钮_下一页->isEnabled()};
}

// An empty string, unlike null, keeps the section and writes its key with no value.
std::string ConfigWith(const char* displayMode, const char* openMode, const char* cloudPlayPrefix) {
    std::string lines = "[颜色配置]\r\n颜色配置=65280\r\n";
    if (displayMode) lines += std::string("[显示模式(1,默认;2,普通)]\r\n显示模式=") + displayMode + "\r\n";
    lines += "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n";
    if (cloudPlayPrefix) lines += std::string("[云播接口]\r\n云播接口=") + cloudPlayPrefix + "\r\n";
    if (openMode)
        lines += std::string("[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=") + openMode + "\r\n";
    lines += "[贴边隐藏(1，打开；2关闭)]\r\n贴边隐藏=1\r\n";
    return lines;
}

void RightClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    // topLevelItem gives null for a row out of range; the assertion then leaves this function
    // only, and the calling test goes on.
    ASSERT_NE(item, nullptr);
    // visualItemRect is in viewport coordinates, so the row must be scrolled into view before its
    // centre is a point that can be clicked.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    const QPoint global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    // Mouse events sent straight to a widget do not bring a context-menu event with them, so it is
    // sent separately.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(list->viewport(), &menu);
}

std::array<bool, 4> Paging(bool firstPair, bool lastPair) {
    return {firstPair, firstPair, lastPair, lastPair};
}

std::vector<std::vector<std::string>> ListCells(const QTreeWidget* list) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        std::vector<std::string> cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells.push_back(item->text(column).toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

ParsedList parseDefaultList(const std::string& page, bool translate) {
    const ListPage list = parseListPage(page, ListLayout::Split);
    return {pageCells(list, translate), std::to_string(list.releases.size())};
}

ParsedList parseNormalList(const std::string& page, bool translate) {
    const ListPage list = parseListPage(page, ListLayout::WholeName);
    return {pageCells(list, translate), std::to_string(list.releases.size())};
}

// The fetch is a request of its own to the site, so tests take Requests() before they call this.
std::string FetchDecoded(const std::string& url) {
    const HttpResponse response = httpGet(url);
    return response.ok ? decodePageBody(response.body, response.contentType) : std::string();
}

} // namespace pianta::test
