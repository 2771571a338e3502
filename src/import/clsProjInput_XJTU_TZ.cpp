// The adjustment groups of a quota line in the text project import: a kind
// and its operands, group after group, ended by a group of kind 0. Each group
// becomes the sub-item's own adjustment records and a mark of its adjustment
// text (TZText): marks are joined by "," (a mark is appended with a "," before
// it unless the text is empty), numbers in their shortest form.
//
//   kind 1   c v [name ","]   auxiliary quota (v > 0, or the token after v is
//                             not numeric): 1st FZDECode/FZValue, 2nd
//                             FZ1DECode/FZ1Value, 3rd FZ2DECode shown with
//                             FZValue × FZ1Value, 4th only its name; mark
//                             "＋" short number "×" amount, the same suffix
//                             after the display code in CodeText
//            c v 1 c2 p       mix c replaced by c2 (v <= 0, c2 in List_SJ)
//            c v              mix c quantity + v (v <= 0, next token numeric)
//   kind 2   one value per mixture-content row, marks joined by ":"
//   kind 3   a b              "工×" a, "机×" b
//   kind 4 / 6                "洞内" / "改砾石"
//   kind 5   v                XSBHValue = v + 1, "压机×" v + 1
//   kind 7 / 12  text ","     ItemName / SubItemName
//   kind 8   n | 0 (c p)* 0   another price set (a note) or item prices "c价p"
//   kind 9   v                all three coefficients, "定额×" v
//   kind 10  n                FLNo
//   kind 11  n (c q)×n        typed quantities "c量q"
// Any other kind stands alone. Errors reach the part-1 reader; only the
// failure to store TZText is swallowed.

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "import/clsProjInput_XJTU.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"

namespace {

platform::Variant TzToken(const QString& token) { return platform::Variant(token); }

// The adjustment text of one quota line; the auxiliary mark keeps the place
// where the first auxiliary group put it and grows there.
struct TzMarks {
    QString text;
    qsizetype auxEnd = -1;
    void Append(const QString& mark) {
        if (!text.isEmpty()) text += QLatin1Char(',');
        text += mark;
    }
    void AuxStart(const QString& piece) {
        Append(piece);
        auxEnd = text.size();
    }
    void AuxGrow(const QString& piece) {
        text.insert(auxEnd, piece);
        auxEnd += piece.size();
    }
};

}  // namespace

void clsProjInput_XJTU::TZ_Read() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& database = *db.Database();
    std::shared_ptr<dao::Recordset> listSJ = db.Table_Get(QStringLiteral("List_SJ"));
    const auto mixText = [&listSJ](std::int32_t code, QString* text) {
        if (!listSJ) return false;
        listSJ->Seek(QStringLiteral("="), {code});
        if (listSJ->NoMatch()) return false;
        *text = listSJ->Fields(QStringLiteral("CodeText")).Value().ToString();
        return true;
    };
    auto row = database.OpenRecordset(QStringLiteral("SELECT * FROM SubList WHERE DEID = %1").arg(lngDEID),
                                      dao::dbOpenDynaset);
    const auto field = [&row](const char* name) -> dao::Field& { return row->Fields(QString::fromLatin1(name)); };
    const auto num = [this] { return vb::CDbl(TzToken(Token_Get(QLatin1Char(' ')))); };
    const auto str = [this] { return Token_Get(QLatin1Char(' ')); };
    TzMarks marks;
    QString suffix;
    int auxCount = 0;

    for (std::int16_t kind = vb::CInt(TzToken(str())); kind != 0; kind = vb::CInt(TzToken(str()))) {
        switch (kind) {
            case 1: {
                const std::int32_t c = static_cast<std::int32_t>(Column_Get(u"SubList.DECode"));
                const double v = Column_Get(u"SubList.FZValue");
                const QString t = str();
                const bool tNumeric = xjtu::IsNum(t);
                if (v > 0 || !tNumeric) {
                    strLine = t + QLatin1Char(' ') + strLine;
                    const QString name = tNumeric ? QString() : Text_Get();
                    const bool fxzb = field("DEType").Value().ToInt() == Kinds::ToInt(FType::FXZB);
                    const std::int32_t shortNo = QString::number(c).right(fxzb ? 2 : 3).toInt();
                    const QString head = QStringLiteral("＋") + QString::number(shortNo) + QStringLiteral("×");
                    row->Edit();
                    QString piece;
                    if (auxCount == 0) {
                        field("FZDECode") = c;
                        field("FZValue") = v;
                        piece = head + xjtu::Num(v);
                    } else if (auxCount == 1) {
                        field("FZ1DECode") = c;
                        field("FZ1Value") = v;
                        piece = head + xjtu::Num(v);
                    } else if (auxCount == 2) {
                        field("FZ2DECode") = c;
                        piece = head + xjtu::Num(field("FZValue").Value().ToDouble() *
                                                 field("FZ1Value").Value().ToDouble());
                    }
                    suffix += piece;
                    if (auxCount == 0)
                        marks.AuxStart(piece);
                    else if (auxCount <= 2)
                        marks.AuxGrow(piece);
                    const platform::Variant fidDE = field("FID_DE").Value();
                    field("CodeText") =
                        basPublic::DE_Text(fidDE.IsMissing() ? 0 : fidDE.ToInt(),
                                           QString::number(field("DECode").Value().ToInt())) +
                        suffix;
                    if (!name.isEmpty()) field("SubItemName") = name;
                    row->Update();
                    ++auxCount;
                    break;
                }
                // A mix: the replacement form when t is 1 and c2 is a mix of
                // List_SJ (c2 and p are read whatever the sub-item holds), else
                // the quantity form with t read again as the next kind.
                bool replace = false;
                std::int32_t c2 = 0;
                QString c2Text;
                if (vb::CDbl(TzToken(t)) == 1) {
                    const QString c2Token = str();
                    c2 = vb::CLng(TzToken(c2Token));
                    replace = mixText(c2, &c2Text);
                    if (!replace) strLine = t + QLatin1Char(' ') + c2Token + QLatin1Char(' ') + strLine;
                } else {
                    strLine = t + QLatin1Char(' ') + strLine;
                }
                auto sj = db.TZPB_SJ_Load(lngDEID);
                sj->FindFirst(QStringLiteral("DEPBCode=") + QString::number(c));
                if (sj->NoMatch()) {
                    if (replace) str();
                    Note_Add(QStringLiteral("项目编号：") + strWBS + QStringLiteral("  定额号：") +
                             QString::number(field("DECode").Value().ToInt()) +
                             QStringLiteral("  处理提示：原配合比不是") + QString::number(c) +
                             QStringLiteral(",请转换完后进入调整，纠正错误！"));
                    break;
                }
                const std::int32_t depbCode = sj->Fields(QStringLiteral("DEPBCode")).Value().ToInt();
                QString depbText;
                const bool depbKnown = mixText(depbCode, &depbText);
                if (replace) {
                    QString name = c2Text;
                    if (const auto library = basMain::gclsProject->mFiles_DE().SelectedFile()) {
                        if (library->tblSubList) {
                            library->tblSubList->Seek(QStringLiteral("="), {c2});
                            if (!library->tblSubList->NoMatch())
                                name = library->tblSubList->Fields(QStringLiteral("Name")).Value().ToString();
                        }
                    }
                    const double p = xjtu::SingleValue(str());
                    const double depbValue = sj->Fields(QStringLiteral("DEPBValue")).Value().ToDouble();
                    sj->Edit();
                    sj->Fields(QStringLiteral("TZPBCode")) = c2;
                    sj->Fields(QStringLiteral("TZPBName")) = name;
                    sj->Fields(QStringLiteral("TZPBValue")) = p;
                    sj->Update();
                    if (depbKnown) marks.Append(depbText + QStringLiteral(",-") + xjtu::Num(depbValue));
                    marks.text += QLatin1Char(',') + c2Text;
                    if (p != depbValue) marks.text += QStringLiteral(",+") + xjtu::Num(p);
                } else {
                    const double value = sj->Fields(QStringLiteral("TZPBValue")).Value().ToDouble() + v;
                    sj->Edit();
                    sj->Fields(QStringLiteral("TZPBCode")) = depbCode;
                    sj->Fields(QStringLiteral("TZPBName")) = sj->Fields(QStringLiteral("DEPBName")).Value();
                    sj->Fields(QStringLiteral("TZPBValue")) = vb::FormatRound(value, 3);
                    sj->Update();
                    if (depbKnown) marks.Append(depbText + QLatin1Char(',') + xjtu::Num(v));
                }
                break;
            }
            case 2: {
                auto hl = db.TZPB_HL_Load(lngDEID);
                QStringList values;
                if (!(hl->IsBOF() && hl->IsEOF())) {
                    for (hl->MoveFirst(); !hl->IsEOF(); hl->MoveNext()) {
                        const double value = num();
                        hl->Edit();
                        hl->Fields(QStringLiteral("TZPBValue")) = value;
                        hl->Update();
                        values << xjtu::Num(hl->Fields(QStringLiteral("TZPBValue")).Value().ToDouble());
                    }
                }
                marks.Append(values.join(QLatin1Char(':')));
                break;
            }
            case 3: {
                const double a = Column_Get(u"SubList.XSRGValue");
                const double b = Column_Get(u"SubList.XSJXValue");
                row->Edit();
                field("XSRGValue") = a;
                field("XSJXValue") = b;
                row->Update();
                marks.Append(QStringLiteral("工×") + xjtu::Num(a));
                marks.Append(QStringLiteral("机×") + xjtu::Num(b));
                break;
            }
            case 4:
                row->Edit();
                field("TZDN_DW") = std::int16_t(1);
                row->Update();
                marks.Append(QStringLiteral("洞内"));
                break;
            case 5: {
                const double v = Column_Of(u"SubList.XSBHValue", xjtu::Num(num() + 1));  // 0.2 read is ×1.2
                row->Edit();
                field("XSBHValue") = v;
                row->Update();
                marks.Append(QStringLiteral("压机×") + xjtu::Num(v));
                break;
            }
            case 6:
                row->Edit();
                field("TZSS_LS") = std::int16_t(1);
                row->Update();
                marks.Append(QStringLiteral("改砾石"));
                break;
            case 7:
            case 12: {
                const QString text = Text_Get();
                row->Edit();
                field(kind == 7 ? "ItemName" : "SubItemName") = text;
                row->Update();
                break;
            }
            case 8: {
                const std::int32_t n = vb::CLng(TzToken(str()));
                if (n != 0) {
                    marks.Append(QString::number(n) + QStringLiteral("号单价"));
                    Note_Add(QStringLiteral("项目编号：") + strWBS + QStringLiteral("  改为") + QString::number(n) +
                             QStringLiteral("号单价") + QStringLiteral("  处理提示：请转换完后建立单价文件并重新调整！"));
                    break;
                }
                auto tzdj = db.TZDJ_Load(lngFID, strWBS);
                for (std::int16_t c = vb::CInt(TzToken(str())); c != 0; c = vb::CInt(TzToken(str()))) {
                    tzdj->FindFirst(QStringLiteral("RCJCode = ") + QString::number(c));
                    if (tzdj->NoMatch()) {
                        tzdj->AddNew();
                        tzdj->Fields(QStringLiteral("FID")) = lngFID;
                        tzdj->Fields(QStringLiteral("WBS")) = strWBS;
                        tzdj->Fields(QStringLiteral("RCJCode")) = c;
                    } else {
                        tzdj->Edit();
                    }
                    tzdj->Fields(QStringLiteral("Value")) = num();
                    tzdj->Update();
                    tzdj->SetBookmark(tzdj->LastModified());
                    marks.Append(QString::number(c) + QStringLiteral("价") +
                                 xjtu::Num(tzdj->Fields(QStringLiteral("Value")).Value().ToDouble()));
                }
                break;
            }
            case 9: {
                const double v = Column_Get(u"SubList.XSRGValue");
                row->Edit();
                field("XSRGValue") = v;
                field("XSCLValue") = v;
                field("XSJXValue") = v;
                row->Update();
                marks.Append(QStringLiteral("定额×") + xjtu::Num(v));
                break;
            }
            case 10: {
                const auto n = static_cast<std::int16_t>(Column_Get(u"SubList.FLNo"));
                row->Edit();
                field("FLNo") = n;
                row->Update();
                break;
            }
            case 11: {
                const std::int16_t n = vb::CInt(TzToken(str()));
                auto values = db.Value_Load(lngDEID);
                for (std::int16_t i = 1; i <= n; ++i) {
                    const std::int16_t c = vb::CInt(TzToken(str()));
                    const double q = Column_Get(u"Value.TZValue");
                    values->FindFirst(QStringLiteral("RCJCode=") + QString::number(c));
                    if (values->NoMatch()) {
                        values->AddNew();
                        values->Fields(QStringLiteral("FID")) = lngFID;
                        values->Fields(QStringLiteral("DEID")) = lngDEID;
                        values->Fields(QStringLiteral("RCJCode")) = c;
                        values->Fields(QStringLiteral("DEValue")) = 0.0;
                    } else {
                        values->Edit();
                    }
                    values->Fields(QStringLiteral("TZValue")) = q;
                    values->Update();
                    values->SetBookmark(values->LastModified());
                    marks.Append(QString::number(c) + QStringLiteral("量") + xjtu::Num(q));
                }
                break;
            }
            default: break;
        }
    }
    try {
        row->Edit();
        field("TZText") = marks.text;
        row->Update();
    } catch (const std::exception&) {
        // Ignored: the sub-item keeps no adjustment text.
        if (row->EditMode() != dao::dbEditNone) row->CancelUpdate();
    }
}
