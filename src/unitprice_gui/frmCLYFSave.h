#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/gui/DialogRunner.h"
#include "platform/gui/PaneCommands.h"

class QPushButton;
namespace dao {
class Recordset;
}
namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

// "维护材料运输起迄地点数据": the saved freight routes (table CLYFSave, one row
// per place and means of transport, shared by every project) in key order, to
// look through, correct and delete. The grid edits the table itself and takes
// new rows on its new-row line; a row whose place and means repeat another's
// is refused as a failed commit and stays in edit; an emptied place is stored
// as the empty text. Deleting goes through "删除" (Data_Delete). The keys
// start in the grid; Escape there, with nothing typed left to undo, is 退出.
// Closing stores a route being typed (a refused one keeps the window open) and
// refills the place list of the material pane's freight grid when the bottom
// pane shows that pane on "运费计算".
//
// Columns: 起迄地点 Where, 运输工具 ToolNo (by name: 0 自办运输, 1 火车, 2 汽车,
// 3 船舶, 4 马车, 5 手推车, 6 拖拉机), t·km运价 t_kmDJ, km运距 kmValue, 装卸费单价
// ZXDJ, 装卸次数 ZXCount, 其他费用 QTDJ, 运价增加% AddRate.
class frmCLYFSave : public QDialog, public DialogRunner<frmCLYFSave>, public PaneCommands {
    Q_OBJECT
public:
    explicit frmCLYFSave(QWidget* parent = nullptr);
    ~frmCLYFSave() override;

    // Shows the window modally: through the runner when one is set (tests),
    // else exec().
    static void Run();

    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected rows, or the current one after
    // "您正删除当前行，是否继续？".
    void Data_Delete() override;
    void btnExit_Click();

    grid::DataControl* datCLYFSave = nullptr;
    grid::DataGrid* tdbgCLYFSave = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    std::shared_ptr<dao::Recordset> rs_;
    bool unloaded_ = false;
};
