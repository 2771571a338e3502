/*
 * Defines the program-wide variables of basMain with their start values, so that windows, data
 * access and computation share one copy of each. The two shared pointers start null and the text
 * arrays start with empty strings. FLClass_Init fills the two arrays in parallel and has to run
 * before their texts are read; a second call writes the same texts again.
 */
#include "database/ProgramState.h"

#include "platform/vb/App.h"

namespace basMain {

std::shared_ptr<clsDB_Tarvo> gclsDB_Tarvo;
// Declared after gclsDB_Tarvo, so at program exit this reference to the project is released before
// the one to the database.
std::shared_ptr<clsProject> gclsProject;

QString strAppPath;

float MainLeft = 1000, MainTop = 1000, MainWidth = 7000, MainHeight = 6500;
int16_t intConv = 1, intRelat = 0, intSkip = 0, intZJQF = 0, intIsOne = 0, intKeyMode = 0, intSumClass = 0;
float sngCLRate = 3, sngJXRate = 1;
int16_t intKey999 = 1;
float TopMargin = 1, BottomMargin = 1, LeftMargin = 1, RightMargin = 1;
// The item estimate sheets take 6 - PaperSize quota columns: 1 (A3) gives five, 2 (A4) gives four.
int16_t PaperSize = 0;
int16_t intJX = 0;

float sngClientWidth = 0, sngClientHeight = 0;
int32_t lngTopTwips = 0, lngBottomTwips = 0, lngLeftTwips = 0, lngRightTwips = 0;
std::array<QString, 13> strFLClass;
std::array<QString, 13> strFLClassTip;
bool blnImporting = false, blnNewXX = false, blnNewFL = false, blnFileAdding = false;
bool blnImportingV5 = false;
// At 0 a quota selected from a library goes nowhere; 3 sends it into the cost file's current item.
int16_t intDESelectTo = 0;
QString strAddRCJMode;

// Asks the platform layer on each call and does not read strAppPath.
QString ProgramFolder() { return vb::AppPath(); }

// The names are padded to seven characters with blanks between the characters
// (index 0 has five, index 10 six); index 11 pads 隧 and 道 with blanks and two
// ideographic spaces (U+3000).
void FLClass_Init() {
    // The blanks are part of each text, so a comparison with an unpadded name fails.
    strFLClass = {
        QStringLiteral("不计综合费"),      QStringLiteral("人 工 土 方"),  QStringLiteral("机 械 土 方"),
        QStringLiteral("汽 车 运 土"),     QStringLiteral("人 工 石 方"),  QStringLiteral("机 械 石 方"),
        QStringLiteral("高 级 路 面"),     QStringLiteral("其 他 路 面"),  QStringLiteral("构 造 物 \u2160"),
        QStringLiteral("构 造 物 \u2161"), QStringLiteral("技术复杂大桥"), QStringLiteral("隧 \u3000 \u3000 道"),
        QStringLiteral("钢 桥 上 部"),
    };
    strFLClassTip = {
        QStringLiteral("请选择或输入综合费率取费类别"),
        QStringLiteral(
            "1）人工土方：系指人工施工的路基、改河等土方工程，以及人工施工的砍树、挖根、除草、平整场地、挖盖山"
            "土等工程项目，并适用于无路面的便道工程。"),
        QStringLiteral("2）机械土方：系指机械施工的路基、改河等寺方工程，以及机械施工的砍树、挖根、除草等工程项目。"),
        QStringLiteral(
            "3）汽车运土：系指汽车、火车、拖拉机、马车运用送的路基、改河土（石）方。购买中期填料的费用不作为其他"
            "直接费、现场经费和间接费的计算基数。"),
        QStringLiteral("4）人工石方：系指人工施工的路基、改河等石方工程，以及人工施工的挖盖山石项目。"),
        QStringLiteral("5）机械石方：系指机械施工的路基、改河等石方工程（机械打眼即属机械施工）。"),
        QStringLiteral("6）高级路面：系指沥青混凝土路面、厂拌沥青碎石路面和水泥混凝土路面的面层。"),
        QStringLiteral(
            "7）其他路面：系指次高级、中级、低级路面的面层，各等级路面的基层、底基层、垫层，采用结合料稳定的路基"
            "和软土等特殊路基处理等工程，以及有路面的便道工程。"),
        QStringLiteral(
            "8）构造物\u2160：系指无夜间施工的桥梁、涵洞、防护及其他工程，沿线设施中的构造物工程，互通式立体交叉"
            "工程（包括立交桥、匝道中的路基土石方、路面、防护等工程）。以及临时工程中的便桥、电力电讯线路、轨道"
            "铺设等工程项目。"),
        QStringLiteral("9）构造物\u2161：系指有夜间施工的桥梁工程。"),
        QStringLiteral(
            "10）技术复杂大桥：系指单孔跨径在120m以上（含120m）和基础水深在10m以上（含10m）的大桥主桥部分的基"
            "础、下部和上部工程。"),
        QStringLiteral("11）隧道：系指隧道工程的洞门及洞内工程。"),
        QStringLiteral("12）钢桥上部：系指钢桥及钢吊桥的上部构造，并适用于金属标志牌、防撞护栏及设备安装等工程项目。"),
    };
}

}  // namespace basMain
