/*
 * Fills a modal form from a set of rules and reads the widgets back on request. The constructor
 * copies the values in; rules() and autoSend() build their answers from what the widgets hold at
 * that moment. The rules passed in are never written to, so the caller reads the result itself
 * once the dialog is accepted, and a cancel needs no undoing.
 */
#include "gui/watch/RulesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <utility>

namespace pianta {
namespace {

// The lowest qualities offered, in lines; 0: any.
constexpr std::array<std::pair<int, const char*>, 4> kLowestQualities{
    {{0, "不限"}, {720, "720P 及以上"}, {1080, "1080P 及以上"}, {2160, "2160P (4K)"}}};

// Wide enough for a few words and the whole of the hint, and for the title with the item's name.
constexpr int kFilterWidth = 280;

} // namespace

RulesDialog::RulesDialog(const QString& itemTitle, const WatchRules& rules, bool autoSend, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("订阅规则 — ") + itemTitle);
    setObjectName(QStringLiteral("对话框_订阅规则"));
    setAccessibleName(QStringLiteral("订阅规则"));
    filter_ = new QLineEdit(rules.filter, this);
    filter_->setObjectName(QStringLiteral("编辑框_订阅过滤词"));
    filter_->setAccessibleName(QStringLiteral("过滤词"));
    filter_->setPlaceholderText(QStringLiteral("全部词；-词 排除；\"词组\""));
    lowest_ = new QComboBox(this);
    lowest_->setObjectName(QStringLiteral("组合框_订阅最低清晰度"));
    lowest_->setAccessibleName(QStringLiteral("最低清晰度"));
    for (const auto& [lines, text] : kLowestQualities) {
        lowest_->addItem(QString::fromUtf8(text), lines);
        // Matches the exact number: 1080 selects the third entry. A number that is not in the
        // table, such as 480, leaves the first entry (0, no limit), which QComboBox selects by
        // itself when it gets its first item.
        if (lines == rules.lowestLines) lowest_->setCurrentIndex(lowest_->count() - 1);
    }
    noEarlyCopies_ = new QCheckBox(QStringLiteral("不要 TS/TC"), this);
    noEarlyCopies_->setObjectName(QStringLiteral("选择框_不要TS_TC"));
    noEarlyCopies_->setAccessibleName(QStringLiteral("不要 TS/TC"));
    // The box asks the opposite of the stored flag, so it is negated here and again in rules();
    // the two must change together.
    noEarlyCopies_->setChecked(!rules.earlyCopies);
    autoSend_ = new QCheckBox(QStringLiteral("自动推送到下载器"), this);
    autoSend_->setObjectName(QStringLiteral("选择框_自动推送到下载器"));
    autoSend_->setAccessibleName(QStringLiteral("自动推送到下载器"));
    autoSend_->setToolTip(QStringLiteral("新发布中符合规则的，检查后发送到设置中的下载器，每条只发送一次"));
    autoSend_->setChecked(autoSend);
    filter_->setMinimumWidth(kFilterWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("过滤词："), filter_);
    form->addRow(QStringLiteral("最低清晰度："), lowest_);
    form->addRow(noEarlyCopies_);
    form->addRow(autoSend_);
    form->addRow(buttons);
}

bool RulesDialog::autoSend() const {
    return autoSend_->isChecked();
}

// currentData() is the number stored with the entry, not its text. With " web " typed, the third
// entry chosen and the TS/TC box ticked, the result is {"web", 1080, false}.
WatchRules RulesDialog::rules() const {
    return {filter_->text().trimmed(), lowest_->currentData().toInt(), !noEarlyCopies_->isChecked()};
}

} // namespace pianta
