// The report tables a cost file builds at the end of its computation: the item
// estimate sheets (table 08: GYBB08H and GYBB08F, with the line numbers of
// RCJList_08) and tables 05 and 06.

#include <QHash>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/Variant.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reporttables/clsFile_XX_GY.h"

namespace {

using platform::Variant;

// The per-column fields of a sheet page, in the order of the row written
// below; the names take the column number (DE999_ + 2 gives DE999_2).
enum SheetField {
    kItemName,
    kSubItemName,
    kUnitN,
    kValueN,
    kCodeTextN,
    kDE999,
    kRCJ999,
    kFL0,
    kQTGC,
    kZJFL,
    kZJValue,
    kXCFL,
    kXCValue,
    kJJFL,
    kJJValue,
    kZJRCJ,
    kZJDE,
    kHJValue,
    kZBValue,
    kLRValue,
    kSJValue,
    kJAValue,
    kJADJ,
    kSheetFields
};
constexpr const char* kSheetFieldNames[kSheetFields] = {
    "ItemName", "SubItemName", "Unit",    "Value",   "CodeText", "DE999_",  "RCJ999_", "FL0_",
    "QTGC",     "ZJFL",        "ZJValue", "XCFL",    "XCValue",  "JJFL",    "JJValue", "ZJRCJ",
    "ZJDE",     "HJValue",     "ZBValue", "LRValue", "SJValue",  "JAValue", "JADJ"};
// The sheets' columns a page (at most 5).
constexpr int kSheetColumns = 5;
// The item header copied to every page row of an item.
constexpr const char* kSheetHeader[] = {"FXCount", "CodeText", "Name",  "Unit",  "Value", "RGValue",
                                        "CLValue", "JXValue",  "ZJRCJ", "ZJDE", "JAValue", "JADJ"};
constexpr int kSheetHeaderSize = static_cast<int>(std::size(kSheetHeader));
// The place of the quantity in the header.
constexpr int kSheetQuantity = 4;
// The fee chain of a sub-item and of its item, as read: DE999 to JADJ.
enum ChainField { kcDE999, kcRCJ999, kcQTGC, kcZJValue, kcXCValue, kcJJValue, kcZJRCJ, kcZJDE, kcHJValue,
                  kcZBValue, kcLRValue, kcSJValue, kcJAValue, kcJADJ, kChainFields };
constexpr const char* kChainColumns =
    "DE999, RCJ999, QTGC, ZJValue, XCValue, JJValue, ZJRCJ, ZJDE, HJValue, ZBValue, LRValue, SJValue, JAValue, JADJ";
// Where each fee-chain value goes in a column.
constexpr SheetField kChainTarget[kChainFields] = {kDE999,   kRCJ999,  kQTGC,    kZJValue, kXCValue,
                                                   kJJValue, kZJRCJ,   kZJDE,    kHJValue, kZBValue,
                                                   kLRValue, kSJValue, kJAValue, kJADJ};

// A value as the statement read it: Null stays Null, numbers and texts as stored.
Variant SheetCell(const dao::BulkStatement& s, int col, bool text) {
    if (s.IsNull(col)) return Variant::Null();
    return text ? Variant(s.Text(col)) : Variant(s.Double(col));
}

// The unit price of an item's sheet: its building and installation amount
// over its quantity, whatever lines make the amount (14375 over 125 m3 gives
// 115); none (Null) without a quantity.
Variant SheetUnitPrice(const Variant& amount, const Variant& quantity) {
    if (quantity.IsMissing() || quantity.ToDouble() == 0 || amount.IsMissing()) return Variant::Null();
    return Variant(amount.ToDouble() / quantity.ToDouble());
}

struct SheetSubItem {
    std::int64_t deid = 0;
    Variant flNo;
    std::array<Variant, 5> texts;  // ItemName, SubItemName, Unit, Value, CodeText
    std::array<Variant, kChainFields> chain;
};

struct SheetLine {
    int rcjCode = 0;
    Variant slValue, jeValue;
};

// An item without resource lines or without lines of its own.
const std::vector<SheetLine> kSheetNoLines;
const std::vector<SheetSubItem> kSheetNoSubItems;

struct SheetConsumption {
    Variant tzdeValue, slValue, jeValue;
};

struct SheetRates {
    Variant zjfl, xcfl, jjfl;
};

// Whether a field is written in a project kind.
bool SheetFieldWritten(const Kinds::ReportKind& kind, SheetField f) {
    switch (f) {
        case kFL0:
        case kQTGC: return kind.sheetOtherWorks;
        case kXCFL:
        case kXCValue:
        case kJJFL:
        case kJJValue: return kind.sheetSiteAndIndirect;
        default: return true;
    }
}

// The fee classes of the fee-rate file lngFID_FL of the open project, read
// once from a clone of its list (its row stays): none when it is not open.
QHash<int, SheetRates> SheetRates_Read(std::int32_t lngFID_FL) {
    QHash<int, SheetRates> rates;
    const auto fileFL = basMain::gclsProject
                            ? basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, lngFID_FL))
                            : nullptr;
    if (!fileFL || !fileFL->rsList) return rates;
    const auto list = fileFL->rsList->Clone();
    for (list->MoveFirst(); !list->IsEOF(); list->MoveNext()) {
        vb::ProgressPoint();
        const Variant code = list->Fields(QStringLiteral("Code")).Value();
        if (code.IsNull() || rates.contains(static_cast<int>(code.ToDouble()))) continue;
        rates.insert(static_cast<int>(code.ToDouble()),
                     {list->Fields(QStringLiteral("ZJFL")).Value(), list->Fields(QStringLiteral("XCFL")).Value(),
                      list->Fields(QStringLiteral("JJFL")).Value()});
    }
    return rates;
}

// After its quota lines, an item's quantity-times-price and formula lines
// as table 03 holds them (its detail rows past the quota lines), so that the
// columns of a sheet add up to its total: a column each, with its name, unit,
// quantity and fee chain, the rates of its fee class, no resources.
void SheetOtherLines(dao::Database& db, std::int32_t fid, QHash<QString, std::vector<SheetSubItem>>& subItems) {
    dao::BulkStatement read(
        db, QStringLiteral("SELECT GYBB03.WBS, SubList_SLDJ.FLNo, GYBB03.Name, GYBB03.Unit, GYBB03.Value, %1 FROM "
                           "GYBB03 LEFT JOIN SubList_SLDJ ON SubList_SLDJ.FID = GYBB03.FID AND SubList_SLDJ.WBS "
                           "= GYBB03.WBS AND SubList_SLDJ.ItemCount + 100 = GYBB03.DECount WHERE GYBB03.FID = ?1 "
                           "AND GYBB03.DECount > 100 ORDER BY GYBB03.WBS, GYBB03.DECount")
                .arg(QStringLiteral("GYBB03.") +
                     QString::fromLatin1(kChainColumns).replace(QStringLiteral(", "), QStringLiteral(", GYBB03."))));
    read.Bind(1, fid);
    while (read.Step()) {
        vb::ProgressPoint();
        SheetSubItem s;
        s.deid = -1;
        s.flNo = read.IsNull(1) ? Variant(0.0) : SheetCell(read, 1, false);
        s.texts = {Variant::Null(), SheetCell(read, 2, true), SheetCell(read, 3, true), SheetCell(read, 4, false),
                   Variant::Null()};
        for (int i = 0; i < kChainFields; ++i) s.chain[i] = SheetCell(read, 5 + i, false);
        subItems[read.Text(0)].push_back(std::move(s));
    }
}

}  // namespace

namespace reporttables {

// The sheets of every item of the file, in FXCount order. With N columns a page
// (sheetColumns of the project kind, else 6 - PaperSize: 5 on A3, 4 on A4) the
// k-th sub-item (from 0, by DECount) goes to page k div N + 1, column k mod N +
// 1, and the item total to column N of the page where the walk ended: 7
// sub-items on A3 fill page 1 and columns 1, 2 of page 2, whose column 5 is the
// total; 4 on A4 fill page 1, and page 2 holds the total alone. The item's
// quantity-times-price and formula lines follow its quota lines as columns of
// their own (SheetOtherLines). Every item gets its page, one without
// resource lines or lines too (its 合计 column alone); the 合计 column's
// 单价 is the item's amount over its quantity, none without a quantity. Values are copied as stored, never rounded. The
// file's earlier pages go first; the whole build is one transaction, so a
// failure leaves them and reaches the caller.
void GYBB08_Make(clsFile_XX& file) {
    if (basMain::PaperSize == 0) return;
    const std::int16_t intPType = basMain::gclsProject ? basMain::gclsProject->PType : Kinds::ToInt(PType::YS);
    const Kinds::ReportKind& kind = Kinds::ReportOf(intPType);
    const Kinds::ProjectKind& project = Kinds::ProjectOf(intPType);
    const int columns = kind.sheetColumns != 0 ? kind.sheetColumns : 6 - basMain::PaperSize;
    if (columns < 1 || columns > kSheetColumns) return;
    const std::int32_t fid = file.FID();
    clsDB_Tarvo& data = *basMain::gclsDB_Tarvo;
    dao::Database& db = *data.Database();

    const QHash<int, SheetRates> rates = project.feeRateFile ? SheetRates_Read(file.FID_FL()) : QHash<int, SheetRates>{};
    // FL0 and FL1 of each item's estimate fee row.
    QHash<QString, std::pair<Variant, Variant>> tzfl;
    if (kind.sheetOtherWorks || kind.sheetComposite) {
        dao::BulkStatement read(db, QStringLiteral("SELECT WBS, FL0, FL1 FROM TZFL WHERE FID = ?1"));
        read.Bind(1, fid);
        while (read.Step()) tzfl.insert(read.Text(0), {SheetCell(read, 1, false), SheetCell(read, 2, false)});
    }
    // The sub-items, resource lines and consumption rows of the file, each read once.
    QHash<QString, std::vector<SheetSubItem>> subItems;
    {
        dao::BulkStatement read(
            db, QStringLiteral("SELECT WBS, DEID, FLNo, ItemName, SubItemName, Unit, Value, CodeText, %1 FROM SubList "
                               "WHERE FID = ?1 ORDER BY WBS, DECount")
                    .arg(QLatin1String(kChainColumns)));
        read.Bind(1, fid);
        while (read.Step()) {
            vb::ProgressPoint();
            SheetSubItem s;
            s.deid = read.Int64(1);
            s.flNo = SheetCell(read, 2, false);
            for (int i = 0; i < 5; ++i) s.texts[i] = SheetCell(read, 3 + i, i != 3);
            for (int i = 0; i < kChainFields; ++i) s.chain[i] = SheetCell(read, 8 + i, false);
            subItems[read.Text(0)].push_back(std::move(s));
        }
    }
    SheetOtherLines(db, fid, subItems);
    QHash<QString, std::vector<SheetLine>> lines;
    {
        // The resource lines with a catalogue row, labour before materials
        // before machines (code Mod 1000).
        dao::BulkStatement read(db, QStringLiteral("SELECT RCJList_08.WBS, RCJList_08.RCJCode, RCJList_08.SLValue, "
                                                   "RCJList_08.JEValue FROM RCJList_08 INNER JOIN List_DEDJ ON "
                                                   "RCJList_08.RCJCode = List_DEDJ.Code WHERE RCJList_08.FID = ?1 "
                                                   "ORDER BY RCJList_08.WBS, RCJList_08.RCJCode % 1000, "
                                                   "RCJList_08.RCJCode"));
        read.Bind(1, fid);
        while (read.Step())
            lines[read.Text(0)].push_back({read.Int(1), SheetCell(read, 2, false), SheetCell(read, 3, false)});
    }
    QHash<std::int64_t, SheetConsumption> consumption;  // by DEID * 65536 + RCJCode
    {
        dao::BulkStatement read(
            db, QStringLiteral("SELECT DEID, RCJCode, TZDEValue, SLValue, JEValue FROM [Value] WHERE FID = ?1"));
        read.Bind(1, fid);
        while (read.Step())
            consumption.insert(read.Int64(0) * 65536 + (read.Int(1) & 0xFFFF),
                               {SheetCell(read, 2, false), SheetCell(read, 3, false), SheetCell(read, 4, false)});
    }

    // The statements that write a page row and a line row, with every column.
    QStringList headColumns{QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo")};
    for (const char* h : kSheetHeader) headColumns << QLatin1String(h);
    for (int n = 1; n <= kSheetColumns; ++n)
        for (const char* f : kSheetFieldNames) headColumns << QLatin1String(f) + QString::number(n);
    QStringList lineColumns{QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo"),
                            QStringLiteral("RCJCode")};
    for (int n = 1; n <= kSheetColumns; ++n)
        lineColumns << QStringLiteral("DEValue%1").arg(n) << QStringLiteral("SLValue%1").arg(n)
                    << QStringLiteral("JEValue%1").arg(n);
    auto insertText = [](const QString& table, const QStringList& cols) {
        QStringList marks;
        for (int i = 1; i <= cols.size(); ++i) marks << QStringLiteral("?%1").arg(i);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    };

    dao::Transaction build(db);
    file.Changes_Mark(clsFile_XX::Change::Reports);
    data.DeleteFrom(QStringLiteral("GYBB08H"), fid);
    data.DeleteFrom(QStringLiteral("GYBB08F"), fid);
    dao::BulkStatement writeHead(db, insertText(QStringLiteral("GYBB08H"), headColumns));
    dao::BulkStatement writeLine(db, insertText(QStringLiteral("GYBB08F"), lineColumns));
    dao::BulkStatement writePosition(
        db, QStringLiteral("UPDATE RCJList_08 SET Position = ?1 WHERE FID = ?2 AND WBS = ?3 AND RCJCode = ?4"));

    dao::BulkStatement items(db, QStringLiteral("SELECT WBS, FXCount, CodeText, Name, Unit, Value, RGValue, CLValue, "
                                                "JXValue, ZJRCJ, ZJDE, JAValue, JADJ, %1 FROM GYBB03 WHERE FID = ?1 "
                                                "AND DECount = 0 ORDER BY FXCount")
                                     .arg(QLatin1String(kChainColumns)));
    items.Bind(1, fid);
    // Read the item rows first: the writes below must not run under an open read.
    struct SheetItem {
        QString wbs;
        std::array<Variant, kSheetHeaderSize> header;
        std::array<Variant, kChainFields> chain;
    };
    std::vector<SheetItem> itemRows;
    while (items.Step()) {
        vb::ProgressPoint();
        SheetItem it;
        it.wbs = items.Text(0);
        for (int i = 0; i < kSheetHeaderSize; ++i) it.header[i] = SheetCell(items, 1 + i, i == 1 || i == 2 || i == 3);

        for (int i = 0; i < kChainFields; ++i) it.chain[i] = SheetCell(items, 1 + kSheetHeaderSize + i, false);
        itemRows.push_back(std::move(it));
    }

    const int headSize = static_cast<int>(headColumns.size());
    const int lineSize = static_cast<int>(lineColumns.size());
    const int firstColumnField = 3 + kSheetHeaderSize;
    for (const SheetItem& item : itemRows) {
        vb::SetStatusText(QStringLiteral("分项：") + item.wbs);
        const auto lineIt = lines.constFind(item.wbs);  // none: the sheet all the same
        const std::vector<SheetLine>& itemLines = lineIt == lines.constEnd() ? kSheetNoLines : *lineIt;
        const auto subIt = subItems.constFind(item.wbs);
        const std::vector<SheetSubItem>& subs = subIt == subItems.constEnd() ? kSheetNoSubItems : *subIt;
        const auto fee = tzfl.constFind(item.wbs);

        // The item's page rows and line rows by page, then written once each.
        std::map<int, std::vector<Variant>> heads;
        std::map<int, std::map<int, std::vector<Variant>>> lineRows;  // page, then RCJCode
        auto head = [&](int page) -> std::vector<Variant>& {
            auto [it, added] = heads.try_emplace(page);
            if (added) {
                it->second.assign(headSize, Variant::Null());
                it->second[0] = Variant(fid);
                it->second[1] = Variant(item.wbs);
                it->second[2] = Variant(static_cast<std::int16_t>(page));
                for (int i = 0; i < kSheetHeaderSize; ++i) it->second[3 + i] = item.header[i];
            }
            return it->second;
        };
        auto lineRow = [&](int page, int rcjCode) -> std::vector<Variant>& {
            auto [it, added] = lineRows[page].try_emplace(rcjCode);
            if (added) {
                it->second.assign(lineSize, Variant::Null());
                it->second[0] = Variant(fid);
                it->second[1] = Variant(item.wbs);
                it->second[2] = Variant(static_cast<std::int16_t>(page));
                it->second[3] = Variant(static_cast<std::int16_t>(rcjCode));
            }
            return it->second;
        };
        auto set = [&](std::vector<Variant>& row, int column, SheetField f, const Variant& v) {
            if (SheetFieldWritten(kind, f)) row[firstColumnField + (column - 1) * kSheetFields + f] = v;
        };

        int c = 1, p = 1;
        for (const SheetSubItem& sub : subs) {
            SheetRates rate;
            if (project.feeRateFile) {
                const int flNo = static_cast<int>(sub.flNo.ToDouble());
                const auto r = rates.constFind(flNo);
                if (r == rates.constEnd()) {
                    // Class 0 ("不计综合费") has no rates and no message.
                    if (flNo != 0)
                        vb::MsgBox(QStringLiteral("费率工程类别不存在！费率编号：") + QString::number(flNo), vb::vbOKOnly);
                } else {
                    rate = *r;
                }
            }
            std::vector<Variant>& h = head(p);
            for (int i = 0; i < 5; ++i) set(h, c, static_cast<SheetField>(kItemName + i), sub.texts[i]);
            for (int i = 0; i < kChainFields; ++i) set(h, c, kChainTarget[i], sub.chain[i]);
            // The item's estimate rates stand over its quota lines alone.
            const bool quotaLine = sub.deid >= 0;
            if (fee != tzfl.constEnd() && quotaLine) set(h, c, kFL0, fee->first);
            if (kind.sheetComposite) {
                if (fee != tzfl.constEnd() && quotaLine) set(h, c, kZJFL, fee->second);
            } else {
                set(h, c, kZJFL, rate.zjfl);
            }
            set(h, c, kXCFL, rate.xcfl);
            set(h, c, kJJFL, rate.jjfl);
            // The line numbers, 1 to m in resource order, while on page 1
            // (written with the first sub-item: the others would write the same).
            for (std::size_t i = 0; i < itemLines.size(); ++i) {
                const SheetLine& line = itemLines[i];
                if (p == 1 && c == 1) writePosition.Run(static_cast<std::int32_t>(i + 1), fid, item.wbs, line.rcjCode);
                const auto used = consumption.constFind(sub.deid * 65536 + (line.rcjCode & 0xFFFF));
                if (used == consumption.constEnd()) continue;
                std::vector<Variant>& l = lineRow(p, line.rcjCode);
                l[4 + (c - 1) * 3] = used->tzdeValue;
                l[5 + (c - 1) * 3] = used->slValue;
                l[6 + (c - 1) * 3] = used->jeValue;
            }
            if (++c > columns) {
                c = 1;
                ++p;
            }
        }
        // The total in column N of the last page: the item's fee chain and
        // every line's quantity and amount.
        std::vector<Variant>& h = head(p);
        set(h, columns, kUnitN, Variant(QStringLiteral("合  计")));
        for (int i = 0; i < kChainFields; ++i) set(h, columns, kChainTarget[i], item.chain[i]);
        set(h, columns, kJADJ, SheetUnitPrice(item.chain[kcJAValue], item.header[kSheetQuantity]));
        for (const SheetLine& line : itemLines) {
            std::vector<Variant>& l = lineRow(p, line.rcjCode);
            l[5 + (columns - 1) * 3] = line.slValue;
            l[6 + (columns - 1) * 3] = line.jeValue;
        }
        for (const auto& [page, row] : heads) {
            for (int i = 0; i < headSize; ++i) writeHead.Bind(i + 1, row[i]);
            writeHead.Run();
        }
        for (const auto& [page, rows] : lineRows) {
            for (const auto& [code, row] : rows) {
                for (int i = 0; i < lineSize; ++i) writeLine.Bind(i + 1, row[i]);
                writeLine.Run();
            }
        }
    }
    build.Commit();
}

// Table 05 of the file, whole (its earlier rows go first), in one transaction.
void GYBB05_Make(clsFile_XX& file) {
    vb::SetStatusText(QStringLiteral("设备、工具、器具购置费计算表"));
    clsDB_Tarvo& data = *basMain::gclsDB_Tarvo;
    dao::Transaction build(*data.Database());
    file.Changes_Mark(clsFile_XX::Change::Reports);
    data.DeleteFrom(QStringLiteral("GYBB05"), file.FID());
    reporttables::GY05_Insert(data, file.FID());
    build.Commit();
}

// Table 06 of the file, whole, in one transaction.
void GYBB06_Make(clsFile_XX& file) {
    vb::SetStatusText(QStringLiteral("工程建设其他费用及回收金额计算表"));
    clsDB_Tarvo& data = *basMain::gclsDB_Tarvo;
    dao::Transaction build(*data.Database());
    file.Changes_Mark(clsFile_XX::Change::Reports);
    data.DeleteFrom(QStringLiteral("GYBB06"), file.FID());
    reporttables::GY06_Insert(data, file.FID());
    build.Commit();
}

}  // namespace reporttables
