#pragma once

// A stand-in for the item list window of the open cost file: its rows are the
// file's List rows, its tree is built from them as the window builds it (key =
// the row's bookmark, children in ascending intMe, text intMe & "." & Name),
// and every call of the commands is recorded in order ("RecordUpdate",
// "AddNode 1.8", "Data_New 1" ...), also the calls that come through the core
// port ItemListView, which it implements too. Installed for its life time, as
// the window and as the port.

#include <QMap>
#include <QStringList>
#include <functional>

#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemListGui.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"

namespace shelltest {

class ItemListStandIn : public ItemListWindow {
public:
    ItemListStandIn(clsDB_Tarvo& db, std::int32_t fid) : db_(db), fid_(fid) {
        Load();
        ItemListWindow::Install(this);
    }
    ~ItemListStandIn() override { ItemListWindow::Install(nullptr); }

    dao::Recordset* rsList() override { return rs.get(); }
    grid::TreeView& treList_XM() override { return tree; }
    void AddNode() override { Record("AddNode " + rs->Fields("WBS").Value().ToString()); }
    void RecordUpdate() override {
        Record("RecordUpdate");
        Load();
    }
    void aDeepSeach() override {
        Record("aDeepSeach");
        if (failSort) throw platform::Error(3022, QStringLiteral("排序失败"));
    }
    void datList_Requery() override { Record("datList_Requery"); }
    void datList_Find(const QString& strWBS) override { Record("datList_Find " + strWBS); }
    void tbList_XM_Select(const QString& key) override { Record("tbList_XM_Select " + key); }
    void SubList_Show() override { Record("SubList_Show"); }
    void treList_XM_Select(const QString& strWBS) override { Record("treList_XM_Select " + strWBS); }
    void txtList_XM_AddLine(const QString& line) override { Record("txtList_XM_AddLine " + line); }
    std::int32_t FID() override { return fid_; }
    void XMSelect() override { Record("XMSelect"); }
    void Data_New(std::int16_t intNewMode) override { Record("Data_New " + QString::number(intNewMode)); }
    void SetSLValue1() override { Record("SetSLValue1"); }
    void ListInput() override { Record("ListInput"); }
    void ListOutput() override { Record("ListOutput"); }
    void ClassUp() override { Record("ClassUp"); }
    void ClassDown() override { Record("ClassDown"); }
    QString lvList_XM_SelectedKey() override { return reportKey; }
    void Renumber_Request(std::int32_t lngFID) override { Record("Renumber_Request " + QString::number(lngFID)); }

    // Selects the node of an item code.
    void SelectCode(const QString& wbs) { tree.SetSelectedItem(tree.Node(keyOf.value(wbs))); }
    // The code of the selected node's row and of the current row of rsList.
    QString SelectedCode() {
        const grid::TreeNode node = tree.SelectedItem();
        return node ? codeOf.value(node.Key()) : QString();
    }
    QString CurrentCode() { return rs->Fields("WBS").Value().ToString(); }

    void Record(const QString& call) {
        calls << call;
        if (vb::HourglassDepth() > 0) busyCalls << call;
    }

    std::shared_ptr<dao::Recordset> rs;
    grid::TreeView tree;
    QMap<QString, QString> keyOf, codeOf;
    QStringList calls, busyCalls;
    QString reportKey;
    bool failSort = false;

private:
    void Load() {
        if (rs) rs->Close();
        rs = db_.List_Load(fid_);
        tree.Clear();
        keyOf.clear();
        codeOf.clear();
        QMap<QString, QMap<int, QString>> byParent;
        QMap<QString, QString> text;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const QString key = dao::BookmarkToText(rs->Bookmark());
            const QString wbs = rs->Fields("WBS").Value().ToString();
            keyOf[wbs] = key;
            codeOf[key] = wbs;
            byParent[rs->Fields("Parent").Value().ToString()][rs->Fields("intMe").Value().ToInt()] = key;
            text[key] = rs->Fields("intMe").Value().ToString() + "." + rs->Fields("Name").Value().ToString();
        }
        std::function<void(const QString&, const QString&)> add = [&](const QString& parentCode,
                                                                      const QString& parentKey) {
            for (const QString& key : byParent.value(parentCode)) {
                tree.Add(parentKey, parentKey.isEmpty() ? grid::tvwLast : grid::tvwChild, key, text[key]);
                add(codeOf[key], key);
            }
        };
        add(QStringLiteral("0"), QString());
        if (!rs->IsEOF() || rs->RecordCount() > 0) rs->MoveFirst();
    }

    clsDB_Tarvo& db_;
    std::int32_t fid_;
};

// The target dialog's stand-in: records each caption and whether the file
// choice was offered, runs what the dialog would do to free the code, and
// answers with the scripted target.
class ChooserStandIn : public ItemTargetChooser {
public:
    ChooserStandIn() { ItemTargetChooser::Install(this); }
    ~ChooserStandIn() override { ItemTargetChooser::Install(nullptr); }
    Target Choose(const QString& strCaption, bool blnFileChoice) override {
        captions << strCaption + (blnFileChoice ? " [files]" : "");
        if (beforeClosing) beforeClosing();
        return answer;
    }
    Target answer;
    std::function<void()> beforeClosing;
    QStringList captions;
};

}  // namespace shelltest
