/*
 * Gives a combo box its own description for screen readers: its name without the label's colon,
 * the current entry as its value, and the list of entries as its one child. The first box
 * constructed registers a factory with QAccessible; Qt calls it when a description is needed, and
 * it wraps the box. The wrapper stores no texts, so each answer reflects the box as it is then.
 */
#include "gui/widgets/LabelledComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace pianta {
namespace {

class LabelledComboBoxAccessible : public QAccessibleWidget {
  public:
    explicit LabelledComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        // The accessible name, else the label's text.
        QString name = QAccessibleWidget::text(t).trimmed();
        // Takes off colons of both widths, however many: "分类：" becomes "分类". If nothing is left,
        // the current entry serves as the name.
        while (name.endsWith(u'：') || name.endsWith(u':'))
            name.chop(1);
        return name.isEmpty() ? box()->currentText() : name.trimmed();
    }
    // The list of entries, as Qt's own drop-down gives it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int at) const override {
        return at == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    // Must agree with child(): the view is number 0, and anything else, null included, is -1.
    int indexOfChild(const QAccessibleInterface* part) const override {
        return part && part->object() == box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    // Both actions toggle the list, opening it when closed and closing it when open; other names
    // go to the base class.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Returning null tells Qt that this factory has no answer, and it goes on looking elsewhere.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    // Asked once for each class a widget is, the most derived first.
    if (className != QLatin1String(LabelledComboBox::staticMetaObject.className())) return nullptr;
    auto* box = qobject_cast<LabelledComboBox*>(object);
    return box ? new LabelledComboBoxAccessible(box) : nullptr;
}

} // namespace

LabelledComboBox::LabelledComboBox(QWidget* parent) : QComboBox(parent) {
    // A static local is initialised once, so further boxes do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&makeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace pianta
