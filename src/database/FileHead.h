#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/VariantArray.h"

namespace dao {
class Recordset;
}

// The head every file object of the open project carries, whatever its kind:
// the cost files (clsFile_XX), the unit-price files (clsFile_DJ), the fee-rate
// files (clsFile_FL) and the quota libraries (clsFile_DE). The file's loader
// (FileRegistry::Make) sets FID, Name and intFType from the registry row; what
// rsList holds is the kind's own (its item list, price list, fee classes or
// section list).
class FileHead {
public:
    QString Name;
    // The kind of the registry row (FileName.FType).
    std::int16_t intFType = 0;
    // The file's number in a version-5 project database (that import's own).
    QString FileNo;
    // The FID the file had in the transfer database it was imported from; 0 for
    // a file no import filled (the collections' NewFID searches it).
    std::int32_t FID_Input = 0;
    // The file's main list; empty until the kind's List_Load.
    std::shared_ptr<dao::Recordset> rsList;

    void SetFID(std::int32_t lngFID) { lngFID_ = lngFID; }
    std::int32_t FID() const { return lngFID_; }

protected:
    FileHead() = default;
    ~FileHead() = default;
    FileHead(const FileHead&) = default;
    FileHead& operator=(const FileHead&) = default;

private:
    std::int32_t lngFID_ = 0;
};

// The head of a file with a property sheet (cost, unit-price and fee-rate
// files): ArrayRows rows of PropertyArray, columns 0 name, 1 display text,
// 2 value, 3 type (a fee-rate file's 4 the fee item); the row index is the
// property's Row in its template table (PropertySheet fills and saves it).
class SheetFileHead : public FileHead {
public:
    std::shared_ptr<VariantArray> PropertyArray = std::make_shared<VariantArray>();
    std::int16_t ArrayRows = 0;

protected:
    SheetFileHead() = default;
    ~SheetFileHead() = default;
    SheetFileHead(const SheetFileHead&) = default;
    SheetFileHead& operator=(const SheetFileHead&) = default;
};
