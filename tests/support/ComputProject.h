#pragma once

// A project for the tests of the cost computation, opened without windows: the
// project object made directly with its number and kind (the collections filled
// with File_Add, tblTZFL opened by ProjOpen for kinds 4 and 6), cost, unit-price
// and fee-rate files with their template properties set by name, items with
// their tree columns and display order, quota lines with their consumption rows,
// prices and dictionary rows, all from compact tables:
//
//   testsupport::ComputProject p(sys.db, 0);
//   const auto dj = p.UnitPriceFile();
//   const auto fl = p.FeeRateFile();
//   const auto fid = p.CostFile(10, dj, fl);
//   p.Items(fid, {"1", "1.1", "1.1.1"});
//   p.Line(fid, "1.1.1", 2.5, {{1, 1.2345}, {101, 0.5}});
//   p.Prices(dj, {{1, 50}, {101, 800}});
//   auto file = p.Open(fid);
//   compute::RCJComput(*file, QString());
//
// Core only (no test framework, no widgets): the benchmarks use it too, also
// to open the project of a generated database again on a fresh copy:
//
//   testsupport::ComputProject p(db, testsupport::ComputProject::Existing{pid});
//   auto file = p.Open(fid);

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "support/Builder.h"

class clsDB_Tarvo;
class clsFile_XX;

namespace testsupport {

class ComputProject {
public:
    // A project of kind pType (0, 2, 4, 6) made the open project.
    // The data-access object becomes basMain::gclsDB_Tarvo.
    ComputProject(const std::shared_ptr<clsDB_Tarvo>& db, std::int16_t pType);
    // The project pid that the database holds already, made the open project
    // in the same way; its unit-price and fee-rate files count as made here.
    struct Existing {
        std::int32_t pid;
    };
    ComputProject(const std::shared_ptr<clsDB_Tarvo>& db, Existing project);
    ~ComputProject();
    ComputProject(const ComputProject&) = delete;
    ComputProject& operator=(const ComputProject&) = delete;

    std::int32_t pid() const { return pid_; }
    Builder& build() { return build_; }

    // A cost file of kind fType with the template properties of the project
    // kind, "预算单价文件" = dj and "综合费率文件" = fl (0: none).
    std::int32_t CostFile(std::int16_t fType, std::int32_t dj, std::int32_t fl, const QString& name = "路线1");
    // A unit-price file (template 10).
    std::int32_t UnitPriceFile(const QString& name = "单价1");
    // A fee-rate file (template 0) with fee classes 1 .. classes (rates 0).
    std::int32_t FeeRateFile(const QString& name = "费率1", int classes = 12);
    // Sets a property of a file by its name in the file's template table.
    void Set(std::int32_t fid, const QString& property, double value);

    // Items in display order (lngSort 1, 2, … as listed), tree columns from
    // the code; name "n" & code unless names gives one.
    void Items(std::int32_t fid, const QStringList& wbs);
    // A quota line of an item: quantity (SubList.Value), fee class, library
    // kind, and its consumption rows (code, DEValue). Returns its DEID.
    std::int32_t Line(std::int32_t fid, const QString& wbs, double quantity,
                      std::initializer_list<std::pair<int, double>> rows, int flNo = 1, int deType = 1);
    // Price rows of a unit-price file (replacing earlier ones of the code).
    void Prices(std::int32_t dj, std::initializer_list<std::pair<int, double>> prices);
    // Dictionary rows (code, base price), replacing the shipped ones; name
    // "r" & code, unit "u".
    void Dictionary(std::initializer_list<std::pair<int, double>> basePrices);

    // Loads every unit-price and fee-rate file made so far into the project's
    // collections (once), then the cost file, which becomes the selected one.
    std::shared_ptr<clsFile_XX> Open(std::int32_t fid);
    // The first half of Open alone: the unit-price and fee-rate files (once).
    void LoadFiles();

private:
    // Makes the project pid_ the open one: the project object, tblProject on
    // its row, the tables of its kind.
    void OpenProject();

    clsDB_Tarvo& db_;
    Builder build_;
    std::int16_t pType_;
    std::int32_t pid_ = 0;
    std::vector<std::pair<std::int16_t, std::int32_t>> files_;  // kind, FID of unit-price and fee-rate files
    bool loaded_ = false;
};

}  // namespace testsupport
