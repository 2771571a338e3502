// Every editable grid of the program takes what the keyboard types: digits,
// a point, a sign, brackets and a word an input method commits, each into
// its cell of a window opened on a small fixture, then Enter and Tab. The
// value is stored in the database, no row is deleted, and the current cell is
// where the keys put it. A data grid that a window declares joins the table
// below, or the table's check fails.

#include <QApplication>
#include <QDirIterator>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>

#include "feerate_gui/frmJGDE.h"
#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/Controls.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridModel.h"
#include "support/gui/GridMouse.h"
#include "support/gui/QtWarnings.h"

namespace itemlisttest {
namespace {

// The data grids the windows declare (header, member), and what the test
// does with each: drives it (a case below), or why it does not.
const struct {
    const char* header;
    const char* member;
    const char* driven;  // the case's name, or the reason it has none
} kDeclaredGrids[] = {
    {"itemlist_gui/frmList_XM.h", "tdbgList_XM", "ItemGrid"},
    {"itemlist_gui/frmSubList_XM.h", "tdbgSubList_XM", "SubItemGrid"},
    {"feerate_gui/frmJGDE.h", "tdbgValue_JGDE", "ScaleGrid"},
    {"adjust_gui/frmDETZ.h", "tdbgPB_SJ", "not driven yet"},
    {"adjust_gui/frmDETZ.h", "tdbgPB_HL", "not driven yet"},
    {"adjust_gui/frmDETZ.h", "tdbgRCJ", "not driven yet"},
    {"adjust_gui/frmDETZ.h", "tdbgTZ", "not driven yet"},
    {"adjust_gui/frmDETZ.h", "tdbgList_DJ", "not driven yet"},
    {"adjust_gui/frmDETZ.h", "tdbgTZDJ", "not driven yet"},
    {"adjust_gui/frmDETZ.h", "tdbgResult", "not driven yet"},
    {"platform/gui/frmStandardEditor.h", "grid_", "not driven yet"},
    {"project_gui/frmProperty.h", "tdbgProperty", "not driven yet"},
    {"project_gui/frmFileShare.h", "tdbgFileShare", "not driven yet"},
    {"project_gui/frmFileOpen.h", "tdbgFileOpen", "not driven yet"},
    {"feerate_gui/frmSubList_FL.h", "tdbgSubList_FL", "not driven yet"},
    {"feerate_gui/frmFLDE.h", "tdbgValue_FLDE", "not driven yet"},
    {"feerate_gui/frmList_FL.h", "tdbgList_FL", "not driven yet"},
    {"import_gui/frmFileInput_TARVO5.h", "tdbgSource", "not driven yet"},
    {"unitprice_gui/frmAddRCJ.h", "tdbgAddRCJ", "not driven yet"},
    {"unitprice_gui/frmList_DJ.h", "tdbgList_DJ", "not driven yet"},
    {"unitprice_gui/frmCLGYSelect.h", "tdbgCLGYSelect", "not driven yet"},
    {"unitprice_gui/frmSubList_CL.h", "tdbgSubList_CL", "not driven yet"},
    {"unitprice_gui/frmSubList_CL.h", "tdbgCLComput_DE", "not driven yet"},
    {"unitprice_gui/frmDEJX_SJ.h", "tdbgDEJX_SJ", "not driven yet"},
    {"unitprice_gui/frmSubList_JX.h", "tdbgSubList_JX", "not driven yet"},
    {"unitprice_gui/frmCLGYSave.h", "tdbgCLGYSave", "not driven yet"},
    {"unitprice_gui/frmCLYFSave.h", "tdbgCLYFSave", "not driven yet"},
    {"shell_gui/frmUserAdmin.h", "tdbgUserAdmin", "not driven yet"},
    {"reportview_gui/frmReport.h", "tdbgReport", "not driven yet"},
    {"reportview_gui/frmReport.h", "tdbgReport_ST", "not driven yet"},
    {"quota_gui/frmSubList_DE.h", "tdbgSubList_DE", "not driven yet"},
    {"quota_gui/frmSubList_DE.h", "tdbgValue", "not driven yet"},
    {"quota_gui/frmSubList_DE.h", "tdbgSelected", "not driven yet"},
    {"quota_gui/frmFXDESelect.h", "tdbgFXDESelect", "not driven yet"},
};

// "header member" of every data grid a header under src/ declares.
QStringList DeclaredGrids() {
    QStringList found;
    const QString src = testsupport::SourceDir() + QStringLiteral("/src/");
    const QRegularExpression member(QStringLiteral(R"(grid::DataGrid\*\s+(\w+)\s*=)"));
    QDirIterator it(src, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = member.globalMatch(text); m.hasNext();)
            found << path.mid(src.size()) + QLatin1Char(' ') + m.next().captured(1);
    }
    found.sort();
    return found;
}

TEST(EveryGridTable, NamesEveryDataGridTheWindowsDeclare) {
    QStringList listed;
    for (const auto& g : kDeclaredGrids)
        listed << QString::fromLatin1(g.header) + QLatin1Char(' ') + QString::fromLatin1(g.member);
    listed.sort();
    EXPECT_EQ(DeclaredGrids(), listed);
}

// One value typed into a cell: the first key into the view, which opens the
// editor, the others into the editor (a word of an input method comes as one
// commit), then Enter and Tab.
struct Typed {
    int col;
    const char* text;
    bool inputMethod;
    int colAfterEnter;
    int rowStepAfterTab;  // Tab at the row's end goes on to the next row
    int colAfterTab;
    const char* query;  // the stored value; %1 is the file's FID
    const char* stored;
};

class EveryGrid;

struct GridCase {
    const char* name;
    std::function<grid::DataGrid&(EveryGrid&)> open;
    int row;
    const char* countQuery;  // the grid's rows in the database
    std::vector<Typed> typed;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class EveryGrid : public SubListFixture, public ::testing::WithParamInterface<GridCase> {
public:
    grid::DataGrid& OpenItemGrid() {
        Items(bd, {"1", "1.1", "1.2", "1.3"});
        {
            testsupport::ScriptedMsgBox boxes;
            OpenFile(12, bd);
            Tab("表格");
        }
        fid = bd;
        return G();
    }
    grid::DataGrid& OpenSubItemGrid() {
        Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '1.1'").arg(lx));
        Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, Unit, SLValue, DJValue) "
                            "VALUES (%1, '1.1', 1, '砂', 'm3', 1, 2)")
                 .arg(lx));
        {
            testsupport::ScriptedMsgBox boxes;
            Show("1.1");
        }
        Activate();
        fid = lx;
        return SG();
    }
    grid::DataGrid& OpenScaleGrid() {
        Exec(QStringLiteral("INSERT OR REPLACE INTO FileName (FID, FType, Name) VALUES (120, 17, '用户办法')"));
        Exec(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (120, 0, 2), (120, 500, 1.5), "
                            "(120, 1000, 1.2)"));
        frmJGDE& w = frmJGDE::Instance();
        for (int i = 0; i < w.cbFileName->ListCount(); ++i)
            if (w.cbFileName->ItemData(i) == 120) w.cbFileName->Pick(i);
        fid = 120;
        return *w.tdbgValue_JGDE;
    }
    void TearDown() override {
        frmJGDE::Unload();
        SubListFixture::TearDown();
    }

    grid::GridView* ViewOfCol(grid::DataGrid& g) { return testsupport::ViewOf(g, g.Col()); }
    QWidget* OpenEditor(grid::DataGrid& g) {
        grid::GridView* view = ViewOfCol(g);
        for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible()) return line;
        return nullptr;
    }
    void ClickCell(grid::DataGrid& g, int row, int col) {
        grid::GridView* view = testsupport::ViewOf(g, col);
        ASSERT_TRUE(view);
        const QModelIndex cell = g.Model()->index(row, col);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).topLeft() + QPoint(4, 4));
        QCoreApplication::processEvents();
    }
    static void Commit(QWidget* to, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(to, &event);
    }
    QString Cell(grid::DataGrid& g) { return QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col()); }

    std::int32_t fid = 0;
};

TEST_P(EveryGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    const GridCase& c = GetParam();
    grid::DataGrid& g = c.open(*this);
    testsupport::ShowGrid(g);
    g.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.window()));
    testsupport::QtWarnings warnings;
    const int rows = Count(QString::fromUtf8(c.countQuery).arg(fid));
    for (const Typed& t : c.typed) {
        SCOPED_TRACE(t.text);
        testsupport::ScriptedMsgBox boxes;  // none expected
        ClickCell(g, c.row, t.col);
        ASSERT_EQ(Cell(g), QStringLiteral("%1,%2").arg(c.row).arg(t.col));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == ViewOfCol(g)) << (focus ? focus->metaObject()->className() : "no focus");
        const QString text = QString::fromUtf8(t.text);
        if (t.inputMethod) {
            Commit(focus, text);
        } else {
            testsupport::TypeKeys(focus, text.left(1));
            QWidget* editor = OpenEditor(g);
            ASSERT_TRUE(editor) << "no editor at " << Cell(g).toStdString();
            testsupport::TypeKeys(editor, text.mid(1));
        }
        QWidget* editor = OpenEditor(g);
        ASSERT_TRUE(editor) << "no editor at " << Cell(g).toStdString();
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Cell(g), QStringLiteral("%1,%2").arg(c.row).arg(t.colAfterEnter));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(Cell(g), QStringLiteral("%1,%2").arg(c.row + t.rowStepAfterTab).arg(t.colAfterTab));
        EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
        basPublic::Grid_Update(g);
        EXPECT_EQ(Query().Texts(QString::fromUtf8(t.query).arg(fid)), QStringList{QString::fromUtf8(t.stored)});
        EXPECT_EQ(Count(QString::fromUtf8(c.countQuery).arg(fid)), rows);
    }
    EXPECT_EQ(warnings.With(QStringLiteral("editor")), QStringList());
}

const char* const kBillRow = "SELECT %2 FROM List WHERE FID = %1 AND WBS = '1.2'";

std::string Sql(const char* field, const char* table = kBillRow) {
    return QString::fromUtf8(table).replace(QStringLiteral("%2"), QString::fromUtf8(field)).toStdString();
}

// The texts the queries keep while the cases live.
const char* Keep(const std::string& text) {
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.push_back(std::make_unique<std::string>(text));
    return kept.back()->c_str();
}

INSTANTIATE_TEST_SUITE_P(
    Grids, EveryGrid,
    ::testing::Values(
        // The bill of a bid section: the row of 1.2; Enter moves right.
        GridCase{"ItemGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenItemGrid(); },
                 2,
                 "SELECT COUNT(*) FROM List WHERE FID = %1",
                 {{4, "12", false, 5, 0, 6, Keep(Sql("printf('%g', SLValue1)")), "12"},
                  {4, "0.5", false, 5, 0, 6, Keep(Sql("printf('%g', SLValue1)")), "0.5"},
                  {4, "-1", false, 5, 0, 6, Keep(Sql("printf('%g', SLValue1)")), "-1"},
                  {5, ".25", false, 6, 0, 7, Keep(Sql("printf('%g', SLValue2)")), "0.25"},
                  {2, "(2)", false, 3, 0, 4, Keep(Sql("Name")), "(2)"},
                  {2, "便道养护", true, 3, 0, 4, Keep(Sql("Name")), "便道养护"}}},
        // A quantity-times-price line of the sub-item pane; Enter walks the row.
        GridCase{"SubItemGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenSubItemGrid(); },
                 0,
                 "SELECT COUNT(*) FROM SubList_SLDJ WHERE FID = %1",
                 {{4, "12", false, 5, 0, 6, "SELECT printf('%g', SLValue) FROM SubList_SLDJ WHERE FID = %1", "12"},
                  {4, "0.5", false, 5, 0, 6, "SELECT printf('%g', SLValue) FROM SubList_SLDJ WHERE FID = %1", "0.5"},
                  {5, "-1", false, 6, 0, 7, "SELECT printf('%g', DJValue) FROM SubList_SLDJ WHERE FID = %1", "-1"},
                  {2, "(2)", false, 3, 0, 4, "SELECT Name FROM SubList_SLDJ WHERE FID = %1", "(2)"},
                  {2, "便道养护", true, 3, 0, 4, "SELECT Name FROM SubList_SLDJ WHERE FID = %1", "便道养护"}}},
        // A band of a progressive-fee scale; Enter stays, Tab at the row's end
        // goes on to the next band, which stores the row.
        GridCase{"ScaleGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenScaleGrid(); },
                 1,
                 "SELECT COUNT(*) FROM Value_JGDE WHERE FID = %1",
                 {{1, "12", false, 1, 1, 0, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", "12"},
                  {1, "0.5", false, 1, 1, 0, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", "0.5"},
                  {1, ".75", false, 1, 1, 0, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", "0.75"},
                  {0, "600", false, 0, 0, 1, "SELECT Start FROM Value_JGDE WHERE FID = %1 AND FLValue = 0.75", "600"}}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// Every case names a grid of the table, and every driven grid of the table has its case.
TEST(EveryGridTable, EachDrivenGridHasItsCase) {
    QStringList driven;
    for (const auto& g : kDeclaredGrids)
        if (QString::fromLatin1(g.driven) != QLatin1String("not driven yet")) driven << QString::fromLatin1(g.driven);
    QStringList cases;
    for (const char* name : {"ItemGrid", "SubItemGrid", "ScaleGrid"}) cases << QString::fromLatin1(name);
    driven.sort();
    cases.sort();
    EXPECT_EQ(driven, cases);
}

}  // namespace
}  // namespace itemlisttest
