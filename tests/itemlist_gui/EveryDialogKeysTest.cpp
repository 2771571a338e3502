// The keys of the dialogs, one case per dialog (EveryDialogKeys.h drives
// them): the first stop of the keys, Enter on the default button, Escape and
// the close box as the dialog's own way out. A dialog class that a window
// header declares joins the table below, driven or with the reason it is not.

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "adjust_gui/DETZFixture.h"
#include "itemlist_gui/EveryDialogKeys.h"
#include "itemlist_gui/ItemListWindowFixture.h"
#include "platform/grid/TabStrip.h"
#include "project_gui/PropertyFixture.h"
#include "project_gui/frmFileOpen.h"
#include "support/SourceFiles.h"

namespace everydialog {
namespace {

// The dialog classes the windows declare, and the case that drives each, or
// why none does yet.
const struct {
    const char* dialog;
    const char* driven;
} kDialogs[] = {
    {"frmFileOpen", "建设项目"},
    {"frmProperty", "属性表"},
    {"frmDataNew_XM", "增加非标准项"},
    {"frmEditTo_XM", "复制到"},
    {"frmDETZ", "定额调整"},
    {"ItemPlaceDialog", "the base of 增加非标准项 and 复制到"},
    {"frmAbout", "关于"},
    {"frmAddRCJ", "增加工料机"},
    {"frmCLGYSelect", "选取材料供应价"},
    {"frmCLYFSave", "维护起迄地点数据"},
    {"frmCodingRule", "清单编码"},
    {"frmDo", "乘系数调价"},
    {"frmFL23Comput", "食品运距综合里程计算"},
    {"frmFXDESelect", "分项模板"},
    {"frmFileInput_TARVO5", "导入TARVO5.0数据"},
    {"frmFileShare", "选择共享文件到本项目"},
    {"frmFmlEdit", "计算式编辑"},
    {"frmLogin", "登录"},
    {"frmOption", "选项"},
    {"frmShare", "摊销费分摊"},
    {"frmSplash", "no control, no keys: Escape and the close box leave it up (EveryDialogSplash)"},
    {"frmUserAdmin", "用户管理"},
    {"frmUserInput", "添加用户, 密码更改"},
    {"frmXMSelect", "标准项目表"},
};

TEST(EveryDialogTable, NamesEveryDialogTheWindowsDeclare) {
    QStringList found;
    const QRegularExpression declared(QStringLiteral(R"(class (\w+) : public (QDialog|ItemPlaceDialog)\b)"));
    for (const auto& source : testsupport::SourceFiles(QStringLiteral("*.h")))
        for (auto m = declared.globalMatch(source.second); m.hasNext();) found << m.next().captured(1);
    found.removeDuplicates();
    found.sort();
    QStringList listed;
    for (const auto& d : kDialogs) listed << QString::fromLatin1(d.dialog);
    listed.sort();
    EXPECT_EQ(found, listed);
}

// ---- the project dialogs: the project manager and the property sheet ---------------------

class EveryProjectDialog;
using ProjectCase = DialogCase<EveryProjectDialog>;

class EveryProjectDialog : public projecttest::PropertyTest, public ::testing::WithParamInterface<ProjectCase> {
public:
    void SetUp() override {
        PropertyTest::SetUp();
        AddProject(QStringLiteral("张工"), 0, QStringLiteral("乙"));
        sys.db->ProjectOpener = [this](std::int32_t id, std::int16_t) { opened << id; };
    }
    void TearDown() override {
        frmFileOpen::Unload();
        PropertyTest::TearDown();
    }
    frmProperty& RouteSheet() { return Show(QStringLiteral("R路线"), route); }
    std::int32_t PidOf(const QString& name) {
        return static_cast<std::int32_t>(Scalar(QStringLiteral("SELECT PID FROM Project WHERE Name = '%1'").arg(name)));
    }
    // The user's projects as stored: number and name.
    QStringList Projects() {
        return Query().Texts(QStringLiteral("SELECT FileNo || '|' || Name FROM Project ORDER BY PID"));
    }
    QList<std::int32_t> opened;
    std::int32_t second = 0;
    QStringList stored;
};

TEST_P(EveryProjectDialog, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryProjectDialog,
    ::testing::Values(
        // The list has the keys; Down, then Enter opens the project moved to.
        ProjectCase{"建设项目",
                    [](EveryProjectDialog& f) -> QDialog* {
                        f.opened.clear();
                        frmFileOpen& form = frmFileOpen::Instance();
                        form.tbFileOpen->Select(QStringLiteral("预算"));
                        form.show();
                        return &form;
                    },
                    "tdbgFileOpen",
                    [](EveryProjectDialog& f) {
                        QTest::keyClick(Keys(frmFileOpen::Instance()), Qt::Key_Down);
                        f.second = f.PidOf(frmFileOpen::Instance().tdbgFileOpen->CellText(1, 1));
                    },
                    [](EveryProjectDialog& f) {
                        EXPECT_EQ(f.opened, QList<std::int32_t>{f.second});
                        EXPECT_FALSE(frmFileOpen::Exists());
                    },
                    [](EveryProjectDialog& f) {
                        EXPECT_TRUE(f.opened.isEmpty());
                        EXPECT_FALSE(frmFileOpen::Exists() && frmFileOpen::Instance().isVisible());
                    }},
        // A saved project's number typed over and left open: Escape cancels
        // the typing, then closes; the close box (Alt+F4) does as Escape: the
        // number stays as stored.
        ProjectCase{"建设项目，编号键入中",
                    [](EveryProjectDialog& f) -> QDialog* {
                        f.opened.clear();
                        f.stored = f.Projects();
                        frmFileOpen& form = frmFileOpen::Instance();
                        form.tbFileOpen->Select(QStringLiteral("预算"));
                        form.show();
                        return &form;
                    },
                    "tdbgFileOpen", nullptr, nullptr,
                    [](EveryProjectDialog& f) {
                        EXPECT_TRUE(f.opened.isEmpty());
                        EXPECT_FALSE(frmFileOpen::Exists() && frmFileOpen::Instance().isVisible());
                        EXPECT_EQ(f.Projects(), f.stored);
                    },
                    [](EveryProjectDialog&) {
                        ASSERT_EQ(frmFileOpen::Instance().tdbgFileOpen->Col(), 0);
                        for (const char key : {'S', '9'}) QTest::keyClick(Keys(frmFileOpen::Instance()), key);
                        ASSERT_TRUE(frmFileOpen::Instance().tdbgFileOpen->EditActive());
                    }},
        // The sheet has the keys; Escape and the close box close it, nothing
        // changed, without a question.
        ProjectCase{"属性表",
                    [](EveryProjectDialog& f) -> QDialog* {
                        frmProperty& form = f.RouteSheet();
                        form.show();
                        return &form;
                    },
                    "tdbgProperty", nullptr, nullptr,
                    [](EveryProjectDialog&) {
                        EXPECT_FALSE(frmProperty::Exists() && frmProperty::Instance().isVisible());
                    }}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::to_string(info.index); });

// ---- the item dialogs of a route file --------------------------------------------------------

class EveryItemDialog;
using ItemCase = DialogCase<EveryItemDialog>;

class EveryItemDialog : public itemlisttest::ItemListWindowFixture, public ::testing::WithParamInterface<ItemCase> {
public:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        Items(lx, {"1", "1.1", "1.2"});
        OpenFile(10, lx);
        Click("1.1");
        before = Names(lx);
    }
    void TearDown() override {
        dialog.reset();
        ItemListWindowFixture::TearDown();
    }
    template <class D, class... Args>
    QDialog* Open(Args&&... args) {
        before = Shown();
        dialog = std::make_unique<D>(W(), std::forward<Args>(args)...);
        dialog->show();
        return dialog.get();
    }
    QStringList Shown() { return Names(lx); }
    QString Target() { return W().strWBS_EditTo; }
    std::unique_ptr<QDialog> dialog;
    QStringList before;
};

TEST_P(EveryItemDialog, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryItemDialog,
    ::testing::Values(
        // The name has the keys (the number is proposed); Enter is 确定: the
        // item is added and the dialog stays for the next one.
        ItemCase{"增加非标准项", [](EveryItemDialog& f) { return f.Open<frmDataNew_XM>(); }, "tbData1",
                 [](EveryItemDialog& f) { QTest::keyClicks(Keys(*f.dialog), QStringLiteral("AB")); },
                 [](EveryItemDialog& f) {
                     EXPECT_TRUE(f.Shown().join(QLatin1Char('|')).contains(QStringLiteral("=AB"))) << f.Shown().join(QLatin1Char('|')).toStdString();
                     EXPECT_TRUE(f.dialog->isVisible());
                 },
                 [](EveryItemDialog& f) { EXPECT_EQ(f.Shown(), f.before); }},
        // The tree of the target places has the keys: the reference item is
        // chosen first; leaving chooses no target.
        ItemCase{"复制到",
                 [](EveryItemDialog& f) {
                     return f.Open<frmEditTo_XM>(QStringLiteral("“1.n1.1”　复制到"), true);
                 },
                 "treList_XM", nullptr, nullptr,
                 [](EveryItemDialog& f) {
                     EXPECT_EQ(f.Shown(), f.before);
                     EXPECT_EQ(f.Target(), QString());
                 }}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::to_string(info.index); });

// ---- the quota adjustment ----------------------------------------------------------------

class EveryAdjustDialog;
using AdjustCase = DialogCase<EveryAdjustDialog>;

class EveryAdjustDialog : public detztest::DETZFixture, public ::testing::WithParamInterface<AdjustCase> {
public:
    // The line's dialog opened anew, its marks cleared: what a finish writes shows.
    QDialog* OpenLine() {
        if (!made) Make();
        made = true;
        Exec(QStringLiteral("UPDATE SubList SET CodeText = NULL WHERE DEID = %1").arg(deid));
        return &Open();
    }
    QString Marks() { return LineValue("CodeText").ToString(); }
    using DETZFixture::D;
    bool made = false;
    QStringList picked;  // the pickers opened: caption | button
};

TEST_P(EveryAdjustDialog, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryAdjustDialog,
    ::testing::Values(
        // The result grid has the keys; Escape and the close box finish as
        // the page 结束退出 does: the line's marks written, the dialog hidden.
        AdjustCase{"定额调整",
                   [](EveryAdjustDialog& f) { return f.OpenLine(); },
                   "tdbgResult", nullptr, nullptr,
                   [](EveryAdjustDialog& f) {
                       EXPECT_EQ(f.Marks(), basPublic::DE_Text(1, QStringLiteral("1010001"), 0));
                   }},
        // Ctrl+PgUp walks back to 工料机/乘系数, whose consumption grid takes
        // the keys; Ctrl+Tab leaves it for the buttons beside it, Tab on to
        // 替换, and Enter presses it: the picker opens on the current row
        // with its button 调整. Ctrl+PgDn never reaches 结束退出: the page
        // keys walk the pages, they do not close the dialog.
        AdjustCase{"定额调整，替换",
                   [](EveryAdjustDialog& f) { return f.OpenLine(); },
                   "tdbgResult",
                   [](EveryAdjustDialog& f) {
                       frmAddRCJ::Runner() = [&f](frmAddRCJ& picker) {
                           f.picked << picker.windowTitle() + QLatin1Char('|') + picker.btnOK->text();
                       };
                       frmDETZ& d = f.D();
                       for (int i = 0; i < 8 && d.sstabDETZ->Tab() != adjust::kPageRCJ; ++i)
                           QTest::keyClick(Keys(d), Qt::Key_PageUp, Qt::ControlModifier);
                       ASSERT_EQ(d.sstabDETZ->Tab(), adjust::kPageRCJ);
                       ASSERT_TRUE(FocusIn(d, "tdbgRCJ")) << FocusPath(d).toStdString();
                       QTest::keyClick(Keys(d), Qt::Key_Tab, Qt::ControlModifier);
                       QTest::keyClick(Keys(d), Qt::Key_Tab);
                       ASSERT_TRUE(d.btnTZ->hasFocus()) << FocusPath(d).toStdString();
                   },
                   [](EveryAdjustDialog& f) {
                       EXPECT_EQ(f.picked, QStringList{QStringLiteral("替换工料机1-r1|调整")});
                       frmDETZ& d = f.D();
                       EXPECT_TRUE(d.isVisible());
                       for (int i = 0; i < 2 * adjust::kPageCount; ++i) {
                           QTest::keyClick(Keys(d), Qt::Key_PageDown, Qt::ControlModifier);
                           QCoreApplication::processEvents();
                       }
                       EXPECT_TRUE(d.isVisible());
                       EXPECT_NE(d.sstabDETZ->Tab(), adjust::kPageExit);
                   },
                   [](EveryAdjustDialog& f) {
                       EXPECT_EQ(f.Marks(), basPublic::DE_Text(1, QStringLiteral("1010001"), 0));
                   }}),
    [](const ::testing::TestParamInfo<AdjustCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace everydialog
