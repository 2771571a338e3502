#pragma once

// Small fixtures over a fresh system database: a registered file, its items and
// sub-item rows from compact literals, and the rows of a query as text, in the
// names the database tests use (the rows come from testsupport::Builder, the
// reading from testsupport::Query).

#include <QStringList>
#include <memory>

#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "support/Builder.h"
#include "support/Query.h"

namespace dbtest {

// The number of the cost file whose rows a test builds (numbers above it are
// other files of the same test).
constexpr std::int32_t kFile = 500;

class CostFileRows {
public:
    explicit CostFileRows(std::shared_ptr<dao::Database> db) : db_(std::move(db)), build_(*db_), query_(*db_) {}

    // Registers a file of the given kind under a fixed number ("f" & number, user "T").
    void AddFile(std::int32_t fid, std::int16_t ftype) {
        build_.File(ftype, QStringLiteral("f%1").arg(fid), QStringLiteral("T"), fid);
    }
    // An item with its tree columns derived from the code.
    void AddItem(std::int32_t fid, const QString& wbs, double je = 0) { build_.Item(fid, wbs, je); }
    // A quota line of an item; returns its DEID.
    std::int32_t AddQuotaLine(std::int32_t fid, const QString& wbs, int deCount, int deCode = 1001001, int fidDE = 1) {
        return build_.QuotaLine(fid, wbs, deCount, deCode, fidDE);
    }
    // A quantity-times-price row.
    void AddSLDJ(std::int32_t fid, const QString& wbs, int itemCount, double sl, double dj) {
        build_.QuantityPrice(fid, wbs, itemCount, sl, dj);
    }

    // The first column of every row of a query, as text.
    QStringList Texts(const QString& sql) { return query_.Texts(sql); }
    QList<int> Ints(const QString& sql) { return query_.Ints(sql); }
    double Number(const QString& sql) { return query_.Scalar(sql).ToDouble(); }

    const std::shared_ptr<dao::Database>& db() const { return db_; }

private:
    std::shared_ptr<dao::Database> db_;
    testsupport::Builder build_;
    testsupport::Query query_;
};

// One column of every row of a recordset, as text.
using testsupport::Column;

}  // namespace dbtest
