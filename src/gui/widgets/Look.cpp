#include "gui/widgets/Look.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace pianta {
namespace {

// SimSun where it exists (Windows), then the CJK fonts common on other systems.
const QStringList kCjkFamilies = {"SimSun",
                                  "宋体",
                                  "NSimSun",
                                  "Noto Sans CJK SC",
                                  "Source Han Sans SC",
                                  "WenQuanYi Zen Hei",
                                  "WenQuanYi Micro Hei",
                                  "Droid Sans Fallback"};

constexpr int kBasePixels = 12;
constexpr int kListPixels = 16;

QFont cjkFont(int pixelSize) {
    QFont font;
    font.setFamilies(kCjkFamilies);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

QFont baseFont() {
    return cjkFont(kBasePixels);
}
QFont listFont() {
    return cjkFont(kListPixels);
}

void fillDark(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kDarkGrey);
    widget->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace pianta
