/*
 * Creates a version-5 project database with plain tables and fills it row by row for the import's
 * tests. The constructor makes the file and runs one CREATE TABLE per entry of a list; Project,
 * File, Item and Param turn their arguments into column and value pairs for Add, which builds one
 * INSERT from them. All statements go through db_, which the constructor opens and Close lets go,
 * so rows have to be added before Close. Column names are matched to the tables only when the
 * database runs the statement, so a renamed column must be changed both in its CREATE TABLE text
 * and in the shorthand that fills it.
 */
#include "support/Tarvo5Source.h"

#include <QStringList>

#include "platform/dao/Database.h"

namespace testsupport {

namespace {

// Leads the column list of the seven per-item tables (BBXMJ, TZDJ, FLXMJ, No1Comput, No1RCJ,
// GYBB05, GYBB06). It ends without a comma, so what follows it in each statement starts with ", ".
const char* const kTarvo5ItemKey =
    "FileType INTEGER, FileNo TEXT, FDFileType INTEGER, FDFileNo TEXT, BNo INTEGER, XNo INTEGER, MNo INTEGER, "
    "JNo INTEGER";

}  // namespace

// The tables carry no primary key, NOT NULL or default: a column left out of a row is Null, and a
// repeated key is stored as a second row. That lets a test plant incomplete or duplicate data.
Tarvo5Source::Tarvo5Source(const QString& path) : path_(path), db_(dao::Database::CreateDatabase(path)) {
    const QString key = QString::fromLatin1(kTarvo5ItemKey);
    // The header describes the layouts by column position as well as by name, so a new column
    // belongs at the end of its table unless the layout itself is meant to change. The four XMDE_
    // tables share one layout, and so do DEYS, DEGS, DEFX and DEZH; a change to one usually
    // concerns its three siblings.
    const QStringList tables = {
        "CREATE TABLE FileMng (FileType INTEGER, FileNo TEXT, Name TEXT)",
        "CREATE TABLE FDFileMng (FileType INTEGER, FileNo TEXT, FDFileType INTEGER, FDFileNo TEXT, Name TEXT, "
        "YHMonth DOUBLE, ZZRate DOUBLE, ZZYears DOUBLE, OptJG0 INTEGER, JGXS REAL, OptYB0 INTEGER)",
        "CREATE TABLE FDParam (FileType INTEGER, FileNo TEXT, FDFileType INTEGER, FDFileNo TEXT, RowNo INTEGER, "
        "PValue DOUBLE)",
        "CREATE TABLE FLParam (FileNo TEXT, XM_ID INTEGER, PValue DOUBLE)",
        "CREATE TABLE DJParam (FileNo TEXT, DJ_QSRG DOUBLE, DJ_CPRG DOUBLE, XS_BBFY DOUBLE, XCFL DOUBLE, GYFL DOUBLE)",
        "CREATE TABLE BBXMJ (" + key +
            ", Data1 TEXT, Code TEXT, Name TEXT, Unit TEXT, SLValue1 DOUBLE, SLValue2 DOUBLE, TypeComput INTEGER, "
            "JEValue DOUBLE)",
        "CREATE TABLE TZDJ (" + key + ", RCJCode INTEGER, Value DOUBLE)",
        "CREATE TABLE FLXMJ (" + key + ", GCType INTEGER, LXClass INTEGER, FL1 DOUBLE, FL2 DOUBLE, Extra DOUBLE)",
        "CREATE TABLE No1Comput (" + key +
            ", DEID INTEGER, DECount INTEGER, DEType INTEGER, DECode INTEGER, Value DOUBLE, FLNo INTEGER, "
            "ItemName TEXT, SubItemName TEXT, Unit TEXT, Extra5 TEXT)",
        "CREATE TABLE No1RCJ (" + key + ", DEID INTEGER, RCJCode INTEGER, Value DOUBLE, SLValue DOUBLE)",
        "CREATE TABLE TZPB_SJ (DEID INTEGER, DEPBCode INTEGER, TZPBCode INTEGER, TZPBWork DOUBLE, SLValue DOUBLE)",
        "CREATE TABLE TZPB_HL (DEID INTEGER, CLCode INTEGER, Value DOUBLE)",
        "CREATE TABLE TZRCJ (DEID INTEGER, DERCJCode INTEGER, TZRCJCode INTEGER)",
        "CREATE TABLE TZZB (DEID INTEGER, GCType INTEGER, Value DOUBLE)",
        "CREATE TABLE GYBB05 (" + key +
            ", ItemCount INTEGER, Name TEXT, Unit TEXT, SLValue DOUBLE, DJValue DOUBLE, JEValue DOUBLE, Note TEXT)",
        "CREATE TABLE GYBB06 (" + key + ", ItemCount INTEGER, Name TEXT, JEValue DOUBLE, ComputFml TEXT, Note TEXT)",
        "CREATE TABLE DJFile (FileNo TEXT, Code INTEGER, Value DOUBLE)",
        "CREATE TABLE DEDJFile (Code INTEGER, Name TEXT, Unit TEXT, Value DOUBLE)",
        "CREATE TABLE CLComput (FileNo TEXT, Code INTEGER, Name TEXT, YJ DOUBLE)",
        "CREATE TABLE CLYJComput (FileNo TEXT, Code INTEGER, Name TEXT)",
        "CREATE TABLE CLYJ_No1Comput (FileNo TEXT, Code INTEGER, Name TEXT, DECode INTEGER, FZValue TEXT)",
        "CREATE TABLE CLYJ_No1RCJ (FileNo TEXT, Code INTEGER, Name TEXT, DECode INTEGER, RCJCode INTEGER)",
        "CREATE TABLE CLYFComput (FileNo TEXT, Code INTEGER, Name TEXT)",
        "CREATE TABLE CLYF_No1Comput (FileNo TEXT, Code INTEGER, Name TEXT, DECode INTEGER, FZValue TEXT)",
        "CREATE TABLE CLYF_No1RCJ (FileNo TEXT, Code INTEGER, Name TEXT, DECode INTEGER, RCJCode INTEGER)",
        "CREATE TABLE GYBB04 (FileNo TEXT, Code INTEGER, Name TEXT, Value11 DOUBLE, Value21 DOUBLE, Unknown DOUBLE)",
        "CREATE TABLE XMDE_YS (FileNo TEXT, Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE)",
        "CREATE TABLE XMDE_GS (FileNo TEXT, Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE)",
        "CREATE TABLE XMDE_FX (FileNo TEXT, Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE)",
        "CREATE TABLE XMDE_ZH (FileNo TEXT, Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE)",
        "CREATE TABLE DEYS (FileNo TEXT, DECode INTEGER, RCJCode INTEGER, Value DOUBLE, Name TEXT, Unit TEXT, "
        "DJValue DOUBLE)",
        "CREATE TABLE DEGS (FileNo TEXT, DECode INTEGER, RCJCode INTEGER, Value DOUBLE, Name TEXT, Unit TEXT, "
        "DJValue DOUBLE)",
        "CREATE TABLE DEFX (FileNo TEXT, DECode INTEGER, RCJCode INTEGER, Value DOUBLE, Name TEXT, Unit TEXT, "
        "DJValue DOUBLE)",
        "CREATE TABLE DEZH (FileNo TEXT, DECode INTEGER, RCJCode INTEGER, Value DOUBLE, Name TEXT, Unit TEXT, "
        "DJValue DOUBLE)",
    };
    // No table refers to another, so the order of the list is free.
    for (const QString& sql : tables) db_->Execute(sql);
}

// A test may have called Close already; the second call finds db_ empty and does nothing.
Tarvo5Source::~Tarvo5Source() { Close(); }

// Collects names, placeholders and values in step, so that the n-th name, mark and value belong
// together. For example, Add("FLParam", {{"FileNo", "1"}, {"XM_ID", 2}}) runs INSERT INTO
// [FLParam] ([FileNo], [XM_ID]) VALUES (:p0, :p1) with p0 = "1" and p1 = 2. At least one pair is
// needed, as an empty list would leave both parentheses empty.
void Tarvo5Source::Add(const char* table, std::initializer_list<std::pair<const char*, platform::Variant>> values) {
    QStringList names, marks;
    QHash<QString, platform::Variant> params;
    int i = 0;
    for (const auto& [name, value] : values) {
        // The brackets quote the name, so a column called like an SQL keyword still parses.
        names << QStringLiteral("[%1]").arg(QString::fromLatin1(name));
        // Numbered placeholders stay plain identifiers whatever the column is called.
        const QString p = QStringLiteral("p%1").arg(i++);
        // The colon belongs to the SQL text only; the key in params is the bare "p0".
        marks << QLatin1Char(':') + p;
        params.insert(p, value);
    }
    // The values travel as parameters, so quotes inside a name or code need no escaping. The
    // three-argument arg() replaces its marks in one pass, so a "%1" inside a name would not be
    // replaced again.
    db_->Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 params);
}

// Needs the database open, like Add: after Close, db_ is empty.
void Tarvo5Source::Exec(const QString& sql) { db_->Execute(sql); }

// Closes the database before dropping the pointer, so the file is let go even if another owner
// still held the object. path_ is kept, so Path() still tells where the file is.
void Tarvo5Source::Close() {
    if (db_) db_->Close();
    db_.reset();
}

// The pair (fileType, fileNo) is the project's key, which File, Item and Param repeat in their
// FileType and FileNo columns. The name is a Variant so that a test can store Null.
void Tarvo5Source::Project(int fileType, const QString& fileNo, const platform::Variant& name) {
    Add("FileMng", {{"FileType", fileType}, {"FileNo", fileNo}, {"Name", name}});
}

// The file's own key comes first and the project's key last, because the latter has defaults.
// YHMonth 3, ZZRate 2.5 and ZZYears 2 are the same for every file made here, so expected values in
// tests may depend on them. optYB0 is stored as 1 or 0, the column being an INTEGER.
void Tarvo5Source::File(int fdFileType, const QString& fdFileNo, const platform::Variant& name, double jgxs,
                        int optJG0, bool optYB0, int fileType, const QString& fileNo) {
    Add("FDFileMng", {{"FileType", fileType},
                      {"FileNo", fileNo},
                      {"FDFileType", fdFileType},
                      {"FDFileNo", fdFileNo},
                      {"Name", name},
                      {"YHMonth", 3.0},
                      {"ZZRate", 2.5},
                      {"ZZYears", 2.0},
                      {"OptJG0", optJG0},
                      {"JGXS", jgxs},
                      {"OptYB0", optYB0 ? 1 : 0}});
}

// Stores b, x, m and j as the last four parts of the item key, after the project's and the file's
// key. Item(1, "2", 1, 1, 10, 0, name) thus gets the key (0, "11", 1, "2", 1, 1, 10, 0). Unit is
// "km" and SLValue2 is 0 for each item; a test that needs others calls Add itself. Nothing checks
// that the file or project row exists.
void Tarvo5Source::Item(int fdFileType, const QString& fdFileNo, int b, int x, int m, int j, const QString& name,
                        int typeComput, const QString& code, double sl1, double je, const platform::Variant& data1,
                        int fileType, const QString& fileNo) {
    Add("BBXMJ", {{"FileType", fileType},
                  {"FileNo", fileNo},
                  {"FDFileType", fdFileType},
                  {"FDFileNo", fdFileNo},
                  {"BNo", b},
                  {"XNo", x},
                  {"MNo", m},
                  {"JNo", j},
                  {"Data1", data1},
                  {"Code", code},
                  {"Name", name},
                  {"Unit", QStringLiteral("km")},
                  {"SLValue1", sl1},
                  {"SLValue2", 0.0},
                  {"TypeComput", typeComput},
                  {"JEValue", je}});
}

// Adds a row without looking for an earlier one: two calls with the same rowNo leave two rows in
// FDParam.
void Tarvo5Source::Param(int fdFileType, const QString& fdFileNo, int rowNo, double value, int fileType,
                         const QString& fileNo) {
    Add("FDParam", {{"FileType", fileType},
                    {"FileNo", fileNo},
                    {"FDFileType", fdFileType},
                    {"FDFileNo", fdFileNo},
                    {"RowNo", rowNo},
                    {"PValue", value}});
}

}  // namespace testsupport
