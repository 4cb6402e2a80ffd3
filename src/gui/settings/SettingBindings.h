#pragma once
// Controls of the settings page that each show one setting as it is: shown as stored when the page
// opens, and on save written only where the control holds another value than the setting, so that a
// setting left as it is stays out of config.ini (a missing key reads as its default). A row of such a
// setting on a tab is its control in the form file and one bind() line.

#include "core/config/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace pianta {

class SettingBindings {
  public:
    explicit SettingBindings(const Settings& settings) : settings_(settings) {}

    // A number box takes the setting's range.
    void bind(QSpinBox* box, Setting<int> setting);
    void bind(QCheckBox* box, Setting<bool> setting);
    void bind(QLineEdit* edit, Setting<std::string> setting);
    // A drop-down whose entries are the setting's values in the order of their enum.
    template <typename E>
    requires std::is_enum_v<E>
    void bind(QComboBox* box, Setting<E> setting) {
        add(
            [box, setting](const Settings& settings) {
                box->setCurrentIndex(static_cast<int>(settings.value(setting)));
            },
            [box, setting](SettingChanges& changes, const Settings& settings) {
                setIfChanged(changes, settings, setting, static_cast<E>(std::max(0, box->currentIndex())));
            });
    }

    void showStored() const;
    // In the order the settings were bound.
    void addChanges(SettingChanges& changes) const;

  private:
    using Show = std::function<void(const Settings&)>;
    using Collect = std::function<void(SettingChanges&, const Settings&)>;
    void add(Show show, Collect collect);

    template <typename T>
    static void setIfChanged(SettingChanges& changes, const Settings& settings, Setting<T> setting,
                             const T& value) {
        if (value != settings.value(setting)) changes.set(setting, value);
    }

    const Settings& settings_;
    std::vector<std::pair<Show, Collect>> bindings_;
};

} // namespace pianta
