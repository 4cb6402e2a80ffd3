#pragma once
// Building a control at its place: each control gets its name (the objectName tests and the skin find
// it by) and its geometry relative to its parent, as the window's layout gives them.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <initializer_list>

namespace pianta {

// How a control starts: shown and enabled unless said otherwise; Ticked for checkboxes.
enum ControlState : unsigned { kShown = 0, kDisabled = 1, kHidden = 2, kTicked = 4 };

template <typename W> W* place(W* widget, const char* name, QRect geometry, unsigned state = kShown) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(geometry);
    if (state & kDisabled) widget->setEnabled(false);
    if (state & kHidden) widget->setHidden(true);
    return widget;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, QRect geometry, const char* title);
QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const char* caption,
                        unsigned state = kShown);
// A label drawn without its own background. Single-line labels grow to their text where it is wider,
// so that no caption is cut off in fonts a little wider than the one the layout was drawn with;
// multi-line labels wrap inside their box, as a Windows static text does.
QLabel* makeTransparentLabel(QWidget* parent, const char* name, QRect geometry, const char* caption,
                             unsigned state = kShown);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, QRect geometry, const char* caption,
                        unsigned state = kShown);
QRadioButton* makeRadioButton(QWidget* parent, const char* name, QRect geometry, const char* caption,
                              bool selected);
// A drop-down list with its entries and no entry selected.
QComboBox* makeComboBox(QWidget* parent, const char* name, QRect geometry,
                        std::initializer_list<const char*> items, unsigned state = kShown);
QLineEdit* makeEditBox(QWidget* parent, const char* name, QRect geometry, unsigned state = kShown);
// A small button drawn from an image, with its tip.
QToolButton* makeImageButton(QWidget* parent, const char* name, QRect geometry, const QIcon& image,
                             const char* tip, unsigned state = kShown);

} // namespace pianta
