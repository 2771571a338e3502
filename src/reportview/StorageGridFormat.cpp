/*
 * Prepares a report grid in steps: Begin sets the head and fetches the objects a formatter reads,
 * the formatter fills its cells with the text helpers, and Apply or EmptyArray hands the array
 * over. Build wraps the whole run and turns a thrown error into an emptied grid and a message.
 * Lookup copies a recordset into memory so that later searches no longer move it. The choice of
 * message box or status bar in NoData is one flag shared by the program.
 */
#include "reportview/StorageGridFormat.h"

#include <utility>

#include "costfile/clsFile_XX.h"
#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace StorageGridFormat {

QString Lines(const QString& first, const QString& second) { return first + QStringLiteral("\r\n") + second; }

void Head(basPublic::StorageGrid& grid, int headLines, int split0Columns) {
    grid.SetHeadLines(headLines);
    // The test lets the same grid be formatted again without gaining another split on each run.
    if (grid.SplitCount() < 2) grid.AddSplit1();
    grid.SetSplit0Columns(split0Columns);
}

Sources Begin(basPublic::StorageGrid& grid, int headLines, int split0Columns) {
    Head(grid, headLines, split0Columns);
    const auto project = basMain::gclsProject;
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    if (!project || !db) platform::RaiseNoObject();
    auto file = project->mFiles_XX().SelectedFile();
    if (!file) platform::RaiseNoObject();
    // The project and file are held by shared pointers, but db is a plain reference to the
    // global's object, so Sources must not outlive that object.
    return {project, *db, std::move(file)};
}

void EmptyArray(basPublic::StorageGrid& grid, const std::shared_ptr<VariantArray>& cells) {
    cells->ReDim(0, 0);
    grid.SetArray(cells);
}

void Apply(basPublic::StorageGrid& grid, const std::vector<Column>& columns, std::shared_ptr<VariantArray> cells) {
    // The batch lasts until the function returns, so it spans both the columns and the array.
    const basPublic::StorageGridBatch batch(grid);
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        grid.AddColumn(static_cast<int>(i), c.split, c.caption, c.widthTwips, c.align, c.visible);
    }
    grid.SetArray(std::move(cells));
}

QString Plain(const platform::Variant& value) { return value.IsMissing() ? QString() : vb::CStr(value); }

QString Pictured(const platform::Variant& value, const QString& picture) {
    return value.IsMissing() ? QString() : vb::Format(value, picture);
}

QString ZeroEmpty(const platform::Variant& value, const QString& picture) {
    if (value.IsMissing()) return QString();
    // Only a value held as a number is tested for zero; others go straight to the picture.
    if (value.IsNumber() && value.ToDouble() == 0) return QString();
    return vb::Format(value, picture);
}

Lookup::Lookup(dao::Recordset& rs, const QString& keyField) {
    const int n = rs.FieldCount();
    names_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        names_.push_back(rs.Fields(i).Name());
        index_.insert(names_.back(), i);
    }
    // The name goes through the recordset's own spelling because the hash matches letter case
    // exactly. An absent key field falls back to field 0.
    const int key = rs.HasField(keyField) ? index_.value(rs.Fields(keyField).Name(), 0) : 0;
    if (rs.RecordCount() == 0) return;
    cells_.reserve(static_cast<size_t>(rs.RecordCount()) * static_cast<size_t>(n));
    std::vector<dao::Field*> fields;
    fields.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) fields.push_back(&rs.Fields(i));
    int row = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++row) {
        for (dao::Field* f : fields) cells_.push_back(f->Value());
        // The row just appended starts at size - n: with 4 fields and key 1, the third row leaves
        // 12 cells, and 12 - 4 + 1 = 9 is its key cell.
        const QString k = Plain(cells_[cells_.size() - static_cast<size_t>(n) + static_cast<size_t>(key)]);
        if (!rows_.contains(k)) rows_.insert(k, row);
    }
}

// A Null key is searched as an empty text, so it finds the first row whose key is Null or empty.
int Lookup::Row(const platform::Variant& key) const { return rows_.value(Plain(key), -1); }

std::vector<SummedFile> SummedFiles(std::int32_t lngPID, FType type, int columns) {
    std::vector<SummedFile> files(static_cast<size_t>(columns < 0 ? 0 : columns));
    if (files.empty()) return files;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const auto members = db.Proj_File_Load(lngPID);
    dao::Field& fid = members->Fields(QStringLiteral("FID"));
    dao::Field& fType = members->Fields(QStringLiteral("FType"));
    dao::Field& sumFlag = members->Fields(QStringLiteral("SumFlag"));
    if (members->RecordCount() > 0)
        for (members->MoveFirst(); !members->IsEOF(); members->MoveNext()) {
            const platform::Variant k = sumFlag.Value();
            if (k.IsMissing() || fType.Value().IsMissing() || fType.Value().ToInt() != Kinds::ToInt(type)) continue;
            const int column = k.ToInt();
            // A fid of 0 marks a free entry. With 3 columns a SumFlag of 0 or 4 is passed over, as
            // is a second file numbered 2.
            if (column < 1 || column > columns || files[static_cast<size_t>(column - 1)].fid != 0) continue;
            files[static_cast<size_t>(column - 1)].fid = fid.Value().ToInt();
        }
    for (SummedFile& f : files) {
        if (f.fid == 0 || !db.tblFileName || !FileRegistry::Seek(*db.tblFileName, f.fid)) continue;
        f.caption = Plain(db.tblFileName->Fields(QStringLiteral("Name")).Value());
    }
    return files;
}

bool Build(basPublic::StorageGrid& grid, const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const std::exception& error) {
        // Clearing has its own try so that a second failure cannot replace the first error, which
        // is still to be shown.
        try {
            basPublic::StorageGrid_Clear(grid);
        } catch (const std::exception&) {
            // The grid could not be emptied; the message still names the cause.
        }
        if (const auto* stop = dynamic_cast<const Stop*>(&error))
            vb::MsgBox(stop->Text(), vb::vbOKOnly, vb::kAppTitle);
        else
            vb::ShowError(error);
    }
    return false;
}

namespace {
bool gNoDataInStatusBar = false;
}  // namespace

void NoData() {
    if (gNoDataInStatusBar)
        vb::SetStatusText(QStringLiteral("报表无数据"));
    else
        vb::MsgBox(QStringLiteral("报表无数据!"), vb::vbOKOnly, vb::kAppTitle);
}

// Keeping the previous value lets these objects nest: the inner one restores true, the outer one
// false. They must end in reverse order of creation.
NoDataInStatusBar::NoDataInStatusBar() : before_(std::exchange(gNoDataInStatusBar, true)) {}
NoDataInStatusBar::~NoDataInStatusBar() { gNoDataInStatusBar = before_; }

}  // namespace StorageGridFormat
