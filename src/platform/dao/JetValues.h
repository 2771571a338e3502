#pragma once

// The staged value of a Jet column, by the column type a Jet catalogue stores.
// Standard C++ only: the helper program that reads Jet files builds it.

#include <optional>
#include <string>

#include "platform/dao/StagingSource.h"

namespace dao::staging {

// Jet column types as stored in the catalogue.
enum JetColumnType : int {
    kJetBoolean = 0x01,
    kJetByte = 0x02,
    kJetInteger = 0x03,
    kJetLong = 0x04,
    kJetCurrency = 0x05,
    kJetSingle = 0x06,
    kJetDouble = 0x07,
    kJetDateTime = 0x08,
    kJetText = 0x0a,
    kJetMemo = 0x0c,
    kJetDecimal = 0x10,
};

// Boolean -> Integer 0/1; Byte, Integer, Long -> Integer; Single, Double,
// Currency, Decimal -> Real; Text, Memo -> Text; DateTime -> Date; any other
// type (binary, OLE object, replication id, complex) is not staged.
std::optional<StagedType> JetStagedType(int jetType);

// The staged value of one field. raw holds the field's stored bytes (little
// endian) for Byte, Integer, Long, Currency, Single, Double and DateTime, and
// the field's text (UTF-8) for Text, Memo and Decimal. nullFlag is the row's
// null flag of the column, which for a Boolean is its value: set means False
// (0), clear True (1), and a Boolean is never Null. Currency is a 64-bit count
// of ten-thousandths: 123456 -> 12.3456. A raw value of the wrong length throws
// std::runtime_error. Null stays Null; an empty text stays an empty text.
StagedValue JetValue(int jetType, const std::string& raw, bool nullFlag);

}  // namespace dao::staging
