#pragma once

#include <QString>
#include <memory>

#include "platform/Errors.h"
#include "platform/report/Report.h"

namespace reporttemplates {

// The error that ends the initialisation of the quarry-price and machine-price
// designers (tables 10 and 11) when the cost file's unit-price file n is not
// among the project's unit-price files: number 91 (an object that is not
// there), description "找不到单价文件" & n ("找不到单价文件7"). It carries the
// report as far as it was set: the title, the project texts, the file name and
// the formula, with the rate and price texts still the template's.
class UnitPriceFileMissing : public platform::Error {
public:
    static constexpr int kNumber = 91;
    UnitPriceFileMissing(const QString& description, std::unique_ptr<report::Report> report);
    std::shared_ptr<const report::Report> partial;
};

}  // namespace reporttemplates
