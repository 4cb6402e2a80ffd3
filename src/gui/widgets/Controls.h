#pragma once
// Building a control: each control gets its name (gui/ControlNames.h: the objectName tests and the skin
// find it by) and, where the window was drawn with one, the least size it keeps. Layouts place it; a
// control of a designed size never shrinks below it and grows where its text needs more (another font,
// a larger font resolution).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <initializer_list>

namespace pianta {

// How a control starts: shown and enabled unless said otherwise; Ticked for checkboxes.
enum ControlState : unsigned { kShown = 0, kDisabled = 1, kHidden = 2, kTicked = 4 };

template <typename W> W* named(W* widget, const char* name, unsigned state = kShown) {
    widget->setObjectName(QString::fromUtf8(name));
    if (state & kDisabled) widget->setEnabled(false);
    if (state & kHidden) widget->setHidden(true);
    return widget;
}

// The widget keeps at least its designed size and takes no more than its content asks for.
template <typename W> W* sized(W* widget, QSize least) {
    widget->setMinimumSize(least);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return widget;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const char* title);
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QSize least,
                        unsigned state = kShown);
// A label drawn without its own background. Multi-line labels wrap inside their room.
QLabel* makeTransparentLabel(QWidget* parent, const char* name, const char* caption, unsigned state = kShown);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption, QSize least,
                        unsigned state = kShown);
QRadioButton* makeRadioButton(QWidget* parent, const char* name, const char* caption, QSize least,
                              bool selected);
// A drop-down list with its entries and no entry selected, announced by its label (LabelledComboBox).
QComboBox* makeComboBox(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                        QSize least, unsigned state = kShown);
QLineEdit* makeEditBox(QWidget* parent, const char* name, QSize least, unsigned state = kShown);
// A number box for whole numbers from minimum to maximum.
QSpinBox* makeSpinBox(QWidget* parent, const char* name, QSize least, int minimum, int maximum);
// A small button drawn from an image: the image at iconSize, the tip, and the name a screen reader
// says for it (the image alone says nothing).
QToolButton* makeImageButton(QWidget* parent, const char* name, const QIcon& image, QSize iconSize,
                             const char* spokenName, const char* tip, unsigned state = kShown);

} // namespace pianta
