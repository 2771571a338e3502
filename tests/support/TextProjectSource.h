#pragma once

#include <QString>

namespace testsupport {

// The text project files of one exported route file, written into folder in
// GBK: the header "LH0-" & no (project "文本项目", a budget, the file named
// fileName), part 1 "LHA-" & no with the item 1.1.10 and its one quota line
// 1001001 × 2, part 2 "LHB-" & no all zero.
void WriteTextProject(const QString& folder, const QString& no, const QString& fileName);

}  // namespace testsupport
