#pragma once

// The sub-item pane in the bottom pane of a budget project's route file
// ("路线甲", lx), opened through the project tree and the item list's click.
//
// The four standard libraries hold one small section each, quotas at the
// edges of their code bands and the work-content tips of their sections:
//   library 1 (budget, 7 digits):   section 1001 路基土方, quotas 1001001 挖土方
//     (1000m3: consumption 1 2.5, 1832 0.75, 999 1234.5; two mixes),
//     1001002 铺草皮 (m2), 1001003 砌石 (100m2), 1001004 无单位 (no unit);
//     section 1000 with 1000001; section 9999 with 9999999 ... the code
//     10,000,000 in section 1000 (its first four digits)
//   library 2 (estimate, 6 digits): section 100 with 100001 and 1000000 (100)
//   library 3 (sub-item index):     section 100 with 10001 and 100000
//   library 4 (composite index):    section 1 with 1001 and 10000
// The project's fee-rate file "费率甲" has the categories 1 一类, 2 二类, 7 七类
// (in that order); the route file uses it. Items 1, 1.1 (m3, 2500), 1.2
// (m3/km, 8), 15 and 15.1; 1.1 and 1.2 and 15.1 are leaves.

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "itemlist_gui/ItemListWindowFixture.h"
#include "itemlist_gui/frmFmlEdit.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/grid/GridColumn.h"
#include "platform/vb/Clipboard.h"
#include "project/clsFiles_DE.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {

class SubListFixture : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        // The program folder holds the pane's layouts, as the build places them.
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("SubList_XM.grx")));
        vb::Clipboard::SetText(QString());
        Library(1, 1, QStringLiteral("示例预算定额"),
                {"INSERT INTO List (Code, Name) VALUES (1000, '边界'), (1001, '路基土方'), (9999, '末节')",
                 "INSERT INTO SubList (Code, Name, Unit) VALUES (1001001, '挖土方', '1000m3'), "
                 "(1001002, '铺草皮', 'm2'), (1001003, '砌石', '100m2'), (1001004, '无单位', NULL), "
                 "(1000001, '下界', 'm3'), (10000000, '上界', 'm3'), (9999999, '末项', 'm3')",
                 "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1001001, 1, 2.5), (1001001, 1832, 0.75), "
                 "(1001001, 999, 1234.5), (1001002, 1, 1), (1001003, 1, 3)",
                 "INSERT INTO TipText (Code, Context, Note) VALUES (1001, '挖装运', '含排水')"});
        Library(2, 3, QStringLiteral("示例概算定额"),
                {"INSERT INTO List (Code, Name) VALUES (100, '土方')",
                 "INSERT INTO SubList (Code, Name, Unit) VALUES (100001, '概下界', 'm3'), (1000000, '概上界', 'm3')",
                 "INSERT INTO TipText (Code, Context, Note) VALUES (100, '概算内容', '概算附注')"});
        Library(3, 5, QStringLiteral("示例分项指标"),
                {"INSERT INTO List (Code, Name) VALUES (100, '分项')",
                 "INSERT INTO SubList (Code, Name, Unit) VALUES (10001, '分下界', 'km'), (100000, '分上界', 'km')"});
        Library(4, 7, QStringLiteral("示例综合指标"),
                {"INSERT INTO List (Code, Name) VALUES (1, '综合')",
                 "INSERT INTO SubList (Code, Name, Unit) VALUES (1001, '综下界', 'km'), (10000, '综上界', 'km')"});
        Exec(QStringLiteral("DELETE FROM DEPB_SJ WHERE DECode = 1001001"));
        Exec(QStringLiteral("INSERT INTO DEPB_SJ VALUES (1001001, 1001002, 'M7.5', 1, 0.35), "
                            "(1001001, 1009999, 'M10', 0, 0.1)"));
        fl = NewFile(9, QStringLiteral("费率甲"), pid);
        Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 1, '一类'), (%1, 2, '二类'), "
                            "(%1, 7, '七类')")
                 .arg(fl));
        SetProperty(lx, 1, QStringLiteral("综合费率文件"), fl);
        SetProperty(lx2, 1, QStringLiteral("综合费率文件"), fl);
        Items(lx, {"1", "1.1", "1.2", "15", "15.1"});
        Exec(QStringLiteral("UPDATE List SET Unit = 'm3', SLValue1 = 2500 WHERE FID = %1 AND WBS = '1.1'").arg(lx));
        Exec(QStringLiteral("UPDATE List SET Unit = 'm3/km', SLValue1 = 8 WHERE FID = %1 AND WBS = '1.2'").arg(lx));
        basMain::intConv = 1;
        basMain::FLClass_Init();
    }
    void TearDown() override {
        frmFmlEdit::Runner() = nullptr;
        ItemListWindowFixture::TearDown();
    }

    // A standard library database of the number and kind, linked to the project.
    void Library(std::int32_t fidDE, int kind, const QString& name, std::initializer_list<const char*> rows) {
        const QString path = QuotaLibraryDb::LibraryPath(folder, name, kind);
        QFile::remove(path);
        QuotaLibraryDb::CreateTemplate(path);
        {
            auto lib = dao::Database::OpenDatabase(path);
            for (const char* row : rows) lib->Execute(QString::fromUtf8(row));
            lib->Close();
        }
        Link(pid, fidDE, static_cast<std::int16_t>(kind));
    }
    // A property of a file by its name in the template table.
    void SetProperty(std::int32_t fid, int tableNo, const QString& name, double value) {
        const int row = Count(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = %1 AND Name = '%2'")
                                  .arg(tableNo)
                                  .arg(name));
        Build().Property(fid, row, value);
    }

    // Opens the route file and clicks the item.
    void Show(const char* wbs) {
        OpenFile(10, lx);
        Click(wbs);
    }
    frmSubList_XM& P() { return frmSubList_XM::Instance(); }
    grid::DataGrid& SG() { return *P().tdbgSubList_XM; }
    QString TabKey() { return P().SelectedTab(); }
    // The pane made the main window's active child.
    void Activate() {
        auto* frame = qobject_cast<QMdiSubWindow*>(P().parentWidget());
        ASSERT_TRUE(frame);
        frame->mdiArea()->setActiveSubWindow(frame);
        ASSERT_EQ(ShellHost_Get().ActiveForm(), &P());
    }
    // The item's pane shown, active and its window active: the keys go to it.
    void KeysOnPane(const char* wbs) {
        {
            testsupport::ScriptedMsgBox boxes;
            Show(wbs);
        }
        Activate();
        testsupport::ShowGrid(SG());
        SG().window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(SG().window()));
    }
    // The item list window made the active child instead.
    void Deactivate() {
        auto* frame = qobject_cast<QMdiSubWindow*>(W().parentWidget());
        ASSERT_TRUE(frame);
        frame->mdiArea()->setActiveSubWindow(frame);
        ASSERT_NE(ShellHost_Get().ActiveForm(), &P());
    }
    // A quota line of the route file's item, returning its DEID.
    std::int32_t Line(const char* wbs, int count, int code, const char* unit = "m3") {
        const std::int32_t deid = Build().QuotaLine(lx, QString::fromUtf8(wbs), count, code);
        Exec(QStringLiteral("UPDATE SubList SET Unit = '%1', Value = 1, FLNo = 1 WHERE DEID = %2")
                 .arg(QString::fromUtf8(unit))
                 .arg(deid));
        return deid;
    }
    // The item's lines as "DECount:DECode" in DECount order.
    QStringList Lines(const char* wbs, std::int32_t fid = 0) {
        return Query().Texts(QStringLiteral("SELECT DECount || ':' || DECode FROM SubList WHERE FID = %1 AND WBS = "
                                            "'%2' ORDER BY DECount, DEID")
                                 .arg(fid ? fid : lx)
                                 .arg(QString::fromUtf8(wbs)));
    }
    bool Flag(const char* wbs, const char* flag) {
        return Query()
            .Scalar(QStringLiteral("SELECT %1 FROM List WHERE FID = %2 AND WBS = '%3'")
                        .arg(QString::fromUtf8(flag))
                        .arg(lx)
                        .arg(QString::fromUtf8(wbs)),
                    0)
            .ToBool();
    }
    // The grid's shown texts of a column, row by row.
    QStringList Column(int col) {
        QStringList out;
        for (int row = 0; row < SG().RowCount(); ++row) out << SG().CellText(row, col);
        return out;
    }

    std::int32_t fl = 0;
};

}  // namespace itemlisttest
