#pragma once

#include <QString>
#include <cstdint>

enum class FType : std::int16_t;  // database/Kinds.h

namespace reporttemplates {

// The amount heading of table 01 for a project kind, title style and file kind,
// as the printed table heads it ("预算金额（元）" in a budget, "决算金额（元）" and
// "结算金额（元）" by the title style, "概算金额（元）" in a design estimate,
// "估算金额（元）" in the estimate forms), so that the screen heads it alike.
QString AmountHeading01(std::int16_t PType, std::int16_t chkJSTitle, FType type);

}  // namespace reporttemplates
