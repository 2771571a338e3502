#pragma once

// A version-5 project database for the import's tests, in SQLite form with
// the version-5 column layout: the item key (FileType, FileNo, FDFileType,
// FDFileNo, BNo, XNo, MNo, JNo) first in the per-item tables; No1Comput = item
// key, DEID, then the columns copied by name; No1RCJ = item key, DEID, RCJCode,
// then Value and the copied columns; GYBB04 = FileNo first. Rows are added by
// column name:
//
//   testsupport::Tarvo5Source src(dir.filePath("P.MDB"));
//   src.Add("FileMng", {{"FileType", 0}, {"FileNo", "1"}, {"Name", "国道"}});
//   src.Close();

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/Variant.h"

namespace dao {
class Database;
}

namespace testsupport {

class Tarvo5Source {
public:
    // Creates the database at path with every table the import reads.
    explicit Tarvo5Source(const QString& path);
    ~Tarvo5Source();
    // One row of a table, the columns by name (the others Null).
    void Add(const char* table, std::initializer_list<std::pair<const char*, platform::Variant>> values);
    // Runs a statement (a table of another layout, a dropped table).
    void Exec(const QString& sql);
    void Close();
    const QString& Path() const { return path_; }

    // Shorthands of the common rows.
    void Project(int fileType, const QString& fileNo, const platform::Variant& name);
    // A file of project (0, "11"): FDFileType, FDFileNo, Name, then JGXS, OptJG0, OptYB0.
    void File(int fdFileType, const QString& fdFileNo, const platform::Variant& name, double jgxs = 0, int optJG0 = 0,
              bool optYB0 = false, int fileType = 0, const QString& fileNo = QStringLiteral("11"));
    // An item of file (fdFileType, fdFileNo) of project (0, "11").
    void Item(int fdFileType, const QString& fdFileNo, int b, int x, int m, int j, const QString& name,
              int typeComput = 0, const QString& code = QString(), double sl1 = 0, double je = 0,
              const platform::Variant& data1 = platform::Variant::Null(), int fileType = 0,
              const QString& fileNo = QStringLiteral("11"));
    // A parameter row of file (fdFileType, fdFileNo) of project (0, "11").
    void Param(int fdFileType, const QString& fdFileNo, int rowNo, double value, int fileType = 0,
               const QString& fileNo = QStringLiteral("11"));

private:
    QString path_;
    std::shared_ptr<dao::Database> db_;
};

}  // namespace testsupport
