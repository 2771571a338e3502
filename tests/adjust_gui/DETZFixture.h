#pragma once

// The quota adjustment dialog over a small project: a cost file with one item
// and a budget line of the tiny budget library (quota 1010001 挖松土, display
// number 1～10～1 in a budget project) whose consumption rows are labour 1,
// material 101 and machine 1401; two unit-price files; the library holds
// three auxiliary quotas (names with "增") and two mortar mixes. The dialog is
// shown without its modal loop and activated as its protocol says.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "adjust_gui/frmDETZ.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "support/ComputProject.h"
#include "unitprice_gui/frmAddRCJ.h"

namespace detztest {

inline const char* const kMoreRows[] = {
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010003, '人工挖运每增运10m', '1000m3', 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010007, '增运20m', '1000m3', 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1020002, '推土机每增运10m', '1000m3', 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (4116003, 'M7.5水泥砂浆', 'm3', 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (4116004, 'M10水泥砂浆', 'm3', 0)",
};

class DETZFixture : public quotatest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        savedPicker = frmAddRCJ::Runner();
    }
    void TearDown() override {
        frmAddRCJ::Runner() = savedPicker;
        if (frmDETZ::Exists()) delete &frmDETZ::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        file.reset();
        project.reset();
        LibraryFixture::TearDown();
    }

    // A project of kind pType with the cost file, its item "1" and one line of
    // library kind deType; the line becomes the current row of rsSubList.
    void Make(int pType = 0, int deType = 1) {
        QStringList more;
        for (const char* r : kMoreRows) more << QString::fromUtf8(r);
        more << moreRows;
        BudgetLibrary(1, QStringLiteral("预算定额"), more);
        project = std::make_unique<testsupport::ComputProject>(s.db, static_cast<std::int16_t>(pType));
        dj1 = project->UnitPriceFile(QStringLiteral("单价甲"));
        dj2 = project->UnitPriceFile(QStringLiteral("单价乙"));
        fid = project->CostFile(10, dj1, 0);
        project->Items(fid, {"1"});
        project->Dictionary({{1, 3}, {101, 1.25}, {102, 2}, {1401, 500}});
        deid = project->Line(fid, QStringLiteral("1"), 2, {{1, 0.5}, {101, 2}, {1401, 0.1}}, 1, deType);
        Exec(QStringLiteral("UPDATE SubList SET DECode = 1010001, FID_DE = 1, SubItemName = '挖松土', RGValue = 0 "
                            "WHERE DEID = %1")
                 .arg(deid));
        basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
        file = project->Open(fid);
        file->SetWBS(QStringLiteral("1"));
        basMain::intDESelectTo = 3;
    }
    void Exec(const QString& sql) { Sys().Execute(sql); }
    platform::Variant Scalar(const QString& sql) { return SysQuery().Scalar(sql); }
    platform::Variant LineValue(const char* column) {
        return Scalar(QStringLiteral("SELECT %1 FROM SubList WHERE DEID = %2").arg(QLatin1String(column)).arg(deid));
    }
    // Shows the dialog and runs its activation.
    frmDETZ& Open() {
        frmDETZ& d = frmDETZ::Instance();
        d.show();
        d.Form_Activate();
        return d;
    }
    frmDETZ& D() { return frmDETZ::Instance(); }
    // Leaves the current page for page.
    void Go(int page) { D().sstabDETZ->SetTab(page); }
    QStringList Boxes() {
        QStringList texts;
        for (grid::TextBox* b : D().tbFZ) texts << b->Text();
        return texts;
    }
    std::vector<int> ShownPages() {
        std::vector<int> pages;
        for (int i = 0; i < D().sstabDETZ->count(); ++i)
            if (D().sstabDETZ->TabVisible(i)) pages.push_back(i);
        return pages;
    }

    // Further rows of the library that Make builds.
    QStringList moreRows;
    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t dj1 = 0, dj2 = 0, fid = 0, deid = 0;
    std::function<void(frmAddRCJ&)> savedPicker;
};

}  // namespace detztest
