/*
 * Groups raw pointers to the window's widgets, menus and timer, so that code holding one reference
 * can reach them all. The pointers start null and are filled by the MainWindow constructor, so
 * they may be used only after it has run. They own nothing: Qt parents delete the controls along
 * with the main window, except for the preview window, which has no parent and is deleted in the
 * MainWindow destructor.
 */
#pragma once
// Handles to every named control of the main window. The main window builds them (MainWindow.cpp);
// each subsystem connects the handlers of its own controls. Every control also carries its name as
// its objectName.

#include "app/PictureBox.h"
#include "app/PreviewWindow.h"
#include "app/StatusPanes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

namespace pianta {

// Status-bar panes written at run time.
enum StatusPane { kPaneLoadState = 1, kPaneElapsed = 3, kPaneReleases = 5, kPanePages = 7 };

struct MainControls {
    QWidget* 主窗口 = nullptr;
    StatusPanes* 状态条1 = nullptr;
    QGroupBox* 分组框_主界面 = nullptr;
    QTreeWidget* 超级列表框_默认 = nullptr;
    // Built on the same rectangle as the list above and the tab widget below. This list and the
    // tab widget start hidden, so the window opens on the default list.
    QTreeWidget* 超级列表框_普通 = nullptr;

    // Settings panel
    QTabWidget* 选择夹 = nullptr;
    QLabel* 透明标签_透明度设置 = nullptr;
    QLineEdit* 编辑框_透明度 = nullptr;
    QLabel* 透明标签_字体颜色 = nullptr;
    QComboBox* 组合框_颜色选择 = nullptr;
    QLabel* 透明标签_超级列表框模式 = nullptr;
    QComboBox* 组合框_显示模式 = nullptr;
    QToolButton* 超级按钮1 = nullptr;
    QLabel* 透明标签_云播接口 = nullptr;
    QComboBox* 组合框_云播接口 = nullptr;
    QToolButton* 超级按钮3 = nullptr;
    QCheckBox* 选择框_贴边隐藏 = nullptr;
    QToolButton* 超级按钮4 = nullptr;
    QLineEdit* 编辑框_云播接口 = nullptr;
    QToolButton* 超级按钮2 = nullptr;
    QLabel* 透明标签_新窗口打开 = nullptr;
    QRadioButton* 单选框_浏览器 = nullptr;
    QRadioButton* 单选框_复制 = nullptr;
    QToolButton* 超级按钮5 = nullptr;
    QLabel* 透明标签_错误提示 = nullptr;
    QPushButton* 按钮_保存设置 = nullptr;
    QPushButton* 按钮_创建快捷方式 = nullptr;
    QToolButton* 超级按钮_关闭设置 = nullptr;
    PictureBox* 图片框_logo1 = nullptr;
    QLabel* 透明标签_资源网站 = nullptr;
    QLabel* 透明标签_使用说明 = nullptr;
    QLabel* 透明标签1 = nullptr;
    QToolButton* 超级按钮_关闭设置1 = nullptr;
    PictureBox* 图片框_logo = nullptr;

    // Start-up explanation panel
    QFrame* 外形框_说明 = nullptr;
    QLabel* 透明标签_说明 = nullptr;
    QLabel* 透明标签_倒计时说明 = nullptr;
    QPushButton* 按钮_关闭说明 = nullptr;

    // Navigation panel
    QGroupBox* 分组框2 = nullptr;
    QComboBox* 组合框_分类 = nullptr;
    // Lies exactly over the combo box above and starts hidden; showing it covers the combo box.
    QLabel* 标签_分类限时 = nullptr;
    QGroupBox* 分组框1 = nullptr;
    QLineEdit* 编辑框_搜索 = nullptr;
    QPushButton* 按钮_搜索 = nullptr;
    QGroupBox* 分组框3 = nullptr;
    QCheckBox* 选择框_预览 = nullptr;
    QCheckBox* 选择框_翻译 = nullptr;
    QCheckBox* 选择框_透明 = nullptr;
    QCheckBox* 选择框_换色 = nullptr;
    QPushButton* 按钮_云播历史 = nullptr;
    QToolButton* 超级按钮_设置 = nullptr;
    QPushButton* 按钮_首页 = nullptr;
    QPushButton* 按钮_上一页 = nullptr;
    QLabel* 透明标签_当前页 = nullptr;
    QPushButton* 按钮_尾页 = nullptr;
    QPushButton* 按钮_下一页 = nullptr;
    // Gets a 500 ms interval from the window constructor but is not started there, so it does not
    // tick until something calls start().
    QTimer* 时钟_贴边隐藏 = nullptr;

    // Pop-up menus
    QMenu* 菜单 = nullptr;
    QAction* 菜单_详细信息 = nullptr;
    QAction* 菜单_种子链接 = nullptr;
    QAction* 菜单_磁力链接 = nullptr;
    QAction* 菜单_磁力云播 = nullptr;
    QMenu* 托盘菜单 = nullptr;
    QAction* 托盘菜单_显示窗口 = nullptr;
    QAction* 托盘菜单_退出程序 = nullptr;

    // The second window
    PreviewWindow* 预览窗口 = nullptr;
};

} // namespace pianta
