// The report-table members of a cost file that the whole-file computation
// calls: the item estimate sheets (table 08) and tables 05 and 06. They are not
// built yet; each reports its call so that the computation's order can be
// checked.

#include "costfile/clsFile_XX.h"

std::function<void(const QString& member)> clsFile_XX::PendingMember_Sink;

namespace {

void RecordReportMember(const char* member) {
    if (clsFile_XX::PendingMember_Sink) clsFile_XX::PendingMember_Sink(QString::fromLatin1(member));
}

}  // namespace

void clsFile_XX::GYBB08_Make() { RecordReportMember("GYBB08_Make"); }

void clsFile_XX::GYBB05_Make() { RecordReportMember("GYBB05_Make"); }

void clsFile_XX::GYBB06_Make() { RecordReportMember("GYBB06_Make"); }
