#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <variant>

namespace platform {

// A fixed-point money value with four decimals held in 64 bits, as the
// run time's Currency type: 12.3456 is stored as 123456.
struct Currency {
    std::int64_t scaled = 0;
    static constexpr std::int64_t kScale = 10000;
    // Rounds to four decimals, halves to even.
    static Currency FromDouble(double value);
    double ToDouble() const { return static_cast<double>(scaled) / kScale; }
    // The value as CStr writes it: exact, without trailing zeros ("12.5").
    QString ToText() const;
    friend bool operator==(const Currency&, const Currency&) = default;
};

enum class VarType { Empty, Null, Integer, Long, Single, Double, Currency, String, Boolean, Date };

// A value that may be Null or one of the run time's subtypes. Database fields,
// grid cells and the routines that take "any value" use it; plain C++ types are
// used everywhere else.
class Variant {
public:
    Variant() = default;  // Empty
    Variant(std::int16_t v) : value_(v) {}
    Variant(std::int32_t v) : value_(v) {}
    Variant(std::int64_t v);  // Long when it fits, else Double
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(Currency v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(const QString& v) : value_(v) {}
    Variant(const char* v) : value_(QString::fromUtf8(v)) {}
    Variant(const QDateTime& v) : value_(v) {}

    static Variant Null() {
        Variant v;
        v.value_ = NullTag{};
        return v;
    }

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsEmpty() const { return Type() == VarType::Empty; }
    // Null or Empty.
    bool IsMissing() const { return IsNull() || IsEmpty(); }
    // True for the number subtypes and Boolean (not for text that reads as a number).
    bool IsNumber() const;
    bool IsString() const { return Type() == VarType::String; }

    // Conversions. Null and Empty give 0, "" or false; text is read as a number
    // with "." as separator (a text that is not a number gives 0 here: the
    // checked conversions CInt/CLng/CDbl of the vb layer raise errors instead).
    double ToDouble() const;
    // The whole number nearest to the value, halves to even (2.5 gives 2). A
    // value that has no whole number of the type (NaN, infinity, 1e300 for
    // ToInt64; 3000000000 for ToInt) raises error 6 "溢出" instead of turning
    // into another number.
    std::int64_t ToInt64() const;
    int ToInt() const;
    bool ToBool() const;
    // The text form of the value as the run time writes it (CStr): doubles with at
    // most 15 significant digits, singles with at most 7, no exponent, booleans
    // "True"/"False", Null and Empty "".
    QString ToString() const;
    QDateTime ToDateTime() const;

    QVariant ToQVariant() const;
    static Variant FromQVariant(const QVariant& v);

    template <class T>
    const T* Get() const {
        return std::get_if<T>(&value_);
    }

    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct EmptyTag {
        bool operator==(const EmptyTag&) const = default;
    };
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    std::variant<EmptyTag, NullTag, std::int16_t, std::int32_t, float, double, Currency, QString, bool, QDateTime>
        value_;
};

// A number written as the run time writes it: at most maxDigits significant
// digits, "." as separator, no trailing zeros, no exponent, "0" for zero (never
// "-0"). 15 digits for Double, 7 for Single.
QString NumberText(double value, int maxDigits = 15);

}  // namespace platform

namespace platform {

// A number formatted with a mask of the run time's FORMAT: "0", "0.00", "0.000",
// "0.0000", "0.00000", "0.###", "#,##0". Half a unit in the last kept place is
// rounded away from zero, on the value's 15-significant-digit decimal form, so
// that 2.675 gives "2.68" with "0.00" and 12.34 * 1.1 gives "13.57". "#" places
// are written only when not zero ("0.###": 2.5 -> "2.5", 3 -> "3"); "," in the
// integer part groups thousands. A result that rounds to zero is never "-0".
// The same routine serves the code and the SQL function FORMAT.
QString FormatNumber(double value, const QString& mask);

}  // namespace platform
