#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "adjust/FeePageRules.h"
#include "adjust/TZText.h"
#include "platform/gui/SingleInstance.h"

class QGroupBox;
class QLabel;
class QPushButton;
class clsFile_DE;
class clsFile_XX;
namespace dao {
class Recordset;
}
namespace platform {
class Error;
}
namespace grid {
class CheckBox;
class ComboBox;
class DataControl;
class DataGrid;
class DropDown;
class TabbedDialog;
class TextBox;
}  // namespace grid

// "定额调整": records how the current quota line of the selected cost file
// departs from its library quota, page by page, stores each page into the
// line's adjustment record when it is left, recomputes the line on request and
// writes the line's adjustment marks (TZText, CodeText) when "结束退出" is
// chosen. One instance per open project, loaded at its first showing, hidden
// between uses; the project's closing unloads it.
//
// Activation and deactivation are explicit calls: Form_Activate after the
// dialog is shown and again after each nested modal dialog returns;
// Form_Deactivate before a nested modal dialog opens and when the dialog hides.
class frmDETZ : public QDialog, public SingleInstance<frmDETZ> {
    Q_OBJECT
    friend class SingleInstance<frmDETZ>;

public:
    static constexpr bool kLoadOnFirstUse = true;

    // The command "定额调整...": shows the dialog modally on the current row of
    // the selected cost file's sub-item recordset, when an item-list file is
    // open (intDESelectTo 3) and that recordset has a row.
    static void Command();

    // Shows the dialog modally and runs its activation; returns when it hides.
    void Run();

    // ---- the frame
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    // The tab strip's click with the index of the page that was left.
    void sstabDETZ_Click(int previousTab);
    void btnTZComput_Click();
    // Builds the marks and writes them into the line; hides the dialog. False
    // when the marks could not be written (the dialog stays open).
    bool TZText_Save();
    bool Loading() const { return blnLoading; }

    // ---- page 0, auxiliary quotas
    void tbFZ_GotFocus(int index);
    void tbFZ_LostFocus(int index);
    void tbFZ_Change(int index);
    void tbFZ_DblClick(int index);
    void btnFind_Click();
    void btnNext_Click();
    void btnPre_Click();
    void chkBH_Click();
    int CurrentFZ() const { return intFZ; }

    // ---- pages 1 and 2, mixes and contents
    // The before-update of a mix row: an empty "表号" takes the quota's own mix;
    // a table number that is not valid is refused with the warning.
    void tdbgPB_SJ_BeforeUpdate(bool& cancel);
    void tdbgPB_SJ_ButtonClick(int col);
    // A valid table number of an adjusted mix: the row's own DEPBCode, or a
    // whole number 4116001..4116020 or 4117001..4117065 that the line's library
    // holds.
    bool PB_SJ_CodeValid(const platform::Variant& code, const platform::Variant& depbCode) const;

    // ---- page 3, resources and coefficients
    void btnRCJAdd_Click();
    void btnTZ_Click();
    void btnUnTZ_Click();
    void tbRCJ_Change(int index);
    // The typed consumption of the current row of datValue ("消耗调整"): a number
    // is stored by the grid, anything else stores Null.
    void Value_BeforeColUpdate(grid::DataGrid& grid, int col, bool& cancel);

    // ---- page 4, unit prices
    void cbFileName_DJ_Click();
    void btnDJAdd_Click();
    void btnDJDel_Click();

    // ---- page 5, estimate fee parameters (project kinds 4 and 6)
    // Fills the page from the item's TZFL row (made first when the item has
    // none): every box emptied and every list unselected first, then the lists
    // chosen in their order (each running its rule), FL0 with "0.000"; in kind
    // 6 also FL1 to FL8 with "0.000" and DJ3, DJ4, SL3 as plain text.
    void initPT_KXJY();
    // The user's pick in list index: its rule runs.
    void cbParam_Click(int index);
    // "确定 》": the rate boxes from ZBFL1; land prices and quantity stay.
    void btnOK_Click();
    const FeePage::Lists& FeeLists() const { return feeLists_; }

    // ---- page 6, indicators
    void initDT_ZH();

    // ---- what the resource picker reaches (modes "调整增加" and "调整替换"):
    // datValue and datTZRCJ, registered as the picker's target while it is open.
    grid::DataControl* ValueData() const { return datValue; }
    grid::DataControl* TZRCJData() const { return datTZRCJ; }
    // The current line's numbers.
    std::int32_t DEID() const;
    std::int32_t FID() const;

    // ---- controls, by their names
    grid::TabbedDialog* sstabDETZ = nullptr;
    std::array<grid::TextBox*, 6> tbFZ{};
    QGroupBox* fraBH = nullptr;
    grid::CheckBox* chkBH = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnPre = nullptr;
    QLabel* plName = nullptr;

    grid::CheckBox* chkStation = nullptr;
    grid::DataGrid* tdbgPB_SJ = nullptr;
    grid::DropDown* tdbdDEPB_SJ = nullptr;
    grid::DataControl* datTZPB_SJ = nullptr;
    grid::DataControl* datDEPB_SJ = nullptr;
    grid::DataGrid* tdbgPB_HL = nullptr;
    grid::DataControl* datTZPB_HL = nullptr;

    grid::DataGrid* tdbgRCJ = nullptr;
    grid::DataGrid* tdbgTZ = nullptr;
    QPushButton* btnRCJAdd = nullptr;
    QPushButton* btnTZ = nullptr;
    QPushButton* btnUnTZ = nullptr;
    std::array<grid::TextBox*, 4> tbRCJ{};
    std::array<grid::CheckBox*, 2> chkType{};
    grid::DataControl* datValue = nullptr;
    grid::DataControl* datTZRCJ = nullptr;

    grid::ComboBox* cbFileName_DJ = nullptr;
    grid::DataGrid* tdbgList_DJ = nullptr;
    grid::DataGrid* tdbgTZDJ = nullptr;
    QPushButton* btnDJAdd = nullptr;
    QPushButton* btnDJDel = nullptr;
    grid::DataControl* datList_DJ = nullptr;
    grid::DataControl* datTZDJ = nullptr;

    std::array<grid::ComboBox*, 5> cbParam{};
    std::array<grid::TextBox*, 9> txtFY{};
    std::array<grid::TextBox*, 2> txtDJ{};
    grid::TextBox* txtSL = nullptr;
    QLabel* lblSL = nullptr;
    QLabel* lblFL = nullptr;
    std::array<QGroupBox*, 2> fraFY{};
    QPushButton* btnOK = nullptr;

    std::array<QLabel*, 7> lblSLValue{};
    std::array<grid::TextBox*, 7> tbSL{};

    grid::DataGrid* tdbgResult = nullptr;
    QPushButton* btnTZComput = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape, the close box and Alt+F4: the dialog finishes as the page
    // "结束退出" finishes it (the page left stored, the marks written, hidden).
    void Finish();
    // The refusal of a letter typed into box index of page 0, in the words of
    // what the box holds: a quota number "定额代码由数字组成！", an amount
    // "调整量必须是数字！", the machines' coefficient "乘系数必须是数字！".
    static QString FZ_Refusal(int index);
    // Boxes 0, 2 and 4 of page 0 hold quota numbers (1, 3 amounts, 5 the
    // machines' coefficient).
    static bool FZ_IsQuotaBox(int index) { return index % 2 == 0 && index < 5; }
    // The quota number a quota-number box of page 0 holds: its text when that
    // is a number, else the code of a number typed as the sheets print it
    // ("1-2-4", "1～2～4", "概1-2-4"), else "".
    static QString FZ_Code(const QString& text);
    void resizeEvent(QResizeEvent* event) override;

public:
    frmDETZ();
    ~frmDETZ() override;

private:
    void BuildPages();
    QWidget* BuildPageFZ();
    QWidget* BuildPagePB_SJ();
    QWidget* BuildPagePB_HL();
    QWidget* BuildPageRCJ();
    QWidget* BuildPageDJ();
    QWidget* BuildPageKXJY();
    QWidget* BuildPageZH();
    // Shows the fee lists' entries, selections and enabled states in the combo boxes.
    void FeeMirror();
    void StoreKXJY();
    QWidget* BuildPageResult();

    // Activation steps.
    bool ActivateLine();
    void initFZ();
    void initBH();
    void initPB_HL();
    void initPB_SJ();
    bool initRCJ();
    void initXS();
    void initType();
    void initFileName_DJ();
    void Refuse();
    void HideDialog();

    // Storing the page left; the failed writes are reported once afterwards.
    void StorePage(int page);
    void StoreFZ(QStringList& lost);
    void StorePB_SJ(QStringList& lost);
    void StorePB_HL(QStringList& lost);
    void StoreRCJ(QStringList& lost);
    // A coefficient box of page 4 changed to a text outside its range (not
    // empty, which is no coefficient): told, the box given the keys; true then.
    bool RCJ_Refused();
    void StoreZH(QStringList& lost);

    // The search for auxiliary quotas from code start, forward or backward.
    bool FZ_Seek(const QString& code);
    bool FZ_Move(bool forward);

    adjust::TZTextInput MarksInput();
    // The line row (the current row of the selected cost file's rsSubList).
    dao::Recordset* Line() const;
    clsFile_XX* File() const;
    void ReloadValue();
    // Shows the resource picker "增加工料机" (frmAddRCJ) modally in the mode set
    // in strAddRCJMode, with a caption and an add-button caption to use instead
    // of its own (both empty in "调整增加"), with this dialog as its target;
    // deactivation before, activation after.
    void ShowPicker(const QString& caption, const QString& buttonCaption);

    bool blnLoading = false;
    bool page4Bound_ = false;
    bool djFilledForLine_ = false;
    int intFZ = 0;
    std::array<bool, 6> fzChanged_{};
    std::array<bool, 4> rcjChanged_{};
    std::array<bool, 2> typeChanged_{};
    bool stationChanged_ = false;
    std::array<bool, 7> slChanged_{};
    std::shared_ptr<clsFile_DE> library_;
    bool mixesLoaded_ = false;
    FeePage::Lists feeLists_;
    // The rate boxes' texts as the fee page was last filled.
    std::array<QString, 9> shownFY_;
    bool mirroring_ = false;
};

class CommandRegistry;
// Registers the command "mnuDETZ" (定额调整...).
void DETZCommands_Register(CommandRegistry& commands);
