/*
 * Holds the questions and warnings around a whole-file computation. One function can run the
 * budget price computation before it and tells the caller whether to go on; the other two look at
 * the file's quantities and formula lines afterwards and show at most one message each. The checks
 * stay silent when the file has no figure to compare.
 */
#include "compute/ComputAge.h"

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "unitprice/clsFile_DJ.h"

namespace compute {

namespace {

// A figure as the messages write it: 12.4, 12, 0.25.
QString Figure(double value) { return QString::number(value, 'g', 15); }

}  // namespace

QString PricesAge_Text(const QString& strName) {
    return QStringLiteral("单价文件“") + strName +
           QStringLiteral("”在上次预算价计算之后有改动（或为导入的文件），其预算单价（机械台班单价、材料预算单价）"
                          "早于所依据的数据。") +
           vb::vbCrLf + QStringLiteral("是否先进行预算价计算？选“否”则按现存的预算单价计算。");
}

bool PricesAge_Ask(clsFile_XX& file) {
    clsProject* project = basMain::gclsProject.get();
    const std::int32_t lngFID_DJ = file.FID_DJ();
    // With no project or no unit-price file there is nothing to ask, so the run may go on.
    if (!project || lngFID_DJ == 0) return true;
    const std::shared_ptr<clsFile_DJ> prices = project->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, lngFID_DJ));
    if (!prices || !prices->DJComput_Due()) return true;
    // Declining is not cancelling: the answer No also returns true, and the run uses the stored
    // prices. Only a failed price computation returns false.
    if (vb::MsgBox(PricesAge_Text(prices->Name), vb::vbYesNo | vb::vbQuestion, QStringLiteral("提示")) != vb::vbYes)
        return true;
    try {
        vb::SetStatusText(QStringLiteral("预算价计算"));
        prices->DJComput();
    } catch (const std::exception& e) {
        vb::ShowError(e);
        return false;
    }
    return true;
}

void Length_Tell(clsFile_XX& file) {
    const Kinds::FileKind* kind = Kinds::FindFile(file.intFType);
    // A kind whose length unit is an empty text has no length to compare with.
    if (!kind || !*kind->lengthUnit || !file.List()) return;
    const QString strUnit = QString::fromUtf16(kind->lengthUnit);
    const QString strProperty = QString::fromUtf16(kind->lengthProperty);
    const double dblLength = file.Property_Get(strProperty);
    std::shared_ptr<dao::Recordset> rs = file.List()->Clone();
    // Both ends at once mean an empty list, on which MoveFirst has no row to go to.
    if (rs->IsEOF() && rs->IsBOF()) return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields(QStringLiteral("Unit")).Value().ToString() != strUnit) continue;
        const platform::Variant quantity = rs->Fields(QStringLiteral("SLValue1")).Value();
        const bool empty = quantity.IsMissing() || quantity.ToString().isEmpty();
        // An empty quantity agrees only with length 0, and a filled one must equal the length
        // exactly. With length 12.4, a quantity of 12.4 passes, while 12 or an empty one is
        // reported.
        if (empty ? dblLength == 0 : quantity.ToDouble() == dblLength) continue;
        const QString name = rs->Fields(QStringLiteral("Name")).Value().ToString();
        vb::MsgBox(QStringLiteral("“") + name + QStringLiteral("”的数量（") + strUnit + QStringLiteral("）") +
                       (empty ? QStringLiteral("为空") : QStringLiteral("为 ") + Figure(quantity.ToDouble())) +
                       QStringLiteral("，与本文件的") + strProperty + QStringLiteral(" ") + Figure(dblLength) +
                       QStringLiteral(" 不同，各表的每") + strUnit + QStringLiteral("指标将不一致。") + vb::vbCrLf +
                       QStringLiteral("请运行“填写公路公里（桥长米）数量”，或改正其一。"),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("提示"));
        // Stops at the first differing item, so a file with many of them still gives one message.
        return;
    }
}

void Escalation_Tell(clsFile_XX& file) {
    const double rate = file.Property_Get(QStringLiteral("年造价上涨率%"));
    const double years = file.Property_Get(QStringLiteral("上涨计费年限"));
    // A rate of 5 over 3 years goes on to the query; the same rate over 1 year asks for no reserve
    // and ends here.
    if (rate == 0 || years <= 1) return;
    // INSTR looks for the name, braces included, anywhere in the formula, so a line that uses it
    // within a longer expression counts too.
    const auto used = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM SubList_Fml WHERE FID = :FID AND INSTR(ComputFml, :Name) > 0"),
        dao::dbOpenSnapshot,
        QHash<QString, platform::Variant>{{QStringLiteral("FID"), file.FID()},
                                          {QStringLiteral("Name"), QStringLiteral("{部颁规定上涨预留费}")}});
    if (used->Fields(0).Value().ToInt() != 0) return;
    vb::MsgBox(QStringLiteral("本文件的年造价上涨率%（") + Figure(rate) + QStringLiteral("）和上涨计费年限（") +
                   Figure(years) +
                   QStringLiteral("）只通过公式{部颁规定上涨预留费}计入造价；本文件没有使用该公式的计算行，"
                                  "工程造价增涨预留费未计列。") +
                   vb::vbCrLf + QStringLiteral("如需计列，请在“工程造价增涨预留费”项目中加入公式“{部颁规定上涨预留费}”。"),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("提示"));
}

}  // namespace compute
