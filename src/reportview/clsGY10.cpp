#include "reportview/clsGY10.h"

#include <vector>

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
#include "unitprice/clsFile_DJ.h"

namespace {

using platform::Variant;

// A resource column of the crosstab and the grid columns it gives.
struct QuarryResource {
    int field;      // the crosstab's field
    int column;     // the quantity column; the amount follows, then the site expense after labour
    bool labour;    // code 1
    Variant price;  // List_DJ.Value of the unit-price file; Null without a price
};

void QuarryBuild(basPublic::StorageGrid& grid, const std::shared_ptr<VariantArray>& xaReport) {
    const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
    const auto dj = file->FID_DJ();
    // A unit-price file that is not the project's shows nothing, as an empty crosstab does.
    const auto djFile = project->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, dj));
    const auto xt = djFile ? unitprice::GY10_Load(db, dj) : nullptr;
    if (!xt || xt->RecordCount() == 0) {
        basPublic::StorageGrid_Clear(grid);
        return;
    }
    const auto prices = db.Table_Get(QStringLiteral("List_DJ"));
    const auto sources = db.Table_Get(QStringLiteral("CLYJ_List"));
    const auto catalogue = db.tblList_DEDJ;
    if (!prices || !sources || !catalogue) platform::RaiseNoObject();

    const int c = xt->FieldCount();
    VariantArray& xa = *xaReport;
    xa.ReDim(xt->RecordCount() + 12, 2 * c + 2);

    grid.RemoveColumns();
    using basPublic::StorageAlign;
    const struct {
        const char16_t* caption;
        int width;
        StorageAlign align;
    } fixed[] = {{u"序号", 400, StorageAlign::Left},
                 {u"定额号", 1500, StorageAlign::Left},
                 {u"规格名称", 1800, StorageAlign::Left},
                 {u"单位", 600, StorageAlign::Left},
                 {u"料场单价", 600, StorageAlign::Right}};
    for (int k = 0; k < 5; ++k) grid.AddColumn(k, 0, QString::fromUtf16(fixed[k].caption), fixed[k].width, fixed[k].align, true);

    // The resource columns: quantity over "定额", the price over "金额", and
    // after labour the site expense over "占人工费" & rate & "％".
    double rate = 0;
    std::vector<QuarryResource> resources;
    int column = 5;
    for (int f = 2; f < c; ++f) {
        const int code = xt->Fields(f).Name().toInt();
        QuarryResource r{f, column, code == 1, Variant::Null()};
        catalogue->Seek(QStringLiteral("="), {code});
        const Variant name = catalogue->NoMatch() ? Variant::Null() : catalogue->Fields(QStringLiteral("Name")).Value();
        grid.AddColumn(column, 1, name.IsMissing() ? QString() : name.ToString() + QStringLiteral("\r\n定额"), 1100,
                       StorageAlign::Right, true);
        prices->Seek(QStringLiteral("="), {dj, code});
        if (!prices->NoMatch()) r.price = prices->Fields(QStringLiteral("Value")).Value();
        grid.AddColumn(column + 1, 1, r.price.IsMissing() ? QString() : vb::CStr(r.price) + QStringLiteral("\r\n金额"),
                       1100, StorageAlign::Right, true);
        if (r.labour) {
            rate = djFile->Property_Get(QStringLiteral("辅助生产现场费率"));
            grid.AddColumn(column + 2, 1,
                           QStringLiteral("现场经费\r\n占人工费") + vb::CStr(Variant(rate)) + QStringLiteral("％"),
                           1300, StorageAlign::Right, true);
        }
        resources.push_back(r);
        column += r.labour ? 3 : 2;
    }

    // The rows: the material and source, then per resource its quantity and
    // amount ("0.000"): 1.5 of labour at 60 is 90.000 with a site expense of
    // 1.5 x 60 x 5 / 100 = 4.500 at a rate of 5. A Null quantity leaves its
    // cells empty; without a price the amount is not written.
    const QString mask = QStringLiteral("0.000");
    int r = 0;
    for (xt->MoveFirst(); !xt->IsEOF(); xt->MoveNext(), ++r) {
        const Variant code = xt->Fields(0).Value();
        const Variant where = xt->Fields(1).Value();
        catalogue->Seek(QStringLiteral("="), {code.ToQVariant()});
        const bool named = !catalogue->NoMatch();
        sources->Seek(QStringLiteral("="), {dj, code.ToQVariant(), where.ToQVariant()});
        const bool sourced = !sources->NoMatch();
        xa.SetValue(r, 0, Variant(static_cast<std::int32_t>(r + 1)));
        const Variant note = sourced ? sources->Fields(QStringLiteral("fmlNote")).Value() : Variant::Null();
        xa.SetValue(r, 1, note.IsMissing() ? QString() : note.ToString());
        const Variant name = named ? catalogue->Fields(QStringLiteral("Name")).Value() : Variant::Null();
        const Variant unit = named ? catalogue->Fields(QStringLiteral("Unit")).Value() : Variant::Null();
        xa.SetValue(r, 2, name.IsMissing() ? QString() : name.ToString());
        xa.SetValue(r, 3, unit.IsMissing() ? QString() : unit.ToString());
        xa.SetValue(r, 4, sourced ? vb::Format(sources->Fields(QStringLiteral("DJValue")).Value(), QStringLiteral("0.00"))
                                  : QString());
        for (const QuarryResource& res : resources) {
            const Variant q = xt->Fields(res.field).Value();
            xa.SetValue(r, res.column, q.IsMissing() ? QString() : vb::Format(q, mask));
            if (res.price.IsMissing()) continue;
            xa.SetValue(r, res.column + 1,
                        q.IsMissing() ? QString() : vb::Format(q.ToDouble() * res.price.ToDouble(), mask));
            if (res.labour)
                xa.SetValue(r, res.column + 2,
                            q.IsMissing() ? QString()
                                          : vb::Format(q.ToDouble() * res.price.ToDouble() * rate / 100, mask));
        }
    }

    grid.SetArray(xaReport);
}

}  // namespace

void clsGY10::FormatGrid(basPublic::StorageGrid& grid) {
    // No half-built table stays on screen: the grid is emptied and the error named.
    StorageGridFormat::Build(grid, [&] { QuarryBuild(grid, xaReport); });
}
