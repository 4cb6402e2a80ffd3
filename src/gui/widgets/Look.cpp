#include "gui/widgets/Look.h"

#include <QFontDatabase>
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

// In points, so that the text follows the screen's font resolution (QT_FONT_DPI, the desktop's
// setting): 9 points are SimSun's 12 pixels at the usual 96 dots per inch.
constexpr qreal kBasePoints = 9;
// The lists' text is a third larger than the rest: 16 pixels beside 12.
constexpr qreal kListScale = 16.0 / 12.0;

} // namespace

QFont baseFont() {
    QFont font;
    font.setFamilies(kCjkFamilies);
    font.setPointSizeF(kBasePoints);
    font.setWeight(QFont::Normal);
    return font;
}

bool ensureCjkFont(const QString& fontFile) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : kCjkFamilies)
        if (installed.contains(family, Qt::CaseInsensitive)) return true;
    const int added = QFontDatabase::addApplicationFont(fontFile);
    if (added < 0) return false;
    for (const QString& family : QFontDatabase::applicationFontFamilies(added))
        if (kCjkFamilies.contains(family, Qt::CaseInsensitive)) return true;
    return false;
}

QFont listFont(const QFont& base) {
    QFont font = base;
    if (base.pixelSize() > 0)
        font.setPixelSize(qRound(base.pixelSize() * kListScale));
    else
        font.setPointSizeF(base.pointSizeF() * kListScale);
    return font;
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
