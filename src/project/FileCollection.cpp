#include "project/FileCollection.h"

#include <cmath>

#include "platform/Variant.h"
#include "platform/vb/Conversions.h"

namespace FileCollections {

// "3" and "3.9" give 3, "0" gives 0 (no member), "-1" a position below 1.
int KeyPosition(const QString& strKey) {
    const platform::Variant key(strKey);
    if (!vb::IsNumeric(key)) return -1;
    const double value = std::trunc(vb::CDbl(key));
    if (value < 0) return 0;
    if (value > 32767) return 32767;
    return static_cast<int>(value);
}

}  // namespace FileCollections
