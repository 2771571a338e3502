#pragma once

// What the text project import does by project kind and file kind: one table
// per key, each read through one lookup.

#include <QString>
#include <cstdint>

#include "database/Kinds.h"

namespace xjtu {

// Header line 9 ("1" to "4", kept minus 1): the file kind made, where line 18
// goes and whether lines 19 and 21 are read. "4" makes a route bid section, not
// a bridge one.
struct HeaderKind {
    std::int16_t intFileKind;
    FType type;
    bool line18IsLength;  // 路线公里长 (else 桥长米)
    bool bridgeLines;     // 引道公里长 (19) and 桥梁宽度(m) (21)
};
// The row of intFileKind; null for any other number.
const HeaderKind* HeaderKindOf(std::int16_t intFileKind);

// Header line 5 compared whole: "预" 0, "概" 2, "估" 4, any other text 6 ("预 "
// with a blank is other text).
std::int16_t ProjectKindOfLine(const QString& line);

// How item 2.3 of parts 2 and 3 is priced.
enum class Item23 {
    Formula,        // 引道公里长 * a + b (a bridge)
    LengthTimesDJ,  // SLValue1 = 路线公里长, DJ_In = a
    OneTimesDJ,     // SLValue1 = 1, DJ_In = a (no length known)
};

// By the selected cost file's intFType.
struct FileKindRules {
    FType type;
    // Number tokens after the two text tokens at the top of the part-1 file
    // (an independent bridge 5, every other kind 3).
    int headerNumbers;
    // The maintenance row: row number in the chapter (any level).
    std::int16_t yhChapter, yhNumber;
    // The priced row: 节 number under 目 number of the chapter.
    std::int16_t djChapter, djMu, djJie;
    Item23 item23;
    // Properties of the file kind (route: 路线公里长, 公路等级, 新建/改建;
    // bridge: 新建/改建, 引道公里长, 引道公路等级, 大桥等级, 桥长米, 桥梁宽度(m)).
    bool routeProperties, bridgeProperties;
};
// The row of the kind; the bridge numbers for every kind that is not a route.
const FileKindRules& RulesOf(FType type);

// By the open project's PType.
struct ProjectKindRules {
    PType type;
    bool rates;      // the six rates and the three values of parts 2 and 3
    bool yhMonth;    // 平均养护月数
    bool zeroTaxes;  // 综合利税率, 工程所在地, 编制年度 = 0
};
const ProjectKindRules& ProjectRulesOf(std::int16_t intPType);

}  // namespace xjtu
