// The keys of the bill's dialogs, the version-5 import and the shared files
// (EveryDialogKeys.h drives them; the table of all dialogs is in
// EveryDialogKeysTest.cpp): the first stop of the keys, Enter on the default
// button, Escape and the close box as the dialog's own way out.

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

#include "bill_gui/BillDialogsFixture.h"
#include "bill_gui/frmCodingRule.h"
#include "bill_gui/frmDo.h"
#include "bill_gui/frmShare.h"
#include "import_gui/FileInputFixture.h"
#include "itemlist_gui/EveryDialogKeys.h"
#include "platform/grid/TreeView.h"
#include "project_gui/PropertyFixture.h"
#include "project_gui/frmFileShare.h"

namespace everydialog {
namespace {

// ---- the bill's dialogs: 清单编码, 乘系数调价, 摊销费分摊 --------------------------------------

class BillDialogKeys;
using BillKeysCase = DialogCase<BillDialogKeys>;

class BillDialogKeys : public billguitest::BillDialogsTest, public ::testing::WithParamInterface<BillKeysCase> {
public:
    // Chapter 1.1 of the bill report: the source 1.1.1 (900) current, 1.1.2
    // without an amount, 1.1.3 and 1.1.4 (100 each) computed; chapter 1.2
    // with 1.2.1 (200).
    void SetUp() override {
        BillDialogsTest::SetUp();
        project->Items(fid,
                       {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.2", "1.2.1", "11", "12", "15", "18", "20"});
        const std::pair<const char*, int> amounts[] = {{"1.1.1", 900}, {"1.1.3", 100}, {"1.1.4", 100}, {"1.2.1", 200}};
        for (const auto& [code, amount] : amounts) {
            Set(code, QStringLiteral("SLValue1 = 1, JEValue = %1, JADJ = %1").arg(amount));
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, QTGC) VALUES (%1, '") + QLatin1String(code) +
                 QStringLiteral("', 0, 0)"));
        }
        Exec(QStringLiteral("UPDATE List SET JEValue = 1100 WHERE FID = %1 AND WBS = '1.1'"));
        Exec(QStringLiteral("UPDATE List SET JEValue = 200 WHERE FID = %1 AND WBS = '1.2'"));
        Saved();
        Open();
        Show("1.1", "1.1.1");
    }
    void TearDown() override {
        dialog.reset();
        delete coding.data();
        BillDialogsTest::TearDown();
    }
    // The dialog as its command shows it: modal over the bill report.
    template <class D>
    QDialog* Modal() {
        before = Stored();
        dialog = std::make_unique<D>();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        return dialog.get();
    }
    QDialog* Coefficient(const char* k) {
        host.tbXS = QString::fromLatin1(k);
        return Modal<frmDo>();
    }
    frmShare& Share() { return static_cast<frmShare&>(*dialog); }
    // The bill's rows: code, amount, unit price.
    QStringList Bill() { return List(QString(), InBill()); }
    // The bill's rows with the marks of the apportioning.
    QStringList Stored() { return List(QStringLiteral("isJoin_Share, Shared, IFNULL(fmlShare, '')"), InBill()); }
    static QString InBill() { return QStringLiteral("(WBS = '1' OR WBS GLOB '1.*')"); }
    std::unique_ptr<QDialog> dialog;
    QPointer<frmCodingRule> coding;
    QStringList before;
};

TEST_P(BillDialogKeys, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, BillDialogKeys,
    ::testing::Values(
        // The chapters have the keys; Enter and Escape close the window as
        // 关闭 does, its only button.
        BillKeysCase{"清单编码",
                     [](BillDialogKeys& f) -> QDialog* {
                         delete f.coding.data();
                         f.coding = frmCodingRule::Show(nullptr);
                         EXPECT_EQ(f.coding->tvChapters->topLevelItemCount(), 7);
                         return f.coding.data();
                     },
                     "tvChapters", [](BillDialogKeys& f) { QTest::keyClick(Keys(*f.coding), Qt::Key_Down); },
                     [](BillDialogKeys& f) { EXPECT_FALSE(f.coding && f.coding->isVisible()); },
                     [](BillDialogKeys& f) { EXPECT_FALSE(f.coding && f.coding->isVisible()); }},
        // The range has the keys, on the whole bill; Enter is 确定: the bill's
        // rows multiplied by the toolbar's 0.9 (chapters summed again), the
        // dialog closed. Leaving is 放弃: nothing changes.
        BillKeysCase{"乘系数调价", [](BillDialogKeys& f) { return f.Coefficient("0.9"); }, "optDoMode0",
                     [](BillDialogKeys&) {},
                     [](BillDialogKeys& f) {
                         EXPECT_EQ(f.Bill(), QStringList({"1|1170|0", "1.1|990|0", "1.1.1|810|810", "1.1.2|0|0",
                                                          "1.1.3|90|90", "1.1.4|90|90", "1.2|180|0", "1.2.1|180|180"}));
                         EXPECT_FALSE(f.dialog->isVisible());
                         EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
                     },
                     [](BillDialogKeys& f) {
                         EXPECT_EQ(f.Stored(), f.before);
                         EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
                     }},
        // The candidates have the keys, on the first. The mode by amount
        // clicked, Tab back to them, Down and the space bar tick 1.1.3 and
        // 1.1.4; Enter is 分摊: the source marked, the two receivers take
        // half each. Leaving is 取消: no tick, mark or term is stored.
        BillKeysCase{"摊销费分摊", [](BillDialogKeys& f) { return f.Modal<frmShare>(); }, "tvShare",
                     [](BillDialogKeys& f) {
                         QRadioButton* byAmount = f.Share().optShareMode[2];
                         QTest::mouseClick(byAmount, Qt::LeftButton, Qt::NoModifier, QPoint(6, byAmount->height() / 2));
                         ASSERT_TRUE(byAmount->isChecked());
                         QTest::keyClick(byAmount, Qt::Key_Tab);
                         ASSERT_TRUE(FocusIn(*f.dialog, "tvShare")) << FocusPath(*f.dialog).toStdString();
                         for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space})
                             QTest::keyClick(Keys(*f.dialog), key);
                     },
                     [](BillDialogKeys& f) {
                         // The file is computed, so the apportioning runs at once:
                         // each receiver carries its 450 share beside its own 100.
                         EXPECT_EQ(f.Stored(), QStringList({"1|1300|0|False|False|", "1.1|1100|0|False|False|",
                                                            "1.1.1|900|900|False|True|", "1.1.2|0|0|False|False|",
                                                            "1.1.3|550|550|True|False|{1.1.1}*50%",
                                                            "1.1.4|550|550|True|False|{1.1.1}*50%",
                                                            "1.2|200|0|False|False|", "1.2.1|200|200|False|False|"}));
                         EXPECT_FALSE(f.dialog->isVisible());
                     },
                     [](BillDialogKeys& f) {
                         EXPECT_EQ(f.Stored(), f.before);
                         EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
                     }}),
    [](const ::testing::TestParamInfo<BillKeysCase>& info) { return std::to_string(info.index); });

// ---- the version-5 import ------------------------------------------------------------------

class Tarvo5ImportKeys;
using ImportKeysCase = DialogCase<Tarvo5ImportKeys>;

class Tarvo5ImportKeys : public projecttest::FileInputDialog, public ::testing::WithParamInterface<ImportKeysCase> {
public:
    // The dialog opened on the source database, as the import command opens it.
    QDialog* OpenSource() {
        before = Names();
        frmFileInput_TARVO5::Open(Source());
        return frmFileInput_TARVO5::Exists() ? &Form() : nullptr;
    }
    QStringList Names() { return Query().Texts(QStringLiteral("SELECT Name FROM Project ORDER BY PID")); }
    QStringList before;
};

TEST_P(Tarvo5ImportKeys, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, Tarvo5ImportKeys,
    ::testing::Values(
        // The list of the source's budget projects has the keys; Down, then
        // Enter is 导入: the project moved to ("2") is imported, the dialog
        // gone. Leaving is 放弃: nothing imported, the dialog unloaded with
        // its staged copy of the source.
        ImportKeysCase{"导入TARVO5.0数据", [](Tarvo5ImportKeys& f) { return f.OpenSource(); }, "tdbgSource",
                       [](Tarvo5ImportKeys&) { QTest::keyClick(Keys(frmFileInput_TARVO5::Instance()), Qt::Key_Down); },
                       [](Tarvo5ImportKeys& f) {
                           EXPECT_EQ(f.Names(), f.before + QStringList{testsupport::U("预算2")});
                           EXPECT_FALSE(frmFileInput_TARVO5::Exists());
                       },
                       [](Tarvo5ImportKeys& f) {
                           EXPECT_EQ(f.Names(), f.before);
                           EXPECT_FALSE(frmFileInput_TARVO5::Exists());
                       }}),
    [](const ::testing::TestParamInfo<ImportKeysCase>& info) { return std::to_string(info.index); });

// Escape from a box of the related data leaves as 放弃 does too: nothing
// imported, the dialog unloaded with its staged copy of the source.
TEST_F(Tarvo5ImportKeys, EscapeFromTheBoxesLeavesAsGiveUpDoes) {
    QDialog* dialog = OpenSource();
    ASSERT_TRUE(dialog);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QCheckBox* box = Form().chkInput[0];
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmFileInput_TARVO5::Exists());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Names(), before);
}

// ---- the shared files ----------------------------------------------------------------------

class FileShareKeys;
using ShareKeysCase = DialogCase<FileShareKeys>;

class FileShareKeys : public projecttest::PropertyTest, public ::testing::WithParamInterface<ShareKeysCase> {
public:
    // Two unit-price files of 李工 offered for sharing.
    void SetUp() override {
        PropertyTest::SetUp();
        for (const char* name : {"共享单价甲", "共享单价乙"}) {
            const std::int32_t file = AddFile(8, QString::fromUtf8(name), -1, 0, QStringLiteral("李工"));
            AddTemplateRows(file, 10);
            SetProperty(file, 6, 0);
            shared << file;
        }
    }
    void TearDown() override {
        frmFileShare::Unload();
        PropertyTest::TearDown();
    }
    // The dialog as the project menu opens it, over the open project.
    QDialog* OpenShare() {
        if (!basMain::gclsProject) OpenProject();
        before = Linked();
        frmFileShare& form = frmFileShare::Instance();
        form.show();
        return &form;
    }
    QList<std::int32_t> Linked() {
        QList<std::int32_t> fids;
        for (const QString& fid :
             Query().Texts(QStringLiteral("SELECT FID FROM Proj_File WHERE PID = %1 ORDER BY FID").arg(pid)))
            fids << fid.toInt();
        return fids;
    }
    QList<std::int32_t> shared, before;
};

TEST_P(FileShareKeys, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FileShareKeys,
    ::testing::Values(
        // The list of the files offered has the keys; Down, then Enter is 确定:
        // the file moved to joins the project, the dialog gone. Leaving is
        // 放弃: nothing linked.
        ShareKeysCase{"选择共享文件到本项目", [](FileShareKeys& f) { return f.OpenShare(); }, "tdbgFileShare",
                      [](FileShareKeys&) { QTest::keyClick(Keys(frmFileShare::Instance()), Qt::Key_Down); },
                      [](FileShareKeys& f) {
                          QList<std::int32_t> linked = f.before;
                          linked << f.shared[1];
                          EXPECT_EQ(f.Linked(), linked);
                          EXPECT_FALSE(frmFileShare::Exists());
                      },
                      [](FileShareKeys& f) {
                          EXPECT_EQ(f.Linked(), f.before);
                          EXPECT_FALSE(frmFileShare::Exists() && frmFileShare::Instance().isVisible());
                      }}),
    [](const ::testing::TestParamInfo<ShareKeysCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace everydialog
