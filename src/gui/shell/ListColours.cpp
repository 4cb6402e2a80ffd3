/*
 * Keeps the result lists' text colour in step with two settings: applied once at construction,
 * then worked out afresh whenever either changes.
 */
#include "gui/shell/ListColours.h"

#include "core/config/ListTextColour.h"
#include "core/config/Settings.h"
#include "gui/results/ResultArea.h"

namespace pianta {

ListColours::ListColours(Settings& settings, ResultArea& lists, QObject* parent)
    : QObject(parent), settings_(settings), lists_(lists) {
    connect(&settings_, &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::ColourChangeMode || id == SettingId::TextColour) apply();
    });
    apply();
}

void ListColours::apply() {
    // While the mode is off the stored colour is not read, so changing it just sets the plain
    // colour again.
    if (!settings_.value(setting::ColourChangeMode)) return lists_.setTextColour(kPlainListText);
    const Rgb shade = listTextShade(settings_.value(setting::TextColour));
    lists_.setTextColour(QColor(shade.red, shade.green, shade.blue));
}

} // namespace pianta
