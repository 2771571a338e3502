#pragma once

#include <QString>

namespace vb {

// True when s (already trimmed) is an optional sign, ASCII digits with at most
// one "." and at least one digit: "-12.5" and "3." are, "1e3", "１２" and "."
// are not. The text the number conversions and the field-range check take.
bool IsPlainNumber(const QString& s);

}  // namespace vb
