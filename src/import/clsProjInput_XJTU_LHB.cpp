// The second and third parts (第二、三部分) of a text project file: 18 records after the marker line
// "LHB-", each opened by a lead token. A record is read when it is record 3 or
// 6 or its lead, rounded half to even to a Long, is not 0 (0.4 and 0.5 are 0,
// 0.6 and 1.5 are not); otherwise only the lead is consumed, so an all-zero
// file is 22 tokens (23 for a bridge, whose record 3 takes two amounts).
//
//   1, 2   mode: 1 count (name "," unit "," qty price)×count; 2 rate  2.1, 2.2
//   3      a [b for a bridge]                                          2.3
//   4, 5   count rows without / with unit                       3.1, 3.1.1/2
//   6      p1 [s|r] p2 p3 p4 p5 [k note×k]                      3.2, 3.2.i
//   7–10   amount [k note×k]                                        3.3–3.6
//   11     count (name "," qty amount k note×k)                 3.11, 3.12 …
//   12     count rows with unit                                          3.7
//   13     count (name "," a r)                                          3.8
//   14     count (name "," e f g a1 … ag)                                3.9
//   15     mode: 1 rate years; 2 amount [k notes]                   10, 10.1
//   16     mode: 1 or 2 rate                                        10, 10.2
//   17     count formula rows as 11                                11, 12 …
//   18     count rows with unit                                           21
// Rows carry no quantities unless the text gives them (the formula items of
// 11 and 17) or item 2.3 is priced per length: a route's 路线公里长, else 1.

#include <cmath>
#include <limits>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "import/XJTU_Kinds.h"
#include "import/clsProjInput_XJTU.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

namespace {

platform::Variant LhbToken(const QString& token) { return platform::Variant(token); }

// A rate as the formulas write it: its Single value in shortest form ("1.5").
QString LhbRate(const QString& token) { return xjtu::Num(xjtu::SingleValue(token)); }

// The whole part towards minus infinity of a count read as a Double, kept
// within the 32-bit range (a text that large runs past its end first).
std::int64_t LhbFloorCount(const QString& token) {
    const double n = std::floor(vb::CDbl(LhbToken(token)));
    if (n > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (n < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(n);
}

}  // namespace

void clsProjInput_XJTU::LHB_Read() {
    try {
        while (!strLine.contains(QStringLiteral("LHB-"))) Line_Get();
        Line_Get();
        for (int record = 1; record <= 18; ++record) {
            const QString lead = Token_Get(QLatin1Char(' '));
            if (record != 3 && record != 6 && vb::CLng(LhbToken(lead)) == 0) continue;
            Row_Clear();
            dblSLValue1 = dblSLValue2 = 0;
            LHB_Record(record, lead);
        }
    } catch (const platform::Error& e) {
        // A bid section holds no items of parts 2 and 3: their rows end the
        // part with a message; any other error ends the import.
        if (e.Number() != xjtu::kErrNoParent) throw;
        vb::MsgBox(Part_Error(e));
    }
}

void clsProjInput_XJTU::LHB_Record(int record, const QString& lead) {
    const QChar blank(QLatin1Char(' '));
    switch (record) {
        case 1:
        case 2: {
            Levels(2, static_cast<std::int16_t>(record));
            const std::int16_t mode = vb::CInt(LhbToken(lead));
            if (mode == 1) {
                XM_Lookup();
                Row_Save();
                SLDJ_Read(Token_Get(blank), false);
            } else if (mode == 2) {
                intLMKind = 2;
                XM_Lookup();
                Row_Save();
                Fml_Add(QStringLiteral("{建安费}*") + LhbRate(Token_Get(blank)) + QStringLiteral("%"));
            }
            break;
        }
        case 3: {
            Levels(2, 3);
            const platform::Currency a = vb::CCur(LhbToken(lead));
            const xjtu::FileKindRules& rules = xjtu::RulesOf(static_cast<::FType>(FType()));
            if (rules.item23 == xjtu::Item23::Formula) {
                const platform::Currency b = vb::CCur(LhbToken(Token_Get(blank)));
                if (a.scaled == 0 && b.scaled == 0) break;
                intLMKind = 2;
                XM_Lookup();
                Row_Save();
                fml_.clear();
                if (a.scaled != 0) fml_ = xjtu::Num(dblLength) + QStringLiteral("*") + a.ToText();
                if (b.scaled != 0) fml_ += (fml_.isEmpty() ? QString() : QStringLiteral("+")) + b.ToText();
                Fml_Add(fml_);
            } else if (a.scaled != 0) {
                intLMKind = 1;
                curDJ = a;
                dblSLValue1 = rules.item23 == xjtu::Item23::LengthTimesDJ ? dblLength : 1;
                XM_Lookup();
                Row_Save();
            }
            break;
        }
        case 4:
        case 5:
            Levels(3, 1);
            XM_Lookup();
            Row_Save();
            Levels(3, 1, static_cast<std::int16_t>(record - 3));
            SLDJ_Read(lead, record == 4);
            break;
        case 6: Record6(lead); break;
        case 7:
        case 8:
        case 9:
        case 10:
            Levels(3, static_cast<std::int16_t>(record - 4));
            JE_Read(lead);
            break;
        case 11:
            Levels(3, 11);
            Fml_Read(lead);
            break;
        case 12:
            Levels(3, 7);
            SLDJ_Read(lead, false);
            break;
        case 13: {
            Levels(3, 8);
            intLMKind = 2;
            XM_Lookup();
            Row_Save();
            const std::int64_t n = LhbFloorCount(lead);
            for (std::int64_t i = 1; i <= n; ++i) {
                const QString name = Text_Get();
                const platform::Currency a = vb::CCur(LhbToken(Token_Get(blank)));
                const QString r = LhbRate(Token_Get(blank));
                Fml_Add(a.ToText() + QStringLiteral("*") + r + QStringLiteral("%"), name, static_cast<std::int32_t>(i));
            }
            break;
        }
        case 14: {
            Levels(3, 9);
            intLMKind = 2;
            XM_Lookup();
            Row_Save();
            const std::int64_t n = LhbFloorCount(lead);
            for (std::int64_t i = 1; i <= n; ++i) {
                const QString name = Text_Get();
                const QString e = LhbRate(Token_Get(blank));
                const std::int16_t f = vb::CInt(LhbToken(Token_Get(blank)));
                const std::int16_t g = vb::CInt(LhbToken(Token_Get(blank)));
                QStringList terms;
                for (std::int16_t j = 1; j <= g; ++j) {
                    const double aj = vb::CDbl(LhbToken(Token_Get(blank)));
                    if (aj != 0) terms << xjtu::Num(aj) + QStringLiteral("*") + QString::number(f + g - j);
                }
                // With every yearly amount 0 there is nothing to raise: "0".
                if (terms.isEmpty())
                    fml_ = QStringLiteral("0");
                else if (terms.size() == 1)
                    fml_ = terms.first() + QStringLiteral("*") + e + QStringLiteral("%");
                else
                    fml_ = QStringLiteral("(") + terms.join(QLatin1Char('+')) + QStringLiteral(")*") + e +
                           QStringLiteral("%");
                Fml_Add(fml_, name, static_cast<std::int32_t>(i));
            }
            break;
        }
        case 15: {
            Levels(10, 0);
            XM_Lookup();
            Row_Save();
            Levels(10, 1);
            const std::int16_t mode = vb::CInt(LhbToken(lead));
            if (mode == 1) {
                intLMKind = 2;
                XM_Lookup();
                Row_Save();
                dblZZRate = vb::CDbl(LhbToken(Token_Get(blank)));
                dblZZYears = vb::CInt(LhbToken(Token_Get(blank)));
                Fml_Add(QStringLiteral("{部颁规定上涨预留费}"));
            } else if (mode == 2) {
                JE_Read(Token_Get(blank));
            }
            break;
        }
        case 16: {
            Levels(10, 0);
            XM_Lookup();
            Row_Save();
            intLMKind = 2;
            Levels(10, 2);
            XM_Lookup();
            Row_Save();
            const std::int16_t mode = vb::CInt(LhbToken(lead));
            if (mode == 1) {
                fml_ = QStringLiteral("{一二三部分合计}*") + LhbRate(Token_Get(blank)) + QStringLiteral("%");
            } else if (mode == 2) {
                fml_ = QStringLiteral("({直接工程费}+{间接费})*") + LhbRate(Token_Get(blank)) + QStringLiteral("%");
            } else {
                Note_Add(QStringLiteral("项目编号：") + strWBS +
                         QStringLiteral("  处理提示：费用计算方式不能识别，请转换完后补充公式！"));
                break;
            }
            Fml_Add(fml_);
            break;
        }
        case 17:
            Levels(11, 0);
            Fml_Read(lead);
            break;
        case 18:
            Levels(21, 0);
            SLDJ_Read(lead, false);
            break;
        default: break;
    }
}

// Record 6: five fee values p1 … p5 as rates. Item 3.2 is written once, in
// the quota kind, at the first value that is not 0; each such value i writes
// item 3.2.i with one formula row: p1 by its mode (1 "{累进办法建管费}" and s,
// which sets 建管费累进办法 to 6 or 7; 2 "{定额建安费}*" r "%"), p2 … p5
// "{定额建安费}*" pi "%". When any value is not 0, k notes follow; the last
// that is not empty becomes the Note of the formula row added last.
void clsProjInput_XJTU::Record6(const QString& lead) {
    const QChar blank(QLatin1Char(' '));
    QString token = lead;
    bool any = false;
    std::int64_t lastRow = -1;
    for (std::int16_t i = 1; i <= 5; ++i) {
        const double p = xjtu::SingleValue(token);
        if (p != 0) {
            if (!any) {
                intLMKind = 0;
                Levels(3, 2);
                XM_Lookup();
                Row_Save();
            }
            any = true;
            intLMKind = 2;
            Levels(3, 2, i);
            XM_Lookup();
            Row_Save();
            bool add = true;
            if (i == 1) {
                const std::int16_t mode = vb::CInt(LhbToken(token));
                if (mode == 1) {
                    fml_ = QStringLiteral("{累进办法建管费}");
                    const std::int16_t s = vb::CInt(LhbToken(Token_Get(blank)));
                    if (s == 1) dblOptJG = 6;
                    if (s == 2) dblOptJG = 7;
                } else if (mode == 2) {
                    fml_ = QStringLiteral("{定额建安费}*") + LhbRate(Token_Get(blank)) + QStringLiteral("%");
                } else {
                    add = false;
                    Note_Add(QStringLiteral("项目编号：") + strWBS +
                             QStringLiteral("  处理提示：费用计算方式不能识别，请转换完后补充公式！"));
                }
            } else {
                fml_ = QStringLiteral("{定额建安费}*") + xjtu::Num(p) + QStringLiteral("%");
            }
            if (add) lastRow = Fml_Add(fml_);
        }
        if (i < 5) token = Token_Get(blank);
    }
    if (!any) return;
    const std::int16_t k = vb::CInt(LhbToken(Token_Get(blank)));
    QString note;
    for (std::int16_t j = 1; j <= k; ++j) {
        const QString text = Text_Get();
        if (!text.isEmpty()) note = text;
    }
    if (lastRow < 0 || note.isEmpty()) return;
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT * FROM SubList_Fml WHERE ItemID = %1").arg(lastRow), dao::dbOpenDynaset);
    if (rs->IsEOF()) return;
    rs->Edit();
    rs->Fields(QStringLiteral("Note")) = note;
    rs->Update();
}

std::int64_t clsProjInput_XJTU::Fml_Add(const QString& strFml, const QString& name, std::int32_t itemCount) {
    auto rs = basMain::gclsDB_Tarvo->SubList_Fml_Load(lngFID, strWBS);
    rs->AddNew();
    rs->Fields(QStringLiteral("FID")) = lngFID;
    rs->Fields(QStringLiteral("WBS")) = strWBS;
    rs->Fields(QStringLiteral("ItemCount")) = itemCount;
    if (!name.isNull()) rs->Fields(QStringLiteral("Name")) = name;
    rs->Fields(QStringLiteral("ComputFml")) = strFml;
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    return rs->Fields(QStringLiteral("ItemID")).Value().ToInt64();
}

void clsProjInput_XJTU::SLDJ_Read(const QString& strCount, bool blnNoUnit) {
    const std::int16_t n = vb::CInt(LhbToken(strCount));
    if (n == 0) return;
    intLMKind = 1;
    XM_Lookup();
    Row_Save();
    auto rs = basMain::gclsDB_Tarvo->SubList_SLDJ_Load(lngFID, strWBS);
    for (std::int16_t i = 1; i <= n; ++i) {
        const QString name = Text_Get();
        const QString unit = blnNoUnit ? QString() : Text_Get();
        const double sl = vb::CDbl(LhbToken(Token_Get(QLatin1Char(' '))));
        const double dj = vb::CDbl(LhbToken(Token_Get(QLatin1Char(' '))));
        rs->AddNew();
        rs->Fields(QStringLiteral("FID")) = lngFID;
        rs->Fields(QStringLiteral("WBS")) = strWBS;
        rs->Fields(QStringLiteral("ItemCount")) = static_cast<std::int32_t>(i);
        rs->Fields(QStringLiteral("Name")) = name;
        if (!blnNoUnit) rs->Fields(QStringLiteral("Unit")) = unit;
        rs->Fields(QStringLiteral("SLValue")) = sl;
        rs->Fields(QStringLiteral("DJValue")) = dj;
        rs->Update();
    }
}

// Formula items numbered 11, 12, … under the current levels (record 11: 3.11,
// 3.12 …; record 17: 11, 12 …), named from the text with the unit "元" and no
// standard-item look-up.
void clsProjInput_XJTU::Fml_Read(const QString& strCount) {
    const std::int16_t n = vb::CInt(LhbToken(strCount));
    if (n == 0) return;
    const bool top = XNo == 0;
    for (std::int16_t i = 1; i <= n; ++i) {
        intLMKind = 2;
        intItemNo = static_cast<std::int16_t>(10 + i);
        strName = Text_Get();
        dblSLValue1 = vb::CDbl(LhbToken(Token_Get(QLatin1Char(' '))));
        dblSLValue2 = 0;
        curJE = vb::CCur(LhbToken(Token_Get(QLatin1Char(' '))));
        strUnit = QStringLiteral("元");
        if (top)
            BNo = intItemNo;
        else
            XNo = intItemNo;
        strWBS = WBS_XMJ();
        Row_Save();
        Notes_Read(vb::CInt(LhbToken(Token_Get(QLatin1Char(' ')))));
    }
}

void clsProjInput_XJTU::JE_Read(const QString& strAmount) {
    curJE = vb::CCur(LhbToken(strAmount));
    if (curJE.scaled == 0) return;
    intLMKind = 2;
    XM_Lookup();
    Row_Save();
    Notes_Read(vb::CInt(LhbToken(Token_Get(QLatin1Char(' ')))));
}

// k = 1: one row carrying the amount as formula and value with the note;
// k > 1: k − 1 rows with their notes only, the k-th note read and dropped.
void clsProjInput_XJTU::Notes_Read(std::int16_t k) {
    auto rs = basMain::gclsDB_Tarvo->SubList_Fml_Load(lngFID, strWBS);
    for (std::int16_t j = 1; j <= k; ++j) {
        const QString note = Text_Get();
        if (k != 1 && j == k) break;
        rs->AddNew();
        rs->Fields(QStringLiteral("FID")) = lngFID;
        rs->Fields(QStringLiteral("WBS")) = strWBS;
        rs->Fields(QStringLiteral("ItemCount")) = static_cast<std::int32_t>(j);
        if (k == 1) {
            rs->Fields(QStringLiteral("ComputFml")) = curJE.ToText();
            rs->Fields(QStringLiteral("JEValue")) = curJE;
        }
        rs->Fields(QStringLiteral("Note")) = note;
        rs->Update();
    }
}
