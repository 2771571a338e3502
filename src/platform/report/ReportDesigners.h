#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Variant.h"
#include "platform/report/Report.h"

class clsDB_Tarvo;

namespace report {

// What a report designer reads when it is created: plain values of the open
// project, the selected cost file, its unit-price file and the main window's
// toolbar, and two lookups. It holds no project or file object, so a designer
// is made and tested without either.
struct DesignerContext {
    // The report key the designer is created for ("BD03_3" also when "BD03_1"
    // is the entry selected in the list).
    QString key;

    // The open project's row and object; a null text is a Null field.
    QString projectName;  // Project.Name
    QString BZName;       // Project.BZName
    QString FHName;       // Project.FHName
    std::int16_t PType = 0;
    std::int16_t chkJSTitle = 0;  // 0 estimate or budget titles, 1 决算, 2 结算
    std::int32_t PID = 0;

    // The selected cost file.
    QString fileName;
    std::int32_t FID = 0;
    std::int16_t intFType = 0;
    // A property of the cost file by name ("路线公里长"); 0 without one.
    std::function<double(const QString& name)> FileProperty;

    // The cost file's unit-price file (its property "预算单价文件"); 0 when the
    // project has no such file.
    std::int32_t unitPriceFID = 0;
    QString unitPriceName;
    std::function<double(const QString& name)> UnitPriceProperty;
    // The price of a resource code in the unit-price file; Null when it has none.
    std::function<platform::Variant(std::int32_t code)> Price;

    // The main window's toolbar: the value of "显示定额" (0 clear) and the
    // navigator's text.
    int chkDEShow = 0;
    QString navigatorText;
};

// A designer: builds the report of its key from the context; db is the open
// data-access object (a designer that writes totals before it prints calls its
// loaders). Errors reach the caller.
using Designer = std::function<std::unique_ptr<Report>(const DesignerContext& context, clsDB_Tarvo* db)>;

// The report designers by name ("rptGY03", "rptA4GY03" ...). Names compare
// letter case included.
namespace Designers {

// Registers (or replaces) the designer of a name; an empty designer removes it.
void Register(const QString& name, Designer designer);
bool Has(const QString& name);
// The registered names, in name order.
QStringList Names();
// A new report of the named designer; nullptr when the name has none.
std::unique_ptr<Report> Create(const QString& name, const DesignerContext& context, clsDB_Tarvo* db);

}  // namespace Designers
}  // namespace report
