#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "platform/gui/DialogRunner.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace grid {
class DataGrid;
}

// The formula editor "计算式编辑" of a formula line: a one-line editor of the
// grid's current cell with a keypad and the named bases a formula may refer to.
// A double click on a base inserts "{" & name & "}" at the caret (replacing a
// selection); "( )" and "{ }" insert the pair with the caret between; the other
// keys their caption. "确定" writes the text into the current cell as a
// pending edit (the grid's rules store it); "放弃" leaves the cell.
class frmFmlEdit : public QDialog, public DialogRunner<frmFmlEdit> {
    Q_OBJECT
public:
    explicit frmFmlEdit(grid::DataGrid& grid, QWidget* parent = nullptr);

    // Shows the dialog modal over the grid's current cell; tests answer it
    // through Runner(), which receives the loaded dialog instead.
    static void Run(grid::DataGrid& grid);

    // A double click on the entry of that row of lbValue.
    void lbValue_DblClick(int row);
    // A click on the key of that index of btnFml (0-16, 19).
    void btnFml_Click(int index);
    void btnOK_Click();
    void btnCancel_Click() { reject(); }

    QLineEdit* tbFml = nullptr;
    QListWidget* lbValue = nullptr;
    std::map<int, QPushButton*> btnFml;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void Form_Load();
    // Types text at the caret (replacing a selection) and leaves the caret
    // back characters before the end of what was typed.
    void Type(const QString& text, int back = 0);
    grid::DataGrid& grid_;
};
