# The test of the report key rule's checker (tests/ReportKeyRules.cmake), run
# by CTest as "report_key_rules_checker":
#   cmake -DWORK_DIR=<scratch folder> -P tests/ReportKeyRulesTest.cmake
# Planted lines that compare a report key with a text give exactly their
# places; lines that only look alike (table and designer names, keys in lists
# or layouts, comments, keys compared with keys) give none; a planted tree
# checks the exempt files and the list of known places.

cmake_minimum_required(VERSION 3.25)
set(REPORT_KEY_RULES_FUNCTIONS_ONLY TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/ReportKeyRules.cmake)

set(ERRORS)
# ---- lines that break the rule, with the texts they give ------------------------
# Each case: the line, then "=>", then its texts separated by "|".
set(BAD
  "    if (key == QLatin1String(\"BD02\")) {=>== QLatin1String(\"BD02\")"
  "    if (report->Key() == QStringLiteral(\"BD02\")) report->Requery()=>== QStringLiteral(\"BD02\")"
  "    if (win->lvList_XM_SelectedKey() != QLatin1String(\"GY01_2\")) return=>!= QLatin1String(\"GY01_2\")"
  "    return key == QLatin1String(\"BD04_3\") || key == QLatin1String(\"BD04_3_hn\")=>== QLatin1String(\"BD04_3\")|== QLatin1String(\"BD04_3_hn\")"
  "    if (strKey == \"gy03\") {=>== \"gy03\""
  "    if (\"FB01\" == key) {=>\"FB01\" =="
  "    if (QStringLiteral(\"KX09\") != name) {=>QStringLiteral(\"KX09\") !="
  "    const bool sheet = k==u\"JY05\"=>==u\"JY05\""
  "    if (c.key == QString(\"GY08\")) // the item sheet=>== QString(\"GY08\")"
  "    if (key.startsWith(\"BD04\")) {=>.startsWith(\"BD04\""
  "    if (key.startsWith(QLatin1String(\"GY0\"))) {=>.startsWith(QLatin1String(\"GY0\""
  "    if (strKey.compare(QStringLiteral(\"GY03\")) == 0) {=>.compare(QStringLiteral(\"GY03\""
  "    if (QString::compare(key, \"GY03\", Qt::CaseInsensitive) == 0) {=>compare(key, \"GY03\""
  "    if (QStringList{\"GY01\", \"GY02\"}.contains(key)) {=>QStringList{\"GY01\", \"GY02\"}.contains"
  "    const bool bill = key.endsWith(\"bd\")=>.endsWith(\"bd\""
  "    static const QString kBill = QStringLiteral(\"BD02\")=>kBill = QStringLiteral(\"BD02\")"
  "    constexpr const char* kSheet = \"GY08\"=>kSheet = \"GY08\""
  "#define BILL_KEY \"BD02\"=>#define BILL_KEY \"BD02\""
  "    static const QStringList keys = {\"GY01\", \"GY02\"}=>{\"GY01\", \"GY02\"}"
  "    const std::set<QString> kSheets{QStringLiteral(\"GY08\"), QStringLiteral(\"GY06\")}=>{QStringLiteral(\"GY08\"), QStringLiteral(\"GY06\")}"
  "    keys << QStringLiteral(\"JY05\")=><< QStringLiteral(\"JY05\")"
  "    keys.append(\"KX09\")=>.append(\"KX09\""
  "    if (key == QString::fromLatin1(\"GY03\")) {=>== QString::fromLatin1(\"GY03\")"
  "    if (QStringView(u\"GY03\") == key) {=>QStringView(u\"GY03\") =="
  "    return key != QString::fromUtf8(\"BD02\")=>!= QString::fromUtf8(\"BD02\")"
  "    static const QString kBill(QStringLiteral(\"BD02\"))=>QString kBill(QStringLiteral(\"BD02\"))"
  "    const char* kSheet(\"GY08\")=>char* kSheet(\"GY08\")"
)
foreach(case IN LISTS BAD)
  string(FIND "${case}" "=>" at REVERSE)
  string(SUBSTRING "${case}" 0 ${at} line)
  math(EXPR from "${at} + 2")
  string(SUBSTRING "${case}" ${from} -1 want)
  string(REPLACE "|" ";" want "${want}")
  report_key_rules_code("${line}" code)
  report_key_rules_text("${code}" got)
  expect("a line that breaks the rule gives its places: ${case}" "${got}" "${want}")
endforeach()

# ---- lines that only look alike -------------------------------------------------
set(GOOD
  "    db.DeleteFrom(QStringLiteral(\"BD04_3H\"), FID())"
  "    if (table == QStringLiteral(\"BD04_4H\")) {"
  "    if (table == QStringLiteral(\"GYBB03\")) {"
  "    if (name == QStringLiteral(\"rptGY03\")) {"
  "    g.SetLayoutName(QStringLiteral(\"BD03_1\"))"
  "    // the bill (key == QLatin1String(\"BD02\")) is edited by the bill tools"
  "    x = 1 /* key != \"GY03\" */"
  "    vb::MsgBox(QStringLiteral(\"key == GY03\"))"
  "    if (key == other.key) {"
  "    if (ReportCatalog::IsBillReport(key)) {"
  "    if (key == QLatin1String(\"GY0\")) {"
  "    if (table.startsWith(QStringLiteral(\"GYBB\"))) {"
  "    if (name.startsWith(\"rptGY\")) {"
  "    if (keys.contains(key)) {"
  "    if (ReportCatalog::Keys().contains(key)) {"
  "    if (caption.contains(QStringLiteral(\"标表\"))) {"
  "    const char* const kTables[] = {\"GYBB01_1\", \"BD04_4\", \"BD02_1H\"}"
  "    static const QString kTable = QStringLiteral(\"BD04_4\")"
  "    x = table == QStringLiteral(\"BD04_3H\")"
)
# The schema's tables named like their reports, as report_key_rules_check
# reads them from database/Schema_Tables.cpp.
set(REPORT_KEY_RULES_TABLES "BD04_4")
foreach(line IN LISTS GOOD)
  report_key_rules_code("${line}" code)
  report_key_rules_text("${code}" got)
  expect("a line that only looks alike gives nothing: ${line}" "${got}" "")
endforeach()

# ---- a planted tree and its list of known places ---------------------------------
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/src/a/x.cpp
  "void f(const QString& key) {\n"
  "    if (key == QLatin1String(\"GY03\")) g();\n"
  "    if (key ==\n"
  "        QLatin1String(\"GY03\")) h(x[0]);\n"
  "    if (key != QStringLiteral(\"BD02\")) return;\n"
  "}\n")
file(WRITE ${WORK_DIR}/src/b/y.h "// the bill report (\"BD02\")\nbool IsBill(const QString& key);\n")
# A list of tables the schema declares holds no keys.
file(WRITE ${WORK_DIR}/src/database/Schema_Tables.cpp "const Table kTables[] = {\n    {\"BD01\", \"FID INTEGER\"},\n};\n")
file(WRITE ${WORK_DIR}/src/b/z.cpp "const char* const kSummed[] = {\"BD01\", \"GYBB03\"};\n")
# The catalogue and the report templates compare as they must.
file(WRITE ${WORK_DIR}/src/reportview/ReportCatalog.cpp "bool Bill(const QString& key) { return key == \"BD02\"; }\n")
file(WRITE ${WORK_DIR}/src/reporttemplates/T.cpp "bool Jy(const QString& key) { return key == \"JY07\"; }\n")

set(ALL "a/x.cpp: == QLatin1String(\"GY03\")" "a/x.cpp: == QLatin1String(\"GY03\")" "a/x.cpp: != QStringLiteral(\"BD02\")")
report_key_rules_check(${WORK_DIR}/src "${ALL}" failures known)
expect("a tree whose places are all listed passes" "${failures}" "")
expect("a tree whose places are all listed counts them" "${known}" "3")

report_key_rules_check(${WORK_DIR}/src "a/x.cpp: == QLatin1String(\"GY03\");a/x.cpp: != QStringLiteral(\"BD02\")" failures known)
expect("a place listed once that occurs twice fails" "${failures}"
       "a/x.cpp: == QLatin1String(\"GY03\") occurs 1 more time(s) than KNOWN_PLACES lists it")

report_key_rules_check(${WORK_DIR}/src "${ALL};b/y.h: == \"BD02\"" failures known)
expect("a listed place that no longer occurs fails" "${failures}"
       "KNOWN_PLACES lists b/y.h: == \"BD02\" 1 time(s) more than it occurs: take it off the list")

report_key_rules_check(${WORK_DIR}/src "" failures known)
expect("an empty list fails on every place, the catalogue and the templates excepted" "${failures}"
       "a/x.cpp: == QLatin1String(\"GY03\") (2 time(s)): a report key compared with a text: read a field of its row in the report catalogue;a/x.cpp: != QStringLiteral(\"BD02\") (1 time(s)): a report key compared with a text: read a field of its row in the report catalogue")

file(REMOVE_RECURSE ${WORK_DIR})

list(LENGTH BAD bad)
list(LENGTH GOOD good)
known_places_checker_end("the report key rule's checker"
                        "report key rule checker: ${bad} planted comparisons found, ${good} look-alikes passed, the known list kept")
