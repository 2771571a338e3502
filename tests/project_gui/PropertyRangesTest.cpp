// Every number row of the property sheets against its row of the one table of field ranges, typed as a user
// types it: each value the row's range does not hold is refused naming the row, the text and the range, the cell
// keeps its editor with the keys typed, and √ afterwards stores nothing of it (the database read back). A new
// number row joins by its row in the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <set>

#include "database/FieldRanges.h"
#include "platform/grid/DataGrid.h"
#include "project_gui/PropertyFixture.h"
#include "project_gui/frmProperty.h"
#include "support/FieldRefusals.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace projecttest {
namespace {

// A value the row does not take, and how it is told: after the sheet's own
// words for a text that is no number.
QString Told(const QString& name, const platform::FieldRange& r, const testsupport::FieldRefusal& c) {
    return testsupport::FieldRefused(QStringLiteral("请在英文或中文半角状态下输入数值！"), name, r, c);
}

TEST_F(PropertyTest, EveryNumberRowRefusesWhatItsRangeDoesNotHold) {
    struct Sheet {
        const char* root;
        std::int32_t fid;
    };
    std::set<QString> driven;
    for (const Sheet& sheet : {Sheet{"R路线", route}, Sheet{"R单价", dj1}, Sheet{"R费率", fl}}) {
        SCOPED_TRACE(sheet.root);
        const QString stored = QStringLiteral("SELECT Row, PValue FROM Propertys WHERE FID = %1 ORDER BY Row");
        const QStringList before = Query().Rows(stored.arg(sheet.fid));
        frmProperty& form = Show(QString::fromUtf8(sheet.root), sheet.fid);
        testsupport::ShowGrid(Grid());
        for (int row = 0; row < Grid().RowCount(); ++row) {
            const QString name = Grid().CellText(row, 0);
            const fieldranges::Row* range = fieldranges::Find(fieldranges::Place::Property, name);
            if (!range) continue;
            driven.insert(name);
            const QString shown = Grid().CellText(row, 1);
            for (const testsupport::FieldRefusal& c : testsupport::RefusalsOf(range->range)) {
                SCOPED_TRACE((name + QLatin1Char(' ') + c.text).toStdString());
                testsupport::ScriptedMsgBox boxes;
                boxes.Expect(Told(name, range->range, c), vb::vbOK);
                testsupport::ClickCell(Grid(), row, 1);
                testsupport::TypeIntoCurrentCell(Grid(), c.text);
                EXPECT_EQ(boxes.Pending(), 0);
                // The cell keeps its editor, the keys and the text.
                EXPECT_TRUE(Grid().EditActive());
                EXPECT_EQ(Grid().Columns(1)->Text(), c.text);
                EXPECT_EQ(Grid().Row(), row);
                ASSERT_TRUE(testsupport::PressKey(Qt::Key_Escape));
                QCoreApplication::processEvents();
                EXPECT_FALSE(Grid().EditActive());
                EXPECT_EQ(Grid().CellText(row, 1), shown);
            }
        }
        // √ stores the sheet as it was: nothing typed above reached it.
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(Query().Rows(stored.arg(sheet.fid)), before);
        frmProperty::Unload();
    }
    // Every number row of the three templates was driven.
    const QStringList names =
        Query().Texts(QStringLiteral("SELECT DISTINCT Name FROM ParamXM WHERE Type IN (2, 3) AND TableNo IN (0, 1, 10)"));
    for (const QString& name : names) EXPECT_TRUE(driven.count(name)) << name.toStdString();
}

}  // namespace
}  // namespace projecttest
