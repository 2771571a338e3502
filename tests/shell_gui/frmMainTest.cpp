#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <QTemporaryDir>
#include "platform/vb/TextFile.h"
#include "shell_gui/frmReadMe.h"

#include <QAction>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>
#include <QToolBar>
#include "platform/grid/Controls.h"

#include "database/FieldRanges.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/gui/MsgBoxGui.h"
#include "platform/gui/PaneCommands.h"
#include "platform/vb/Errors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Session.h"
#include "platform/vb/Settings.h"
#include "project/clsProject.h"
#include "project_gui/frmFileOpen.h"
#include "adjust_gui/frmDETZ.h"
#include "bill_gui/BillCommandsGui.h"
#include "feerate_gui/frmFLDE.h"
#include "feerate_gui/frmJGDE.h"
#include "itemlist_gui/ItemListCommandsGui.h"
#include "platform/gui/CommandRegistry.h"
#include "project_gui/ProjectCommandsGui.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "reportview_gui/ReportCommandsGui.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/MainCommandsGui.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/StandardEditorsGui.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "support/FieldRefusals.h"
#include "support/gui/GridMouse.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

const QString kApp = QStringLiteral("TARVO");
const QString kSection = QStringLiteral("Settings");
const QString kQuit = QStringLiteral("您正退出TARVO系统，是否继续？");

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        vb::DeleteSetting(kApp, kSection);
        basMain::Hooks_InstallParts();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        delete &frmMain::Instance();
        vb::DeleteSetting(kApp, kSection);
    }
    frmMain& main() { return frmMain::Instance(); }
    // Closes the main window answering the quit question.
    bool Quit(int answer) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kQuit, answer);
        const bool closed = main().close();
        EXPECT_EQ(boxes.Last().title, QStringLiteral("TARVO"));
        EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        return closed;
    }
};

TEST_F(MainWindowTest, CaptionAndMenuBarInOrder) {
    EXPECT_EQ(main().windowTitle(), QStringLiteral("TARVO 公路工程造价管理系统"));
    QStringList bar;
    for (QAction* a : main().menuBar()->actions()) bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"mnuFile", "mnuEdit", "mnuProject", "mnuList_XM", "mnuList_BD", "mnuList_DJ",
                                "mnuList_DE", "mnuTools", "mnuHelp"}));
    EXPECT_EQ(main().Menu(QStringLiteral("mnuHelpAbout"))->text(), QStringLiteral("关于(&A) TARVO..."));
    EXPECT_EQ(main().Menu(QStringLiteral("mnuFileOpen"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(main().Menu(QStringLiteral("mnuHelpContents"))->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(main().Menu(QStringLiteral("mnuChild"))->parent(), main().MenuPopup(QStringLiteral("mnuDataNew_XM")));
}

TEST_F(MainWindowTest, MenusInTheirStartState) {
    const QStringList hidden = {"mnuProject",    "mnuList_XM",    "mnuList_BD",    "mnuList_DJ",    "mnuList_DE",
                                "mnuFileMRU(0)", "mnuFileMRU(1)", "mnuFileMRU(2)", "mnuFileMRU(3)", "mnuFileBarMRU"};
    const QStringList disabled = {
        "mnuProjOutput", "mnuPageSetup",   "mnuFilePrintPreview", "mnuFilePrint",   "mnuFileProperties",
        "mnuFXDESelect", "mnuDETZ",        "mnuValue_DE_AddNew",  "mnuDE999",       "mnuCustom_Copy",
        "mnuCustom_Del", "mnuCustomInput", "mnuCustomOutput",     "mnuCustom_Exit", "mnuUserAdmin",
        "mnuOption"};
    for (const QString& name : hidden) {
        ASSERT_NE(main().Menu(name), nullptr) << name.toStdString();
        EXPECT_FALSE(main().Menu(name)->isVisible()) << name.toStdString();
        EXPECT_FALSE(basMain::Menu_Visible(name)) << name.toStdString();
    }
    for (const QString& name : disabled) {
        ASSERT_NE(main().Menu(name), nullptr) << name.toStdString();
        EXPECT_FALSE(main().Menu(name)->isEnabled()) << name.toStdString();
        EXPECT_TRUE(main().Menu(name)->isVisible()) << name.toStdString();
    }
    for (const char* name : {"mnuFile", "mnuFileOpen", "mnuEditCopy", "mnuTools", "mnuPassWord", "mnuHelpAbout"}) {
        EXPECT_TRUE(main().Menu(QString::fromLatin1(name))->isVisible()) << name;
        EXPECT_TRUE(main().Menu(QString::fromLatin1(name))->isEnabled()) << name;
    }
    // A state change made without the window shows in the window.
    basMain::Menu_SetVisible(QStringLiteral("mnuProject"), true);
    EXPECT_TRUE(main().Menu(QStringLiteral("mnuProject"))->isVisible());
    main().CustomMenuEnable(true);
    EXPECT_TRUE(main().Menu(QStringLiteral("mnuCustom_Exit"))->isEnabled());
    EXPECT_TRUE(basMain::Menu_Enabled(QStringLiteral("mnuCustomOutput")));
    main().CustomMenuEnable(false);
    EXPECT_FALSE(main().Menu(QStringLiteral("mnuCustom_Copy"))->isEnabled());
}

// The names a registration function adds, in its order.
class RecordedRows : public CommandRegistry {
public:
    void Command_Add(const QString& name, Handler) override { names << name; }
    QStringList names;
};

// Every row of the command table, by the part whose window code registers it:
// a row that opens a part's window is that part's (the shared files are the
// project's, the coding rule the bill's, the page setup the reports'); the
// shell keeps its own menus and the computations. A new row joins its part here.
TEST_F(MainWindowTest, EveryCommandIsARowOfThePartThatOwnsIt) {
    const struct {
        const char* part;
        void (*add)(CommandRegistry&);
        QStringList rows;
    } parts[] = {
        {"shell", &MainCommands_Register, {"mnuSum", "mnuSort", "mnuRCJComput", "mnuComput_FX", "mnuComput"}},
        {"project",
         &ProjectCommands_Register,
         {"mnuNewLX", "mnuNewDQ", "mnuNewLXB", "mnuNewDQB", "mnuNewDJ", "mnuNewFL", "mnuNewDE", "mnuProjInput",
          "mnuProjOutput", "mnuFileInput", "mnuFileOutput", "mnuFileShare"}},
        {"itemlist",
         &itemlist::Commands_Register,
         {"mnuXMSelect", "mnuChild", "mnuPrevious", "mnuNext", "mnuNodesMoveTo", "mnuNodesCopyTo", "mnuSetSLValue1",
          "mnuListInput", "mnuListOutput", "mnuClassUp", "mnuClassDown"}},
        {"bill",
         &bill::Commands_Register,
         {"mnuShare", "mnuShareClear", "mnuShareComput", "mnuUnDo", "mnuCodingRule"}},
        {"reportview", &ReportCommands_Register, {"mnuPageSetup"}},
        {"unitprice",
         &djgui::Commands_Register,
         {"mnuDJComput", "mnuInitDJ", "mnuDataNew_CLComput", "mnuDataNew_DJ", "mnuDJCheck", "mnuCLGYSelect",
          "mnuCLYFSave", "mnuSaveCLYF"}},
        {"quota", &QuotaCommands_Register, {"mnuList_DE_AddNew", "mnuValue_DE_AddNew", "mnuDE999", "mnuFXDESelect"}},
        {"unitprice standards", &unitprice::StandardCommands_Register, {"mnuCLGYSave", "mnuSJDE"}},
        {"feerate standard", &feerate::StandardCommand_Register, {"mnuFLDE"}},
        {"feerate scale", &feerate::ScaleCommand_Register, {"mnuJGDE"}},
        {"adjust", &DETZCommands_Register, {"mnuDETZ"}},
    };
    // The main window's own rows: the file, edit, custom-standard, tools and help menus, the coefficient.
    QStringList all = {"mnuFileOpen",      "mnuFileClose",   "mnuFilePrintPreview", "mnuFilePrint",
                       "mnuFileExit",      "mnuEditCopy",    "mnuEditPaste",        "mnuEditDel",
                       "mnuFileProperties", "mnuCustom_Copy", "mnuCustom_Del",       "mnuCustomInput",
                       "mnuCustomOutput",  "mnuCustom_Exit", "mnuUserAdmin",        "mnuPassWord",
                       "mnuOption",        "mnuHelpContents", "mnuHelpSearch",      "mnuReadMe",
                       "mnuHelpAbout",     "mnuXS"};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        RecordedRows recorded;
        p.add(recorded);
        QStringList got = recorded.names, want = p.rows;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        all << p.rows;
    }
    QStringList table = main().Commands().Names();
    table.sort();
    all.sort();
    EXPECT_EQ(table, all) << "every row of the table comes from one part";
}

TEST_F(MainWindowTest, ToolBarButtonsWithTheirTips) {
    const std::pair<const char*, const char*> buttons[] = {
        {"Open", "打开项目管理"},   {"New", "新建文件"},     {"FileProperties", "文件属性"},
        {"Print", "打印"},          {"Preview", "打印预览"}, {"Copy", "复制定额"},
        {"Paste", "粘贴定额"},      {"MoveTo", "移至"},      {"CopyTo", "复制到"},
        {"XMSelect", "增加标准项"}, {"Child", "追加子项"},   {"Previous", "插入前项"},
        {"Next", "追加后项"},       {"ClassUp", "层次提升"}, {"ClassDown", "层次降低"},
        {"FXDESelect", "分项模板"}, {"DETZ", "定额调整"},    {"乘系数", "乘系数"},
    };
    QStringList order;
    for (QAction* a : main().tbToolBar()->actions())
        if (!a->isSeparator() && !a->data().toString().isEmpty()) order << a->data().toString();
    QStringList expected;
    for (const auto& [key, tip] : buttons) {
        expected << QString::fromUtf8(key);
        QAction* b = main().ToolButton(QString::fromUtf8(key));
        ASSERT_NE(b, nullptr) << key;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip)) << key;
    }
    EXPECT_EQ(order, expected);
    // The coefficient box stands on the toolbar; the combo and the check box are hidden.
    QHash<QWidget*, bool> shown;
    for (QAction* a : main().tbToolBar()->actions())
        if (QWidget* w = main().tbToolBar()->widgetForAction(a)) shown.insert(w, a->isVisible());
    EXPECT_TRUE(shown.value(main().tbXS(), false));
    EXPECT_FALSE(shown.value(main().cbFX(), true));
    EXPECT_FALSE(shown.value(main().chkDEShow(), true));
    EXPECT_EQ(main().chkDEShow()->text(), QStringLiteral("显示定额"));
}

// A toolbar button looks enabled only while a click on it does something: it
// shows the state of the menu its command depends on. Every button of the
// toolbar is a row here; with no project open only 打开项目管理 and 乘系数 are
// enabled.
TEST_F(MainWindowTest, EveryToolbarButtonShowsTheStateOfItsMenuEntry) {
    const struct {
        const char* key;
        const char* menu;  // nullptr: always enabled
        bool visible;      // the menu's visibility (true) or its enabled state
    } cases[] = {
        {"Open", nullptr, false},
        {"New", "mnuProject", true},
        {"FileProperties", "mnuProject", true},
        {"Print", "mnuFilePrint", false},
        {"Preview", "mnuFilePrintPreview", false},
        {"Copy", "mnuProject", true},
        {"Paste", "mnuProject", true},
        {"MoveTo", "mnuList_XM", true},
        {"CopyTo", "mnuList_XM", true},
        {"XMSelect", "mnuList_XM", true},
        {"Child", "mnuList_XM", true},
        {"Previous", "mnuList_XM", true},
        {"Next", "mnuList_XM", true},
        {"ClassUp", "mnuList_XM", true},
        {"ClassDown", "mnuList_XM", true},
        {"FXDESelect", "mnuFXDESelect", false},
        {"DETZ", "mnuDETZ", false},
        {"乘系数", nullptr, false},
    };
    for (const auto& b : basMain::ToolBarTable()) {
        const QString key = QString::fromUtf8(b.key);
        const auto* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const auto& row) { return key == QString::fromUtf8(row.key); });
        ASSERT_NE(c, std::end(cases)) << "no row for the button " << b.key;
        QAction* button = main().ToolButton(key);
        ASSERT_NE(button, nullptr) << b.key;
        // No project open.
        EXPECT_EQ(button->isEnabled(), c->menu == nullptr) << b.key;
        if (!c->menu) continue;
        const QString menu = QString::fromLatin1(c->menu);
        const auto set = [&](bool on) {
            if (c->visible)
                basMain::Menu_SetVisible(menu, on);
            else
                basMain::Menu_SetEnabled(menu, on);
        };
        set(true);
        EXPECT_TRUE(button->isEnabled()) << b.key;
        // The toolbar's own button widget draws it so.
        if (QWidget* w = main().tbToolBar()->widgetForAction(button)) {
            EXPECT_TRUE(w->isEnabled()) << b.key;
        }
        set(false);
        EXPECT_FALSE(button->isEnabled()) << b.key;
        if (QWidget* w = main().tbToolBar()->widgetForAction(button)) {
            EXPECT_FALSE(w->isEnabled()) << b.key;
        }
    }
}

// The toolbar's coefficient, typed with the keys and its button clicked: every
// value the coefficient's range does not hold is refused naming it, the text
// and the range, the box keeping the text selected for the keys.
TEST_F(MainWindowTest, CoefficientKeyRefusesWhatItsRangeDoesNotHold) {
    const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Box, fieldranges::kBoxMultiply);
    ASSERT_NE(row, nullptr);
    QWidget* button = main().tbToolBar()->widgetForAction(main().ToolButton(QStringLiteral("乘系数")));
    ASSERT_NE(button, nullptr);
    QLineEdit* box = main().tbXS();
    for (const testsupport::FieldRefusal& c : testsupport::RefusalsOf(row->range)) {
        SCOPED_TRACE(c.text.toStdString());
        box->setFocus();
        box->selectAll();
        testsupport::TypeKeys(box, c.text);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(testsupport::FieldRefused(QStringLiteral("系数必须是数字类型！"), QString::fromUtf16(row->name),
                                               row->range, c),
                     vb::vbOK, QStringLiteral("输入错误"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(boxes.Last().icon, vb::vbExclamation);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->selectedText(), c.text);
    }
    // A number without an open project does nothing.
    testsupport::ScriptedMsgBox none;
    box->selectAll();
    testsupport::TypeKeys(box, QStringLiteral("1.05"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(none.Shown().empty());
}

TEST_F(MainWindowTest, ItemListKeysDoNothingWhileTheirMenuIsHidden) {
    // Every key routed to a hidden or disabled menu, and every command whose
    // window is not there, returns without a box or an error.
    testsupport::ScriptedMsgBox boxes;
    for (const auto& b : basMain::ToolBarTable())
        if (QString::fromUtf8(b.key) != QStringLiteral("乘系数"))
            main().tbToolBar_ButtonClick(QString::fromUtf8(b.key));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(basMain::blnNewXX);
}

// A pane window with the pane commands: it records the calls, and its delete
// raises a database error.
class RecordingPane : public QWidget, public PaneCommands {
public:
    QStringList calls;
    float coefficient = 0;
    bool multiplies = true;
    std::function<void()> onCopy;  // what the copy does besides being recorded
    void Data_Copy() override {
        calls << QStringLiteral("Data_Copy");
        if (onCopy) onCopy();
    }
    void Data_Paste() override { calls << QStringLiteral("Data_Paste"); }
    void Data_Delete() override { throw platform::Error(3200, QStringLiteral("记录正被引用。")); }
    void Custom_Copy() override { calls << QStringLiteral("Custom_Copy"); }
    void Custom_Del() override { calls << QStringLiteral("Custom_Del"); }
    void CustomInput() override { calls << QStringLiteral("CustomInput"); }
    void CustomOutput() override { calls << QStringLiteral("CustomOutput"); }
    bool Multiply(float c) override {
        calls << QStringLiteral("Multiply");
        coefficient = c;
        return multiplies;
    }
};

TEST_F(MainWindowTest, EditAndStandardCommandsCallTheActivePaneWindow) {
    auto* pane = new RecordingPane;
    main().MDIClient()->setActiveSubWindow(main().MDIClient()->addSubWindow(pane));
    pane->show();
    ASSERT_EQ(main().ActiveForm(), pane);
    for (const char* name :
         {"mnuEditCopy", "mnuEditPaste", "mnuCustom_Copy", "mnuCustom_Del", "mnuCustomInput", "mnuCustomOutput"})
        main().Menu_Click(QString::fromLatin1(name));
    EXPECT_EQ(pane->calls,
              (QStringList{"Data_Copy", "Data_Paste", "Custom_Copy", "Custom_Del", "CustomInput", "CustomOutput"}));
    // The member's error is no longer swallowed: the command's guard shows it.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("记录正被引用。"), vb::vbOK);
    main().Menu_Click(QStringLiteral("mnuEditDel"));
    // The coefficient key multiplies the active window that can.
    main().tbXS()->setText(QStringLiteral("1.05"));
    main().tbToolBar_ButtonClick(QStringLiteral("乘系数"));
    EXPECT_EQ(pane->calls.last(), QStringLiteral("Multiply"));
    EXPECT_FLOAT_EQ(pane->coefficient, 1.05f);
}

// After a command the focus is where the user left it: a command that ends
// with the focus on the toolbar's coefficient box (as a closing dialog can
// leave it) gives it back to the pane's control that had it, or, when that went
// with the command, to the active pane window; a command started from the box
// leaves it there.
TEST_F(MainWindowTest, TheFocusGoesBackToThePaneAfterACommand) {
    main().resize(1600, 900);  // the whole toolbar shown
    main().show();
    auto* pane = new RecordingPane;
    auto* edit = new QLineEdit(pane);
    pane->setFocusPolicy(Qt::StrongFocus);
    main().MDIClient()->setActiveSubWindow(main().MDIClient()->addSubWindow(pane));
    pane->show();
    QApplication::setActiveWindow(&main());
    QWidget* box = main().tbXS();
    ASSERT_TRUE(box->isVisible());
    pane->onCopy = [box] { box->setFocus(Qt::OtherFocusReason); };
    edit->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    main().Menu_Click(QStringLiteral("mnuEditCopy"));
    EXPECT_EQ(QApplication::focusWidget(), edit);

    pane->onCopy = [box, edit] {
        box->setFocus(Qt::OtherFocusReason);
        edit->hide();
    };
    edit->setFocus(Qt::MouseFocusReason);
    main().Menu_Click(QStringLiteral("mnuEditCopy"));
    EXPECT_EQ(QApplication::focusWidget(), pane);

    pane->onCopy = nullptr;
    box->setFocus(Qt::MouseFocusReason);
    QWidget* inBox = QApplication::focusWidget();  // the box's own line
    ASSERT_TRUE(inBox == box || box->isAncestorOf(inBox));
    main().Menu_Click(QStringLiteral("mnuEditCopy"));
    EXPECT_EQ(QApplication::focusWidget(), inBox);
}

// A command that asks its question in a box (造价计算 asks whether to go on
// with prices of zero), given from the menu by its keys and the box answered
// by a key: the focus is back on the pane's control that had it, and the pane
// keys go on from there.
TEST_F(MainWindowTest, AfterACommandsBoxTheFocusIsBackInThePaneAndThePaneKeysWork) {
    main().resize(1200, 800);
    main().show();
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    auto* asking = new RecordingPane;
    asking->setObjectName(QStringLiteral("左上"));
    auto* edit = new QLineEdit(asking);
    auto* next = new QWidget;
    next->setObjectName(QStringLiteral("右上"));
    auto* nextEdit = new QLineEdit(next);
    basMain::gclsFormsManager->setFrmLeft_Top(asking);
    basMain::gclsFormsManager->setFrmRight_Top(next);
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    const vb::MsgBoxResponder previous = vb::SetMsgBoxResponder(&platform::gui::ShowMessageBox);
    int answers = 0;
    asking->onCopy = [&answers] {
        // The user answers the box with Enter once it shows.
        auto* answer = new QTimer;
        QObject::connect(answer, &QTimer::timeout, [answer, &answers] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible()) return;
            ++answers;
            answer->stop();
            answer->deleteLater();
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer->start(10);
        vb::MsgBox(QStringLiteral("如您继续计算，结果可能出错！是否继续？"), vb::vbYesNo + vb::vbQuestion,
                   QStringLiteral("警告"));
    };
    const struct {
        const char* how;
        std::function<void()> give;
    } ways[] = {
        {"Menu_Click", [this] { main().Menu_Click(QStringLiteral("mnuEditCopy")); }},
        {"Alt+E, C",
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
             QWidget* menu = QApplication::activePopupWidget();
             ASSERT_NE(menu, nullptr) << "Alt+E opened no menu";
             QTest::keyClick(menu, Qt::Key_C);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        answers = 0;
        asking->calls.clear();
        edit->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        way.give();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(asking->calls, QStringList{QStringLiteral("Data_Copy")});
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(QApplication::activeWindow(), &main());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "the focus went nowhere";
        EXPECT_EQ(focus, edit);
        QTest::keyClick(focus, Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), nextEdit);
    }
    vb::SetMsgBoxResponder(previous);
    basMain::gclsFormsManager.reset();
}

// A command that opens a window beside the main window (定额调整) leaves the
// keys to that window: the main window does not take them back. Under a
// window manager the main window loses the keys when the window shows, and
// the new window gets them a moment later, after the command has returned.
TEST_F(MainWindowTest, AWindowACommandOpensKeepsTheKeys) {
    main().resize(1200, 800);
    main().show();
    auto* pane = new RecordingPane;
    auto* edit = new QLineEdit(pane);
    main().MDIClient()->setActiveSubWindow(main().MDIClient()->addSubWindow(pane));
    pane->show();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    edit->setFocus(Qt::MouseFocusReason);
    QPointer<QDialog> tool;
    QLineEdit* toolEdit = nullptr;
    pane->onCopy = [&] {
        tool = new QDialog(&main());
        toolEdit = new QLineEdit(tool);
        tool->setAttribute(Qt::WA_DeleteOnClose);
        tool->show();
        QApplication::setActiveWindow(nullptr);
    };
    main().Menu_Click(QStringLiteral("mnuEditCopy"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(tool);
    EXPECT_EQ(QApplication::activeWindow(), tool.data());
    EXPECT_EQ(QApplication::focusWidget(), toolEdit);
    delete tool.data();
}

// Ctrl+Tab and F6 take the focus round the panes in their fixed order (top-left,
// top-right, right-middle, bottom), to the control each had last; Ctrl+Shift+Tab
// and Shift+F6 go back. A hidden pane is passed over.
TEST_F(MainWindowTest, PaneKeysGoRoundThePanesInTheirOrder) {
    main().resize(1200, 800);
    main().show();
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    struct Pane {
        QWidget* window;
        QLineEdit* first;
        QLineEdit* second;
    };
    std::vector<Pane> panes;
    for (const char* name : {"左上", "右上", "右中", "下方"}) {
        auto* window = new QWidget;
        window->setObjectName(QString::fromUtf8(name));
        auto* first = new QLineEdit(window);
        auto* second = new QLineEdit(window);
        second->move(0, 30);
        panes.push_back({window, first, second});
    }
    // Placed in another order than they go round.
    clsFormsManager& layout = *basMain::gclsFormsManager;
    layout.setFrmBottom(panes[3].window);
    layout.setFrmRight_Middle(panes[2].window);
    layout.setFrmLeft_Top(panes[0].window);
    layout.setFrmRight_Top(panes[1].window);
    for (const Pane& p : panes) ASSERT_TRUE(p.window->isVisible());
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    panes[1].second->setFocus(Qt::MouseFocusReason);  // the control the top-right pane had last
    panes[0].first->setFocus(Qt::MouseFocusReason);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit* focus;
    } steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, panes[1].second},
        {Qt::Key_F6, Qt::NoModifier, panes[2].first},
        {Qt::Key_F6, Qt::NoModifier, panes[3].first},
        {Qt::Key_Tab, Qt::ControlModifier, panes[0].first},
        {Qt::Key_F6, Qt::ShiftModifier, panes[3].first},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, panes[2].first},
    };
    for (const Step& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
    }
    // The right-middle pane hidden: from the top-right the keys go to the bottom.
    panes[2].window->parentWidget()->hide();
    panes[1].first->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), panes[3].first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), panes[1].first);
    basMain::gclsFormsManager.reset();
}

// F6 and Shift+F6 land on a pane's tree or grid, never on its tab bar: also
// when the tab bar is the control the pane had last (its tab clicked).
TEST_F(MainWindowTest, PaneKeysLandOnTheTreeOrGridNotOnTheTabBar) {
    main().resize(1200, 800);
    main().show();
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("左上"));
    auto* topTabs = new QTabBar(top);
    topTabs->addTab(QStringLiteral("层次"));
    topTabs->addTab(QStringLiteral("表格"));
    auto* tree = new QTreeWidget(top);
    tree->move(0, 40);
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("下方"));
    auto* bottomTabs = new QTabBar(bottom);
    bottomTabs->addTab(QStringLiteral("定额计算类"));
    bottomTabs->addTab(QStringLiteral("数量单价类"));
    auto* grid = new QTableWidget(2, 2, bottom);
    grid->move(0, 40);
    clsFormsManager& layout = *basMain::gclsFormsManager;
    layout.setFrmLeft_Top(top);
    layout.setFrmBottom(bottom);
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    for (QTabBar* clicked : {bottomTabs, topTabs}) {
        SCOPED_TRACE(clicked->tabText(0).toStdString());
        clicked->setFocus(Qt::MouseFocusReason);
        (clicked == bottomTabs ? static_cast<QWidget*>(tree) : grid)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), clicked == bottomTabs ? static_cast<QWidget*>(grid) : tree);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), clicked == bottomTabs ? static_cast<QWidget*>(tree) : grid);
    }
    basMain::gclsFormsManager.reset();
}

TEST_F(MainWindowTest, AWindowWithoutPaneCommandsIsLeftAlone) {
    auto* plain = new QWidget;
    main().MDIClient()->setActiveSubWindow(main().MDIClient()->addSubWindow(plain));
    plain->show();
    ASSERT_EQ(main().ActiveForm(), plain);
    testsupport::ScriptedMsgBox boxes;
    for (const char* name : {"mnuEditCopy", "mnuEditPaste", "mnuEditDel", "mnuCustom_Copy", "mnuCustomOutput"})
        main().Menu_Click(QString::fromLatin1(name));
    EXPECT_TRUE(boxes.Shown().empty());
}

// The project manager command as the user gives it: the manager lists the
// logged-in user's budget projects, and its "打开" opens the current one, whose
// number and name become the main window's caption.
TEST_F(MainWindowTest, TheProjectManagerCommandListsTheUsersProjectsAndOpensOne) {
    testsupport::SystemDb sys;
    basMain::strAppPath = sys.Folder() + QStringLiteral("/");
    basMain::gclsDB_Tarvo = sys.db;
    basMain::Hooks_InstallParts();
    basMain::User().UserName = QStringLiteral("张工");
    dao::Database& db = *sys.db->Database();
    db.Execute(
        QStringLiteral("INSERT INTO Project (PType, FileNo, Name, UserName) VALUES "
                       "(0, 'A-1', '甲线', '张工'), (0, 'B-1', '乙线', '李工'), (2, 'C-1', '丙线', '张工')"));

    testsupport::ScriptedMsgBox boxes;
    main().Menu(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_TRUE(frmFileOpen::Exists());
    frmFileOpen& manager = frmFileOpen::Instance();
    EXPECT_TRUE(manager.isVisible());
    ASSERT_TRUE(manager.rsFileOpen);
    EXPECT_EQ(manager.rsFileOpen->RecordCount(), 1);
    manager.btnOpen_Click();
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("A-1 — 甲线"));
    EXPECT_TRUE(basMain::gclsFormsManager);
    EXPECT_TRUE(boxes.Shown().empty());

    basMain::File_Close();
    if (frmFileOpen::Exists()) frmFileOpen::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    basMain::gclsUser.reset();
    basMain::gclsDB_Tarvo.reset();
}

// The project manager belongs to the main window, as the other dialogs do: it
// stays above it and moves with it.
TEST_F(MainWindowTest, TheProjectManagerIsOwnedByTheMainWindow) {
    testsupport::SystemDb sys;
    basMain::strAppPath = sys.Folder() + QStringLiteral("/");
    basMain::gclsDB_Tarvo = sys.db;
    basMain::Hooks_InstallParts();
    basMain::User().UserName = QStringLiteral("张工");
    main().Menu(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_TRUE(frmFileOpen::Exists());
    frmFileOpen& manager = frmFileOpen::Instance();
    EXPECT_EQ(manager.parentWidget(), &main());
    EXPECT_TRUE(manager.isWindow());
    EXPECT_TRUE(manager.isVisible());
    frmFileOpen::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    basMain::gclsUser.reset();
    basMain::gclsDB_Tarvo.reset();
}

// Without the data-access object (before the start-up made it) the command
// does nothing.
TEST_F(MainWindowTest, TheProjectManagerCommandNeedsTheDataAccessObject) {
    testsupport::ScriptedMsgBox boxes;
    main().Menu(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(frmFileOpen::Exists());
    EXPECT_FALSE(basMain::gclsFormsManager);
}

TEST_F(MainWindowTest, QuitAnsweredNoKeepsRunningAndSavesNothing) {
    EXPECT_FALSE(Quit(vb::vbNo));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("intConv"), QStringLiteral("missing")),
              QStringLiteral("missing"));
}

TEST_F(MainWindowTest, QuitSavesAllNineteenKeys) {
    basMain::intKeyMode = 2;
    basMain::sngCLRate = 2.5f;
    basMain::TopMargin = 2.5f;
    main().setGeometry(100, 80, 600, 500);
    EXPECT_TRUE(Quit(vb::vbYes));
    for (const QString& key : basMain::Settings_Keys())
        EXPECT_NE(vb::GetSetting(kApp, kSection, key, QStringLiteral("missing")), QStringLiteral("missing"))
            << key.toStdString();
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("intKeyMode")), QStringLiteral("2"));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("sngCLRate")), QStringLiteral("2.5"));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("TopMargin")), QStringLiteral("2.5"));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("MainWidth")),
              QString::number(basMain::Pixels_ToTwips(600)));

    // The next start reads them back.
    basMain::intKeyMode = 0;
    basMain::sngCLRate = 3;
    ASSERT_TRUE(main().Form_Load());
    EXPECT_EQ(basMain::intKeyMode, 2);
    EXPECT_EQ(basMain::sngCLRate, 2.5f);
    EXPECT_EQ(main().geometry().width(), 600);
}

TEST_F(MainWindowTest, QuitWhileMinimisedKeepsTheStoredBounds) {
    vb::SaveSetting(kApp, kSection, QStringLiteral("MainLeft"), platform::Variant(1234.0f));
    main().showMinimized();
    if (!main().isMinimized()) GTEST_SKIP() << "the window system does not minimise windows";
    EXPECT_TRUE(Quit(vb::vbYes));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("MainLeft")), QStringLiteral("1234"));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("MainWidth"), QStringLiteral("missing")),
              QStringLiteral("missing"));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("intConv")), QStringLiteral("1"));
}

TEST(Settings, DefaultsOfAnEmptyStore) {
    vb::DeleteSetting(kApp, kSection);
    basMain::MainLeft = basMain::MainWidth = 0;
    basMain::intConv = basMain::intKey999 = 0;
    basMain::sngCLRate = basMain::sngJXRate = basMain::TopMargin = 0;
    basMain::PaperSize = 5;
    basMain::intJX = 1;
    basMain::Settings_Load();
    EXPECT_EQ(basMain::MainLeft, 1000);
    EXPECT_EQ(basMain::MainTop, 1000);
    EXPECT_EQ(basMain::MainWidth, 7000);
    EXPECT_EQ(basMain::MainHeight, 6500);
    EXPECT_EQ(basMain::intConv, 1);
    EXPECT_EQ(basMain::intRelat, 0);
    EXPECT_EQ(basMain::intKey999, 1);
    EXPECT_EQ(basMain::sngCLRate, 3.0f);
    EXPECT_EQ(basMain::sngJXRate, 1.0f);
    EXPECT_EQ(basMain::TopMargin, 1.0f);
    EXPECT_EQ(basMain::PaperSize, 0);
    EXPECT_EQ(basMain::intJX, 0);
    EXPECT_EQ(basMain::Settings_Keys().size(), 19u);
}

TEST(Settings, UnusableStoredValueEndsTheLoad) {
    struct Case {
        const char* key;
        const char* text;
        int number;
    };
    const Case cases[] = {{"MainLeft", "abc", 13}, {"intConv", "40000", 6}, {"PaperSize", "x", 13}};
    for (const Case& c : cases) {
        vb::DeleteSetting(kApp, kSection);
        vb::SaveSetting(kApp, kSection, QString::fromLatin1(c.key), platform::Variant(QString::fromLatin1(c.text)));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("保存的设置有误，不能读取。"), vb::vbOK);
        EXPECT_FALSE(frmMain::Instance().Form_Load()) << c.key;
        EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误") + QString::number(c.number))) << c.key;
        delete &frmMain::Instance();
    }
    vb::DeleteSetting(kApp, kSection);
}

TEST(Menus, UnknownNamesAreHiddenAndDisabled) {
    EXPECT_FALSE(basMain::Menu_Exists(QStringLiteral("mnuNothing")));
    EXPECT_FALSE(basMain::Menu_Visible(QStringLiteral("mnuNothing")));
    EXPECT_FALSE(basMain::Menu_Enabled(QStringLiteral("mnuNothing")));
    basMain::Menu_SetVisible(QStringLiteral("mnuNothing"), true);
    EXPECT_FALSE(basMain::Menu_Exists(QStringLiteral("mnuNothing")));
}

}  // namespace

namespace {

// The printer's paper at start: A3 (8) for the setting 1, A4 (9) for 0 and 2;
// without a printer nothing happens.
TEST(MainWindowLoad, PrinterPaperFromTheSetting) {
    const std::pair<const char*, int> cases[] = {{"1", vb::vbPRPSA3}, {"0", vb::vbPRPSA4}, {"2", vb::vbPRPSA4}};
    for (const auto& [setting, paper] : cases) {
        vb::Printer printer;
        printer.DeviceName = QStringLiteral("PDF");
        printer.PaperSize = vb::vbPRPSLetter;
        vb::SetCurrentPrinter(printer);
        vb::SaveSetting(kApp, kSection, QStringLiteral("PaperSize"), platform::Variant(QString::fromLatin1(setting)));
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        ASSERT_NE(vb::CurrentPrinter(), nullptr);
        EXPECT_EQ(vb::CurrentPrinter()->PaperSize, paper) << setting;
        delete &frmMain::Instance();
    }
    vb::SetCurrentPrinter(std::nullopt);
    EXPECT_TRUE(frmMain::Instance().Form_Load());
    EXPECT_EQ(vb::CurrentPrinter(), nullptr);
    delete &frmMain::Instance();
    vb::DeleteSetting(kApp, kSection);
}

// 帮助 → 目录, F1 and 搜索帮助主题 without the program folder's help say so in a
// box titled 帮助, naming the contents page that is missing and the folder to
// copy where.
TEST(Help, AMissingHelpFolderIsToldInATitledBox) {
    QTemporaryDir folder;
    basMain::strAppPath = folder.path() + QStringLiteral("/");
    const QString contents = QDir::toNativeSeparators(folder.path() + QStringLiteral("/help/index.html"));
    const QString message = QStringLiteral("找不到帮助文件：") + contents +
                            QStringLiteral("\r\n请把程序的 help 文件夹（帮助页面）复制到程序所在的文件夹：") +
                            QDir::toNativeSeparators(folder.path() + QStringLiteral("/"));
    for (const char* command : {"mnuHelpContents", "mnuHelpSearch"}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(message, vb::vbOK, QStringLiteral("帮助"));
        frmMain::Instance().Menu_Click(QString::fromLatin1(command));
        EXPECT_EQ(boxes.Pending(), 0) << command;
    }
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(message, vb::vbOK, QStringLiteral("帮助"));
        basMain::Help_ShowFor(frmMain::Instance().tbXS());
        EXPECT_EQ(boxes.Pending(), 0);
    }
    delete &frmMain::Instance();
}

// 版本最新说明 without its file does not leave the user clicking on nothing: it
// says in the status bar that the notes are missing. 建管费累进费率 is enabled.
TEST(Help, EntriesThatCannotWorkSaySoInTheStatusBar) {
    QTemporaryDir folder;
    basMain::strAppPath = folder.path() + QStringLiteral("/");
    basMain::Hooks_InstallParts();
    frmMain& main = frmMain::Instance();
    ASSERT_TRUE(main.Form_Load());
    {
        testsupport::ScriptedMsgBox boxes;  // no box
        main.Menu_Click(QStringLiteral("mnuReadMe"));
    }
    EXPECT_EQ(main.sbMain()->currentMessage(),
              QStringLiteral("没有版本说明文件：") + QDir::toNativeSeparators(folder.path() + QStringLiteral("/ReadMe.TXT")));
    QAction* jgde = main.Menu(QStringLiteral("mnuJGDE"));
    ASSERT_NE(jgde, nullptr);
    EXPECT_TRUE(jgde->isEnabled());
    delete &main;
}

// The release notes open read-only in a maximised window of the program, the
// GBK text decoded; closing the window deletes it.
TEST(Help, ReleaseNotesOpenReadOnlyAndMaximised) {
    QTemporaryDir folder;
    basMain::strAppPath = folder.path() + QStringLiteral("/");
    vb::WriteTextLines(basMain::strAppPath + QStringLiteral("ReadMe.TXT"),
                       {QStringLiteral("TARVO 版本最新说明"), QStringLiteral("　一、造价计算")});
    testsupport::ScriptedMsgBox boxes;
    frmMain& main = frmMain::Instance();
    main.Menu_Click(QStringLiteral("mnuReadMe"));
    auto* window = main.findChild<frmReadMe*>(QStringLiteral("frmReadMe"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->txtText->isReadOnly());
    EXPECT_EQ(window->txtText->toPlainText(), QStringLiteral("TARVO 版本最新说明\n　一、造价计算\n"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ReadMe.TXT"));
    EXPECT_TRUE(boxes.Shown().empty());
    QPointer<frmReadMe> closed = window;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    delete &main;
}

// 版本最新说明 finds the notes beside the program, else in its data folder
// (a program folder holding the program, data/ and the layouts).
TEST(Help, ReleaseNotesAreFoundBesideTheProgramOrInItsDataFolder) {
    const struct {
        const char* what;
        bool beside;
        bool inData;
        const char* shown;  // the first line shown, nullptr: none
    } cases[] = {
        {"beside only", true, false, "旁边的说明"},
        {"data only", false, true, "数据文件夹的说明"},
        {"both", true, true, "旁边的说明"},
        {"neither", false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        basMain::strAppPath = folder.path() + QStringLiteral("/");
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        if (c.beside) vb::WriteTextLines(basMain::strAppPath + QStringLiteral("ReadMe.TXT"), {QStringLiteral("旁边的说明")});
        if (c.inData)
            vb::WriteTextLines(basMain::strAppPath + QStringLiteral("data/ReadMe.TXT"), {QStringLiteral("数据文件夹的说明")});
        basMain::Hooks_InstallParts();
        frmMain& main = frmMain::Instance();
        ASSERT_TRUE(main.Form_Load());
        testsupport::ScriptedMsgBox boxes;  // no box
        main.Menu_Click(QStringLiteral("mnuReadMe"));
        auto* window = main.findChild<frmReadMe*>(QStringLiteral("frmReadMe"));
        if (c.shown) {
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->txtText->toPlainText(), QString::fromUtf8(c.shown) + QLatin1Char('\n'));
        } else {
            EXPECT_EQ(window, nullptr);
            EXPECT_EQ(main.sbMain()->currentMessage(),
                      QStringLiteral("没有版本说明文件：") +
                          QDir::toNativeSeparators(folder.path() + QStringLiteral("/ReadMe.TXT")));
        }
        delete &main;
    }
}

// Quitting writes what a grid still holds in its editor and closes the system
// database; a write the database refuses is shown and the program keeps running.
class QuitWithDatabaseTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        basMain::gclsDB_Tarvo = sys.db;
        data.SetRecordset(sys.db->Table_Get(QStringLiteral("User")));
        users = new grid::DataGrid(&main());
        users->AddColumn().SetDataField(QStringLiteral("UserName"));
        users->AddColumn().SetDataField(QStringLiteral("Note"));
        users->SetDataSource(&data);
    }
    void TearDown() override {
        basMain::gclsDB_Tarvo.reset();
        MainWindowTest::TearDown();
    }
    testsupport::SystemDb sys;
    grid::DataControl data;
    grid::DataGrid* users = nullptr;
};

TEST_F(QuitWithDatabaseTest, QuitCommitsAPendingGridEditAndClosesTheDatabase) {
    ASSERT_TRUE(users->TypeInto(0, 1, QStringLiteral("管理员甲")));
    ASSERT_TRUE(users->DataChanged());
    EXPECT_TRUE(Quit(vb::vbYes));
    EXPECT_EQ(sys.db->Database(), nullptr);  // closed
    auto db = dao::Database::OpenDatabase(sys.Path(), clsDB_Tarvo::SystemPassword());
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Note FROM User WHERE UserName = 'ADMIN'"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().ToString(), QStringLiteral("管理员甲"));
}

TEST_F(QuitWithDatabaseTest, ARefusedGridWriteIsShownAndTheProgramKeepsRunning) {
    // A user name longer than its column's ten characters cannot be written.
    ASSERT_TRUE(users->TypeInto(0, 0, QStringLiteral("ABCDEFGHIJKLMN")));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kQuit, vb::vbYes);
    boxes.Expect(vb::vbOK);
    EXPECT_FALSE(main().close());
    EXPECT_NE(sys.db->Database(), nullptr);
    EXPECT_EQ(vb::GetSetting(kApp, kSection, QStringLiteral("intConv"), QStringLiteral("missing")),
              QStringLiteral("missing"));
    users->CancelEdit();
}

// A row the window's own check refuses (its message shown) keeps the program
// running with the edit pending, as a write the database refuses does.
TEST_F(QuitWithDatabaseTest, ARowTheWindowRefusesKeepsTheProgramRunning) {
    users->on.BeforeUpdate = [](bool& cancel) {
        vb::MsgBox(QStringLiteral("请填写说明。"));
        cancel = true;
    };
    ASSERT_TRUE(users->TypeInto(0, 1, QStringLiteral("管理员甲")));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kQuit, vb::vbYes);
    boxes.Expect(QStringLiteral("请填写说明。"), vb::vbOK);
    EXPECT_FALSE(main().close());
    EXPECT_NE(sys.db->Database(), nullptr);
    EXPECT_TRUE(users->DataChanged());
    users->CancelEdit();
}

}  // namespace
