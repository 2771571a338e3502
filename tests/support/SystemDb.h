#pragma once

#include <QTemporaryDir>
#include <memory>

#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "support/TestSupport.h"

class clsFile_XX;

namespace testsupport {

// A temporary program folder with a fresh system database, opened by a data-access object. The fresh set (the
// system database from the source tree's data folder, the four library templates and the five shipped libraries,
// as the first start makes them) is made once per test program; each SystemDb copies its files, so tests never
// share a database. The sample project (PID 1 and its files 108 to 110) is left out unless asked for, so that a
// test's own projects and files are the only ones of their kind.
class SystemDb {
public:
    enum Contents {
        kSystemOnly,        // "TARVO.MDB" without the sample project
        kWithLibraries,     // also "定额模板.DE1/.DE3/.DE5/.DE7" and the folder "定额标准"
        kWithSampleProject  // the libraries and a system database with the sample project, as a first start makes it
    };
    explicit SystemDb(Contents contents = kSystemOnly);
    ~SystemDb() { db->Close(); }
    const QString& Path() const { return path_; }
    QString Folder() const { return dir_.path(); }

    std::shared_ptr<clsDB_Tarvo> db;

private:
    QTemporaryDir dir_;
    QString path_;
};

// The folder of the fresh set of this test program, made on first use: with the sample project as the first start
// makes it, or without it.
const QString& FreshProgramFolder(bool withSampleProject = true);

// The sample project's unit-price, fee-rate and route files.
constexpr std::int32_t kSampleUnitPriceFID = 108, kSampleFeeRateFID = 109, kSampleRouteFID = 110;

// Opens the sample project (PID 1, a budget project) of a kWithSampleProject database as the project manager
// opens it, without windows: the program settings of the computation at their defaults, the project object, the
// project row current and opened, the quota libraries it links, its unit-price and fee-rate files, and its route
// file with its item list loaded. Returns the route file, or nullptr when any step finds nothing.
std::shared_ptr<clsFile_XX> OpenSampleProject(clsDB_Tarvo& db);

// The system database as a version before the store's guards left it (see
// Schema::GuardStatements): a test of what reads a number stored outside its
// field (a file written before the guards, kept as it was by the upgrade)
// stores that number with the guards dropped.
void DropStoreGuards(clsDB_Tarvo& db);

// The file of the shipped text that holds the sample project.
inline const char* kSampleProjectFile = "60_sample_project.sql";

}  // namespace testsupport
