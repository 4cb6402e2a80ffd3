/*
 * Two stored settings drive the opacity of two windows: the constructor applies them once, and a
 * later change of either runs apply() again.
 */
#include "gui/shell/WindowOpacity.h"

#include "core/config/Settings.h"
#include "gui/preview/PreviewWindow.h"

namespace pianta {

WindowOpacity::WindowOpacity(Settings& settings, QWidget& main, PreviewWindow& preview, bool available,
                             QObject* parent)
    : QObject(parent), settings_(settings), main_(main), preview_(preview), available_(available) {
    connect(&settings_, &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::TransparencyMode || id == SettingId::Opacity) apply();
    });
    apply();
}

void WindowOpacity::apply() {
    if (!available_) return;
    const bool on = settings_.value(setting::TransparencyMode);
    // Qt takes a fraction up to 1.0; with the mode off this is exactly 1, which also undoes an
    // earlier level.
    const qreal level =
        static_cast<qreal>(on ? settings_.value(setting::Opacity) : kMaxOpacity) / kMaxOpacity;
    main_.setWindowOpacity(level);
    if (preview_.isOpen()) preview_.setWindowOpacity(level);
}

} // namespace pianta
