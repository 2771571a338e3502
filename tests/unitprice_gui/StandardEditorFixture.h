/*
 * Gives each test its own system database and program folder, and answers file dialogs from a
 * queue in place of a user. SetUp points the basMain globals at them and installs the chooser, so
 * it has to run before an editor is opened. A test writes its rows with the SQL helpers, queues
 * answers, runs an editor's command and then compares the requests, the files' bytes, the list
 * entries or the grid's rows. TearDown unloads the editors while the database still exists.
 */
#pragma once

// The custom-standard editors over a fresh system database: the program folder
// a temporary one with the dialogs' folders, a scripted file chooser recording
// what it was asked, and rows of the standards of the three kinds.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <vector>

#include "database/ProgramState.h"
#include "feerate_gui/frmFLDE.h"
#include "platform/dao/Database.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/TextFile.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"
#include "unitprice_gui/frmCLGYSave.h"
#include "unitprice_gui/frmDEJX_SJ.h"

namespace standardtest {

using testsupport::U;

class StandardEditorFixture : public ::testing::Test {
protected:
    // Declared first, so it is constructed before SetUp changes the globals and destroyed after
    // the database and the folder.
    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    QTemporaryDir dir;

    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        // The path ends in a slash because Folder() appends the folder's name directly.
        basMain::strAppPath = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkdir(U("定额标准"));
        QDir(dir.path()).mkdir(U("材料供应"));
        // Notes the request before answering, so cancelled dialogs are recorded too. Answers are
        // used up from the front: with one queued, the first dialog gets it and a second one is
        // cancelled.
        vb::SetFileChooser([this](const vb::FileDialogRequest& request) {
            requests.push_back(request);
            if (answers.empty()) return vb::FileDialogAnswer::Cancel();
            vb::FileDialogAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    // The editors are single instances and would carry their state into the next test. Qt carries
    // out deleteLater only when its events are delivered, so the pending deletions are forced
    // here, before the members are destroyed.
    void TearDown() override {
        frmDEJX_SJ::Unload();
        frmCLGYSave::Unload();
        frmFLDE::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dao::Database& Db() { return *sys.db->Database(); }
    testsupport::Query Q() { return testsupport::Query(Db()); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    // Replaces an entry with the same key, so a test may rename a standard that the fresh database
    // already has. The name is put into the SQL as it stands and must not hold an apostrophe.
    void Registry(int fid, int fType, const char* name) {
        Exec(QStringLiteral("INSERT OR REPLACE INTO FileName (FID, FType, Name) VALUES (%1, %2, '%3')")
                 .arg(fid)
                 .arg(fType)
                 .arg(U(name)));
    }
    // A machine or material of the resource dictionary.
    void Resource(int code, const char* name, const char* unit = "") {
        Exec(QStringLiteral("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, IsKey, IsNew) VALUES (%1, '%2', "
                            "'%3', 0, 0)")
                 .arg(code)
                 .arg(U(name), U(unit)));
    }
    QString Folder(const char* name) { return basMain::strAppPath + U(name); }
    QString FilePath(const char* folder, const char* name) { return Folder(folder) + QLatin1Char('/') + U(name); }
    // One call answers one dialog, with all the paths chosen in it.
    void Choose(const QStringList& paths) { answers.push_back(vb::FileDialogAnswer::Choose(paths)); }
    // Stops before the file is opened when a character has no GBK form, so a wrongly encoded file
    // is never written.
    void WriteGbk(const QString& path, const QString& text) {
        QByteArray bytes;
        ASSERT_TRUE(vb::EncodeGbk(text, &bytes));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns a marker when the file can't be opened, which keeps a missing file apart from an
    // empty one.
    QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Uses EXPECT because the ASSERT macros only work in functions returning void.
    QByteArray Gbk(const QString& text) {
        QByteArray bytes;
        EXPECT_TRUE(vb::EncodeGbk(text, &bytes));
        return bytes;
    }
    // Gives each entry as its text and its number, such as "甲|108", so that one comparison checks
    // names, FIDs and order.
    static QStringList Items(const grid::ComboBox& box) {
        QStringList items;
        for (int i = 0; i < box.ListCount(); ++i)
            items << box.List(i) + QLatin1Char('|') + QString::number(box.ItemData(i));
        return items;
    }
    // The shown rows of a grid, the cells of the columns joined by "|".
    static QStringList Shown(grid::DataGrid& grid, int columns) {
        QStringList rows;
        for (int row = 0; row < grid.RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < columns; ++col) cells << grid.CellText(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Every dialog asked for, oldest first, the cancelled ones included.
    std::vector<vb::FileDialogRequest> requests;
    std::deque<vb::FileDialogAnswer> answers;
};

}  // namespace standardtest
