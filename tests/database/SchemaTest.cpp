// The declared layout of the system database: a fresh database made from the declarations holds every table
// with its key, its declared types and its cascades.

#include <gtest/gtest.h>

#include <cstring>

#include <QTemporaryDir>

#include "RawDb.h"
#include "database/Schema.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

using dbtest::RawDb;

// Column names of a table in declared order, and its key columns in key order.
QStringList ColumnNames(RawDb& db, const QString& table) {
    // A table that does not exist gives no rows here instead of an error, so the list comes back
    // empty. EveryTableHasItsKey relies on that to tell a missing table from one without a key.
    QStringList names;
    for (const QString& r : db.Rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)))
        names << r;
    return names;
}
QStringList KeyColumns(RawDb& db, const QString& table) {
    QStringList names;
    for (const QString& r :
         db.Rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(table)))
        names << r;
    return names;
}

// A table and its expected primary key, the columns joined by commas without spaces. The test
// compares the whole string, so order counts: "PID,FID" would not match a key declared as FID,
// PID.
struct KeyCase {
    const char* table;
    const char* key;  // "" for a table without a key
};

// The keys that the system seeks on, in seek order.
const KeyCase kKeys[] = {
    {"Project", "PID"},
    {"Proj_File", "PID,FID"},
    {"FileName", "FID"},
    {"Propertys", "FID,Row"},
    {"ParamXM", "TableNo,Row"},
    {"ParamOpt", "TableNo,Row,PValue"},
    {"User", "UserName"},
    {"DBPath", "FID"},
    {"DEPath", "FID"},
    {"List_DEDJ", "Code"},
    {"DECL", "Code"},
    {"DEJX", "JXCode"},
    {"DEJX_STD", "JXCode"},
    {"DEJX_SJ", "FID,JXCode"},
    {"DEJX_SJ_STD", "FID,JXCode"},
    {"DEPB_SJ", "DECode,PBCode"},
    {"DEPB_HL", ""},
    {"List", "FID,WBS"},
    {"SubList", "DEID"},
    {"SubList_SLDJ", "FID,WBS,ItemCount"},
    {"SubList_Fml", "ItemID"},
    {"Value", "DEID,RCJCode"},
    {"TZPB_SJ", ""},
    {"TZPB_HL", ""},
    {"TZRCJ", "DEID,DERCJCode"},
    {"TZZB", "DEID,GCType"},
    {"TZDJ", "FID,WBS,RCJCode"},
    {"TZFL", "FID,WBS"},
    {"RCJList_08", "FID,WBS,RCJCode"},
    {"RCJList_02", "FID,WBS,RCJCode"},
    {"RCJList_02_Temp", "WBS,RCJCode"},
    {"Value_JXCL", "FID,DEID,RCJCode"},
    {"Report", "FID"},
    {"ZBFL1", "GCType,LXClass,NewOld,LXDX,DQNo"},
    {"ZBFL4", "DECode"},
    {"ZBFL5", "LXClass,LXDX,DQNo"},
    {"DEZHStart", "LXClass,LXDX"},
    {"DEZG", "FType,Season,ZGValue"},
    {"DEFY", "DQGroup,GCKind,LXClass"},
    {"TipText_FL", "DQNo"},
    {"List_SJ", "Code"},
    {"List_XM", "PType,FType,WBS"},
    {"List_FL", "FID,Code"},
    {"List_DJ", "FID,Code"},
    {"CLComput", "FID,Code"},
    {"CLYJ_List", "FID,Code,Where"},
    {"CLYF_List", "FID,Code,Where,ToolNo"},
    {"CLYJ_SubList", "FID,Code,Where,DECode"},
    {"CLYF_SubList", "FID,Code,Where,ToolNo,DECode"},
    {"CLYJ_Value", "FID,Code,Where,DECode,RCJCode"},
    {"CLYF_Value", "FID,Code,Where,ToolNo,DECode,RCJCode"},
    {"CLYFSave", "Where,ToolNo"},
    {"CLGYSave", "FID,Code"},
    {"CL_GYBB02", "FID,Code,RCJCode"},
    {"Value_FLDE", "FID,XM_ID,PValue"},
    {"List_FLDE", "XM_ID"},
    {"Value_JGDE", "FID,Start"},
    {"GYBB02", "FID,RCJCode"},
    {"GYBB02H", "FID,PageNo"},
    {"GYBB02F", "FID,RCJCode,PageNo"},
    {"GYBB03", "FID,WBS,DECount"},
    {"GYBB03_Sum", "FID"},
    {"GYBB04_1", "FID,WBS,DECount"},
    {"GYBB05", ""},
    {"GYBB06", ""},
    {"GYBB07", "FID,RowNo"},
    {"GYBB08H", "FID,WBS,PageNo"},
    {"GYBB08F", "FID,WBS,PageNo,RCJCode"},
    {"GYBB01_2", ""},
    {"GYBB09", "FID,Code"},
    {"GYBB10H", "FID,PageNo"},
    {"GYBB11", "FID,JXCode"},
    {"GYBB12H", "FID,PageNo"},
    {"GYBB12", "FID,Code,PageNo"},
    {"BD01", "FID,XNo"},
    {"BD04_4H", "FID,WBS,DECount"},
    {"BD04_4", "FID,WBS,RCJCode"},
    {"BD04_4KeySave", "FID,WBS,RCJCode"},
    {"BD04_3H", "FID,WBS,PageNo"},
    {"BD04_3F", "FID,WBS,PageNo,RCJCode"},
    {"GYBB01_1", "PID,FType,WBS"},
    {"GYBB01_1H", "PID,FType,PageNo"},
    {"GYBB01_1F", "PID,FType,WBS,PageNo"},
    {"List_01_1", ""},
    {"GYBB02_1", "PID,FType,RCJCode"},
    {"GYBB02_1H", "PID,FType,PageNo"},
    {"GYBB02_1F", "PID,FType,PageNo,RCJCode"},
    {"RCJList_02_1", ""},
    {"BD02_1", "PID,FType,strMe"},
    {"BD02_1H", "PID,FType,PageNo"},
    {"BD02_1F", "PID,FType,strMe,PageNo"},
    {"BD02_2", "PID,FType,RCJCode"},
    {"BD02_2H", "PID,FType,PageNo"},
    {"BD02_2F", "PID,FType,PageNo,RCJCode"},
};

// Builds one database from the declarations and reads each key back from SQLite itself, so a
// mistake in turning the declarations into SQL shows up as well as one in the declarations. The
// database is only read, so one serves every case.
TEST(SchemaTest, EveryTableHasItsKey) {
    RawDb db(Schema::SystemTables());
    for (const KeyCase& c : kKeys) {
        // Puts the table's name into the message of a failure in this round of the loop; the
        // comparisons alone would not say which table was meant.
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        // Needed before the key is compared: a missing table has no key columns, so for the
        // entries with "" it would pass as a table without a key. An ASSERT ends the test at the
        // first missing table.
        ASSERT_FALSE(ColumnNames(db, table).isEmpty()) << "missing table";
        EXPECT_EQ(KeyColumns(db, table).join(','), QString::fromUtf8(c.key));
    }
}

// A table and the start of its column list. A reader that takes fields by number breaks when a
// column is inserted among these, while one added after them does no harm, so the list may stop
// short of the table's end.
struct ColumnCase {
    const char* table;
    const char* columns;  // the leading columns in declared order
};

// Column orders that readers rely on by position.
const ColumnCase kColumnOrders[] = {
    {"Project", "PID,PType,FileNo,Name,BZName,FHName,FZName,LastDate,UserName,optJG,FID_JG,XS_JG,JSTitle"},
    {"Value_FLDE",
     "FID,XM_ID,PValue,Name,Value1,Value2,Value3,Value4,Value5,Value6,Value7,Value8,Value9,Value10,"
     "Value11,Value12"},
    {"TZFL", "FID,WBS,GCType"},
    {"DEJX_SJ", "FID,JXCode,JE_tm_YL,JE_ty_SJ,t_YL,t_SJ,m_y,Works_y,SJValue"},
    {"CLGYSave", "FID,Code,Name,Unit,Where,DJValue,Note,Tel,DJLast"},
    {"List_DEDJ", "Code,Name,Unit,Value,IsKey,IsNew"},
    {"GYBB02H", "FID,PageNo,hX1,hX2,hX3,hX4,hX5,hX6,hX7,hX8"},
    {"GYBB08F", "FID,WBS,PageNo,RCJCode,Position,DEValue1,SLValue1,JEValue1,DEValue2"},
    {"ZBFL4", "DECode,XSBHValue,Value"},
    {"Value_JXCL", "FID,DEID,RCJCode,SLValue,JEValue,RGValue_JX,CLValue_JX"},
    {"DEPB_SJ", "DECode,PBCode,Name,RGWork,Value"},
    {"TZRCJ", "FID,DEID,DERCJCode,TZRCJCode,TZValue"},
    {"TZZB", "FID,DEID,GCType,Value"},
};

// Compares only as many columns as the case names. For TZFL that is the first three, FID, WBS and
// GCType; its other columns may change without failing here. A table with fewer columns than
// expected gives a shorter string and fails.
TEST(SchemaTest, ColumnOrdersThatReadersRelyOn) {
    RawDb db(Schema::SystemTables());
    for (const ColumnCase& c : kColumnOrders) {
        SCOPED_TRACE(c.table);
        const QStringList expected = QString::fromUtf8(c.columns).split(',');
        // Joining both sides makes a failure print the two orders as readable lines, in which a
        // moved or missing column is easy to spot.
        EXPECT_EQ(ColumnNames(db, QString::fromUtf8(c.table)).mid(0, expected.size()).join(','), expected.join(','));
    }
}

// A table and columns it must have in any order. Adding a reader that needs a further column means
// adding that column here as well as to the declaration.
struct UnionCase {
    const char* table;
    const char* columns;  // columns that must be present, whatever their place
};

// Columns that different parts of the system read under different names or add to a table: each table carries
// all of them.
const UnionCase kUnionColumns[] = {
    {"TZFL", "isLM_SLDJ,isLM_Fml,JEValue,SLValue1,FY2,FY8,DJ3,DJ4,SL3"},
    {"ZBFL4", "XSBHValue,Value"},
    {"GYBB02_1", "SLValue,Value,Position"},
    {"GYBB02_1F", "X1Value,X10Value"},
    {"BD02_1", "WBS,strMe,Class,lngSort,Name,Unit,SLValue1,JEValue,JADJ"},
    {"GYBB07", "RowNo,Code,WBS,Value,DJValue,Note"},
    {"GYBB09", "Where_YF,RNum,fmlNote,ZXCount,SHRate,ZXRate,Value"},
    {"SubList", "BBValue_JX,SJValue_JX,RGValue_JX,CLValue_JX,Station,TZDN_DW,TZSS_LS,XSBHValue"},
    // The fee class and the equipment, profit and tax flags of a quantity-times-price row.
    {"SubList_SLDJ", "FLNo,isZB,isLR,isSJ,ZJValue,JJValue,ZBValue,LRValue,SJValue,JAValue,JADJ"},
    {"BD04_3H", "JE_NotKeyCL1,JE_NotKeyCL4,JE_NotKeyJX1,JE_NotKeyJX4"},
    {"BD04_4H", "JE_NotKeyCL,JE_NotKeyJX,JADJ,JAValue,FmlValue"},
    {"ParamXM", "TableNo,Row,Name,PValue,Type,XM_ID"},
};

// Checks each name by itself, so one run reports every column that is missing and not just the
// first. The name must match in case too, because QStringList compares with regard to case by
// default.
TEST(SchemaTest, TablesCarryTheColumnsOfAllTheirReaders) {
    RawDb db(Schema::SystemTables());
    for (const UnionCase& c : kUnionColumns) {
        SCOPED_TRACE(c.table);
        const QStringList present = ColumnNames(db, QString::fromUtf8(c.table));
        for (const QString& column : QString::fromUtf8(c.columns).split(','))
            EXPECT_TRUE(present.contains(column)) << column.toStdString();
    }
}

// The page values of table 02-1 are X1Value … X10Value alone: columns X1 … X10 beside them would be empty
// cells that nothing writes.
TEST(SchemaTest, ResourceSummaryPageValuesAreTheColumnsTheSummaryWrites) {
    // The whole column list is compared here, not just its beginning, so an additional column
    // fails the test as surely as a missing one. The loop adds X1Value to X10Value behind the four
    // key columns, fourteen names in all.
    RawDb db(Schema::SystemTables());
    QStringList expected{"PID", "FType", "PageNo", "RCJCode"};
    for (int c = 1; c <= 10; ++c) expected << QStringLiteral("X%1Value").arg(c);
    EXPECT_EQ(ColumnNames(db, QStringLiteral("GYBB02_1F")), expected);
}

// The unit-price summary takes Name and Unit from the price list; a Name of its own would make the loader's
// join ambiguous.
TEST(SchemaTest, UnitPriceSummaryJoinsNameAndUnitFromThePriceList) {
    // The registry row comes first because rows of GYBB07 belong to a file. The query names Name,
    // Unit and FID without a table, which SQLite accepts only while each exists in just one of the
    // two joined tables; a second Name would make the statement fail.
    RawDb db(Schema::SystemTables());
    db.Exec("INSERT INTO FileName (FID, FType) VALUES (200, 10)");
    db.Exec("INSERT INTO List_DEDJ (Code, Name, Unit) VALUES (31, 'cement', 't')");
    db.Exec("INSERT INTO GYBB07 (FID, RowNo, Code, Value) VALUES (200, 1, 31, 320)");
    // The value 320 goes in as an integer and comes back as 320.0, since a DOUBLE column stores it
    // as a floating-point number. The columns the insert left out, WBS, DJValue and Note, must
    // read NULL, so a default of 0 on DJValue would fail here too.
    EXPECT_EQ(db.Rows("SELECT Name, Unit, GYBB07.* FROM GYBB07 INNER JOIN List_DEDJ ON GYBB07.Code = List_DEDJ.Code "
                      "WHERE FID = 200 ORDER BY RowNo")
                  .join(';'),
              QStringLiteral("cement|t|200|1|31|NULL|320.0|NULL|NULL"));
}

// One column with its declared type and default. The type is compared as written in the
// declaration, size included, so TEXT(50) and TEXT are different types here although SQLite itself
// stores both as text.
struct TypeCase {
    const char* table;
    const char* column;
    const char* type;
    const char* defaultValue;  // as PRAGMA table_info reports it, "NULL" for none
};

// The difference between a default of 0 and none matters to rows inserted with only some of their
// columns: the first reads as a number that can be added up, the second as an empty cell, and in
// SQL a sum such as a + b with a NULL in it is NULL.
const TypeCase kTypes[] = {
    {"List", "FID", "INTEGER", "NULL"},
    {"List", "Class", "SMALLINT", "0"},
    {"List", "SLValue1", "DOUBLE", "0"},
    {"List", "Shared", "BOOLEAN", "0"},
    {"List", "Name", "TEXT", "NULL"},
    {"List_DEDJ", "Value", "SINGLE", "NULL"},
    {"List_DEDJ", "IsNew", "BOOLEAN", "0"},
    {"Value", "DEValue", "DOUBLE", "0"},
    {"Value", "TZDEValue", "DOUBLE", "0"},
    {"Value", "TZValue", "DOUBLE", "NULL"},
    {"List_DJ", "Value", "DOUBLE", "0"},
    {"GYBB11", "FY263", "DOUBLE", "0"},
    {"GYBB11", "FYBBValue", "DOUBLE", "0"},
    {"GYBB11", "SJValue", "DOUBLE", "0"},
    {"CLYF_List", "ToolNo", "SMALLINT", "0"},
    {"GYBB05", "ItemCount", "INTEGER", "0"},
    {"GYBB05", "Note", "TEXT", "NULL"},
    {"GYBB05", "SLValue", "DOUBLE", "NULL"},
    {"GYBB05", "DJValue", "DOUBLE", "NULL"},
    {"GYBB06", "ItemCount", "INTEGER", "0"},
    {"GYBB06", "Note", "TEXT", "NULL"},
    {"BD04_4", "isKey", "BOOLEAN", "0"},
    {"BD02_2", "JEValue", "DOUBLE", "0"},
    {"BD04_3F", "JEValue4", "DOUBLE", "0"},
    {"BD04_3H", "JE_NotKeyCL4", "DOUBLE", "0"},
    {"GYBB02H", "hX8", "TEXT(50)", "NULL"},
    {"GYBB02F", "X8", "DOUBLE", "NULL"},
    {"User", "UserName", "TEXT(10)", "NULL"},
    // The analysis: a resource without a loss rate keeps an empty rate, an
    // unpriced fuel of a machine shift an empty amount; rows added with only
    // some quantities rely on the zeros of the others.
    {"GYBB02", "SHRate", "DOUBLE", "NULL"},
    {"Value_JXCL", "JEValue", "DOUBLE", "NULL"},
    {"GYBB02", "SLValue_FZ", "DOUBLE", "0"},
    {"GYBB02", "SLValue_QT", "DOUBLE", "0"},
    {"RCJList_08", "DJValue", "DOUBLE", "0"},
    {"TZFL", "FL1", "DOUBLE", "0"},
    {"SubList", "TZText", "TEXT(255)", "NULL"},
    {"SubList", "XSRGValue", "DOUBLE", "NULL"},
    {"Project", "XS_JG", "SINGLE", "NULL"},
    {"CLComput", "ZXCount", "DOUBLE", "1"},
    // An empty class is class 0, empty flags are false.
    {"SubList_SLDJ", "FLNo", "SMALLINT", "0"},
    {"SubList_SLDJ", "isZB", "BOOLEAN", "0"},
    {"SubList_SLDJ", "isLR", "BOOLEAN", "0"},
    {"SubList_SLDJ", "isSJ", "BOOLEAN", "0"},
    // Item rows of tables 03 and 04-1 are inserted without DECount; those of
    // 04-1 leave the line's fee class and base amounts empty.
    {"GYBB03", "DECount", "SMALLINT", "0"},
    {"GYBB04_1", "DECount", "SMALLINT", "0"},
    {"GYBB04_1", "Code", "SMALLINT", "NULL"},
    {"GYBB04_1", "DE999", "DOUBLE", "NULL"},
    {"GYBB04_1", "ZJDE", "DOUBLE", "NULL"},
    {"GYBB04_1", "Value11", "DOUBLE", "0"},
};

// Type and default are fetched as one string, so a single comparison covers both: List.Class must
// give "SMALLINT|0" and List.Name "TEXT|NULL". IFNULL is needed because joining a NULL with ||
// would make the whole string NULL.
TEST(SchemaTest, DeclaredTypesAndDefaults) {
    RawDb db(Schema::SystemTables());
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(db.One(QStringLiteral("SELECT type || '|' || IFNULL(dflt_value, 'NULL') FROM pragma_table_info('%1') "
                                        "WHERE name = '%2'")
                             .arg(QString::fromUtf8(c.table), QString::fromUtf8(c.column))),
                  QStringLiteral("%1|%2").arg(QString::fromUtf8(c.type), QString::fromUtf8(c.defaultValue)));
    }
}

// A sized text column and the longest text it takes. A table added to the cases also needs an
// insert statement of its own in the test's lambda, unless the one for SubList fits it.
struct LengthCase {
    const char* table;
    const char* column;
    int limit;  // characters
};

// Sized text columns refuse a longer value also in statements; the limit counts characters, not bytes.
TEST(SchemaTest, SizedTextColumnsRefuseLongerValues) {
    // The cases cover three kinds of key: GYBB02H is keyed on file and page, User on the tested
    // column itself, and SubList on a number that SQLite gives out. The lambda below has a branch
    // for each.
    const LengthCase cases[] = {
        {"GYBB02H", "hX1", 50}, {"GYBB02H", "hX8", 50}, {"User", "UserName", 10}, {"SubList", "TZText", 255}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // A new database for each case, because the UPDATE further down has no WHERE and must meet
        // only the row of its own case.
        RawDb db(Schema::SystemTables());
        // The file and its item are the parents of the rows inserted below. Without them an insert
        // could be refused for its foreign key, and the refusal would be mistaken for the length
        // limit.
        db.Exec("INSERT INTO FileName (FID, FType) VALUES (200, 10)");
        db.Exec("INSERT INTO List (FID, WBS) VALUES (200, '1')");
        // The n-th row of the case with its text.
        auto insert = [&](int n, const QString& text) {
            // The number n keeps the two rows of a case apart in the key, so that the second
            // insert can fail only for its length. For GYBB02H it is the page number; SubList does
            // not need it, as DEID is assigned by the database.
            const QString col = QString::fromUtf8(c.column);
            if (strcmp(c.table, "GYBB02H") == 0)
                return QStringLiteral("INSERT INTO GYBB02H (FID, PageNo, %1) VALUES (200, %2, '%3')")
                    .arg(col)
                    .arg(n)
                    .arg(text);
            // UserName is both the key and the column under test, so n replaces the first
            // character of the text and the length stays the same. With the limit of 10, row 1 is
            // "1" and nine characters, which fits; row 2 is "2", nine characters and the x, which
            // makes 11.
            if (strcmp(c.table, "User") == 0)
                return QStringLiteral("INSERT INTO User (%1) VALUES ('%2%3')").arg(col).arg(n).arg(text.mid(1));
            return QStringLiteral("INSERT INTO SubList (FID, WBS, %1) VALUES (200, '1', '%2')").arg(col, text);
        };
        // The character takes three bytes in UTF-8, so 50 of them are 150 bytes. A limit that
        // counted bytes would already refuse this text, which has to be accepted.
        const QString fits(c.limit, QChar(0x7AE0));  // 章
        db.Exec(insert(1, fits));
        // Confirms that the text was stored in full. A column that silently cut the value short
        // would give a smaller length and a count of 0.
        EXPECT_EQ(db.Count(QString::fromUtf8(c.table), QStringLiteral("length(%1) = %2").arg(c.column).arg(c.limit)),
                  1);
        // One character over the limit must make the statement fail. TryExec is used because it
        // hands back the SQLite result code, which can then be compared with SQLITE_OK.
        EXPECT_NE(db.TryExec(insert(2, fits + 'x')), SQLITE_OK);
        // The limit must hold for changes as well as for new rows. The stored row is exactly at
        // its limit, so adding one character to it has to be refused: a name of 10 would become
        // 11.
        EXPECT_NE(db.TryExec(QStringLiteral("UPDATE \"%1\" SET %2 = %2 || 'x'").arg(c.table, c.column)), SQLITE_OK);
    }
}

// The query asks for no special comparison, and SQLite compares text exactly by default, so the
// match can only come from how the column is declared. Statements that look up names may therefore
// write them in either case.
TEST(SchemaTest, TextComparesWithoutRegardToCase) {
    RawDb db(Schema::SystemTables());
    db.Exec("INSERT INTO User (UserName) VALUES ('ADMIN')");
    EXPECT_EQ(db.Count("User", "UserName = 'admin'"), 1);
}

// Reads the index back by name, so renaming it fails the test as well as changing its columns.
// TableNo has to come first: the index then serves a search by TableNo alone and one by TableNo
// and Name.
TEST(SchemaTest, ParamXMHasItsNameIndex) {
    RawDb db(Schema::SystemTables());
    EXPECT_EQ(db.One("SELECT group_concat(name) FROM pragma_index_info('ParamXM__TableNo_Name')"),
              QStringLiteral("TableNo,Name"));
}

// Every foreign-key child column set is indexed: no cascade scans a table.
TEST(SchemaTest, ForeignKeyColumnsAreIndexed) {
    // Goes through the declarations rather than a list kept in the test, so a new table with a
    // foreign key is covered as soon as it is declared. The indexes are read from the database
    // that was built from them.
    RawDb db(Schema::SystemTables());
    for (const Schema::Table& t : Schema::SystemTables()) {
        for (const Schema::ForeignKey& fk : t.foreignKeys) {
            SCOPED_TRACE((t.name + " " + fk.columns).toStdString());
            // The columns of a foreign key are declared as one comma-separated text; the names are
            // trimmed so that a space after a comma does not spoil the comparison with the names
            // SQLite reports.
            QStringList cols;
            for (const QString& c : fk.columns.split(',')) cols << c.trimmed();
            // A single INTEGER key is the row id itself.
            bool found = cols.size() == 1 && t.key == cols && t.columns[t.ColumnIndex(cols[0])].type == "INTEGER";
            for (const QString& ix : db.Rows(QStringLiteral("SELECT name FROM pragma_index_list('%1')").arg(t.name))) {
                // An index serves the foreign key if it begins with its columns in the same order;
                // more may follow. A key on FID, WBS and DECount thus covers a foreign key on FID,
                // or on FID and WBS, but not one on WBS alone.
                const QStringList lead =
                    db.Rows(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(ix));
                if (lead.mid(0, cols.size()) == cols) found = true;
            }
            EXPECT_TRUE(found);
        }
    }
}

// A cost file with two items (2, 2.1 and 3), a quota line with consumption and adjustment rows on each.
class CascadeTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each one starts with its own
    // database and may delete freely.
    RawDb db{Schema::SystemTables()};

    // File 201 gets the same three items as file 200 and serves as the control: the tests change
    // only file 200, and a cascade that ignored FID would show up as missing rows in 201.
    void SetUp() override {
        db.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 10, 'route'), (201, 10, 'other')");
        for (int fid : {200, 201}) {
            for (const char* wbs : {"2", "2.1", "3"}) AddItem(fid, wbs);
        }
    }

    // Adds an item with one row in each table that hangs under it. The order is that of the
    // foreign keys: first the item, then its quota line, then the rows that refer to the line by
    // DEID. The rows after those hang under the item by FID and WBS.
    void AddItem(int fid, const QString& wbs) {
        db.Exec(QStringLiteral("INSERT INTO List (FID, WBS) VALUES (%1, '%2')").arg(fid).arg(wbs));
        db.Exec(QStringLiteral("INSERT INTO SubList (FID, WBS, DECount) VALUES (%1, '%2', 1)").arg(fid).arg(wbs));
        // DEID is assigned by the database, and the new line has the highest one so far, so the
        // maximum is the line just added. Nothing may insert into SubList between the two
        // statements.
        const QString deid = db.One("SELECT MAX(DEID) FROM SubList");
        // The three tables take the same kind of row, but TZRCJ calls its resource column
        // DERCJCode and the others RCJCode. The 5 is the resource code.
        for (const char* t : {"Value", "TZRCJ", "Value_JXCL"})
            db.Exec(QStringLiteral("INSERT INTO %1 (FID, DEID, %2) VALUES (%3, %4, 5)")
                        .arg(t, QString::fromUtf8(strcmp(t, "TZRCJ") == 0 ? "DERCJCode" : "RCJCode"))
                        .arg(fid)
                        .arg(deid));
        db.Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID) VALUES (%1, %2)").arg(fid).arg(deid));
        db.Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID) VALUES (%1, %2)").arg(fid).arg(deid));
        db.Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType) VALUES (%1, %2, 1)").arg(fid).arg(deid));
        db.Exec(
            QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount) VALUES (%1, '%2', 1)").arg(fid).arg(wbs));
        db.Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount) VALUES (%1, '%2', 1)").arg(fid).arg(wbs));
        db.Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode) VALUES (%1, '%2', 1)").arg(fid).arg(wbs));
        db.Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS) VALUES (%1, '%2')").arg(fid).arg(wbs));
    }
};

// The items are linked to their rows by the exact code. Deleting "2" must leave "2.1", although
// that code begins with "2", and must leave item "2" of the other file.
TEST_F(CascadeTest, DeletingAnItemKeepsTheRowsOfItsChildItems) {
    db.Exec("DELETE FROM List WHERE FID = 200 AND WBS = '2'");
    for (const char* t : {"SubList", "SubList_SLDJ", "SubList_Fml", "TZDJ", "TZFL"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(db.Count(t, "FID = 200 AND WBS = '2'"), 0);
        EXPECT_EQ(db.Count(t, "FID = 200 AND WBS = '2.1'"), 1);
        EXPECT_EQ(db.Count(t, "FID = 201 AND WBS = '2'"), 1);
    }
    // The quota line of item 2 took its consumption and adjustment rows with it.
    for (const char* t : {"Value", "TZPB_SJ", "TZPB_HL", "TZRCJ", "TZZB", "Value_JXCL"}) {
        // These tables are reached in two steps, from the item to its quota line and from the line
        // by DEID. File 200 began with three lines and keeps those of 2.1 and 3, hence 2; file 201
        // keeps all 3.
        SCOPED_TRACE(t);
        EXPECT_EQ(db.Count(t, "FID = 200"), 2);
        EXPECT_EQ(db.Count(t, "FID = 201"), 3);
    }
}

// Changing an item's code must carry over to the rows that hold it as part of their foreign key.
// Item 3 is first deleted and added again, so the quota line that moves is a new one with its own
// consumption rows.
TEST_F(CascadeTest, RenumberingAnItemMovesItsSubItems) {
    db.Exec("DELETE FROM List WHERE FID = 200 AND WBS = '3'");
    AddItem(200, "3");
    // Only the List row is written here. The counts below, none left under "3" and one under "4",
    // show that the database itself passed the new code on, so callers need not update those
    // tables themselves.
    db.Exec("UPDATE List SET WBS = '4', intMe = 4 WHERE FID = 200 AND WBS = '3'");
    for (const char* t : {"SubList", "SubList_SLDJ", "SubList_Fml"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(db.Count(t, "FID = 200 AND WBS = '3'"), 0);
        EXPECT_EQ(db.Count(t, "FID = 200 AND WBS = '4'"), 1);
    }
    // The quota line moved, so its consumption rows stay.
    EXPECT_EQ(db.Count("Value", "FID = 200"), 3);
}

// The line is deleted directly and its item stays. The line's number has to be read beforehand,
// since it can no longer be looked up afterwards. File 200 then still has the rows of its other
// two lines, hence the count of 2 in each table.
TEST_F(CascadeTest, DeletingAQuotaLineRemovesItsConsumptionAndAdjustments) {
    const QString deid = db.One("SELECT DEID FROM SubList WHERE FID = 200 AND WBS = '3'");
    db.Exec("DELETE FROM SubList WHERE DEID = " + deid);
    for (const char* t : {"Value", "TZPB_SJ", "TZPB_HL", "TZRCJ", "TZZB", "Value_JXCL"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(db.Count(t, "DEID = " + deid), 0);
        EXPECT_EQ(db.Count(t, "FID = 200"), 2);
    }
}

// Every table that carries FID loses the file's rows when its registry row goes.
TEST_F(CascadeTest, DeletingTheRegistryRowLeavesNoRowOfTheFile) {
    // One row of the file in every per-file table that the cost-file rows above do not fill yet.
    for (const Schema::Table& t : Schema::SystemTables()) {
        // FileName is skipped because its row 200 exists already and is the parent of all the
        // others. DEJX_SJ_STD has an FID but is left out here and in the check at the end, so this
        // test says nothing about its rows.
        if (t.ColumnIndex("FID") < 0 || t.name == "FileName" || t.name == "DEJX_SJ_STD") continue;
        if (db.Count(t.name, "FID = 200") > 0) continue;
        // Builds the smallest row the table accepts: the file's number and a 1 in each further key
        // column. For GYBB02F, keyed on FID, RCJCode and PageNo, the values are 200, 1, 1. Other
        // columns are left to their defaults, so a new column that is required but has none makes
        // this insert fail.
        QStringList cols{"FID"}, values{"200"};
        for (const QString& k : t.key) {
            if (k == "FID") continue;
            // The names are quoted because some key columns, such as Where, are SQL keywords and
            // would break the statement.
            cols << '"' + k + '"';
            values << (t.columns[t.ColumnIndex(k)].type.startsWith("TEXT") ? "'1'" : "1");
        }
        // A row that names a project needs that project to exist. OR IGNORE lets several tables
        // ask for project 1 while only the first of them adds it.
        if (t.ColumnIndex("PID") >= 0) {
            db.Exec("INSERT OR IGNORE INTO Project (PID) VALUES (1)");
            // If PID is part of the key, the loop above has added it already and a second mention
            // would double the column. The comma joins both appends into one statement, so the
            // name and its value are added together or not at all.
            if (!t.key.contains("PID")) cols << "PID", values << "1";
        }
        if (t.name.startsWith("CLY")) continue;  // filled below through their parents
        // Rows of these two hang under a page head in GYBB10H and GYBB12H. The loop gives both
        // head tables a page 1, so the rows are added after it, when their heads are sure to
        // exist.
        if (t.name == "GYBB10" || t.name == "GYBB12") continue;
        db.Exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t.name, cols.join(','), values.join(',')));
    }
    // Each insert is the parent of the next: source, quota, consumption. The source itself hangs
    // under material 1 of CLComput, which the loop above has added, so these lines cannot move in
    // front of it.
    db.Exec("INSERT INTO CLYJ_List (FID, Code, \"Where\") VALUES (200, 1, 'A')");
    db.Exec("INSERT INTO CLYJ_SubList (FID, Code, \"Where\", DECode) VALUES (200, 1, 'A', 7)");
    db.Exec("INSERT INTO CLYJ_Value (FID, Code, \"Where\", DECode, RCJCode) VALUES (200, 1, 'A', 7, 1)");
    // The same chain for the legs. ToolNo is part of these keys and is left out throughout; in
    // CLYF_List it falls back to its default of 0.
    db.Exec("INSERT INTO CLYF_List (FID, Code, \"Where\") VALUES (200, 1, 'B')");
    db.Exec("INSERT INTO CLYF_SubList (FID, Code, \"Where\", DECode) VALUES (200, 1, 'B', 7)");
    db.Exec("INSERT INTO CLYF_Value (FID, Code, \"Where\", DECode, RCJCode) VALUES (200, 1, 'B', 7, 1)");
    db.Exec("INSERT INTO CLYJ_GYBB02 (FID, Code, \"Where\", RCJCode) VALUES (200, 1, 'A', 1)");
    db.Exec("INSERT INTO CLYF_GYBB02 (FID, Code, \"Where\", RCJCode) VALUES (200, 1, 'B', 1)");
    db.Exec("INSERT INTO GYBB10 (FID, Code, \"Where\", PageNo) VALUES (200, 1, 'A', 1)");
    db.Exec("INSERT INTO GYBB12 (FID, Code, PageNo) VALUES (200, 1, 1)");

    // This one statement has to empty all the tables filled above. A per-file table declared
    // without a cascade from the registry either blocks the delete or keeps its row, and the test
    // fails in both cases.
    db.Exec("DELETE FROM FileName WHERE FID = 200");
    for (const Schema::Table& t : Schema::SystemTables()) {
        // FileName is not skipped this time, so the loop also confirms that the registry row
        // itself is gone.
        if (t.ColumnIndex("FID") < 0 || t.name == "DEJX_SJ_STD") continue;
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(db.Count(t.name, "FID = 200"), 0);
    }
    EXPECT_EQ(db.Count("List", "FID = 201"), 3);
    EXPECT_EQ(db.Count("Value", "FID = 201"), 3);
}

// A delete statement, the table to look at afterwards, and how many of its rows must be left. A
// remainder of 1 marks a case in which the cascade must not reach that table.
struct MaterialCascade {
    const char* deleteSql;
    const char* table;
    int remaining;
};

// A material's build-up goes with it, a source or leg with its quotas, a quota row with its consumption, a
// report page head with its page rows.
TEST(SchemaTest, UnitPriceTablesCascade) {
    // Most cases expect the cascade to empty the table. Two expect a row to stay: deleting a
    // source must not touch the quotas of the legs, and deleting page 2 must not touch the row
    // that stands on page 1.
    const MaterialCascade cases[] = {
        {"DELETE FROM CLComput WHERE Code = 1", "CLYJ_Value", 0},
        {"DELETE FROM CLComput WHERE Code = 1", "CLYF_Value", 0},
        {"DELETE FROM CLYJ_List WHERE \"Where\" = 'A'", "CLYJ_SubList", 0},
        {"DELETE FROM CLYJ_List WHERE \"Where\" = 'A'", "CLYF_SubList", 1},
        {"DELETE FROM CLYF_List WHERE \"Where\" = 'B'", "CLYF_Value", 0},
        {"DELETE FROM CLYJ_SubList WHERE DECode = 7", "CLYJ_Value", 0},
        {"DELETE FROM GYBB10H WHERE PageNo = 1", "GYBB10", 0},
        {"DELETE FROM GYBB12H WHERE PageNo = 1", "GYBB12", 0},
        {"DELETE FROM GYBB10H WHERE PageNo = 2", "GYBB10", 1},
    };
    for (const MaterialCascade& c : cases) {
        SCOPED_TRACE(c.deleteSql);
        // Each case deletes from the same starting rows, so each needs a database of its own;
        // otherwise a table emptied by an earlier case would let a later one pass without doing
        // anything.
        RawDb db(Schema::SystemTables());
        db.Exec("INSERT INTO FileName (FID, FType) VALUES (300, 8)");
        db.Exec("INSERT INTO CLComput (FID, Code) VALUES (300, 1)");
        db.Exec("INSERT INTO CLYJ_List (FID, Code, \"Where\") VALUES (300, 1, 'A')");
        db.Exec("INSERT INTO CLYJ_SubList (FID, Code, \"Where\", DECode) VALUES (300, 1, 'A', 7)");
        db.Exec("INSERT INTO CLYJ_Value (FID, Code, \"Where\", DECode, RCJCode) VALUES (300, 1, 'A', 7, 1)");
        db.Exec("INSERT INTO CLYF_List (FID, Code, \"Where\") VALUES (300, 1, 'B')");
        db.Exec("INSERT INTO CLYF_SubList (FID, Code, \"Where\", DECode) VALUES (300, 1, 'B', 7)");
        db.Exec("INSERT INTO CLYF_Value (FID, Code, \"Where\", DECode, RCJCode) VALUES (300, 1, 'B', 7, 1)");
        db.Exec("INSERT INTO GYBB10H (FID, PageNo) VALUES (300, 1), (300, 2)");
        db.Exec("INSERT INTO GYBB10 (FID, Code, \"Where\", PageNo) VALUES (300, 1, 'A', 1)");
        db.Exec("INSERT INTO GYBB12H (FID, PageNo) VALUES (300, 1)");
        db.Exec("INSERT INTO GYBB12 (FID, Code, PageNo) VALUES (300, 1, 1)");
        db.Exec(QString::fromUtf8(c.deleteSql));
        EXPECT_EQ(db.Count(QString::fromUtf8(c.table), "FID = 300"), c.remaining);
    }
}

// Two projects share file 150 and have a summary row each. Deleting project 1 must take its
// summary row and its link to the file, while the link of project 2 to the same file stays.
TEST(SchemaTest, ProjectSummaryRowsGoWithTheProject) {
    RawDb db(Schema::SystemTables());
    db.Exec("INSERT INTO Project (PID, PType) VALUES (1, 0), (2, 0)");
    db.Exec("INSERT INTO GYBB01_1 (PID, FType, WBS) VALUES (1, 10, '1'), (2, 10, '1')");
    db.Exec("INSERT INTO FileName (FID, FType) VALUES (150, 10)");
    db.Exec("INSERT INTO Proj_File (PID, FID, FType) VALUES (1, 150, 10), (2, 150, 10)");
    db.Exec("DELETE FROM Project WHERE PID = 1");
    EXPECT_EQ(db.Count("GYBB01_1", "1 = 1"), 1);
    EXPECT_EQ(db.Count("Proj_File", "PID = 1"), 0);
    EXPECT_EQ(db.Count("Proj_File", "PID = 2"), 1);
}

// Without the seeding, the next number after files 1, 9 and 10 would be 11. The seed statements
// raise the counter so that the first file added by a user gets 108, which keeps the numbers up to
// 107 for the files that come with the program.
TEST(SchemaTest, CountersNeverReuseANumberAndUserFilesStartAbove107) {
    RawDb db(Schema::SystemTables());
    db.Exec("INSERT INTO FileName (FID, FType) VALUES (1, 1), (9, 19), (10, 1)");
    for (const QString& s : Schema::SeedCounterStatements()) db.Exec(s);
    db.Exec("INSERT INTO FileName (FType) VALUES (10)");
    EXPECT_EQ(db.One("SELECT MAX(FID) FROM FileName"), QStringLiteral("108"));
    // The highest file is deleted on purpose: a plain row id would give out 108 again, as it
    // continues from the highest row present. The counter remembers numbers already used, so the
    // next file is 109 and nothing that still holds the old number can point to a different file.
    db.Exec("DELETE FROM FileName WHERE FID = 108");
    db.Exec("INSERT INTO FileName (FType) VALUES (10)");
    EXPECT_EQ(db.One("SELECT MAX(FID) FROM FileName"), QStringLiteral("109"));
    // A database whose counter is already higher keeps it.
    for (const QString& s : Schema::SeedCounterStatements()) db.Exec(s);
    // The counter stood at 109 before the second seeding. Had the statements set it back to 107,
    // this insert would not have received 110.
    db.Exec("INSERT INTO FileName (FType) VALUES (10)");
    EXPECT_EQ(db.One("SELECT MAX(FID) FROM FileName"), QStringLiteral("110"));
}

// The library is a separate set of tables that reuses some names with other layouts: its List is
// keyed on Code, while List of the system database is keyed on FID and WBS. The two sets therefore
// cannot share a database.
TEST(SchemaTest, LibraryTables) {
    RawDb db(Schema::LibraryTables());
    const KeyCase cases[] = {
        {"List", "Code"}, {"SubList", "Code"}, {"Value", ""}, {"List_DEDJ", "Code"}, {"TipText", "Code"}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(KeyColumns(db, QString::fromUtf8(c.table)).join(','), QString::fromUtf8(c.key));
    }
    EXPECT_EQ(ColumnNames(db, "List").join(','), QStringLiteral("Code,Name,Parent,SerialNo,First,Count"));
}

// Step 2: a file of the first layout, whose GYBB02.SHRate and Value_JXCL.JEValue
// defaulted to 0, opens with both columns without a default and keeps its rows.
TEST(SchemaTest, UpgradeTwoDropsTheZeroDefaultsOfLossRateAndFuelAmount) {
    // Declared first and so destroyed last: the folder and the database file in it are deleted
    // only after the objects that use the file are gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    // Creates a database of the current layout. The block below turns back only what the tested
    // step changes, so the remainder of the file is newer than the version number it is given.
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::FreshProgramFolder(false)));
    {
        // The inner block confines this connection: the file is altered, marked as old and closed
        // before clsDB_Tarvo opens it and the upgrade can start.
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 10, 'f')");
        c.Exec("INSERT INTO List (FID, WBS) VALUES (200, '1')");
        c.Exec("INSERT INTO SubList (DEID, FID, WBS) VALUES (7, 200, '1')");
        for (const char* table : {"GYBB02", "Value_JXCL"}) {
            c.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO old_%1").arg(table));
            // WHERE 0 selects nothing, so the new table takes over the column names and basic
            // types but no rows, and SQLite copies neither the key nor defaults nor foreign keys
            // this way. The upgrade has to supply all of these, which the end of the test checks.
            c.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM old_%1 WHERE 0").arg(table));
            c.Exec(QStringLiteral("DROP TABLE old_%1").arg(table));
        }
        // A default cannot be changed in place in SQLite, so the column is dropped and added again
        // with the old default of 0. The row inserted next does not name SHRate and so receives
        // that 0.
        c.Exec("ALTER TABLE GYBB02 DROP COLUMN SHRate");
        c.Exec("ALTER TABLE GYBB02 ADD COLUMN SHRate DOUBLE DEFAULT 0");
        c.Exec(
            "INSERT INTO GYBB02 (FID, RCJCode, SLValue, SLValue_QT, SLValue_FZ, SLValue_SH, Position) "
            "VALUES (200, 101, 10.5, 0, 0, 0, 1)");
        c.Exec("INSERT INTO Value_JXCL (FID, DEID, RCJCode, SLValue, JEValue) VALUES (200, 7, 263, 2, 9)");
        // The version number decides which steps run when the file is next opened: with 1, step 2
        // is the first. It is set after the layout and the rows are in place.
        c.Exec("PRAGMA user_version = 1");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);  // every later step ran too
    EXPECT_EQ(q.Rows("SELECT IFNULL(dflt_value, 'NULL') FROM pragma_table_info('GYBB02') WHERE name = 'SHRate'"),
              QStringList({"NULL"}));
    EXPECT_EQ(q.Rows("SELECT IFNULL(dflt_value, 'NULL') FROM pragma_table_info('Value_JXCL') WHERE name = 'JEValue'"),
              QStringList({"NULL"}));
    // The stored 0 stays a 0. The step changes what later rows receive, not what earlier ones
    // hold, and does not turn an old zero into an empty rate.
    EXPECT_EQ(q.Rows("SELECT RCJCode, SLValue, SHRate FROM GYBB02"), QStringList({"101|10.5|0"}));
    EXPECT_EQ(q.Rows("SELECT DEID, RCJCode, JEValue FROM Value_JXCL"), QStringList({"7|263|9"}));
    // The key and the cascade from the registry came back with the tables.
    db.Database()->Execute("INSERT INTO GYBB02 (FID, RCJCode) VALUES (200, 102)");
    EXPECT_EQ(q.Rows("SELECT IFNULL(SHRate, 'NULL') FROM GYBB02 WHERE RCJCode = 102"), QStringList({"NULL"}));
    // The same file and resource a second time must be refused, which shows that the key on FID
    // and RCJCode is there again; the table the upgrade started from had none.
    EXPECT_THROW(db.Database()->Execute("INSERT INTO GYBB02 (FID, RCJCode) VALUES (200, 102)"), dao::DbError);
    db.Database()->Execute("DELETE FROM FileName WHERE FID = 200");
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(q.Count("GYBB02", "1=1") + q.Count("Value_JXCL", "1=1"), 0);
    db.Close();
}

// Step 4: a file of version 3, whose quantity-times-price rows had no fee class
// and no flags, gets the four columns at 0 (the layout of a new file, in its
// order) and keeps its rows.
TEST(SchemaTest, UpgradeFourGivesQuantityTimesPriceRowsAFeeClassAndFlags) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::FreshProgramFolder(false)));
    QStringList fresh;
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        testsupport::Query q(*db);
        // Taken before anything is altered, this is the layout the upgraded file must match.
        // Reading it from a new database means that the test need not be edited when the table
        // changes later.
        fresh = q.Rows("SELECT name, type, IFNULL(dflt_value, 'NULL') FROM pragma_table_info('SubList_SLDJ')");
        // A file of version 3 has none of the guards of version 14.
        for (const QString& statement : Schema::GuardDropStatements()) c.Exec(statement);
        for (const char* column : {"FLNo", "isZB", "isLR", "isSJ"})
            c.Exec(QStringLiteral("ALTER TABLE SubList_SLDJ DROP COLUMN %1").arg(QLatin1String(column)));
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 10, 'f')");
        c.Exec("INSERT INTO List (FID, WBS) VALUES (200, '1')");
        c.Exec("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, SLValue, DJValue) VALUES (200, '1', 1, 10, 12.5)");
        c.Exec("PRAGMA user_version = 3");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    // The rows come in the order of the columns, so the four columns must have the right types and
    // defaults and also stand where a new file has them. A column added in another place would
    // fail.
    EXPECT_EQ(q.Rows("SELECT name, type, IFNULL(dflt_value, 'NULL') FROM pragma_table_info('SubList_SLDJ')"), fresh);
    // The quantities 10 and 12.5 are from the old row. The four new columns were never written and
    // show their defaults, 0 for the class and False for the flags, which the data-access layer
    // reports as truth values rather than numbers.
    EXPECT_EQ(q.Rows("SELECT ItemCount, SLValue, DJValue, FLNo, isZB, isLR, isSJ FROM SubList_SLDJ"),
              QStringList({"1|10|12.5|0|False|False|False"}));
    db.Close();
}

// Step 5: a file whose tables 03 and 04-1 had DECount without a default and
// Code, DE999, ZJDE defaulting to 0 keeps its rows and then accepts item rows
// without DECount.
TEST(SchemaTest, UpgradeFiveGivesTheItemRowsOfTables03And041TheirDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 10, 'f')");
        c.Exec("DROP TABLE GYBB04_1");
        // The earlier layout: DECount must be given, and Code, DE999 and ZJDE fall back to 0. It
        // also has no foreign key to the registry, so the cascade checked at the end can only come
        // from the upgrade.
        c.Exec(
            "CREATE TABLE GYBB04_1 (FID INTEGER NOT NULL, WBS TEXT NOT NULL, DECount SMALLINT NOT NULL, FXCount "
            "INTEGER, CodeText TEXT, Name TEXT, Code SMALLINT DEFAULT 0, DE999 DOUBLE DEFAULT 0, ZJDE DOUBLE DEFAULT "
            "0, Value11 DOUBLE DEFAULT 0, Value12 DOUBLE DEFAULT 0, Value13 DOUBLE DEFAULT 0, Value14 DOUBLE DEFAULT "
            "0, Value15 DOUBLE DEFAULT 0, Value16 DOUBLE DEFAULT 0, Value17 DOUBLE DEFAULT 0, ZJValue DOUBLE DEFAULT "
            "0, Value21 DOUBLE DEFAULT 0, Value22 DOUBLE DEFAULT 0, Value23 DOUBLE DEFAULT 0, Value24 DOUBLE DEFAULT "
            "0, Value25 DOUBLE DEFAULT 0, Value26 DOUBLE DEFAULT 0, XCValue DOUBLE DEFAULT 0, Value31 DOUBLE DEFAULT "
            "0, Value32 DOUBLE DEFAULT 0, JJValue DOUBLE DEFAULT 0, HJValue DOUBLE DEFAULT 0, PRIMARY KEY (FID, WBS, "
            "DECount))");
        c.Exec("INSERT INTO GYBB04_1 (FID, WBS, DECount, Code, DE999, ZJDE) VALUES (200, '1.1', 1, 2, 1000, 1070)");
        c.Exec("PRAGMA user_version = 3");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    EXPECT_EQ(q.Rows("SELECT WBS, DECount, Code, DE999, ZJDE FROM GYBB04_1"), QStringList({"1.1|1|2|1000|1070"}));
    // The kept row has the same file and item with DECount 1. The new one names no DECount and
    // gets 0, so the keys (200, 1.1, 0) and (200, 1.1, 1) differ and both rows fit.
    db.Database()->Execute("INSERT INTO GYBB04_1 (FID, WBS, HJValue) VALUES (200, '1.1', 5)");
    db.Database()->Execute("INSERT INTO GYBB03 (FID, WBS, JAValue) VALUES (200, '1.1', 7)");
    // Only the new row has DECount 0. Its Code, DE999 and ZJDE must read as empty, shown here as
    // N, where the old layout would have filled in zeros.
    EXPECT_EQ(q.Rows("SELECT DECount, IFNULL(Code, 'N'), IFNULL(DE999, 'N'), IFNULL(ZJDE, 'N'), HJValue FROM GYBB04_1 "
                     "WHERE DECount = 0"),
              QStringList({"0|N|N|N|5"}));
    EXPECT_EQ(q.Rows("SELECT DECount, JAValue FROM GYBB03"), QStringList({"0|7"}));
    // The cascade from the registry came back with the tables.
    db.Database()->Execute("DELETE FROM FileName WHERE FID = 200");
    EXPECT_EQ(q.Count("GYBB03", "1=1") + q.Count("GYBB04_1", "1=1"), 0);
    db.Close();
}

// Step 6: a file of version 5 gets the partial index of the consumption rows
// (but 999) by place and resource on both build-up tables; its rows stay, and
// a new database has the same index.
TEST(SchemaTest, UpgradeSixIndexesTheConsumptionOfSourcesAndLegsByResource) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    // SQLite keeps the text of the statement that made an index, so comparing this text covers its
    // columns, their order and its condition at once. It also means that a change of spacing or
    // quoting in the declaration fails the test.
    const QString made = "SELECT sql FROM sqlite_master WHERE name = '%1'";
    // SQLite uses a partial index only for a query whose own condition implies that of the index.
    // Statements meant to profit from these indexes must therefore rule out 999 themselves.
    const QStringList expected = {
        "CREATE INDEX \"CLYJ_Value__Resource\" ON \"CLYJ_Value\" (\"FID\", \"Code\", \"Where\", \"RCJCode\") WHERE "
        "RCJCode <> 999",
        "CREATE INDEX \"CLYF_Value__Resource\" ON \"CLYF_Value\" (\"FID\", \"Code\", \"Where\", \"RCJCode\") WHERE "
        "RCJCode <> 999"};
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        testsupport::Query q(*db);
        // A check of the new database, made before the indexes are dropped. The same expectation
        // is used after the upgrade, so both ways of getting the index must lead to the same text.
        EXPECT_EQ(q.Texts(made.arg("CLYJ_Value__Resource")) + q.Texts(made.arg("CLYF_Value__Resource")), expected);
        c.Exec("DROP INDEX CLYJ_Value__Resource");
        c.Exec("DROP INDEX CLYF_Value__Resource");
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 8, 'f')");
        // Material, source and quota come before the consumption row because each is the parent of
        // the next. The row has resource 3, so it is one of those that the index covers.
        c.Exec("INSERT INTO CLComput (FID, Code) VALUES (200, 5)");
        c.Exec("INSERT INTO CLYJ_List (FID, Code, [Where]) VALUES (200, 5, 'a')");
        c.Exec("INSERT INTO CLYJ_SubList (FID, Code, [Where], DECode) VALUES (200, 5, 'a', 7)");
        c.Exec("INSERT INTO CLYJ_Value (FID, Code, [Where], DECode, RCJCode, DEValue) VALUES (200, 5, 'a', 7, 3, 1.5)");
        c.Exec("PRAGMA user_version = 5");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    EXPECT_EQ(q.Texts(made.arg("CLYJ_Value__Resource")) + q.Texts(made.arg("CLYF_Value__Resource")), expected);
    EXPECT_EQ(q.Rows("SELECT Code, [Where], DECode, RCJCode, DEValue FROM CLYJ_Value"), QStringList({"5|a|7|3|1.5"}));
    db.Close();
}

// Step 7: a file of version 6, whose tables 05 and 06 were keyed on (FID, WBS,
// ItemCount), keeps its rows, then takes a formula row and a
// quantity-times-price row of one item with the same number; the loaders' index
// on (FID, lngSort, ItemCount) is there, and the cascade from the registry.
// Step 9 adds the notes column to the registry in place: every file and the
// rows that hang under it stay, the column reads as a new database defines it
// (text compared without case) and is empty.
TEST(SchemaTest, UpgradeNineGivesTheRegistryItsNotes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    QString fresh;
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        // Names and types in column order, joined into one line, as they are in a new database.
        // The upgraded file has to give the same line.
        fresh = testsupport::Query(*db).Texts("SELECT name || ' ' || type FROM pragma_table_info('FileName')").join(',');
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 10, 'f')");
        c.Exec("INSERT INTO Propertys (FID, Row, PValue) VALUES (200, 1, 7)");
        c.Exec("PRAGMA foreign_keys = OFF");
        c.Exec("ALTER TABLE FileName DROP COLUMN Note");
        c.Exec("PRAGMA user_version = 8");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    EXPECT_EQ(q.Texts("SELECT name || ' ' || type FROM pragma_table_info('FileName')").join(','), fresh);
    // ALTER TABLE can add a column only at the end of a table, so upgraded and new files agree
    // only while the declaration has Note last. A column declared after it would need a step of
    // its own.
    EXPECT_TRUE(fresh.endsWith(QStringLiteral(",Note TEXT"))) << fresh.toStdString();
    EXPECT_EQ(q.Rows("SELECT FID, Name, IFNULL(Note, 'N') FROM FileName WHERE FID = 200"), QStringList({"200|f|N"}));
    // The property row hangs under the file. Had the step dropped and rebuilt the registry with
    // foreign keys in force, the cascade would have removed this row.
    EXPECT_EQ(q.Count("Propertys", "FID = 200"), 1);
    // Written in lower case and looked up in upper case: the added column must compare text as the
    // other text columns do, which a plain TEXT column in SQLite would not.
    db.Database()->Execute("UPDATE FileName SET Note = 'a' WHERE FID = 200");
    EXPECT_EQ(q.Count("FileName", "Note = 'A'"), 1);
    db.Close();
}

// Step 10: a file of version 9 gets the formulas' partial indexes and the
// trigger that carries a formula to its item's new code, as a new database
// has them; no formula is rewritten by the step. Afterwards an item of the
// file given a new code takes along every formula of its file that names it,
// and only those: not a longer code ("{1.3.40}"), nor another file's.
TEST(SchemaTest, UpgradeTenMakesFormulasFollowTheirItemsCodes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    const QString made = "SELECT sql FROM sqlite_master WHERE name IN ('List__Shares', 'SubList_Fml__Braced', "
                         "'List__Recode') ORDER BY name";
    QStringList fresh;
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        fresh = testsupport::Query(*db).Texts(made);
        // Without this check, a new database lacking all three objects would give an empty list,
        // and the comparison after the upgrade could pass with nothing there.
        EXPECT_EQ(fresh.size(), 3);
        // The list holds the kind together with the name, because SQLite needs to be told whether
        // an index or a trigger is to be dropped.
        for (const char* name : {"INDEX List__Shares", "INDEX SubList_Fml__Braced", "TRIGGER List__Recode"})
            c.Exec(QStringLiteral("DROP ") + QLatin1String(name));
        // Both files get the same items and formulas, so that a change of code in file 200 can be
        // checked against an untouched file 201.
        for (const char* fid : {"200", "201"}) {
            c.Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, 12, 'f%1')").arg(fid));
            for (const char* wbs : {"1.3.4", "1.3.5"})
                c.Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent) VALUES (%1, '%2', '1.3')").arg(fid, wbs));
            // The formula has three references: the code that will change, a longer code that
            // begins with the same characters, and a name that is no code. The closing brace is
            // what tells {1.3.4} from {1.3.40}. The percent signs stay as they are, since
            // QString::arg replaces only those followed by a digit.
            c.Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ComputFml) VALUES (%1, '1.3.5', "
                                  "'{1.3.4}*2%+{1.3.40}+{建安费}')")
                       .arg(fid));
            c.Exec(QStringLiteral("UPDATE List SET fmlShare = '{1.3.4}*100%' WHERE FID = %1 AND WBS = '1.3.5'").arg(fid));
        }
        c.Exec("PRAGMA user_version = 9");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    EXPECT_EQ(q.Texts(made), fresh);
    // Brings both formulas of item 1.3.5 into one row per file, the one in SubList_Fml and the
    // share kept in List, so that a single comparison covers both places the trigger must write
    // to.
    const QString formulas = "SELECT f.FID, f.ComputFml, l.fmlShare FROM SubList_Fml f JOIN List l ON l.FID = f.FID "
                             "AND l.WBS = f.WBS WHERE f.FID IN (200, 201) ORDER BY f.FID";
    EXPECT_EQ(q.Rows(formulas), QStringList({"200|{1.3.4}*2%+{1.3.40}+{建安费}|{1.3.4}*100%",
                                             "201|{1.3.4}*2%+{1.3.40}+{建安费}|{1.3.4}*100%"}));
    // A plain change of the code is enough to start the trigger. In file 200, {1.3.4} becomes
    // {1.3.6} in both formulas, while {1.3.40}, the named reference and everything in file 201
    // remain. The formulas belong to item 1.3.5, whose own code does not change.
    db.Database()->Execute("UPDATE List SET WBS = '1.3.6' WHERE FID = 200 AND WBS = '1.3.4'");
    EXPECT_EQ(q.Rows(formulas), QStringList({"200|{1.3.6}*2%+{1.3.40}+{建安费}|{1.3.6}*100%",
                                             "201|{1.3.4}*2%+{1.3.40}+{建安费}|{1.3.4}*100%"}));
    db.Close();
}

// Step 12 adds the table of the files' ages, empty: the files there are keep
// every row, and their budget prices and summaries count as current.
TEST(SchemaTest, UpgradeTwelveAddsTheFilesAges) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    QString fresh;
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        fresh = testsupport::Query(*db).Texts("SELECT sql FROM sqlite_master WHERE name = 'FileAge'").join(',');
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 8, 'f')");
        c.Exec("INSERT INTO List_DJ (FID, Code, Value) VALUES (200, 265, 7.6)");
        c.Exec("DROP TABLE FileAge");
        // With version 9, steps 10 and later run as well, although the file already has the
        // objects that step 10 makes; those steps have to cope with finding them there.
        c.Exec("PRAGMA user_version = 9");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    // The words IF NOT EXISTS are taken out before the comparison, so the step may create the
    // table with or without them and only the definition itself has to match.
    EXPECT_EQ(q.Texts("SELECT REPLACE(sql, 'IF NOT EXISTS ', '') FROM sqlite_master WHERE name = 'FileAge'").join(','),
              fresh);
    EXPECT_EQ(q.Count("FileAge", "1 = 1"), 0);
    EXPECT_EQ(q.Rows("SELECT FID, Code, Value FROM List_DJ WHERE FID = 200"), QStringList({"200|265|7.6"}));
    // Its rows go with their file.
    db.Database()->Execute("INSERT INTO FileAge (FID, Stamp) VALUES (200, '')");
    db.Database()->Execute("DELETE FROM FileName WHERE FID = 200");
    EXPECT_EQ(q.Count("FileAge", "1 = 1"), 0);
    db.Close();
}

// Sets up the older, keyed tables by hand with a row in each and lets the upgrade replace them.
// That the key is gone is shown by inserting a row that the old key would have refused.
TEST(SchemaTest, UpgradeSevenTakesTheKeyOffTables05And06) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        c.Exec("INSERT INTO FileName (FID, FType, Name) VALUES (200, 10, 'f')");
        for (const char* table : {"GYBB05", "GYBB06"}) {
            const QString t = QLatin1String(table);
            c.Exec("DROP TABLE " + t);
            // The two tables share most columns; table 05 adds unit, quantity and price, table 06
            // the formula text. The old definition has no foreign key, so the cascade checked at
            // the end must come from the upgrade.
            c.Exec("CREATE TABLE " + t +
                   " (FID INTEGER NOT NULL, WBS TEXT NOT NULL, ItemCount INTEGER NOT NULL DEFAULT 0, lngSort INTEGER "
                   "DEFAULT 0, Name TEXT, JEValue DOUBLE DEFAULT 0, Note TEXT, ItemCountText TEXT" +
                   (t == "GYBB05" ? ", Unit TEXT, SLValue DOUBLE DEFAULT 0, DJValue DOUBLE DEFAULT 0"
                                  : ", ComputFml TEXT") +
                   ", PRIMARY KEY (FID, WBS, ItemCount))");
            c.Exec("INSERT INTO " + t + " (FID, WBS, ItemCount, lngSort, Name, JEValue) VALUES (200, '2.1', 1, 3, 'a', 5)");
        }
        c.Exec("PRAGMA user_version = 6");
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    for (const char* table : {"GYBB05", "GYBB06"}) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        EXPECT_EQ(q.Rows("SELECT WBS, ItemCount, lngSort, Name, JEValue FROM " + t), QStringList({"2.1|1|3|a|5"}));
        // File, item and ItemCount are the same as in the kept row, which the former key did not
        // allow. The note x only serves to tell the two rows apart.
        db.Database()->Execute("INSERT INTO " + t + " (FID, WBS, ItemCount, lngSort, Note) VALUES (200, '2.1', 1, 3, 'x')");
        // A row without ItemCount must still be accepted and get 0, so the default has to outlast
        // the key.
        db.Database()->Execute("INSERT INTO " + t + " (FID, WBS, lngSort) VALUES (200, '2.1', 3)");
        // SQLite sorts NULL before any text, so of the two rows numbered 1 the kept one, without a
        // note, comes first. That makes the order of the expected list certain.
        EXPECT_EQ(q.Rows("SELECT ItemCount, IFNULL(Note, 'N') FROM " + t + " ORDER BY ItemCount, Note"),
                  QStringList({"0|N", "1|N", "1|x"}));
        EXPECT_EQ(q.Texts("SELECT sql FROM sqlite_master WHERE name = '" + t + "__Sort'"),
                  QStringList({"CREATE INDEX \"" + t + "__Sort\" ON \"" + t +
                               "\" (\"FID\", \"lngSort\", \"ItemCount\")"}));
    }
    // One delete clears both tables, each of which held three rows by now, and the sum is 0 only
    // if neither kept any.
    db.Database()->Execute("DELETE FROM FileName WHERE FID = 200");
    EXPECT_EQ(q.Count("GYBB05", "1=1") + q.Count("GYBB06", "1=1"), 0);
    db.Close();
}

}  // namespace
