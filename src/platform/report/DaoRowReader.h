#pragma once

#include <memory>

#include "platform/dao/Database.h"
#include "platform/report/ReportLayout.h"

namespace report {

// Reads a report's rows through an open database connection (the system
// database), as a snapshot: rows and values as they are when the report is
// computed, after the designer's own writes.
class DaoRowReader : public RowReader {
public:
    explicit DaoRowReader(std::shared_ptr<dao::Database> db) : db_(std::move(db)) {}
    std::vector<Row> Read(const QString& sql) override;

private:
    std::shared_ptr<dao::Database> db_;
};

}  // namespace report
