// The item list window follows the change notices of the file it shows: the
// core changes the file's items or writes an import's notes, no one tells the
// window by name, and the window shows them.

#include "ItemListWindowFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>

#include "bill/clsFile_XX_BD.h"
#include "import/clsProjInput_XJTU.h"
#include "platform/vb/TextFile.h"
#include "support/TextProjectSource.h"

namespace itemlisttest {
namespace {

class ItemNotices : public ItemListWindowFixture {
protected:
    // The standard route items the text project's rows name, beside the few
    // of the fixture.
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        for (const char* row : {"10,'1.1.10','1.1',3,10,'10','临时道路','km'", "10,'10','0',1,10,'10','预备费','元'",
                                "10,'10.2','10',2,2,'2','价差预备费','元'"})
            Exec(QStringLiteral("INSERT INTO List_XM (FType, WBS, Parent, Class, intMe, strMe, Name, Unit, PType) "
                                "VALUES (%1, 0)")
                     .arg(QString::fromUtf8(row)));
    }
    // The tree in pre-order as item codes, children indented by ">".
    QStringList TreeCodes() {
        QStringList out;
        std::function<void(grid::TreeNode, QString)> walk = [&](grid::TreeNode node, const QString& indent) {
            for (; node; node = node.Next()) {
                out << indent + CodeOf(node);
                walk(node.Child(), indent + QLatin1Char('>'));
            }
        };
        for (const grid::TreeNode& n : T().Nodes())
            if (!n.Parent()) {
                walk(n.FirstSibling(), QString());
                break;
            }
        return out;
    }
    // The file's items in tree pre-order (lngSort), indented by Class.
    QStringList StoredCodes(std::int32_t fid) {
        QStringList out;
        for (const QString& row : Query().Texts(
                 QStringLiteral("SELECT Class || ':' || WBS FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid))) {
            const int depth = row.section(QLatin1Char(':'), 0, 0).toInt();
            out << QString(depth - 1, QLatin1Char('>')) + row.section(QLatin1Char(':'), 1);
        }
        return out;
    }
    // Imports the text project of one route file named 乙线 whose parts 2 and 3
    // are partB, through the import's command object; no library holds its
    // quota.
    void ImportText(const QString& partB) {
        testsupport::WriteTextProject(work.path(), QStringLiteral("03"), QStringLiteral("乙线"));
        QByteArray bytes;
        ASSERT_TRUE(vb::EncodeGbk(partB, &bytes));
        QFile f(work.filePath(QStringLiteral("LHB-03")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Each import makes a project of the name the header gives.
        Exec(QStringLiteral("UPDATE Project SET Name = Name || PID WHERE Name = '文本项目'"));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
        clsProjInput_XJTU importer;
        importer.Project_AddNew(work.filePath(QStringLiteral("LH0-03")));
    }

    QTemporaryDir work;
};

// One row per notice: what the core changes, and what the window shows of it
// without a word from the code that changed it.
TEST_F(ItemNotices, TheWindowShowsWhatTheCoreChanged) {
    const QString zeros = QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
    // Record 16 of parts 2 and 3 in a mode that has no formula: a note line.
    const QString unknownMode = QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3 0 0\r\n");
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<QStringList()> shown;
        std::function<QStringList()> expected;
    } cases[] = {
        {"the bill totals convert the layout: day work 2 becomes 15, renumbered",
         [this] {
             Items(bd, {"1", "2", "2.1", "18"});
             Exec(QStringLiteral("INSERT INTO Report (FID) VALUES (%1)").arg(bd));
             OpenFile(12, bd);
             Tab("层次");
             ASSERT_EQ(TreeTexts(), QStringList({"1 n1", "2 n2", ">1 n2.1", "18 n18"}));
             bill::ShareComput(*File());
         },
         [this] { return TreeTexts(); },
         [this] {
             EXPECT_EQ(StoredCodes(bd), QStringList({"1", "15", ">15.1", "18"}));
             return QStringList({"1 n1", "15 n2", ">1 n2.1", "18 n18"});
         }},
        {"an import adds items: the tree of the file imported, on 层次",
         [this, zeros] {
             OpenFile(10, lx);
             ImportText(zeros);
         },
         [this] {
             EXPECT_EQ(W().SelectedTab(), QStringLiteral("层次"));
             return TreeCodes();
         },
         [this] {
             const QStringList stored = StoredCodes(File()->FID());
             EXPECT_TRUE(stored.contains(QStringLiteral(">>1.1.10")));
             return stored;
         }},
        {"an import adds note lines: the page 文本",
         [this, unknownMode] {
             OpenFile(10, lx);
             ImportText(unknownMode);
         },
         [this] { return W().txtList_XM->toPlainText().split(QLatin1Char('\n')); },
         [] {
             return QStringList({QStringLiteral("项目编号：10.2  处理提示：费用计算方式不能识别，请转换完后补充公式！")});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ASSERT_TRUE(frmList_XM::Exists());
        EXPECT_EQ(c.shown(), c.expected());
    }
}

}  // namespace
}  // namespace itemlisttest
