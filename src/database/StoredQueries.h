#pragma once

// The stored parameter queries of the system database. Their text lives in the
// database (table dao_QueryDefs), not in the program's statements: the program
// opens them by name and binds their parameters.

namespace dao {
class Database;
}

namespace StoredQueries {

// Creates in db:
//   "Property_Load" (P_FID Long, P_TableNo Integer): the property rows of file
//     P_FID in template table P_TableNo, one per template row the file has a
//     value for, in row order: ROW, Name, Type from ParamXM, PValue from Propertys
//     (editable: it writes Propertys);
//   "Property_Load_FL" (P_FID Long): the same for a fee-rate file (template table
//     0) with the fee item XM_ID of each row.
void Create(dao::Database& db);

}  // namespace StoredQueries
