#include "gui/settings/ForumLogo.h"

namespace pianta {
namespace {

// The logo keeps the proportions of its picture (560 x 260) and shrinks to what the page leaves.
constexpr QSize kLogo(408, 192);
constexpr QSize kLeastLogo(120, 56);

} // namespace

ForumLogo::ForumLogo(QWidget* parent) : PictureBox(kLogo, kLeastLogo, parent) {
    setAccessibleName(QStringLiteral("论坛标志"));
}

} // namespace pianta
