#include "platform/FixedFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

int FormatRounded(double value, int minDecimals, int maxDecimals, bool grouping, char* out) {
    // The 15 significant digits and the decimal exponent of d.dddddddddddddde±x,
    // by the library's exact conversion (no locale, no format parsing).
    char digits[15];
    int exponent = 0;
    bool negative = false;
    const bool nonZero = std::isfinite(value) && value != 0.0;
    if (nonZero) {
        char buf[32];
        const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14).ptr;
        const char* p = buf;
        negative = *p == '-';
        if (negative) ++p;
        digits[0] = p[0];
        std::memcpy(digits + 1, p + 2, 14);
        p += 16;  // at 'e'
        if (p[1] == '+') ++p;
        std::from_chars(p + 1, end, exponent);
    }
    // The digit of a place before rounding: place 0 is the units, 1 the first
    // decimal, -1 the tens; digits[0] stands at place -exponent.
    auto at = [&](int place) -> int {
        const int k = exponent + place;
        return nonZero && k >= 0 && k < 15 ? digits[k] - '0' : 0;
    };
    // The highest place written before rounding: the units, or the first digit.
    const int top = exponent > 0 ? -exponent : 0;
    // Rounding up adds one at place `last`: the nines below it become zeros and
    // the first place that is not a nine (`bump`) goes up by one; above all
    // nines that is the zero at place top - 1 (999.9995 -> 1000.000).
    const bool up = at(maxDecimals + 1) >= 5;
    int bump = maxDecimals;
    if (up)
        while (bump >= top && at(bump) == 9) --bump;
    auto digit = [&](int place) -> char {
        if (!up || place < bump) return static_cast<char>('0' + at(place));
        return place == bump ? static_cast<char>('0' + at(place) + 1) : '0';
    };
    int first = up && bump < top ? top - 1 : top;
    while (first < 0 && digit(first) == '0') ++first;  // no leading zeros but the units
    int last = maxDecimals;
    while (last > minDecimals && digit(last) == '0') --last;
    bool zero = true;
    for (int place = first; place <= last && zero; ++place) zero = digit(place) == '0';
    int n = 0;
    if (negative && !zero) out[n++] = '-';
    const int intDigits = 1 - first;
    for (int i = 0; i < intDigits; ++i) {
        if (grouping && i > 0 && (intDigits - i) % 3 == 0) out[n++] = ',';
        out[n++] = digit(first + i);
    }
    if (last > 0) {
        out[n++] = '.';
        for (int place = 1; place <= last; ++place) out[n++] = digit(place);
    }
    return n;
}

}  // namespace platform
