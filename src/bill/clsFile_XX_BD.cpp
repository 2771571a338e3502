// The bill members of a bid-section cost file that the whole-file computation
// calls: bill totals, apportioning and the unit-price analysis tables. They are
// not built yet; each reports its call so that the computation's order can be
// checked.

#include "costfile/clsFile_XX.h"

std::function<void(const QString& member)> clsFile_XX::PendingMember_Sink;

namespace {

void Record(const char* member) {
    if (clsFile_XX::PendingMember_Sink) clsFile_XX::PendingMember_Sink(QString::fromLatin1(member));
}

}  // namespace

void clsFile_XX::Comput_BD() { Record("Comput_BD"); }

void clsFile_XX::ShareComput() { Record("ShareComput"); }

void clsFile_XX::BD04_4_Make() { Record("BD04_4_Make"); }
