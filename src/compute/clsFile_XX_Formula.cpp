// Formula names and formula rows of a cost file: the value of a name (JSGet),
// the expansion of a formula into plain arithmetic (Fml_Expand) and the
// computation of the formula rows with their item sums (SubList_Fml_Comput).
// Formulas are evaluated by our own evaluator (the database's SubList_Fml_SetJE),
// never by the database.

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"

namespace {

using platform::Currency;

// A field read as money: four decimals, halves to even; Null reads 0.
Currency Money(const platform::Variant& v) { return v.IsMissing() ? Currency{} : vb::CCur(v); }
Currency Money(double v) { return vb::CCur(platform::Variant(v)); }

Currency operator+(Currency a, Currency b) { return Currency{a.scaled + b.scaled}; }
Currency operator-(Currency a, Currency b) { return Currency{a.scaled - b.scaled}; }

// The field of the row a table recordset finds for key; 0 when there is none.
Currency FieldByKey(dao::Recordset* tbl, const QVariantList& key, const QString& field) {
    if (!tbl) return Currency{};
    tbl->Seek(QStringLiteral("="), key);
    if (tbl->NoMatch()) return Currency{};
    return Money(tbl->Fields(field).Value());
}

// The whole number of a name's value as the expansion writes it: "-5", "1000000".
QString WholeText(Currency v) { return QString::number(v.scaled / Currency::kScale); }

}  // namespace

namespace compute {

Currency JSGet(clsFile_XX& file, const QString& strFmlName, const Comput_Run* run) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const QString& n = strFmlName;
    auto total = [&](const char* field) {
        return FieldByKey(db.tblGY03_Sum.get(), {file.FID()}, QLatin1String(field));
    };
    // The formula lines that joined table 03 after the last whole computation
    // count in no formula name (a short run reads the table it left).
    auto fml = [&] { return Money(run && run->fmlInGY03 ? *run->fmlInGY03 : compute::FmlInGY03(db, file.FID())); };
    auto quantity = [&](int code) {
        return FieldByKey(db.tblGY02.get(), {file.FID(), code}, QStringLiteral("SLValue"));
    };
    auto progressive = [&](const char* base, const char* scale) {
        const auto lngScale = vb::CLng(platform::Variant(file.Property_Get(QString::fromUtf8(scale))));
        return basPublic::JG_Comput(JSGet(file, QString::fromUtf8(base), run), lngScale);
    };
    Currency value{};
    if (n == QStringLiteral("直接工程费")) {
        value = total("ZJRCJ");
    } else if (n == QStringLiteral("间接费")) {
        value = total("JJValue");
    } else if (n == QStringLiteral("建安费")) {
        value = total("JAValue") - fml();
    } else if (n == QStringLiteral("定额建安费")) {
        value = total("JAValue") - fml() - total("ZJRCJ") + total("ZJDE");
    } else if (n == QStringLiteral("一二三部分合计")) {
        for (const char* wbs : {"1", "2", "3"}) value = value + JSGet(file, QLatin1String(wbs), run);
        for (const char* wbs : {"3.7", "3.8", "3.9"}) value = value - JSGet(file, QLatin1String(wbs), run);
    } else if (n == QStringLiteral("总用电量")) {
        value = quantity(267);
    } else if (n == QStringLiteral("人工工日总数")) {
        value = quantity(1) + quantity(3);
    } else if (n == QStringLiteral("部颁规定家具购置费")) {
        value = FurnitureFee(file);
    } else if (n == QStringLiteral("累进办法建管费") || n == QStringLiteral("累进办法建管费（定额建安费基数）")) {
        value = progressive("定额建安费", "建管费累进办法");
    } else if (n == QStringLiteral("累进办法建管费（建安费基数）")) {
        value = progressive("建安费", "建管费累进办法");
    } else if (n == QStringLiteral("累进办法监理费（建安费基数）")) {
        value = progressive("建安费", "监理费累进办法");
    } else if (n == QStringLiteral("部颁规定上涨预留费")) {
        // Escalation over the years after the first: 建安费 x ((1 + r %)^(n - 1) - 1);
        // 2 years at 5 % give 5 %, 3 years 10.25 %.
        const double years = file.Property_Get(QStringLiteral("上涨计费年限"));
        if (years > 1) {
            const double rate = file.Property_Get(QStringLiteral("年造价上涨率%"));
            value = Money(JSGet(file, QStringLiteral("建安费"), run).ToDouble() *
                          (std::pow(1 + rate * 0.01, years - 1) - 1));
        }
    } else {
        value = FieldByKey(db.tblList.get(), {file.FID(), n}, QStringLiteral("JEValue"));
    }
    // Whole yuan, halves away from zero.
    return Currency{vb::Format(platform::Variant(value), QStringLiteral("0")).toLongLong() * Currency::kScale};
}

Currency FurnitureFee(clsFile_XX& file) {
    const Kinds::Works works = Kinds::FileOf(file.intFType).works;
    if (works == Kinds::Works::None) return Currency{};
    // Region group 1 for the regions 0, 5, 24, 25, 26 of the fee-rate file.
    const auto lngFID_FL = file.FID_FL();
    const auto fileFL = basMain::gclsProject
                            ? basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, lngFID_FL))
                            : nullptr;
    if (!fileFL) throw platform::Error(5, QStringLiteral("无效的过程调用或参数"));
    const int region = static_cast<int>(fileFL->Property_Get(QStringLiteral("工程所在地")));
    const int group = (region == 0 || region == 5 || region == 24 || region == 25 || region == 26) ? 1 : 0;
    const double F = 1 - 0.2 * file.Property_Get(QStringLiteral("新建/改建"));
    const auto tblDEFY = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("DEFY"));
    if (!tblDEFY) throw dao::DbError(dao::errObjectNotFound, QStringLiteral("DEFY"));
    // The fee of one km of road (kind 0) or of one large bridge (kind 1).
    auto perUnit = [&](int kind, double cls) {
        tblDEFY->Seek(QStringLiteral("="), {group, kind, static_cast<int>(cls)});
        if (tblDEFY->NoMatch()) throw dao::DbError(dao::errNoCurrentRecord);
        return tblDEFY->Fields(QStringLiteral("Value")).Value().ToDouble();
    };
    // Road classes above 3 pay as class 3; the bridge class is taken as it is.
    auto roadClass = [&](const char* property) {
        return std::min(file.Property_Get(QString::fromUtf8(property)), 3.0);
    };
    if (works == Kinds::Works::Route)
        return Money(perUnit(0, roadClass("公路等级")) * F * file.Property_Get(QStringLiteral("路线公里长")));
    return Money(perUnit(0, roadClass("引道公路等级")) * F * file.Property_Get(QStringLiteral("引道公里长")) +
                 perUnit(1, file.Property_Get(QStringLiteral("大桥等级"))) * F);
}

QString Fml_Expand(clsFile_XX& file, const QString& strFml, const Comput_Run* run) {
    QString result;
    try {
        qsizetype p = strFml.indexOf(QLatin1Char('{'));
        if (p < 0) {
            result = strFml;
        } else {
            result = strFml.left(p);
            qsizetype q = p;
            while (p >= 0) {
                q = strFml.indexOf(QLatin1Char('}'), p);
                if (q < 0) throw platform::Error(5, QStringLiteral("无效的过程调用或参数"));
                result += WholeText(JSGet(file, strFml.mid(p + 1, q - p - 1), run));
                p = strFml.indexOf(QLatin1Char('{'), q);
                if (p >= 0) result += strFml.mid(q + 1, p - q - 1);
            }
            result += strFml.mid(q + 1);
        }
    } catch (const std::exception&) {
        vb::MsgBox(QStringLiteral("非法计算公式:") + strFml, vb::vbOKOnly);
        return QString();
    }
    // "5%%" becomes "5/100/100".
    result.replace(QLatin1Char('%'), QStringLiteral("/100"));
    return result;
}

void SubList_Fml_Comput(clsFile_XX& file, const QString& strWBS, bool blnAll, Comput_Run* computRun) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // The rows are read first, then written one by one with bound statements.
    struct Row {
        std::int32_t itemID;
        platform::Variant formula;
        platform::Variant note;
    };
    std::vector<Row> rows;
    Comput_Run own;
    Comput_Run& run = computRun ? *computRun : own;
    run.fmlInGY03 = compute::FmlInGY03(db, file.FID());
    const struct Forget {
        std::optional<double>& sum;
        ~Forget() { sum.reset(); }
    } forget{run.fmlInGY03};
    for (const auto rs = db.SubList_Fml_Load(file.FID(), strWBS); !rs->IsEOF(); rs->MoveNext(), vb::ProgressPoint())
        rows.push_back({rs->Fields(QStringLiteral("ItemID")).Value().ToInt(),
                        rs->Fields(QStringLiteral("ComputFml")).Value(), rs->Fields(QStringLiteral("Note")).Value()});
    // The expression goes into Note (a row that holds it already is left as it
    // is), then SubList_Fml_SetJE evaluates it and stores its value; both
    // statements are bound, so each is prepared once for the whole pass.
    const QString setNote = QStringLiteral("UPDATE SubList_Fml SET Note = :Note WHERE ItemID = :ItemID");
    const QString setZero = QStringLiteral("UPDATE SubList_Fml SET JEValue = 0 WHERE ItemID = :ItemID");
    for (const Row& row : rows) {
        vb::ProgressPoint();
        QString expression;
        if (!row.formula.IsMissing()) {
            const QString formula = row.formula.ToString();
            if (blnAll || !formula.contains(QLatin1Char('{'))) expression = Fml_Expand(file, formula, &run);
        }
        if (expression.isEmpty()) {
            db.Database()->Execute(setZero, {{QStringLiteral("ItemID"), row.itemID}});
            continue;
        }
        if (row.note.IsMissing() || row.note.ToString() != expression)
            db.Database()->Execute(setNote,
                                   {{QStringLiteral("Note"), expression}, {QStringLiteral("ItemID"), row.itemID}});
        db.SubList_Fml_SetJE(file.FID(), row.itemID, expression, strWBS);
    }
    compute::SubList_Sum(db, file.FID(), static_cast<FType>(file.intFType), QStringLiteral("SubList_Fml"), strWBS);
}

}  // namespace compute
