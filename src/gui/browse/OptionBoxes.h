#pragma once
// The four option checkboxes of the navigation panel (预览, 翻译, 透明, 换色), two to a row in their group:
// a tick of the user's writes its setting at once, and the box shows its setting whenever that changes
// (where the file refused a write, what the file still holds).

#include "core/config/SettingKeys.h"

#include <QObject>

class QCheckBox;
class QGroupBox;

namespace pianta {

class Settings;

class OptionBoxes : public QObject {
    Q_OBJECT

  public:
    // Builds the boxes in group, which owns them; the boxes show their settings at once.
    OptionBoxes(Settings& settings, QGroupBox* group);

    // Whether the user may tick them (not on a first run, before the settings are saved).
    void setUsable(bool usable);
    // The 透明 box stays off and unticked where the window system cannot make windows translucent (the
    // stored setting stays as it is); why: its tip.
    void setTransparencyUnavailable(const QString& why);
    bool translationTicked() const;

  signals:
    void translationToggled(bool ticked);
    // A tick could not be saved; text says why.
    void notSaved(const QString& text);

  private:
    QCheckBox* box(SettingId id) const;
    void show(SettingId id);
    void write(SettingId id, QCheckBox* box);

    Settings& settings_;
    bool transparencyAvailable_ = true;
    QCheckBox* previewCheck_ = nullptr;
    QCheckBox* translateCheck_ = nullptr;
    QCheckBox* transparencyCheck_ = nullptr;
    QCheckBox* colourChangeCheck_ = nullptr;
};

} // namespace pianta
