/*
 * Works out the warning line for a printed sheet and returns an empty text when there is nothing
 * to report. SummaryNote and UnitPriceNote first count rows to tell missing figures from old ones,
 * while ComputedNote looks only at age. A missing database, project file or file number ends a
 * function early with no note, so an empty result does not prove that the figures are current.
 */
#include "reportview/SheetAge.h"

#include <QStringList>

#include "database/FileAge.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/report/ReportDesigners.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "unitprice/clsFile_DJ.h"

namespace SheetAge {

namespace {

// Whether a budget price computation left rows of the file in tables 09 to 12.
bool AnyComputedRows(clsDB_Tarvo& db, std::int32_t lngFID) {
    const QString fid = dao::Num(lngFID);
    // Stops at the first table with a row; the constant 1 is selected because only the presence of
    // a row matters.
    for (const char* table : {"GYBB09", "GYBB10", "GYBB11", "GYBB12"}) {
        auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT 1 FROM %1 WHERE FID = ").arg(QLatin1String(table)) + fid, dao::dbOpenSnapshot);
        if (!rs->IsEOF()) return true;
    }
    return false;
}

}  // namespace

QString SummaryNote(clsDB_Tarvo& db, const report::DesignerContext& c, const QString& strTable) {
    if (!db.Database()) return {};
    // A table name cannot be a query parameter, so it is put into the text, while the project and
    // kind are bound. COUNT(*) without grouping returns one row even when nothing matches, so the
    // value can be read without an end test.
    const auto rows = db.Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID = :p AND FType = :t").arg(strTable), dao::dbOpenSnapshot,
        QHash<QString, platform::Variant>{{QStringLiteral("p"), c.PID}, {QStringLiteral("t"), c.intFType}});
    if (rows->Fields(0).Value().ToInt() == 0)
        return QStringLiteral("本表尚无数据：尚未进行汇总计算，请先运行“汇总计算”，然后打印本表。");
    return FileAge::Summary_OlderLine(FileAge::Summary_Older(*db.Database(), c.PID, {c.intFType}));
}

QString UnitPriceNote(clsDB_Tarvo& db, const report::DesignerContext& c, const QString& strRowsSql) {
    clsProject* project = basMain::gclsProject.get();
    if (!db.Database() || !project || c.unitPriceFID == 0) return {};
    // The key joins the kind with the number, so the lookup asks for a unit-price file and not for
    // another kind of file with the same number.
    const std::shared_ptr<clsFile_DJ> prices =
        project->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, c.unitPriceFID));
    if (!prices) return {};
    const bool due = prices->DJComput_Due();
    QHash<QString, platform::Variant> params{{QStringLiteral("dj"), c.unitPriceFID}};
    // Binds ":fid" only when the SQL names it, so a query on ":dj" alone is not given a parameter
    // it lacks.
    if (strRowsSql.contains(QLatin1String(":fid"))) params.insert(QStringLiteral("fid"), c.FID);
    auto rows = db.Database()->OpenRecordset(strRowsSql, dao::dbOpenSnapshot, params);
    // Accepts two forms of nothing: a query that returns no row, and a count whose first value is
    // 0.
    const bool empty = rows->IsEOF() || rows->Fields(0).Value().ToInt() == 0;
    const QString name = QStringLiteral("单价文件“") + prices->Name + QStringLiteral("”");
    // An empty table is reported when the computation is due, or when it is not due but neither
    // the file nor its tables show that one was ever run.
    if (empty) {
        // A file computed and current simply has no such rows; so has a file
        // computed before its prices kept their age, which left its tables.
        if (!due && (prices->DJComput_Computed() || AnyComputedRows(db, c.unitPriceFID))) return {};
        return QStringLiteral("本表尚无数据：") + name +
               QStringLiteral("尚未进行预算价计算（导入的或改动过的单价文件须重新计算）。请先进行“预算价计算”，"
                              "再进行“造价计算”，然后打印本表。");
    }
    // From here on the table has rows, so only their age is in question.
    if (!due) return {};
    return QStringLiteral("注意：") + name +
           QStringLiteral("在上次预算价计算之后有改动（或为导入的文件），本表仍是上次预算价计算的结果。请先进行"
                          "“预算价计算”，然后打印本表。");
}

QString ComputedNote(clsDB_Tarvo& db, const report::DesignerContext& c) {
    if (!db.Database() || c.FID == 0) return {};
    clsProject* project = basMain::gclsProject.get();
    // A kind number without a matching FType leaves this empty; the lookup below is then skipped
    // and no note is given.
    const std::optional<FType> kind = Kinds::ToFType(c.intFType);
    const std::shared_ptr<clsFile_XX> file =
        project && kind ? project->mFiles_XX().Item(basPublic::File_Key(*kind, c.FID)) : nullptr;
    if (!file) return {};
    // Compares with the unit-price and fee-rate files that the cost file names now.
    const FileAge::InputsAge age = FileAge::Inputs_SinceComputed(*db.Database(), c.FID, file->FID_DJ(), file->FID_FL());
    if (!age.Older()) return {};
    // Collects one phrase per changed input in a fixed order. If items and rates both changed, the
    // line names the file's items first and the fee-rate file second, joined by "、".
    QStringList changed;
    if (age.items) changed << QStringLiteral("本文件的项目、数量或计算行");
    if (age.properties) changed << QStringLiteral("本文件的属性");
    if (age.prices) changed << QStringLiteral("单价文件“") + age.priceFile + QStringLiteral("”的单价");
    if (age.rates) changed << QStringLiteral("综合费率文件“") + age.rateFile + QStringLiteral("”的费率或参数");
    return QStringLiteral("注意：") + changed.join(QStringLiteral("、")) +
           QStringLiteral("在上次造价计算之后有改动，本表仍是上次造价计算的结果。请先进行“造价计算”，然后打印本表。");
}

}  // namespace SheetAge
