// Pushes to the download client in the window: the menu's entries for one row and a selection, off and
// saying why while no client is chosen; the settings page's tab 下载器 testing a real aria2c on
// 127.0.0.1 and keeping its token out of config.ini; a selection pushed from the menu to that aria2c
// end to end over HTTP, read back through aria2's own list, the status bar confirming and the rows
// marked. The push job itself is the library's (tests/browse).

#include "support/Browsing.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/clients/ClientSettings.h"
#include "core/clients/ClientTexts.h"
#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/config/Settings.h"
#include "core/parse/DetailLinks.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "support/ClientDaemons.h"
#include "support/MemorySite.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace pianta::test {
namespace {

// Skips the test off CI, fails it on CI, when program is not installed (scripts/install-deps.sh
// installs the daemons).
#define REQUIRE_DAEMON(program)                                                                              \
    do {                                                                                                     \
        if (programPath(program).isEmpty()) {                                                                \
            if (onCi()) FAIL() << program << " is not installed (scripts/install-deps.sh)";                  \
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";            \
        }                                                                                                    \
    } while (false)

// Looks in the whole window and not in the menu, so it finds an action whether or not the menu is
// open. The result is null when no action has that name.
QAction* entry(Browsing& browsing, const char* name) {
    return browsing.app().window().findChild<QAction*>(QString::fromUtf8(name));
}

// The right click also starts the load of the row's details, which is waited for before the menu
// is looked at. The checks are EXPECT ones because googletest's ASSERT macros cannot be used in a
// function that returns a value.
QMenu* openMenuOn(Browsing& browsing, QTreeView* list, int row) {
    rightClickRow(list, row);
    EXPECT_TRUE(browsing.waitForLoad());
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    EXPECT_EVENTUALLY(menu->isVisible());
    return menu;
}

// Added to the end of the saved lines as a section of its own. Downloads are to be added paused,
// which keeps them in the list that waitingHashes reads. The token is not among the lines: a test
// that needs it puts it into the keyring.
std::string clientSection(const std::string& address) {
    return "[下载器]\r\n类型=aria2\r\n地址=" + address + "\r\n暂停添加=开\r\n";
}

// The info-hashes aria2 holds waiting, read through its own tellWaiting.
std::set<std::string> waitingHashes(const std::string& address) {
    // aria2 takes the token as the first parameter, with "token:" before it, then the offset and
    // the number of downloads wanted, here up to 1000 from the first, and the fields to return.
    const HttpResponse reply = postJson(
        address, std::string(R"({"jsonrpc":"2.0","id":"t","method":"aria2.tellWaiting","params":["token:)") +
                     kAria2Secret + R"(",0,1000,["infoHash","status"]]})");
    EXPECT_TRUE(reply.ok) << reply.failure;
    // A set, because the order in which aria2 queues the downloads is not what is tested. A reply
    // that is no JSON or has no result leaves it empty.
    std::set<std::string> hashes;
    for (const QJsonValue& download :
         QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object().value("result").toArray()) {
        // Each download has to be paused, as the setting in clientSection asks; one that was
        // started would be the client's to fetch.
        EXPECT_EQ(download.toObject().value("status").toString(), QStringLiteral("paused"));
        // Hex digits may come in either case, so both this and hashOf make them lower case before
        // the sets are compared.
        hashes.insert(download.toObject().value("infoHash").toString().toLower().toStdString());
    }
    return hashes;
}

// The hex info-hash of a magnet link ("magnet:?xt=urn:btih:HASH&...").
std::string hashOf(const std::string& magnet) {
    // In "magnet:?xt=urn:btih:ABC&dn=x" the marker is at 11 and 9 long, so the hash starts at 20,
    // the "&" is at 23 and the result is "abc". Without an "&" the length is larger than what is
    // left, and substr stops at the end. The marker itself must be in the link.
    const std::string marker = "urn:btih:";
    const std::size_t start = magnet.find(marker) + marker.size();
    return QString::fromStdString(magnet.substr(start, magnet.find('&', start) - start))
        .toLower()
        .toStdString();
}

// Opened as binary so that the bytes are compared as they are on the disk. A file that cannot be
// opened gives an empty text.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Goes through one window in three steps: the entry off with its reason, the push by Enter
// refused, then a client set, after which the same action must be on without a restart.
TEST(ClientPushTest, TheMenuOffersThePushForOneRowAndASelectionAndSaysWhyItIsOffWithoutAClient) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    QMenu* menu = openMenuOn(browsing, list, 0);
    QAction* push = entry(browsing, names::kPushEntry);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), QStringLiteral("推送到下载器"));
    EXPECT_FALSE(push->isEnabled());
    EXPECT_TRUE(push->toolTip().contains(QStringLiteral("未设置下载器"))) << push->toolTip().toStdString();
    menu->hide();

    // Enter pushes when the settings say so; without a client it says so and reads nothing.
    Settings& settings = browsing.app().settings();
    ASSERT_TRUE(settings.set(setting::MainAction, MainAction::PushToClient));
    // Cleared before the click, so the check for no requests covers the click on row 1 as well as
    // Enter.
    browsing.clearRequests();
    leftClickRow(list, 1);
    QTest::keyClick(list, Qt::Key_Return);
    // The pane of the load state has the short text only; the reason goes to the problem shown in
    // the status bar.
    EXPECT_EVENTUALLY(browsing.pane(StatusBar::LoadState) == QStringLiteral("推送失败"));
    EXPECT_EQ(browsing.app().window().statusBar().problem(), QStringLiteral("推送失败：未设置下载器"))
        << "the whole of it where there is room";
    EXPECT_TRUE(browsing.requests().empty());

    // The kind and the address go in one write, so there is no moment with a client chosen and its
    // address still missing. Nothing is pushed after this, so it does not matter whether anything
    // answers there.
    ASSERT_TRUE(settings.write(SettingChanges()
                                   .set(setting::ClientType, ClientKind::Aria2)
                                   .set(setting::ClientAddress, "http://127.0.0.1:9/jsonrpc")));
    leftClickRow(list, 0);
    leftClickRow(list, 3, Qt::ShiftModifier);
    rightClickRow(list, 2);
    ASSERT_EVENTUALLY(menu->isVisible());
    EXPECT_EQ(push->text(), QStringLiteral("推送 4 条到下载器"));
    EXPECT_TRUE(push->isEnabled());
    // Qt gives an action's text as its tooltip when none was set, so a tooltip equal to the text
    // also means that the reason is gone.
    EXPECT_TRUE(push->toolTip().isEmpty() || push->toolTip() == push->text());
    menu->hide();
}

TEST(ClientPushTest, EscStopsAPushWhileItsLinksCome) {
    BrowsingOptions options;
    // Nothing listens there: a push that reached the client would fail, and say so.
    options.config = savedConfigLines() + clientSection("http://127.0.0.1:9/jsonrpc");
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    // The site holds the third row's detail page: the push is still gathering when Esc comes.
    MemorySite& site = *browsing.memorySite();
    // Row 2 is the last of the three selected. The other two are answered, the progress stands at
    // 2/3, and the push cannot go on to the client before Esc.
    site.hold(browsing.model().release(2).link);
    list->setFocus();
    leftClickRow(list, 0);
    leftClickRow(list, 2, Qt::ShiftModifier);
    rightClickRow(list, 1);
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    ASSERT_EVENTUALLY(menu->isVisible());
    menu->hide();
    entry(browsing, names::kPushEntry)->trigger();
    ASSERT_EVENTUALLY(browsing.pane(StatusBar::LoadState) == QStringLiteral("推送 2/3"));
    // The keyboard back with the window once the menu has gone, as the window system gives it.
    activateWindow(browsing);
    // The key is sent to the list, and the list needs the focus back after the menu had it.
    list->setFocus();
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("按 Esc 取消"));
    QTest::keyClick(list, Qt::Key_Escape);
    // Checked at once: the stop does not wait for the page still held.
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已取消推送"));
    // The request for the held page has to be dropped as well, not just forgotten by the window.
    EXPECT_EVENTUALLY(site.waiting(browsing.model().release(2).link) == 0u);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_TRUE(browsing.app().window().statusBar().problem().isEmpty()) << "nothing was sent";
    EXPECT_TRUE(browsing.desktop().messages.empty());
    // A row is marked only for a push that was made, so the two rows whose links had come stay
    // unmarked too.
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(browsing.model().marks(row)[MarkKind::Pushed].has_value());
}

// Follows the token from the field to the keyring and back: typed and tested, saved, looked for in
// the file and in the keyring, then used by a test with the field empty.
TEST(ClientPushTest, TheClientTabTestsARealAria2AndKeepsTheTokenInTheKeyringOnly) {
    REQUIRE_DAEMON("aria2c");
    // Declared before aria2 and so destroyed after it: the folder is still there while the
    // client's object goes.
    QTemporaryDir scratch;
    RunningClient aria2;
    startAria2(aria2, scratch.path());
    ASSERT_TRUE(aria2.running()) << aria2.problem;

    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    ProgramHarness& app = browsing.app();
    app.click(names::kSettingsButton);
    auto* page = app.find<QTabWidget>(names::kSettingsPage);
    auto* tab = app.find<QWidget>(names::kClientTab);
    ASSERT_EQ(page->indexOf(tab), 1) << "after 设置";
    page->setCurrentWidget(tab);
    app.choose(names::kClientTypeBox, 3); // aria2
    auto* address = app.find<QLineEdit>(names::kClientAddressEdit);
    // The example address belongs to the kind chosen above, so it shows that the choice reached
    // the field.
    EXPECT_EQ(address->placeholderText(), QStringLiteral("http://127.0.0.1:6800/jsonrpc"));
    address->setText(QString::fromStdString(aria2.address));
    auto* secret = app.find<QLineEdit>(names::kClientSecretEdit);
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
    auto* result = app.find<QLabel>(names::kClientMessage);

    struct Case {
        const char* typed;
        QString said;
    };
    // The wrong token comes first. The two answers start differently, so in the second round the
    // wait cannot be met by the text left from the first.
    for (const Case& c :
         {Case{"wrong", QStringLiteral("连接失败：") + QString::fromUtf8(clientText::kWrongToken)},
          Case{kAria2Secret, QStringLiteral("连接成功：aria2 1.")}}) {
        SCOPED_TRACE(c.typed);
        secret->setText(QString::fromUtf8(c.typed));
        app.click(names::kClientTestButton);
        // The button must be off as soon as the click returns and on again once the answer is
        // shown.
        EXPECT_FALSE(app.find<QPushButton>(names::kClientTestButton)->isEnabled()) << "one test at a time";
        // The window answers meanwhile: the test runs on a worker.
        EXPECT_EVENTUALLY(result->text().startsWith(c.said));
        EXPECT_TRUE(app.find<QPushButton>(names::kClientTestButton)->isEnabled());
    }

    app.click(names::kClientSaveButton);
    EXPECT_EVENTUALLY(app.find<QLabel>(names::kClientMessage)->text() == QStringLiteral("下载器设置已保存"));
    // Read back from the settings and not from the fields, so what is compared is what the program
    // will use.
    const ClientConfig saved = clientChoiceOf(app.settings()).config;
    EXPECT_EQ(saved.kind, ClientKind::Aria2);
    EXPECT_EQ(saved.address, aria2.address);
    const std::string file = fileBytes(app.dir() / kConfigFileName);
    // Finding the address shows that the file was read and the section written; without this the
    // check for the token would also pass on an empty text.
    EXPECT_NE(file.find(aria2.address), std::string::npos);
    EXPECT_EQ(file.find(kAria2Secret), std::string::npos) << "the token never goes into config.ini";
    // After the save the field no longer holds the token, so the last test below has to get it
    // from somewhere else.
    EXPECT_TRUE(secret->text().isEmpty());
    std::optional<SecretResult> kept;
    QObject context;
    // The keyring answers through a callback, so the result is waited for. The key is made from
    // the saved configuration, as the token is kept under the client it belongs to.
    app.keyring().read(secretKeyOf(saved), &context, [&](SecretResult found) { kept = found; });
    ASSERT_EVENTUALLY(kept.has_value());
    EXPECT_EQ(kept->secret, kAria2Secret);

    // The field left empty, the test takes the token kept.
    app.click(names::kClientTestButton);
    // The label said last that the settings were saved, so this text can only come from the new
    // test.
    EXPECT_EVENTUALLY(result->text().startsWith(QStringLiteral("连接成功：aria2 1.")));
}

TEST(ClientPushTest, ASelectionPushedFromTheMenuReachesARealAria2AndIsMarked) {
    REQUIRE_DAEMON("aria2c");
    QTemporaryDir scratch;
    RunningClient aria2;
    startAria2(aria2, scratch.path());
    ASSERT_TRUE(aria2.running()) << aria2.problem;

    BrowsingOptions options;
    options.overHttp = true;
    options.config = savedConfigLines() + clientSection(aria2.address);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    ProgramHarness& app = browsing.app();
    // The configuration written above has no token. It has to be in the keyring before the push,
    // or aria2 would refuse the request.
    bool kept = false;
    QObject context;
    // The key comes from the settings the program has loaded, so the token lies where the push
    // will look for it.
    app.keyring().write(secretKeyOf(clientChoiceOf(app.settings()).config), kAria2Secret, &context,
                        [&](SecretResult) { kept = true; });
    ASSERT_EVENTUALLY(kept);

    browsing.chooseCategory(2);
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    // Three rows that are not next to each other, with row 4 clicked again for the menu: a push
    // that took the whole range from 1 to 6 would send six.
    leftClickRow(list, 1);
    leftClickRow(list, 4, Qt::ControlModifier);
    leftClickRow(list, 6, Qt::ControlModifier);
    rightClickRow(list, 4);
    auto* menu = app.find<QMenu>(names::kReleaseMenu);
    ASSERT_EVENTUALLY(menu->isVisible());
    QAction* push = entry(browsing, names::kPushEntry);
    EXPECT_EQ(push->text(), QStringLiteral("推送 3 条到下载器"));
    menu->hide();
    push->trigger();
    ASSERT_EVENTUALLY(browsing.pane(StatusBar::LoadState) == QStringLiteral("已推送 3 条到 aria2"));

    // The hashes expected are read from the site's pages, independent of what the window sent.
    // Equal sets mean that nothing is missing and nothing else was added.
    std::set<std::string> expected;
    for (const int row : {1, 4, 6}) {
        const std::string magnet =
            extractDetailLinks(browsing.pageText(shownLink(list, row)), SiteAddresses(browsing.baseUrl()))
                .magnetLink;
        expected.insert(hashOf(magnet));
    }
    EXPECT_EQ(waitingHashes(aria2.address), expected);
    EXPECT_TRUE(browsing.desktop().messages.empty());
    // The mark is read from the tooltip of the first column through the list's own model, so it is
    // what a user sees on these rows.
    for (const int row : {1, 4, 6}) {
        const QString tip = list->model()->index(row, 0).data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.contains(QStringLiteral("已推送"))) << row << " " << tip.toStdString();
    }

    // One of them again, from Enter: the client has it.
    ASSERT_TRUE(app.settings().set(setting::MainAction, MainAction::PushToClient));
    // Row 4 was in the selection, so aria2 already has its hash. The window must say so and not
    // report a failure.
    leftClickRow(list, 4);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EVENTUALLY(browsing.pane(StatusBar::LoadState) == QString::fromUtf8(clientText::kAlreadyThere));
    // Still three downloads: the second push added no other one.
    EXPECT_EQ(waitingHashes(aria2.address).size(), 3u);
}

} // namespace
} // namespace pianta::test
