// The printed property sheet of a cost file (appendix FB01): the file's own
// sheet, the sheets of its unit-price and fee-rate files and the supplementary
// quotas that its quota lines use.

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"

namespace {

// Runs one block of the sheet; a block that fails is left out and the next
// one prints.
template <class Step>
void TryBlock(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // ignored: the rest of the sheet prints
    }
}

}  // namespace

QString clsFile_XX::Property_Print() {
    std::unique_ptr<report::LinePrinter> printer = report::NewLinePrinter();
    report::LinePrinter& p = *printer;
    TryBlock([&] {
        p.SetCurrentX(basMain::lngLeftTwips);
        p.SetCurrentY(basMain::lngTopTwips);
        p.SetFontSize(8);
    });
    TryBlock([&] { p.Print({QStringLiteral("项目文件属性：") + Name}); });
    for (int row = 0; row < ArrayRows; ++row) {
        TryBlock([&] {
            p.SetCurrentX(basMain::lngLeftTwips);
            p.Print({PropertyArray->Text(row, 0) + QStringLiteral("： ") + PropertyArray->Text(row, 1)});
        });
    }
    TryBlock([&] {
        const auto n = FID_DJ();
        if (auto prices = basMain::OpenProject_File_DJ(basPublic::File_Key(FType::DJ, n))) prices->Property_Print(p);
    });
    TryBlock([&] {
        const auto n = FID_FL();
        if (auto rates = basMain::OpenProject_File_FL(basPublic::File_Key(FType::FL, n))) rates->Property_Print(p);
    });
    TryBlock([&] { p.Print({QStringLiteral("\n")}); });
    TryBlock([&] {
        p.SetCurrentX(basMain::lngLeftTwips);
        p.Print({QStringLiteral("补充定额")});
    });
    TryBlock([&] {
        std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->SubList_BC_Load(FID());
        for (; !rs->IsEOF(); rs->MoveNext()) {
            TryBlock([&] {
                const auto intType = static_cast<std::int16_t>(rs->Fields(QStringLiteral("DEType")).Value().ToInt());
                const std::int32_t lngFID_DE = rs->Fields(QStringLiteral("FID_DE")).Value().ToInt();
                if (auto library = basMain::OpenProject_File_DE(basPublic::File_Key(FType{intType}, lngFID_DE)))
                    library->Value_Print(rs->Fields(QStringLiteral("DECode")).Value().ToString(), p);
            });
        }
    });
    QString written;
    TryBlock([&] { written = p.EndDoc(); });
    return written;
}
