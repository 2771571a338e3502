#pragma once

// The report work tables of a computed cost file: the standard small route file
// of the computation's tests (tests/compute/ComputFixture.h) computed once, and
// a reader that lists a recordset's rows as texts.

#include <QStringList>

#include "compute/ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"

namespace reporttablestest {

// Every row of rs from its first on, the fields joined by "|", Null as "NULL".
inline QStringList RowsOf(dao::Recordset& rs, const QStringList& fields) {
    QStringList rows;
    if (rs.IsEOF() && rs.IsBOF()) return rows;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        QStringList cells;
        for (const QString& f : fields) {
            const platform::Variant v = rs.Fields(f).Value();
            cells << (v.IsNull() ? QStringLiteral("NULL") : v.ToString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The names of a recordset's fields in order.
inline QStringList FieldNames(dao::Recordset& rs) {
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i) names << rs.Fields(i).Name();
    return names;
}

class WorkTablesTest : public computetest::ComputTest {
protected:
    // The standard file (kind 10) in a project of the kind, with more items
    // after the standard ones (no lines), computed; sets dj, fl, fid.
    std::shared_ptr<clsFile_XX> Computed(std::int16_t kind, const QStringList& more = {}, std::int16_t fType = 10) {
        auto file = StandardFile(kind, fType, [&](testsupport::ComputProject& p) {
            if (kind == 2) Exec("UPDATE SubList SET DEType = 3");
            p.Items(fid, more);
        });
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        return file;
    }
    clsDB_Tarvo& Db() { return *sys.db; }
};

}  // namespace reporttablestest
