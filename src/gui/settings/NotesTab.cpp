/*
 * Fills the form's controls with fixed texts and the site's host name, and turns presses on the
 * site label, the logo and the close button into signals, so the tab opens and closes nothing
 * itself. The constructor does all of this once; afterwards setLogo() replaces the picture.
 */
#include "gui/settings/NotesTab.h"

#include "ui_NotesTab.h"

#include "gui/ControlNames.h"
#include "gui/settings/SettingsTexts.h"
#include "gui/widgets/Artwork.h"

#include <QTabWidget>

#include <utility>

namespace pianta {

NotesTab::NotesTab(const QString& siteHost, QTabWidget* page)
    : QWidget(nullptr), ui_(std::make_unique<Ui::NotesTab>()) {
    setObjectName(QString::fromUtf8(names::kNotesTab));
    // Made without a parent, the tab gets one here: addTab() puts it into the page's widget tree,
    // which then deletes it.
    page->addTab(this, QStringLiteral("说明"));
    ui_->setupUi(this);
    const std::pair<QWidget*, const char*> controls[] = {{ui_->site, names::kSiteLabel},
                                                         {ui_->usage, names::kUsageNotes},
                                                         {ui_->searchNote, names::kSearchNote},
                                                         {ui_->closeButton, names::kCloseNotesButton},
                                                         {ui_->logo, names::kNotesLogo}};
    // setupUi() has set the form's own object names, so this must come after it to replace them.
    for (const auto& [control, name] : controls)
        control->setObjectName(QString::fromUtf8(name));
    // The texts are drawn on the tab's own ground.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TranslucentBackground);
    ui_->site->setText(QString::fromUtf8(settings_texts::kSiteCaption) + siteHost);
    ui_->usage->setText(QString::fromUtf8(settings_texts::kUsageNotes));
    ui_->searchNote->setText(QString::fromUtf8(settings_texts::kSearchNote));
    ui_->closeButton->setIcon(closeIcon());

    connect(ui_->site, &ClickableLabel::pressed, this, &NotesTab::siteHomeRequested);
    connect(ui_->closeButton, &QToolButton::clicked, this, &NotesTab::closeRequested);
    connect(ui_->logo, &PictureBox::pressed, this, &NotesTab::forumHomeRequested);
}

// Defined here, where Ui::NotesTab is complete: the unique_ptr cannot delete the type the header
// only declares.
NotesTab::~NotesTab() = default;

void NotesTab::setLogo(const QPixmap& logo) {
    ui_->logo->setImage(logo);
}

} // namespace pianta
