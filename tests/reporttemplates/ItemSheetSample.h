#pragma once

// The sample project of the designers' tests (tests/support/DesignerFixture.h)
// with what the item-sheet and unit-price table designers print: the route
// file 110 computed with its item sheets built for A3, its unit-price file 108
// computed, and tables 09, 10 and 12 of that file given a few rows (the sample
// file produces no materials of its own). The core tests and the PDF tests
// share it.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportLayout.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "reporttables/clsFile_XX_GY.h"
#include "support/DesignerFixture.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/clsFile_DJ.h"

namespace reporttemplatestest {

class ItemSheetSample : public testsupport::DesignerFixture {
protected:
    std::shared_ptr<clsFile_DJ> UnitPriceFile() {
        return basMain::gclsProject->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, testsupport::kSampleUnitPriceFID));
    }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
};

// Every designer prints the computed sample: the route file computed with its
// sheets built for A3, its unit-price file's prices computed, and tables 09,
// 10 and 12 of the unit-price file given a few rows (the sample file produces
// no materials of its own), with rows under the route file's own number, which must never print.
class ItemSheetPrint : public ItemSheetSample {
protected:
    void SetUp() override {
        ItemSheetSample::SetUp();
        Compute();
        {
            // The sheets for A3; the sample's one quota line of fee class 0 ("不计综合费") brings no message.
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            basMain::PaperSize = 1;
            reporttables::GYBB08_Make(*file);
        }
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            UnitPriceFile()->DJComput();
        }
        for (const std::int32_t fid : {testsupport::kSampleUnitPriceFID, testsupport::kSampleRouteFID}) {
            const QString f = QString::number(fid);
            Exec(
                QStringLiteral("INSERT INTO GYBB09 (FID, Code, [Where], GYValue, YFValue, YJYF, SHRate, SHValue, "
                               "BGRate, BGValue, Value, RNum, ToolName) VALUES (%1, 31, '水泥厂', 300, 12.5, 312.5, 1, "
                               "3.13, 2.5, 7.89, 323.52, 1, '汽车'), (%1, 51, '砂场', 20, 5, 25, 1, 0.25, 2.5, 0.63, "
                               "25.88, 2, '汽车')")
                    .arg(f));
            for (int page = 1; page <= 2; ++page) {
                Exec(QStringLiteral("INSERT INTO GYBB10H (FID, PageNo, Title1, Title2) VALUES (%1, %2, '人工%2', "
                                    "'炸药%2')")
                         .arg(f)
                         .arg(page));
                Exec(QStringLiteral("INSERT INTO GYBB10 (FID, Code, [Where], PageNo, Name, Unit, DE1, JE1, DE2, JE2) "
                                    "VALUES (%1, 101, '一号料场', %2, '片石', 'm3', 0.5, 53.14, 0.1, 1.2)")
                         .arg(f)
                         .arg(page));
                Exec(QStringLiteral("INSERT INTO GYBB12H (FID, PageNo, Title1) VALUES (%1, %2, '机械工%2')")
                         .arg(f)
                         .arg(page));
                Exec(QStringLiteral("INSERT INTO GYBB12 (FID, Code, PageNo, Name, Unit, DE1) VALUES (%1, 101, %2, "
                                    "'片石', 'm3', 0.25)")
                         .arg(f)
                         .arg(page));
            }
        }
    }
    void TearDown() override {
        basMain::PaperSize = 0;
        ItemSheetSample::TearDown();
    }

    static QStringList PageTexts(const report::ReportOutput& out, int page) {
        return out.pages[static_cast<size_t>(page)].Texts();
    }
    static bool Has(const QStringList& texts, const QString& text) { return texts.contains(text); }
};

}  // namespace reporttemplatestest
