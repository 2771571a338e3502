// The edit commands of the quota grids of the open library: copy, paste and
// delete by the grid that has the keys.

#include <optional>

#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "quota_gui/frmSubList_DE_Helpers.h"

using subde::HasRows;
using subde::Int32;

// --- edit commands ----------------------------------------------------------------------------

QWidget* frmSubList_DE::ActiveControl() const {
    // A focused child, such as an editor open inside a grid, counts as that grid. When the focus
    // widget is in none of the three, the grid remembered in activeControl_ answers, or null
    // before one has been remembered.
    QWidget* focus = focusWidget();
    for (grid::DataGrid* g : {tdbgSubList_DE, tdbgValue, tdbgSelected})
        if (focus && (focus == g || g->isAncestorOf(focus))) return g;
    return activeControl_;
}

void frmSubList_DE::Data_Copy() {
    // Leaves the clipboard untouched when no project is open or the quota list is empty.
    const dao::RecordsetPtr rs = datSublist->Recordset();
    if (!HasRows(rs) || !basMain::gclsProject) return;
    QString text = QStringLiteral("定额管理,") + basMain::gclsProject->mFiles_DE().SelectedKey;
    grid::SelBookmarks& selected = tdbgSubList_DE->GetSelBookmarks();
    // The current row joins the grid's own selection, not a copy of it, so the loop below needs no
    // second case; the Refresh further down shows the row as selected.
    if (selected.Count() == 0 && !tdbgSubList_DE->GetBookmark().isEmpty()) selected.Add(tdbgSubList_DE->GetBookmark());
    // A DAO clone shares its bookmarks with the source but has its own cursor, so walking the
    // selection leaves the grid's current row where it is.
    const auto copy = rs->Clone();
    for (int i = 0; i < selected.Count(); ++i) {
        copy->SetBookmark(selected.Item(i));
        text += QStringLiteral(",") + QString::number(Int32(*copy, QStringLiteral("Code")));
    }
    tdbgSubList_DE->Refresh();
    vb::Clipboard::SetText(text);
}

void frmSubList_DE::Data_Paste() {
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib || !basMain::gclsProject) return;
    // Tested before the clipboard is read, so a protected library gives its notice whatever text
    // was copied.
    if (quota::Library_Protected(*lib)) {
        quota::Library_ShowProtected();
        return;
    }
    // Each Str_Pop takes the leading field off the text. "定额管理,R定额1,1010001,1010002" gives that
    // head, the source "R定额1" and two fields; a "定额计算类" text has no source, so its numbers follow
    // the head directly. Another head ends the paste silently.
    QString text = vb::Clipboard::GetText();
    const QString head = basPublic::Str_Pop(text, QStringLiteral(","));
    QString source;
    bool fromSubItem = false;
    if (head == QStringLiteral("定额管理"))
        source = basPublic::Str_Pop(text, QStringLiteral(","));
    else if (head == QStringLiteral("定额计算类"))
        fromSubItem = true;
    else
        return;
    QStringList fields;
    while (!text.isEmpty()) fields << basPublic::Str_Pop(text, QStringLiteral(","));
    // Every field must be a whole number before anything is written.
    for (const QString& f : fields) {
        // toInt also fails on an empty field or one beyond 32 bits, and a single bad field refuses
        // the whole paste.
        bool ok = false;
        f.trimmed().toInt(&ok);
        if (!ok) return;
    }
    if (fields.isEmpty() || !datSublist->Recordset()) return;
    // The optional holds the hourglass to the end of the method, so it is released on the way out
    // after an error too; a single quota does without it.
    std::optional<vb::HourglassGuard> busy;
    if (fields.size() > 1) busy.emplace();
    for (const QString& f : fields) {
        if (fields.size() > 1) vb::SetStatusText(QStringLiteral("粘贴定额：") + f.trimmed());
        try {
            // False means that no section is chosen or that the code was refused. The loop stops
            // there instead of repeating the refusal for each remaining field.
            if (!Paste_One(source, f.trimmed(), fromSubItem)) break;
        } catch (const platform::Error& e) {
            vb::ShowError(e);
            break;
        }
    }
    // Reached after a break as well, since quotas pasted before it stay and the controls that
    // depend on the current quota must follow.
    datSublist->Refresh();
    Quota_RowChanged();
}

// One pasted quota as one unit on the library: the code reserved, the row
// added, the copy and the base price; an error undoes all four.
bool frmSubList_DE::Paste_One(const QString& source, const QString& field, bool fromSubItem) {
    // Relies on Data_Paste having checked that a library is selected and a project is open;
    // neither is tested again here.
    clsFile_DE* lib = quota::SelectedLibrary();
    const dao::RecordsetPtr section = frmList_DE::Instance().NewDECode_Section();
    if (!section) return false;
    clsFiles_DE& files = basMain::gclsProject->mFiles_DE();
    try {
        // The copying is handed over as a callback so that it runs inside Quota_Add's unit of
        // work. An exception from it leaves through Quota_Add, which is what lets the new row be
        // undone together with its consumption.
        const std::int32_t code = lib->Quota_Add(*section, [&] {
            if (fromSubItem)
                files.Data_PasteFromDEID(field.toInt());
            else
                files.Data_Paste(source, field.toInt());
        });
        if (code == 0) return false;  // refused and shown already; nothing written
    } catch (const platform::Error&) {
        // Shows the list as it stands after the rollback, then passes the error on, so that
        // Data_Paste shows it and stops.
        datSublist->Refresh();
        throw;
    }
    datSublist->Refresh();
    // In DAO, LastModified is the bookmark of the row added or changed last. It is set after the
    // refresh, so that the pasted quota ends up as the current row.
    tdbgSubList_DE->SetBookmark(lib->rsSubList->LastModified());
    return true;
}

void frmSubList_DE::Data_Delete() {
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib) return;
    if (quota::Library_Protected(*lib)) {
        quota::Library_ShowProtected();
        return;
    }
    QWidget* active = ActiveControl();
    if (active == tdbgSubList_DE) {
        const dao::RecordsetPtr rs = datSublist->Recordset();
        const dao::RecordsetPtr sections = lib->rsList;
        if (!rs || !sections) return;
        // The grid shows its rows again on the library's notice.
        basPublic::DataGridAccess access(*tdbgSubList_DE);
        lib->Quotas_Delete(access);
    } else if (active == tdbgValue) {
        const dao::RecordsetPtr rows = datValue->Recordset();
        if (!rows || !lib->rsValue) return;
        QList<std::int32_t> codes;
        grid::SelBookmarks& selected = tdbgValue->GetSelBookmarks();
        // Item 0 is removed in each round, so the loop ends when the selection is empty. The codes
        // are collected before anything is deleted, because Values_Delete works by code and a
        // bookmark is of no use once its row is gone.
        while (selected.Count() > 0) {
            rows->SetBookmark(selected.Item(0));
            selected.Remove(0);
            codes << Int32(*rows, QStringLiteral("Code"));
        }
        lib->Values_Delete(codes);  // the consumption grid follows the notice
    } else if (active == tdbgSelected) {
        btnRemove_Click();
    }
}

