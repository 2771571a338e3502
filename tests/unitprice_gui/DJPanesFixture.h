/*
 * Builds the database and the open windows that the unit-price pane tests start from, and gives
 * them short ways to read grids and tables. The rows are written first, then the project is opened
 * and its file is picked by a click in the tree, so the panes load them as they would for a user.
 * The tests then act through the price list, the pane at the bottom or the shared file object, and
 * check both the display and the stored values.
 */
#pragma once

// The panes of a unit-price file opened through the project tree on a budget
// project with a file of its own resources.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "platform/dao/DbError.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project_gui/ProjectFixture.h"
#include "quota/clsFile_DE.h"
#include "shell_gui/CommandTableGui.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"
#include "unitprice/UnitPriceRows.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/frmCLGYSelect.h"
#include "unitprice_gui/frmCLYFSave.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"
#include "unitprice_gui/frmSubList_JX.h"

namespace unitpricetest {

// A budget project with a unit-price file of own resources: labour 2001,
// materials 2031 (12.50 / 10.00), 2032 (0 / 8.00), 2033 (5.00 / empty) and 2393,
// 2394 (in no tab), machines 2501 (a shipped machine) and 2502 (a user's).
class DJPanesTest : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // The material pane's layouts, as the program folder has them.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVO_SOURCE_DIR "/data/SubList_CL.grx"),
                                folder + QStringLiteral("SubList_CL.grx")));
        rows = std::make_unique<UnitPriceRows>(Db());
        pid = NewProject(0);
        dj = rows->File(QStringLiteral("单价甲"));
        Link(pid, dj, 8);
        Resource(2001, "人工甲", 50, false);
        Resource(2031, "材料甲", 10, true);
        Resource(2032, "材料乙", 8, true);
        // The empty quota price keeps 2033 in the check filter although its budget price is 5.
        Resource(2033, "材料丙", platform::Variant(), true);
        Resource(2393, "材料丁", 3, true);
        Resource(2394, "其他", 1, true);
        Resource(2501, "机械甲", 100, false);
        Resource(2502, "机械乙", 200, true);
        const std::pair<int, double> prices[] = {{2001, 0}, {2031, 12.5}, {2032, 0}, {2033, 5},
                                                 {2393, 3}, {2394, 1},    {2501, 0}, {2502, 210}};
        // The zeros are what initDJ has to fill: 2001 becomes 50, 2032 becomes 8 and 2501 becomes
        // 100, while 12.5 on 2031 must stay.
        for (auto [code, price] : prices) rows->Price(dj, code, price);
        rows->Machine(2501, 60, 1);
        rows->Machine(2502, 80, 2);
        Exec(QStringLiteral("INSERT INTO DEJX_STD (JXCode, DEBBValue, KBValue, DE3) VALUES (2501, 60, 0, 1)"));
        Open(pid);
        Tree().ClickNode(Tree().ItemByKey(basPublic::File_Key(FType::DJ, dj)));
        // The selected file is set by the tree click, so it can be read only after it.
        file = basMain::gclsProject->mFiles_DJ().SelectedFile();
        List().Form_Activate();
        // With the check left on, the materials tab would list just 2032 and 2033 instead of four
        // rows.
        basMain::Menu_SetChecked(QStringLiteral("mnuDJCheck"), false);
    }
    void TearDown() override {
        // Lets go of the file before the windows and the project that use it are torn down.
        file.reset();
        frmList_DJ::Unload();
        frmSubList_CL::Unload();
        frmSubList_JX::Unload();
        ProjectFixture::TearDown();
    }
    void Resource(int code, const char* name, const platform::Variant& value, bool isNew) {
        rows->Resource(code, QString::fromUtf8(name), QStringLiteral("t"), value, isNew);
    }
    frmList_DJ& List() { return frmList_DJ::Instance(); }
    grid::DataGrid& Grid() { return *List().tdbgList_DJ; }
    // A failed ASSERT here ends this helper only; the calling test runs on.
    void Tab(const char* key) { ASSERT_TRUE(List().tbList_DJ->Select(QString::fromUtf8(key))); }
    QStringList Codes(grid::DataGrid& grid) {
        QStringList codes;
        for (int row = 0; row < grid.RowCount(); ++row) codes << grid.CellText(row, 0);
        return codes;
    }
    // Reads the table, not the grid, so prices on hidden tabs can be checked. A NULL price gives
    // an invalid QVariant, distinct from 0.
    QVariant Price(int code) {
        const platform::Variant v =
            Query().Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1 AND Code = %2").arg(dj).arg(code),
                           QStringLiteral("<none>"));
        return v.IsMissing() ? QVariant() : QVariant(v.ToDouble());
    }
    QObject* Bottom() { return ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom); }

    std::unique_ptr<UnitPriceRows> rows;
    std::int32_t pid = 0, dj = 0;
    std::shared_ptr<clsFile_DJ> file;
};

}  // namespace unitpricetest
