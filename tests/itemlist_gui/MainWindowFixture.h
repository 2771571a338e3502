#pragma once

// The real main window over a project fixture's program folder, as the
// window tables drive it: shown at 1200 x 900, a report of the page 报表
// clicked, every cell of a grid read, the event queue settled. TearDown
// closes every window those tables open, whether or not a test opened it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidgetItem>
#include <QStringList>

#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmProperty.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "reportview_gui/frmReport.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace itemlisttest {

class MainWindowFixture : public projecttest::ProjectFixture {
protected:
    // The main window loaded and shown, as the start-up leaves it.
    static void MainWindow_Show() {
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        frmMain::Instance().resize(1200, 900);
        frmMain::Instance().show();
    }
    void TearDown() override {
        frmList_DJ::Unload();
        frmSubList_CL::Unload();
        frmList_DE::Unload();
        frmSubList_DE::Unload();
        frmProperty::Unload();
        if (frmReport::Exists()) delete &frmReport::Instance();
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::gclsFormsManager.reset();
        if (frmMain::Exists()) delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }

public:
    static void Settle() { QApplication::processEvents(); }
    static frmList_XM& W() { return frmList_XM::Instance(); }
    // A click on the report of the page 报表 under its key.
    static void ClickReport(const char* key) {
        grid::ListView& list = *W().lvList_XM;
        QListWidgetItem* item = list.Item(QString::fromLatin1(key));
        ASSERT_TRUE(item) << key;
        list.ClickItem(item);
        Settle();
    }
    // Every cell a grid shows, row by row.
    static QStringList Cells(grid::DataGrid& grid) {
        QStringList cells;
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColumnCount(); ++col) cells << grid.CellText(row, col);
        return cells;
    }
};

}  // namespace itemlisttest
