/*
 * Keeps a pair of closures for each bound control: one loads the stored setting into it, the other
 * collects its value if that differs. The bind() overloads make the pairs, and showStored() and
 * addChanges() run them over the same settings.
 */
#include "gui/settings/SettingBindings.h"

#include <utility>

namespace pianta {

void SettingBindings::bind(QSpinBox* box, Setting<int> setting) {
    // The range comes before any value, since setValue() clamps: a box at Qt's default range of 0
    // to 99 would show a stored 200 as 99.
    box->setRange(settingKeyOf(setting).minimum, settingKeyOf(setting).maximum);
    // The closures hold the bare pointer, so the control must live as long as the bindings are
    // run.
    add([box, setting](const Settings& settings) { box->setValue(settings.value(setting)); },
        [box, setting](SettingChanges& changes, const Settings& settings) {
            setIfChanged(changes, settings, setting, box->value());
        });
}

void SettingBindings::bind(QCheckBox* box, Setting<bool> setting) {
    add([box, setting](const Settings& settings) { box->setChecked(settings.value(setting)); },
        [box, setting](SettingChanges& changes, const Settings& settings) {
            setIfChanged(changes, settings, setting, box->isChecked());
        });
}

void SettingBindings::bind(QLineEdit* edit, Setting<std::string> setting) {
    add([edit, setting](
            const Settings& settings) { edit->setText(QString::fromStdString(settings.value(setting))); },
        [edit, setting](SettingChanges& changes, const Settings& settings) {
            setIfChanged(changes, settings, setting, edit->text().toStdString());
        });
}

void SettingBindings::add(Show show, Collect collect) {
    bindings_.emplace_back(std::move(show), std::move(collect));
}

void SettingBindings::showStored() const {
    for (const auto& [show, collect] : bindings_)
        show(settings_);
}

// Stores nothing: it only adds to changes, which the caller has to apply.
void SettingBindings::addChanges(SettingChanges& changes) const {
    for (const auto& [show, collect] : bindings_)
        collect(changes, settings_);
}

} // namespace pianta
