/*
 * Runs the form for the download client: it shows the stored settings, saves them and tries the
 * connection. The plain fields pass through the bindings in both directions, while the secret goes
 * from its field to the keyring on a save, or straight into the config of a test. formConfig turns
 * the form into the client that both paths work with, and followKind keeps the fields in step with
 * the client chosen. Answers from the settings, the keyring and the test arrive in callbacks.
 */
#include "gui/settings/ClientTab.h"

#include "ui_ClientTab.h"

#include "browse/bulk/ClientConnection.h"
#include "core/clients/ClientFactory.h"
#include "core/clients/ClientSettings.h"
#include "core/clients/ClientTasks.h"
#include "core/clients/ClientTexts.h"
#include "core/config/Settings.h"
#include "core/secrets/ClientSecrets.h"
#include "gui/ControlNames.h"
#include "gui/settings/SettingsTexts.h"
#include "gui/widgets/Artwork.h"

#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace pianta {
namespace {

using namespace settings_texts;

// An entry's place in the type box is its index here, so the order matters twice: None has to stay
// first, because followKind and testWith take entry 0 as no client, and kExampleAddresses must
// follow the same order. Entry 2, for example, is Transmission and shows the address with port
// 9091.
constexpr std::array kClientKinds = {ClientKind::None, ClientKind::QBittorrent, ClientKind::Transmission,
                                     ClientKind::Aria2, ClientKind::Deluge};

// The address each client answers at when it runs on this machine with its own defaults, shown in the
// empty address field.
constexpr std::array<const char*, kClientKinds.size()> kExampleAddresses = {
    "", "http://127.0.0.1:8080", "http://127.0.0.1:9091/transmission/rpc", "http://127.0.0.1:6800/jsonrpc",
    "http://127.0.0.1:8112"};

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A line of the tab that tells something: named for what it tells, the text read as its description.
void sayOn(QLabel* line, const QString& said) {
    line->setText(said);
    line->setAccessibleDescription(said);
}

} // namespace

// The boxes are filled before the signals are connected, so adding entries does not run followKind
// on a half-built form. showStored comes last and calls followKind itself.
ClientTab::ClientTab(Settings& settings, ClientConnection& connection, TaskRunner& runner, QTabWidget* page,
                     int index)
    : QWidget(nullptr), ui_(std::make_unique<Ui::ClientTab>()), settings_(settings), connection_(connection),
      runner_(runner), bindings_(settings) {
    setObjectName(QString::fromUtf8(names::kClientTab));
    page->insertTab(index, this, QStringLiteral("下载器"));
    ui_->setupUi(this);
    completeControls();
    connect(ui_->saveButton, &QPushButton::clicked, this, &ClientTab::save);
    connect(ui_->closeButton, &QToolButton::clicked, this, &ClientTab::closeRequested);
    connect(ui_->testButton, &QPushButton::clicked, this, &ClientTab::testConnection);
    connect(ui_->typeBox, &QComboBox::currentIndexChanged, this, &ClientTab::followKind);
    showStored();
}

// Defined here because unique_ptr needs the complete Ui::ClientTab to delete it, and the header
// only declares that class.
ClientTab::~ClientTab() = default;

void ClientTab::completeControls() {
    const std::pair<QWidget*, const char*> controls[] = {{ui_->message, names::kClientMessage},
                                                         {ui_->typeLabel, names::kClientTypeLabel},
                                                         {ui_->typeBox, names::kClientTypeBox},
                                                         {ui_->addressLabel, names::kClientAddressLabel},
                                                         {ui_->addressEdit, names::kClientAddressEdit},
                                                         {ui_->userLabel, names::kClientUserLabel},
                                                         {ui_->userEdit, names::kClientUserEdit},
                                                         {ui_->secretLabel, names::kClientSecretLabel},
                                                         {ui_->secretEdit, names::kClientSecretEdit},
                                                         {ui_->keyringNote, names::kClientKeyringNote},
                                                         {ui_->savePathLabel, names::kClientSavePathLabel},
                                                         {ui_->savePathEdit, names::kClientSavePathEdit},
                                                         {ui_->categoryLabel, names::kClientCategoryLabel},
                                                         {ui_->categoryEdit, names::kClientCategoryEdit},
                                                         {ui_->linkLabel, names::kClientLinkLabel},
                                                         {ui_->linkBox, names::kClientLinkBox},
                                                         {ui_->pausedCheck, names::kClientPausedCheck},
                                                         {ui_->testButton, names::kClientTestButton},
                                                         {ui_->saveButton, names::kClientSaveButton},
                                                         {ui_->closeButton, names::kCloseClientButton}};
    for (const auto& [control, name] : controls)
        control->setObjectName(QString::fromUtf8(name));
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TranslucentBackground);
    ui_->closeButton->setIcon(closeIcon());
    ui_->typeBox->setToolTip(QString::fromUtf8(kClientTypeTip));
    ui_->secretEdit->setToolTip(QString::fromUtf8(kClientSecretTip));
    ui_->categoryEdit->setToolTip(QString::fromUtf8(kClientCategoryTip));
    // The secret is typed, never shown, and never leaves the field but for the keyring.
    ui_->secretEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui_->secretEdit->setContextMenuPolicy(Qt::NoContextMenu);

    for (const ClientKind kind : kClientKinds)
        ui_->typeBox->addItem(text(clientName(kind)));
    for (const std::string_view word : clientLinkWords())
        ui_->linkBox->addItem(text(word));
    // The secret field has no binding, so addChanges cannot put it among the settings written to
    // the file; save hands it to the keyring instead.
    bindings_.bind(ui_->typeBox, setting::ClientType);
    bindings_.bind(ui_->addressEdit, setting::ClientAddress);
    bindings_.bind(ui_->userEdit, setting::ClientUserName);
    bindings_.bind(ui_->savePathEdit, setting::ClientSavePath);
    bindings_.bind(ui_->categoryEdit, setting::ClientCategory);
    bindings_.bind(ui_->pausedCheck, setting::ClientStartPaused);
    bindings_.bind(ui_->linkBox, setting::ClientLinkKind);
}

// Save folder, category, link and paused state are not copied, so neither a test nor the keyring
// key made from this config reflects what the form holds for them.
ClientConfig ClientTab::formConfig() const {
    ClientConfig config;
    const int entry = ui_->typeBox->currentIndex();
    // With nothing selected the index is -1 and config.kind keeps its default.
    if (entry >= 0 && entry < static_cast<int>(kClientKinds.size()))
        config.kind = kClientKinds[static_cast<std::size_t>(entry)];
    config.address = ui_->addressEdit->text().trimmed().toStdString();
    config.userName = ui_->userEdit->text().toStdString();
    return config;
}

// Changing the client while a test runs can turn the test button on again here, so a second test
// may start before the first has answered; testConnection allows for that.
void ClientTab::followKind() {
    const int entry = std::max(0, ui_->typeBox->currentIndex());
    const bool chosen = entry > 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui_->addressEdit, ui_->userEdit, ui_->secretEdit, ui_->savePathEdit,
                                         ui_->categoryEdit, ui_->linkBox, ui_->pausedCheck, ui_->testButton})
        control->setEnabled(chosen);
    // The remainder keeps the index inside the table should the box ever hold more entries: 0 to 4
    // stand for themselves, while a sixth entry, 5, would give 5 % 5 = 0, the empty example.
    ui_->addressEdit->setPlaceholderText(
        QString::fromUtf8(kExampleAddresses[static_cast<std::size_t>(entry) % kExampleAddresses.size()]));
}

// A secret typed but not saved is dropped here. followKind is called outright because the box
// sends currentIndexChanged only when its index really changes, which it does not if the stored
// client is already selected.
void ClientTab::showStored() {
    bindings_.showStored();
    ui_->secretEdit->clear();
    ui_->message->dismiss();
    followKind();
    showKeyringState();
}

// Asks about the client as stored, not as the form holds it. Note and placeholder are blanked
// first, so nothing about an earlier client stays there while the answer is awaited, or when no
// client is stored.
void ClientTab::showKeyringState() {
    const ClientConfig stored = connection_.choice().config;
    ui_->secretEdit->setPlaceholderText(QString());
    sayOn(ui_->keyringNote, QString());
    if (stored.kind == ClientKind::None) return;
    connection_.secrets().find(secretKeyOf(stored), this, [this](SecretResult found) {
        const bool kept = found.status == SecretStatus::Done && !found.secret.empty();
        ui_->secretEdit->setPlaceholderText(kept ? QString::fromUtf8(kSecretKeptPlaceholder) : QString());
        // An unreachable keyring gets its own message, since saying that no secret is kept would
        // claim more than is known.
        if (found.status == SecretStatus::Unavailable) return sayOn(ui_->keyringNote, text(found.message));
        sayOn(ui_->keyringNote, QString::fromUtf8(kept ? kSecretKept : kNoSecretKept));
    });
}

void ClientTab::tell(const QString& said) {
    ui_->message->tell(said);
}

// The settings go first: a refused write returns before the secret is touched, so it stays in the
// field for another try. The message line speaks for the settings, the keyring note for the
// secret.
void ClientTab::save() {
    SettingChanges changes;
    bindings_.addChanges(changes);
    // Secret and client are read together before anything is written or cleared, so the secret is
    // filed under the key of the client it was typed for.
    const std::string typed = ui_->secretEdit->text().toStdString();
    const ClientConfig config = formConfig();
    const bool accepted = settings_.write(changes, this, [this](SaveResult saved) {
        if (saved) return tell(QString::fromUtf8(kClientSavedMessage));
        tell(QString::fromStdString(settingsNotSavedMessage(saved.failure)));
    });
    if (!accepted)
        return tell(QString::fromStdString(settingsNotSavedMessage(SaveFailure::LineBreakInValue)));
    // An empty field means no new secret, not an empty one: what the keyring holds stays, and the
    // note is brought up to date.
    if (typed.empty()) return showKeyringState();
    ui_->secretEdit->clear();
    // Kept for the run at once; the keyring's answer says whether for longer.
    connection_.secrets().save(secretKeyOf(config), typed, this, [this](SecretResult saved) {
        const bool kept = saved.status == SecretStatus::Done;
        ui_->secretEdit->setPlaceholderText(QString::fromUtf8(kSecretKeptPlaceholder));
        sayOn(ui_->keyringNote, kept ? QString::fromUtf8(kSecretSaved) : text(saved.message));
    });
    // Reached only when a secret was typed; the other ways out return earlier.
    connection_.reset();
}

// Works on the form, so a client can be tried before it is saved. A typed secret takes precedence;
// without one the keyring is asked first.
void ClientTab::testConnection() {
    // If test 1 still waits for the keyring when test 2 begins, tests_ is 2 by the time the answer
    // for 1 comes, and that answer is dropped.
    const unsigned test = ++tests_;
    // This stops a test already running in the background; one still waiting for the keyring has
    // no task yet and is caught by its number instead.
    test_.cancel();
    ui_->testButton->setEnabled(false);
    tell(QString::fromUtf8(kTesting));
    ClientConfig config = formConfig();
    const std::string typed = ui_->secretEdit->text().toStdString();
    if (!typed.empty()) {
        config.secret = typed;
        return testWith(std::move(config), false);
    }
    // The secret kept for this client, where there is one.
    connection_.secrets().find(secretKeyOf(config), this, [this, test, config](SecretResult found) mutable {
        if (test != tests_) return;
        config.secret = std::move(found.secret);
        // Read before config is moved from, since the next line hands the secret over with it.
        const bool missing = config.secret.empty();
        testWith(std::move(config), missing);
    });
}

void ClientTab::testWith(ClientConfig config, bool secretMissing) {
    // The box is read when the answer comes, so the button stays off if the user has meanwhile
    // chosen no client.
    const auto answer = [this](const QString& said) {
        tell(said);
        ui_->testButton->setEnabled(ui_->typeBox->currentIndex() > 0);
    };
    MadeClient made = connection_.maker()(config);
    if (!made.client) return answer(QString::fromUtf8(kNotConnected) + text(made.problem));
    // Shared ownership lets the background check hold the session after this method has returned.
    auto session = std::make_shared<ClientSession>(std::move(made.client));
    test_ =
        testConnectionInBackground(runner_, this, session, [answer, secretMissing](ConnectionCheck check) {
            if (check.ok()) return answer(QString::fromUtf8(kConnected) + text(check.version));
            std::string message = check.message;
            // The hint needs both conditions: an unreachable address gets none even with no secret
            // at hand, and neither does a typed secret that the client rejects.
            if (secretMissing && check.fault == ClientFault::WrongSecret) message += kFillInSecret;
            answer(QString::fromUtf8(kNotConnected) + text(message));
        });
}

} // namespace pianta
