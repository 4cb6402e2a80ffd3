/*
 * Lays out one sunken QLabel per entry of the given table and keeps the pointers in an array.
 * Every accessor goes through Label, so a number out of range, or a pane the table did not fill,
 * reads as an empty string and ignores writes. The labels are children of the frame, which deletes
 * them.
 */
#pragma once
// The status bar: twelve fixed-width panes side by side, numbered from 0.

#include <QFrame>
#include <QLabel>
#include <QString>

#include <array>
#include <span>

namespace pianta {

class StatusPanes : public QFrame {
public:
    struct Pane {
        int width;
        const char* text;
        const char* tip;
    };
    static constexpr int kCount = 12;

    StatusPanes(QWidget* parent, std::span<const Pane> panes) : QFrame(parent) {
        int x = 0;
        for (std::size_t i = 0; i < panes.size() && i < labels_.size(); ++i) {
            auto* label = new QLabel(QString::fromUtf8(panes[i].text), this);
            label->setObjectName(QStringLiteral("状态条1_%1").arg(i));
            label->setGeometry(x, 0, panes[i].width, 20);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setIndent(2);
            // tip is dereferenced here, so it must not be null; "" means no tooltip.
            if (*panes[i].tip) label->setToolTip(QString::fromUtf8(panes[i].tip));
            labels_[i] = label;
            // Widths 100, 50 and 80 give left edges 0, 100 and 150.
            x += panes[i].width;
        }
    }

    QString Text(int pane) const { return Label(pane) ? Label(pane)->text() : QString(); }
    void SetText(int pane, const QString& text) {
        if (QLabel* label = Label(pane)) label->setText(text);
    }
    QString Tip(int pane) const { return Label(pane) ? Label(pane)->toolTip() : QString(); }
    void SetTip(int pane, const QString& tip) {
        if (QLabel* label = Label(pane)) label->setToolTip(tip);
    }

private:
    QLabel* Label(int pane) const { return pane >= 0 && pane < kCount ? labels_[static_cast<std::size_t>(pane)] : nullptr; }
    std::array<QLabel*, kCount> labels_{};
};

} // namespace pianta
