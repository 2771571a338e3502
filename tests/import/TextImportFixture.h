#pragma once

// A program folder with a fresh system database and the standard libraries,
// no project open, and the files of a text project export written by the test
// as GBK bytes into a temporary folder. The import runs as the command runs it,
// without any window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "import/clsProjInput_XJTU.h"
#include "platform/dao/Database.h"
#include "platform/vb/TextFile.h"
#include "project/clsProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace xjtutest {

// The 24 lines of a header file; "" where a line holds nothing.
struct HeaderText {
    QString fileNo = QStringLiteral("01");
    QString projectKind = QStringLiteral("预");
    QString fileKind = QStringLiteral("1");
    QString fileName = QStringLiteral("主线路线");
    QString grade = QStringLiteral("2");
    QString line18 = QStringLiteral("12.5");
    QString line19 = QStringLiteral("0.8");
    QString line21 = QStringLiteral("11.5");
    QString projectName = QStringLiteral("测试公路");
    QString Text() const {
        QStringList lines(24);
        lines[0] = QStringLiteral("XJTU");
        lines[1] = fileNo;
        lines[2] = projectName;
        lines[4] = projectKind;
        lines[8] = fileKind;
        lines[11] = fileName;
        lines[12] = grade;
        lines[17] = line18;
        lines[18] = line19;
        lines[20] = line21;
        lines[22] = QStringLiteral("张三");
        lines[23] = QStringLiteral("李四");
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
};

// The 22 zero tokens of an empty parts-2/3 file (23 for a bridge).
inline QString EmptyPartB(bool bridge = false) {
    QStringList zeros;
    for (int i = 0; i < (bridge ? 23 : 22); ++i) zeros << QStringLiteral("0");
    return zeros.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
}

// The first part of a route file of a budget project: the header tokens, chapter 1
// with the lines given, chapters 2 to 8 empty, the six rates.
inline QString RoutePartA(const QString& chapter1, int chapters = 8) {
    QString text = QStringLiteral("测试 路线,k0+000,1 2 3\r\n") + chapter1;
    for (int i = 2; i <= chapters; ++i) text += QStringLiteral("0\r\n");
    return text + QStringLiteral("1.5 7 3.41 0.5 0.6 0.7\r\n");
}

class TextImport : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        sys.db->LoggedInUserName = [] { return QStringLiteral("ADMIN"); };
        clsProject::Install(*sys.db);
    }
    void TearDown() override {
        basMain::gclsProject.reset();
        globals.Restore();
    }

    QString Folder() const { return dir.path() + QLatin1Char('/'); }
    void Write(const QString& name, const QString& text) {
        QByteArray bytes;
        ASSERT_TRUE(vb::EncodeGbk(text, &bytes));
        WriteBytes(name, bytes);
    }
    void WriteBytes(const QString& name, const QByteArray& bytes) {
        QFile f(Folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The three files of one exported cost file.
    void Export(const QString& header, const HeaderText& h, const QString& partA, const QString& partB) {
        Write(header, h.Text());
        Write(QStringLiteral("LHA-") + h.fileNo, partA);
        Write(QStringLiteral("LHB-") + h.fileNo, partB);
    }
    // A route file of a budget project with part 1 and parts 2/3 as given, the
    // project named projectName when one is given.
    void Route(const QString& partA, const QString& partB = EmptyPartB(), const QString& projectName = QString()) {
        HeaderText h;
        if (!projectName.isEmpty()) h.projectName = projectName;
        Export(QStringLiteral("LH0-01"), h, partA, partB);
    }
    // A name of its own for the project of each case of a table ("测试公路1",
    // "测试公路2" ...): the cases import projects side by side, none of them a
    // second import of another (which would be named "测试公路(2)").
    QString CaseProject() { return QStringLiteral("测试公路%1").arg(++caseProjects_); }
    // Runs the import of the header files (one path, or the folder and the
    // names separated by NUL).
    void Import(const QStringList& names = {QStringLiteral("LH0-01")}) {
        QString from;
        if (names.size() == 1) {
            from = Folder() + names.first();
        } else {
            from = dir.path();
            for (const QString& n : names) from += QChar(0) + n;
        }
        importer.Project_AddNew(from);
    }
    std::int32_t Fid() const { return q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt(); }
    testsupport::Query q() const { return testsupport::Query(*sys.db->Database()); }
    QStringList Rows(const QString& sql) const { return q().Rows(sql); }
    // The item of a code and the items under it, in display order:
    // WBS|Parent|Class|intMe|Name|Unit|SLValue1|SLValue2|isLM_DE|isLM_SLDJ|DJ_In|isLM_Fml|JE_In
    QStringList Items(const QString& code) const {
        return Rows(
            QStringLiteral("SELECT WBS, Parent, Class, intMe, Name, Unit, SLValue1, SLValue2, isLM_DE * 1, "
                           "isLM_SLDJ * 1, DJ_In, isLM_Fml * 1, JE_In FROM List WHERE FID = %1 AND (WBS = '%2' OR "
                           "substr(WBS, 1, %3) = '%2.') ORDER BY lngSort")
                .arg(Fid())
                .arg(code)
                .arg(code.size() + 1));
    }

    // The stored value of a property of the last file made, as text; "-" when
    // its sheet has no such row.
    QString Stored(const QString& name) const {
        const int fid = Fid();
        const auto fType = q().Scalar(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(fid)).ToInt();
        const auto pType = q().Scalar(QStringLiteral("SELECT PType FROM Project ORDER BY PID DESC")).ToInt();
        const int table = basPublic::File_TableNo(static_cast<FType>(fType), static_cast<std::int16_t>(pType));
        return q()
            .Scalar(QStringLiteral("SELECT p.PValue FROM Propertys p JOIN ParamXM x ON x.Row = p.Row WHERE "
                                   "x.TableNo = %1 AND p.FID = %2 AND x.Name = '%3'")
                        .arg(table)
                        .arg(fid)
                        .arg(name),
                    QStringLiteral("-"))
            .ToString();
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys{testsupport::SystemDb::kWithLibraries};
    QTemporaryDir dir;
    clsProjInput_XJTU importer;

private:
    int caseProjects_ = 0;
};

}  // namespace xjtutest
