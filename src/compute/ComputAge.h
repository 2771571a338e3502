#pragma once

#include <QString>

class clsFile_XX;

// What a whole-file computation says about figures older than what they stand
// on: the budget prices of the file's unit-price file, and the length
// quantities of the file against its length.
namespace compute {

// Before the run: when the budget prices of the file's unit-price file are due
// (clsFile_DJ::DJComput_Due), asks once, naming the unit-price file, whether to
// run the budget price computation first (Yes, the default) or go on with the
// stored prices (No). True to go on; false when the budget price computation
// failed, its error shown.
bool PricesAge_Ask(clsFile_XX& file);

// The question's text for the unit-price file named strName.
QString PricesAge_Text(const QString& strName);

// After a full run of a route or bridge file: when an item measured in the
// file's length unit ("公路公里", "桥长米": the items that "填写公路公里（桥长米）
// 数量" fills) has a quantity other than the file's length, or none while the
// length is not 0, says so once, naming the first such item, both figures and
// the command. Nothing is changed.
void Length_Tell(clsFile_XX& file);

// After a full run: the price-rise reserve counts only through the formula
// name {部颁规定上涨预留费} (a new file's item list carries no formula line).
// When the file's properties ask for a reserve ("年造价上涨率%" not 0 and
// "上涨计费年限" above 1) and none of its formula lines names it, says so
// once, with both figures and what to do. Nothing is changed.
void Escalation_Tell(clsFile_XX& file);

}  // namespace compute
