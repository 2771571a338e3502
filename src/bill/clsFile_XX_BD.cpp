// The bill members of a bid-section cost file that the whole-file computation
// calls: bill totals, apportioning and the unit-price analysis tables. They are
// not built yet; each reports its call so that the computation's order can be
// checked.

#include "costfile/clsFile_XX.h"

std::function<void(const QString& member)> clsFile_XX::PendingMember_Sink;

namespace {

void RecordBillMember(const char* member) {
    if (clsFile_XX::PendingMember_Sink) clsFile_XX::PendingMember_Sink(QString::fromLatin1(member));
}

}  // namespace

void clsFile_XX::Comput_BD() { RecordBillMember("Comput_BD"); }

void clsFile_XX::ShareComput() { RecordBillMember("ShareComput"); }

void clsFile_XX::BD04_4_Make() { RecordBillMember("BD04_4_Make"); }
