#include "gui/settings/MessageLine.h"

namespace pianta {
namespace {

// Two lines of the page's text, at scale 1.
constexpr int kTwoLinesHigh = 48;

} // namespace

MessageLine::MessageLine(QWidget* parent) : QLabel(parent) {
    hide();
    setFixedHeight(kTwoLinesHigh);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(true);
    // As wide as the form leaves it, never wider for a long text; its room stays while it is hidden.
    QSizePolicy room = sizePolicy();
    room.setHorizontalPolicy(QSizePolicy::Ignored);
    room.setRetainSizeWhenHidden(true);
    setSizePolicy(room);
}

void MessageLine::tell(const QString& text) {
    setText(text);
    setToolTip(text);
    show();
}

} // namespace pianta
