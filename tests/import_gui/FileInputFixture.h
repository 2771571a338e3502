/*
 * Gives the tests of the import dialog a source database filled through Tarvo5Source and helpers
 * to reach the form and read its grid. SetUp builds on the project fixture and writes the source
 * before a test can open it; TearDown unloads the form first.
 */
#pragma once

// The dialog "导入TARVO5.0数据" over a version-5 database of four budget
// projects (three of kind 0, one of kind 2) and a route file of one of them.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "import_gui/frmFileInput_TARVO5.h"
#include "platform/grid/DataGrid.h"
#include "project_gui/ProjectFixture.h"
#include "support/Tarvo5Source.h"
#include "support/TestSupport.h"

namespace projecttest {

class FileInputDialog : public ProjectFixture {
protected:
    static QString U(const char* text) { return testsupport::U(text); }

    void SetUp() override {
        ProjectFixture::SetUp();
        // The templates go into the folder the base SetUp has prepared, so this has to follow it.
        QuotaLibraryDb::EnsureTemplates(folder);
        sys->db->LoggedInUserName = [] { return QStringLiteral("ADMIN"); };
        testsupport::Tarvo5Source s(Source());
        // The numbers are added neither in numeric order (2, 9, 10) nor in text order (10, 2, 9),
        // so a test can tell how a list is sorted.
        for (const char* no : {"9", "10", "2"}) s.Project(0, QString::fromLatin1(no), U("预算") + QLatin1String(no));
        s.Project(2, QStringLiteral("7"), U("概算甲"));
        s.File(0, QStringLiteral("1"), U("路线甲"), 0, 0, false, 0, QStringLiteral("10"));
        s.Item(0, QStringLiteral("1"), 1, 0, 0, 0, U("第一部分"), 0, QString(), 0, 0, platform::Variant::Null(), 0,
               QStringLiteral("10"));
        s.Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("临时工程"), 0, QString(), 0, 0, platform::Variant::Null(), 0,
               QStringLiteral("10"));
    }
    void TearDown() override {
        // The form is a shared instance and would otherwise outlive the test's database.
        frmFileInput_TARVO5::Unload();
        ProjectFixture::TearDown();
    }
    QString Source() const { return dir.filePath(QStringLiteral("项目库.MDB")); }
    static frmFileInput_TARVO5& Form() { return frmFileInput_TARVO5::Instance(); }
    static QStringList GridColumn(int col) {
        QStringList texts;
        grid::DataGrid& g = *Form().tdbgSource;
        for (int r = 0; r < g.RowCount(); ++r) texts << g.CellText(r, col);
        return texts;
    }
    QTemporaryDir dir;
};

}  // namespace projecttest
