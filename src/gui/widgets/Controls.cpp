#include "gui/widgets/Controls.h"

namespace pianta {

QGroupBox* makeGroupBox(QWidget* parent, const char* name, QRect geometry, const char* title) {
    return place(new QGroupBox(QString::fromUtf8(title), parent), name, geometry);
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const char* caption,
                        unsigned state) {
    return place(new QPushButton(QString::fromUtf8(caption), parent), name, geometry, state);
}

QLabel* makeTransparentLabel(QWidget* parent, const char* name, QRect geometry, const char* caption,
                             unsigned state) {
    const QString text = QString::fromUtf8(caption);
    auto* label = place(new QLabel(text, parent), name, geometry, state);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (text.contains(QLatin1Char('\n')))
        label->setWordWrap(true);
    else if (label->sizeHint().width() > geometry.width())
        label->resize(label->sizeHint().width(), geometry.height());
    return label;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, QRect geometry, const char* caption,
                        unsigned state) {
    auto* box = place(new QCheckBox(QString::fromUtf8(caption), parent), name, geometry, state);
    box->setChecked(state & kTicked);
    return box;
}

QRadioButton* makeRadioButton(QWidget* parent, const char* name, QRect geometry, const char* caption,
                              bool selected) {
    auto* radio = place(new QRadioButton(QString::fromUtf8(caption), parent), name, geometry);
    radio->setChecked(selected);
    return radio;
}

QComboBox* makeComboBox(QWidget* parent, const char* name, QRect geometry,
                        std::initializer_list<const char*> items, unsigned state) {
    auto* box = place(new QComboBox(parent), name, geometry, state);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(-1);
    return box;
}

QLineEdit* makeEditBox(QWidget* parent, const char* name, QRect geometry, unsigned state) {
    return place(new QLineEdit(parent), name, geometry, state);
}

QToolButton* makeImageButton(QWidget* parent, const char* name, QRect geometry, const QIcon& image,
                             const char* tip, unsigned state) {
    auto* button = place(new QToolButton(parent), name, geometry, state);
    button->setIcon(image);
    button->setIconSize(geometry.size());
    button->setAutoRaise(true);
    if (*tip) button->setToolTip(QString::fromUtf8(tip));
    return button;
}

} // namespace pianta
