#pragma once

// The adjustment marks of a quota line and the pages of the adjustment dialog:
// pure functions over what the dialog's pages hold, so that both are tested
// without a window.

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Variant.h"

namespace adjust {

// The pages of the adjustment dialog, by index.
enum DETZPage {
    kPageFZ = 0,      // "辅助定额"
    kPagePB_SJ = 1,   // "砂浆混凝土配合比"
    kPagePB_HL = 2,   // "稳定土混合料配合比"
    kPageRCJ = 3,     // "工料机/乘系数"
    kPageDJ = 4,      // "改预算单价"
    kPageKXJY = 5,    // "其他费用"
    kPageZH = 6,      // "调整指标"
    kPageResult = 7,  // "调整结果"
    kPageExit = 8,    // "结束退出"
    kPageCount = 9
};

// Which pages the dialog shows for a line of library kind deType (1 budget,
// 3 estimate, 5 sub-item index, 7 composite index) in a project of kind pType,
// with or without mortar/concrete mix rows and stabilised-soil rows:
//   page 0 for every kind but 7; page 1 for kind 1 with mix rows; page 2 for
//   kinds 1 and 3 with content rows; pages 3, 4, 7, 8 always; page 5 in project
//   kinds 4 and 6; page 6 for kind 7 in project kinds 4 and 6 only (a
//   composite-index line of a budget or estimate project gets 3, 4, 7, 8).
std::array<bool, kPageCount> DETZ_PagesShown(int deType, int pType, bool hasPB_SJ, bool hasPB_HL);

// A mortar or concrete mix row of the line (TZPB_SJ), as the grid shows it.
struct TZMixRow {
    platform::Variant DEPBCode, DEPBValue, TZPBCode, TZPBValue;
};
// A stabilised-soil content row (TZPB_HL).
struct TZContentRow {
    platform::Variant DEPBValue, TZPBValue;
};
// A replaced resource (TZRCJ): the new code and the replaced one.
struct TZReplaceRow {
    platform::Variant TZRCJCode, DERCJCode;
};
// A consumption row ([Value]) with its typed consumption.
struct TZConsumptionRow {
    platform::Variant RCJCode, TZValue;
};
// An individual price of the item (TZDJ).
struct TZPriceRow {
    platform::Variant RCJCode, Value;
};

// What the pages hold when the dialog is finished. Texts of boxes are used as
// typed; rows come in the order of their grids.
struct TZTextInput {
    int DEType = 1;
    std::array<QString, 6> FZ;  // tbFZ(0) .. tbFZ(5)
    bool page0Shown = true, page1Shown = false, page2Shown = false;
    std::vector<TZMixRow> mixes;
    bool station = false;  // chkStation ticked
    std::vector<TZContentRow> contents;
    std::array<QString, 3> XS;  // tbRCJ(1) 人工, tbRCJ(2) 材料, tbRCJ(3) 机械
    bool tunnel = false;        // chkType(0) 洞内用洞外工程项目
    bool gravel = false;        // chkType(1) 碎石改砾石
    std::vector<TZReplaceRow> replacements;
    std::vector<TZConsumptionRow> consumption;  // in code mod 1000 order
    bool page4Bound = false;                    // the individual prices were bound in this activation
    std::vector<TZPriceRow> prices;
    QString displayNumber;                // basPublic::DE_Text(FID_DE, DECode)
    QHash<std::int32_t, QString> listSJ;  // List_SJ: component code -> short text
};

struct TZTextResult {
    QString TZText;
    QString CodeText;
    // -1 when the marks were built; else the index of the amount box (1 or 3)
    // that holds no number while the third auxiliary quota is given, so that
    // its amount (the product of the two amounts) cannot be formed.
    int badAmountBox = -1;
};

// Builds the marks. TZText lists the adjustments joined by ",": the auxiliary
// marks first ("＋" short code "×" amount each, not separated), then the mixes
// (old text ",-" old amount ["," new text [",+" new amount]]), "集中拌", the
// contents ("5:15:80"), the coefficients ("定额×1.2" when the three texts are
// identical, else "工×", "料×", "机×"), "洞内", "压机×", "改砾石", replacements
// (new "换" old), typed consumption (code "量" value) and individual prices
// (code "价" value). CodeText is the display number followed by the auxiliary
// marks, the uniform coefficient and "改" when anything else was adjusted:
//   first auxiliary quota 1010006 × 2, coefficients all 1.2, resource 1 typed
//   5.5 gives TZText "＋6×2,定额×1.2,1量5.5" and CodeText
//   "1～10～5＋6×2,定额×1.2,改".
// Values read from the database are written as the general text of a double
// (at most 15 significant digits: 0.5, 12, 1.25).
TZTextResult TZText_Build(const TZTextInput& in);

}  // namespace adjust
