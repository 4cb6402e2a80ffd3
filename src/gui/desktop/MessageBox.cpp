#include "gui/desktop/MessageBox.h"

#include "gui/ControlNames.h"
#include "gui/desktop/Desktop.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace pianta {
namespace {

// What a window frame puts beside the title on one line: its icon, the minimise, maximise and close
// buttons and their padding (openbox, KWin and Mutter take 100 to 130 pixels at common sizes).
constexpr int kFrameChromeWidth = 140;
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";

int titleWidth(const QMessageBox& box, const QString& title) {
    QFont font = box.font(); // frames draw their titles in a bold face of about the desktop's size
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameChromeWidth;
}

} // namespace

QMessageBox* makeMessageBox(QWidget* parent, const Message& message) {
    auto* box = new QMessageBox(message.icon == MessageIcon::Information ? QMessageBox::Information
                                                                         : QMessageBox::NoIcon,
                                message.title, message.text, QMessageBox::Ok, parent);
    box->setObjectName(QString::fromUtf8(names::kMessageBox));
    // QMessageBox sizes itself by its text alone; a spacer across its grid keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth(*box, message.title), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

QMessageBox* makeQuestionBox(QWidget* parent, const Message& question) {
    QMessageBox* box = makeMessageBox(parent, question);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(QString::fromUtf8(kYes));
    box->button(QMessageBox::No)->setText(QString::fromUtf8(kNo));
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

} // namespace pianta
