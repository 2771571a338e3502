// The main window by keys: every menu entry has its access letter, one letter
// once within its menu (the bar's menus among themselves, each menu's entries,
// each submenu's); the coefficient box's Enter and the bill menu's
// 乘系数调价 do what the toolbar's 乘系数 does.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/gui/PaneCommands.h"
#include "platform/vb/App.h"
#include "platform/vb/Settings.h"
#include "shell/basMain.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"

namespace {

const QString kMenuKeysApp = QStringLiteral("TARVO");
const QString kMenuKeysSection = QStringLiteral("Settings");

class MenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        vb::DeleteSetting(kMenuKeysApp, kMenuKeysSection);
        basMain::Hooks_InstallParts();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        delete &frmMain::Instance();
        vb::DeleteSetting(kMenuKeysApp, kMenuKeysSection);
    }
    static frmMain& Main() { return frmMain::Instance(); }
};

// The access letter of an entry's text ("导入清单(&I)..." → I), empty without one.
QString AccessLetter(const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return mnemonic.isEmpty() ? QString() : mnemonic.toString(QKeySequence::PortableText);
}

// Each entry of the list that shows a text (separators and the recent-file
// slots, never given a text, aside): its letter, none missing, none twice.
void ExpectLettersOnce(const QString& menu, const QList<QAction*>& actions, QStringList& faults) {
    QHash<QString, QString> taken;
    for (QAction* a : actions) {
        if (a->isSeparator() || a->text().isEmpty()) continue;
        const QString letter = AccessLetter(a->text());
        if (letter.isEmpty()) {
            faults << menu + QStringLiteral(": ") + a->text() + QStringLiteral(" has no letter");
            continue;
        }
        if (taken.contains(letter))
            faults << menu + QStringLiteral(": ") + a->text() + QStringLiteral(" takes ") + letter +
                          QStringLiteral(" of ") + taken.value(letter);
        taken.insert(letter, a->text());
        if (QMenu* sub = a->menu()) ExpectLettersOnce(a->text(), sub->actions(), faults);
    }
}

TEST_F(MenuKeys, EveryMenuEntryHasItsAccessLetterOnceInItsMenu) {
    QStringList faults;
    ExpectLettersOnce(QStringLiteral("菜单栏"), Main().menuBar()->actions(), faults);
    EXPECT_EQ(faults, QStringList());
    // The ones the keys were missed on: the project menu and the bill menu.
    EXPECT_EQ(AccessLetter(Main().Menu(QStringLiteral("mnuNewDE"))->text()), QStringLiteral("Alt+E"));
    EXPECT_EQ(AccessLetter(Main().Menu(QStringLiteral("mnuXS"))->text()), QStringLiteral("Alt+X"));
}

// A pane window that multiplies, as the fee-rate sub-list and the bill report do.
class MultiplyingPane : public QWidget, public PaneCommands {
public:
    QList<float> coefficients;
    bool Multiply(float c) override {
        coefficients << c;
        return true;
    }
};

// The box's Enter and the menu entry each multiply once with the box's figure.
TEST_F(MenuKeys, TheCoefficientRunsFromTheBoxsEnterAndFromTheMenu) {
    Main().show();
    auto* pane = new MultiplyingPane;
    Main().MDIClient()->setActiveSubWindow(Main().MDIClient()->addSubWindow(pane));
    pane->show();
    QLineEdit* box = Main().tbXS();
    box->setFocus(Qt::ShortcutFocusReason);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("1.05"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(pane->coefficients.size(), 1);
    EXPECT_FLOAT_EQ(pane->coefficients.last(), 1.05f);
    Main().Menu_Click(QStringLiteral("mnuXS"));
    ASSERT_EQ(pane->coefficients.size(), 2);
    EXPECT_FLOAT_EQ(pane->coefficients.last(), 1.05f);
}

// Ctrl+P with 打印 off (no report chosen) says so in the status bar.
TEST_F(MenuKeys, CtrlPWhereNothingPrintsSaysSo) {
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    Main().activateWindow();
    Main().setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(basMain::Menu_Enabled(QStringLiteral("mnuFilePrint")));
    vb::SetStatusText(QString());
    QTest::keyClick(&Main(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(vb::StatusText(), QStringLiteral("此处没有可打印的内容：请在“报表”页选择一张报表后再打印"));
}

}  // namespace
