// The parameters of an imported cost file and its linked files: the property
// sheet by RowNo, the unit-price and fee-rate files and the supplementary
// libraries it names, the four values of its FDFileMng row; and the
// parameters of imported unit-price (DJParam) and fee-rate files (FLParam).

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "costfile/clsFile_XX.h"
#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/TransferCheck.h"
#include "feerate/clsFile_FL.h"
#include "import/Tarvo5Kinds.h"
#include "import/Tarvo5Rows.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"

using ProjImport::V5Num;
using ProjImport::V5NumberText;
using ProjImport::V5Val;

namespace {

// The unit-price file's parameters of DJParam, in the order they are set.
struct DJParamColumn {
    const char* column;
    const char16_t* property;
};
constexpr DJParamColumn kDJParamColumns[] = {
    {"DJ_QSRG", u"潜水人工单价"}, {"DJ_CPRG", u"船舶工日单价"},     {"XS_BBFY", u"不变费用系数"},
    {"XCFL", u"辅助生产现场费率"}, {"GYFL", u"高原生产费率文件"},
};

// The fee-rate file's parameters of FLParam by XM_ID.
struct FLParamRow {
    std::int32_t XM_ID;
    const char16_t* property;
};
constexpr FLParamRow kFLParamRows[] = {
    {0, u"工程所在地"}, {11, u"冬季施工"}, {12, u"雨季施工"},   {14, u"高原施工"},   {15, u"沿海地区"},
    {16, u"行车干扰"},  {17, u"施工辅助"}, {21, u"临时设施"},   {22, u"基本费用"},   {23, u"综合里程km"},
    {24, u"职工探亲"},  {25, u"职工取暖"}, {26, u"工地转移km"}, {31, u"企业管理"},   {310, u"上级管理费"},
    {32, u"财务费用"},
};

// A parameter's value as a property sheet takes it: a finite number, no
// denormal, inside its property's row of the one table of field ranges where
// it has one (综合里程km: 0 to 1e9). Else the source is refused naming the
// table and column, what was wrong in the details: ±inf, a text that is no
// number, 1e308 or -5 km never become 0 or a figure past the range.
double V5ParamValue(const QString& path, const QString& table, const QString& column, const QString& property,
                    const platform::Variant& value) {
    const double read = value.IsNumber() ? value.ToDouble() : 0;
    if (value.IsNumber() ? !std::isfinite(read) || (read != 0 && std::fabs(read) < DBL_MIN)
                         : !TransferCheck::HoldsNumber(dao::dbDouble, value))
        throw platform::Error(TransferCheck::kErrDamaged,
                              TransferCheck::DamagedText(path, table, column), TransferCheck::NotANumberText(value));
    const double number = value.ToDouble();
    if (fieldranges::Find(fieldranges::Place::Property, property)) {
        const platform::FieldVerdict verdict = fieldranges::CheckNumber(fieldranges::Place::Property, property, number);
        if (!verdict.Ok())
            throw platform::Error(TransferCheck::kErrDamaged,
                                  TransferCheck::DamagedText(path, table, column), verdict.message);
    }
    return number;
}

}  // namespace

void clsProjInput_Tarvo5::FDParam_Input() {
    clsProject& project = *basMain::gclsProject;
    const std::shared_ptr<clsFile_XX> file = project.mFiles_XX().SelectedFile();
    const QString strKey = project.strNodeKey;  // the new cost file's node
    const std::optional<FType> type = Kinds::ToFType(file->intFType);
    const auto params = type ? Tarvo5Kinds::ParamRows(*type, project.PType) : std::span<const Tarvo5Kinds::ParamRow>();
    const Tarvo5Kinds::LinkedRows linked =
        type ? Tarvo5Kinds::LinkedRowsOf(*type, project.PType) : Tarvo5Kinds::LinkedRows{};

    if (!params.empty()) {
        auto rs = FDParam_Load();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const platform::Variant rowNo = V5Val(*rs, QStringLiteral("RowNo"));
            const platform::Variant value = V5Val(*rs, QStringLiteral("PValue"));
            if (rowNo.IsMissing() || value.IsMissing()) continue;
            const int row = rowNo.ToInt();
            // Text, ±inf or a number outside its property's range refuses the
            // source, the value named in the details.
            const double read = value.IsNumber() ? value.ToDouble() : 0;
            if (value.IsNumber() ? !std::isfinite(read) || (read != 0 && std::fabs(read) < DBL_MIN)
                                 : !TransferCheck::HoldsNumber(dao::dbDouble, value))
                throw platform::Error(TransferCheck::kErrDamaged,
                                      TransferCheck::DamagedText(dbPath_, QStringLiteral("FDParam"), QStringLiteral("PValue")),
                                      TransferCheck::NotANumberText(value));
            const double pValue = value.ToDouble();
            for (const Tarvo5Kinds::ParamRow& p : params) {
                if (p.RowNo != row) continue;
                const QString name = QString::fromUtf16(p.name);
                if (fieldranges::Find(fieldranges::Place::Property, name)) {
                    const platform::FieldVerdict verdict =
                        fieldranges::CheckNumber(fieldranges::Place::Property, name, pValue);
                    if (!verdict.Ok())
                        throw platform::Error(
                            TransferCheck::kErrDamaged,
                            TransferCheck::DamagedText(dbPath_, QStringLiteral("FDParam"), QStringLiteral("PValue")),
                            verdict.message);
                }
                file->Property_Set(name, pValue);
            }
            // A linked file's number is stored as a Double: its shortest text
            // ("1", "2.5") is compared with the files' FileNo, exactly. One past
            // 32 bits (1e300, whose text has 301 digits) is no number of any
            // file: the source is refused, as for a value that is text.
            const QString number = V5NumberText(pValue);
            const bool links = (row == linked.unitPrice && chkInput[1]) || (row == linked.feeRate && chkInput[2]) ||
                               (chkInput[0] && std::find(std::begin(linked.library), std::end(linked.library), row) !=
                                                   std::end(linked.library));
            if (links && row >= 0 && !(std::fabs(pValue) <= 2147483647.0))
                TransferCheck::Refuse(dbPath_, QStringLiteral("FDParam"), QStringLiteral("PValue"));
            if (row == linked.unitPrice && chkInput[1]) {
                clsFiles_DJ& files = project.mFiles_DJ();
                std::shared_ptr<clsFile_DJ> found;
                for (int i = 1; i <= files.FileCount() && !found; ++i) {
                    auto f = files.Item(QString::number(i));
                    if (f && f->FileNo == number) found = f;
                }
                if (found) {
                    file->Property_Set(QStringLiteral("预算单价文件"), found->FID());
                } else {
                    if (DJFile_Input(number))
                        file->Property_Set(QStringLiteral("预算单价文件"), files.SelectedFile()->FID());
                    ClickNode(strKey);
                }
            }
            if (row == linked.feeRate && chkInput[2]) {
                clsFiles_FL& files = project.mFiles_FL();
                std::shared_ptr<clsFile_FL> found;
                for (int i = 1; i <= files.FileCount() && !found; ++i) {
                    auto f = files.Item(QString::number(i));
                    if (f && f->FileNo == number) found = f;
                }
                if (found) {
                    file->Property_Set(QStringLiteral("综合费率文件"), found->FID());
                    file->Property_SetZG();
                } else {
                    if (FLFile_Input(number)) {
                        files.SelectedFile()->FileNo = number;
                        file->Property_Set(QStringLiteral("综合费率文件"), files.SelectedFile()->FID());
                        file->Property_SetZG();
                    }
                    ClickNode(strKey);
                }
            }
            for (std::size_t i = 0; i < 4; ++i) {
                if (row != linked.library[i] || !chkInput[0]) continue;
                const Tarvo5Kinds::LibraryKind& kind = Tarvo5Kinds::LibraryKinds()[i];
                const std::shared_ptr<clsFile_DE> library = DEFile_Input(number, kind.kind);
                LibraryMember(kind.kind) = library ? library->FID() : kind.standardFID;
            }
        }
    }

    // The values of the file's FDFileMng row, a Null as 0.
    const auto number = [](const platform::Variant& v) { return v.IsMissing() ? 0.0 : v.ToDouble(); };
    if (Tarvo5Kinds::WritesMaintenanceMonths(project.PType))
        file->Property_Set(QStringLiteral("平均养护月数"), number(YHMonth));
    file->Property_Set(QStringLiteral("年造价上涨率%"), number(ZZRate));
    file->Property_Set(QStringLiteral("上涨计费年限"), number(ZZYears));
    file->Property_Set(QStringLiteral("建管费累进办法"), OptJG0 + 6);
    file->Property_Save();
}

void clsProjInput_Tarvo5::DJParam_Input(const QString& n) {
    const std::shared_ptr<clsFile_DJ> file = basMain::gclsProject->mFiles_DJ().SelectedFile();
    auto rs = DJParam_Load(n);
    if (!rs->IsEOF()) {
        for (const DJParamColumn& c : kDJParamColumns) {
            const QString column = QString::fromLatin1(c.column);
            if (!rs->HasField(column)) continue;
            const platform::Variant v = V5Val(*rs, column);
            const QString property = QString::fromUtf16(c.property);
            if (!v.IsMissing())
                file->Property_Set(property, V5ParamValue(dbPath_, QStringLiteral("DJParam"), column, property, v));
        }
    }
    file->Property_Save();
}

void clsProjInput_Tarvo5::FLParam_Input(const QString& n) {
    const std::shared_ptr<clsFile_FL> file = basMain::gclsProject->mFiles_FL().SelectedFile();
    auto rs = FLParam_Load(n);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant id = V5Val(*rs, QStringLiteral("XM_ID"));
        const platform::Variant value = V5Val(*rs, QStringLiteral("PValue"));
        if (id.IsMissing() || value.IsMissing()) continue;
        for (const FLParamRow& r : kFLParamRows) {
            if (r.XM_ID != id.ToInt()) continue;
            const QString property = QString::fromUtf16(r.property);
            file->Property_Set(property, V5ParamValue(dbPath_, QStringLiteral("FLParam"), QStringLiteral("PValue"), property, value));
        }
    }
    file->Property_Save();
}
