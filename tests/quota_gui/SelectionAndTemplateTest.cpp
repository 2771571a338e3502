// The tab "定额选择" in a cost file's item, and the sub-item template dialog.

#include <QDir>
#include <QFile>
#include <QToolButton>

#include "costfile/clsFile_XX.h"
#include "project/clsFiles_XX.h"
#include "quota/frmFXDESelect.h"
#include "quota_gui/QuotaWindowsFixture.h"

namespace quotagui {
namespace {

class Selection : public QuotaWindowsFixture {
protected:
    void SetUp() override {
        QuotaWindowsFixture::SetUp();
        BudgetLibrary(1);
        Build().Link(pid, 1, 1);
        xxFID = Build().File(10, QStringLiteral("路线"));
        Build().Link(pid, xxFID, 10);
        Build().Item(xxFID, "1");
        Build().Item(xxFID, "101", 100);
        const QString key = basPublic::File_Key(10, xxFID);
        project->mFiles_XX().File_Add(key);
        project->mFiles_XX().List_Load(key);
        Xx().SetWBS(QStringLiteral("101"));
        Open(1, 1);
    }
    clsFile_XX& Xx() { return *project->mFiles_XX().SelectedFile(); }
    QStringList Lines() {
        return SysQuery().Rows(
            QStringLiteral("SELECT DECount, DECode, IFNULL(FLNo, 'NULL'), Value FROM SubList WHERE FID = %1 AND WBS = "
                           "'101' ORDER BY DECount")
                .arg(xxFID));
    }
    std::int32_t xxFID = 0;
};

TEST_F(Selection, SelectingAddsLinesLastAndQuantitiesAreTypedInTheItemsUnit) {
    basMain::intDESelectTo = 3;
    basMain::intConv = 1;
    Activate();
    EXPECT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额选择"));
    EXPECT_FALSE(Grids().tdbgSelected->isHidden());
    Click(QStringLiteral("1.人工挖运土方"));
    ASSERT_TRUE(Grids().btnAdd->isEnabled());
    Grids().btnAdd_Click();
    Grids().btnAdd_Click();  // repeats are allowed
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1|1010001|")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2|1010001|")));
    EXPECT_EQ(Grids().tdbgSelected->Col(), 2);
    EXPECT_TRUE(Grids().btnRemove->isEnabled());

    // 2500 in the item's unit is 2.500 of "1000m3".
    grid::DataGrid& selected = *Grids().tdbgSelected;
    ASSERT_TRUE(selected.TypeInto(0, 2, QStringLiteral("2500")));
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(selected.Update());
    EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT Value FROM SubList WHERE FID = %1 AND DECount = 1").arg(xxFID)),
              QStringList{"2.5"});
    // An empty quantity is refused.
    ASSERT_TRUE(selected.TypeInto(0, 2, QString()));
    EXPECT_FALSE(selected.CommitCell());
}

class Templates : public Selection {
protected:
    void Template(const QString& name, const QByteArray& text) {
        QDir(s.Folder()).mkpath(QStringLiteral("分项模板"));
        QFile f(s.Folder() + QStringLiteral("/分项模板/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(Templates, ATemplateLoadsTheQuotasItsLinesNameAndOkAppendsTheTickedOnes) {
    Template(QStringLiteral("a.txt"), "\xEF\xBB\xBF路基\r\n\r\n1010001\r\n 1020001 \r\n123\r\n99999999\r\n1010005\r\n");
    frmFXDESelect dialog;
    dialog.Form_Load();
    ASSERT_EQ(dialog.Table()->RowCount(), 3);
    EXPECT_EQ(dialog.Table()->Text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(dialog.Table()->Text(0, 3), QStringLiteral("挖松土"));
    EXPECT_EQ(dialog.Table()->Text(0, 5), QStringLiteral("12"));
    EXPECT_EQ(dialog.Table()->Text(1, 2), QStringLiteral("1020001"));
    // Two lines already under the item: the ticked rows become lines 3 and 4.
    Build().QuotaLine(xxFID, "101", 1, 1010002, 0);
    Build().QuotaLine(xxFID, "101", 2, 1010002, 0);
    Xx().SubList_Load(QStringLiteral("101"));
    dialog.Table()->SetValue(1, 1, platform::Variant(false));
    dialog.btnOK_Click();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4) << lines.join(QStringLiteral(" / ")).toStdString();
    // No fee-rate file: FLNo is not written (the column's default 0 stays).
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3|1010001|0|")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("4|1010005|0|")));
}

TEST_F(Templates, AQuotaTheLibraryLacksIsNamedOnce) {
    Template(QStringLiteral("b.txt"), "1001001\r\n1010001\r\n");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
    frmFXDESelect dialog;
    dialog.Form_Load();
    EXPECT_EQ(dialog.Table()->RowCount(), 1);
}

}  // namespace
}  // namespace quotagui
