/*
 * Builds the whole widget tree of the main window at fixed pixel positions and passes the window's
 * move, minimise and close events on as signals. Small factory helpers create a widget, and Place
 * gives it its name, rectangle and initial state; the constructor stores the results in the
 * MainControls handles. No layout managers are used, so creation order decides what lies on top
 * wherever rectangles overlap, corrected by lower() and raise(). Handlers are connected elsewhere,
 * after the constructor has filled the handles.
 */
#include "app/MainWindow.h"

#include "app/Artwork.h"
#include "app/UiTexts.h"
#include "results/ListLayout.h"
#include "core/site/Categories.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMoveEvent>
#include <QPainter>

#include <algorithm>

namespace pianta {
namespace {

// The dark grey behind the lists, the explanation panel, the cooldown label and the logos.
constexpr QColor kDarkGrey(0x28, 0x28, 0x28);

// Bit flags, combined with | and tested one at a time. Place handles kDisabled and kHidden;
// kTicked is read only by CheckBox and has no effect in the other helpers.
enum State : unsigned { kShown = 0, kDisabled = 1, kHidden = 2, kTicked = 4 };

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Returns the widget it was given, with its own type, so that a control can be created, placed and
// stored in one expression. The geometry is relative to the widget's parent.
template <typename W>
W* Place(W* widget, const char* name, QRect geometry, unsigned state = kShown) {
    widget->setObjectName(Text(name));
    widget->setGeometry(geometry);
    if (state & kDisabled) widget->setEnabled(false);
    // An explicitly hidden child stays hidden when its parent is shown, whereas the other children
    // appear together with the window.
    if (state & kHidden) widget->setHidden(true);
    return widget;
}

QGroupBox* GroupBox(QWidget* parent, const char* name, QRect geometry, const char* title) {
    return Place(new QGroupBox(Text(title), parent), name, geometry);
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const char* caption, unsigned state = kShown) {
    return Place(new QPushButton(Text(caption), parent), name, geometry, state);
}

// A label drawn without its own background. Its width grows to its text where the text is wider, so
// that no caption is cut off in fonts a little wider than the one the layout was drawn with.
QLabel* TransparentLabel(QWidget* parent, const char* name, QRect geometry, const char* caption,
                         unsigned state = kShown) {
    auto* label = Place(new QLabel(Text(caption), parent), name, geometry, state);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A caption with a line break keeps its box and wraps. A single-line caption keeps its height
    // and may only grow wider: in a 56 pixel box, a size hint of 60 gives 60 and a hint of 50
    // leaves 56.
    if (Text(caption).contains(QLatin1Char('\n')))
        label->setWordWrap(true); // as a Windows static text: long lines wrap inside the box
    else if (label->sizeHint().width() > geometry.width())
        label->resize(label->sizeHint().width(), geometry.height());
    return label;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, QRect geometry, const char* caption, unsigned state = kShown) {
    auto* box = Place(new QCheckBox(Text(caption), parent), name, geometry, state);
    box->setChecked(state & kTicked);
    return box;
}

// Radio buttons with the same parent exclude each other by default, so selecting one clears its
// sibling without a button group.
QRadioButton* RadioButton(QWidget* parent, const char* name, QRect geometry, const char* caption, bool selected) {
    auto* radio = Place(new QRadioButton(Text(caption), parent), name, geometry);
    radio->setChecked(selected);
    return radio;
}

QComboBox* ComboBox(QWidget* parent, const char* name, QRect geometry, std::initializer_list<const char*> items,
                    unsigned state = kShown) {
    auto* box = Place(new QComboBox(parent), name, geometry, state);
    for (const char* item : items) box->addItem(Text(item));
    // Adding the first item to an empty combo box selects it, so the selection is cleared after
    // the items are in. The box then shows no choice until an index is set.
    box->setCurrentIndex(-1);
    return box;
}

QLineEdit* EditBox(QWidget* parent, const char* name, QRect geometry, unsigned state = kShown) {
    return Place(new QLineEdit(parent), name, geometry, state);
}

QToolButton* ImageButton(QWidget* parent, const char* name, QRect geometry, const QIcon& image, const char* tip,
                         unsigned state = kShown) {
    auto* button = Place(new QToolButton(parent), name, geometry, state);
    button->setIcon(image);
    button->setIconSize(geometry.size());
    // Auto-raise draws the button flat until the pointer is over it, and also lets the style use
    // the icon's Active pixmap at that moment.
    button->setAutoRaise(true);
    // The tip must not be null, because its first character is read; an empty string means no tool
    // tip.
    if (*tip) button->setToolTip(Text(tip));
    return button;
}

PictureBox* Picture(QWidget* parent, const char* name, QRect geometry) {
    auto* box = Place(new PictureBox(parent), name, geometry);
    // The picture keeps its aspect ratio and may leave margins; filling the background paints
    // these dark grey instead of letting the parent show through.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, kDarkGrey);
    box->setPalette(palette);
    return box;
}

QTreeWidget* ResultList(QWidget* parent, const char* name, const std::vector<ListColumn>& columns,
                        unsigned state = kShown) {
    auto* list = Place(new QTreeWidget(parent), name, QRect(6, 12, 672, 380), state);
    list->setRootIsDecorated(false);
    // Promises Qt that all rows are equally high, which spares it measuring each one. An item with
    // a different height would break this promise.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Right clicks arrive as the customContextMenuRequested signal, so a handler can pop up a menu
    // for the row under the pointer.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const ListColumn& column : columns) headers << Text(column.header);
    list->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ListColumn& column = columns[static_cast<std::size_t>(i)];
        list->setColumnWidth(i, column.width);
        // Zero-width columns hold data (publication time, detail link) without showing it.
        list->setColumnHidden(i, column.width == 0);
        list->headerItem()->setTextAlignment(i, column.alignment | Qt::AlignVCenter);
    }
    QFont font = ListFont();
    list->setFont(font);
    // Without this the last visible column would stretch to fill the list and ignore its width
    // from the table.
    list->header()->setStretchLastSection(false);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, kDarkGrey);
    palette.setColor(QPalette::AlternateBase, kDarkGrey);
    palette.setColor(QPalette::Text, Qt::white);
    list->setPalette(palette);
    return list;
}

// Child widgets normally let their parent's background show through, so the palette colour has an
// effect only with auto-fill switched on.
void FillDark(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kDarkGrey);
    widget->setPalette(palette);
}

// The logos are 408 x 192 where the tab page is tall enough; on a shorter page (the tab bar takes its
// share of the panel's height) they keep their place and lose height. They lie below the page's other
// controls, which the layout puts partly inside their area.
QRect LogoArea() { return QRect(256, 180, 408, 192); }

class LogoFitter : public QObject {
public:
    // The logo must already have its parent, since the filter is installed on it. Being a child of
    // the logo, the fitter is deleted with it and needs no stored pointer.
    explicit LogoFitter(PictureBox* logo) : QObject(logo), logo_(logo) { logo->parentWidget()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == logo_->parentWidget()) {
            const QRect area = LogoArea();
            // The height left below the logo's top edge, clamped to 0..192. A page 350 high leaves
            // 170, so the logo becomes 408 x 170; one 400 high leaves 220, cut to 192; one 100
            // high gives -80, which becomes 0.
            const int room = logo_->parentWidget()->height() - area.top();
            logo_->setGeometry(area.left(), area.top(), area.width(), std::clamp(room, 0, area.height()));
        }
        // The event is only observed; returning true would keep the page from handling its own
        // resize.
        return false;
    }

private:
    PictureBox* logo_;
};

// The opacity label leaves blanks for the edit box that sits in it. Blanks are drawn as wide as in
// SimSun (half a CJK character), whatever font a style sheet gives the label, so that the text after
// them clears the box.
class BlankWidthLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's painting entirely, so only plain text is drawn. The blanks are swapped in
    // a copy, which leaves text() and the size hint with ordinary spaces.
    void paintEvent(QPaintEvent*) override {
        QString shown = text();
        shown.replace(QLatin1Char(' '), QChar(0x2002)); // EN SPACE: half an em, as SimSun's blank
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(contentsRect(), static_cast<int>(alignment()), shown);
    }
};

// The order matters: counted from zero, entries 1, 3, 5 and 7 are the value panes that StatusPane
// names, each following its caption pane. Inserting a pane before them shifts these numbers.
constexpr StatusPanes::Pane kStatusPanes[] = {
    {40, "状态：", ""}, {100, "", "列表载入提示"}, {40, "耗时：", ""},     {100, "", ""},
    {64, "分类资源：", ""}, {100, "", ""},       {54, "总页数：", ""},   {100, "", ""},
    {44, "作者：", ""},  {100, "松涛社_墨筠", ""}, {54, "版本号：", ""}, {50, "3.3", ""},
};

} // namespace

MainWindow::MainWindow(const QString& siteHost) : QWidget(nullptr, Qt::Window) {
    MainControls& ui = ui_;
    ui.主窗口 = this;
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("青鸾片台"));
    setWindowIcon(ProgramIcon());
    setGeometry(kInitialLeft, kInitialTop, kClientWidth, kClientHeight);
    // Every control has an absolute rectangle and nothing rearranges them, so the window must not
    // be resizable.
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ui.状态条1 = Place(new StatusPanes(this, kStatusPanes), "状态条1", QRect(0, 406, 834, 20));
    ui.分组框_主界面 = GroupBox(this, "分组框_主界面", QRect(2, 0, 829, 400), "");
    QWidget* main = ui.分组框_主界面;

    ui.超级列表框_默认 = ResultList(main, "超级列表框_默认", DefaultListColumns());
    ui.超级列表框_普通 = ResultList(main, "超级列表框_普通", NormalListColumns(), kHidden);

    // Settings panel: tab "设置"
    ui.选择夹 = Place(new QTabWidget(main), "选择夹", QRect(6, 12, 672, 380), kHidden);
    auto* settingsTab = new QWidget;
    settingsTab->setObjectName(QStringLiteral("选择夹_设置"));
    auto* notesTab = new QWidget;
    notesTab->setObjectName(QStringLiteral("选择夹_说明"));
    ui.选择夹->addTab(settingsTab, QStringLiteral("设置"));
    ui.选择夹->addTab(notesTab, QStringLiteral("说明"));
    const QIcon help(HelpIcon());
    QIcon close(CloseImage(false));
    // The second pixmap replaces the first while the pointer is over the button, which relies on
    // the auto-raise set in ImageButton.
    close.addPixmap(CloseImage(true), QIcon::Active);

    QWidget* s = settingsTab;
    // Built directly instead of through TransparentLabel, which always creates a plain QLabel. The
    // label spans x 16 to 280 and the edit box x 88 to 127, so the text continues on both sides of
    // the box.
    ui.透明标签_透明度设置 = Place(new BlankWidthLabel(Text(kOpacityLabel), s), "透明标签_透明度设置", {16, 56, 264, 16});
    ui.透明标签_透明度设置->setAttribute(Qt::WA_TranslucentBackground);
    ui.透明标签_透明度设置->lower(); // the edit box sits inside it
    ui.编辑框_透明度 = EditBox(s, "编辑框_透明度", {88, 56, 39, 20});
    ui.透明标签_字体颜色 = TransparentLabel(s, "透明标签_字体颜色", {16, 88, 56, 20}, "字体颜色：");
    ui.组合框_颜色选择 = ComboBox(s, "组合框_颜色选择", {88, 88, 48, 20}, {"绿色", "橙黄", "红色", "黑色", "灰色", "黄色"});
    ui.透明标签_超级列表框模式 = TransparentLabel(s, "透明标签_超级列表框模式", {16, 120, 56, 20}, "显示模式：");
    ui.组合框_显示模式 = ComboBox(s, "组合框_显示模式", {88, 121, 48, 20}, {"默认", "普通"});
    ui.超级按钮1 = ImageButton(s, "超级按钮1", {142, 122, 16, 16}, help, kDisplayModeTip);
    ui.透明标签_云播接口 = TransparentLabel(s, "透明标签_云播接口", {16, 153, 56, 20}, "云播接口：");
    ui.组合框_云播接口 = ComboBox(s, "组合框_云播接口", {88, 154, 64, 20}, {"云播网", "萌人物", "自定义"});
    ui.超级按钮3 = ImageButton(s, "超级按钮3", {159, 156, 16, 16}, help, kEndpointTip);
    ui.选择框_贴边隐藏 = CheckBox(s, "选择框_贴边隐藏", {240, 152, 72, 24}, "贴边隐藏", kTicked);
    ui.超级按钮4 = ImageButton(s, "超级按钮4", {321, 156, 16, 16}, help, kEdgeHideTip);
    ui.编辑框_云播接口 = EditBox(s, "编辑框_云播接口", {16, 188, 296, 24});
    ui.超级按钮2 = ImageButton(s, "超级按钮2", {321, 191, 16, 16}, help, kCustomEndpointTip);
    ui.透明标签_新窗口打开 = TransparentLabel(s, "透明标签_新窗口打开", {16, 220, 56, 20}, "右键功能：");
    ui.单选框_浏览器 = RadioButton(s, "单选框_浏览器", {88, 220, 56, 24}, "浏览器", true);
    ui.单选框_复制 = RadioButton(s, "单选框_复制", {152, 220, 56, 24}, "剪切板", false);
    ui.超级按钮5 = ImageButton(s, "超级按钮5", {216, 223, 16, 16}, help, kOpenModeTip);
    ui.透明标签_错误提示 = TransparentLabel(s, "透明标签_错误提示", {24, 272, 280, 48}, "错误提示", kHidden);
    ui.按钮_保存设置 = Button(s, "按钮_保存设置", {579, 72, 64, 32}, "保 存");
    ui.按钮_创建快捷方式 = Button(s, "按钮_创建快捷方式", {568, 120, 88, 32}, "创建快捷方式");
    ui.超级按钮_关闭设置 = ImageButton(s, "超级按钮_关闭设置", {640, 32, 16, 16}, close, "");
    ui.图片框_logo1 = Picture(s, "图片框_logo1", LogoArea());
    // Created last, the logo would cover its siblings. Its area starts at x 256, y 180, while the
    // endpoint edit box reaches x 312 from y 188, so the two overlap.
    ui.图片框_logo1->lower();
    new LogoFitter(ui.图片框_logo1);

    // Settings panel: tab "说明"
    QWidget* n = notesTab;
    // The named string keeps the bytes behind c_str() alive during the call. toStdString gives
    // UTF-8, which is what Text decodes.
    const std::string siteLabel = std::string("资源来源： ") + siteHost.toStdString();
    ui.透明标签_资源网站 = TransparentLabel(n, "透明标签_资源网站", {16, 28, 216, 40}, siteLabel.c_str());
    ui.透明标签_资源网站->setCursor(Qt::PointingHandCursor);
    ui.透明标签_使用说明 = TransparentLabel(n, "透明标签_使用说明", {16, 68, 640, 144}, kUsageNotes);
    ui.透明标签1 = TransparentLabel(n, "透明标签1", {16, 228, 224, 120}, kSearchNote);
    ui.超级按钮_关闭设置1 = ImageButton(n, "超级按钮_关闭设置1", {640, 32, 16, 16}, close, "");
    ui.图片框_logo = Picture(n, "图片框_logo", LogoArea());
    ui.图片框_logo->lower();
    new LogoFitter(ui.图片框_logo);

    // Start-up explanation panel, above the list
    ui.外形框_说明 = Place(new QFrame(main), "外形框_说明", {150, 92, 400, 216});
    FillDark(ui.外形框_说明);
    ui.外形框_说明->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui.透明标签_说明 = TransparentLabel(ui.外形框_说明, "透明标签_说明", {8, 20, 384, 122}, kExplanation);
    ui.透明标签_倒计时说明 =
        TransparentLabel(ui.外形框_说明, "透明标签_倒计时说明", {84, 152, 232, 22}, "↓5秒后自动关闭，也可以手动点击关闭↓");
    // The frame behind these labels is filled dark, so the text is switched to white to remain
    // readable.
    for (QLabel* label : {ui.透明标签_说明, ui.透明标签_倒计时说明}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
    ui.按钮_关闭说明 = Button(ui.外形框_说明, "按钮_关闭说明", {160, 183, 80, 24}, "关 闭");

    // Navigation panel
    ui.分组框2 = GroupBox(main, "分组框2", {685, 11, 136, 56}, "分类列表");
    ui.组合框_分类 = ComboBox(ui.分组框2, "组合框_分类", {20, 24, 96, 20}, {}, kDisabled);
    // The name is passed with its length, so it need not end in a zero byte.
    for (const Category& category : categories())
        ui.组合框_分类->addItem(QString::fromUtf8(category.name.data(), static_cast<qsizetype>(category.name.size())));
    // ComboBox cleared the selection while the box was still empty; adding the categories selected
    // the first one, so it has to be cleared again.
    ui.组合框_分类->setCurrentIndex(-1);
    // Uses the combo box's rectangle and is created after it, so it lies on top and hides the box
    // whenever it is shown.
    ui.标签_分类限时 = Place(new QLabel(QStringLiteral("选择限时(5)"), ui.分组框2), "标签_分类限时", {20, 24, 96, 20}, kHidden);
    ui.标签_分类限时->setAlignment(Qt::AlignCenter);
    FillDark(ui.标签_分类限时);
    {
        QPalette palette = ui.标签_分类限时->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        ui.标签_分类限时->setPalette(palette);
    }

    ui.分组框1 = GroupBox(main, "分组框1", {685, 68, 136, 92}, "搜索");
    ui.编辑框_搜索 = EditBox(ui.分组框1, "编辑框_搜索", {18, 19, 100, 20}, kDisabled);
    ui.按钮_搜索 = Button(ui.分组框1, "按钮_搜索", {28, 50, 80, 30}, "搜索", kDisabled);
    ui.按钮_搜索->setIcon(QIcon(SearchImage()));

    ui.分组框3 = GroupBox(main, "分组框3", {685, 163, 136, 80}, "");
    ui.选择框_预览 = CheckBox(ui.分组框3, "选择框_预览", {8, 16, 48, 24}, "预览");
    ui.选择框_翻译 = CheckBox(ui.分组框3, "选择框_翻译", {79, 16, 48, 24}, "翻译", kTicked);
    ui.选择框_透明 = CheckBox(ui.分组框3, "选择框_透明", {8, 48, 48, 24}, "透明");
    ui.选择框_换色 = CheckBox(ui.分组框3, "选择框_换色", {80, 48, 48, 24}, "换色");

    // The history, settings and paging buttons start disabled, like the category and search
    // controls above, and nothing in this constructor enables them.
    ui.按钮_云播历史 = Button(main, "按钮_云播历史", {684, 254, 64, 30}, "云播历史", kDisabled);
    ui.超级按钮_设置 = ImageButton(main, "超级按钮_设置", {777, 260, 18, 18}, QIcon(SettingsImage()), "打开设置界面", kDisabled);
    ui.按钮_首页 = Button(main, "按钮_首页", {684, 304, 64, 30}, "首 页", kDisabled);
    ui.按钮_上一页 = Button(main, "按钮_上一页", {756, 304, 64, 30}, "上一页", kDisabled);
    ui.透明标签_当前页 = TransparentLabel(main, "透明标签_当前页", {742, 335, 20, 24}, "0");
    // Must follow TransparentLabel, which sets left and top alignment.
    ui.透明标签_当前页->setAlignment(Qt::AlignCenter);
    ui.按钮_尾页 = Button(main, "按钮_尾页", {684, 360, 64, 30}, "尾 页", kDisabled);
    ui.按钮_下一页 = Button(main, "按钮_下一页", {756, 360, 64, 30}, "下一页", kDisabled);

    ui.时钟_贴边隐藏 = new QTimer(main);
    ui.时钟_贴边隐藏->setObjectName(QStringLiteral("时钟_贴边隐藏"));
    ui.时钟_贴边隐藏->setInterval(500);

    // Pop-up menus
    ui.菜单 = new QMenu(this);
    ui.菜单->setObjectName(QStringLiteral("菜单"));
    ui.菜单_详细信息 = ui.菜单->addAction(QStringLiteral("详细信息"));
    ui.菜单->addSeparator();
    ui.菜单_种子链接 = ui.菜单->addAction(QStringLiteral("种子链接"));
    ui.菜单_磁力链接 = ui.菜单->addAction(QStringLiteral("磁力链接"));
    ui.菜单->addSeparator();
    ui.菜单_磁力云播 = ui.菜单->addAction(QStringLiteral("磁力云播"));
    ui.托盘菜单 = new QMenu(this);
    ui.托盘菜单->setObjectName(QStringLiteral("托盘菜单"));
    ui.托盘菜单_显示窗口 = ui.托盘菜单->addAction(QStringLiteral("显示窗口"));
    ui.托盘菜单_退出程序 = ui.托盘菜单->addAction(QStringLiteral("退出程序"));

    // The explanation panel covers the list until it closes.
    ui.外形框_说明->raise();

    // Has no parent, which makes it an independent top-level window that Qt will not delete with
    // this one; the destructor does that.
    ui.预览窗口 = new PreviewWindow;
    ui.预览窗口->setWindowIcon(ProgramIcon());
}

MainWindow::~MainWindow() { delete ui_.预览窗口; }

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit moved();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The same event also arrives on restoring, so the state is checked too. moved goes out before
    // minimised, so a listener sees the position change before it reacts by hiding the window.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        emit moved();
        emit minimised();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Emitted before the base class handles the event, so directly connected handlers run while
    // the window has not yet been closed.
    emit closing();
    QWidget::closeEvent(event);
}

} // namespace pianta
