#include "database/Schema.h"

#include <QRegularExpression>

#include "database/Schema_Tables.h"

namespace Schema {

namespace {

// Splits a declaration list at the commas outside brackets and parentheses.
QStringList SplitTopLevel(const QString& text) {
    QStringList parts;
    int depth = 0;
    QString current;
    for (QChar c : text) {
        if (c == '[' || c == '(') ++depth;
        if (c == ']' || c == ')') --depth;
        if (c == ',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty()) parts << current.trimmed();
    return parts;
}

// Expands "hX#{1-8} TEXT(50)" and "[a# T, b# T]{1-4}" into single column declarations.
QStringList ExpandColumns(const QString& text) {
    static const QRegularExpression repeat(QStringLiteral("^(.*)\\{(\\d+)-(\\d+)\\}(.*)$"));
    QStringList out;
    for (const QString& part : SplitTopLevel(text)) {
        const auto m = repeat.match(part);
        if (!m.hasMatch()) {
            out << part;
            continue;
        }
        QString body = m.captured(1).trimmed();
        const QString tail = m.captured(4);
        const int from = m.captured(2).toInt();
        const int to = m.captured(3).toInt();
        QStringList items;
        if (body.startsWith('[') && body.endsWith(']')) {
            items = SplitTopLevel(body.mid(1, body.size() - 2));
        } else {
            items << body + tail;
        }
        for (int n = from; n <= to; ++n) {
            for (const QString& item : items) out << QString(item).replace('#', QString::number(n));
        }
    }
    return out;
}

QStringList SplitNames(const QString& list) {
    QStringList names;
    for (const QString& n : list.split(',', Qt::SkipEmptyParts)) names << n.trimmed();
    return names;
}

QString Quoted(const QString& name) { return '"' + name + '"'; }

QString QuotedList(const QStringList& names) {
    QStringList q;
    for (const QString& n : names) q << Quoted(n);
    return q.join(QStringLiteral(", "));
}

bool IsNumericType(const QString& type) {
    return type == QLatin1String("SMALLINT") || type == QLatin1String("INTEGER") || type == QLatin1String("SINGLE") ||
           type == QLatin1String("DOUBLE") || type == QLatin1String("CURRENCY") || type == QLatin1String("BOOLEAN");
}

Column MakeColumn(const QString& declaration, const QStringList& key) {
    // "Name TYPE [NULL | DEFAULT x]"
    const QStringList words = declaration.simplified().split(' ');
    Column c;
    c.name = words.value(0);
    c.type = words.value(1).toUpper();
    const QString rest = words.mid(2).join(' ');
    const bool inKey = key.contains(c.name, Qt::CaseInsensitive);
    if (c.type == QLatin1String("COUNTER")) {
        c.type = QStringLiteral("INTEGER");
        c.definition = Quoted(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        return c;
    }
    QString def = Quoted(c.name) + ' ' + c.type;
    if (c.type.startsWith(QLatin1String("TEXT"))) def += QStringLiteral(" COLLATE NOCASE");
    if (inKey) def += QStringLiteral(" NOT NULL");
    if (rest.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive)) {
        def += ' ' + rest;
    } else if (rest.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0 && !inKey && IsNumericType(c.type)) {
        def += QStringLiteral(" DEFAULT 0");
    }
    // SQLite keeps text of any length; a sized column refuses a longer value, so that statements meet the
    // same limit as the recordsets, which report it as "field too small". Example: TEXT(50) refuses 51 characters.
    static const QRegularExpression sized(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    if (const auto m = sized.match(c.type); m.hasMatch())
        def += QStringLiteral(" CHECK (length(%1) <= %2)").arg(Quoted(c.name), m.captured(1));
    c.definition = def;
    return c;
}

// True when an index (or the key) of the table begins with exactly these columns.
bool Covered(const Table& t, const QStringList& columns) {
    auto begins = [&](const QStringList& lead) {
        if (lead.size() < columns.size()) return false;
        for (int i = 0; i < columns.size(); ++i)
            if (lead[i].compare(columns[i], Qt::CaseInsensitive) != 0) return false;
        return true;
    };
    if (begins(t.key)) return true;
    for (const Index& ix : t.indexes)
        if (ix.where.isEmpty() && begins(SplitNames(ix.columns))) return true;  // a partial index covers some rows
    return false;
}

Table Build(const TableDecl& d) {
    Table t;
    t.name = QString::fromUtf8(d.name);
    t.key = SplitNames(QString::fromUtf8(d.key));
    for (const QString& decl : ExpandColumns(QString::fromUtf8(d.columns)))
        t.columns.push_back(MakeColumn(decl, t.key));
    for (const auto& fk : d.foreignKeys)
        t.foreignKeys.push_back({QString::fromUtf8(fk.columns), QString::fromUtf8(fk.parent),
                                 QString::fromUtf8(fk.parentColumns ? fk.parentColumns : fk.columns)});
    for (const auto& ix : d.indexes)
        t.indexes.push_back({QString::fromUtf8(ix.name), QString::fromUtf8(ix.columns), ix.unique,
                             ix.where ? QString::fromUtf8(ix.where) : QString()});
    // A counter column is the key by itself.
    for (const Column& c : t.columns)
        if (c.definition.contains(QLatin1String("AUTOINCREMENT"))) t.key = QStringList{c.name};
    // Index the child columns of every foreign key, the longest first so that shorter ones are covered.
    std::vector<ForeignKey> byWidth = t.foreignKeys;
    std::stable_sort(byWidth.begin(), byWidth.end(), [](const ForeignKey& a, const ForeignKey& b) {
        return SplitNames(a.columns).size() > SplitNames(b.columns).size();
    });
    for (const ForeignKey& fk : byWidth) {
        const QStringList cols = SplitNames(fk.columns);
        if (!Covered(t, cols)) t.indexes.push_back({cols.join('_'), cols.join(QStringLiteral(", ")), false, QString()});
    }
    return t;
}

std::vector<Table> BuildAll(const std::vector<TableDecl>& decls) {
    std::vector<Table> tables;
    tables.reserve(decls.size());
    for (const TableDecl& d : decls) tables.push_back(Build(d));
    return tables;
}

}  // namespace

int Table::ColumnIndex(const QString& column) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const std::vector<Table>& SystemTables() {
    static const std::vector<Table> tables = BuildAll(SystemTableDecls());
    return tables;
}

const std::vector<Table>& LibraryTables() {
    static const std::vector<Table> tables = BuildAll(LibraryTableDecls());
    return tables;
}

const Table* FindTable(const std::vector<Table>& tables, const QString& name) {
    for (const Table& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList CreateTableStatements(const Table& t) {
    QStringList lines;
    bool counter = false;
    for (const Column& c : t.columns) {
        lines << c.definition;
        counter = counter || c.definition.contains(QLatin1String("AUTOINCREMENT"));
    }
    if (!t.key.isEmpty() && !counter) lines << QStringLiteral("PRIMARY KEY (%1)").arg(QuotedList(t.key));
    for (const ForeignKey& fk : t.foreignKeys) {
        lines << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3) ON DELETE CASCADE ON UPDATE CASCADE")
                     .arg(QuotedList(SplitNames(fk.columns)), Quoted(fk.parent),
                          QuotedList(SplitNames(fk.parentColumns)));
    }
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(Quoted(t.name), lines.join(QStringLiteral(",\n  ")));
    for (const Index& ix : t.indexes) {
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                              .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), Quoted(t.name + "__" + ix.name),
                                   Quoted(t.name), QuotedList(SplitNames(ix.columns))) +
                          (ix.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ix.where);
    }
    return statements;
}

QStringList CreateStatements(const std::vector<Table>& tables) {
    QStringList statements;
    for (const Table& t : tables) statements << CreateTableStatements(t);
    return statements;
}

QStringList SeedCounterStatements() {
    // FileName numbers 1 … 107 are reserved for shipped files and standards: 1–4 and 10 the standard quota
    // libraries, 8 the road-maintenance fee standard, 9 the fee-rate standard, fee-rate standards up to 100
    // and supply-price lists below 108.
    return {QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT 'FileName', 0 WHERE NOT EXISTS "
                           "(SELECT 1 FROM sqlite_sequence WHERE name = 'FileName')"),
            QStringLiteral("UPDATE sqlite_sequence SET seq = 107 WHERE name = 'FileName' AND seq < 107")};
}

namespace {

// The body that carries the file's formulas from an item's old code (in
// braces) to its new one: the formula rows, then the bill's share formulas.
QString FormulasFollow() {
    const QString from = QStringLiteral("'{' || OLD.WBS || '}'"), to = QStringLiteral("'{' || NEW.WBS || '}'");
    const auto follow = [&](const QString& table, const QString& column) {
        return QStringLiteral("UPDATE \"%1\" SET %2 = REPLACE(%2, %3, %4) WHERE FID = NEW.FID AND %2 GLOB '*{*' AND "
                              "INSTR(%2, %3) > 0;")
            .arg(table, column, from, to);
    };
    return follow(QStringLiteral("SubList_Fml"), QStringLiteral("ComputFml")) + QLatin1Char(' ') +
           follow(QStringLiteral("List"), QStringLiteral("fmlShare"));
}

// The trigger as version 10 made it: each formula rewritten as its item's code changes.
QStringList TriggerStatementsTen() {
    return {QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"List__Recode\" AFTER UPDATE OF WBS ON \"List\" WHEN "
                           "OLD.WBS IS NOT NEW.WBS AND OLD.FID = NEW.FID BEGIN ") +
            FormulasFollow() + QStringLiteral(" END")};
}

}  // namespace

QStringList TriggerStatements() {
    const QString changed = QStringLiteral("AFTER UPDATE OF WBS ON \"List\" WHEN OLD.WBS IS NOT NEW.WBS AND OLD.FID = "
                                           "NEW.FID AND ");
    const QString held = QStringLiteral("EXISTS (SELECT 1 FROM \"RecodeLog\" WHERE FID = NEW.FID AND OldWBS IS NULL)");
    return {QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"List__Recode\" ") + changed + QStringLiteral("NOT ") + held +
                QStringLiteral(" BEGIN ") + FormulasFollow() + QStringLiteral(" END"),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"List__RecodeHeld\" ") + changed + held +
                QStringLiteral(" BEGIN INSERT INTO \"RecodeLog\" (FID, OldWBS, NewWBS) VALUES (NEW.FID, OLD.WBS, "
                               "NEW.WBS); END")};
}

namespace {

// SQLite cannot add a foreign key to a table: the table is renamed, made anew
// as declared now, given the old rows that the new keys accept (rows for which
// filter holds; the old table's alias is "o") and the old table dropped with
// its indexes, after which the new indexes are made.
// Columns named in added are new in the step: the old table may lack them,
// and they take their defaults.
QStringList RebuildStatements(const QString& name, const QString& filter, const QStringList& added = {}) {
    const Table* t = FindTable(SystemTables(), name);
    QStringList columns;
    for (const Column& c : t->columns)
        if (!added.contains(c.name)) columns << Quoted(c.name);
    const QString old = Quoted(name + QStringLiteral("_old"));
    const QStringList create = CreateTableStatements(*t);
    QStringList statements;
    statements << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quoted(name), old) << create.first();
    statements << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS o WHERE %5")
                      .arg(Quoted(name), columns.join(QStringLiteral(", ")),
                           QStringLiteral("o.") + columns.join(QStringLiteral(", o.")), old, filter);
    statements << QStringLiteral("DROP TABLE %1").arg(old) << create.mid(1);
    return statements;
}

// The statement that makes one declared index of a table in an existing
// database (which may have it already, as a file made by this version and
// marked older does).
QStringList IndexStatements(const QString& name, const QString& index) {
    const QString made = QStringLiteral("INDEX ") + Quoted(name + QStringLiteral("__") + index);
    QStringList statements;
    for (QString s : CreateTableStatements(*FindTable(SystemTables(), name)))
        if (s.contains(made + QStringLiteral(" ON ")))
            statements << s.replace(
                made, QStringLiteral("INDEX IF NOT EXISTS ") + Quoted(name + QStringLiteral("__") + index));
    return statements;
}

}  // namespace

namespace {

// A file stored before the registry kept its maker (UserName empty) takes the
// owner of the first project (lowest PID) that links it: the sample's route
// of ADMIN's project 1 becomes ADMIN's. A file no project links, and a file
// with a maker, is left as it is.
QStringList FileMakerStatements() {
    return {QStringLiteral(
        "UPDATE \"FileName\" SET UserName = (SELECT p.UserName FROM \"Project\" p WHERE p.PID = "
        "(SELECT MIN(f.PID) FROM \"Proj_File\" f WHERE f.FID = \"FileName\".FID)) "
        "WHERE (UserName IS NULL OR UserName = '') AND "
        "EXISTS (SELECT 1 FROM \"Proj_File\" f WHERE f.FID = \"FileName\".FID)")};
}

}  // namespace

const std::vector<UpgradeStep>& UpgradeSteps() {
    // 2: GYBB02.SHRate and Value_JXCL.JEValue lose their default 0 and hold Null
    // in a new row: a resource without a loss rate keeps an empty rate, a fuel
    // the unit-price file does not price an empty amount. Every row is kept.
    // 3: individual prices (TZDJ) and per-item fee rows (TZFL) take the item's
    // cascade. Rows of an item that no longer exists were unreachable and go.
    // 4: quantity-times-price rows get their fee class and the three flags,
    // at 0 (no class, no equipment fee, profit or tax) in existing rows.
    // 5: the item rows of tables 03 and 04-1 are the rows inserted without a
    // DECount, which now defaults to 0; the item rows of 04-1 leave Code, DE999
    // and ZJDE empty. Every row is kept.
    // 6: the consumption rows of sources and freight quotas, but the 999
    // rows, are indexed by place and resource: the per-resource sums of each
    // source or leg read them in that order instead of sorting them. The index
    // is partial so that it serves only statements that leave out the 999
    // rows; every other walk keeps the key's order. Rows are untouched.
    // 7: tables 05 and 06 have no key: an item's formula row and its
    // quantity-times-price row may share a number, and neither may be refused.
    // The loaders read them by (FID, lngSort, ItemCount), now an index. The
    // quantity and price of table 05 stay empty where a row has none (an item
    // row no price, a formula row neither). Every row is kept.
    // 8: the page values of table 02-1 keep only X1Value … X10Value, the
    // columns the summary writes; the unwritten X1 … X10 go. Every row is kept.
    // 9: a file's notes (FileName.Note), empty in the files there are.
    // 10: formulas follow the codes they name: the two partial indexes of
    // the formulas in braces, then the trigger. No formula is rewritten.
    // 11: the unit-price analysis keeps the amount of an item's formula lines
    // (BD04_4H.FmlValue), 0 in the rows there are until the next
    // computation rebuilds them.
    // 12: how old a file's derived figures are (FileAge), no row for the files
    // there are: their budget prices and summaries count as current.
    // 13: the recoding log and the triggers that keep formulas on their codes.
    // 14: when a file's rows and its properties were last written
    // (FileAge.Written, PropsWritten), empty in the rows there are: what was
    // computed before counts as current.
    // 15: the guards of the field-range table (below).
    // 16: the maker of each file stored without one (FileMakerStatements).
    static const std::vector<UpgradeStep> steps = [] {
        const QString every = QStringLiteral("1");
        const QString ofItem = QStringLiteral("EXISTS (SELECT 1 FROM List l WHERE l.FID = o.FID AND l.WBS = o.WBS)");
        return std::vector<UpgradeStep>{
            {2, RebuildStatements(QStringLiteral("GYBB02"), every) +
                    RebuildStatements(QStringLiteral("Value_JXCL"), every)},
            {3, RebuildStatements(QStringLiteral("TZDJ"), ofItem) + RebuildStatements(QStringLiteral("TZFL"), ofItem)},
            {4, RebuildStatements(
                    QStringLiteral("SubList_SLDJ"), every,
                    {QStringLiteral("FLNo"), QStringLiteral("isZB"), QStringLiteral("isLR"), QStringLiteral("isSJ")})},
            {5,
             RebuildStatements(QStringLiteral("GYBB03"), every) + RebuildStatements(QStringLiteral("GYBB04_1"), every)},
            {6, IndexStatements(QStringLiteral("CLYJ_Value"), QStringLiteral("Resource")) +
                    IndexStatements(QStringLiteral("CLYF_Value"), QStringLiteral("Resource"))},
            {7, RebuildStatements(QStringLiteral("GYBB05"), every) + RebuildStatements(QStringLiteral("GYBB06"), every)},
            {8, RebuildStatements(QStringLiteral("GYBB02_1F"), every)},
            // The registry row is the parent of every row of a file: the
            // column is added in place, never by rebuilding the table, with
            // the definition a new database gives it.
            {9, {QStringLiteral("ALTER TABLE \"FileName\" ADD COLUMN ") + [] {
                     const Table* t = FindTable(SystemTables(), QStringLiteral("FileName"));
                     return t->columns[static_cast<std::size_t>(t->ColumnIndex(QStringLiteral("Note")))].definition;
                 }()}},
            {10, IndexStatements(QStringLiteral("List"), QStringLiteral("Shares")) +
                     IndexStatements(QStringLiteral("SubList_Fml"), QStringLiteral("Braced")) + TriggerStatementsTen()},
            {11, {QStringLiteral("ALTER TABLE \"BD04_4H\" ADD COLUMN ") + [] {
                      const Table* t = FindTable(SystemTables(), QStringLiteral("BD04_4H"));
                      return t->columns[static_cast<std::size_t>(t->ColumnIndex(QStringLiteral("FmlValue")))].definition;
                  }()}},
            {12, [] {
                 QStringList statements = CreateTableStatements(*FindTable(SystemTables(), QStringLiteral("FileAge")));
                 statements.first().replace(QStringLiteral("CREATE TABLE "), QStringLiteral("CREATE TABLE IF NOT EXISTS "));
                 return statements;
             }()},
            {13, [] {
                 QStringList statements = CreateTableStatements(*FindTable(SystemTables(), QStringLiteral("RecodeLog")));
                 for (QString& s : statements)
                     s.replace(QRegularExpression(QStringLiteral("^CREATE (TABLE|INDEX) ")),
                               QStringLiteral("CREATE \\1 IF NOT EXISTS "));
                 return statements + QStringList{QStringLiteral("DROP TRIGGER IF EXISTS \"List__Recode\""),
                                                QStringLiteral("DROP TRIGGER IF EXISTS \"List__RecodeHeld\"")} +
                        TriggerStatements();
             }()},
            {14, [] {
                 const Table* t = FindTable(SystemTables(), QStringLiteral("FileAge"));
                 QStringList statements;
                 for (const char* column : {"Written", "PropsWritten"})
                     statements << QStringLiteral("ALTER TABLE \"FileAge\" ADD COLUMN ") +
                                       t->columns[static_cast<std::size_t>(t->ColumnIndex(QString::fromLatin1(column)))]
                                           .definition;
                 return statements;
             }()},
            // 15: the guards of the field-range table; the rows there are
            // are not looked at again (a row outside its range is told when
            // it is next written).
            {15, GuardStatementsAnew()},
            {16, FileMakerStatements()}};
    }();
    return steps;
}

const std::vector<UpgradeStep>& LibraryUpgradeSteps() {
    // 2: a quota consumes each resource once. A library written before the key
    // may hold a pair twice (an import that repeated its rows made the quota
    // consume twice); the first row of the pair, the one a quota line selected
    // from the library takes, stays and the repeats go. Then the unique index.
    static const std::vector<UpgradeStep> steps = [] {
        QStringList line;
        line << QStringLiteral(
            "DELETE FROM [Value] WHERE rowid NOT IN (SELECT MIN(rowid) FROM [Value] GROUP BY DECode, RCJCode)");
        for (QString s : CreateTableStatements(*FindTable(LibraryTables(), QStringLiteral("Value"))))
            if (s.contains(QStringLiteral("\"Value__Line\"")))
                line << s.replace(QStringLiteral("UNIQUE INDEX "), QStringLiteral("UNIQUE INDEX IF NOT EXISTS "));
        return std::vector<UpgradeStep>{{2, line, QStringLiteral("Value")}};
    }();
    return steps;
}

}  // namespace Schema
