#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/StandardText.h"
#include "database/basPublic_Codes.h"

namespace dao {
class Database;
}

// The progressive-fee scales (FType 17, rows in Value_JGDE) that the
// management and supervision fees are computed by (basPublic::JG_Comput): per
// scale a list of bands, each its lower bound Start in units of 10,000 yuan
// and its rate FLValue in percent. A band runs from its start to the next
// band's start; the last one has no end.
//
// A sound scale starts at 0, its starts rise strictly, and no rate is below 0:
// (0, 2 %), (500, 1.5 %), (1000, 1.2 %) is sound; (0, 2 %), (500, 1.5 %),
// (500, 1 %) is not (the third band has no width).
namespace feerate {

// The bands of a scale in the order given (the band before band n is n - 1).
// An empty text when the list is sound, else the first fault in Chinese:
//   no band                   "累进办法至少要有一档费率。"
//   the first start is not 0  "第 1 档的起点必须是 0 万元。"
//   a start not above the one before it
//       "第 3 档的起点 500 万元必须大于第 2 档的起点 500 万元。"
//   a rate below 0            "第 2 档的费率不能小于 0。"
QString Bands_Check(const std::vector<basPublic::JGBand>& bands);

// The bands of scale fid, lowest start first.
std::vector<basPublic::JGBand> Scale_Bands(dao::Database& db, std::int32_t fid);

// Who uses scale fid: the first cost file whose property of kind 17 (建管费累进办法,
// 监理费累进办法) names it, as "文件“K1 路线”", or the first project whose
// summary option names it, as "建设项目“某项目”"; an empty text when nobody does.
// A file in no project is matched against the properties of kind 17 of every
// file kind, so that a doubt keeps the scale.
QString Scale_UsedBy(dao::Database& db, std::int32_t fid);

// Registers a new scale with the one band (0, 0 %) and returns its FID. The
// name is "新建累进办法", followed by 2, 3 … when a scale of that name exists.
std::int32_t Scale_New(dao::Database& db);

// The text file of a scale (see database/StandardText.h): per band Start and
// FLValue, lowest start first:
//   0,2
//   500,1.5
const StandardText::Format& Format_JGDE();

// Imports a scale from its text file as StandardText::Import does, then checks
// its bands: a scale that is not sound is removed again and the error names the
// file and the fault ("<path>\n第 1 档的起点必须是 0 万元。").
std::int32_t Scale_Import(dao::Database& db, const QString& path, const QString& name);

}  // namespace feerate
