// Every quota of the shipped budget libraries selected into a route file as a new user selects it: no message
// ("找不到定额" and the like), the line gets its section's name, the quota's name and unit and its display code,
// one consumption row per library row, the mix rows of DEPB_SJ (library 1) and the content rows of DEPB_HL.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "costfile/clsFile_XX.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

using quotatest::LibraryFixture;

class ShippedSelection : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        // The shipped libraries as the first start makes them.
        const QDir fresh(QDir(testsupport::FreshProgramFolder()).filePath(QuotaLibraryDb::FolderName()));
        for (const QString& f : fresh.entryList(QDir::Files))
            ASSERT_TRUE(
                QFile::copy(fresh.filePath(f), QDir(s.Folder()).filePath(QuotaLibraryDb::FolderName() + '/' + f)));
        pid = Build().Project(0);
        s.db->tblProject->Seek("=", {pid});
        project = std::make_shared<clsProject>();
        project->PID = pid;
        project->PType = 0;
        basMain::gclsProject = project;
        for (const std::int32_t fid : {1, 10}) {
            Build().Link(pid, fid, 1);
            project->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, fid));
        }
        xxFID = Build().File(10, QStringLiteral("路线"));
        Build().Link(pid, xxFID, 10);
        Build().Item(xxFID, "1");
        Build().Item(xxFID, "101", 100);
        const QString xxKey = basPublic::File_Key(FType::LX, xxFID);
        project->mFiles_XX().File_Add(xxKey);
        project->mFiles_XX().List_Load(xxKey);
    }
    std::int32_t NewQuotaLine(std::int32_t code) {
        const std::int32_t deid = Build().QuotaLine(xxFID, "101", ++lines, code, 0);
        Sys().Execute(QStringLiteral("UPDATE SubList SET DEType = 0 WHERE DEID = %1").arg(deid));
        auto file = project->mFiles_XX().SelectedFile();
        file->rsSubList = s.db->SubList_Load(xxFID, "101");
        file->rsSubList->FindFirst(QStringLiteral("DEID = %1").arg(deid));
        file->SetDEID(deid);
        return deid;
    }
    QString One(const QString& sql) { return SysQuery().Rows(sql).join(','); }

    std::int32_t pid = 0, xxFID = 0;
    int lines = 0;
    std::shared_ptr<clsProject> project;
};

TEST_F(ShippedSelection, EveryShippedBudgetQuotaIsSelectedWithoutAMessage) {
    basMain::intDESelectTo = 3;
    int selected = 0;
    for (const std::int32_t fid : {1, 10}) {
        auto lib = s.db->File_DE_Load(fid);
        ASSERT_TRUE(lib);
        auto db = lib->Database();
        testsupport::Query libQuery(*db);
        const QStringList codes = libQuery.Rows(QStringLiteral("SELECT Code FROM SubList ORDER BY Code"));
        ASSERT_FALSE(codes.isEmpty());
        for (const QString& text : codes) {
            const std::int32_t code = text.toInt();
            SCOPED_TRACE(code);
            const std::int32_t deid = NewQuotaLine(code);
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            lib->SelectIn(code, *project->mFiles_XX().SelectedFile()->rsSubList);
            ++selected;
            // Names, unit and display code from the library.
            const QString quota = libQuery
                                      .Rows(QStringLiteral("SELECT l.Name || '|' || s.Name || '|' || s.Unit FROM "
                                                           "SubList s JOIN List l ON l.Code = s.Code / 1000 WHERE "
                                                           "s.Code = %1")
                                                .arg(code))
                                      .join(',');
            EXPECT_EQ(One(QStringLiteral("SELECT DEType || '|' || FID_DE FROM SubList WHERE DEID = %1").arg(deid)),
                      QStringLiteral("1|%1").arg(fid));
            EXPECT_EQ(One(QStringLiteral("SELECT ItemName || '|' || SubItemName || '|' || Unit FROM SubList WHERE "
                                         "DEID = %1")
                              .arg(deid)),
                      quota);
            EXPECT_FALSE(One(QStringLiteral("SELECT CodeText FROM SubList WHERE DEID = %1").arg(deid)).isEmpty());
            // One consumption row per library row, the quota's own figures.
            EXPECT_EQ(One(QStringLiteral("SELECT RCJCode || ':' || DEValue FROM [Value] WHERE DEID = %1 ORDER BY "
                                         "RCJCode")
                              .arg(deid)),
                      libQuery
                          .Rows(QStringLiteral("SELECT RCJCode || ':' || Value FROM [Value] WHERE DECode = %1 ORDER BY "
                                               "RCJCode")
                                    .arg(code))
                          .join(','));
            // Mix rows of library 1 and content rows from the dictionaries.
            EXPECT_EQ(One(QStringLiteral("SELECT DEPBCode || ':' || DEPBName || ':' || DEPBValue || ':' || TZPBValue "
                                         "FROM TZPB_SJ WHERE DEID = %1 ORDER BY DEPBCode")
                              .arg(deid)),
                      fid == 1 ? One(QStringLiteral("SELECT PBCode || ':' || Name || ':' || Value || ':' || Value FROM "
                                                    "DEPB_SJ WHERE DECode = %1 ORDER BY PBCode")
                                         .arg(code))
                               : QString());
            EXPECT_EQ(One(QStringLiteral("SELECT CLCode || ':' || DEPBValue FROM TZPB_HL WHERE DEID = %1 ORDER BY "
                                         "CLCode")
                              .arg(deid)),
                      One(QStringLiteral("SELECT CLCode || ':' || Value FROM DEPB_HL WHERE DECode = %1 ORDER BY CLCode")
                              .arg(code)));
        }
    }
    EXPECT_GE(selected, 90);
    // Library 10 brings nothing of its own into the system price list.
    EXPECT_EQ(SysQuery().Count(QStringLiteral("List_DEDJ"), QStringLiteral("IsNew <> 0")), 0);
}

}  // namespace
