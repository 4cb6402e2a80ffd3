#pragma once
// Edits a followed item's rules: the filter words (as the list's filter box takes them), the lowest
// quality, and whether early copies (TS, TC, CAM) count.

#include "core/watch/WatchRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pianta {

class RulesDialog : public QDialog {
    Q_OBJECT

  public:
    RulesDialog(const QString& itemTitle, const WatchRules& rules, QWidget* parent);
    WatchRules rules() const;

  private:
    QLineEdit* filter_ = nullptr;
    QComboBox* lowest_ = nullptr;
    QCheckBox* noEarlyCopies_ = nullptr;
};

} // namespace pianta
