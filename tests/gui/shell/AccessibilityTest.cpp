// The program as a screen reader and a keyboard user meet it: every control a person can act on has a
// name a screen reader can say, the lists give their cells, and every control that takes the focus
// shows it.

#include "support/Browsing.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pianta::test {
namespace {

// What a person acts on: buttons of every kind, boxes, edit fields, lists and tabs. The parts Qt builds
// inside a control (a drop-down list's popup, an edit field inside a box or a number box, an edit
// field's clear button, scroll bars, a list's column headings) speak through their control.
bool actionable(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QScrollBar*>(up) || qobject_cast<QLineEdit*>(up) ||
            qobject_cast<QAbstractSpinBox*>(up))
            return false;
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QHeaderView*>(widget)) return false;
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
           qobject_cast<QTabBar*>(widget) || widget->focusPolicy() != Qt::NoFocus;
}

std::vector<QWidget*> actionableIn(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (actionable(widget)) found.push_back(widget);
    return found;
}

QString spokenName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

TEST(AccessibilityTest, EveryControlOfTheMainWindowAndTheSettingsPageHasAName) {
    ProgramHarness app;
    ASSERT_TRUE(app.waitForStartup());
    app.click(names::kSettingsButton); // the settings page shown as well
    const std::vector<QWidget*> controls = actionableIn(&app.window());
    ASSERT_GT(controls.size(), 20u);
    for (QWidget* control : controls)
        EXPECT_FALSE(spokenName(control).isEmpty())
            << control->metaObject()->className() << " " << control->objectName().toStdString();
}

TEST(AccessibilityTest, TheListsGiveTheirCellsToAScreenReader) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ReleaseModel& model = browsing.model();
    ASSERT_GT(model.rowCount(), 0);
    QTreeView* list = browsing.defaultList();
    ASSERT_TRUE(list->isVisible());
    list->grab(); // painted once, as on the screen: a tree lays out its rows when it first paints
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), model.rowCount());
    EXPECT_EQ(table->columnCount(), model.columnCount());
    for (int row : {0, model.rowCount() - 1}) {
        for (int column = 0; column < model.columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), model.index(row, column).data().toString())
                << row << "," << column;
        }
        // The column's heading is said with the cell.
        EXPECT_FALSE(table->columnDescription(0).isEmpty());
    }
}

// The publication time and the link are columns the list hides: their headings and cells say so, and
// no other does. The numbering of the cells is Qt's: a heading row first.
TEST(AccessibilityTest, TheListsReportTheColumnsTheyHideAsHidden) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    list->grab();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface* table = face->tableInterface();
    ASSERT_NE(table, nullptr);
    const int columns = table->columnCount();
    ASSERT_EQ(face->childCount(), (table->rowCount() + 1) * columns);
    for (int column = 0; column < columns; ++column) {
        SCOPED_TRACE(table->columnDescription(column).toStdString());
        QAccessibleInterface* heading = face->child(column);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(heading->text(QAccessible::Name), table->columnDescription(column));
        EXPECT_EQ(heading->state().invisible, list->isColumnHidden(column));
        QAccessibleInterface* cell = table->cellAt(0, column);
        EXPECT_EQ(cell->state().invisible, list->isColumnHidden(column));
        EXPECT_EQ(face->indexOfChild(cell), columns + column);
        EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0), heading);
    }
    EXPECT_TRUE(face->child(static_cast<int>(SplitColumn::Published))->state().invisible);
    EXPECT_TRUE(face->child(static_cast<int>(SplitColumn::Link))->state().invisible);
    // The current row is the focus child.
    list->setCurrentIndex(list->model()->index(3, static_cast<int>(SplitColumn::Title)));
    EXPECT_EQ(face->focusChild(), table->cellAt(3, static_cast<int>(SplitColumn::Title)));
    // The next page's cells are its own.
    browsing.click(names::kNextPageButton);
    const int title = static_cast<int>(SplitColumn::Title);
    EXPECT_EQ(table->cellAt(0, title)->text(QAccessible::Name),
              list->model()->index(0, title).data().toString());
}

// A drop-down is said by its label, its entry as its value; the page number says what it is; the
// buttons that scroll the settings page's tabs are named in Chinese.
TEST(AccessibilityTest, BoxesAreSaidByTheirLabelsAndThePageNumberAsAPage) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ProgramHarness& app = browsing.app();
    EXPECT_EQ(spokenName(app.find<QWidget>(names::kCurrentPageLabel)), QStringLiteral("第 1 页"));
    browsing.click(names::kNextPageButton);
    EXPECT_EQ(spokenName(app.find<QWidget>(names::kCurrentPageLabel)), QStringLiteral("第 2 页"));

    app.click(names::kSettingsButton);
    const struct {
        const char* box;
        const char* name;
    } boxes[] = {
        {names::kMainActionBox, "回车双击"},  {names::kColourBox, "字体颜色"},
        {names::kDisplayModeBox, "显示模式"}, {names::kEndpointBox, "云播接口"},
        {names::kCategoryBox, "分类列表"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        auto* box = app.find<QComboBox>(b.box);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(b.name));
        EXPECT_EQ(face->text(QAccessible::Value), box->currentText());
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
    }
    std::set<QString> scrollButtons;
    for (auto* button : app.find<QTabWidget>(names::kSettingsPage)->tabBar()->findChildren<QToolButton*>())
        scrollButtons.insert(spokenName(button));
    EXPECT_EQ(scrollButtons,
              (std::set<QString>{QStringLiteral("向左滚动选项卡"), QStringLiteral("向右滚动选项卡")}));
}

// Every control that can take the focus looks different with it: the skin must not hide the focus. With
// the settings page open, and with the lists on show.
TEST(AccessibilityTest, EveryFocusableControlShowsItsFocus) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2); // rows in the lists, the paging buttons usable
    ProgramHarness& app = browsing.app();
    QWidget& window = app.window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCursor::setPos(window.geometry().bottomRight() + QPoint(50, 50)); // no control under the pointer
    std::set<std::string> checked;
    const auto checkShown = [&] {
        for (QWidget* control : actionableIn(&window)) {
            if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
            window.setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            const QImage without = control->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }, 2000));
            EXPECT_NE(control->grab().toImage(), without) << "no sign of the focus";
            checked.insert(control->objectName().toStdString());
        }
    };
    checkShown();
    app.click(names::kSettingsButton);
    checkShown();
    for (const char* name : {names::kSplitList, names::kSearchEdit, names::kNextPageButton,
                             names::kPreviewCheck, names::kSettingsButton, names::kSaveButton,
                             names::kEdgeHideCheck, names::kBrowserRadio, names::kCloseSettingsButton})
        EXPECT_TRUE(checked.contains(name)) << name << " was not on show";
}

} // namespace
} // namespace pianta::test
