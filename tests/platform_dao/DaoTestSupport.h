#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/dao/Dao.h"
#include "support/TestSupport.h"

namespace daotest {

// A temporary folder with one database made from DDL statements.
class DaoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    std::shared_ptr<dao::Database> Make(const QString& name, const QStringList& statements) {
        auto db = dao::Database::CreateDatabase(Path(name));
        dao::Transaction t(*db);
        for (const QString& s : statements) db->Execute(s);
        t.Commit();
        return db;
    }

    // The error number a call raises (0 when it raises none).
    static int ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const dao::DbError& e) {
            return e.Number();
        }
        return 0;
    }

    QTemporaryDir dir_;
};

// Reads one field of every row, in the recordset's order, as text.
inline QStringList Column(dao::Recordset& rs, const QString& field) {
    QStringList out;
    if (rs.IsEOF() && rs.IsBOF()) return out;
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        out << rs.Fields(field).Value().ToString();
        rs.MoveNext();
    }
    return out;
}

inline QStringList Strings(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* s : items) out << QString::fromUtf8(s);
    return out;
}

}  // namespace daotest
