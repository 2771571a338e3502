#pragma once

#include <QString>
#include <memory>

#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"

// The report factory: the one place that creates the printed report of a
// report key, for the print preview and the batch print.
namespace basPublic {

// The designer that prints a key on a paper (the current printer's paper size
// code) with the option "标表4-5、4-6采用江西格式" (chkJX, 1 ticked), as the key's
// row of the report catalogue names it (ReportCatalog::Print); empty when the
// key has no printed report. Keys compare letter case included. For example
// GY03 gives rptA4GY03 on code 9 (A4) and rptGY03 on any other paper; BD04_5
// rptBD04_5_jx with chkJX 1 else rptBD04_5; BD03_3 rptBD03_1, JY05 rptA4JY05
// and GY01_2 rptGY01_2 on any paper. "gy03", "KX03" and "" give none.
QString Report_DesignerName(const QString& key, int paperSize, int chkJX);

// A new printed report of the key, or nullptr:
//  1. commits the report window's pending grid edit (through ReportGetHook);
//  2. without a current printer: "打印机未选定！" (OK, the application's title),
//     nullptr;
//  3. the designer by Report_DesignerName (the current printer's paper,
//     basMain::intJX); a key without one, or whose designer is not registered,
//     gives nullptr without a message;
//  4. for "GY01_2" refills the comparison table GYBB01_2 from the context's
//     compared file (empty without one), so that the name printed and the
//     amounts are those of one file; creates the designer with its context
//     (errors reach the caller);
//  5. every table: location the open system database's path, logon an empty
//     user and the password line feed & the system password;
//  6.-11. each on its own (a failing step is skipped): the current printer
//     turned to the report's orientation; the report directed to the current
//     printer; the report's orientation and paper those of the printer; the
//     margins lngTopTwips, lngBottomTwips, lngRightTwips, lngLeftTwips; a
//     portrait report's left margin widened by half a centimetre, rounded
//     half to even (567 gives 850, 1134 gives 1418; landscape keeps 567).
std::unique_ptr<report::Report> Report_Get(const QString& key);

// Registers the program's designers (reporttemplates::ReportDesigners_Register)
// the first time it is called; Report_Get calls it before anything else.
void Report_Designers();

// The context of a designer of the key: the open project, its selected cost
// file and that file's unit-price file ("预算单价文件"), and the toolbar values
// through ReportGetHook (0 and empty without it). For "GY01_2" also the
// compared file: the navigator's entry while the navigator holds that list,
// otherwise the first other cost file of the selected file's kind in the
// project's order, as the navigator fills its list; none without one.
report::DesignerContext Report_Context(const QString& key);

}  // namespace basPublic

// What the factory asks above its floor: the report window's grid and the main
// window's toolbar. The GUI installs it at start-up.
class ReportGetHook {
public:
    virtual ~ReportGetHook() = default;
    static void Install(ReportGetHook* hook);
    static ReportGetHook* Get();

    // Commits the pending edit of the report window's bound grid; nothing while
    // the window does not exist.
    virtual void CommitReportGrid() = 0;
    // The value of "显示定额" (0 clear) and the navigator's text.
    virtual int chkDEShow() = 0;
    virtual QString NavigatorText() = 0;
    // The compared file the navigator holds while it shows the list of the
    // comparison ("GY01_2"): its number and text; false otherwise.
    virtual bool NavigatorCompareFile(std::int32_t& fid, QString& name) {
        (void)fid;
        (void)name;
        return false;
    }
};

// A step of the factory's alignment (6 to 11) made to fail, for tests; 0 none.
namespace ReportFactoryFaults {
void FailStep(int step);
}
