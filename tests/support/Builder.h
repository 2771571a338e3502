#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "support/Query.h"

namespace dao {
class Database;
}

namespace testsupport {

// Adds the rows of a case to a system database in compact literals: projects,
// registered files, their links and property rows, items with their tree columns
// derived from the code, quota lines, consumption rows, quantity-times-price rows
// and formula rows. Text given as a null QString is stored as Null, an empty
// QString("") as an empty text.
//
//   testsupport::Builder b(db);
//   const auto pid = b.Project(0, "测试项目");
//   const auto fid = b.File(1, "一标段", "ADMIN");
//   b.Link(pid, fid, 1);
//   b.Item(fid, "101", 250.5);           // Parent "1", Class 2, intMe 1
//   const auto deid = b.QuotaLine(fid, "101", 1);
//   b.Consumption(fid, deid, 1, 2.5);
class Builder {
public:
    explicit Builder(dao::Database& db) : db_(db), q_(db) {}
    explicit Builder(const std::shared_ptr<dao::Database>& db) : Builder(*db) {}

    // A project of the kind; returns its PID.
    std::int32_t Project(int pType, const QString& name = QStringLiteral("p"), const QString& fileNo = QString(),
                         const QString& user = QString());
    // A registered file of the kind; fid 0 takes the next free number. Returns the FID.
    std::int32_t File(int fType, const QString& name, const QString& user = QString(), std::int32_t fid = 0);
    // A file of a project.
    void Link(std::int32_t pid, std::int32_t fid, int fType);
    // One property row (Row, PValue) of a file, replacing the row's old value.
    void Property(std::int32_t fid, int row, double value);
    // The property rows of a file from its template table, as a new file gets them.
    void TemplateProperties(std::int32_t fid, int tableNo);

    // An item of a cost file with its tree columns derived from the code: Parent
    // ("10102" -> "101"), Class (the level, 1 for "1") and intMe/strMe (its own
    // number, 2 for "10102"); Name is "n" followed by the code when none is given.
    void Item(std::int32_t fid, const QString& wbs, double je = 0, const QString& name = QString());
    // A quota line of an item (type 1, labour 1, material 2, machine 3, building
    // and installation 4); returns its DEID.
    std::int32_t QuotaLine(std::int32_t fid, const QString& wbs, int deCount, int deCode = 1001001, int fidDE = 1);
    // A consumption row of a quota line: the resource's quota consumption (DEValue)
    // and, when given, the adjusted one (TZValue; Null otherwise).
    void Consumption(std::int32_t fid, std::int32_t deid, int rcjCode, double deValue,
                     const platform::Variant& tzValue = platform::Variant::Null(), double slValue = 0,
                     double jeValue = 0);
    // A quantity-times-price row of an item (its amount 0 until computed).
    void QuantityPrice(std::int32_t fid, const QString& wbs, int itemCount, double sl, double dj);
    // A formula row of an item; returns its ItemID.
    std::int32_t Formula(std::int32_t fid, const QString& wbs, int itemCount, const QString& formula, double je = 0,
                         const QString& name = QString());

    void Exec(const QString& sql);
    const Query& query() const { return q_; }

private:
    dao::Database& db_;
    Query q_;
};

// A text for SQL: Null for a null QString, otherwise the quoted text.
QString SqlText(const QString& text);

}  // namespace testsupport
