#include "shell_gui/frmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <utility>
#include <vector>

#include "adjust_gui/frmDETZ.h"
#include "bill_gui/BillCommandsGui.h"
#include "feerate_gui/frmFLDE.h"
#include "feerate_gui/frmJGDE.h"
#include "database/FieldRanges.h"
#include "itemlist_gui/ItemListCommandsGui.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/Pictures.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "project/clsProject.h"
#include "project_gui/KindsGui.h"
#include "project_gui/ProjectCommandsGui.h"
#include "project_gui/frmProject.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "reportview_gui/NavigatorGui.h"
#include "reportview_gui/ReportCommandsGui.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell/clsUser.h"
#include "shell_gui/MainCommandsGui.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/clsFormsManagerGui.h"
#include "shell_gui/frmAbout.h"
#include "shell_gui/frmOption.h"
#include "shell_gui/frmReadMe.h"
#include "shell_gui/frmUserAdmin.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/StandardEditorsGui.h"

namespace {

// Entries that carry a check mark.
bool Checkable(const QString& name) {
    return name == QLatin1String("mnuFileProperties") || name == QLatin1String("mnuDJCheck");
}

// The toolbar keys: the menu command a key acts as (none for the keys with an
// algorithm of their own), the menu whose state is its condition (none:
// always), and the menu whose state the button shows. A button looks enabled
// only when a click does something: the keys that act on the open project's
// windows (new file, copy and paste of quota lines) show the project menu's
// visibility; the others their condition's menu.
struct ToolRoute {
    const char* key;
    const char* command;
    const char* menu;
    bool testVisible;  // the condition is the menu's visibility (true) or its enabled state
    const char* shows;
    bool showsVisible;
};
const ToolRoute kToolRoutes[] = {
    {"Open", "mnuFileOpen", nullptr, false, nullptr, false},
    {"New", nullptr, nullptr, false, "mnuProject", true},
    {"FileProperties", "mnuFileProperties", "mnuProject", true, "mnuProject", true},
    {"Print", "mnuFilePrint", "mnuFilePrint", false, "mnuFilePrint", false},
    {"Preview", "mnuFilePrintPreview", "mnuFilePrintPreview", false, "mnuFilePrintPreview", false},
    {"Copy", "mnuEditCopy", nullptr, false, "mnuProject", true},
    {"Paste", "mnuEditPaste", nullptr, false, "mnuProject", true},
    {"MoveTo", "mnuNodesMoveTo", "mnuList_XM", true, "mnuList_XM", true},
    {"CopyTo", "mnuNodesCopyTo", "mnuList_XM", true, "mnuList_XM", true},
    {"XMSelect", "mnuXMSelect", "mnuList_XM", true, "mnuList_XM", true},
    {"Child", "mnuChild", "mnuList_XM", true, "mnuList_XM", true},
    {"Previous", "mnuPrevious", "mnuList_XM", true, "mnuList_XM", true},
    {"Next", "mnuNext", "mnuList_XM", true, "mnuList_XM", true},
    {"ClassUp", "mnuClassUp", "mnuList_XM", true, "mnuList_XM", true},
    {"ClassDown", "mnuClassDown", "mnuList_XM", true, "mnuList_XM", true},
    {"FXDESelect", "mnuFXDESelect", "mnuFXDESelect", false, "mnuFXDESelect", false},
    {"DETZ", "mnuDETZ", "mnuDETZ", false, "mnuDETZ", false},
};

bool ToolMenuState(const QString& menu, bool visible) {
    return visible ? basMain::Menu_Visible(menu) : basMain::Menu_Enabled(menu);
}

const char* const kCustomCommands[] = {"mnuCustom_Copy", "mnuCustom_Del", "mnuCustom_Exit", "mnuCustomInput",
                                       "mnuCustomOutput"};

}  // namespace

frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TARVO 公路工程造价管理系统"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    Commands_Build();
    Menus_Build();
    ToolBar_Build();
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("sbMain"));
    setStatusBar(m_statusBar);
    PaneHostGui_Install(m_mdi);
    basMain::Help_KeysInstall(this);
    for (auto [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1}, std::pair{QKeySequence(Qt::Key_F6), 1},
                              std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                              std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                              std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F6), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { Panes_Switch(step); });
    }
    // Ctrl+P where nothing can be printed (打印 off) says so rather than nothing.
    m_printNone = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(m_printNone, &QShortcut::activated, this, [] {
        vb::SetStatusResult(QStringLiteral("此处没有可打印的内容：请在“报表”页选择一张报表后再打印"));
    });
    Menu_Sync(QStringLiteral("mnuFilePrint"));
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(closeChild, &QShortcut::activated, this, [this] { Child_Close(); });
    // The coefficient box takes the keys only when the user puts them there:
    // a click or its own key, never Tab round the panes or a closing box.
    auto* coefficient = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    connect(coefficient, &QShortcut::activated, this, [this] {
        m_tbXS->setFocus(Qt::ShortcutFocusReason);
        m_tbXS->selectAll();
    });
    basMain::Menus_SetSink([this](const QString& name) { Menu_Sync(name); });
    vb::SetStatusTextSink([this](const QString& text) { sbMain_SetSimpleText(text); });
}

frmMain::~frmMain() {
    basMain::Menus_SetSink(nullptr);
    vb::SetStatusTextSink(nullptr);
    PaneHostGui_Install(nullptr);
}

void frmMain::Panes_Switch(int step) {
    if (!basMain::gclsFormsManager) return;
    std::vector<QWidget*> panes;
    for (QObject* window : basMain::gclsFormsManager->Panes_InOrder()) {
        auto* w = qobject_cast<QWidget*>(window);
        if (w && w->isVisible() && w->isEnabled()) panes.push_back(w);
        // The bill report's chapter selector is the stop after the bottom pane.
        if (window == basMain::gclsFormsManager->frmBottom() && m_cbFXAction->isVisible() && m_cbFX->isEnabled())
            panes.push_back(m_cbFX);
    }
    if (panes.empty()) return;
    const int n = static_cast<int>(panes.size());
    QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) at = i;
    const int to = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    QWidget* pane = panes[static_cast<size_t>(to)];
    // The keys land on the pane's tree, grid, list or text, where the pane
    // had them last, never on its tab bar: the tab bar only when the pane
    // has nothing else.
    auto takes = [pane](QWidget* w) {
        return w && pane->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    auto shows = [](QWidget* w) {
        return qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
    };
    QWidget* target = pane->focusWidget();
    if (!takes(target) || qobject_cast<QTabBar*>(target)) {
        target = nullptr;
        QWidget* other = nullptr;
        for (QWidget* w = pane->nextInFocusChain(); w && w != pane; w = w->nextInFocusChain()) {
            if (!takes(w)) continue;
            if (shows(w)) {
                target = w;
                break;
            }
            if (!other && !qobject_cast<QTabBar*>(w)) other = w;
        }
        if (!target) target = other;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(pane->parentWidget())) m_mdi->setActiveSubWindow(frame);
    (target ? target : pane)->setFocus(Qt::TabFocusReason);
}

void frmMain::Child_Close() {
    // A pane window that can be left (the quota library) is left from the
    // pane that holds the keys; the other panes stand.
    if (basMain::gclsFormsManager) {
        QWidget* focus = QApplication::focusWidget();
        for (QObject* window : basMain::gclsFormsManager->Panes_InOrder()) {
            auto* pane = qobject_cast<QWidget*>(window);
            if (!pane || !focus || !(pane == focus || pane->isAncestorOf(focus))) continue;
            if (PaneCommands* commands = PaneCommands_Of(pane)) commands->Pane_Close();
            return;
        }
    }
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub || !sub->widget()) return;
    if (basMain::gclsFormsManager)
        for (QObject* pane : basMain::gclsFormsManager->Panes_InOrder())
            if (pane == sub->widget()) {
                if (PaneCommands* commands = PaneCommands_Of(pane)) commands->Pane_Close();
                return;
            }
    sub->close();
}

void frmMain::Menus_Build() {
    QMenu* top = nullptr;
    QMenu* sub = nullptr;
    const auto& table = basMain::MenuTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const basMain::MenuEntry& e = table[i];
        const QString name = QString::fromUtf8(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        const bool opensSubmenu = i + 1 < table.size() && table[i + 1].level == 2 && e.level == 1;
        QAction* action = nullptr;
        if (e.level == 0) {
            top = menuBar()->addMenu(caption);
            top->setObjectName(name);
            m_menus.insert(name, top);
            action = top->menuAction();
        } else if (name == QLatin1String("-") || caption == QLatin1String("-")) {
            action = (e.level == 2 ? sub : top)->addSeparator();
            if (name == QLatin1String("-")) continue;
        } else if (opensSubmenu) {
            sub = top->addMenu(caption);
            sub->setObjectName(name);
            m_menus.insert(name, sub);
            action = sub->menuAction();
        } else {
            action = (e.level == 2 ? sub : top)->addAction(caption);
            if (*e.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            connect(action, &QAction::triggered, this, [this, action, name] {
                // The check mark is the command's own business, not the click's.
                if (action->isCheckable()) action->setChecked(basMain::Menu_Checked(name));
                Menu_Click(name);
            });
        }
        action->setObjectName(name);
        m_actions.insert(name, action);
        // F1 opens the help at the page of the window that has the focus; the
        // entry 目录 clicked opens the contents (eventFilter).
        if (name == QLatin1String("mnuHelpContents")) action->installEventFilter(this);
        Menu_Sync(name);
    }
}

void frmMain::Menu_Sync(const QString& name) {
    QAction* action = m_actions.value(name);
    if (!action) return;
    action->setVisible(basMain::Menu_Visible(name));
    action->setEnabled(basMain::Menu_Enabled(name));
    if (m_printNone && name == QLatin1String("mnuFilePrint"))
        m_printNone->setEnabled(!action->isEnabled() || !action->isVisible());
    if (Checkable(name)) {
        action->setCheckable(true);
        action->setChecked(basMain::Menu_Checked(name));
    }
    ToolBar_Sync(name);
}

// The buttons that show the state of the menu name.
void frmMain::ToolBar_Sync(const QString& name) {
    for (const ToolRoute& r : kToolRoutes) {
        if (!r.shows || name != QLatin1String(r.shows)) continue;
        if (QAction* button = m_buttons.value(QString::fromLatin1(r.key))) button->setEnabled(ToolMenuState(name, r.showsVisible));
    }
}

void frmMain::ToolBar_Build() {
    m_toolBar = addToolBar(QStringLiteral("tbToolBar"));
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    // Picture and text, the text under it; a button whose picture the icon
    // theme lacks shows its text alone.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    int group = 0;
    for (const basMain::ToolButtonEntry& b : basMain::ToolBarTable()) {
        if (group && b.group != group) m_toolBar->addSeparator();
        group = b.group;
        const QString key = QString::fromUtf8(b.key);
        const QString tip = QString::fromUtf8(b.toolTip);
        QAction* action = m_toolBar->addAction(Pictures::Get(QString::fromLatin1(b.picture)), tip);
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        m_buttons.insert(key, action);
    }
    for (const ToolRoute& r : kToolRoutes)
        if (r.shows) ToolBar_Sync(QString::fromLatin1(r.shows));
    m_tbXS = new QLineEdit(m_toolBar);
    m_tbXS->setObjectName(QStringLiteral("tbXS"));
    m_tbXS->setFont(QFont(QStringLiteral("宋体"), 10));
    m_tbXS->setFixedWidth(basMain::Twips_ToPixels(550));
    m_tbXS->setFocusPolicy(Qt::ClickFocus);
    // Enter in the box does what the button beside it does.
    connect(m_tbXS, &QLineEdit::returnPressed, this, [this] { tbToolBar_ButtonClick(QStringLiteral("乘系数")); });
    m_toolBar->addWidget(m_tbXS);
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_cbFX = new grid::ComboBox(m_toolBar);
    m_cbFX->setObjectName(QStringLiteral("cbFX"));
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(10.5);
    m_cbFX->setFont(song);
    m_cbFX->setFixedWidth(basMain::Twips_ToPixels(3615));
    m_cbFXAction = m_toolBar->addWidget(m_cbFX);
    m_cbFXAction->setVisible(false);
    m_cbFX->on.Click = [] { Navigator::cbFX_Click(); };
    m_chkDEShow = new grid::CheckBox(QStringLiteral("显示定额"), m_toolBar);
    m_chkDEShow->on.Click = [] { Navigator::chkDEShow_Click(); };
    m_chkDEShow->setObjectName(QStringLiteral("chkDEShow"));
    m_chkDEShowAction = m_toolBar->addWidget(m_chkDEShow);
    m_chkDEShowAction->setVisible(false);
}

void frmMain::cbFX_SetVisible(bool visible) { m_cbFXAction->setVisible(visible); }
void frmMain::chkDEShow_SetVisible(bool visible) { m_chkDEShowAction->setVisible(visible); }

void frmMain::sbMain_SetSimple(bool simple) {
    m_simple = simple;
    if (simple || !m_simpleText.isEmpty())
        m_statusBar->showMessage(m_simpleText);
    else
        m_statusBar->clearMessage();
}

// The text shows in either style: in the single-text style it fills the bar,
// in the normal one it shows over it until it is emptied.
void frmMain::sbMain_SetSimpleText(const QString& text) {
    m_simpleText = text;
    if (m_simple || !text.isEmpty())
        m_statusBar->showMessage(text);
    else
        m_statusBar->clearMessage();
}

bool frmMain::Form_Load() {
    try {
        basMain::Menus_Reset();
        basMain::Settings_Load();
    } catch (const platform::Error& e) {
        // A stored value that is no number of its kind: the run time's error
        // behind the details.
        vb::MsgBox(QStringLiteral("保存的设置有误，不能读取。"), vb::vbOKOnly, QString(), platform::ErrorDetails(e));
        return false;
    }
    setGeometry(basMain::Twips_ToPixels(basMain::MainLeft), basMain::Twips_ToPixels(basMain::MainTop),
                basMain::Twips_ToPixels(basMain::MainWidth), basMain::Twips_ToPixels(basMain::MainHeight));
    // Paper of the printer: A3 (8) for the setting 1, else A4 (9). No printer is
    // not an error, and a printer that refuses the size is left as it is.
    try {
        vb::ApplyPaperSizeSetting(basMain::PaperSize);
    } catch (const platform::Error&) {
    }
    return true;
}

QWidget* frmMain::ActiveForm() const {
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

PaneCommands* frmMain::ActivePane() const { return PaneCommands_Of(ActiveForm()); }

void frmMain::CustomMenuEnable(bool blnEnable) {
    for (const char* name : kCustomCommands) basMain::Menu_SetEnabled(QString::fromLatin1(name), blnEnable);
}

// The rows of the command table: the shell's own commands here, the other
// parts' from their registration functions. Entries whose operation belongs to
// a window that the program does not hold yet have no row and do nothing.
void frmMain::Commands_Build() {
    using namespace basMain;
    CommandTable& c = m_commands;
    c.Command_Add(QStringLiteral("mnuFileOpen"), &File_Open);
    c.Command_Add(QStringLiteral("mnuFileClose"), &File_Close);
    c.Command_Add(QStringLiteral("mnuFilePrintPreview"), &File_PrintPreview);
    c.Command_Add(QStringLiteral("mnuFilePrint"), &File_Print);
    c.Command_Add(QStringLiteral("mnuFileExit"), [this] { close(); });
    c.Command_Add(QStringLiteral("mnuEditCopy"), &Edit_Copy);
    c.Command_Add(QStringLiteral("mnuEditPaste"), &Edit_Paste);
    c.Command_Add(QStringLiteral("mnuEditDel"), [this] {
        if (PaneCommands* pane = ActivePane()) pane->Data_Delete();
    });
    c.Command_Add(QStringLiteral("mnuFileProperties"), &File_Properties);
    c.Command_Add(QStringLiteral("mnuCustom_Copy"), [this] {
        if (PaneCommands* pane = ActivePane()) pane->Custom_Copy();
    });
    c.Command_Add(QStringLiteral("mnuCustom_Del"), [this] {
        if (PaneCommands* pane = ActivePane()) pane->Custom_Del();
    });
    c.Command_Add(QStringLiteral("mnuCustomInput"), [this] {
        if (PaneCommands* pane = ActivePane()) pane->CustomInput();
    });
    c.Command_Add(QStringLiteral("mnuCustomOutput"), [this] {
        if (PaneCommands* pane = ActivePane()) pane->CustomOutput();
    });
    c.Command_Add(QStringLiteral("mnuCustom_Exit"), [this] {
        if (QMdiSubWindow* sub = m_mdi->activeSubWindow()) sub->close();
    });
    c.Command_Add(QStringLiteral("mnuUserAdmin"), [this] {
        frmUserAdmin dialog(this);
        dialog.exec();
    });
    c.Command_Add(QStringLiteral("mnuPassWord"), [] {
        if (gclsUser) gclsUser->NewPsw(gclsUser->UserName);
    });
    c.Command_Add(QStringLiteral("mnuOption"), [this] {
        frmOption dialog(this);
        dialog.exec();
    });
    // 乘系数调价 of the bill menu: the toolbar's 乘系数 with the box's coefficient.
    c.Command_Add(QStringLiteral("mnuXS"), [this] { tbToolBar_Key(QStringLiteral("乘系数")); });
    c.Command_Add(QStringLiteral("mnuHelpContents"), &Help_Show);
    c.Command_Add(QStringLiteral("mnuHelpSearch"), &Help_Search);
    c.Command_Add(QStringLiteral("mnuReadMe"), [this] {
        // The notes beside the program, else those of its data folder (a
        // program folder holding the program, data/ and the layouts); without
        // either the entry says so in the status bar.
        const QString beside = strAppPath + QStringLiteral("ReadMe.TXT");
        const QString inData = strAppPath + QStringLiteral("data/ReadMe.TXT");
        const QString notes = QFileInfo::exists(beside) ? beside : inData;
        if (!QFileInfo::exists(notes)) {
            vb::SetStatusResult(QStringLiteral("没有版本说明文件：") + QDir::toNativeSeparators(beside));
            return;
        }
        frmReadMe::Show(notes, this);  // every error ignored
    });
    c.Command_Add(QStringLiteral("mnuHelpAbout"), [this] {
        frmAbout dialog(this);
        dialog.exec();
    });
    ProjectCommands_Register(c);
    MainCommands_Register(c);
    // Each subsystem's rows, from its own window code.
    itemlist::Commands_Register(c);
    bill::Commands_Register(c);
    ReportCommands_Register(c);
    djgui::Commands_Register(c);
    QuotaCommands_Register(c);
    unitprice::StandardCommands_Register(c);
    feerate::StandardCommand_Register(c);
    feerate::ScaleCommand_Register(c);
    DETZCommands_Register(c);
}

// A command starts with an empty status bar and leaves behind only the text
// that tells how it ended ("导入完成"): no text of an earlier command stays
// through a later one.
// The focus goes back to the pane that had it (or, when that went, to the
// active pane window), never to the toolbar's "乘系数" box. A box or dialog
// of the command that has closed leaves the keys with the main window again,
// also where no window manager gives them back; a window the command opened
// keeps them.
void frmMain::Menu_Click(const QString& name) {
    const QPointer<QWidget> had = QApplication::focusWidget();
    QList<QPointer<QWidget>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    vb::SetStatusText(QString());
    // The open project's 修改日期 follows its changes: those made in the panes
    // before the command (the project manager it may open shows them), and the
    // command's own.
    if (basMain::gclsProject) basMain::gclsProject->Changes_Stamp();
    m_commands.Run(name);
    if (basMain::gclsProject) basMain::gclsProject->Changes_Stamp();
    if (!vb::StatusIsResult()) vb::SetStatusText(QString());
    // A window the command opened (定额调整) keeps the keys.
    bool opened = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        opened = opened || (w->isVisible() && !shown.contains(w) && w->windowType() != Qt::ToolTip &&
                            w->windowType() != Qt::Popup);
    if (isVisible() && !opened && !QApplication::activeWindow() && !QApplication::activeModalWidget())
        activateWindow();
    QWidget* now = QApplication::focusWidget();
    if (had == now || (now && !m_toolBar->isAncestorOf(now))) return;
    if (had && had->isVisible() && had->window() == this && !m_toolBar->isAncestorOf(had))
        had->setFocus(Qt::OtherFocusReason);
    else if (QWidget* pane = ActiveForm(); pane && pane->isVisible() && (!now || m_toolBar->isAncestorOf(now)))
        pane->setFocus(Qt::OtherFocusReason);
}

// Toolbar keys act as their menu command when its condition holds; the keys
// with a command of their own run it in the commands' guard and, as a menu
// command does, leave in the status bar only the text that says how it ended
// (no step of its run, "不可预见费", stands after it).
void frmMain::tbToolBar_ButtonClick(const QString& key) {
    vb::SetStatusText(QString());
    CommandTable::Guarded([this, &key] { tbToolBar_Key(key); });
    if (!vb::StatusIsResult()) vb::SetStatusText(QString());
}

void frmMain::tbToolBar_Key(const QString& key) {
    using namespace basMain;
    for (const ToolRoute& r : kToolRoutes) {
        if (!r.command || key != QString::fromLatin1(r.key)) continue;
        if (r.menu && !ToolMenuState(QString::fromLatin1(r.menu), r.testVisible)) return;
        Menu_Click(QString::fromLatin1(r.command));
        return;
    }
    if (key == QLatin1String("New")) {
        if (!gclsFormsManager) return;
        FlagGuard newXX(blnNewXX);
        // Only while the project tree is in the top-right pane: the new-file
        // command of the selected node's root (a file node's root is opened first).
        if (!frmProject::Exists() || gclsFormsManager->frmRight_Top() != &frmProject::Instance()) return;
        grid::TreeView* tree = frmProject::Instance().treProject;
        grid::TreeNode root = tree->SelectedItem();
        if (!root) return;
        if (root.Parent()) {
            root = root.Parent();
            gclsProject->treProject_NodeClick(root.Key());
        }
        if (const KindsGui::FileKindGui* kind = KindsGui::FindRoot(root.Key()))
            Menu_Click(QString::fromLatin1(kind->newCommand));
        return;
    }
    if (key == QStringLiteral("乘系数")) {
        const QString text = m_tbXS->text();
        const platform::FieldVerdict xs =
            fieldranges::CheckText(fieldranges::Place::Box, fieldranges::kBoxMultiply, text);
        if (!xs) {
            // The box keeps its text and takes the keys, to be typed again.
            vb::MsgBox(xs.Told(QStringLiteral("系数必须是数字类型！")), vb::vbExclamation, QStringLiteral("输入错误"));
            m_tbXS->setFocus(Qt::OtherFocusReason);
            m_tbXS->selectAll();
            return;
        }
        const float coefficient = vb::CSng(platform::Variant(text));
        // The active window multiplies when it can (the fee-rate standard being
        // edited), else the bottom pane's window (the fee-rate sub-list; the
        // report window opens the bill's coefficient adjustment).
        if (PaneCommands* active = ActivePane(); active && active->Multiply(coefficient)) return;
        if (!gclsFormsManager) return;
        if (PaneCommands* bottom = PaneCommands_Of(gclsFormsManager->frmBottom())) bottom->Multiply(coefficient);
        return;
    }
}

void frmMain::MainForm_Resize() {
    const QSize client = m_mdi->viewport()->size();
    basMain::Client_Resize(basMain::Pixels_ToTwips(client.width()), basMain::Pixels_ToTwips(client.height()));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MainForm_Resize();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize) MainForm_Resize();
    if (event->type() == QEvent::Shortcut && watched == m_actions.value(QStringLiteral("mnuHelpContents"))) {
        basMain::Help_ShowFor(QApplication::focusWidget());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Commits the pending edit of every grid; false (after the grid's error was
// shown) when a write is refused, by the database, by the cell's own check or
// by the window's update event: the edit is still pending.
bool frmMain::Grids_Update() {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* grid = qobject_cast<grid::DataGrid*>(widget);
        if (!grid || !grid->DataChanged()) continue;
        try {
            if (!grid->Update()) return false;
        } catch (const platform::Error& e) {
            vb::ShowError(e);
            return false;
        }
    }
    return true;
}

// Quitting asks first; "Yes" commits a pending cell edit (a refused one is shown
// and the program keeps running, so that nothing typed is lost unseen), saves
// the settings (the window's bounds only when it is not minimised), closes the
// open project with its pane windows, closes the system database and ends the
// program.
void frmMain::closeEvent(QCloseEvent* event) {
    if (vb::MsgBox(QStringLiteral("您正退出TARVO系统，是否继续？"), vb::vbYesNo) != vb::vbYes) {
        event->ignore();
        return;
    }
    if (!Grids_Update()) {
        event->ignore();
        return;
    }
    const bool minimised = isMinimized();
    if (!minimised) {
        const QRect r = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
        basMain::MainLeft = basMain::Pixels_ToTwips(r.left());
        basMain::MainTop = basMain::Pixels_ToTwips(r.top());
        basMain::MainWidth = basMain::Pixels_ToTwips(r.width());
        basMain::MainHeight = basMain::Pixels_ToTwips(r.height());
    }
    basMain::Settings_Save(!minimised);
    // The open project and its pane windows go while the application runs.
    basMain::File_Close();
    basMain::Database_Close();
    event->accept();
    if (m_endsProgram) QCoreApplication::exit(0);
}
