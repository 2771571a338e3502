// The name of a project made by an import, over every route that makes one: a
// project imported again is told from the first by its name, "名(2)", and the
// user is told, as a file imported twice into a project is. A new project
// import joins the table of routes.

#include "TextImportFixture.h"

#include <functional>

#include "import/clsProjInput_Tarvo5.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "support/Tarvo5Source.h"

namespace {

using xjtutest::RoutePartA;
using xjtutest::TextImport;

class ProjectNameOfImport : public TextImport {
protected:
    void SetUp() override {
        TextImport::SetUp();
        vb::SetAppPath(sys.Folder() + QLatin1Char('/'));
    }
    // A version-5 database holding one budget project "国道改建" without files.
    void Tarvo5Source() {
        testsupport::Tarvo5Source source(Folder() + QStringLiteral("P.MDB"));
        source.Project(0, QStringLiteral("11"), QStringLiteral("国道改建"));
        source.Close();
    }
    void Tarvo5Import() {
        clsProjInput_Tarvo5 v5;
        v5.SetdbPath(Folder() + QStringLiteral("P.MDB"));
        auto rs = v5.FileMng_Load(0);
        rs->FindFirst(QStringLiteral("FileNo = '11'"));
        ASSERT_FALSE(rs->NoMatch());
        v5.Project_AddNew(*rs);
    }
    // A project transfer database of a budget project "K1 公路" without member files.
    void TransferSource() {
        auto tvp = dao::Database::CreateDatabase(Folder() + QStringLiteral("K1.TVP"));
        tvp->Execute(QStringLiteral("CREATE TABLE Project (PID INTEGER, PType INTEGER, FileNo TEXT, Name TEXT)"));
        tvp->Execute(QStringLiteral("INSERT INTO Project VALUES (7, 0, 'B-7', 'K1 公路')"));
        tvp->Execute(QStringLiteral("CREATE TABLE Proj_File (PID INTEGER, FID INTEGER, FType INTEGER)"));
        tvp->Execute(QStringLiteral("CREATE TABLE FileName (FID INTEGER, FType INTEGER, Name TEXT)"));
        tvp->Close();
    }
    void TransferImport() { sys.db->ProjInput(Folder() + QStringLiteral("K1.TVP")); }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
};

// Three imports of one source give "名", "名(2)" and "名(3)", the last two with
// the message, and the last one is open; only the logged-in user's projects of
// the same kind count, as the project manager lists them side by side: with
// the three of another user, of another kind or renamed, the source's name is
// free again. Names are compared without regard to case ("k1 公路" takes
// "K1 公路").
TEST_F(ProjectNameOfImport, TheSameProjectImportedAgainIsNamedAsACopyAndTheUserIsTold) {
    const struct {
        const char* route;
        QString name;  // as the source names it
        std::function<void()> source, import;
    } routes[] = {
        {"text project files (LH0-*)", QStringLiteral("测试公路"),
         [this] { Route(RoutePartA(QStringLiteral("0\r\n"))); }, [this] { Import(); }},
        {"a version-5 database", QStringLiteral("国道改建"), [this] { Tarvo5Source(); }, [this] { Tarvo5Import(); }},
        {"a project transfer database (.TVP)", QStringLiteral("K1 公路"), [this] { TransferSource(); },
         [this] { TransferImport(); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        r.source();
        const auto renamed = [&r](const QString& copy) {
            return QStringLiteral("已有名为“") + r.name + QStringLiteral("”的建设项目，导入的建设项目已命名为“") + copy +
                   QStringLiteral("”。");
        };
        const QString names = QStringLiteral("SELECT Name FROM Project WHERE UserName = 'ADMIN' AND PType = 0 AND "
                                             "substr(Name, 1, %2) = '%1' ORDER BY PID")
                                  .arg(r.name)
                                  .arg(r.name.size());
        {
            testsupport::ScriptedMsgBox boxes;  // the first import says nothing
            r.import();
        }
        for (const QString& copy : {r.name + QStringLiteral("(2)"), r.name + QStringLiteral("(3)")}) {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(renamed(copy), vb::vbOK);
            r.import();
            EXPECT_EQ(boxes.Pending(), 0) << copy.toStdString();
            if (!boxes.Shown().empty()) {
                EXPECT_EQ(boxes.Last().icon, vb::vbInformation);
            }
        }
        EXPECT_EQ(Rows(names), QStringList({r.name, r.name + QStringLiteral("(2)"), r.name + QStringLiteral("(3)")}));
        ASSERT_TRUE(basMain::gclsProject);
        EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Project WHERE PID = %1").arg(basMain::gclsProject->PID)),
                  QStringList({r.name + QStringLiteral("(3)")}));

        Exec(QStringLiteral("UPDATE Project SET UserName = 'OTHER' WHERE Name = '%1'").arg(r.name));
        Exec(QStringLiteral("UPDATE Project SET PType = 2 WHERE Name = '%1(2)'").arg(r.name));
        Exec(QStringLiteral("UPDATE Project SET Name = '别的' WHERE Name = '%1(3)'").arg(r.name));
        {
            testsupport::ScriptedMsgBox boxes;  // free again
            r.import();
        }
        EXPECT_EQ(Rows(names), QStringList({r.name}));
        Exec(QStringLiteral("UPDATE Project SET Name = lower(Name) WHERE PID = %1").arg(basMain::gclsProject->PID));
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(renamed(r.name + QStringLiteral("(2)")), vb::vbOK);
            r.import();
        }
    }
}

}  // namespace
