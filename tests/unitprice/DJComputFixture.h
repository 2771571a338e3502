#pragma once

// The fixture of the budget price computation: the unit-price fixture with an
// open project of the chosen kind holding the unit-price file (selected) and,
// when asked, the standard budget library (a tiny library file made from the
// template), a highland fee-rate file, a road-fee standard, and the status
// texts of the run recorded.
//
// The tiny budget library: section 8101 采石 with quota 8101001 开采片石 (100m3:
// labour 1 20, sand 51 2, base price 999 1500) and its auxiliary quota 8101002
// (labour 1 1, sand 51 0.1, truck 480 0.02); section 9101 运输 with the
// transport quota 9101003 (100t: labour 1 0.5, truck 480 0.3, 999 120) and
// 9101005 (1km: truck 480 0.01); 9101001 (100m3), 9101002 (1000t) and 9101004
// (m3) without consumption.

#include <QDir>
#include <QStringList>

#include "UnitPriceFixture.h"
#include "database/QuotaLibraryDb.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/FileSystem.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "quota/clsFile_DE.h"
#include "support/ScriptedMsgBox.h"

namespace unitpricetest {

inline const QStringList kTinyBudgetLibrary = {
    "INSERT INTO List (Code, Name, Parent) VALUES (8101, '采石', 0)",
    "INSERT INTO List (Code, Name, Parent) VALUES (9101, '运输', 0)",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (8101001, '开采片石', '100m3')",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (8101002, '开采片石增加', '100m3')",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (9101003, '自卸汽车运输', '100t')",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (9101005, '每增运1km', '1km')",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (9101001, '装载机装车', '100m3')",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (9101002, '汽车运输', '1000t')",
    "INSERT INTO SubList (Code, Name, Unit) VALUES (9101004, '人工装车', 'm3')",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (8101001, 1, 20)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (8101001, 51, 2)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (8101001, 999, 1500)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (8101002, 1, 1)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (8101002, 51, 0.1)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (8101002, 480, 0.02)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (9101003, 1, 0.5)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (9101003, 480, 0.3)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (9101003, 999, 120)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (9101005, 480, 0.01)",
};

class DJComputTest : public UnitPriceTest {
protected:
    void SetUp() override {
        UnitPriceTest::SetUp();
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        QuotaLibraryDb::EnsureTemplates(sys.Folder());
        QDir(sys.Folder()).mkpath(QuotaLibraryDb::FolderName());
        previousSink_ = vb::SetStatusTextSink([this](const QString& text) { status << text; });
        fid = rows.File();
    }
    void TearDown() override {
        vb::SetStatusTextSink(previousSink_);
        UnitPriceTest::TearDown();
    }

    // The open project of kind pType with the file (made the selected
    // unit-price file) and, with withLibrary, the standard budget library 1.
    std::shared_ptr<clsFile_DJ> Open(int pType = 0, bool withLibrary = true) {
        clsProject& project = OpenProject({});
        project.PType = static_cast<std::int16_t>(pType);
        Db().Execute(QStringLiteral("UPDATE Project SET PType = %1 WHERE PID = %2").arg(pType).arg(project.PID));
        DB().tblProject->Seek(QStringLiteral("="), {project.PID});
        if (withLibrary) {
            const QString path = QuotaLibraryDb::LibraryPath(sys.Folder(), QStringLiteral("示例预算定额"), 1);
            if (vb::FileExists(path)) dao::Database::DeleteDatabaseFile(path);
            QuotaLibraryDb::CreateTemplate(path);  // the form without chapter rows
            {
                auto lib = dao::Database::OpenDatabase(path);
                for (const QString& r : kTinyBudgetLibrary) lib->Execute(r);
                lib->Close();
            }
            project.mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
        }
        const QString key = basPublic::File_Key(FType::DJ, fid);
        project.mFiles_DJ().File_Add(key);
        project.mFiles_DJ().List_Load(key);
        file = project.mFiles_DJ().SelectedFile();
        return file;
    }

    // The run with no message box expected.
    void Run() {
        testsupport::ScriptedMsgBox none;
        file->DJComput();
    }

    // One row of a table of the file as text, its columns joined by "|".
    QStringList Rows(const QString& sql) const { return rows.Query().Rows(sql.arg(fid)); }
    double Price(int code) const {
        return rows.Query()
            .Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1 AND Code = %2").arg(fid).arg(code), -1.0)
            .ToDouble();
    }

    // A material (code 61) quarried at one source (share 1) by quota 8101001 at
    // 0.01 per m3 with its library consumption, fee category 8, and the prices
    // of labour 100, sand 70, and a site rate of 5 %.
    void Quarry(const QString& where = QStringLiteral("甲料场")) {
        for (auto [code, price] : {std::pair{1, 100.0}, {51, 70.0}}) rows.Price(fid, code, price);
        rows.Price(fid, 61, 0);
        rows.Material(fid, 61, 0);
        rows.Source(fid, 61, where, 1, 0);
        rows.SourceQuota(fid, 61, where, 8101001, 0.01);
        for (auto [rcj, de] : {std::pair{1, 20.0}, {51, 2.0}, {999, 1500.0}})
            rows.SourceConsumption(fid, 61, where, 8101001, rcj, de);
        rows.Property(fid, kSiteRate, 5);
    }

    std::int32_t fid = 0;
    std::shared_ptr<clsFile_DJ> file;
    QStringList status;

private:
    vb::StatusTextSink previousSink_;
};

}  // namespace unitpricetest
