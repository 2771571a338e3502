#pragma once

// A budget project (kind 0) with a route file, a bridge file and a bid-section
// file, and a feasibility project with a route file, each file opened through
// the project tree's click into the item list window. Items are written by the
// builder ("n" & the code as the name); the standard items of the kinds used
// are a few rows of their own.

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <algorithm>
#include <utility>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/basPublic_Codes.h"
#include "itemlist_gui/frmDataNew_XM.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "itemlist_gui/frmXMSelect.h"
#include "platform/dao/Connection.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "support/ScriptedMsgBox.h"

namespace itemlisttest {

class ItemListWindowFixture : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(0);
        lx = NewFile(10, QStringLiteral("路线甲"), pid);
        lx2 = NewFile(10, QStringLiteral("路线乙"), pid);
        ql = NewFile(11, QStringLiteral("桥梁甲"), pid);
        bd = NewFile(12, QStringLiteral("标段甲"), pid);
        Exec(QStringLiteral("DELETE FROM List_XM WHERE PType = 0 AND FType IN (10, 12)"));
        for (const char* row :
             {"10,'1','0',1,1,'1','第一部分','公路公里'", "10,'1.1','1',2,1,'1','临时工程','公路公里'",
              "10,'1.3','1',2,3,'3','路基工程','km'", "10,'1.3.2','1.3',3,2,'2','挖方','m3'",
              "12,'1','0',1,1,'1','清单','总额'", "12,'1.1','1',2,1,'100','总则','总额'"})
            Exec(QStringLiteral("INSERT INTO List_XM (FType, WBS, Parent, Class, intMe, strMe, Name, Unit, PType) "
                                "VALUES (%1, 0)")
                     .arg(QString::fromUtf8(row)));
        // The project's fee-rate file, named by every cost file: the sub-item
        // pane lists its categories for the item clicked.
        feeRate = NewFile(9, QStringLiteral("费率"), pid);
        Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 1, '一类')").arg(feeRate));
        for (const auto& [fid, kind] : {std::pair{lx, 10}, std::pair{lx2, 10}, std::pair{ql, 11}, std::pair{bd, 12}})
            NameFeeRate(fid, kind);
    }
    // The cost file's property "综合费率文件" names the project's fee-rate file.
    void NameFeeRate(std::int32_t fid, int kind) {
        Build().Property(fid,
                         Count(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = %1 AND Name = '综合费率文件'")
                                   .arg(basPublic::File_TableNo(static_cast<FType>(kind), 0))),
                         feeRate);
    }
    void TearDown() override {
        frmDataNew_XM::Runner() = nullptr;
        frmXMSelect::Runner() = nullptr;
        frmEditTo_XM::Runner() = nullptr;
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::blnImporting = false;
        basMain::blnNewXX = false;
        ProjectFixture::TearDown();
    }

    // A statement the layer's one-statement rule would refuse (a trigger).
    void Raw(const QString& sql) { Db().connection()->Exec(sql); }
    void Items(std::int32_t fid, std::initializer_list<const char*> codes) {
        for (const char* code : codes) Build().Item(fid, QString::fromUtf8(code));
    }
    // Opens the project (when not open yet) and clicks the file's node.
    void OpenFile(int fType, std::int32_t fid) {
        if (!basMain::gclsProject || basMain::gclsProject->PID != pid) Open(pid);
        Tree().ClickNode(Tree().ItemByKey(Key(static_cast<std::int16_t>(fType), fid)));
    }
    frmList_XM& W() { return frmList_XM::Instance(); }
    grid::TreeView& T() { return W().treList_XM(); }
    grid::DataGrid& G() { return *W().tdbgList_XM; }
    std::shared_ptr<clsFile_XX> File() { return basMain::gclsProject->mFiles_XX().SelectedFile(); }

    // The node of an item code (null when none).
    grid::TreeNode NodeOf(const QString& wbs) {
        const auto rs = W().rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
        return rs->NoMatch() ? grid::TreeNode() : T().Node(dao::BookmarkToText(rs->Bookmark()));
    }
    // The code of a node's row, "" for none.
    QString CodeOf(const grid::TreeNode& node) {
        if (!node) return QString();
        const auto rs = W().rsList()->Clone();
        rs->SetBookmark(dao::BookmarkFromText(node.Key()));
        return rs->Fields(QStringLiteral("WBS")).Value().ToString();
    }
    void Click(const char* wbs) {
        const grid::TreeNode node = NodeOf(QString::fromUtf8(wbs));
        ASSERT_TRUE(node) << wbs;
        T().ClickNode(node);
    }
    QString Selected() { return CodeOf(T().SelectedItem()); }
    // The tree in pre-order as code=text, children indented by ">".
    QStringList TreeTexts() {
        QStringList out;
        std::function<void(grid::TreeNode, QString)> walk = [&](grid::TreeNode node, const QString& indent) {
            for (; node; node = node.Next()) {
                out << indent + node.Text();
                walk(node.Child(), indent + QLatin1Char('>'));
            }
        };
        grid::TreeNode first;
        for (const grid::TreeNode& n : T().Nodes())
            if (!n.Parent()) {
                first = n.FirstSibling();
                break;
            }
        walk(first, QString());
        return out;
    }
    // The file's items as codes in lngSort order, and as "code:lngSort:Class".
    QStringList Codes(std::int32_t fid) {
        return Query().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 ORDER BY lngSort, WBS").arg(fid));
    }
    QStringList Sorted(std::int32_t fid) {
        return Query().Texts(
            QStringLiteral("SELECT WBS || ':' || IFNULL(lngSort, '-') || ':' || IFNULL(Class, '-') FROM List "
                           "WHERE FID = %1 ORDER BY lngSort, WBS")
                .arg(fid));
    }
    QStringList Names(std::int32_t fid) {
        QStringList out = Query().Texts(QStringLiteral("SELECT WBS || '=' || Name FROM List WHERE FID = %1").arg(fid));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The grid row of an item code, -1 when it has none.
    int RowOf(const QString& wbs) {
        for (int row = 0; row < G().RowCount(); ++row)
            if (G().CellText(row, 0) == wbs) return row;
        return -1;
    }
    QString GridCode() { return G().Row() >= 0 ? G().CellText(G().Row(), 0) : QString(); }
    bool SubListShown() {
        QWidget& pane = frmSubList_XM::Instance();
        if (pane.isHidden()) return false;
        auto* frame = qobject_cast<QMdiSubWindow*>(pane.parentWidget());
        return !frame || !frame->isHidden();
    }
    bool Enabled(const char* menu) { return ShellHost_Get().Menu_Enabled(QString::fromUtf8(menu)); }
    void Tab(const char* key) { W().tbList_XM->Select(QString::fromUtf8(key)); }

    std::int32_t pid = 0, lx = 0, lx2 = 0, ql = 0, bd = 0, feeRate = 0;
};

}  // namespace itemlisttest
