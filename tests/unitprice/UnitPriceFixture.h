#pragma once

// The fixture of the core tests of unit-price files: a fresh system database
// registered as the program's, the unit-price row builder over it, and an open
// project (without windows) whose fee-rate collection the property sheet reads.

#include <gtest/gtest.h>

#include <memory>

#include "UnitPriceRows.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "support/GlobalsGuard.h"
#include "support/SystemDb.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

namespace unitpricetest {

class UnitPriceTest : public ::testing::Test {
protected:
    void SetUp() override { basMain::gclsDB_Tarvo = sys.db; }
    void TearDown() override {
        basMain::gclsProject.reset();
        globals.Restore();
    }

    dao::Database& Db() { return *sys.db->Database(); }
    clsDB_Tarvo& DB() { return *sys.db; }
    const testsupport::Query& Q() { return rows.Query(); }
    // A statement the layer does not run itself (CREATE TRIGGER), straight to the engine.
    void RawExec(const QString& sql) { Db().connection()->Exec(sql); }

    // The file object as the collection makes it: loaded from the registry, List_Load run.
    std::shared_ptr<clsFile_DJ> Load(std::int32_t fid) {
        auto file = unitprice::File_DJ_Load(*sys.db, fid);
        EXPECT_TRUE(file);
        if (file) file->List_Load();
        return file;
    }

    // An open budget project (no windows) whose fee-rate collection holds the
    // files given, in this order.
    clsProject& OpenProject(std::initializer_list<std::int32_t> feeRateFiles) {
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = testsupport::Builder(Db()).Project(0, QStringLiteral("项目"));
        for (std::int32_t fid : feeRateFiles)
            basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, fid));
        return *basMain::gclsProject;
    }

    testsupport::GlobalsGuard globals;  // first: restored last
    testsupport::SystemDb sys;
    UnitPriceRows rows{*sys.db->Database()};
};

}  // namespace unitpricetest
