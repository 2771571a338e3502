// The help window over the shipped pages: the contents, the topics, F1 in a
// window of the main window, the search that 搜索帮助主题 opens; the release
// notes of the program folder; and the toolbar's pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <QToolBar>
#include <QToolButton>

#include "bill_gui/frmCodingRule.h"
#include "bill_gui/frmDo.h"
#include "bill_gui/frmShare.h"
#include "platform/gui/Pictures.h"
#include "reportview_gui/frmPageSetup.h"
#include "shell/basMain.h"
#include "shell/HelpPages.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "shell_gui/frmReadMe.h"
#include "shell_gui/frmHelp.h"
#include "shell_gui/frmOption.h"
#include "support/GlobalsGuard.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "support/gui/GridMouse.h"

namespace {

using testsupport::U;

class HelpWindow : public ::testing::Test {
protected:
    testsupport::GlobalsGuard globals;
    void SetUp() override {
        // The source tree is laid out as the program folder: help/ and data/ReadMe.TXT.
        basMain::strAppPath = QStringLiteral(TARVO_SOURCE_DIR "/");
    }
    void TearDown() override {
        if (frmHelp::Exists()) delete &frmHelp::Instance();
        if (frmMain::Exists()) delete &frmMain::Instance();
    }
    frmHelp& H() { return frmHelp::Instance(); }
    QString Shown() { return H().Shown(); }
    // A click on a line of a list, as the mouse gives it.
    static void ClickRow(QListWidget* list, int row) {
        QCoreApplication::processEvents();
        testsupport::Click(list->viewport(), list->visualItemRect(list->item(row)).center());
    }
    // Typed into a box key by key, Enter at the end.
    static void TypeLine(QLineEdit* box, const QString& text) {
        for (QChar c : text) testsupport::Key(box, Qt::Key_unknown, Qt::NoModifier, QString(c));
        testsupport::Key(box, Qt::Key_Return);
    }
    // F1 as the window system gives it: the key's shortcut event reaches the
    // action of 帮助 → 目录 while the widget has the focus.
    static void PressF1(frmMain& main, QWidget* focus) {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(focus->window());
        focus->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QShortcutEvent event(QKeySequence(Qt::Key_F1), 0);
        QCoreApplication::sendEvent(main.Menu(QStringLiteral("mnuHelpContents")), &event);
    }
};

TEST_F(HelpWindow, ContentsOpensAtTheContentsPageWithEveryTopic) {
    testsupport::ScriptedMsgBox boxes;  // none
    frmMain::Instance().Menu_Click(QStringLiteral("mnuHelpContents"));
    ASSERT_TRUE(frmHelp::Exists());
    EXPECT_TRUE(H().isVisible());
    EXPECT_EQ(H().windowTitle(), U("TARVO 帮助"));
    EXPECT_EQ(Shown(), QStringLiteral("index.html"));
    EXPECT_TRUE(H().txtPage->toPlainText().contains(U("按词查找帮助页面")));
    // The topics in the order the contents page links them, the contents first.
    ASSERT_GE(H().lstTopics->count(), 14);
    EXPECT_EQ(H().lstTopics->item(0)->text(), U("TARVO 帮助目录"));
    EXPECT_EQ(H().lstTopics->item(1)->text(), U("启动、登录与用户"));
    // A click on a topic and a link of the page lead to their pages; 目录 goes back.
    ClickRow(H().lstTopics, 8);
    EXPECT_EQ(Shown(), QStringLiteral("bills.html"));
    H().btnContents->click();
    EXPECT_EQ(Shown(), QStringLiteral("index.html"));
    H().btnBack->click();
    EXPECT_EQ(Shown(), QStringLiteral("bills.html"));
}

// F1 pressed in a window of the main window opens the page that names it; in
// the main window itself the contents.
TEST_F(HelpWindow, F1OpensThePageOfTheWindowWithTheFocus) {
    frmMain& main = frmMain::Instance();
    auto* mdi = main.findChild<QMdiArea*>(QStringLiteral("MDIClient"));
    ASSERT_NE(mdi, nullptr);
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("frmList_XM"));
    auto* edit = new QLineEdit(pane);
    mdi->addSubWindow(pane)->show();
    // A window that no page names: F1 takes the main window's page, the contents.
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("frmWithoutPage"));
    auto* otherEdit = new QLineEdit(other);
    mdi->addSubWindow(other)->show();
    main.show();
    testsupport::ScriptedMsgBox boxes;  // none
    PressF1(main, edit);
    ASSERT_TRUE(frmHelp::Exists());
    EXPECT_EQ(Shown(), QStringLiteral("itemlist.html"));
    H().hide();
    PressF1(main, otherEdit);
    EXPECT_EQ(Shown(), QStringLiteral("index.html"));
    // The help window's own widgets lead to no page of theirs either.
    basMain::Help_ShowFor(H().txtSearch);
    EXPECT_EQ(Shown(), QStringLiteral("index.html"));
}

// F1 in a window of its own, modal or not, opens the page that names it (the
// contents when none does), in a help window that the dialog does not block;
// Escape closes the help window and then the window itself.
TEST_F(HelpWindow, F1AndEscapeInTheWindowsOfTheirOwn) {
    frmMain& main = frmMain::Instance();
    main.show();
    struct Case {
        const char* name;
        std::function<QWidget*()> open;  // shows the window
        bool modal;
        const char* page;  // what F1 opens
    };
    const auto modal = [](QDialog* d) {
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        return d;
    };
    const Case cases[] = {
        {"frmPageSetup", [] { frmPageSetup::PageSetup_Show(); return static_cast<QWidget*>(&frmPageSetup::Instance()); },
         false, "reports.html"},
        {"frmDo", [&] { return modal(new frmDo); }, true, "bills.html"},
        {"frmShare", [&] { return modal(new frmShare); }, true, "bills.html"},
        {"frmOption", [&] { return modal(new frmOption(&main)); }, true, "summary.html"},
        {"frmCodingRule", [&] { return static_cast<QWidget*>(frmCodingRule::Show(&main)); }, false, "bills.html"},
        {"frmReadMe",
         [&] { return static_cast<QWidget*>(frmReadMe::Show(QStringLiteral(TARVO_SOURCE_DIR "/data/ReadMe.TXT"), &main)); },
         false, "index.html"},
    };
    const auto activate = [](QWidget* w) {
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedMsgBox boxes;  // none
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->objectName(), QString::fromLatin1(c.name));
        ASSERT_TRUE(activate(window));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
        QTest::keyClick(focus, Qt::Key_F1);
        ASSERT_TRUE(frmHelp::Exists());
        EXPECT_TRUE(H().isVisible());
        EXPECT_EQ(Shown(), QString::fromLatin1(c.page));
        // Over a modal dialog the help is the dialog's, so it takes the keys.
        EXPECT_EQ(H().parentWidget(), c.modal ? window.data() : static_cast<QWidget*>(&main));
        ASSERT_TRUE(activate(&H()));
        QTest::keyClick(H().txtPage, Qt::Key_Escape);
        EXPECT_FALSE(H().isVisible());
        ASSERT_TRUE(activate(window));
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!window || !window->isVisible());
        if (window) delete window.data();
    }
}

// 搜索帮助主题 opens the search tab; "乘系数" typed and Enter list the bill's page
// first, and a click on it shows the page with the word selected.
TEST_F(HelpWindow, SearchFindsTheCoefficientOnTheBillsPage) {
    testsupport::ScriptedMsgBox boxes;  // none
    frmMain::Instance().Menu_Click(QStringLiteral("mnuHelpSearch"));
    ASSERT_TRUE(frmHelp::Exists());
    EXPECT_EQ(H().tabTopics->currentIndex(), 1);
    TypeLine(H().txtSearch, U("乘系数"));
    ASSERT_GE(H().lstFound->count(), 1);
    EXPECT_EQ(H().lstFound->item(0)->text(), U("工程量清单：分摊与乘系数调价"));
    ClickRow(H().lstFound, 0);
    EXPECT_EQ(Shown(), QStringLiteral("bills.html"));
    EXPECT_EQ(H().txtPage->textCursor().selectedText(), U("乘系数"));
    // A word on no page says so in the list.
    H().txtSearch->clear();
    TypeLine(H().txtSearch, U("不存在的词语"));
    ASSERT_EQ(H().lstFound->count(), 1);
    EXPECT_EQ(H().lstFound->item(0)->text(), U("（没有找到包含这些词的主题）"));
}

// The freight legs' share column is explained where the unit-price page
// speaks of the freight: a search for it finds that page.
TEST_F(HelpWindow, SearchFindsTheShareOfAFreightLeg) {
    testsupport::ScriptedMsgBox boxes;  // none
    frmMain::Instance().Menu_Click(QStringLiteral("mnuHelpSearch"));
    ASSERT_TRUE(frmHelp::Exists());
    TypeLine(H().txtSearch, U("运量比例"));
    ASSERT_GE(H().lstFound->count(), 1);
    ClickRow(H().lstFound, 0);
    EXPECT_EQ(Shown(), QStringLiteral("unitprice.html"));
    EXPECT_EQ(H().txtPage->textCursor().selectedText(), U("运量比例"));
    EXPECT_TRUE(H().txtPage->toPlainText().contains(U("六成经此段运输填 0.6")));
}

// The help says what the program does: a page that speaks of a menu's entries
// finds them shown. Each row is a text of the help and the entry it speaks of;
// the entries are read after the main window's start, as a new user meets them.
TEST_F(HelpWindow, TheHelpSpeaksOnlyOfMenuEntriesThatShow) {
    const struct {
        const char* text;
        const char* entry;
    } cases[] = {
        {"最近打开的项目", "mnuFileMRU(0)"},
        {"文件”菜单底部", "mnuFileBarMRU"},
    };
    basMain::Hooks_InstallParts();
    frmMain& main = frmMain::Instance();
    ASSERT_TRUE(main.Form_Load());
    const std::vector<HelpPages::Page> pages = HelpPages::Pages_Load(HelpPages::Folder());
    ASSERT_FALSE(pages.empty());
    for (const auto& c : cases) {
        if (basMain::Menu_Visible(QString::fromLatin1(c.entry))) continue;
        for (const HelpPages::Page& page : pages)
            EXPECT_FALSE(page.text.contains(U(c.text))) << page.file.toStdString() << " speaks of " << c.entry;
    }
}

// The shipped release notes open read-only and tell what the version does.
TEST_F(HelpWindow, ReleaseNotesShowTheShippedText) {
    basMain::strAppPath = QStringLiteral(TARVO_SOURCE_DIR "/data/");
    frmMain& main = frmMain::Instance();
    main.Menu_Click(QStringLiteral("mnuReadMe"));
    auto* notes = main.findChild<frmReadMe*>(QStringLiteral("frmReadMe"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->txtText->isReadOnly());
    const QString text = notes->txtText->toPlainText();
    EXPECT_TRUE(text.startsWith(U("TARVO 公路工程造价管理系统 版本最新说明")));
    for (const char* part : {"一、本版本能做什么", "二、本版本不做什么", "三、示例数据", "示例公路改建工程预算"})
        EXPECT_TRUE(text.contains(U(part))) << part;
    notes->close();
}

// The toolbar shows picture and text; with an icon theme installed every
// button has its picture.
TEST_F(HelpWindow, ToolbarButtonsShowPictureAndText) {
    frmMain& main = frmMain::Instance();
    EXPECT_EQ(main.tbToolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Debian's Adwaita theme, where it is installed (the scripts install it).
    if (QFileInfo::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme"))) {
        EXPECT_EQ(Pictures::ThemeName(), QStringLiteral("Adwaita"));
    }
    const bool themed = !Pictures::ThemeName().isEmpty();
    int buttons = 0;
    for (QAction* a : main.tbToolBar()->actions()) {
        if (a->isSeparator() || a->data().toString().isEmpty()) continue;
        ++buttons;
        EXPECT_FALSE(a->text().isEmpty());
        EXPECT_EQ(a->icon().isNull(), !themed) << a->data().toString().toStdString();
    }
    EXPECT_EQ(buttons, 18);
}

}  // namespace
