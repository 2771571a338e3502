#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include "platform/dao/Database.h"
#include "platform/dao/StatementProgress.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/vb/App.h"

namespace {

// Counts the key presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

// What the window did while it repainted inside the statement.
struct Inside {
    int repaints = 0;        // queued work run while the statement was half done
    QString cell;            // the grid's first cell as the repaint showed it
    int refused = 0;         // the error of a query tried on the busy connection
    int pressesSeen = -1;    // key presses delivered by then
};

// One statement over 20,000 rows inside a long command (the busy pointer and
// a status bar): the engine's progress callback lets the window repaint
// while the statement runs. Queued work runs and the grid bound to the rows
// shows the cells it read before, without reaching the engine, whose
// connection refuses any other statement meanwhile; a key typed before the
// statement waits until the command's loop is back.
TEST(StatementProgress, ALongUpdateRepaintsTheWindowButHoldsBackInput) {
    QTemporaryDir dir;
    auto db = dao::Database::CreateDatabase(dir.filePath(QStringLiteral("rows.mdb")));
    ASSERT_TRUE(db);
    db->Execute(QStringLiteral("CREATE TABLE Rows (ID INTEGER PRIMARY KEY, Value DOUBLE)"));
    db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                               "INSERT INTO Rows (ID, Value) SELECT i, i + 0.5 FROM n"));

    grid::DataControl dat;
    dat.SetRecordset(db->OpenRecordset(QStringLiteral("SELECT ID, Value FROM Rows ORDER BY ID")));
    grid::DataGrid grid;
    for (const char* f : {"ID", "Value"}) grid.AddColumn().SetDataField(QString::fromUtf8(f));
    grid.Columns(1)->SetNumberFormat(QStringLiteral("0.00"));
    grid.SetDataSource(&dat);
    grid.show();
    ASSERT_EQ(grid.CellText(0, 1), QStringLiteral("1.50"));

    PressCounter window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    window.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &window);

    const vb::StatusTextSink previous = vb::SetStatusTextSink([](const QString&) {});
    Inside inside;
    {
        vb::HourglassGuard busy;
        // A repaint happens at most every 50 ms: the last one is older.
        vb::DoEvents();
        QThread::msleep(vb::kStatusYieldMs + 20);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                if (!dao::InsideStatement()) return;
                ++inside.repaints;
                inside.cell = grid.CellText(0, 1);
                inside.pressesSeen = window.presses;
                try {
                    db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Rows"), dao::dbOpenSnapshot);
                } catch (const dao::DbError& e) {
                    inside.refused = e.Number();
                }
            },
            Qt::QueuedConnection);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        db->Execute(QStringLiteral("UPDATE Rows SET Value = Value * 2"));
    }
    vb::SetStatusTextSink(previous);

    EXPECT_EQ(inside.repaints, 1);
    EXPECT_EQ(inside.cell, QStringLiteral("1.50"));
    EXPECT_EQ(inside.refused, dao::errLocked);
    EXPECT_EQ(inside.pressesSeen, 0);
    // The statement ran whole, and the connection serves again.
    auto sum = db->OpenRecordset(QStringLiteral("SELECT SUM(Value) FROM Rows"), dao::dbOpenSnapshot);
    EXPECT_EQ(sum->Fields(0).Value().ToDouble(), 2 * (20000.0 * 20001 / 2 + 20000 * 0.5));
    // The key was held back, not dropped.
    EXPECT_EQ(window.presses, 0);
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(window.presses, 1);
}

}  // namespace
