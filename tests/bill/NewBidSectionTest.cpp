// A new user's road through a bid section's bill: the bill read from the
// template of the folder "清单范本" with the items typed under its chapters,
// the whole-file computation, an amortised item apportioned over the bill,
// the coefficient adjustment in each of its three ways each taken back, the
// project summary, and the bill exported and imported into a second bid
// section. Every amount stays positive and the totals add up at each step.

#include <QDir>
#include <QFile>

#include "bill/BillFixture.h"
#include "bill/BillText.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
#include "compute/clsFile_XX_Comput.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/TestSupport.h"

namespace billtest {
namespace {

class NewBidSection : public BillFixture {
protected:
    void SetUp() override {
        BillFixture::SetUp();
        folder = QDir(sys.Folder()).absolutePath() + QLatin1Char('/');
        basMain::strAppPath = folder;
        // The program folder as the build leaves it: the shipped templates
        // under data/, the folder "清单范本" made at the first dialog.
        QDir(folder).mkpath(QStringLiteral("data/清单范本"));
        QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/清单范本/标准清单章节.CSV"),
                    folder + QStringLiteral("data/清单范本/标准清单章节.CSV"));
        vb::SetFileChooser([this](const vb::FileDialogRequest&) {
            return answer.isNull() ? vb::FileDialogAnswer::Cancel() : vb::FileDialogAnswer::Choose({answer});
        });
    }
    // A bid section with its top-level rows, opened and made the bill tools' file.
    std::int32_t Section(const QString& name) {
        fid = project->CostFile(12, dj, fl, name);
        project->Items(fid, {"1", "11", "12", "15", "18", "20"});
        project->Set(fid, QStringLiteral("汇总序号"), ++sections);
        project->Open(fid);
        Rows();
        return fid;
    }
    double Amount(const QString& wbs) {
        return Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '%2'").arg(fid).arg(wbs))
            .ToDouble();
    }
    // The bill's amounts: every item and chapter above 0 where it has a
    // quantity or items, chapters the sums of their items, "1" the sum of the
    // chapters, the source left out (its amount sits in its receivers).
    void ExpectTheBillAddsUp(const char* when) {
        SCOPED_TRACE(when);
        for (const char* item : {"1.2.1", "1.3.1"}) EXPECT_GT(Amount(QLatin1String(item)), 0) << item;
        EXPECT_EQ(Amount("1.2"), Amount("1.2.1"));
        EXPECT_EQ(Amount("1.3"), Amount("1.3.1"));
        EXPECT_EQ(Amount("1"), Amount("1.1") + Amount("1.2") + Amount("1.3"));
        EXPECT_EQ(Amount("20"), Amount("1"));
        // The analysis: no fee below 0, its amount the bill's.
        EXPECT_EQ(Q().Count(QStringLiteral("BD04_4H"),
                            QStringLiteral("FID = %1 AND (ZJValue < 0 OR XCValue < 0 OR JJValue < 0 OR ZBValue < 0 "
                                           "OR LRValue < 0 OR SJValue < 0 OR QTGC < 0 OR JAValue <= 0)")
                                .arg(fid)),
                  0);
        for (const char* item : {"1.2.1", "1.3.1"})
            EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT JAValue FROM BD04_4H WHERE FID = %1 AND WBS = '%2' AND "
                                                "DECount = 0")
                                     .arg(fid)
                                     .arg(QLatin1String(item)))
                          .ToDouble(),
                      Amount(QLatin1String(item)))
                << item;
    }
    // The coefficient adjustment of the whole bill as its dialog runs it.
    void Adjust(std::int16_t intDo, float k) {
        clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
        dao::Transaction trans(*db.Database());
        bill::List_XSComput(db, fid, k, QStringLiteral("1"));
        bill::BD04_XSComput(db, intDo, fid, QStringLiteral("1"), true, k);
        bill::Comput_BD(*basMain::gclsProject->mFiles_XX().SelectedFile());
        bill::BD04_TZComput(db, fid);
        bill::GY08_TZComput(db, fid);
        trans.Commit();
    }
    QStringList Bill(std::int32_t file) {
        return Q().Rows(QStringLiteral("SELECT WBS, strMe, Name, IFNULL(Unit, ''), IFNULL(SLValue1, 0) FROM List "
                                       "WHERE FID = %1 AND WBS GLOB '1.*' ORDER BY lngSort")
                            .arg(file));
    }

    QString folder, answer;
    std::int32_t dj = 0, fl = 0;
    int sections = 0;
};

TEST_F(NewBidSection, FromTheTemplateThroughApportioningAdjustmentsSummaryAndTransfer) {
    dj = project->UnitPriceFile();
    fl = project->FeeRateFile();
    project->Dictionary({{1, 50}, {101, 100}, {999, 1}});
    project->Prices(dj, {{1, 60}, {101, 120}});
    const std::int32_t a = Section(QStringLiteral("标段A"));

    // The template with three items typed under chapters 100, 200 and 300.
    testsupport::ScriptedMsgBox boxes;  // fails on any message not expected
    answer.clear();
    bill::ListInput(*rows);  // cancelled: the folder is made with the template
    QFile shipped(folder + QStringLiteral("清单范本/标准清单章节.CSV"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = shipped.readAll().split('\n');
    shipped.close();
    ASSERT_EQ(lines.size(), 8);
    const QByteArray typed[] = {"102-1,\xC1\xD9\xCA\xB1\xB9\xA4\xB3\xCC,\xD7\xDC\xB6\xEE,1\r",  // 临时工程,总额
                                "203-1,\xCD\xDA\xCD\xC1\xB7\xBD,m3,1000\r",                      // 挖土方
                                "304-1,\xB5\xD7\xBB\xF9\xB2\xE3,m2,5000\r"};                     // 底基层
    QByteArray text;
    for (int i = 0; i < 7; ++i) text += lines[i] + '\n' + (i < 3 ? typed[i] + '\n' : QByteArray());
    answer = folder + QStringLiteral("清单范本/标段A.CSV");
    {
        QFile bill(answer);
        ASSERT_TRUE(bill.open(QIODevice::WriteOnly));
        bill.write(text);
    }
    bill::ListInput(*rows);
    ASSERT_EQ(Bill(a).size(), 10);
    EXPECT_EQ(Bill(a).first(), QStringLiteral("1.1|100|第100章 总则||0"));
    EXPECT_EQ(Bill(a)[1], QStringLiteral("1.1.1|102-1|临时工程|总额|1"));

    // Quota lines priced by the unit-price file; 102-1 a typed unit price of
    // 50,000; the two others analysed.
    project->Line(fid, QStringLiteral("1.2.1"), 1000, {{1, 0.05}, {101, 0.01}});
    project->Line(fid, QStringLiteral("1.3.1"), 5000, {{1, 0.02}, {101, 0.03}});
    Exec(QStringLiteral("UPDATE List SET DJ_In = 50000 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
    Exec(QStringLiteral("UPDATE List SET isAnalyse = 1, isLM_DE = 1 WHERE FID = %1 AND WBS IN ('1.2.1', '1.3.1')")
             .arg(fid));
    auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    file->rsList->Requery();
    compute::Comput(*file);
    EXPECT_EQ(Amount("1.1.1"), 50000);
    ExpectTheBillAddsUp("computed");
    const double before = Amount("1");

    // 102-1 apportioned by amount over the whole bill.
    Exec(QStringLiteral("UPDATE List SET Shared = 1 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
    Exec(QStringLiteral("UPDATE List SET isJoin_Share = 1 WHERE FID = %1 AND WBS IN ('1.2.1', '1.3.1')").arg(fid));
    ASSERT_TRUE(bill::List_Share(*sys.db, fid, QStringLiteral("1.1.1"), QStringLiteral("1"), 1));
    bill::ShareComput(*file);
    ExpectTheBillAddsUp("apportioned");
    // The 50,000 moved from 102-1 into the two items: the total stays but
    // for the rounding of their new unit prices to 0.01, at most 0.005 x
    // (1000 + 5000) = 30.
    EXPECT_EQ(Amount("1.1"), 0);
    EXPECT_NEAR(Amount("1"), before, 30);
    EXPECT_NEAR(Q().Scalar(QStringLiteral("SELECT SUM(QTGC) FROM BD04_4H WHERE FID = %1 AND DECount = 0").arg(fid))
                    .ToDouble(),
                50000, 0.01);
    const QStringList apportioned = Q().Rows(
        QStringLiteral("SELECT WBS, JEValue, JADJ FROM List WHERE FID = %1 ORDER BY WBS").arg(fid));

    // Each way of the adjustment at 0.95, then taken back.
    for (const std::int16_t intDo : {0, 1, 2}) {
        SCOPED_TRACE(intDo);
        Adjust(intDo, 0.95f);
        ExpectTheBillAddsUp("adjusted");
        EXPECT_LT(Amount("1"), before - 30);
        bill::UnDo(*file);
        ExpectTheBillAddsUp("taken back");
        EXPECT_EQ(Q().Rows(QStringLiteral("SELECT WBS, JEValue, JADJ FROM List WHERE FID = %1 ORDER BY WBS").arg(fid)),
                  apportioned);
    }

    // Exported and imported into a second bid section: the same bill.
    answer = folder + QStringLiteral("清单范本/导出.CSV");
    bill::ListOutput(*rows);
    const std::int32_t b = Section(QStringLiteral("标段B"));
    bill::ListInput(*rows);
    EXPECT_EQ(Bill(b), Bill(a));

    // B priced like A but without the typed price of 102-1 (amount 0) and
    // without apportioning: its bill is 1.2.1 + 1.3.1 = before - 50,000.
    project->Line(fid, QStringLiteral("1.2.1"), 1000, {{1, 0.05}, {101, 0.01}});
    project->Line(fid, QStringLiteral("1.3.1"), 5000, {{1, 0.02}, {101, 0.03}});
    auto fileB = basMain::gclsProject->mFiles_XX().SelectedFile();
    fileB->rsList->Requery();
    compute::Comput(*fileB);
    const double billB = Amount("1");
    EXPECT_EQ(billB, before - 50000);

    // The summary of both sections: A's apportioned 102-1 is left out (B's,
    // not apportioned, keeps its row at 0); the total is the sum of the
    // sections' bills.
    fid = a;
    basMain::gclsProject->mFiles_XX().Sum();
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT strMe FROM BD02_1 ORDER BY strMe")),
              QStringList({"102-1", "203-1", "304-1"}));
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT IFNULL(SUM(JEValue), 0) FROM BD02_1 WHERE strMe = '102-1'")).ToDouble(),
              0);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT SUM(JEValue) FROM BD02_1")).ToDouble(), Amount("1") + billB);
    EXPECT_EQ(boxes.Pending(), 0);
}

}  // namespace
}  // namespace billtest
