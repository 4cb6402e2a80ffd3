#pragma once
// Edits a followed item's rules: the filter words (as the list's filter box takes them), the lowest
// quality, whether early copies (TS, TC, CAM) count, and whether new releases go to the download client.

#include "core/watch/WatchRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pianta {

class RulesDialog : public QDialog {
    Q_OBJECT

  public:
    RulesDialog(const QString& itemTitle, const WatchRules& rules, bool autoSend, QWidget* parent);
    WatchRules rules() const;
    bool autoSend() const;

  private:
    QLineEdit* filter_ = nullptr;
    QComboBox* lowest_ = nullptr;
    QCheckBox* noEarlyCopies_ = nullptr;
    QCheckBox* autoSend_ = nullptr;
};

} // namespace pianta
