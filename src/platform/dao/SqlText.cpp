/*
 * Turns values and user text into SQL literals and Like patterns: a pattern is escaped first and
 * quoted last, and SqlValue sends strings and dates through the same Quote.
 */
#include "platform/dao/SqlText.h"

namespace dao {

QString Quote(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        out += c;
        if (c == QLatin1Char('\'')) out += QLatin1Char('\'');
    }
    out += QLatin1Char('\'');
    return out;
}

QString LikePattern::Escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A closing bracket needs no escape, as it is special only after an opening one, which
        // itself becomes "[[]": "a[1]" gives "a[[]1]".
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[')) {
            out += QLatin1Char('[');
            out += c;
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

// The outer stars are added after Escape so that they stay wildcards; empty text gives '**', which
// matches any text.
QString LikePattern::Contains(const QString& text) { return Quote(QLatin1Char('*') + Escape(text) + QLatin1Char('*')); }

QString LikePattern::StartsWith(const QString& text) { return Quote(Escape(text) + QLatin1Char('*')); }

QString SqlValue(const platform::Variant& value) {
    using platform::VarType;
    switch (value.Type()) {
        case VarType::Empty:
        case VarType::Null: return QStringLiteral("Null");
        case VarType::Integer:
        case VarType::Long: return QString::number(value.ToInt64());
        // At 15 digits a Single holding 0.1 would read 0.100000001490116; seven digits give back
        // 0.1.
        case VarType::Single: return platform::NumberText(*value.Get<float>(), 7);
        case VarType::Double:
        case VarType::Currency: return platform::NumberText(value.ToDouble(), 15);
        case VarType::Boolean: return value.ToBool() ? QStringLiteral("True") : QStringLiteral("False");
        case VarType::String:
        case VarType::Date: return Quote(value.ToString());
    }
    return QStringLiteral("Null");
}

}  // namespace dao
