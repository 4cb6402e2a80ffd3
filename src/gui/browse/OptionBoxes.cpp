/*
 * Keeps four checkboxes and four boolean settings in step. A click runs write(), which hands the
 * tick to the settings and then has show() read the setting back into the box; a change made
 * elsewhere reaches show() through the settings' changed signal. No loop arises, because
 * setChecked() can emit toggled but not clicked. A flag for missing translucency overrides both
 * the stored value and the enabling of one box.
 */
#include "gui/browse/OptionBoxes.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/widgets/Controls.h"

#include <QGridLayout>

namespace pianta {
namespace {

// The group as the window was drawn, in pixels at scale 1.
constexpr QSize kOptionCheck(48, 24);
constexpr QMargins kOptionsMargins(8, 9, 8, 7);
constexpr int kRowGap = 8;

// The constructor walks this list to connect and first fill the boxes. An id added here needs its
// case in box(), since the connecting loop uses the returned pointer unchecked.
constexpr SettingId kOptions[] = {SettingId::PreviewMode, SettingId::TranslateMode,
                                  SettingId::TransparencyMode, SettingId::ColourChangeMode};

} // namespace

OptionBoxes::OptionBoxes(Settings& settings, QGroupBox* group) : QObject(group), settings_(settings) {
    previewCheck_ = makeCheckBox(group, names::kPreviewCheck, "预览", kOptionCheck);
    translateCheck_ = makeCheckBox(group, names::kTranslateCheck, "翻译", kOptionCheck, kTicked);
    transparencyCheck_ = makeCheckBox(group, names::kTransparencyCheck, "透明", kOptionCheck);
    colourChangeCheck_ = makeCheckBox(group, names::kColourChangeCheck, "换色", kOptionCheck);
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(kOptionsMargins);
    layout->setVerticalSpacing(kRowGap);
    layout->addWidget(previewCheck_, 0, 0);
    layout->addWidget(translateCheck_, 0, 1, Qt::AlignRight);
    layout->addWidget(transparencyCheck_, 1, 0);
    layout->addWidget(colourChangeCheck_, 1, 1, Qt::AlignRight);

    // clicked, not toggled: the user's tick writes the setting, the setting's change ticks the box.
    for (SettingId id : kOptions) {
        QCheckBox* check = box(id);
        connect(check, &QCheckBox::clicked, this, [this, id, check] { write(id, check); });
    }
    // toggled also fires when show() alters the tick. The first show() calls below run before an
    // outside listener can connect, so the starting state has to be read with translationTicked().
    connect(translateCheck_, &QCheckBox::toggled, this, &OptionBoxes::translationToggled);
    connect(&settings_, &Settings::changed, this, &OptionBoxes::show);
    for (SettingId id : kOptions)
        show(id);
}

QCheckBox* OptionBoxes::box(SettingId id) const {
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

void OptionBoxes::write(SettingId id, QCheckBox* check) {
    if (const auto option = Setting<bool>::fromId(id))
        settings_.set(*option, check->isChecked(), this, [this](SaveResult saved) {
            if (!saved) emit notSaved(QString::fromStdString(settingsNotSavedMessage(saved.failure)));
        });
    // Where the file refused the write, the box shows what the file still holds.
    show(id);
}

void OptionBoxes::show(SettingId id) {
    QCheckBox* check = box(id);
    if (!check) return;
    // A stored true without translucency ticks the box here and the last line unticks it; the
    // setting stays true, as setChecked() sets off no write.
    if (const auto option = Setting<bool>::fromId(id)) check->setChecked(settings_.value(*option));
    // Where the window cannot be translucent the box shows what the window is: not translucent.
    if (check == transparencyCheck_ && !transparencyAvailable_) check->setChecked(false);
}

void OptionBoxes::setUsable(bool usable) {
    for (QCheckBox* check : {previewCheck_, translateCheck_, transparencyCheck_, colourChangeCheck_})
        check->setEnabled(usable);
    // The loop has just treated this box like the others; switching it off again lets setUsable()
    // and setTransparencyUnavailable() come in either order.
    if (!transparencyAvailable_) transparencyCheck_->setEnabled(false);
}

void OptionBoxes::setTransparencyUnavailable(const QString& why) {
    // Nothing sets this back to true, so later setting changes and setUsable(true) leave the box
    // off.
    transparencyAvailable_ = false;
    transparencyCheck_->setEnabled(false);
    transparencyCheck_->setChecked(false);
    transparencyCheck_->setToolTip(why);
    transparencyCheck_->setAccessibleDescription(why);
}

bool OptionBoxes::translationTicked() const {
    return translateCheck_->isChecked();
}

} // namespace pianta
