/*
 * Exercises the About, splash and options dialogs, then the panes, splitter bar and popup menus of
 * the main window, by driving their widgets and checking what is shown, stored and asked. Settings
 * pass through globals in basMain: a test sets them, builds frmOption, which takes them over while
 * it is constructed, and looks at them again after OK or Cancel. The project tests add a row in
 * the system database as a second place to which OK writes. Expected message boxes are scripted
 * before the action that raises them. The globals and the frmMain instance outlive a single test,
 * so the option fixture sets its starting values anew and the main window tests delete the window
 * at their end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "database/FieldRanges.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/TabStrip.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmAbout.h"
#include "shell_gui/frmMain.h"
#include "shell_gui/frmOption.h"
#include "shell_gui/frmSplash.h"
#include "support/FieldRefusals.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"
#include "support/gui/GridMouse.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace {

// Delivers press and release synchronously, without needing the window to be active. A key that w
// ignores is passed on by Qt to its parents, so Esc sent to a button can still reach the dialog.
// The release goes to w even when the press closed its window, so w has to outlive the press.
void Key(QWidget* w, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The point is in the coordinates of w and may lie outside it, because the event goes straight to
// w without hit testing; the splitter test releases at x = -100 this way.
void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    // Qt reports in buttons() the state after the event: a press includes the left button, a
    // release no longer does.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(About, TitleLineAndMissingSystemInformation) {
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 TARVO"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("TARVO  版本 7.0.12"));
    EXPECT_EQ(about.cmdSysInfo->text(), QStringLiteral("系统信息(&S)..."));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("此时系统信息不可用"), vb::vbOK, QStringLiteral("TARVO"));
    about.cmdSysInfo->click();
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
}

TEST(About, EnterAndEscCloseIt) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmAbout about;
        about.show();
        QApplication::processEvents();
        // focusWidget() is null when no child has taken the focus; the dialog itself then gets the
        // key.
        Key(about.focusWidget() ? about.focusWidget() : &about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

TEST(Splash, LabelsAndItDoesNotCloseOnInput) {
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 7.0.12"));
    EXPECT_EQ(splash.lblProductName->text(), QStringLiteral("TARVO"));
    EXPECT_EQ(splash.lblCompanyProduct->text(), QStringLiteral("公路工程造价管理系统"));
    splash.show();
    Mouse(&splash, QEvent::MouseButtonPress, QPoint(5, 5));
    Mouse(&splash, QEvent::MouseButtonRelease, QPoint(5, 5));
    Key(&splash, Qt::Key_Escape);
    // A plain close() is refused by the splash, so the click, Esc and this call all leave it
    // visible until SplashUnload takes it down.
    splash.close();
    EXPECT_TRUE(splash.isVisible());
    SplashUnload(&splash);
    EXPECT_FALSE(splash.isVisible());
}

// Gives each option test the same start. The refusal and cancel tests compare against these
// numbers (intConv 1, sngCLRate 3, sngJXRate 1), so changing one here means changing their
// expectations too.
class OptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::intConv = 1;
        basMain::intRelat = 0;
        basMain::intKeyMode = 0;
        basMain::intSumClass = 0;
        basMain::sngCLRate = 3;
        basMain::sngJXRate = 1;
        basMain::intKey999 = 1;
        basMain::intJX = 0;
    }
};

TEST_F(OptionTest, OpensOnTheSecondTabWithTheSettings) {
    // The globals are set before the dialog is built; the widgets are expected to show them
    // without a further load call.
    basMain::intKeyMode = 1;
    basMain::intSumClass = 2;
    basMain::sngCLRate = 2.5f;
    frmOption dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选项"));
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 1);
    EXPECT_EQ(dialog.SSTab1->tabText(0), QStringLiteral("通用"));
    EXPECT_EQ(dialog.SSTab1->tabText(2), QStringLiteral("单价分析表"));
    EXPECT_TRUE(dialog.chkConv->isChecked());
    EXPECT_TRUE(dialog.optKeyMode[1]->isChecked());
    EXPECT_TRUE(dialog.optSumClass[2]->isChecked());
    EXPECT_EQ(dialog.tbCL->text(), QStringLiteral("2.5"));
    // Key mode 1: the percentages and "选入定额基价项" are disabled; choosing 0 enables them.
    EXPECT_FALSE(dialog.tbCL->isEnabled());
    EXPECT_FALSE(dialog.tbJX->isEnabled());
    EXPECT_FALSE(dialog.chkKey999->isEnabled());
    dialog.optKeyMode[0]->click();
    EXPECT_TRUE(dialog.tbCL->isEnabled());
    EXPECT_TRUE(dialog.chkKey999->isEnabled());
    // Fee mode 0 leaves the standards combo disabled.
    EXPECT_TRUE(dialog.optJG[0]->isChecked());
    EXPECT_FALSE(dialog.cbJG->isEnabled());
    dialog.optJG[2]->click();
    EXPECT_TRUE(dialog.cbJG->isEnabled());
    EXPECT_EQ(dialog.optJG[1]->text(), QStringLiteral("累进办法（以汇总后定额建安费为基数)"));
    // The dialog is never shown here, so isVisible() would be false for every child; isVisibleTo()
    // tells whether the box would appear if the dialog did.
    EXPECT_FALSE(dialog.chkIsOne->isVisibleTo(&dialog));
}

// Each value chosen differs from the one in SetUp, for example intKeyMode 0 to 2 and sngJXRate 1
// to 1.5, so a setting that OK fails to store is noticed. The 0 checks that a zero rate is stored
// as a number and not taken for an empty box.
TEST_F(OptionTest, OkStoresTheSettings) {
    frmOption dialog;
    dialog.chkRelat->setChecked(true);
    dialog.chkConv->setChecked(false);
    dialog.chkJX->setChecked(true);
    dialog.optKeyMode[2]->click();
    dialog.optSumClass[1]->click();
    dialog.tbCL->setText(QStringLiteral("0"));
    dialog.tbJX->setText(QStringLiteral("1.5"));
    EXPECT_TRUE(dialog.btnOK_Click());
    EXPECT_EQ(basMain::intRelat, 1);
    EXPECT_EQ(basMain::intConv, 0);
    EXPECT_EQ(basMain::intJX, 1);
    EXPECT_EQ(basMain::intKeyMode, 2);
    EXPECT_EQ(basMain::intSumClass, 1);
    EXPECT_EQ(basMain::sngCLRate, 0.0f);
    EXPECT_EQ(basMain::sngJXRate, 1.5f);
}

TEST_F(OptionTest, CancelChangesNothing) {
    frmOption dialog;
    dialog.chkConv->setChecked(false);
    dialog.tbCL->setText(QStringLiteral("9"));
    dialog.btnCancel->click();
    EXPECT_EQ(basMain::intConv, 1);
    EXPECT_EQ(basMain::sngCLRate, 3.0f);
}

TEST_F(OptionTest, OkRefusesACoefficientThatIsNoNumber) {
    frmOption dialog;
    // Shown first, since an unshown dialog would be invisible anyway and the check after the
    // refusal would prove nothing about it staying open.
    dialog.show();
    dialog.tbXS_JG->setText(QStringLiteral("x"));
    // A valid change beside the bad coefficient: intConv still being 1 afterwards shows that a
    // refusal stores none of the settings, not just the faulty one.
    dialog.chkConv->setChecked(false);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("乘系数必须是数字！\n“乘系数”的值“x”不是数值。"), vb::vbOK);
    EXPECT_FALSE(dialog.btnOK_Click());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(basMain::intConv, 1);
}

TEST_F(OptionTest, OkRefusesAProgressiveModeWithoutAStandard) {
    frmOption dialog;
    dialog.show();
    dialog.optJG[1]->click();
    // Index -1 means that no standard is chosen, the state the refusal depends on; with a
    // preselected entry the test would check nothing.
    ASSERT_EQ(dialog.cbJG->currentIndex(), -1);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请选择建设单位管理费累进费率标准！"), vb::vbOK);
    EXPECT_FALSE(dialog.btnOK_Click());
    EXPECT_TRUE(dialog.isVisible());
}

// The summary options of the open project: its row of tblProject, and the
// progressive-rate standards (registry kind 17) by name.
class OptionProjectTest : public OptionTest {
protected:
    // The base values come first, then the database global, which must be in place before a test
    // builds the dialog. Project 5 starts with mode 2, standard 202 and coefficient 1.5, and the
    // later tests measure their changes from these.
    void SetUp() override {
        OptionTest::SetUp();
        basMain::gclsDB_Tarvo = sys.db;
        auto& db = *sys.db->Database();
        db.Execute(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (201, 17, '累进费率甲')"));
        db.Execute(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (202, 17, '累进费率乙')"));
        db.Execute(QStringLiteral(
            "INSERT INTO Project (PID, PType, Name, UserName, optJG, FID_JG, XS_JG) VALUES (5, 0, 'P', 'ADMIN', 2, "
            "202, 1.5)"));
        // Leaves tblProject standing on project 5, the row whose options the dialog shows and
        // writes.
        sys.db->tblProject->Seek(QStringLiteral("="), {5});
        ASSERT_FALSE(sys.db->tblProject->NoMatch());
    }
    // Members are destroyed in reverse order, so sys would go before globals. Restoring here takes
    // the database global back while sys still exists.
    void TearDown() override { globals.Restore(); }
    // Reads through a new snapshot, so the answer is what the database holds and not what the open
    // tblProject record shows. The name goes into the statement unquoted and must be a plain
    // column name.
    platform::Variant Column(const char* name) {
        auto rs = sys.db->Database()->OpenRecordset(
            QStringLiteral("SELECT %1 FROM Project WHERE PID = 5").arg(QString::fromLatin1(name)), dao::dbOpenSnapshot);
        return rs->Fields(0).Value();
    }
    testsupport::GuiGlobalsGuard globals;
    testsupport::SystemDb sys;
};

TEST_F(OptionProjectTest, OpensWithTheProjectsOptionsAndWritesThemAtOk) {
    frmOption dialog;
    EXPECT_TRUE(dialog.optJG[2]->isChecked());
    EXPECT_TRUE(dialog.cbJG->isEnabled());
    // The shipped management-fee scales (FIDs 6, 7) first, then ours, in the
    // order of their numbers; the supervision scale 5, which the property
    // templates name for "监理费累进办法", is no management-fee scale.
    ASSERT_EQ(dialog.cbJG->count(), 4);
    EXPECT_EQ(dialog.cbJG->itemData(0).toInt(), 6);
    EXPECT_EQ(dialog.cbJG->itemData(1).toInt(), 7);
    EXPECT_EQ(dialog.cbJG->findData(5), -1);
    EXPECT_EQ(dialog.cbJG->itemText(2), QStringLiteral("累进费率甲"));
    EXPECT_EQ(dialog.cbJG->currentText(), QStringLiteral("累进费率乙"));
    EXPECT_EQ(dialog.tbXS_JG->text(), QStringLiteral("1.5"));
    dialog.optJG[1]->click();
    // Index 2 is the first of the two added standards, after the shipped 6 and 7, so FID_JG is
    // expected to go from 202 to 201.
    dialog.cbJG->setCurrentIndex(2);
    dialog.tbXS_JG->setText(QStringLiteral("0.8"));
    EXPECT_TRUE(dialog.btnOK_Click());
    EXPECT_EQ(Column("optJG").ToInt(), 1);
    EXPECT_EQ(Column("FID_JG").ToInt(), 201);
    // 0.8 has no exact binary form, so the value read back as a double is narrowed to float and
    // compared with a tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(Column("XS_JG").ToDouble()), 0.8f);
}

// OK updates the open project object as well as its row.
TEST_F(OptionProjectTest, OkUpdatesTheOpenProject) {
    // The object starts with the same values as the row of project 5, so any difference after OK
    // comes from the dialog.
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 5;
    basMain::gclsProject->optJG = 2;
    basMain::gclsProject->FID_JG = 202;
    basMain::gclsProject->XS_JG = 1.5f;
    frmOption dialog;
    dialog.optJG[1]->click();
    dialog.cbJG->setCurrentIndex(2);
    dialog.tbXS_JG->setText(QStringLiteral("0.8"));
    EXPECT_TRUE(dialog.btnOK_Click());
    EXPECT_EQ(basMain::gclsProject->optJG, 1);
    EXPECT_EQ(basMain::gclsProject->FID_JG, 201);
    EXPECT_EQ(basMain::gclsProject->XS_JG, 0.8f);
    basMain::gclsProject.reset();
}

// Each number box of the dialog against its range, typed with the keys and
// confirmed with 确定: every value its range does not hold is refused naming
// the box, the text and the range, on the box's tab, the box keeping the text
// and the keys; the dialog stays and nothing is stored (the project's row read
// back, the settings unchanged). A new number box joins by its row.
TEST_F(OptionProjectTest, EveryNumberBoxRefusesWhatItsRangeDoesNotHold) {
    // box is the object name findChild looks for, field the key of its range, notNumber the
    // sentence that opens its refusal, and tab the page the box sits on.
    struct Box {
        const char* box;
        const char16_t* field;
        const char* notNumber;
        int tab;
    } const boxes[] = {
        {"tbXS_JG", fieldranges::kBoxOptionCoefficient, "乘系数必须是数字！", 1},
        {"tbCL", fieldranges::kBoxOptionMaterial, "请输入数字！", 2},
        {"tbJX", fieldranges::kBoxOptionMachine, "请输入数字！", 2},
    };
    for (const Box& b : boxes) {
        const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Box, b.field);
        ASSERT_NE(row, nullptr) << b.box;
        // The cases are derived from the range itself, so a changed range brings its own refused
        // texts along.
        for (const testsupport::FieldRefusal& c : testsupport::RefusalsOf(row->range)) {
            SCOPED_TRACE(std::string(b.box) + " " + c.text.toStdString());
            frmOption dialog;
            // Key mode 0 enables the two percentage boxes, which mode 1 disables; a disabled box
            // would take neither focus nor keys.
            dialog.optKeyMode[0]->click();
            dialog.show();
            auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(b.box));
            ASSERT_TRUE(box);
            dialog.SSTab1->setCurrentIndex(b.tab);
            box->setFocus();
            // Typing then replaces the shown value; without the selection an "x" typed into the
            // material box would be added to its 3.
            box->selectAll();
            testsupport::TypeKeys(box, c.text);
            // None of the boxes is on tab 0, so finding b.tab current after the click proves that
            // the refusal itself turned back to the page.
            dialog.SSTab1->setCurrentIndex(0);
            testsupport::ScriptedMsgBox shown;
            shown.Expect(testsupport::FieldRefused(QString::fromUtf8(b.notNumber), QString::fromUtf16(row->name),
                                                   row->range, c),
                         vb::vbOK, QStringLiteral("选项"));
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            // A scripted box still pending would mean that OK raised no message at all.
            EXPECT_EQ(shown.Pending(), 0);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.SSTab1->currentIndex(), b.tab);
            EXPECT_EQ(box->text(), c.text);
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_FLOAT_EQ(static_cast<float>(Column("XS_JG").ToDouble()), 1.5f);
            EXPECT_EQ(basMain::sngCLRate, 3.0f);
            EXPECT_EQ(basMain::sngJXRate, 1.0f);
        }
    }
}

TEST_F(OptionProjectTest, CancelLeavesTheProjectRow) {
    frmOption dialog;
    dialog.optJG[0]->click();
    dialog.tbXS_JG->setText(QStringLiteral("3"));
    dialog.btnCancel->click();
    EXPECT_EQ(Column("optJG").ToInt(), 2);
    EXPECT_EQ(Column("FID_JG").ToInt(), 202);
}

// A pane window as the other parts of the program build them: controls hidden
// at design, a data-source control that stays hidden.
class PaneWindow : public QWidget {
public:
    explicit PaneWindow(const QString& name) {
        setObjectName(name);
        grid = new QLabel(QStringLiteral("grid"), this);
        grid->setObjectName(QStringLiteral("tdbgList"));
        grid->hide();
        data = new QLabel(this);
        data->setObjectName(QStringLiteral("datList"));
        // Apart from name and text, this property is what distinguishes data from grid: once the
        // window is a pane, grid has become visible and data is still hidden.
        data->setProperty("dataSource", true);
        data->hide();
    }
    QLabel* grid;
    QLabel* data;
};

TEST(PanesInTheMainWindow, WindowsAndBarsTakeTheirRectangles) {
    frmMain& main = frmMain::Instance();
    main.resize(1000, 800);
    main.show();
    QApplication::processEvents();
    // Created without a parent and never deleted here; the panes are handed to the forms manager,
    // and closing the project releases them.
    auto* project = new PaneWindow(QStringLiteral("frmProject"));
    auto* list = new PaneWindow(QStringLiteral("frmList_XM"));
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    basMain::gclsFormsManager->setFrmRight_Top(project);
    // The list is placed last and is therefore the active form checked below.
    basMain::gclsFormsManager->setFrmLeft_Top(list);
    QWidget* vsplit = main.MDIClient()->viewport()->findChild<QWidget*>(QStringLiteral("VSplit"));
    ASSERT_NE(vsplit, nullptr);
    EXPECT_TRUE(vsplit->isVisible());
    // The manager calculates in twips while widgets are measured in pixels, hence the conversions.
    // The frame around the left pane is as wide as the bar's left edge, so the pane ends where the
    // bar begins.
    const TwipsRect bar = basMain::gclsFormsManager->BarRect(PaneHost::VSplit);
    EXPECT_EQ(vsplit->geometry().left(), basMain::Twips_ToPixels(bar.Left));
    EXPECT_EQ(list->parentWidget()->geometry().width(), basMain::Twips_ToPixels(bar.Left));
    EXPECT_TRUE(list->grid->isVisible());
    EXPECT_FALSE(list->data->isVisible());
    EXPECT_EQ(main.ActiveForm(), list);

    // Dragging the bar with the mouse moves it by the drag.
    QWidget* image = vsplit->findChild<QWidget*>(QStringLiteral("ImageX"));
    ASSERT_NE(image, nullptr);
    Mouse(image, QEvent::MouseButtonPress, QPoint(1, 5));
    EXPECT_TRUE(basMain::gclsFormsManager->blnDragging());
    // The bar moves by the x of the release within the image, without subtracting the x of the
    // press: pressed at 1 and released at -100, it is expected 100 pixels further left, not 101.
    // The tolerance of 1 is in twips.
    Mouse(image, QEvent::MouseButtonRelease, QPoint(-100, 5));
    EXPECT_FALSE(basMain::gclsFormsManager->blnDragging());
    EXPECT_NEAR(basMain::gclsFormsManager->BarRect(PaneHost::VSplit).Left, bar.Left + basMain::Pixels_ToTwips(-100), 1);

    // Closing the project releases the panes; the menus go back.
    QPointer<PaneWindow> gone = list;
    // Made visible first, so that finding it hidden afterwards is the work of File_Close.
    basMain::Menu_SetVisible(QStringLiteral("mnuProject"), true);
    basMain::File_Close();
    EXPECT_FALSE(basMain::gclsFormsManager);
    EXPECT_FALSE(basMain::Menu_Visible(QStringLiteral("mnuProject")));
    // The panes are destroyed through deferred deletion, which waits for an event loop that does
    // not run here. Without this flush the QPointer would still point at the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(main.MDIClient()->viewport()->findChild<QWidget*>(QStringLiteral("VSplit")), nullptr);
    basMain::File_Close();  // a second close does nothing
    delete &main;
}

// The first argument is the button (1 left, 2 right), the second the shift state, the third the
// control's name; of the four calls, the last alone meets all the conditions.
TEST(PopMenu, OnlyARightClickWithoutShiftPopsUp) {
    basMain::Hooks_InstallParts();
    frmMain& main = frmMain::Instance();
    QMenu* menu = main.MenuPopup(QStringLiteral("mnuProject"));
    basMain::PopMenu(1, 0, QStringLiteral("treProject"));
    basMain::PopMenu(2, 1, QStringLiteral("treProject"));
    EXPECT_FALSE(menu->isVisible());
    basMain::PopMenu(2, 0, QStringLiteral("unknownControl"));
    // An unknown control has no menu to ask about, so the check is that no popup is open in the
    // whole application.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    basMain::PopMenu(2, 0, QStringLiteral("treProject"));
    // PopMenu returns while the menu is still open, so the menu has to be closed before the main
    // window is deleted.
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    delete &main;
}

}  // namespace
