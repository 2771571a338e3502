#pragma once

// A computed bid section for the tests of the bill designers (core and PDF).

#include <QString>

#include "compute/ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/DesignerGroups.h"
#include "support/ScriptedMsgBox.h"

namespace billsampletest {

// The standard small file as a route bid section of a budget project, summed
// as section 1 of the project, computed: the analysed items 1.1.1 (quantity 2)
// and 1.2 (quantity 4), the provisional sum 1.3, the items 1.4.1, 1.4.2 (a page
// break) and 1.4.3 (apportioned), and one day-work row under each of 15.1, 15.2
// and 15.3. Afterwards the user unmarks machine 405 of 1.1.1 and material 101
// of 1.2 as key resources; the catalogue flags 101 and 405 as key resources.
class BillSampleFile : public computetest::ComputTest {
protected:
    void SetUp() override {
        ComputTest::SetUp();
        reporttemplates::RegisterBillDesigners();
        basMain::intKeyMode = 0;
        basMain::sngCLRate = 3;
        basMain::sngJXRate = 1;
        basMain::intKey999 = 1;
        auto file = StandardFile(0, 12, [&](testsupport::ComputProject& p) {
            p.Items(fid, {"1.3", "1.4", "1.4.1", "1.4.2", "1.4.3", "15", "15.1", "15.2", "15.3"});
            Set("WBS IN ('1.1.1', '1.2')", "isAnalyse = 1");
            Set("WBS = '1.1.1'", "SLValue1 = 2");
            Set("WBS = '1.2'", "SLValue1 = 4");
            Set("WBS = '1.3'", "isTemp = 1");
            Set("WBS IN ('15.1', '15.2', '15.3')", "isLM_SLDJ = 1");
            Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, Unit, SLValue, DJValue, JEValue) "
                                "VALUES (%1, '15.1', 1, '普工', '工日', 10, 60, 600), (%1, '15.2', 1, '水泥', 't', 2, "
                                "300, 600), (%1, '15.3', 1, '装载机', '台班', 3, 500, 1500)")
                     .arg(fid));
            p.Set(fid, QStringLiteral("汇总序号"), 1);
        });
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        basMain::gclsProject->mFiles_XX().Sum();
        Set("WBS = '1.4.2'", "PageBreak = 1");
        Set("WBS = '1.4.3'", "Shared = 1");
        Exec(QStringLiteral("UPDATE BD04_4 SET isKey = 0 WHERE FID = %1 AND ((WBS = '1.1.1' AND RCJCode = 405) OR "
                            "(WBS = '1.2' AND RCJCode = 101))")
                 .arg(fid));
        Exec("UPDATE List_DEDJ SET IsKey = CASE WHEN Code IN (101, 405) THEN 1 ELSE 0 END");
    }
    void Set(const char* where, const char* set) {
        Exec(QStringLiteral("UPDATE List SET %1 WHERE FID = %2 AND %3")
                 .arg(QLatin1String(set))
                 .arg(fid)
                 .arg(QLatin1String(where)));
    }
};

}  // namespace billsampletest
