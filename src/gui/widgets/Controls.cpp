/*
 * Each function makes one control, passes it through named() for its object name and starting
 * state and, where it has a designed size, through sized(), then sets what is particular to its
 * kind. Both helpers return the widget they were given, which lets the calls nest. Texts are read
 * as UTF-8. The parent given owns the control, so callers need not delete it.
 */
#include "gui/widgets/Controls.h"

#include "gui/widgets/LabelledComboBox.h"

namespace pianta {

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const char* title) {
    return named(new QGroupBox(QString::fromUtf8(title), parent), name);
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QSize least, unsigned state) {
    return sized(named(new QPushButton(QString::fromUtf8(caption), parent), name, state), least);
}

QLabel* makeTransparentLabel(QWidget* parent, const char* name, const char* caption, unsigned state) {
    const QString text = QString::fromUtf8(caption);
    auto* label = named(new QLabel(text, parent), name, state);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only a caption with a line break wraps; a one-line caption is never broken.
    if (text.contains(QLatin1Char('\n'))) label->setWordWrap(true);
    return label;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption, QSize least, unsigned state) {
    auto* box = sized(named(new QCheckBox(QString::fromUtf8(caption), parent), name, state), least);
    // named() does not look at this flag, so it is handled here. Flags combine: kDisabled |
    // kTicked is 5 and gives a ticked box that cannot be changed.
    box->setChecked(state & kTicked);
    return box;
}

QRadioButton* makeRadioButton(QWidget* parent, const char* name, const char* caption, QSize least,
                              bool selected) {
    auto* radio = sized(named(new QRadioButton(QString::fromUtf8(caption), parent), name), least);
    // Radio buttons with the same parent exclude each other by default, so selecting one clears
    // the one selected before.
    radio->setChecked(selected);
    return radio;
}

QComboBox* makeComboBox(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                        QSize least, unsigned state) {
    auto* box = sized(named(new LabelledComboBox(parent), name, state), least);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    // Must follow the loop: QComboBox selects the first entry by itself when it is added to an
    // empty box.
    box->setCurrentIndex(-1);
    return box;
}

QLineEdit* makeEditBox(QWidget* parent, const char* name, QSize least, unsigned state) {
    auto* edit = sized(named(new QLineEdit(parent), name, state), least);
    // An edit box asks for room for many characters; it keeps its designed width and scrolls instead.
    edit->setMaximumWidth(least.width());
    return edit;
}

QSpinBox* makeSpinBox(QWidget* parent, const char* name, QSize least, int minimum, int maximum) {
    auto* box = sized(named(new QSpinBox(parent), name), least);
    // The value starts at 0 and is moved into the range: 5 to 60 starts at 5.
    box->setRange(minimum, maximum);
    return box;
}

QToolButton* makeImageButton(QWidget* parent, const char* name, const QIcon& image, QSize iconSize,
                             const char* spokenName, const char* tip, unsigned state) {
    // The image size is also the least size of the button.
    auto* button = sized(named(new QToolButton(parent), name, state), iconSize);
    button->setIcon(image);
    button->setIconSize(iconSize);
    button->setAutoRaise(true);
    button->setAccessibleName(QString::fromUtf8(spokenName));
    // An empty tip means no tooltip. The first character is read, so the pointer must not be null.
    if (*tip) button->setToolTip(QString::fromUtf8(tip));
    return button;
}

} // namespace pianta
