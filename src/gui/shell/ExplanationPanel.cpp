/*
 * Lays out a dark panel with an explanation, a note on the countdown and a close button, and joins
 * it to a countdown. Each step of the countdown rewrites the button's caption. A press on the
 * button and the end of the countdown are reported as two separate signals, and nothing connected
 * here hides the panel, so whoever shows it must act on both.
 */
#include "gui/shell/ExplanationPanel.h"

#include "gui/ControlNames.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Look.h"

#include <QVBoxLayout>

namespace pianta {
namespace {

constexpr const char* kExplanation = "   本程序只提供QZ7LB的视频资源，想看教育片的请绕道\r\n\r\n"
                                     "看片方法 ⑴右键使用磁力云播进行观看，不能保证都可以看\r\n\r\n"
                                     "           注：磁力云播只适合电影跟一集的电视剧      \r\n\r\n"
                                     "         ⑵下载种子或复制磁力链接至百度云离线观看    ";
constexpr const char* kCountdownNote = "↓5秒后自动关闭，也可以手动点击关闭↓";
// Used once the countdown steps; until then the button carries the spaced caption it is made with.
constexpr const char* kCloseCaption = "关闭";

// The panel as it was drawn, in pixels at scale 1; a larger font makes it larger.
constexpr QSize kLeastSize(400, 216);
constexpr QMargins kMargins(8, 20, 8, 9);
constexpr QSize kCloseButton(80, 24);

} // namespace

ExplanationPanel::ExplanationPanel(Clock& clock, std::chrono::milliseconds step, QWidget* parent)
    : QFrame(parent), countdown_(clock, step) {
    setObjectName(QString::fromUtf8(names::kExplanationPanel));
    setMinimumSize(kLeastSize);
    // Fixed means the layout's size hint is taken as it is, with the minimum size above as its
    // floor.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fillDark(this);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QLabel* text = makeTransparentLabel(this, names::kExplanationText, kExplanation);
    // Its lines are broken where the text breaks them; the panel is as wide as the longest.
    text->setWordWrap(false);
    QLabel* note = makeTransparentLabel(this, names::kExplanationCountdownNote, kCountdownNote);
    for (QLabel* label : {text, note})
        setTextColour(label, Qt::white);
    closeButton_ = makeButton(this, names::kExplanationCloseButton, "关 闭", kCloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargins);
    // With no spacing of the layout's own, the gaps are exactly the 8 and 9 pixels added below.
    layout->setSpacing(0);
    // The only item with a stretch: it takes spare height, which keeps the note and the button at
    // the bottom.
    layout->addWidget(text, 1);
    layout->addSpacing(8);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addSpacing(9);
    layout->addWidget(closeButton_, 0, Qt::AlignHCenter);

    connect(closeButton_, &QPushButton::clicked, this, &ExplanationPanel::closeClicked);
    // With 3 remaining, the button reads "关闭(3)".
    connect(&countdown_, &Countdown::stepped, this, [this](int remaining) {
        closeButton_->setText(QString::fromUtf8(kCloseCaption) + QStringLiteral("(%1)").arg(remaining));
    });
    connect(&countdown_, &Countdown::finished, this, &ExplanationPanel::countdownFinished);
}

} // namespace pianta
