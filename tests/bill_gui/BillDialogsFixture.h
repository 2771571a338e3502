#pragma once

// The bill's dialogs over a small bid-section file: the bill report shown as
// the report window shows it (a dynaset of one chapter's List rows in lngSort
// order, its current row, the rows selected in its grid), recording when it
// reads the bill again on the file's notice; the main window's coefficient box as the shell host
// gives its text.

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "bill/BillSeams.h"
#include "bill/BillTotalsFixture.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/gui/ShellHost.h"

namespace billguitest {

class ReportStandIn final : public bill::BillReport {
public:
    bool ShowsBill() override { return bill; }
    std::shared_ptr<dao::Recordset> Recordset() override { return rs; }
    std::vector<QByteArray> SelectedBookmarks() override { return selected; }
    platform::Variant ChapterItemData() override { return chapter; }

    bool bill = true;  // the bill in front
    std::shared_ptr<dao::Recordset> rs;
    std::vector<QByteArray> selected;
    platform::Variant chapter;
    QStringList calls;
};

// The shell as far as the dialogs reach it: the text of tbXS.
class CoefficientHost final : public ShellHost {
public:
    QString tbXS_Text() override { return tbXS; }
    void File_Properties() override {}
    void Title_Set(const QString&) override {}
    void Status_SetSimple(bool) override {}
    void Status_SetText(const QString&) override {}
    QMenu* Menu_Popup(const QString&) override { return nullptr; }
    QWidget* ActiveForm() override { return nullptr; }
    void Child_Show(QWidget*) override {}
    int Toolbar_Height() override { return 0; }
    void cbFX_SetVisible(bool) override {}
    void chkDEShow_SetVisible(bool) override {}
    void CustomMenuEnable(bool) override {}
    bool Menu_Visible(const QString&) override { return false; }
    bool Menu_Enabled(const QString&) override { return false; }
    bool Menu_Checked(const QString&) override { return false; }
    void Menu_SetVisible(const QString&, bool) override {}
    void Menu_SetEnabled(const QString&, bool) override {}
    void Menu_SetChecked(const QString&, bool) override {}
    void Panes_Open() override {}
    bool Panes_Exist() override { return false; }
    QObject* Pane_Window(Pane) override { return nullptr; }
    void Pane_Set(Pane, QObject*) override {}
    void Window_Hide(QObject*) override {}
    void Window_Show(QObject*) override {}
    void Window_Unload(QObject*) override {}
    void Project_Close() override {}

    QString tbXS = QStringLiteral("1");
};

class BillDialogsTest : public billtest::BillTotalsTest {
protected:
    void SetUp() override {
        BillTotalsTest::SetUp();
        bill::BillReport::Install(&report);
        ShellHost_Install(&host);
    }
    void TearDown() override {
        ShellHost_Install(nullptr);
        bill::BillReport::Install(nullptr);
        QObject::disconnect(notice);
        report.rs.reset();
        BillTotalsTest::TearDown();
    }
    // The report shows the chapter (its rows in lngSort order) with the row
    // of the code current.
    void Show(const QString& chapter, const QString& current = QString()) {
        // The report window reads the bill again when the file says it changed.
        QObject::disconnect(notice);
        notice = QObject::connect(file.get(), &clsFile_XX::BillRowsChanged, [this] {
            if (!report.bill) return;
            report.calls << QStringLiteral("Requery");
            if (report.rs) report.rs->Requery();
        });
        report.rs = sys.db->Database()->OpenRecordset(
            QStringLiteral("SELECT * FROM List WHERE FID = %1 AND (WBS = '%2' OR WBS GLOB '%2.*') ORDER BY lngSort")
                .arg(fid)
                .arg(chapter));
        report.chapter = platform::Variant(
            Q().Scalar(QStringLiteral("SELECT lngSort FROM List WHERE FID = %1 AND WBS = '%2'").arg(fid).arg(chapter))
                .ToInt());
        if (!current.isEmpty()) Current(current);
    }
    void Current(const QString& wbs) { report.rs->FindFirst(QStringLiteral("WBS = '%1'").arg(wbs)); }
    // The rows of the codes selected in the report's grid, in this order.
    void Select(const QStringList& codes) {
        report.selected.clear();
        for (const QString& code : codes) {
            const auto look = report.rs->Clone();
            look->FindFirst(QStringLiteral("WBS = '%1'").arg(code));
            ASSERT_FALSE(look->NoMatch()) << code.toStdString();
            report.selected.push_back(look->Bookmark());
        }
    }

    ReportStandIn report;
    CoefficientHost host;
    QMetaObject::Connection notice;
};

}  // namespace billguitest
