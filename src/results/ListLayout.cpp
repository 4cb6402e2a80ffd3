/*
 * Supplies the column tables and fonts of the result lists. The tables are built on first use and
 * shared by reference afterwards. Their entries must stay in the order of DefaultColumn and
 * NormalColumn, whose values serve as column indexes.
 */
#include "results/ListLayout.h"

#include <QStringList>

namespace pianta {
namespace {

// SimSun where it exists (Windows), then the CJK fonts common on other systems.
const QStringList kCjkFamilies = {"SimSun",          "宋体",           "NSimSun",         "Noto Sans CJK SC",
                                  "Source Han Sans SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback"};

QFont CjkFont(int pixelSize) {
    QFont font;
    font.setFamilies(kCjkFamilies);
    // A size in pixels keeps the text height independent of the screen's DPI setting, unlike a
    // point size.
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

const std::vector<ListColumn>& DefaultListColumns() {
    static const std::vector<ListColumn> columns = {
        {"序", 30, Qt::AlignLeft},       {"发布时间", 0, Qt::AlignLeft},  {"年份", 45, Qt::AlignLeft},
        {"影视名称", 270, Qt::AlignLeft}, {"清晰度", 85, Qt::AlignLeft},   {"音轨.字幕", 155, Qt::AlignLeft},
        {"大小", 68, Qt::AlignRight},     {"资源链接", 0, Qt::AlignLeft},
    };
    return columns;
}

const std::vector<ListColumn>& NormalListColumns() {
    // The single info column is as wide as the four it stands for in the default list: 45 + 270 +
    // 85 + 155 = 555.
    static const std::vector<ListColumn> columns = {
        {"序", 30, Qt::AlignLeft},         {"发布时间", 0, Qt::AlignLeft}, {"资源信息", 555, Qt::AlignLeft},
        {"大小", 68, Qt::AlignRight},       {"资源链接", 0, Qt::AlignLeft},
    };
    return columns;
}

QFont ListFont() { return CjkFont(16); }
QFont BaseFont() { return CjkFont(12); }

} // namespace pianta
