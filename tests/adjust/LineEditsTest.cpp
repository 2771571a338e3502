// The quota adjustment dialog's edits of one quota line: resources added and
// replaced, the line's fields and marks, a mix kept, a replacement taken back
// and an own price (the item's unit-price file is the dialog's test's). Each case runs one edit
// on the standard line and compares the rows it touches with what they were;
// a refused edit leaves them as they were.

#include <functional>
#include <vector>

#include "AdjustFixture.h"
#include "adjust/LineEdits.h"
#include "adjust/clsFile_XX_TZ.h"
#include "platform/Errors.h"

namespace {

using adjusttest::AdjustTest;

class LineEdits : public AdjustTest {};

// An empty list stands for "unchanged", so a case names only the rows its edit should alter. It
// follows that a case cannot expect a table to end up empty through these lists; such a check
// belongs in the edit itself.
struct LineCase {
    const char* name;
    std::function<void(clsFile_XX&, std::int32_t deid)> edit;
    // "RCJCode|DEValue|TZValue" of the line's rows, its replacement records
    // "DERCJCode|TZRCJCode", "TZText|CodeText|FZDECode|Station" of the line,
    // and the item's own prices; empty: as before.
    QStringList values{}, replaced{}, line{}, own{};
};

// The edits are lambdas in a table, and one loop runs them all, each on a fresh standard line.
// Checks that the four row lists cannot express, such as return values or the mix table, are made
// inside the lambda.
TEST_F(LineEdits, EachEditWritesTheRowsOfItsLineAndNoOther) {
    Project(0);
    // Reads the four row lists of a line in the order of the LineCase members values, replaced,
    // line and own. It is called before and after the edit, and the loop pairs the lists by index,
    // so the order must stay the same in both places.
    const auto before = [this](std::int32_t deid) {
        return std::vector<QStringList>{
            Rows(QStringLiteral("SELECT RCJCode, DEValue, IFNULL(TZValue, 'NULL') FROM [Value] WHERE DEID = %1 ORDER "
                                "BY RCJCode")
                     .arg(deid)),
            Rows(QStringLiteral("SELECT DERCJCode, TZRCJCode FROM TZRCJ WHERE DEID = %1 ORDER BY DERCJCode").arg(deid)),
            Rows(QStringLiteral("SELECT IFNULL(TZText, 'NULL'), CodeText, IFNULL(FZDECode, 'NULL'), IFNULL(Station, "
                                "'NULL') FROM SubList WHERE DEID = %1")
                     .arg(deid)),
            Rows(QStringLiteral("SELECT RCJCode FROM TZDJ WHERE FID = %1 ORDER BY RCJCode").arg(fid)),
        };
    };
    // The line as the dialog holds it: the current row of a dynaset of the item's lines.
    std::shared_ptr<dao::Recordset> lines;
    // The recordset is kept in the variable outside the lambda so that the returned reference
    // stays valid. Each call replaces it, which ends the reference from the call before.
    const auto lineOf = [&](clsFile_XX&, std::int32_t deid) -> dao::Recordset& {
        lines = sys.db->Database()->OpenRecordset(QStringLiteral("SELECT * FROM SubList WHERE DEID = %1").arg(deid),
                                                  dao::dbOpenDynaset);
        return *lines;
    };
    const std::vector<LineCase> cases = {
        {"resources added to the line are its rows, those it consumes passed over",
         [](clsFile_XX& file, std::int32_t) { adjust::TZ_RCJAdd(file, {101, 7, 8}); },
         {"1|2|NULL", "7|0|NULL", "8|0|NULL", "101|3|NULL", "242|1|NULL", "285|0.5|NULL", "321|1.5|NULL",
          "450|0.4|NULL", "562|0.2|NULL", "565|0.3|NULL", "999|0|NULL"}},
        {"a resource replaced by one the line consumes adds its consumption there",
         [](clsFile_XX& file, std::int32_t) { adjust::TZ_RCJReplace(file, 242, 101, nullptr); },
         {"1|2|NULL", "101|3|4", "242|1|0", "285|0.5|NULL", "321|1.5|NULL", "450|0.4|NULL", "562|0.2|NULL",
          "565|0.3|NULL", "999|0|NULL"}},
        {"a resource replaced by a new one takes its code and records the replacement",
         [this](clsFile_XX& file, std::int32_t deid) {
             // The records of the line are loaded first, because a replacement by a new code is
             // noted in them as 242|243. The merge into 101 above passes nullptr and leaves no
             // record: there 242 keeps its row with a TZValue of 0, and 101 gets 3 + 1 = 4.
             auto records = sys.db->TZRCJ_Load(deid);
             adjust::TZ_RCJReplace(file, 242, 243, records.get());
         },
         {"1|2|NULL", "101|3|NULL", "243|1|NULL", "285|0.5|NULL", "321|1.5|NULL", "450|0.4|NULL", "562|0.2|NULL",
          "565|0.3|NULL", "999|0|NULL"},
         {"242|243"}},
        {"a resource replaced by itself writes nothing",
         [](clsFile_XX& file, std::int32_t) { adjust::TZ_RCJReplace(file, 242, 242, nullptr); }},
        {"a replacement taken back gives the row its code again and drops the record",
         [this](clsFile_XX& file, std::int32_t deid) {
             auto records = sys.db->TZRCJ_Load(deid);
             adjust::TZ_RCJReplace(file, 242, 243, records.get());
             // The replacement has just added a record; the recordset is read again so that it
             // stands on that record when it is taken back. The case lists no rows, so everything
             // must be as before the replacement.
             records->Requery();
             adjust::RCJ_Restore(&file, deid, *records);
         }},
        {"the line's fields are stored; a field the line lacks is passed over and told",
         [&](clsFile_XX& file, std::int32_t deid) {
             // The unknown column stands between two known ones, to show that the fields after it
             // are still stored. The returned list names what was passed over.
             const QStringList lost = adjust::Line_Store(
                 lineOf(file, deid), {{QStringLiteral("FZDECode"), platform::Variant(1001002.0)},
                                      {QStringLiteral("NoSuchColumn"), platform::Variant(1)},
                                      {QStringLiteral("Station"), platform::Variant(1)}});
             EXPECT_EQ(lost.size(), 1);
         },
         {},
         {},
         {"NULL|1-1-1|1001002|1"}},
        {"the marks are stored, the text cut to 255 characters",
         [&](clsFile_XX& file, std::int32_t deid) {
             adjust::Line_SetMarks(lineOf(file, deid), QString(300, QLatin1Char('x')), QStringLiteral("1-1-1换"));
         },
         {},
         {},
         {QString(255, QLatin1Char('x')) + QStringLiteral("|1-1-1换|NULL|0")}},
        {"a mix without a typed replacement keeps the quota's mix; a typed one is left as it is",
         [this](clsFile_XX&, std::int32_t deid) {
             Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, TZPBCode, TZPBName) VALUES "
                                 "(%1, %2, 4116001, '砂浆', NULL, '旧'), (%1, %2, 4116002, '混凝土', 4116003, '换')")
                      .arg(fid)
                      .arg(deid));
             // Ordered by code, the mix without a replacement comes first and the one with a typed
             // replacement second.
             auto mixes = sys.db->Database()->OpenRecordset(
                 QStringLiteral("SELECT * FROM TZPB_SJ WHERE DEID = %1 ORDER BY DEPBCode").arg(deid), dao::dbOpenDynaset);
             // True means that the row was changed: it gets its own code 4116001 as replacement,
             // and the old name is emptied.
             EXPECT_TRUE(adjust::Mix_KeepQuota(*mixes));
             mixes->MoveNext();
             EXPECT_FALSE(adjust::Mix_KeepQuota(*mixes));
             EXPECT_EQ(Rows(QStringLiteral("SELECT DEPBCode, TZPBCode, TZPBName FROM TZPB_SJ WHERE DEID = %1 ORDER BY "
                                           "DEPBCode")
                                .arg(deid)),
                       QStringList({"4116001|4116001|", "4116002|4116003|换"}));
         }},
        {"an own price added to the item, the same code again refused",
         [&](clsFile_XX& file, std::int32_t deid) {
             auto own = sys.db->TZDJ_Load(fid, QStringLiteral("1.1"));
             EXPECT_TRUE(adjust::TZDJ_Add(*own, lineOf(file, deid), 101));
             // The refusal is told by False, and the count below shows that no second row was
             // added.
             EXPECT_FALSE(adjust::TZDJ_Add(*own, lineOf(file, deid), 101));
             EXPECT_EQ(own->RecordCount(), 1);
         },
         {},
         {},
         {},
         {"101"}},
    };
    // One open file serves all the cases, so what a case leaves behind has to be cleared from the
    // tables.
    auto file = Open();
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"SubList", "[Value]", "TZRCJ", "TZDJ", "TZPB_SJ"})
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const std::int32_t deid = Line();
        // Edits such as TZ_RCJAdd and TZ_RCJReplace take no line number; they work on the line set
        // here.
        file->SetDEID(deid);
        const std::vector<QStringList> was = before(deid);
        c.edit(*file, deid);
        const std::vector<QStringList> now = before(deid);
        const QStringList* expected[] = {&c.values, &c.replaced, &c.line, &c.own};
        // A failure prints the index of the list: 0 for values, 1 for replacements, 2 for the line
        // and 3 for own prices.
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], expected[i]->isEmpty() ? was[i] : *expected[i]) << "rows " << i;
    }
}

}  // namespace
