/*
 * Sets up a project in the database and as the global current project, so that cost files can be
 * opened and computed against it. Rows are written through the builder, while the unit price and
 * fee rate files are also remembered in a list that is loaded into the project when the first cost
 * file is opened. Create those files before that first opening. The current project is shared by
 * the whole process, so keep one instance alive at a time: a second one replaces it, and the end
 * of either clears it.
 */
#include "support/ComputProject.h"

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace testsupport {

ComputProject::ComputProject(const std::shared_ptr<clsDB_Tarvo>& db, std::int16_t pType)
    : db_(*db), build_(*db->Database()), pType_(pType) {
    pid_ = build_.Project(pType, QStringLiteral("计算项目"), QStringLiteral("P-1"), QStringLiteral("ADMIN"));
    basMain::gclsDB_Tarvo = db;
    OpenProject();
}

// Takes over a project already in the database: the kind is read from its row, and its linked
// files of kinds 8 and 9 are collected so that LoadFiles treats them like newly created ones. Cost
// files are left out, since Open adds them by number.
ComputProject::ComputProject(const std::shared_ptr<clsDB_Tarvo>& db, Existing project)
    : db_(*db), build_(*db->Database()), pid_(project.pid) {
    pType_ = static_cast<std::int16_t>(
        build_.query().Scalar(QStringLiteral("SELECT PType FROM Project WHERE PID = %1").arg(pid_)).ToInt());
    for (const auto& row : build_.query().Read(
             QStringLiteral("SELECT FType, FID FROM Proj_File WHERE PID = %1 AND FType IN (8, 9) ORDER BY FType, FID")
                 .arg(pid_)))
        files_.emplace_back(static_cast<std::int16_t>(row[0].ToInt()), row[1].ToInt());
    basMain::gclsDB_Tarvo = db;
    OpenProject();
}

// Expects pid_ and pType_ to be set and the project row to exist, because it seeks that row in
// tblProject before calling ProjOpen.
void ComputProject::OpenProject() {
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = pid_;
    basMain::gclsProject->PType = pType_;
    db_.tblProject->Seek(QStringLiteral("="), {pid_});
    const auto opener = db_.ProjectOpener;
    // The opener is taken out for the duration of ProjOpen and put back afterwards, so the
    // database object keeps its own opener for later use.
    db_.ProjectOpener = nullptr;
    db_.ProjOpen();  // tblTZFL and the other tables of kinds 4 and 6
    db_.ProjectOpener = opener;
}

// Clears the current project but leaves gclsDB_Tarvo set, so the global still shares ownership of
// the database.
ComputProject::~ComputProject() {
    basMain::gclsProject.reset();
}

// The order matters: Set reads the kind from the FileName row, so the file must exist, and it
// replaces template values, so the template must be copied first. dj and fl are the numbers of the
// price and fee rate files, stored as property values. For project kind 6, fl is ignored.
std::int32_t ComputProject::CostFile(std::int16_t fType, std::int32_t dj, std::int32_t fl, const QString& name) {
    const std::int32_t fid = build_.File(fType, name, QStringLiteral("ADMIN"));
    build_.TemplateProperties(fid, basPublic::File_TableNo(static_cast<FType>(fType), pType_));
    build_.Link(pid_, fid, fType);
    Set(fid, QStringLiteral("预算单价文件"), dj);
    if (pType_ != 6) Set(fid, QStringLiteral("综合费率文件"), fl);
    return fid;
}

std::int32_t ComputProject::UnitPriceFile(const QString& name) {
    const std::int32_t fid = build_.File(8, name, QStringLiteral("ADMIN"));
    build_.TemplateProperties(fid, basPublic::File_TableNo(FType::DJ, pType_));
    build_.Link(pid_, fid, 8);
    files_.emplace_back(8, fid);
    return fid;
}

std::int32_t ComputProject::FeeRateFile(const QString& name, int classes) {
    const std::int32_t fid = build_.File(9, name, QStringLiteral("ADMIN"));
    build_.TemplateProperties(fid, 0);
    build_.Link(pid_, fid, 9);
    // Codes run from 1 up to and including classes: 3 gives c1, c2 and c3, and 0 adds no rows.
    for (int code = 1; code <= classes; ++code)
        build_.Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, %2, 'c%2')").arg(fid).arg(code));
    files_.emplace_back(9, fid);
    return fid;
}

// Finds the Row number by the property's name in the template table for the file's kind, then
// replaces that row for the file. A name that yields no row number throws before anything is
// written.
void ComputProject::Set(std::int32_t fid, const QString& property, double value) {
    const std::int16_t fType = static_cast<std::int16_t>(
        build_.query().Scalar(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(fid)).ToInt());
    // Kind 9 uses table 0, the same table FeeRateFile copies its properties from.
    const std::int16_t table = fType == 9 ? 0 : basPublic::File_TableNo(static_cast<FType>(fType), pType_);
    const platform::Variant row =
        build_.query().Scalar(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = %1 AND Name = %2")
                                  .arg(table)
                                  .arg(dao::Quote(property)));
    if (row.IsMissing()) throw std::runtime_error(("no property " + property).toStdString());
    build_.Property(fid, row.ToInt(), value);
}

void ComputProject::Items(std::int32_t fid, const QStringList& wbs) {
    for (const QString& code : wbs) {
        build_.Item(fid, code);
        // The item is already inserted when the count runs, so it counts itself: "1", "101", "102"
        // in an empty file get 1, 2 and 3, and a later call goes on from 4.
        build_.Exec(QStringLiteral("UPDATE List SET lngSort = (SELECT COUNT(*) FROM List WHERE FID = %1) WHERE FID = "
                                   "%1 AND WBS = %2")
                        .arg(fid)
                        .arg(dao::Quote(code)));
    }
}

// Adds a quota line after those the item already has and returns its DEID. Each pair in rows is a
// resource code and its quota consumption, stored without an adjusted value.
std::int32_t ComputProject::Line(std::int32_t fid, const QString& wbs, double quantity,
                                 std::initializer_list<std::pair<int, double>> rows, int flNo, int deType) {
    // Counted before the insert, so the first line of an item gets DECount 1 and the next one 2.
    const int count = build_.query().Count(QStringLiteral("SubList"),
                                           QStringLiteral("FID = %1 AND WBS = %2").arg(fid).arg(dao::Quote(wbs)));
    const std::int32_t deid = build_.QuotaLine(fid, wbs, count + 1);
    // Overwrites what QuotaLine fills in by default: the type becomes deType, and the four fixed
    // amounts 1, 2, 3 and 4 become 0.
    build_.Exec(QStringLiteral("UPDATE SubList SET Value = %1, FLNo = %2, DEType = %3, RGValue = 0, CLValue = 0, "
                               "JXValue = 0, JAValue = 0 WHERE DEID = %4")
                    .arg(quantity, 0, 'g', 17)
                    .arg(flNo)
                    .arg(deType)
                    .arg(deid));
    for (const auto& [code, de] : rows) build_.Consumption(fid, deid, code, de);
    return deid;
}

// Each pair is a resource code and its price in file dj. OR REPLACE overwrites an existing row
// only where a unique key of the table collides.
void ComputProject::Prices(std::int32_t dj, std::initializer_list<std::pair<int, double>> prices) {
    for (const auto& [code, price] : prices)
        build_.Exec(QStringLiteral("INSERT OR REPLACE INTO List_DJ (FID, Code, Value) VALUES (%1, %2, %3)")
                        .arg(dj)
                        .arg(code)
                        .arg(price, 0, 'g', 17));
}

// The code also forms the name, so code 7 is stored as r7.
void ComputProject::Dictionary(std::initializer_list<std::pair<int, double>> basePrices) {
    for (const auto& [code, base] : basePrices)
        build_.Exec(QStringLiteral("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) "
                                   "VALUES (%1, 'r%1', 'u', %2, 0, 0)")
                        .arg(code)
                        .arg(base, 0, 'g', 17));
}

// Runs once per instance, so a price or fee rate file created after the first Open is not added to
// the project.
void ComputProject::LoadFiles() {
    if (loaded_) return;
    for (const auto& [kind, file] : files_) {
        const QString key = basPublic::File_Key(FType{kind}, file);
        if (kind == 8)
            basMain::gclsProject->mFiles_DJ().File_Add(key);
        else
            basMain::gclsProject->mFiles_FL().File_Add(key);
    }
    // Set only after the whole loop, so if adding a file throws, the next Open starts again from
    // the first file.
    loaded_ = true;
}

// The price and fee rate files go in before the cost file that refers to them. The file is then
// added and its list loaded under the same key, and the project's selected file is returned.
std::shared_ptr<clsFile_XX> ComputProject::Open(std::int32_t fid) {
    LoadFiles();
    const std::int16_t fType = static_cast<std::int16_t>(
        build_.query().Scalar(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(fid)).ToInt());
    const QString key = basPublic::File_Key(FType{fType}, fid);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    basMain::gclsProject->mFiles_XX().List_Load(key);
    return basMain::gclsProject->mFiles_XX().SelectedFile();
}

}  // namespace testsupport
