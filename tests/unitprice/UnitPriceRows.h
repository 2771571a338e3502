#pragma once

// Rows of unit-price files for the tests of the unit-price subsystem (its core
// tests and its window tests): a file of kind 8 with the property rows of
// template 10, its prices, user resources of the dictionary, machine shift
// quotas, and the build-up of computed materials (sources and freight legs with
// their quotas and consumption rows).
//
//   unitpricetest::UnitPriceRows rows(db);
//   const auto fid = rows.File(QStringLiteral("单价一"));
//   rows.Price(fid, 31, 350.5);                  // 32.5级水泥 of the sample dictionary
//   rows.Resource(2031, "新材料", "t", 12.5, true);   // a resource a user added
//   rows.Material(fid, 31, 300);                 // computed, source price 300
//   rows.Source(fid, 31, "甲厂", 1, 290);

#include <QString>
#include <cstdint>

#include "platform/Variant.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlText.h"
#include "support/Builder.h"
#include "support/Query.h"

namespace unitpricetest {

// Rows of the unit-price property template (table 10) and their types.
enum DJRow {
    kSiteRate = 0,
    kHighlandFL = 1,
    kRoadFeeStd = 2,
    kShipDay = 3,
    kDiverDay = 4,
    kFixedFactor = 5,
    kShare = 6
};

class UnitPriceRows {
public:
    explicit UnitPriceRows(dao::Database& db) : db_(db), build_(db), q_(db) {}

    // A unit-price file with the default property rows of template 10.
    std::int32_t File(const QString& name = QStringLiteral("单价一"), std::int32_t fid = 0) {
        const std::int32_t id = build_.File(8, name, QStringLiteral("ADMIN"), fid);
        build_.TemplateProperties(id, 10);
        return id;
    }
    // A fee-rate file (kind 9) with its template (table 0) rows.
    std::int32_t FeeRateFile(const QString& name) {
        const std::int32_t id = build_.File(9, name, QStringLiteral("ADMIN"));
        build_.TemplateProperties(id, 0);
        return id;
    }
    void Property(std::int32_t fid, int row, double value) { build_.Property(fid, row, value); }
    double PropertyValue(std::int32_t fid, int row) {
        return q_
            .Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row), -1.0)
            .ToDouble();
    }

    // A budget price of the file.
    void Price(std::int32_t fid, int code, double value) {
        Exec(
            QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, %2, %3)").arg(fid).arg(code).arg(value));
    }
    // A dictionary row (replacing a shipped one of the code); IsNew marks a
    // resource a user added.
    void Resource(int code, const QString& name, const QString& unit, const platform::Variant& value,
                  bool isNew = false, bool isKey = false) {
        Exec(QStringLiteral("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES (%1, %2, %3, %4, %5, "
                            "%6)")
                 .arg(code)
                 .arg(testsupport::SqlText(name), testsupport::SqlText(unit), dao::SqlValue(value))
                 .arg(isKey ? 1 : 0)
                 .arg(isNew ? 1 : 0));
    }
    // A machine shift quota (replacing a shipped one of the code): fixed cost,
    // crew work-days and DE263 .. DE269.
    void Machine(int jxCode, double debb, double de3, const QString& de263to269 = QStringLiteral("0,0,0,0,0,0,0")) {
        Exec(QStringLiteral("INSERT OR REPLACE INTO DEJX (JXCode, DEBBValue, KBValue, DE3, DE263, DE264, DE265, DE266, DE267, "
                            "DE268, DE269) VALUES (%1, %2, 0, %3, %4)")
                 .arg(jxCode)
                 .arg(debb)
                 .arg(de3)
                 .arg(de263to269));
    }

    // A computed material with its source price, freight and gross weight.
    void Material(std::int32_t fid, int code, double gy, double yf = 0, double mz = 1) {
        Exec(QStringLiteral("INSERT INTO CLComput (FID, Code, [Where], GYValue, YFValue, ZXCount, SHRate, ZXRate, "
                            "BGRate, MZValue, HSValue) VALUES (%1, %2, '供应点', %3, %4, 1, 1, 0.4, 2.5, %5, 0)")
                 .arg(fid)
                 .arg(code)
                 .arg(gy)
                 .arg(yf)
                 .arg(mz));
    }
    // A source of a material, its quota and one consumption row of that quota.
    void Source(std::int32_t fid, int code, const QString& where, double slRate, double dj) {
        Exec(QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate, DJValue, fmlNote) VALUES (%1, %2, %3, "
                            "%4, %5, '8-1-1')")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(slRate)
                 .arg(dj));
    }
    void SourceQuota(std::int32_t fid, int code, const QString& where, int deCode, double value) {
        Exec(QStringLiteral("INSERT INTO CLYJ_SubList (FID, Code, [Where], DECode, SubItemName, Unit, Value, FLNo, "
                            "TZText) VALUES (%1, %2, %3, %4, '开采', '100m3', %5, 8, 0)")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(deCode)
                 .arg(value));
    }
    void SourceConsumption(std::int32_t fid, int code, const QString& where, int deCode, int rcj, double de) {
        Exec(QStringLiteral("INSERT INTO CLYJ_Value (FID, Code, [Where], DECode, RCJCode, DEValue) VALUES (%1, %2, "
                            "%3, %4, %5, %6)")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(deCode)
                 .arg(rcj)
                 .arg(de));
    }
    // A freight leg (tool 0 is self-operated transport), its quota and consumption.
    void Leg(std::int32_t fid, int code, const QString& where, int tool, double km, double slRate) {
        Exec(QStringLiteral("INSERT INTO CLYF_List (FID, Code, [Where], ToolNo, kmValue, t_kmDJ, ZXCount, SLRate) "
                            "VALUES (%1, %2, %3, %4, %5, 0.6, 1, %6)")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(tool)
                 .arg(km)
                 .arg(slRate));
    }
    void LegQuota(std::int32_t fid, int code, const QString& where, int deCode, double value) {
        Exec(QStringLiteral("INSERT INTO CLYF_SubList (FID, Code, [Where], ToolNo, DECode, SubItemName, Unit, Value, "
                            "FLNo, TZText) VALUES (%1, %2, %3, 0, %4, '运输', '100t', %5, 3, 0)")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(deCode)
                 .arg(value));
    }
    void LegConsumption(std::int32_t fid, int code, const QString& where, int deCode, int rcj, double de) {
        Exec(QStringLiteral("INSERT INTO CLYF_Value (FID, Code, [Where], ToolNo, DECode, RCJCode, DEValue) VALUES "
                            "(%1, %2, %3, 0, %4, %5, %6)")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(deCode)
                 .arg(rcj)
                 .arg(de));
    }

    // A file with everything a transfer carries: prices (one of a resource a
    // user added, code 2031), a computed material (31) with a source, its
    // quota and consumption, two freight legs (the first self-operated) with a
    // quota and consumption rows.
    std::int32_t FullFile(const QString& name = QStringLiteral("单价全")) {
        const std::int32_t fid = File(name);
        for (auto [code, price] : {std::pair{1, 106.28}, {3, 106.28}, {31, 350.5}, {264, 7.2}, {480, 612.3}})
            Price(fid, code, price);
        if (q_.Count(QStringLiteral("List_DEDJ"), QStringLiteral("Code = 2031")) == 0)
            Resource(2031, QStringLiteral("新型砂浆"), QStringLiteral("m3"), 12.5, true);
        Price(fid, 2031, 13.75);
        Material(fid, 31, 300.12, 25.5, 1.01);
        Source(fid, 31, QStringLiteral("甲厂"), 1, 300.12);
        SourceQuota(fid, 31, QStringLiteral("甲厂"), 8101001, 0.01);
        SourceConsumption(fid, 31, QStringLiteral("甲厂"), 8101001, 1, 12.4);
        SourceConsumption(fid, 31, QStringLiteral("甲厂"), 8101001, 999, 1520);
        Leg(fid, 31, QStringLiteral("甲厂-工地"), 0, 12, 0.6);
        Leg(fid, 31, QStringLiteral("码头-工地"), 2, 35, 0.4);
        LegQuota(fid, 31, QStringLiteral("甲厂-工地"), 9101003, 0.01);
        LegConsumption(fid, 31, QStringLiteral("甲厂-工地"), 9101003, 480, 0.85);
        LegConsumption(fid, 31, QStringLiteral("甲厂-工地"), 9101003, 999, 520);
        Property(fid, kSiteRate, 4.5);
        Property(fid, kFixedFactor, 1.2);
        return fid;
    }

    // A fee-rate file's highland rate (Value14, percent) of one fee category.
    void HighlandRate(std::int32_t flFid, int category, double value14) {
        Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name, Value14) VALUES (%1, %2, '类%2', %3)")
                 .arg(flFid)
                 .arg(category)
                 .arg(value14));
    }
    // A road-maintenance fee and vehicle tax standard (kind 18) and its fee per shift of a machine.
    std::int32_t RoadFeeStandard(const QString& name) { return build_.File(18, name, QStringLiteral("ADMIN")); }
    void RoadFee(std::int32_t std, int jxCode, double sj) {
        Exec(QStringLiteral("INSERT INTO DEJX_SJ (FID, JXCode, Works_y, SJValue) VALUES (%1, %2, 240, %3)")
                 .arg(std)
                 .arg(jxCode)
                 .arg(sj));
    }
    // A freight leg with every figure of its freight formula and its own note.
    struct LegFigures {
        LegFigures(double tkm_ = 0, double km_ = 0, double add_ = 0, double qt_ = 0, double zxdj_ = 0, double zxc_ = 0,
                   double sl_ = 1, const QString& note_ = QString())
            : tkm(tkm_), km(km_), add(add_), qt(qt_), zxdj(zxdj_), zxc(zxc_), sl(sl_), note(note_) {}
        double tkm, km, add, qt, zxdj, zxc, sl;  // t_kmDJ, kmValue, AddRate, QTDJ, ZXDJ, ZXCount, SLRate
        QString note;
    };
    void LegWith(std::int32_t fid, int code, const QString& where, int tool, const LegFigures& f) {
        Exec(QStringLiteral("INSERT INTO CLYF_List (FID, Code, [Where], ToolNo, t_kmDJ, kmValue, AddRate, QTDJ, ZXDJ, "
                            "ZXCount, SLRate, fmlNote) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(tool)
                 .arg(f.tkm)
                 .arg(f.km)
                 .arg(f.add)
                 .arg(f.qt)
                 .arg(f.zxdj)
                 .arg(f.zxc)
                 .arg(f.sl)
                 .arg(dao::Quote(f.note)));
    }
    // A source quota's fee category and auxiliary amount.
    void SourceQuotaFee(std::int32_t fid, int code, const QString& where, int deCode, int flNo, double tzText) {
        Exec(QStringLiteral("UPDATE CLYJ_SubList SET FLNo = %1, TZText = %2 WHERE FID = %3 AND Code = %4 AND [Where] = "
                            "%5 AND DECode = %6")
                 .arg(flNo)
                 .arg(tzText)
                 .arg(fid)
                 .arg(code)
                 .arg(dao::Quote(where))
                 .arg(deCode));
    }

    void Exec(const QString& sql) { db_.Execute(sql); }
    const testsupport::Query& Query() const { return q_; }

private:
    dao::Database& db_;
    testsupport::Builder build_;
    testsupport::Query q_;
};

}  // namespace unitpricetest
