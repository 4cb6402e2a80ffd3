#pragma once
// A drop-down list that a screen reader announces by its label. Qt's own drop-down gives, on Linux,
// its current entry as its name and leaves the label to a relation, so that a reader says "磁力链接"
// where the box is "回车双击". This one is named by its accessible name or, without one, by the label
// whose buddy it is (its colon dropped), and gives its entry as its value.

#include <QComboBox>

namespace pianta {

class LabelledComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit LabelledComboBox(QWidget* parent = nullptr);
};

} // namespace pianta
