#include "database/Schema_Tables.h"

// One declaration per table, columns in their documented order. Amounts, quantities, prices and rates are
// DOUBLE; the statements that fill them round as their owners say, the columns do not round.

namespace Schema {

namespace {

// The fee chain of a quota line, a quantity-times-price row and the rows of table 03, in this order.
#define TARVO_FEE_CHAIN                                                                                           \
    "RGValue DOUBLE, CLValue DOUBLE, JXValue DOUBLE, DE999 DOUBLE, RCJ999 DOUBLE, QTGC DOUBLE, ZJValue DOUBLE, "  \
    "XCValue DOUBLE, ZJDE DOUBLE, ZJRCJ DOUBLE, JJValue DOUBLE, HJValue DOUBLE, ZBValue DOUBLE, LRValue DOUBLE, " \
    "SJValue DOUBLE, JAValue DOUBLE, JADJ DOUBLE"

// Every row of a file goes when the file's registry row is deleted.
const ForeignKeyDecl kOfFile{"FID", "FileName"};
// Every row of a project summary goes when the project is deleted.
const ForeignKeyDecl kOfProject{"PID", "Project"};
// Sub-items follow their item: deleted with it, renumbered with it.
const ForeignKeyDecl kOfItem{"FID, WBS", "List"};
// Consumption and adjustment rows go with their quota line.
const ForeignKeyDecl kOfQuotaLine{"DEID", "SubList"};

std::vector<TableDecl> RegistryTables() {
    return {
        {"User", "UserName TEXT(10), Password TEXT, Note TEXT", "UserName"},
        // PID stays the first column: the project import copies every column but the first by name.
        {"Project",
         "PID COUNTER, PType SMALLINT NULL, FileNo TEXT, Name TEXT, BZName TEXT, FHName TEXT, FZName TEXT, "
         "LastDate DATETIME, UserName TEXT, optJG SMALLINT NULL, FID_JG INTEGER NULL, XS_JG SINGLE NULL, "
         "JSTitle SMALLINT NULL",
         "PID"},
        {"FileName",
         "FID COUNTER, FType SMALLINT NULL, Name TEXT, UserName TEXT, Note TEXT",
         "FID",
         {},
         {{"FType_Name", "FType, Name"}}},
        {"Proj_File", "PID INTEGER, FID INTEGER, FType SMALLINT, SumFlag SMALLINT", "PID, FID", {kOfProject, kOfFile}},
        {"Propertys", "FID INTEGER, Row SMALLINT, PValue DOUBLE", "FID, Row", {kOfFile}},
        // How old a file's derived figures are. Stamp, of a unit-price file: the print of the rows its budget
        // prices were last computed from ('' when the file came in by an import, Null when it was never computed
        // here). Computed, of a cost file: the number of its last computation (one counter over all files);
        // Summed: the number of that computation the project summary last took in.
        {"FileAge", "FID INTEGER, Stamp TEXT, Computed INTEGER, Summed INTEGER, Written INTEGER, PropsWritten INTEGER",
         "FID", {kOfFile}},
        // The changes of items' codes while a renumbering holds its file's formulas (RecodeHold): a row with
        // OldWBS Null is the hold, the others the changes in rowid order. Empty outside a renumbering.
        {"RecodeLog", "FID INTEGER, OldWBS TEXT, NewWBS TEXT", "", {kOfFile}, {{"FID_Old", "FID, OldWBS"}}},
        // XM_ID: the fee item of a fee-rate file's property row (template table 0), read by Property_Load_FL.
        {"ParamXM",
         "TableNo SMALLINT, Row SMALLINT, Name TEXT, PValue DOUBLE, Type SMALLINT, XM_ID INTEGER",
         "TableNo, Row",
         {},
         {{"TableNo_Name", "TableNo, Name"}}},
        {"ParamOpt", "TableNo SMALLINT, Row SMALLINT, PValue DOUBLE, Name TEXT", "TableNo, Row, PValue"},
        {"DEPath", "FID INTEGER, dbPath TEXT", "FID", {kOfFile}},
        {"DBPath", "FID INTEGER, dbPath TEXT", "FID", {kOfFile}},
    };
}

std::vector<TableDecl> DictionaryTables() {
    return {
        // Value is Null on a row that holds only its Code.
        {"List_DEDJ", "Code SMALLINT, Name TEXT, Unit TEXT, Value SINGLE NULL, IsKey BOOLEAN, IsNew BOOLEAN", "Code"},
        {"DECL", "Code SMALLINT, SHRate DOUBLE, ZXRate DOUBLE, BGRate DOUBLE, MZValue DOUBLE", "Code"},
        {"DEJX", "JXCode SMALLINT, DEBBValue DOUBLE, KBValue DOUBLE, DE3 DOUBLE, DE#{263-269} DOUBLE", "JXCode"},
        {"DEJX_STD", "JXCode SMALLINT, DEBBValue DOUBLE, KBValue DOUBLE, DE3 DOUBLE, DE#{263-269} DOUBLE", "JXCode"},
        {"DEJX_SJ_STD",
         "FID INTEGER, JXCode SMALLINT, JE_tm_YL DOUBLE, JE_ty_SJ DOUBLE, t_YL DOUBLE, t_SJ DOUBLE, m_y DOUBLE, "
         "Works_y DOUBLE, SJValue DOUBLE",
         "FID, JXCode"},
        {"DEPB_SJ", "DECode INTEGER, PBCode INTEGER, Name TEXT, RGWork DOUBLE, Value DOUBLE", "DECode, PBCode"},
        {"DEPB_HL", "DECode INTEGER, CLCode SMALLINT, Value DOUBLE", "", {}, {{"DECode", "DECode"}}},
        {"List_SJ", "Code INTEGER, CodeText TEXT", "Code"},
        {"CLTools", "ToolNo SMALLINT, Name TEXT", "ToolNo"},
        {"List_XM",
         "PType SMALLINT, FType SMALLINT, WBS TEXT, Class SMALLINT, Parent TEXT, intMe SMALLINT, strMe TEXT, "
         "Name TEXT, Unit TEXT",
         "PType, FType, WBS"},
        {"List_XM_GD",
         "PType SMALLINT, FType SMALLINT, WBS TEXT, Class SMALLINT, Parent TEXT, intMe SMALLINT, strMe TEXT, "
         "Name TEXT, Unit TEXT",
         "PType, FType, WBS"},
        // A task names the arguments of the name-rewriting task; nothing reads it.
        {"En_taskList", "tableName TEXT, fieldName1 TEXT, field_Key TEXT, WBS_Dic TEXT, fieldName2 TEXT", ""},
        {"En_DicList", "WBS_Dic TEXT, Name TEXT", "WBS_Dic"},
        {"En_Dic", "WBS_Dic TEXT, field_Key TEXT, field1 TEXT, field2 TEXT", "", {}, {{"WBS_Dic", "WBS_Dic"}}},
        {"ZBFL1", "GCType SMALLINT, LXClass SMALLINT, NewOld SMALLINT, LXDX SMALLINT, DQNo SMALLINT, FL#{0-8} DOUBLE",
         "GCType, LXClass, NewOld, LXDX, DQNo"},
        // XSBHValue and Value: the mixing and compaction machine coefficient of an estimate quota, under both
        // names its readers use.
        {"ZBFL4", "DECode INTEGER, XSBHValue SINGLE, Value SINGLE", "DECode"},
        {"ZBFL5", "LXClass SMALLINT, LXDX SMALLINT, DQNo SMALLINT, Value#{0-6} SINGLE", "LXClass, LXDX, DQNo"},
        {"DEZHStart", "LXClass SMALLINT, LXDX SMALLINT, TZCode INTEGER", "LXClass, LXDX"},
        {"WhereOff", "DQNo SMALLINT, Name TEXT", "DQNo"},
        // Keyed by the region, the value of a fee-rate file's first property.
        {"TipText_FL", "DQNo DOUBLE, Tip_DJ TEXT, Tip_YJ TEXT", "DQNo"},
        // Extra labour rate by file kind (bid sections looked up as 10 and 11), season (0 rainy, 1 winter) and the
        // fee-rate file's zone value.
        {"DEZG", "FType SMALLINT, Season SMALLINT, ZGValue DOUBLE, Value DOUBLE", "FType, Season, ZGValue"},
        // Furniture purchase fee per km of road or per large bridge by region group (0/1), works kind (0 road,
        // 1 large bridge) and class.
        {"DEFY", "DQGroup SMALLINT, GCKind SMALLINT, LXClass SMALLINT, Value DOUBLE", "DQGroup, GCKind, LXClass"},
    };
}

std::vector<TableDecl> UnitPriceAndFeeRateTables() {
    return {
        {"List_DJ", "FID INTEGER, Code SMALLINT, Value DOUBLE", "FID, Code", {kOfFile}},
        {"CLComput",
         "FID INTEGER, Code SMALLINT, Where TEXT, GYValue DOUBLE, YFValue DOUBLE, YJYF DOUBLE, "
         "ZXCount DOUBLE DEFAULT 1, ZXRate DOUBLE, SHRate DOUBLE, SHValue DOUBLE, BGRate DOUBLE, BGValue DOUBLE, "
         "MZValue DOUBLE, HSValue DOUBLE",
         "FID, Code",
         {kOfFile}},
        {"CLYJ_List",
         "FID INTEGER, Code SMALLINT, Where TEXT, SLRate DOUBLE, DJValue DOUBLE, XCValue DOUBLE, GYValue DOUBLE, "
         "fmlNote TEXT",
         "FID, Code, Where",
         {{"FID, Code", "CLComput"}}},
        // TZText here is a number: the units of the auxiliary quota added to this quota (0 none).
        {"CLYJ_SubList",
         "FID INTEGER, Code SMALLINT, Where TEXT, DECode INTEGER, ItemName TEXT, SubItemName TEXT, Unit TEXT, "
         "Value DOUBLE, FLNo SMALLINT, TZText DOUBLE, RGValue DOUBLE, DE999 DOUBLE, RCJ999 DOUBLE, XCValue DOUBLE, "
         "GYValue DOUBLE, DJValue DOUBLE, fmlNote TEXT",
         "FID, Code, Where, DECode",
         {{"FID, Code, Where", "CLYJ_List"}}},
        {"CLYJ_Value",
         "FID INTEGER, Code SMALLINT, Where TEXT, DECode INTEGER, RCJCode SMALLINT, DEValue DOUBLE, "
         "TZDEValue DOUBLE, SLValue DOUBLE, JEValue DOUBLE",
         "FID, Code, Where, DECode, RCJCode",
         {{"FID, Code, Where, DECode", "CLYJ_SubList"}},
         {{"Resource", "FID, Code, Where, RCJCode", false, "RCJCode <> 999"}}},
        {"CLYF_List",
         "FID INTEGER, Code SMALLINT, Where TEXT, ToolNo SMALLINT DEFAULT 0, kmValue DOUBLE, t_kmDJ DOUBLE, "
         "AddRate DOUBLE, ZXDJ DOUBLE, ZXCount DOUBLE, QTDJ DOUBLE, SLRate DOUBLE, MZValue DOUBLE, YFValue DOUBLE, "
         "fmlNote TEXT",
         "FID, Code, Where, ToolNo",
         {{"FID, Code", "CLComput"}}},
        {"CLYF_SubList",
         "FID INTEGER, Code SMALLINT, Where TEXT, ToolNo SMALLINT DEFAULT 0, DECode INTEGER, ItemName TEXT, "
         "SubItemName TEXT, Unit TEXT, Value DOUBLE, FLNo SMALLINT, TZText DOUBLE, kmValue DOUBLE, n DOUBLE, "
         "r DOUBLE, t_kmDJ DOUBLE, RGValue DOUBLE, DE999 DOUBLE, RCJ999 DOUBLE, XCValue DOUBLE, GYValue DOUBLE",
         "FID, Code, Where, ToolNo, DECode",
         {{"FID, Code, Where, ToolNo", "CLYF_List"}}},
        {"CLYF_Value",
         "FID INTEGER, Code SMALLINT, Where TEXT, ToolNo SMALLINT DEFAULT 0, DECode INTEGER, RCJCode SMALLINT, "
         "DEValue DOUBLE, TZDEValue DOUBLE, SLValue DOUBLE, JEValue DOUBLE",
         "FID, Code, Where, ToolNo, DECode, RCJCode",
         {{"FID, Code, Where, ToolNo, DECode", "CLYF_SubList"}},
         {{"Resource", "FID, Code, Where, RCJCode", false, "RCJCode <> 999"}}},
        {"CL_GYBB02", "FID INTEGER, Code SMALLINT, RCJCode SMALLINT, SLValue DOUBLE", "FID, Code, RCJCode", {kOfFile}},
        {"CLYJ_GYBB02",
         "FID INTEGER, Code SMALLINT, Where TEXT, RCJCode SMALLINT, SLValue DOUBLE, SLRate DOUBLE",
         "FID, Code, Where, RCJCode",
         {kOfFile}},
        {"CLYF_GYBB02",
         "FID INTEGER, Code SMALLINT, Where TEXT, RCJCode SMALLINT, SLValue DOUBLE, SLRate DOUBLE",
         "FID, Code, Where, RCJCode",
         {kOfFile}},
        // Column order is that of the list's text file and grid.
        {"CLGYSave",
         "FID INTEGER, Code SMALLINT, Name TEXT, Unit TEXT, Where TEXT, DJValue DOUBLE, Note TEXT, Tel TEXT, "
         "DJLast DOUBLE",
         "FID, Code",
         {kOfFile}},
        {"CLYFSave",
         "Where TEXT, ToolNo SMALLINT, t_kmDJ DOUBLE, kmValue DOUBLE, ZXDJ DOUBLE, ZXCount DOUBLE, QTDJ DOUBLE, "
         "AddRate DOUBLE",
         "Where, ToolNo"},
        // Column order is that of the standard's text file.
        {"DEJX_SJ",
         "FID INTEGER, JXCode SMALLINT, JE_tm_YL DOUBLE, JE_ty_SJ DOUBLE, t_YL DOUBLE, t_SJ DOUBLE, m_y DOUBLE, "
         "Works_y DOUBLE, SJValue DOUBLE",
         "FID, JXCode",
         {kOfFile}},
        {"List_FL",
         "FID INTEGER, Code SMALLINT, Name TEXT, Value#{11-17} DOUBLE, Value#{21-26} DOUBLE, Value31 DOUBLE, "
         "Value32 DOUBLE, ZJFL DOUBLE, XCFL DOUBLE, JJFL DOUBLE",
         "FID, Code",
         {kOfFile}},
        // Column order is binding: the standard editor and its text files address the columns by position.
        {"Value_FLDE",
         "FID INTEGER, XM_ID INTEGER, PValue DOUBLE, Name TEXT, Value#{1-12} DOUBLE",
         "FID, XM_ID, PValue",
         {kOfFile}},
        {"List_FLDE", "XM_ID INTEGER, Name TEXT", "XM_ID"},
        // Start: band start in units of 10,000; FLValue: rate of the band in percent.
        {"Value_JGDE", "FID INTEGER, Start DOUBLE, FLValue DOUBLE", "FID, Start", {kOfFile}},
    };
}

std::vector<TableDecl> CostFileTables() {
    return {
        {"List",
         "FID INTEGER, WBS TEXT, Parent TEXT, Class SMALLINT, intMe SMALLINT, strMe TEXT, Name TEXT, Unit TEXT, "
         "lngSort INTEGER, SLValue1 DOUBLE, SLValue2 DOUBLE, JEValue DOUBLE, JADJ DOUBLE, JE_DE DOUBLE, "
         "JE_SLDJ DOUBLE, JE_Fml DOUBLE, JE_In DOUBLE, DJ_In DOUBLE, JE_Save DOUBLE, DJ_Save DOUBLE, "
         "isNotJoin BOOLEAN, isLM_DE BOOLEAN, isLM_SLDJ BOOLEAN, isLM_Fml BOOLEAN, isJoin_Share BOOLEAN, "
         "Shared BOOLEAN, fmlShare TEXT, isAnalyse BOOLEAN, isTemp BOOLEAN, PageBreak BOOLEAN, PageNo SMALLINT, "
         "XNo SMALLINT, FID_DJ INTEGER, BLValue DOUBLE, ZBValue1 DOUBLE, ZBValue2 DOUBLE",
         "FID, WBS",
         {kOfFile},
         // The rows whose share formula names items by code, which follow
         // the items' codes (see Schema::TriggerStatements).
         {{"FID_Parent", "FID, Parent"}, {"Shares", "FID", false, "fmlShare GLOB '*{*'"}}},
        // The adjustment parameters FZ…, XS… are Null when not set: Null and 1 both mean "no coefficient".
        {"SubList",
         "DEID COUNTER, FID INTEGER, WBS TEXT, DECount SMALLINT, DECode INTEGER, FID_DE INTEGER, DEType SMALLINT, "
         "CodeText TEXT, ItemName TEXT, SubItemName TEXT, Unit TEXT, Value DOUBLE, FLNo SMALLINT, PBValue DOUBLE, "
         "TZText TEXT(255), " TARVO_FEE_CHAIN
         ", BBValue_JX DOUBLE, SJValue_JX DOUBLE, RGValue_JX DOUBLE, CLValue_JX DOUBLE, Station SMALLINT, "
         "TZDN_DW SMALLINT, TZSS_LS SMALLINT, FZDECode INTEGER NULL, FZValue DOUBLE NULL, FZ1DECode INTEGER NULL, "
         "FZ1Value DOUBLE NULL, FZ2DECode INTEGER NULL, XSRGValue DOUBLE NULL, XSCLValue DOUBLE NULL, "
         "XSJXValue DOUBLE NULL, XSBHValue DOUBLE NULL",
         "DEID",
         {kOfItem}},
        {"SubList_SLDJ",
         "FID INTEGER, WBS TEXT, ItemCount INTEGER, Name TEXT, Unit TEXT, SLValue DOUBLE, DJValue DOUBLE, "
         "JEValue DOUBLE, Note TEXT, " TARVO_FEE_CHAIN
         // The fee class (0 none) and the flags for equipment fee, profit and
         // tax of the row; added at version 4, hence at the end.
         ", FLNo SMALLINT, isZB BOOLEAN, isLR BOOLEAN, isSJ BOOLEAN",
         "FID, WBS, ItemCount",
         {kOfItem}},
        {"SubList_Fml",
         "FID INTEGER, WBS TEXT, ItemID COUNTER, ItemCount INTEGER, Name TEXT, ComputFml TEXT, JEValue DOUBLE, "
         "Note TEXT",
         "ItemID",
         {kOfItem},
         // The formula rows that name items or values in braces.
         {{"Braced", "FID", false, "ComputFml GLOB '*{*'"}}},
        // TZValue has no default: Null means the user typed no consumption.
        {"Value",
         "FID INTEGER, DEID INTEGER, RCJCode SMALLINT, DEValue DOUBLE, TZValue DOUBLE NULL, TZDEValue DOUBLE, "
         "SLValue DOUBLE, JEValue DOUBLE",
         "DEID, RCJCode",
         {kOfQuotaLine},
         {{"FID", "FID"}}},
        {"TZPB_SJ",
         "FID INTEGER, DEID INTEGER, DEPBCode INTEGER, DEPBName TEXT, DEPBWork DOUBLE, DEPBValue DOUBLE, "
         "TZPBCode INTEGER NULL, TZPBName TEXT, TZPBWork DOUBLE NULL, TZPBValue DOUBLE NULL",
         "",
         {kOfQuotaLine}},
        {"TZPB_HL",
         "FID INTEGER, DEID INTEGER, CLCode SMALLINT, Name TEXT, DEPBValue DOUBLE, TZPBValue DOUBLE NULL",
         "",
         {kOfQuotaLine}},
        {"TZRCJ",
         "FID INTEGER, DEID INTEGER, DERCJCode SMALLINT, TZRCJCode SMALLINT NULL, TZValue DOUBLE NULL",
         "DEID, DERCJCode",
         {kOfQuotaLine}},
        {"TZZB", "FID INTEGER, DEID INTEGER, GCType SMALLINT, Value DOUBLE", "DEID, GCType", {kOfQuotaLine}},
        // Individual prices and per-item fee rows belong to their item: they follow a move or a shift of its
        // code and go with it (layout version 2; version 1 tied them to the file only).
        {"TZDJ", "FID INTEGER, WBS TEXT, RCJCode SMALLINT, Value DOUBLE", "FID, WBS, RCJCode", {kOfItem}},
        {"TZFL",
         "FID INTEGER, WBS TEXT, GCType SMALLINT, LXClass SMALLINT, NewOld SMALLINT, LXDX SMALLINT, DQNo SMALLINT, "
         "FL#{0-8} DOUBLE, DJ3 DOUBLE, DJ4 DOUBLE, SL3 DOUBLE, FY#{2-8} DOUBLE, isLM_SLDJ BOOLEAN, "
         "isLM_Fml BOOLEAN, JEValue DOUBLE, SLValue1 DOUBLE",
         "FID, WBS",
         {kOfItem}},
        {"RCJList_08",
         "FID INTEGER, WBS TEXT, RCJCode SMALLINT, SLValue DOUBLE, DJValue DOUBLE, JEValue DOUBLE, Position INTEGER",
         "FID, WBS, RCJCode",
         {kOfFile}},
        {"RCJList_02", "FID INTEGER, WBS TEXT, RCJCode SMALLINT, SLValue DOUBLE", "FID, WBS, RCJCode", {kOfFile}},
        {"RCJList_02_Temp", "WBS TEXT, RCJCode SMALLINT, Parent TEXT, Class SMALLINT, SLValue DOUBLE", "WBS, RCJCode"},
        {"Value_JXCL",
         "FID INTEGER, DEID INTEGER, RCJCode SMALLINT, SLValue DOUBLE, JEValue DOUBLE NULL, RGValue_JX DOUBLE, "
         "CLValue_JX DOUBLE",
         "FID, DEID, RCJCode",
         {kOfFile, kOfQuotaLine}},
        {"Report", "FID INTEGER", "FID", {kOfFile}},
    };
}

// Work tables of the standard reports. The numbered value columns of the paged tables have no default: a
// column past the last file, chapter or resource of a page stays empty.
std::vector<TableDecl> ReportWorkTables() {
    return {
        // Per cost file.
        {"GYBB02",
         "FID INTEGER, RCJCode SMALLINT, SLValue DOUBLE, SLValue_QT DOUBLE, SLValue_FZ DOUBLE, SLValue_SH DOUBLE, "
         "SHRate DOUBLE NULL, Position INTEGER",
         "FID, RCJCode",
         {kOfFile}},
        // Chapter names as column titles; a longer name is refused and reported as "章名称太长:".
        {"GYBB02H", "FID INTEGER, PageNo SMALLINT, hX#{1-8} TEXT(50)", "FID, PageNo", {kOfFile}},
        {"GYBB02F",
         "FID INTEGER, RCJCode SMALLINT, PageNo SMALLINT, X#{1-8} DOUBLE NULL",
         "FID, RCJCode, PageNo",
         {kOfFile}},
        // An item row is the row whose DECount is left at its default 0 (layout version 5).
        {"GYBB03",
         "FID INTEGER, WBS TEXT, DECount SMALLINT DEFAULT 0, FXCount INTEGER NULL, CodeText TEXT, Name TEXT, "
         "Unit TEXT, Value DOUBLE, " TARVO_FEE_CHAIN,
         "FID, WBS, DECount",
         {kOfFile}},
        {"GYBB03_Sum",
         "FID INTEGER, DE999 DOUBLE, RGValue DOUBLE, CLValue DOUBLE, JXValue DOUBLE, RCJ999 DOUBLE, ZJValue DOUBLE, "
         "XCValue DOUBLE, ZJRCJ DOUBLE, ZJDE DOUBLE, QTGC DOUBLE, JJValue DOUBLE, HJValue DOUBLE, ZBValue DOUBLE, "
         "LRValue DOUBLE, SJValue DOUBLE, JAValue DOUBLE, Unit TEXT, Value DOUBLE, JADJ DOUBLE",
         "FID",
         {kOfFile}},
        // Item rows leave DECount at 0 and Code, DE999, ZJDE empty (layout version 5).
        {"GYBB04_1",
         "FID INTEGER, WBS TEXT, DECount SMALLINT DEFAULT 0, FXCount INTEGER NULL, CodeText TEXT, Name TEXT, "
         "Code SMALLINT NULL, DE999 DOUBLE NULL, ZJDE DOUBLE NULL, Value#{11-17} DOUBLE, ZJValue DOUBLE, "
         "Value#{21-26} DOUBLE, XCValue DOUBLE, Value31 DOUBLE, Value32 DOUBLE, JJValue DOUBLE, HJValue DOUBLE",
         "FID, WBS, DECount",
         {kOfFile}},
        // Item rows are those with ItemCount 0 and no Note; no key, since a
        // formula row and a quantity-times-price row of one item may share a number.
        // A formula row has no quantity, an item row and a formula row no price.
        {"GYBB05",
         "FID INTEGER, WBS TEXT, ItemCount INTEGER DEFAULT 0, lngSort INTEGER, Name TEXT, Unit TEXT, SLValue DOUBLE "
         "NULL, DJValue DOUBLE NULL, JEValue DOUBLE, Note TEXT, ItemCountText TEXT",
         "",
         {kOfFile},
         {{"Sort", "FID, lngSort, ItemCount"}}},
        {"GYBB06",
         "FID INTEGER, WBS TEXT, ItemCount INTEGER DEFAULT 0, lngSort INTEGER, Name TEXT, ComputFml TEXT, "
         "JEValue DOUBLE, Note TEXT, ItemCountText TEXT",
         "",
         {kOfFile},
         {{"Sort", "FID, lngSort, ItemCount"}}},
        // Name and Unit are joined from List_DEDJ by the loader, so the table carries neither.
        {"GYBB07",
         "FID INTEGER, RowNo SMALLINT, Code SMALLINT, WBS TEXT, Value DOUBLE, DJValue DOUBLE NULL, Note TEXT",
         "FID, RowNo",
         {kOfFile}},
        {"GYBB08H",
         "FID INTEGER, WBS TEXT, PageNo SMALLINT, FXCount INTEGER NULL, CodeText TEXT, Name TEXT, Unit TEXT, "
         "Value DOUBLE, RGValue DOUBLE, CLValue DOUBLE, JXValue DOUBLE, ZJRCJ DOUBLE, ZJDE DOUBLE, JAValue DOUBLE, "
         "JADJ DOUBLE, "
         "[ItemName# TEXT, SubItemName# TEXT, Unit# TEXT, Value# DOUBLE NULL, CodeText# TEXT, DE999_# DOUBLE NULL, "
         "RCJ999_# DOUBLE NULL, FL0_# DOUBLE NULL, QTGC# DOUBLE NULL, ZJFL# DOUBLE NULL, ZJValue# DOUBLE NULL, "
         "XCFL# DOUBLE NULL, XCValue# DOUBLE NULL, JJFL# DOUBLE NULL, JJValue# DOUBLE NULL, ZJRCJ# DOUBLE NULL, "
         "ZJDE# DOUBLE NULL, HJValue# DOUBLE NULL, ZBValue# DOUBLE NULL, LRValue# DOUBLE NULL, SJValue# DOUBLE NULL, "
         "JAValue# DOUBLE NULL, JADJ# DOUBLE NULL]{1-6}",
         "FID, WBS, PageNo",
         {kOfFile}},
        {"GYBB08F",
         "FID INTEGER, WBS TEXT, PageNo SMALLINT, RCJCode SMALLINT, Position INTEGER, "
         "[DEValue# DOUBLE NULL, SLValue# DOUBLE NULL, JEValue# DOUBLE NULL]{1-6}",
         "FID, WBS, PageNo, RCJCode",
         {kOfFile}},
        // The amounts of the file compared with; one file at a time.
        {"GYBB01_2", "WBS TEXT, JEValue DOUBLE", ""},

        // Per unit-price file.
        {"GYBB09",
         "FID INTEGER, Code SMALLINT, Where TEXT, GYValue DOUBLE, YFValue DOUBLE, YJYF DOUBLE, ZXCount DOUBLE, "
         "ZXRate DOUBLE, SHRate DOUBLE, SHValue DOUBLE, BGRate DOUBLE, BGValue DOUBLE, MZValue DOUBLE, "
         "HSValue DOUBLE, Value DOUBLE, Where_YF TEXT, RNum INTEGER, ToolName TEXT, fmlNote TEXT",
         "FID, Code",
         {kOfFile}},
        {"GYBB10H", "FID INTEGER, PageNo SMALLINT, Title#{1-6} TEXT", "FID, PageNo", {kOfFile}},
        {"GYBB10",
         "FID INTEGER, Code SMALLINT, Where TEXT, PageNo SMALLINT, Name TEXT, Unit TEXT, DE#{1-6} DOUBLE NULL, "
         "JE#{1-6} DOUBLE NULL",
         "FID, Where, Code, PageNo",
         {{"FID, PageNo", "GYBB10H"}}},
        {"GYBB11",
         "FID INTEGER, JXCode SMALLINT, DEBBValue DOUBLE, KBValue DOUBLE, DE3 DOUBLE, DE#{263-269} DOUBLE, "
         "FY3 DOUBLE, FY#{263-269} DOUBLE, FYBBValue DOUBLE, SJValue DOUBLE, Value DOUBLE",
         "FID, JXCode",
         {kOfFile}},
        {"GYBB12H", "FID INTEGER, PageNo SMALLINT, Title#{1-12} TEXT", "FID, PageNo", {kOfFile}},
        {"GYBB12",
         "FID INTEGER, Code SMALLINT, PageNo SMALLINT, Name TEXT, Unit TEXT, DE#{1-12} DOUBLE NULL",
         "FID, Code, PageNo",
         {{"FID, PageNo", "GYBB12H"}}},

        // Per bid-section file.
        {"BD01", "FID INTEGER, XNo SMALLINT, Name TEXT, JEValue DOUBLE", "FID, XNo", {kOfFile}},
        // JE_NotKeyCL and JE_NotKeyJX are written when the analysis sheet is printed and read as 0 before.
        {"BD04_4H",
         "FID INTEGER, WBS TEXT, DECount SMALLINT, FXCount INTEGER NULL, CodeText TEXT, Name TEXT, Unit TEXT, "
         "Value DOUBLE, " TARVO_FEE_CHAIN ", JE_NotKeyCL DOUBLE, JE_NotKeyJX DOUBLE, FmlValue DOUBLE",
         "FID, WBS, DECount",
         {kOfFile}},
        {"BD04_4",
         "FID INTEGER, WBS TEXT, RCJCode SMALLINT, SLValue DOUBLE, DJValue DOUBLE, JEValue DOUBLE, Position INTEGER, "
         "isKey BOOLEAN",
         "FID, WBS, RCJCode",
         {kOfFile}},
        {"BD04_4KeySave", "FID INTEGER, WBS TEXT, RCJCode SMALLINT", "FID, WBS, RCJCode", {kOfFile}},
        {"BD04_3H",
         "FID INTEGER, WBS TEXT, PageNo SMALLINT, FXCount INTEGER NULL, CodeText TEXT, Name TEXT, Unit TEXT, "
         "Value DOUBLE, JADJ DOUBLE, QTGC DOUBLE, "
         "[ItemName# TEXT, SubItemName# TEXT, Unit# TEXT, Value# DOUBLE NULL, CodeText# TEXT, ZJFL# DOUBLE NULL, "
         "ZJValue# DOUBLE NULL, XCFL# DOUBLE NULL, XCValue# DOUBLE NULL, JJFL# DOUBLE NULL, JJValue# DOUBLE NULL, "
         "ZBValue# DOUBLE NULL, LRValue# DOUBLE NULL, SJValue# DOUBLE NULL, JAValue# DOUBLE NULL, "
         "JADJ# DOUBLE NULL]{1-4}, JE_NotKeyCL#{1-4} DOUBLE, JE_NotKeyJX#{1-4} DOUBLE",
         "FID, WBS, PageNo",
         {kOfFile}},
        {"BD04_3F",
         "FID INTEGER, WBS TEXT, PageNo SMALLINT, RCJCode SMALLINT, Position INTEGER, "
         "[DEValue# DOUBLE NULL, SLValue# DOUBLE NULL, JEValue# DOUBLE]{1-4}",
         "FID, WBS, PageNo, RCJCode",
         {kOfFile}},

        // Per project and file kind (the project summary).
        {"GYBB01_1",
         "PID INTEGER, FType SMALLINT, WBS TEXT, Class SMALLINT, lngSort INTEGER, strMe TEXT, Name TEXT, Unit TEXT, "
         "SLValue1 DOUBLE, SLValue2 DOUBLE, JEValue DOUBLE, BLValue DOUBLE, ZBValue1 DOUBLE, ZBValue2 DOUBLE, "
         "Note TEXT",
         "PID, FType, WBS",
         {kOfProject}},
        {"GYBB01_1H",
         "PID INTEGER, FType SMALLINT, PageNo SMALLINT, hJE#{1-4} TEXT",
         "PID, FType, PageNo",
         {kOfProject}},
        {"GYBB01_1F",
         "PID INTEGER, FType SMALLINT, WBS TEXT, PageNo SMALLINT, JE#{1-4} DOUBLE NULL",
         "PID, FType, WBS, PageNo",
         {kOfProject}},
        {"List_01_1",
         "PID INTEGER, FType SMALLINT, FID INTEGER, WBS TEXT, JEValue DOUBLE",
         "",
         {kOfProject, kOfFile},
         {{"PID_FType", "PID, FType"}}},
        {"GYBB02_1",
         "PID INTEGER, FType SMALLINT, RCJCode SMALLINT, SLValue DOUBLE, Value DOUBLE, Position INTEGER",
         "PID, FType, RCJCode",
         {kOfProject}},
        {"GYBB02_1H",
         "PID INTEGER, FType SMALLINT, PageNo SMALLINT, hX#{1-10} TEXT",
         "PID, FType, PageNo",
         {kOfProject}},
        // X1Value … X10Value: the quantity of the file in column 1 … 10 of the page, under the names the
        // summary writes and the printed table 02-1 reads.
        {"GYBB02_1F",
         "PID INTEGER, FType SMALLINT, PageNo SMALLINT, RCJCode SMALLINT, X#Value{1-10} DOUBLE NULL",
         "PID, FType, PageNo, RCJCode",
         {kOfProject}},
        {"RCJList_02_1",
         "PID INTEGER, FType SMALLINT, FID INTEGER, RCJCode SMALLINT, SLValue DOUBLE",
         "",
         {kOfProject, kOfFile},
         {{"PID_FType", "PID, FType"}}},
        // Bill items are matched across sections by their item number strMe.
        {"BD02_1",
         "PID INTEGER, FType SMALLINT, strMe TEXT, WBS TEXT, Class SMALLINT, lngSort INTEGER NULL, Name TEXT, "
         "Unit TEXT, SLValue1 DOUBLE, JEValue DOUBLE, JADJ DOUBLE",
         "PID, FType, strMe",
         {kOfProject}},
        {"BD02_1H", "PID INTEGER, FType SMALLINT, PageNo SMALLINT, hJE#{1-5} TEXT", "PID, FType, PageNo", {kOfProject}},
        {"BD02_1F",
         "PID INTEGER, FType SMALLINT, strMe TEXT, PageNo SMALLINT, SL#{1-5} DOUBLE NULL, DJ#{1-5} DOUBLE NULL",
         "PID, FType, strMe, PageNo",
         {kOfProject}},
        {"BD02_2",
         "PID INTEGER, FType SMALLINT, RCJCode SMALLINT, SLValue DOUBLE, JEValue DOUBLE, Value DOUBLE, "
         "Position INTEGER",
         "PID, FType, RCJCode",
         {kOfProject}},
        {"BD02_2H", "PID INTEGER, FType SMALLINT, PageNo SMALLINT, hX#{1-5} TEXT", "PID, FType, PageNo", {kOfProject}},
        {"BD02_2F",
         "PID INTEGER, FType SMALLINT, PageNo SMALLINT, RCJCode SMALLINT, SL#{1-5} DOUBLE NULL, DJ#{1-5} DOUBLE NULL",
         "PID, FType, PageNo, RCJCode",
         {kOfProject}},
    };
}

void Append(std::vector<TableDecl>& all, std::vector<TableDecl> more) {
    for (auto& d : more) all.push_back(std::move(d));
}

}  // namespace

const std::vector<TableDecl>& SystemTableDecls() {
    static const std::vector<TableDecl> all = [] {
        std::vector<TableDecl> v;
        Append(v, RegistryTables());
        Append(v, DictionaryTables());
        Append(v, UnitPriceAndFeeRateTables());
        Append(v, CostFileTables());
        Append(v, ReportWorkTables());
        return v;
    }();
    return all;
}

// A quota library database. Its List, SubList, Value and List_DEDJ differ from the system tables of those
// names: chapters and quotas are keyed by their codes, and the resource list is the library's own.
const std::vector<TableDecl>& LibraryTableDecls() {
    static const std::vector<TableDecl> all = {
        // Chapter and section titles are limited to 255 characters.
        {"List", "Code INTEGER, Name TEXT(255), Parent INTEGER, SerialNo SMALLINT, First INTEGER, Count INTEGER",
         "Code"},
        {"SubList", "Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE", "Code"},
        // A quota consumes a resource once: (DECode, RCJCode) is unique.
        {"Value", "DECode INTEGER, RCJCode SMALLINT, Value DOUBLE", "", {},
         {{"DECode", "DECode"}, {"Line", "DECode, RCJCode", true}}},
        {"List_DEDJ", "Code SMALLINT, Name TEXT, Unit TEXT, Value SINGLE NULL, IsNew BOOLEAN", "Code"},
        {"TipText", "Code INTEGER, Context TEXT, Note TEXT", "Code"},
    };
    return all;
}

#undef TARVO_FEE_CHAIN

}  // namespace Schema
