#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Recordset;
}

// The rows of the reports whose loaders are not members of clsDB_Tarvo yet:
// each reads its work table through the open system database in its display
// order. Once the data-access class offers the loader, the report display
// calls that instead.
namespace ReportLoaders {

// Bill summary BD01 of a bid-section file, by XNo.
std::shared_ptr<dao::Recordset> BD01(std::int32_t lngFID);
// The provisional-sum items (isTemp) of the bill, by lngSort.
std::shared_ptr<dao::Recordset> BD01_1(std::int32_t lngFID);
// The bill items of a chapter (its own row and the rows below it), by lngSort.
std::shared_ptr<dao::Recordset> BD02(std::int32_t lngFID, const QString& strWBS);
// The chapters of the bill: items whose parent is "1", by lngSort.
std::shared_ptr<dao::Recordset> List_X(std::int32_t lngFID);
// The item rows of the bid analysis (BD04_4H, DECount 0), by FXCount.
std::shared_ptr<dao::Recordset> BD04_5(std::int32_t lngFID);
// The use of a key material per bill item (its analysed quantity), by lngSort.
std::shared_ptr<dao::Recordset> BD05(std::int32_t lngFID, std::int32_t lngCode);
// Table 04-1 (GYBB04_1), table 05 (GYBB05) and table 06 (GYBB06) of a file.
std::shared_ptr<dao::Recordset> GY04_1(std::int32_t lngFID);
std::shared_ptr<dao::Recordset> GY05(std::int32_t lngFID);
std::shared_ptr<dao::Recordset> GY06(std::int32_t lngFID);
// Table 11 (GYBB11) of the file's unit-price file with the machines' names.
std::shared_ptr<dao::Recordset> GY11(std::int32_t lngFID, std::int32_t lngFID_DJ);

}  // namespace ReportLoaders
