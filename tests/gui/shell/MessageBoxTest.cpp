// The message boxes the program shows, as a user sees them: legible and wide enough for their title.

#include "support/Browsing.h"

#include "gui/desktop/MessageBox.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace pianta::test {
namespace {

// WCAG 2 relative luminance of an sRGB colour.
double luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QRgb mostCommonColour(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The contrast of the text in image against its background: the background is its most common colour,
// the text's own colour is the one farthest from it (the heart of a stroke, past the smoothed edges).
double textContrast(const QImage& image) {
    const QRgb background = mostCommonColour(image);
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrast(background, image.pixel(x, y)));
    return best;
}

// WCAG AA for normal text.
constexpr double kLegibleContrast = 4.5;
// The least a window frame puts beside its title: an icon and three buttons of about 24 pixels.
constexpr int kLeastFrameChrome = 100;

TEST(MessageBoxTest, TheBoxesTheProgramShowsAreLegibleAndShowTheirWholeTitle) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    browsing.search(QString());                // "请输入关键字再点击搜索"
    browsing.search(QStringLiteral("zzqqxx")); // "没有相关内容", the narrowest text
    RecordingDesktop& desktop = browsing.desktop();
    ASSERT_EQ(desktop.messages.size(), 2u);

    for (std::size_t i = 0; i < desktop.messages.size(); ++i) {
        const RecordingDesktop::Shown& shown = desktop.messages[i];
        SCOPED_TRACE(shown.text);
        ASSERT_TRUE(desktop.messageParents[i]);
        const Message message{QString::fromStdString(shown.title), QString::fromStdString(shown.text),
                              shown.icon};
        std::unique_ptr<QMessageBox> box(makeMessageBox(desktop.messageParents[i], message));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));

        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QImage text = box->grab(label->geometry()).toImage();
        EXPECT_GE(textContrast(text), kLegibleContrast);
        // The box is of one piece with its text: no light box behind dark-skinned text or the reverse.
        EXPECT_EQ(mostCommonColour(box->grab().toImage()), mostCommonColour(text));

        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_GE(textContrast(ok->grab().toImage()), kLegibleContrast);

        QFont titleFont = box->font();
        titleFont.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(titleFont).horizontalAdvance(message.title) + kLeastFrameChrome);
    }
}

TEST(MessageBoxTest, AQuestionOffersYesAndNoAndNoIsTheSafeAnswer) {
    QWidget parent;
    const Message question{QStringLiteral("提示"), QStringLiteral("继续吗？"), MessageIcon::Information};
    std::unique_ptr<QMessageBox> box(makeQuestionBox(&parent, question));
    ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
    ASSERT_NE(box->button(QMessageBox::No), nullptr);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("是"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("否"));
    EXPECT_EQ(box->button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->text(), question.text);
}

} // namespace
} // namespace pianta::test
