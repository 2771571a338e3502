/*
 * Fills the storage grid with a crosstab of the selected cost file's unit-price file: a row for
 * each material, a column for each resource. The crosstab's field names are resource codes, which
 * the shared catalogue recordset turns into names and units. Headings are laid out first, then the
 * cells go into xaReport, which the grid receives last. Each Seek moves the catalogue's one
 * current row, so name and unit must be read before the next Seek.
 */
#include "reportview/clsGY12.h"

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reportview/StorageGridFormat.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using platform::Variant;

// A missing value becomes an empty text, so a Null name or unit leaves its cell blank.
QString AuxiliaryText(const Variant& v) { return v.IsMissing() ? QString() : v.ToString(); }

void AuxiliaryBuild(basPublic::StorageGrid& grid, const std::shared_ptr<VariantArray>& xaReport) {
    // Five columns in view: the four fixed ones and the first resource.
    const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
    const auto dj = file->FID_DJ();
    // A unit-price file that is not the project's shows nothing, as an empty crosstab does.
    const bool inProject = project->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, dj)) != nullptr;
    const auto xt = inProject ? unitprice::GY12_Load(db, dj) : nullptr;
    if (!xt || xt->RecordCount() == 0) {
        basPublic::StorageGrid_Clear(grid);
        return;
    }
    const auto catalogue = db.tblList_DEDJ;
    if (!catalogue) platform::RaiseNoObject();

    const int c = xt->FieldCount();
    VariantArray& xa = *xaReport;
    // Three fixed columns beside the code, plus one for each crosstab field, code included. With c
    // = 5 the columns are 0 to 7, and the last field, 4, lands in 3 + 4 = 7. The 12 extra rows are
    // not written here.
    xa.ReDim(xt->RecordCount() + 12, c + 3);

    grid.RemoveColumns();
    using basPublic::StorageAlign;
    const struct {
        const char16_t* caption;
        int width;
    } fixed[] = {{u"序号", 400}, {u"代号", 500}, {u"规格名称", 1500}, {u"单位", 600}};
    for (int k = 0; k < 4; ++k)
        grid.AddColumn(k, 0, QString::fromUtf16(fixed[k].caption), fixed[k].width, StorageAlign::Left, true);
    // One column per resource: its name over its unit.
    for (int f = 1; f < c; ++f) {
        // The field name is the resource code as text; the Seek needs it as a number.
        catalogue->Seek(QStringLiteral("="), {xt->Fields(f).Name().toInt()});
        const Variant name = catalogue->NoMatch() ? Variant::Null() : catalogue->Fields(QStringLiteral("Name")).Value();
        // The unit comes from the row the Seek left current. It is not read when the name is
        // missing, which covers a failed Seek too.
        const QString caption =
            name.IsMissing()
                ? QString()
                : name.ToString() + QStringLiteral("\r\n") + AuxiliaryText(catalogue->Fields(QStringLiteral("Unit")).Value());
        grid.AddColumn(3 + f, 1, caption, 1100, StorageAlign::Right, true);
    }

    int r = 0;
    for (xt->MoveFirst(); !xt->IsEOF(); xt->MoveNext(), ++r) {
        const Variant code = xt->Fields(0).Value();
        catalogue->Seek(QStringLiteral("="), {code.ToQVariant()});
        const bool named = !catalogue->NoMatch();
        xa.SetValue(r, 0, Variant(static_cast<std::int32_t>(r + 1)));
        // A material without a catalogue row shows the crosstab's code.
        xa.SetValue(r, 1, AuxiliaryText(code));
        xa.SetValue(r, 2, named ? AuxiliaryText(catalogue->Fields(QStringLiteral("Name")).Value()) : QString());
        xa.SetValue(r, 3, named ? AuxiliaryText(catalogue->Fields(QStringLiteral("Unit")).Value()) : QString());
        // The offset 3 + f must match the one used for the headings, or quantities would stand
        // under the wrong resource.
        for (int f = 1; f < c; ++f) xa.SetValue(r, 3 + f, vb::Format(xt->Fields(f).Value(), QStringLiteral("0.000")));
    }

    grid.SetArray(xaReport);
}

}  // namespace

void clsGY12::FormatGrid(basPublic::StorageGrid& grid) {
    // No half-built table stays on screen: the grid is emptied and the error named.
    StorageGridFormat::Build(grid, [&] { AuxiliaryBuild(grid, xaReport); });
}
