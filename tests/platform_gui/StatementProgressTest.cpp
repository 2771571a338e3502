#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Repainting.h"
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

// What a repaint inside a commit saw.
struct DuringCommit {
    int repaints = 0;
    int refused = 0;
    int pressesSeen = -1;
};

// The engine's commit hook of the test: the commit's writing takes a while
// (as 80 MB of a large file's pages do), on whichever thread commits; a
// second argument of 1 turns the commit down.
struct SlowCommit {
    int ms = 0;
    int refuse = 0;
    static int Hook(void* self) {
        const auto* slow = static_cast<const SlowCommit*>(self);
        std::this_thread::sleep_for(std::chrono::milliseconds(slow->ms));
        return slow->refuse;
    }
};

// The commit of a long command's transaction, which the engine writes at once
// with no progress callback: the window repaints meanwhile (the connection
// refusing statements, as inside one), a key typed before waits for the
// command's loop, and the rows are committed; a commit the engine turns down
// is an error to the caller and keeps nothing.
TEST(StatementProgress, ALongCommitRepaintsTheWindowButHoldsBackInput) {
    QTemporaryDir dir;
    auto db = dao::Database::CreateDatabase(dir.filePath(QStringLiteral("commit.mdb")));
    ASSERT_TRUE(db);
    db->Execute(QStringLiteral("CREATE TABLE Rows (ID INTEGER PRIMARY KEY, Value DOUBLE)"));
    PressCounter window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    window.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &window);

    const vb::StatusTextSink previous = vb::SetStatusTextSink([](const QString&) {});
    SlowCommit slow{4 * vb::kStatusYieldMs, 0};
    sqlite3_commit_hook(db->connection()->db(), &SlowCommit::Hook, &slow);
    const int counted = window.presses;
    auto commitRows = [&](int rows) {
        DuringCommit seen;
        vb::HourglassGuard busy;
        dao::Transaction trans(*db);
        db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO Rows (ID, Value) SELECT i, i FROM n").arg(rows));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                if (!dao::InsideStatement() || seen.repaints++ > 0) return;
                seen.pressesSeen = window.presses - counted;
                try {
                    db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Rows"), dao::dbOpenSnapshot);
                } catch (const dao::DbError& e) {
                    seen.refused = e.Number();
                }
            },
            Qt::QueuedConnection);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        const dao::RepaintedCommit repainted(*db->connection());
        trans.Commit();
        return seen;
    };
    auto count = [&] {
        return db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Rows"), dao::dbOpenSnapshot)
            ->Fields(0)
            .Value()
            .ToInt();
    };

    const DuringCommit seen = commitRows(1000);
    EXPECT_EQ(seen.repaints, 1);
    EXPECT_EQ(seen.refused, dao::errLocked);
    EXPECT_EQ(seen.pressesSeen, 0);
    EXPECT_EQ(count(), 1000);
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(window.presses, counted);
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(window.presses, counted + 1);

    // Turned down: the error reaches the caller, the rows are gone, the
    // connection serves.
    slow.refuse = 1;
    int error = 0;
    try {
        commitRows(500);
    } catch (const dao::DbError& e) {
        error = e.Number();
    }
    sqlite3_commit_hook(db->connection()->db(), nullptr, nullptr);
    vb::SetStatusTextSink(previous);
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_NE(error, 0);
    EXPECT_EQ(count(), 1000);
    EXPECT_EQ(db->TransactionDepth(), 0);
}

}  // namespace
