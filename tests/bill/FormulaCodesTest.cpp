// Formulas that name items by their codes ("{1.1.3}*2%") after every command
// that gives items new codes: the grid's insertions and deletion, the level
// changes, a subtree moved or recoded, the display order renumbered. On the
// worked example of the level changes, a formula row and a share formula name
// items that move, items that stay, a code that names no item and a value by
// its name; after each command every formula names the items it named before.
// A new command that recodes items joins the table.

#include <QRegularExpression>
#include <functional>

#include "bill/BillEdit.h"
#include "bill/BillFixture.h"
#include "platform/dao/Database.h"
#include "project/basPublic.h"

namespace billtest {
namespace {

class FormulaCodes : public BillFixture {
protected:
    void SetUp() override {
        BillFixture::SetUp();
        bare = {"1.1.1"};  // sums the rows lowered under it
    }
    // The formulas of the file with each code in braces read as the name of
    // the item that holds it ("{n1.1.3}"), "{?code}" for a code no item holds,
    // one text per formula: the item holding it (by name), then the formula.
    QStringList Named() {
        QMap<QString, QString> names;
        for (const QString& r : Q().Rows(QStringLiteral("SELECT WBS, Name FROM List WHERE FID = %1").arg(fid)))
            names[r.section('|', 0, 0)] = r.section('|', 1);
        const auto name = [&](QString text) {
            static const QRegularExpression braced(QStringLiteral("\\{([0-9.]+)\\}"));
            QString out;
            qsizetype at = 0;
            for (auto m = braced.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                out += text.mid(at, match.capturedStart() - at) + QLatin1Char('{') +
                       names.value(match.captured(1), QLatin1Char('?') + match.captured(1)) + QLatin1Char('}');
                at = match.capturedEnd();
            }
            return out + text.mid(at);
        };
        QStringList out;
        for (const QString& r : Q().Rows(QStringLiteral("SELECT l.Name, f.ComputFml FROM SubList_Fml f JOIN List l ON "
                                                        "l.FID = f.FID AND l.WBS = f.WBS WHERE f.FID = %1 AND "
                                                        "INSTR(f.ComputFml, '{') > 0")
                                             .arg(fid)))
            out << r.section('|', 0, 0) + QStringLiteral(": ") + name(r.section('|', 1));
        for (const QString& r : Q().Rows(
                 QStringLiteral("SELECT Name, fmlShare FROM List WHERE FID = %1 AND INSTR(fmlShare, '{') > 0").arg(fid)))
            out << r.section('|', 0, 0) + QStringLiteral(" share: ") + name(r.section('|', 1));
        out.sort();
        return out;
    }
    // Moves the grid to the code, as a click on its row does.
    void On(const char* wbs) { Current(QString::fromLatin1(wbs)); }
    void Insert(const std::function<QString(bill::BillGrid&)>& insertion) {
        dao::Transaction trans(*sys.db->Database());
        insertion(Grid());
        trans.Commit();
    }
    // The node of the item tree in memory of the code.
    basPublic::ItemNode Node(const char* wbs) {
        return {&rows->Tree(), rows->Tree().KeyOf(QString::fromLatin1(wbs))};
    }
};

struct Recoding {
    const char* command;
    std::function<void()> run;
    const char* moved;  // an item named by a formula, and its code after the command
    const char* code;
};

TEST_F(FormulaCodes, EveryFormulaNamesTheSameItemsAfterEachCommandThatRecodes) {
    const Recoding table[] = {
        {"插入前项", [this] { On("1.1.2"); Insert(&bill::GridAddPrevious); }, "n1.1.3", "1.1.4"},
        {"追加后项", [this] { On("1.1.1"); Insert(&bill::GridAddNext); }, "n1.1.3", "1.1.4"},
        {"追加子项", [this] { On("1.1"); Insert(&bill::GridAddChild); }, "n1.1.3", "1.1.4"},
        {"删除 an item no formula names",
         [this] {
             Select({"1.1.1"});
             bill::GridDelete(*rows);
         },
         "n1.1.3", "1.1.2"},
        {"层次降低",
         [this] {
             Select({"1.1.2"});
             bill::ClassDown(*rows);
         },
         "n1.1.2.1.1", "1.1.1.1.1.1"},
        {"层次提升",
         [this] {
             Select({"1.1.2.1"});
             bill::ClassUp(*rows);
         },
         "n1.1.3", "1.1.4"},
        {"移动项目到 the place of a named item",
         [this] {
             basPublic::Nodes_MoveTo(rows->rsList(), rows->Tree(), Node("1.1.3"), QStringLiteral("1.2.1"));
         },
         "n1.2.1", "1.2.2"},
        {"a subtree given another code",
         [this] { basPublic::Nodes_SetWBS(rows->rsList(), Node("1.2"), QStringLiteral("1.4")); },
         "n1.2.1", "1.4.1"},
        {"整理 (the display order renumbered)", [this] { rows->aDeepSeach(); }, "n1.1.3", "1.1.3"},
    };
    for (const Recoding& r : table) {
        SCOPED_TRACE(r.command);
        Bill(kLevels);
        project->build().Formula(fid, QStringLiteral("1.3.1"), 2,
                                 QStringLiteral("{1.1.3}*2%+{1.2.1}+{1.1.2.1.1}-{1.1.30}+{建安费}"));
        project->build().Formula(fid, QStringLiteral("1.1.2.2"), 2, QStringLiteral("{1.2.2}+{1.1.3}"));
        Exec(QStringLiteral("UPDATE List SET fmlShare = '{1.1.3}*50%+{1.2.1}*50%' WHERE FID = %1 AND WBS = '1.2.2'")
                 .arg(fid));
        rows->Grid().Requery();
        const QStringList before = Named();
        ASSERT_EQ(before.size(), 3);
        ASSERT_FALSE(before.join(QString()).contains(QLatin1String("{?1.1.3}")));
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            r.run();
        }
        EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND Name = '%2'")
                                .arg(fid)
                                .arg(QLatin1String(r.moved))),
                  QStringList{QLatin1String(r.code)});
        EXPECT_EQ(Named(), before);
        EXPECT_EQ(Strays(), QStringList());
    }
}

}  // namespace
}  // namespace billtest
