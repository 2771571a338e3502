/*
 * Holds the table of call sites that may tell the mark check their rows count as marked without
 * raising a notice. An entry names a source file, the function in it that makes the call, and the
 * ground for the exemption. The code here only hands the table out; it compares nothing itself. A
 * source file may have several entries, so an entry is identified by file and function together.
 */
#include "platform/dao/MarkCheck.h"

namespace dao {

// The places that write rows they show and keep themselves in step, one row
// each: the mark check counts their rows as marked (MarkCheck_Shown). A new
// place joins only with the reason it raises no notice; the tests match this
// list with the calls in the sources.
const std::vector<MarkCheckShownPlace>& MarkCheck_ShownPlaces() {
    // Built at the first call and kept until the program ends, so callers may hold the returned
    // reference. The function is written unqualified, as __builtin_FUNCTION gives it where
    // MarkCheck_Shown is called, and the path starts below src/; renaming or moving a listed
    // function therefore calls for the same change here. For example, Row_Move and
    // QuotaCode_Change in itemlist_gui/frmSubList_XM_Grid.cpp have an entry each: neither covers
    // the other, nor a third function of that file.
    static const std::vector<MarkCheckShownPlace> places{
        {"bill/BillLevels.cpp", "LevelRowsShown",
         "the bid-section window renumbers the rows its grid shows and rebuilds its tree itself"},
        {"bill/BillEdit.cpp", "GridRowsShown",
         "the bid-section window adds and deletes the rows its grid shows and keeps its tree in step"},
        {"bill/BillText.cpp", "ListTo2000", "the bid-section window rebuilds the rows it shows itself"},
        {"reporttemplates/NonKeyTotals.cpp", "TotalsShown", "the report being printed writes its sums and prints them"},
        {"adjust/LineEdits.cpp", "LineUnit",
         "the adjustment dialog and the sub-item pane share the line's record sets; a notice would move the "
         "dialog off its line"},
        {"adjust/clsFile_XX_TZRCJ.cpp", "ConsumptionShown",
         "the adjustment dialog adds and replaces resources in the line's rows it shows (the cost file's rsValue, "
         "which the sub-item pane's line shares) and reads them again itself; a notice would move the dialog off "
         "its line"},
        {"adjust_gui/frmDETZ_Pages.cpp", "TypedConsumptionShown",
         "the adjustment dialog stores a consumption typed into its grids in the line's rows it shows (the cost "
         "file's rsValue, which the sub-item pane's line shares); a notice would move the dialog off its line"},
        {"quota_gui/frmSubList_DE.cpp", "SelectedLinesShown",
         "the library's selected quotas change and remove the item's lines the sub-item pane shares; a notice "
         "would make the pane read them again and move the grid off its line"},
        {"quota/QuotaSelect.cpp", "LineShown",
         "the pane and the library's selected quotas show the line through the item's lines they share"},
        {"project/basPublic_Nodes.cpp", "NodesShown",
         "the item list copies, moves and recodes the items its tree shows and keeps the tree in step"},
        {"itemlist_gui/frmXMSelect.cpp", "btnOK_Click", "the item list adds the items chosen to the tree it shows"},
        {"itemlist_gui/frmSubList_XM_Grid.cpp", "Row_Move", "the pane renumbers the lines it shows and reads them again"},
        {"itemlist_gui/frmSubList_XM_Grid.cpp", "QuotaCode_Change",
         "the pane replaces the line it shows and reads its lines again"},
        {"itemlist_gui/frmSubList_XM.cpp", "Data_Delete", "the pane deletes the lines it shows and reads them again"},
        {"itemlist_gui/frmList_XM_Items.cpp", "XmRowsShown",
         "the item list adds and deletes the items its tree shows and keeps the tree in step"},
        {"reporttables/clsDB_Tarvo_GY.cpp", "ComparisonShown",
         "the report window that loads the comparison of two files shows what it wrote"},
    };
    return places;
}

}  // namespace dao
