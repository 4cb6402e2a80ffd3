#include "gui/shell/ExplanationPanel.h"

#include "gui/ControlNames.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Look.h"

namespace pianta {
namespace {

constexpr const char* kExplanation = "   本程序只提供QZ7LB的视频资源，想看教育片的请绕道\r\n\r\n"
                                     "看片方法 ⑴右键使用磁力云播进行观看，不能保证都可以看\r\n\r\n"
                                     "           注：磁力云播只适合电影跟一集的电视剧      \r\n\r\n"
                                     "         ⑵下载种子或复制磁力链接至百度云离线观看    ";
constexpr const char* kCountdownNote = "↓5秒后自动关闭，也可以手动点击关闭↓";
constexpr const char* kCloseCaption = "关闭";

} // namespace

ExplanationPanel::ExplanationPanel(std::chrono::milliseconds step, QWidget* parent)
    : QFrame(parent), countdown_(step) {
    setObjectName(QString::fromUtf8(names::kExplanationPanel));
    setGeometry(kArea);
    fillDark(this);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QLabel* text = makeTransparentLabel(this, names::kExplanationText, {8, 20, 384, 122}, kExplanation);
    QLabel* note =
        makeTransparentLabel(this, names::kExplanationCountdownNote, {84, 152, 232, 22}, kCountdownNote);
    for (QLabel* label : {text, note})
        setTextColour(label, Qt::white);
    closeButton_ = makeButton(this, names::kExplanationCloseButton, {160, 183, 80, 24}, "关 闭");

    connect(closeButton_, &QPushButton::clicked, this, &ExplanationPanel::closeClicked);
    connect(&countdown_, &Countdown::stepped, this, [this](int remaining) {
        closeButton_->setText(QString::fromUtf8(kCloseCaption) + QStringLiteral("(%1)").arg(remaining));
    });
    connect(&countdown_, &Countdown::finished, this, &ExplanationPanel::countdownFinished);
}

} // namespace pianta
