// The first part (第一部分) of a text project file: chapters, 目 and 节 rows, quota lines, the
// six rates; the row writers that parts 2 and 3 use too; the file properties.
//
// The first part, after the header tokens: per chapter X = 1 … C (C = the chapter count
// of the project and file kind) a 目 count n (n <= 0: no chapter row) and n 目
// lines, then the six rates. A 目 line is
//   no [name "," unit ","] q1 q2 sub [fl nde [price qty]]
// (name and unit present exactly when the token after no is not numeric);
// sub > 0 announces sub 节 lines, which read the same without sub; nde > 0
// announces nde quota lines ("code value" and adjustment groups ended by 0);
// nde = 0 makes a quantity × price row whose SLValue1 is qty. The maintenance
// row reads "skip 平均养护月数" after q2, the priced row "price qty".

#include <cmath>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "import/XJTU_Kinds.h"
#include "import/clsProjInput_XJTU.h"
#include "itemlist/ItemListRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

platform::Variant XjtuToken(const QString& token) { return platform::Variant(token); }

}  // namespace

void clsProjInput_XJTU::LHA_Read() {
    BNo = 1;
    const std::int16_t chapters = basPublic::XM_ChapterCount();
    for (std::int16_t x = 1; x <= chapters; ++x) {
        Row_Clear();
        Levels(1, x);
        const std::int16_t n = vb::CInt(XjtuToken(Token_Get(QLatin1Char(' '))));
        if (n <= 0) continue;
        // A chapter row carries no quantities of its own.
        dblSLValue1 = dblSLValue2 = 0;
        XM_Lookup();
        Row_Save();
        for (std::int16_t i = 1; i <= n; ++i) {
            Row_Clear();
            Levels(1, x);
            Item_Read();
            Levels(1, x, intItemNo);
            if (strName.isEmpty()) XM_Lookup();
            Row_Save();
            if (intSubCount != 0) {
                // Each 节 line resets the count: the 目 line's count is kept.
                const std::int16_t mu = MNo;
                const std::int16_t jieLines = intSubCount;
                for (std::int16_t j = 1; j <= jieLines; ++j) {
                    Row_Clear();
                    Levels(1, x, mu);
                    Item_Read();
                    Levels(1, x, mu, intItemNo);
                    if (strName.isEmpty()) XM_Lookup();
                    Row_Save();
                    DE_Lines();
                }
            } else {
                DE_Lines();
            }
        }
    }
    // 技术装备费率, 计划利润率, 税金综合税率, 冬季, 雨季, 夜间施工增工率, each held to its row.
    const char16_t* rates[] = {u"技术装备费率",   u"计划利润率",     u"税金综合税率",
                               u"冬季施工增工率", u"雨季施工增工率", u"夜间施工增工率"};
    for (int i = 0; i < 6; ++i) dblRates[i] = Property_Get(rates[i]);
}

void clsProjInput_XJTU::Item_Read() {
    intSubCount = 0;
    intLMKind = 0;
    intItemNo = static_cast<std::int16_t>(Column_Get(u"List.intMe"));
    const QString t = Token_Get(QLatin1Char(' '));
    if (xjtu::IsNum(t)) {
        strName.clear();
        strUnit.clear();
        dblSLValue1 = Column_Of(u"List.SLValue1", t);
    } else {
        strLine = t + QLatin1Char(' ') + strLine;
        strName = Text_Get();
        strUnit = Text_Get();
        dblSLValue1 = Column_Get(u"List.SLValue1");
    }
    dblSLValue2 = Column_Get(u"List.SLValue2");
    const xjtu::FileKindRules& rules = xjtu::RulesOf(static_cast<::FType>(FType()));
    if (XNo == rules.yhChapter && intItemNo == rules.yhNumber) {
        intLMKind = 0;
        Token_Get(QLatin1Char(' '));
        dblYHMonth = Property_Get(u"平均养护月数");
        return;
    }
    const bool priced = XNo == rules.djChapter && MNo == rules.djMu && intItemNo == rules.djJie;
    if (!priced) {
        if (MNo == 0) {
            intSubCount = vb::CInt(XjtuToken(Token_Get(QLatin1Char(' '))));
            if (intSubCount != 0) return;
        }
        intFLNo = static_cast<std::int16_t>(Column_Get(u"SubList.FLNo"));
        intDELines = vb::CInt(XjtuToken(Token_Get(QLatin1Char(' '))));
        if (intDELines != 0) return;
    }
    intLMKind = 1;
    curDJ = vb::CCur(XjtuToken(Token_Get(QLatin1Char(' '))));
    dblSLValue1 = Column_Get(u"List.SLValue1");
}

// The standard item of strWBS for the open project's kind and the file's kind.
// Not found: "不存在标准项目：" & code, and the row keeps its own number (the
// last level of its code) with an empty name and unit.
void clsProjInput_XJTU::XM_Lookup() {
    if (!listXM_) listXM_ = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("List_XM"));
    const std::shared_ptr<dao::Recordset>& rs = listXM_;
    bool found = false;
    if (rs) {
        rs->Seek(QStringLiteral("="), {basMain::gclsProject->PType, FType(), strWBS});
        found = !rs->NoMatch();
    }
    if (found) {
        intItemNo = static_cast<std::int16_t>(rs->Fields(QStringLiteral("intMe")).Value().ToInt());
        strName = rs->Fields(QStringLiteral("Name")).Value().ToString();
        strUnit = rs->Fields(QStringLiteral("Unit")).Value().ToString();
        return;
    }
    vb::MsgBox(QStringLiteral("不存在标准项目：") + strWBS, vb::vbOKOnly);
    intItemNo = basPublic::WBS_Me(strWBS);
    strName.clear();
    strUnit.clear();
}

void clsProjInput_XJTU::Row_Save() {
    clsFile_XX& file = File();
    dao::Recordset& rsList = *file.rsList;
    rsList.FindFirst(QStringLiteral("WBS=") + dao::Quote(strWBS));
    const bool added = rsList.NoMatch();
    // A row is added only under a parent the file holds: a code of parts 2 and
    // 3 in a bid section (whose items are a bill) would otherwise stand alone.
    const QString parent = WBS_Parent();
    if (added && parent != QStringLiteral("0")) {
        auto rs = rsList.Clone();
        rs->FindFirst(QStringLiteral("WBS=") + dao::Quote(parent));
        if (rs->NoMatch()) throw platform::Error(xjtu::kErrNoParent, QStringLiteral("找不到上级项目的节点：") + parent);
    }
    if (added) {
        rsList.AddNew();
        rsList.Fields(QStringLiteral("FID")) = lngFID;
        rsList.Fields(QStringLiteral("WBS")) = strWBS;
    } else {
        rsList.Edit();
    }
    rsList.Fields(QStringLiteral("Class")) = intClass;
    rsList.Fields(QStringLiteral("Parent")) = parent;
    rsList.Fields(QStringLiteral("intMe")) = intItemNo;
    rsList.Fields(QStringLiteral("strMe")) = QString::number(intItemNo);
    rsList.Fields(QStringLiteral("Name")) = strName;
    rsList.Fields(QStringLiteral("Unit")) = strUnit;
    rsList.Fields(QStringLiteral("SLValue1")) = dblSLValue1;
    rsList.Fields(QStringLiteral("SLValue2")) = dblSLValue2;
    if (intLMKind == 0) {
        rsList.Fields(QStringLiteral("isLM_DE")) = true;
    } else if (intLMKind == 1) {
        rsList.Fields(QStringLiteral("isLM_SLDJ")) = true;
        rsList.Fields(QStringLiteral("DJ_In")) = curDJ;
    } else {
        rsList.Fields(QStringLiteral("isLM_Fml")) = true;
        rsList.Fields(QStringLiteral("JE_In")) = curJE;
    }
    rsList.Update();
    rsList.SetBookmark(rsList.LastModified());
    if (added && rows_) rows_->AddNode();
    file.SetWBS(strWBS);
}

void clsProjInput_XJTU::DE_Lines() {
    while (intDELines > 0) {
        --intDELines;
        DE_Read();
        DE_Save();
    }
}

void clsProjInput_XJTU::DE_Read() {
    lngDECode = static_cast<std::int32_t>(Column_Get(u"SubList.DECode"));
    dblDEValue = Column_Get(u"SubList.Value");
}

// A quota line becomes a sub-item of the current item, numbered after the
// item's rows so far, completed from the standard library of its code's size
// before its adjustment groups are read. A code whose decimal text begins
// with "8" (a supplementary quota) is refused with its message and the rest
// of its text line, adjustment groups included, is dropped.
void clsProjInput_XJTU::DE_Save() {
    if (QString::number(lngDECode).startsWith(QLatin1Char('8'))) {
        vb::MsgBox(QStringLiteral("项目编号：") + strWBS + QStringLiteral("   定额号：") + QString::number(lngDECode) +
                       QStringLiteral("\r\n处理提示：软件不能处理补充定额，请导入结束后增加！"),
                   vb::vbOKOnly);
        Line_Get();
        return;
    }
    clsFile_XX& file = File();
    file.SetWBS(strWBS);
    dao::Database& db = *basMain::gclsDB_Tarvo->Database();
    std::int32_t count = 0;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM SubList WHERE FID = %1 AND WBS = %2")
                                       .arg(lngFID)
                                       .arg(dao::Quote(strWBS)),
                                   dao::dbOpenSnapshot);
        count = rs->Fields(0).Value().ToInt();
    }
    dao::Recordset& rsSubList = *file.rsSubList;
    rsSubList.AddNew();
    rsSubList.Fields(QStringLiteral("FID")) = lngFID;
    rsSubList.Fields(QStringLiteral("WBS")) = strWBS;
    rsSubList.Fields(QStringLiteral("DECount")) = count + 1;
    rsSubList.Fields(QStringLiteral("DECode")) = lngDECode;
    rsSubList.Fields(QStringLiteral("Value")) = dblDEValue;
    rsSubList.Fields(QStringLiteral("FLNo")) = intFLNo;
    rsSubList.Update();
    rsSubList.SetBookmark(rsSubList.LastModified());
    lngDEID = rsSubList.Fields(QStringLiteral("DEID")).Value().ToInt();
    file.SubList_AfterInsert(true);
    TZ_Read();
}

// The property sheet of the file: by project kind the rates, the values of
// parts 2 and 3 and 平均养护月数 (or the three zeros of a proposal estimate), by
// file kind the lengths, grades and width of the header.
void clsProjInput_XJTU::Property_Input() {
    clsFile_XX& file = File();
    const xjtu::ProjectKindRules& p = xjtu::ProjectRulesOf(basMain::gclsProject->PType);
    const xjtu::FileKindRules& f = xjtu::RulesOf(static_cast<::FType>(FType()));
    if (p.zeroTaxes) {
        file.Property_Set(QStringLiteral("综合利税率"), 0);
        file.Property_Set(QStringLiteral("工程所在地"), 0);
        file.Property_Set(QStringLiteral("编制年度"), 0);
    }
    if (p.rates) {
        const char16_t* names[] = {u"技术装备费率",   u"计划利润率",     u"税金综合税率",
                                   u"冬季施工增工率", u"雨季施工增工率", u"夜间施工增工率"};
        for (int i = 0; i < 6; ++i) file.Property_Set(QString::fromUtf16(names[i]), dblRates[i]);
        file.Property_Set(QStringLiteral("年造价上涨率%"), dblZZRate);
        file.Property_Set(QStringLiteral("上涨计费年限"), dblZZYears);
        file.Property_Set(QStringLiteral("建管费累进办法"), dblOptJG);
    }
    if (p.yhMonth) file.Property_Set(QStringLiteral("平均养护月数"), dblYHMonth);
    if (f.routeProperties) {
        file.Property_Set(QStringLiteral("路线公里长"), dblLength);
        file.Property_Set(QStringLiteral("公路等级"), intGrade);
    }
    if (f.routeProperties || f.bridgeProperties) file.Property_Set(QStringLiteral("新建/改建"), 0);
    if (f.bridgeProperties) {
        file.Property_Set(QStringLiteral("引道公里长"), dblLength);
        file.Property_Set(QStringLiteral("引道公路等级"), intGrade);
        file.Property_Set(QStringLiteral("大桥等级"), 0);
        file.Property_Set(QStringLiteral("桥长米"), dblBridgeLength);
        file.Property_Set(QStringLiteral("桥梁宽度(m)"), dblBridgeWidth);
    }
    file.Property_Save();
}
