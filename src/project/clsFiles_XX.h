#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "platform/Variant.h"
#include "project/FileCollection.h"

// The route, independent-bridge and bid-section files (kinds 10 to 13) of the
// open project, each under its project-tree key ("R路线12"). The member list is
// public as mFiles so that other parts can walk the cost files in order of
// addition.
class clsFiles_XX {
public:
    FileCollection<clsFile_XX> mFiles;

    // The member last passed to List_Load; none at first and after File_Delete.
    std::shared_ptr<clsFile_XX> SelectedFile() const { return selected_; }
    // Loads the file of the key's FID from the registry (File_XX_Load), opens its
    // rows (its List_Load) and adds it at the end. When the registry row is
    // missing, the open project's link to the file is removed and none is
    // returned, the collection unchanged. Leaves SelectedFile alone.
    std::shared_ptr<clsFile_XX> File_Add(const QString& strKey);
    // Takes the member out; nothing else. Error 5 for a key that is no member.
    void File_Remove(const QString& strKey);
    // Makes the member the selected one and runs its List_Load (the item list
    // opens only the first time).
    void List_Load(const QString& strKey);
    // Deletes the registry row of the file of the key (the selected one when
    // called from the tree) at once ("FileName" rows of its
    // FID, whatever other projects link it; the file's rows follow by cascade),
    // takes the member of the key out and clears SelectedFile. The caller
    // removes the project's link afterwards.
    void File_Delete(const QString& strKey);
    std::int16_t FileCount() const { return static_cast<std::int16_t>(mFiles.Count()); }
    // By key, or by 1-based position for a key that reads as a number; none on
    // any failure.
    std::shared_ptr<clsFile_XX> Item(const QString& strKey) const { return FileCollection_Item(mFiles, strKey); }

    // ======== Project summary (src/compute/clsFiles_XX_Sum.cpp) ================
    // "汇总计算": rebuilds the fourteen summary tables of the open project from
    // the cost files whose "汇总序号" is not 0, kind by kind in the order of
    // the project kind (Kinds::SummaryOf), and sets Proj_File.SumFlag of each
    // summed file to its place in its kind (numbers 9, 2, 5 give 3, 1, 2; 0
    // for the others). For the route and bridge kinds the construction-unit
    // management fee '3.2.1' is then recomputed on the kind's total, the item
    // numbers renumbered to the depth intSumClass and the shares and
    // indicators written. One transaction: a failing statement of its own
    // (deletes, flags, fee, numbers, shares) undoes the run, shows the error
    // number and description and leaves the previous summary; a statement
    // of a file's builders that fails is skipped and named in one closing
    // message "汇总未完全完成，以下数据未能写入：". Hourglass while it runs; the
    // status bar shows "汇总项目：" and each file's name.
    void Sum();
    // While a run goes on: no kind had a participant yet; the deck area (Σ
    // "桥梁宽度(m)" x "桥长米") of the summed bridge files of a feasibility
    // estimate.
    bool blnNoSumFile = false;
    double dblBridgeArea = 0;

private:
    // One kind: its participants summed in turn; base gets the sum of their
    // totals "定额建安费" (optJG 0, 1) or "建安费" (optJG 2), whole yuan.
    void Sum_FType(FType type, platform::Currency& curBase);
    // '3.2.1' of the kind becomes the progressive fee of the base times XS_JG
    // (unless XS_JG is 1 with optJG 0), and '3.2', '3', '4', '20', '22' change
    // by the same difference.
    void GY01_1_JGComput(FType type, platform::Currency curBase);
    // strMe by class, in display order: class 1 "", class 3 1, 2, 3 … under
    // each class 2, class 4 (1), (2) … under each class 3.
    void GY01_1_Number(FType type);
    // '24', '26', then the shares BLValue and indicators ZBValue1 and ZBValue2
    // at two decimals.
    void GY01_1_ZBComput(FType type);
    // Lines of the closing message of the run.
    std::vector<QString> sumFailures_;

private:
    std::shared_ptr<clsFile_XX> selected_;
};
