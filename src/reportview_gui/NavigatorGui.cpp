#include "reportview_gui/NavigatorGui.h"

#include <QCoreApplication>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/StorageGridGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/report_gui/ReportViewer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reportview/clsBD04_3.h"
#include "reportview/clsGY03.h"
#include "reportview/clsGY08.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmPreview.h"
#include "reportview_gui/frmReport.h"

namespace {

template <class F>
void NavStep(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // Skipped; the next step runs.
    }
}

std::shared_ptr<clsFile_XX> NavFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

QString NavKey() {
    const ReportListGui* list = ReportListGui::Get();
    return list ? list->SelectedKey() : QString();
}

QString NavText(dao::Recordset& rs, const char* field) {
    return rs.Fields(QString::fromLatin1(field)).Value().ToString();
}

// CodeText & " " & Name; a Null part adds nothing. With noName, a Null name is "无名称".
QString NavEntry(const platform::Variant& code, const platform::Variant& name, bool noName) {
    const QString n = name.IsMissing() && noName ? QStringLiteral("无名称") : name.ToString();
    return code.ToString() + QLatin1Char(' ') + n;
}

bool BD04Key(const QString& key) {
    return key == QLatin1String("BD04_2") || key == QLatin1String("BD04_3") || key == QLatin1String("BD04_3_hn") ||
           key == QLatin1String("BD04_4") || key == QLatin1String("BD04_6");
}

bool SheetKey(const QString& key) {
    return key == QLatin1String("GY08") || key == QLatin1String("KX06") || key == QLatin1String("JY05");
}

// The first item row of a lookup whose FXCount is n; null when none matches.
std::shared_ptr<dao::Recordset> NavFind(std::shared_ptr<dao::Recordset> rs, const QString& criteria) {
    if (!rs || rs->IsEOF()) return nullptr;
    rs->FindFirst(criteria);
    return rs->NoMatch() ? nullptr : rs;
}

bool BottomIsReport() {
    return frmReport::Exists() &&
           ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) == static_cast<QObject*>(&frmReport::Instance());
}

void WaitViewer(report::ReportViewer& viewer) {
    while (viewer.IsBusy()) QCoreApplication::processEvents();
}

}  // namespace

namespace Navigator {

QString SearchText(const QString& text) {
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

void cbFX_Set() {
    ShellHost& host = ShellHost_Get();
    const QString key = NavKey();
    const auto file = NavFile();
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    if (!file || !db) return;
    const std::int32_t fid = file->FID();
    std::shared_ptr<dao::Recordset> rs;
    if (key == QLatin1String("BD02"))
        rs = basMain::gclsDB_Tarvo->List_X_Load(fid);
    else if (BD04Key(key))
        rs = db->BD04_4H_Load(fid, false, QString());
    else if (key == QLatin1String("BD05"))
        rs = db->RCJIsKey_Load();
    else
        rs = db->GY03_Load(fid, false, QString());
    host.cbFX_Clear();
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        if (key == QLatin1String("BD02")) {
            const platform::Variant name = rs->Fields(QStringLiteral("Name")).Value();
            host.cbFX_AddItem(name.IsMissing() ? QStringLiteral("无名称") : name.ToString(),
                              rs->Fields(QStringLiteral("lngSort")).Value().ToInt());
        } else if (key == QLatin1String("BD05")) {
            host.cbFX_AddItem(
                NavEntry(rs->Fields(QStringLiteral("Code")).Value(), rs->Fields(QStringLiteral("Name")).Value(), true),
                rs->Fields(QStringLiteral("Code")).Value().ToInt());
        } else {
            host.cbFX_AddItem(NavEntry(rs->Fields(QStringLiteral("CodeText")).Value(),
                                       rs->Fields(QStringLiteral("Name")).Value(), false),
                              rs->Fields(QStringLiteral("FXCount")).Value().ToInt());
        }
    }
    if (host.cbFX_ListCount() > 0) host.cbFX_SetListIndex(0);
}

void Compare_Fill() {
    ShellHost& host = ShellHost_Get();
    NavStep([&] { host.cbFX_Clear(); });
    NavStep([&] {
        const auto file = NavFile();
        if (!file) return;
        const auto& files = basMain::gclsProject->mFiles_XX().mFiles;
        for (int i = 1; i <= files.Count(); ++i) {
            const auto other = files.At(i);
            if (!other || other->FID() == file->FID() || other->intFType != file->intFType) continue;
            host.cbFX_AddItem(other->Name, other->FID());
        }
    });
    NavStep([&] { host.cbFX_SetVisible(true); });
    NavStep([&] {
        if (host.cbFX_ListCount() > 0) host.cbFX_SetListIndex(0);
    });
}

void cbFX_Click() {
    ShellHost& host = ShellHost_Get();
    // A. The preview active: search its report.
    if (frmPreview::Exists() && host.ActiveForm() == static_cast<QWidget*>(&frmPreview::Instance())) {
        NavStep([&] {
            report::ReportViewer& viewer = *frmPreview::Instance().CRViewer91;
            const QString text = SearchText(host.cbFX_Text());
            WaitViewer(viewer);
            viewer.Refresh();
            WaitViewer(viewer);
            viewer.Search(text);
        });
        return;
    }
    // B. Reload the report for the entry.
    const QString key = NavKey();
    if (key.isEmpty()) return;
    const auto file = NavFile();
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    if (!file || !db) return;
    const int index = host.cbFX_ListIndex();
    if (index < 0) return;
    const std::int32_t n = host.cbFX_ItemData(index);
    const std::int32_t fid = file->FID();
    const QString fx = QStringLiteral("FXCount = ") + dao::Num(n);
    ReportListGui* list = ReportListGui::Get();
    NavStep([&] {
        if (key == QLatin1String("FB01")) {
            const auto row = NavFind(db->GY03_Load(fid, false, QString()), fx);
            if (!row) return;
            const QString wbs = NavText(*row, "WBS");
            const std::int32_t rowFid = row->Fields(QStringLiteral("FID")).Value().ToInt();
            ReportListGui::Report_Bind([&] { return db->SubList_Load(rowFid, wbs); });
        } else if (key == QLatin1String("GY01_2")) {
            // The entry's item data is the compared file's id.
            ReportListGui::Report_Bind([&] { return db->GY01_2_Load(fid, n); });
        } else if (key == QLatin1String("BD02")) {
            if (!file->rsList) return;
            const auto clone = file->rsList->Clone();
            const auto row = NavFind(clone, QStringLiteral("lngSort = ") + dao::Num(n));
            if (!row) return;
            const QString wbs = NavText(*row, "WBS");
            const std::int32_t rowFid = row->Fields(QStringLiteral("FID")).Value().ToInt();
            ReportListGui::Report_Bind([&] { return basMain::gclsDB_Tarvo->BD02_Load(rowFid, wbs); });
        } else if (key == QLatin1String("BD04_2") || key == QLatin1String("BD04_4")) {
            const auto row = NavFind(db->BD04_4H_Load(fid, false, QString()), fx);
            if (!row) return;
            const QString wbs = NavText(*row, "WBS");
            const std::int32_t rowFid = row->Fields(QStringLiteral("FID")).Value().ToInt();
            if (key == QLatin1String("BD04_2"))
                ReportListGui::Report_Bind([&] { return db->BD04_4H_Load(rowFid, true, wbs); });
            else
                ReportListGui::Report_Bind([&] { return db->BD04_4_Load(rowFid, wbs); });
        } else if (key == QLatin1String("BD04_3") || key == QLatin1String("BD04_3_hn")) {
            if (!BottomIsReport() || !list || !list->gclsBD04_3) return;
            const auto row = NavFind(db->BD04_4H_Load(fid, false, QString()), fx);
            basPublic::DataGridStorage st(*frmReport::Instance().tdbgReport_ST);
            if (!row) {
                // The row vanished between fill and pick: an empty grid.
                st.RemoveColumns();
                st.SetArray(std::make_shared<VariantArray>());
                return;
            }
            list->gclsBD04_3->FormatGrid(st, NavText(*row, "WBS"), frmReport::Instance().TextFont());
        } else if (key == QLatin1String("BD05")) {
            ReportListGui::Report_Bind([&] { return basMain::gclsDB_Tarvo->BD05_Load(fid, n); });
        } else if (SheetKey(key)) {
            if (!BottomIsReport() || !list || !list->gclsGY08) return;
            const auto row = NavFind(db->GY03_Load(fid, false, QString()), fx);
            basPublic::DataGridStorage st(*frmReport::Instance().tdbgReport_ST);
            if (!row) {
                st.RemoveColumns();
                st.SetArray(std::make_shared<VariantArray>());
                return;
            }
            list->gclsGY08->FormatGrid(st, NavText(*row, "WBS"), frmReport::Instance().TextFont());
        }
    });
}

void chkDEShow_Click() {
    const QString key = NavKey();
    if (key.isEmpty()) return;
    ReportListGui* list = ReportListGui::Get();
    if (key == QLatin1String("GY03") || key == QLatin1String("KX09") || key == QLatin1String("JY07")) {
        if (!list || !list->gclsGY03 || !frmReport::Exists()) return;
        basPublic::DataGridStorage st(*frmReport::Instance().tdbgReport_ST);
        list->gclsGY03->FormatGrid(st, ShellHost_Get().chkDEShow_Value());
    } else if (key == QLatin1String("BD04_1")) {
        const auto file = NavFile();
        clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
        if (!file || !db) return;
        const bool all = ShellHost_Get().chkDEShow_Value() != 0;
        const std::int32_t fid = file->FID();
        ReportListGui::Report_Bind([&] { return db->BD04_4H_Load(fid, all, QString()); });
    }
}

}  // namespace Navigator
