#pragma once

// A bid-section file of a budget project opened without windows, whose items
// carry sub-rows marked with their item's code (a quota line with two
// consumption rows, a quantity-times-price row, a formula row and an
// individual price), the item list without a window handed to the bill tools,
// and the rows read back as compact text.

#include <QMap>
#include <algorithm>

#include "bill/BillWindow.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemListFixture.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "support/ScriptedMsgBox.h"

namespace billtest {

class BillFixture : public itemlisttest::ItemListFixture {
protected:
    // The file of the codes (lngSort 1.. in their order, Class from the code),
    // every item below the top level with its sub-rows but those with
    // children (chapters, summary items: a row with children is their sum and
    // has no lines of its own, as the bill's rules keep it); the item list is
    // made.
    void Bill(const QStringList& codes, std::int16_t fType = 12) {
        File(fType, codes);
        for (const QString& code : codes)
            if (basPublic::WBS_Class(code) > 2 && codes.contains(basPublic::WBS_Parent(code)) &&
                !bare.contains(basPublic::WBS_Parent(code)))
                bare << basPublic::WBS_Parent(code);
        for (const QString& code : codes)
            if (basPublic::WBS_Class(code) == 2 && !bare.contains(code)) bare << code;
        testsupport::Builder& b = project->build();
        int i = 0;
        for (const QString& code : codes) {
            ++i;
            if (basPublic::WBS_Class(code) == 1 || bare.contains(code)) continue;
            const std::int32_t deid = b.QuotaLine(fid, code, 1);
            Exec(QStringLiteral("UPDATE SubList SET ItemName = %1 WHERE DEID = %2").arg(dao::Quote(code)).arg(deid));
            b.Consumption(fid, deid, 1, 1.5);
            b.Consumption(fid, deid, 102, 2.5);
            b.QuantityPrice(fid, code, 1, 2, 3);
            Exec(QStringLiteral("UPDATE SubList_SLDJ SET Name = %1 WHERE FID = %2 AND WBS = %1")
                     .arg(dao::Quote(code))
                     .arg(fid));
            b.Formula(fid, code, 1, QStringLiteral("1+1"), 0, code);
            Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (%1, %2, 1, %3)")
                     .arg(fid)
                     .arg(dao::Quote(code))
                     .arg(i));
            index_[code] = i;
        }
        Rows();
    }

    // Every row as "old>WBS|Parent|intMe|Class|lngSort" in lngSort order (old:
    // the code it had, from its name; "+" for a new row).
    QStringList Table() {
        return Q().Texts(QStringLiteral("SELECT IFNULL(SUBSTR(Name, 2), '+') || '>' || WBS || '|' || Parent || '|' || "
                                        "intMe || '|' || IFNULL(Class, '-') || '|' || IFNULL(lngSort, '-') FROM List "
                                        "WHERE FID = %1 ORDER BY lngSort, WBS")
                             .arg(fid));
    }
    // The expected table from "old new Class lngSort" per row, Parent and
    // intMe taken from the new code ("+" for the new row).
    static QStringList Expect(const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows) {
            const QStringList f = r.split(' ');
            out << f[0] + ">" + f[1] + "|" + basPublic::WBS_Parent(f[1]) + "|" +
                       QString::number(basPublic::WBS_Me(f[1])) + "|" + f[2] + "|" + f[3];
        }
        return out;
    }
    // The sub-rows that do not hang under the item they were made for, or hang
    // under no item, one text each; and those of a deleted item still there.
    QStringList Strays() {
        QStringList out;
        const QString f = QString::number(fid);
        const QString orphan = QStringLiteral(" NOT IN (SELECT WBS FROM List WHERE FID = %1)").arg(f);
        auto add = [&](const QString& table, const QString& mark) {
            out << Q().Texts(QStringLiteral("SELECT '%1 ' || t.WBS FROM %1 t INNER JOIN List l ON l.FID = t.FID AND "
                                            "l.WBS = t.WBS WHERE t.FID = %2 AND %3 <> SUBSTR(l.Name, 2)")
                                 .arg(table, f, mark));
            out << Q().Texts(QStringLiteral("SELECT '%1 orphan ' || WBS FROM %1 WHERE FID = %2 AND WBS %3")
                                 .arg(table, f, orphan));
        };
        add(QStringLiteral("SubList"), QStringLiteral("t.ItemName"));
        add(QStringLiteral("SubList_SLDJ"), QStringLiteral("t.Name"));
        add(QStringLiteral("SubList_Fml"), QStringLiteral("t.Name"));
        // An individual price carries the index of its item's code.
        for (const QString& r :
             Q().Rows(QStringLiteral("SELECT SUBSTR(l.Name, 2), t.Value FROM TZDJ t INNER JOIN List l ON l.FID = t.FID "
                                     "AND l.WBS = t.WBS WHERE t.FID = %1")
                          .arg(f))) {
            const QStringList p = r.split('|');
            if (index_.value(p[0]) != p[1].toInt()) out << "TZDJ " + r;
        }
        out << Q().Texts(QStringLiteral("SELECT 'TZDJ orphan ' || WBS FROM TZDJ WHERE FID = %1 AND WBS %2").arg(f, orphan));
        // Consumption rows of quota lines that are gone.
        out << Q().Texts(QStringLiteral("SELECT 'Value orphan ' || DEID FROM [Value] WHERE FID = %1 AND DEID NOT IN "
                                        "(SELECT DEID FROM SubList)")
                             .arg(f));
        return out;
    }
    // Sub-rows per table for the items that are left: every item below the top
    // level keeps one of each and two consumption rows.
    QString SubCounts() {
        const QString f = QString::number(fid);
        return QStringList({QString::number(Q().Count("SubList", "FID = " + f)),
                            QString::number(Q().Count("[Value]", "FID = " + f)),
                            QString::number(Q().Count("SubList_SLDJ", "FID = " + f)),
                            QString::number(Q().Count("SubList_Fml", "FID = " + f)),
                            QString::number(Q().Count("TZDJ", "FID = " + f))})
            .join(' ');
    }
    QString ItemsBelowTop() {
        QStringList names;
        for (const QString& code : bare) names << dao::Quote(QLatin1Char('n') + code);
        const int n = Q().Count("List", QStringLiteral("FID = %1 AND Parent <> '0' AND Name NOT IN (%2)")
                                            .arg(fid)
                                            .arg(names.join(QLatin1Char(','))));
        return QStringLiteral("%1 %2 %1 %1 %1").arg(n).arg(2 * n);
    }

    // The rows whose node is missing from the tree in memory or hangs under
    // another node than the one of its Parent.
    QStringList OutOfTree() {
        QStringList out;
        basPublic::RowTree& tree = rows->Tree();
        for (const QString& r : Q().Rows(QStringLiteral("SELECT WBS, Parent FROM List WHERE FID = %1").arg(fid))) {
            const QString wbs = r.section('|', 0, 0), parent = r.section('|', 1, 1);
            const QString key = tree.KeyOf(wbs);
            if (key.isEmpty() || tree.Parent(key) != (parent == QLatin1String("0") ? QString() : tree.KeyOf(parent)))
                out << wbs;
        }
        return out;
    }

    bill::BillGrid& Grid() { return rows->Grid(); }
    // The grid's current row, and the selection made of codes in this order.
    void Current(const QString& wbs) { Grid().Find(wbs); }
    void Select(const QStringList& codes) {
        for (const QString& wbs : codes) {
            auto rs = Grid().Recordset().Clone();
            Go(*rs, wbs);
            Grid().SelAdd(rs->Bookmark());
        }
    }
    QString GridCode() { return Code(Grid().Recordset()); }
    QStringList Selection() {
        QStringList out;
        auto rs = Grid().Recordset().Clone();
        for (int i = 0; i < Grid().SelCount(); ++i) {
            rs->SetBookmark(Grid().SelItem(i));
            out << Code(*rs);
        }
        return out;
    }
    // A trigger that aborts every change of List that gives a row the code.
    void FailOn(const QString& wbs) {
        sys.db->Database()->connection()->Exec(
            QStringLiteral("CREATE TRIGGER fail_on BEFORE UPDATE ON List WHEN NEW.WBS = %1 "
                           "BEGIN SELECT RAISE(ABORT, '强制失败'); END")
                .arg(dao::Quote(wbs)));
    }

    QMap<QString, int> index_;
    // The items Bill makes without sub-rows: summary items that a level
    // change may put rows under.
    QStringList bare;
};

// The bill's two worked examples.
inline const QStringList kGrid = {"1", "1.1", "1.1.1", "1.1.2", "1.1.2.1", "1.1.3", "1.2", "1.2.1", "15"};
inline const QStringList kLevels = {"1",         "1.1",     "1.1.1", "1.1.2", "1.1.2.1", "1.1.2.1.1", "1.1.2.2",
                                    "1.1.3",     "1.2",     "1.2.1", "1.2.2", "1.3",     "1.3.1"};

}  // namespace billtest
