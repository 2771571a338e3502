# The test of the kind rule's checker (tests/KindRules.cmake), run by CTest as
# "kind_rules_checker":
#   cmake -DWORK_DIR=<scratch folder> -P tests/KindRulesTest.cmake
# Planted lines that break the rule give exactly their places; lines that only
# look alike (names that contain "Type", SQL column lists, comments, kinds
# compared with kinds) give none; a planted tree checks the list of known places.

cmake_minimum_required(VERSION 3.25)
set(KIND_RULES_FUNCTIONS_ONLY TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/KindRules.cmake)

set(ERRORS)
# ---- lines that break the rule, with the texts they give ------------------------
# Each case: the line, then "=>", then its texts separated by "|".
set(BAD
  "    if (intPType == 6) {=>intPType == 6"
  "    const bool isBD = intFType == 12 || intFType == 13=>intFType == 12|intFType == 13"
  "    if (6 != intPType) return=>6 != intPType"
  "    if (0 == basMain::gclsProject->PType) return=>0 == basMain::gclsProject->PType"
  "    if (basMain::gclsProject && basMain::gclsProject->PType != 6) {=>PType != 6"
  "    if (l.DEType == 7 && lib) {=>DEType == 7"
  "    const bool composite = lib && lib->intFType >= 7=>intFType >= 7"
  "    return FType() < 12=>FType() < 12"
  "    return 12 <= FType()=>12 <= FType()"
  "    const int n = in.DEType == 5 ? 2 : 3=>DEType == 5"
  "    const double labour = intPType == 0 ? 3 : 3.2=>intPType == 0"
  "    if (pType == 4 || deType == 1) {=>pType == 4|deType == 1"
  "    if (fType>10) {=>fType>10"
  "    switch (intFType) {=>switch (intFType)"
  "    switch (static_cast<int>(p->PType)) {=>switch (static_cast<int>(p->PType))"
  "        case FType::LX: return 1=>case FType::"
  "        case Kinds::PType::JYGS:=>case Kinds::PType::"
  "        QStringLiteral(\"SELECT FID FROM FileName WHERE FType = 18 AND FID = \") +=>FType = 18"
  "    run(\"DELETE FROM Proj_File WHERE FileName.FType<>8\")=>FType<>8"
  "    sql = \"SELECT * FROM Project WHERE PType IN (4, 6)\"=>PType IN (4"
  "    sql = \"SELECT * FROM SubList WHERE DEType Between 1 AND 3\"=>DEType Between 1"
  "    if (!line || F(*line, \"DEType\").ToInt() != 5) return=>\"DEType\").ToInt() != 5"
  "    x = rs->Fields(QStringLiteral(\"FType\")).Value().ToInt() == 10=>\"FType\")).Value().ToInt() == 10"
  "    a[i] = intPType == 2 // budget or design estimate=>intPType == 2"
  "    const auto k = FType{8}=>FType{8}"
  "    Open(Kinds::PType(2))=>Kinds::PType(2)"
  "    db.FileName_Load(static_cast<FType>(8), QString())=>static_cast<FType>(8)"
  "    x = static_cast< Kinds::PType >( 4 )=>static_cast< Kinds::PType >( 4 )"
  "    const auto kind = Kinds::ToFType(10)=>Kinds::ToFType(10)"
  "    db.FileName_Load((FType)8, QString())=>(FType)8"
  "    x = (Kinds::PType) 4=>(Kinds::PType) 4"
  "    const Kinds::FileKind& row = Kinds::FileOf(8)=>Kinds::FileOf(8)"
  "    if (FindProject(6) && Kinds::RootShown(kind, 2)) {=>FindProject(6)|Kinds::RootShown(kind, 2)"
  "    if (Kinds::ToInt(FType::LX) == 10) {=>Kinds::ToInt(FType::LX) == 10"
  "    if (8 != static_cast<int>(intFType)) {=>8 != static_cast<int>(intFType)"
  "    switch (Kinds::ToFType(n).value()) {=>switch (Kinds::ToFType(n).value())"
  "    return static_cast<int>(intFType) == 8=>static_cast<int>(intFType) == 8"
  "    ok = ok && Kinds::ToInt(intPType) != 10=>Kinds::ToInt(intPType) != 10"
  "    const bool route = static_cast<int>(intFType) == 10=>static_cast<int>(intFType) == 10"
  "    c.fType = 19=>fType = 19"
  "    file->intFType = 10=>intFType = 10"
)
foreach(case IN LISTS BAD)
  string(FIND "${case}" "=>" at REVERSE)
  string(SUBSTRING "${case}" 0 ${at} line)
  math(EXPR from "${at} + 2")
  string(SUBSTRING "${case}" ${from} -1 want)
  string(REPLACE "|" ";" want "${want}")
  # As kind_rules_file hands a line over: ";", "[" and "]" stand in.
  string(REPLACE "[" "${KIND_RULES_LBR}" line "${line}")
  string(REPLACE "]" "${KIND_RULES_RBR}" line "${line}")
  kind_rules_line("${line}" got)
  expect("a line that breaks the rule gives its places: ${case}" "${got}" "${want}")
endforeach()

# ---- lines that only look alike -------------------------------------------------
set(GOOD
  "    const std::int16_t intTabType = 3"
  "    if (intTabType == 2) {"
  "    if (basPublic::OpenProject().SelectedXXFType == 10) {"
  "    if (PID_FType == 3 || FType_Name == 1 || intFType2 == 1) {"
  "    QString sql = QStringLiteral(\"SELECT DEID, DEType, WBS FROM SubList WHERE FID = :FID\")"
  "    strSQL = QStringLiteral(\"SELECT * FROM List_XM WHERE FType=%1 AND PType=%2 ORDER BY Parent,intMe\")"
  "    sql = \"SELECT FID FROM FileName WHERE FType = \" + QString::number(Kinds::ToInt(FType::DJ))"
  "    std::int16_t intFType = 0"
  "    PType = 6"
  "    // a route file (intFType == 10) of a proposal (PType == 6); FType = 18 in SQL"
  "    x = 1 /* intPType == 4 */"
  "    vb::MsgBox(QStringLiteral(\"intFType == 10 是路线\"))"
  "    std::array<std::int16_t, 4> intPType{}"
  "    if (intFType == Kinds::ToInt(FType::LX) && kind.bidSection) {"
  "    switch (sqlite3_column_type(rs, 1) == SQLITE_NULL ? 0 : sqlite3_column_int(rs, 1)) {"
  "    switch (project->newFileItems) {"
  "    case NewFileItems::TopLevelAndSummary:"
  "    const Kinds::FileKind* kind = Kinds::FindFile(intFType)"
  "    x[intFType] = 10"
  "    if (FieldTypeName(\"FType\") == name) {"
  "    db.FileName_Load(static_cast<FType>(intType), QString())"
  "    const auto kind = Kinds::ToFType(rs.Field(0).ToInt())"
  "    return FType() == other.FType()"
  "    std::array<FType, 2> kinds{FType::LX, FType::DQ}"
  "    if (rs.Fields(0).ToInt() == 0) {"
  "    if (static_cast<int>(rows.size()) == 0) {"
  "    if ((int)count < 3) {"
  "    const Kinds::FileKind& row = Kinds::FileOf(intFType)"
  "    c.fType = Kinds::ToInt(FType::FLDE)"
  "    c.fTypeCount = 19"
)
foreach(line IN LISTS GOOD)
  string(REPLACE "[" "${KIND_RULES_LBR}" coded "${line}")
  string(REPLACE "]" "${KIND_RULES_RBR}" coded "${coded}")
  kind_rules_line("${coded}" got)
  expect("a line that only looks alike gives nothing: ${line}" "${got}" "")
endforeach()

# ---- kinds by their type, whatever their names ------------------------------------
# A name declared of a kind type in the file (a parameter, a variable, a
# function), a member a header declares of one, and a number made from a kind
# hold a kind: compared with a number, or switched over, they break the rule.
# Other names in the same file compared with numbers do not.
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/src/c/Holder.h
  "struct Holder {\n"
  "    FType ownKind = FType::LX;\n"
  "    PType plainKind;\n"
  "    QString type;\n"
  "    PType Project() const;\n"
  "    void Take(FType given, int rows);\n"
  "};\n"
  "struct Row {\n"
  "    FType type;\n"
  "};\n")
file(WRITE ${WORK_DIR}/src/c/Typed.cpp
  "void f(FType kind, const PType& project, const clsFile_XX& file, const Holder& h, int mode) {\n"
  "    if (static_cast<int>(kind) == 8) g();\n"
  "    switch (project) {\n"
  "        default: break;\n"
  "    }\n"
  "    const std::int16_t stored = file.intFType;\n"
  "    if (stored == 10) g();\n"
  "    const std::int16_t number = Kinds::ToInt(kind);\n"
  "    if (12 <= number) g();\n"
  "    switch (h.Project()) {\n"
  "        default: break;\n"
  "    }\n"
  "    if (h.ownKind == 10) g();\n"
  "    const std::int16_t chosen = h.Ready() ? file.intPType : 0;\n"
  "    if (chosen != 6) g();\n"
  "    switch (h.plainKind) {\n"
  "        default: break;\n"
  "    }\n"
  "    if (h.type == 1) g();\n"
  "    const int column = h.Cell().ToInt();\n"
  "    if (column < 1 || mode == 2 || static_cast<int>(column) == 3) g();\n"
  "    switch (mode) {\n"
  "        default: break;\n"
  "    }\n"
  "    const int given = 4;\n"
  "    if (rows == 8) g();\n"
  "    if (mode == 9) return static_cast<int>(kind) == 9;\n"
  "}\n")
set(ADVICE "a kind compared with a number: read a field of the kind table")
set(want)
foreach(t IN ITEMS "static_cast<int>(kind) == 8" "switch (project)" "stored == 10" "12 <= number" "switch (h.Project())"
                   "ownKind == 10" "chosen != 6" "switch (h.plainKind)" "static_cast<int>(kind) == 9")
  list(APPEND want "c/Typed.cpp: ${t} (1 time(s)): ${ADVICE}")
endforeach()
kind_rules_check(${WORK_DIR}/src "" failures known)
expect("kinds by their type are found whatever their names; other names are not" "${failures}" "${want}")

# ---- a planted tree and its list of known places ---------------------------------
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/src/a/x.cpp
  "void f(int intPType, int intFType) {\n"
  "    if (intPType == 6) g();\n"
  "    if (intPType == 6) h(x[0]);\n"
  "    switch (intFType) {\n"
  "        default: break;\n"
  "    }\n"
  "}\n")
file(WRITE ${WORK_DIR}/src/b/y.h "// a proposal estimate (PType 6)\nint Kind(int intTabType);\n")
# The kind tables compare as they must.
file(WRITE ${WORK_DIR}/src/database/Kinds.cpp "bool Route(int intFType) { return intFType == 10; }\n")
file(WRITE ${WORK_DIR}/src/project_gui/KindsGui.cpp "bool Route(int intFType) { return intFType == 10; }\n")

set(ALL "a/x.cpp: intPType == 6" "a/x.cpp: intPType == 6" "a/x.cpp: switch (intFType)")
kind_rules_check(${WORK_DIR}/src "${ALL}" failures known)
expect("a tree whose places are all listed passes" "${failures}" "")
expect("a tree whose places are all listed counts them" "${known}" "3")

kind_rules_check(${WORK_DIR}/src "a/x.cpp: intPType == 6;a/x.cpp: switch (intFType)" failures known)
expect("a place listed once that occurs twice fails" "${failures}"
       "a/x.cpp: intPType == 6 occurs 1 more time(s) than KNOWN_PLACES lists it")

kind_rules_check(${WORK_DIR}/src "${ALL};b/y.h: PType != 6" failures known)
expect("a listed place that no longer occurs fails" "${failures}"
       "KNOWN_PLACES lists b/y.h: PType != 6 1 time(s) more than it occurs: take it off the list")

kind_rules_check(${WORK_DIR}/src "" failures known)
expect("an empty list fails on every place, the kind tables excepted" "${failures}"
       "a/x.cpp: intPType == 6 (2 time(s)): a kind compared with a number: read a field of the kind table;a/x.cpp: switch (intFType) (1 time(s)): a kind compared with a number: read a field of the kind table")

file(REMOVE_RECURSE ${WORK_DIR})

list(LENGTH BAD bad)
list(LENGTH GOOD good)
known_places_checker_end("the kind rule's checker"
                        "kind rule checker: ${bad} planted breaks found, ${good} look-alikes passed, the known list kept")
