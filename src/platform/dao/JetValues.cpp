/*
 * Turns one Jet field into a staged value and maps Jet column types to staged types. JetValue
 * settles Boolean and Null from the null flag first, then reads binary numbers through a helper
 * that checks their length before the bits are reinterpreted. The two functions must cover the
 * same types: one that JetStagedType answers with nullopt makes JetValue throw, unless the field
 * is Null. A date has the staged type Date, but its value travels as text.
 */
#include "platform/dao/JetValues.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace dao::staging {

namespace {

// The little-endian integer of the bytes of raw, which must be size bytes long.
std::uint64_t JetLittleEndian(const std::string& raw, std::size_t size) {
    if (raw.size() != size) throw std::runtime_error("a Jet field of the wrong length");
    std::uint64_t v = 0;
    // Starts at the last, most significant byte: 39 30 gives 0x30, then 0x3039 = 12345. The
    // unsigned cast stops a byte from 0x80 up from spreading its sign over v.
    for (std::size_t i = size; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(raw[i]);
    return v;
}

}  // namespace

std::optional<StagedType> JetStagedType(int jetType) {
    switch (jetType) {
        case kJetBoolean:
        case kJetByte:
        case kJetInteger:
        case kJetLong: return StagedType::Integer;
        case kJetCurrency:
        case kJetSingle:
        case kJetDouble:
        case kJetDecimal: return StagedType::Real;
        case kJetDateTime: return StagedType::Date;
        case kJetText:
        case kJetMemo: return StagedType::Text;
        default: return std::nullopt;
    }
}

StagedValue JetValue(int jetType, const std::string& raw, bool nullFlag) {
    if (jetType == kJetBoolean) return StagedValue::OfInteger(nullFlag ? 0 : 1);
    if (nullFlag) return StagedValue{};
    switch (jetType) {
        case kJetByte: return StagedValue::OfInteger(static_cast<std::int64_t>(JetLittleEndian(raw, 1)));
        case kJetInteger:
            // The narrowing to 16 bits comes before the signed cast, so FF FF is 65535 and then
            // -1.
            return StagedValue::OfInteger(static_cast<std::int16_t>(static_cast<std::uint16_t>(JetLittleEndian(raw, 2))));
        case kJetLong:
            return StagedValue::OfInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(JetLittleEndian(raw, 4))));
        case kJetCurrency:
            return StagedValue::OfReal(static_cast<double>(static_cast<std::int64_t>(JetLittleEndian(raw, 8))) / 10000.0);
        case kJetSingle: {
            const std::uint32_t bits = static_cast<std::uint32_t>(JetLittleEndian(raw, 4));
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            return StagedValue::OfReal(f);
        }
        case kJetDouble:
        case kJetDateTime: {
            const std::uint64_t bits = JetLittleEndian(raw, 8);
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            if (jetType == kJetDouble) return StagedValue::OfReal(d);
            return StagedValue::OfText(DayNumberText(d));
        }
        case kJetDecimal: {
            double d = 0;
            const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), d);
            // from_chars stops at the first character it cannot use, so the test of end refuses
            // "1.5x" instead of staging 1.5.
            if (ec != std::errc() || end != raw.data() + raw.size()) throw std::runtime_error("a Decimal that is no number: " + raw);
            return StagedValue::OfReal(d);
        }
        case kJetText:
        case kJetMemo: return StagedValue::OfText(raw);
        default: throw std::runtime_error("a Jet column type that is not staged");
    }
}

}  // namespace dao::staging
