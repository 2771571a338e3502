# The report key rule of the source tree: a report key is never compared with
# a string literal outside the report catalogue. What a key does on screen, in
# the navigator and on paper is a field of its row (reportview/ReportCatalog.cpp);
# the report templates (reporttemplates/) name the keys they print. Run by
# CTest as the test "report_key_rules":
#   cmake -DSRC_DIR=<source>/src -P tests/ReportKeyRules.cmake
# Its own test, "report_key_rules_checker" (tests/ReportKeyRulesTest.cmake),
# includes this file with REPORT_KEY_RULES_FUNCTIONS_ONLY set and runs the
# functions on planted lines and a planted tree.
#
# A place breaks the rule when, in a .h or .cpp file of src/ other than
# reportview/ReportCatalog.cpp and the files under reporttemplates/, code
# compares with == or != a string literal that is a report key: two letters
# of GY, BD, KX, JY or FB (either case), two digits, then at most a number
# and a word each behind "_" ("GY03", "BD04_3_hn", "gy03"). The literal may
# stand on either side, bare or in QLatin1String, QStringLiteral, QString,
# QString::fromLatin1 (fromUtf8, fromLocal8Bit), QStringView or u"": key ==
# QLatin1String("BD02"), "GY01_2" != strKey; or tests a key with
# a member of the string or of a list of keys made on the spot:
# key.startsWith("BD04"), key.compare("GY03"), QString::compare(key, "GY03"),
# QStringList{"GY01", "GY02"}.contains(key); or holds a key in a named
# constant or a variable (kBill = QStringLiteral("BD02"), const QString
# kBill(QStringLiteral("BD02")), #define BILL "BD02") or in a container (a
# braced list {"GY01", "GY02"}, keys << "GY01", keys.append("GY01")). Table
# names ("BD04_4H", "GYBB03", and the tables of the schema named like their
# reports, "BD04_4" in database/Schema_Tables.cpp), designer names ("rptGY03"),
# a key handed to a function (a layout name) and comments do not count. A
# comparison may run over two lines.
#
# The place of a finding is the file and the text that breaks the rule, with
# runs of blanks as one: "reportview_gui/frmReport.cpp: == QLatin1String("BD02")".
#
# Places that exist today and are being mended are listed in KNOWN_PLACES, one
# entry per occurrence. The check fails on a place that is not listed, and on a
# listed place that no longer occurs (take it off the list), so the list only
# shrinks.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KnownPlaces.cmake)

# Characters that stand in for ";", "[" and "]" while a file is a CMake list of lines.
string(ASCII 1 REPORT_KEY_RULES_SEMI)
string(ASCII 2 REPORT_KEY_RULES_LBR)
string(ASCII 3 REPORT_KEY_RULES_RBR)

# A report key as a string literal, with what may wrap it.
set(_report_key "u?\"(GY|BD|KX|JY|FB|gy|bd|kx|jy|fb)[0-9][0-9](_[0-9]+)?(_[A-Za-z]+)?\"")
set(_report_key_wrap
    "(QString::fromLatin1|QString::fromUtf8|QString::fromLocal8Bit|QLatin1StringView|QLatin1String|QStringLiteral|QStringView|QAnyStringView|QString)")
set(REPORT_KEY_RULES_KEY "(${_report_key_wrap}[ \t]*\\([ \t]*${_report_key}[ \t]*\\)|${_report_key})")
# A report key or the start of one ("BD04", "GY0", "bd"), as a member's argument.
set(REPORT_KEY_RULES_PREFIX
    "(${_report_key_wrap}[ \t]*\\([ \t]*)?u?\"(GY|BD|KX|JY|FB|gy|bd|kx|jy|fb)[0-9]*(_[0-9]*)?\"")
# String literals, character literals and comments, in the order they start.
set(REPORT_KEY_RULES_LITERALS "\"([^\"\\\\]|\\\\.)*\"|'([^'\\\\]|\\\\.)*'|//.*|/\\*([^*]|\\*+[^*/])*\\*+/")

# A line without its comments (a "//" inside a string is the string's).
function(report_key_rules_code line out)
  string(REGEX MATCHALL "${REPORT_KEY_RULES_LITERALS}" tokens "${line}")
  foreach(t IN LISTS tokens)
    if(t MATCHES "^/[/*]")
      string(REPLACE "${t}" "" line "${line}")
    endif()
  endforeach()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# The texts that break the rule in a run of code without comments (a list,
# empty when none).
function(report_key_rules_text code out)
  set(found)
  set(found_held)
  string(REGEX MATCHALL "(==|!=)[ \t]*${REPORT_KEY_RULES_KEY}" right "${code}")
  string(REGEX MATCHALL "${REPORT_KEY_RULES_KEY}[ \t]*(==|!=)" left "${code}")
  # A key tested by a member of the string or of a list made on the spot:
  # key.startsWith("BD04"), key.compare("GY03"), QString::compare(key, "GY03"),
  # QStringList{"GY01", "GY02"}.contains(key).
  string(REGEX MATCHALL
         "\\.(startsWith|endsWith|compare|contains)[ \t]*\\([ \t]*${REPORT_KEY_RULES_PREFIX}" members "${code}")
  string(REGEX MATCHALL "compare[ \t]*\\([^()]*,[ \t]*${REPORT_KEY_RULES_KEY}" compares "${code}")
  string(REGEX MATCHALL "(QStringList|QSet<QString>)?[ \t]*{[^{}]*${REPORT_KEY_RULES_KEY}[^{}]*}[ \t]*\\.contains" lists
         "${code}")
  # A key held in a named constant or a variable ("kBill = QStringLiteral(
  # "BD02")", "#define BILL "BD02""), or in a container: a braced list
  # ({"GY01", "GY02"}, a list made on the spot and tested above apart) or
  # one filled by a member or "<<". A literal that names a table of the schema
  # (REPORT_KEY_RULES_TABLES, "BD04_4") is a table name there, not a key.
  string(REGEX REPLACE
         "(QStringList|QSet<QString>)?[ \t]*{[^{}]*${REPORT_KEY_RULES_KEY}[^{}]*}[ \t]*\\.contains" "" rest "${code}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*${REPORT_KEY_RULES_KEY}" constants "${rest}")
  # A constant made with parentheses: const QString kBill(QStringLiteral("BD02")).
  string(REGEX MATCHALL
         "(QString|QLatin1String|QLatin1StringView|QStringView|QByteArray|char|string|string_view)[ \t]*[*&]?[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*\\([ \t]*${REPORT_KEY_RULES_KEY}[ \t]*\\)"
         made "${rest}")
  string(REGEX MATCHALL "#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+${REPORT_KEY_RULES_KEY}" defines "${rest}")
  # A braced list holds no statement (a block's statements end with ";").
  string(REGEX MATCHALL "{[^{}${REPORT_KEY_RULES_SEMI}]*${REPORT_KEY_RULES_KEY}[^{}${REPORT_KEY_RULES_SEMI}]*}" braced
         "${rest}")
  string(REGEX MATCHALL "<<[ \t]*${REPORT_KEY_RULES_KEY}" streamed "${rest}")
  string(REGEX MATCHALL
         "\\.(append|prepend|push_back|emplace_back|insert|push_front)[ \t]*\\([ \t]*${REPORT_KEY_RULES_KEY}"
         filled "${rest}")
  foreach(m IN LISTS constants made defines braced streamed filled)
    string(REGEX MATCHALL "u?\"[A-Za-z0-9_]+\"" held "${m}")
    set(key FALSE)
    foreach(h IN LISTS held)
      string(REGEX REPLACE "^u?\"|\"$" "" name "${h}")
      if(h MATCHES "^${_report_key}$" AND NOT name IN_LIST REPORT_KEY_RULES_TABLES)
        set(key TRUE)
      endif()
    endforeach()
    if(key)
      list(APPEND found_held "${m}")
    endif()
  endforeach()
  foreach(m IN LISTS right left members compares lists found_held)
    string(REGEX REPLACE "[ \t]+" " " m "${m}")
    string(STRIP "${m}" m)
    list(APPEND found "${m}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The names of the tables the schema declares (database/Schema_Tables.cpp:
# rows {"BD04_4", "<columns>", ...}): some are named like the reports they
# feed, and a list of them holds tables, not keys.
function(report_key_rules_tables src_dir out)
  set(tables)
  if(EXISTS "${src_dir}/database/Schema_Tables.cpp")
    file(READ "${src_dir}/database/Schema_Tables.cpp" content)
    string(REGEX MATCHALL "{\"[A-Za-z0-9_]+\"," rows "${content}")
    foreach(r IN LISTS rows)
      string(REGEX REPLACE "^{\"|\",$" "" name "${r}")
      list(APPEND tables "${name}")
    endforeach()
  endif()
  set(${out} "${tables}" PARENT_SCOPE)
endfunction()

# The places of one file ("<rel>: <text>", one per occurrence). Lines are read
# without their comments and joined, so that a comparison broken over two
# lines counts.
function(report_key_rules_file path rel out)
  file(READ "${path}" content)
  string(REPLACE ";" "${REPORT_KEY_RULES_SEMI}" content "${content}")
  string(REPLACE "[" "${REPORT_KEY_RULES_LBR}" content "${content}")
  string(REPLACE "]" "${REPORT_KEY_RULES_RBR}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(code "")
  foreach(line IN LISTS lines)
    report_key_rules_code("${line}" c)
    string(APPEND code " ${c}")
  endforeach()
  report_key_rules_text("${code}" texts)
  set(places)
  foreach(t IN LISTS texts)
    list(APPEND places "${rel}: ${t}")
  endforeach()
  set(${out} "${places}" PARENT_SCOPE)
endfunction()

# Checks every .h and .cpp file under src_dir against the known places. Sets
# failures_out to the messages (empty: the tree keeps the rule) and count_out
# to the number of known places seen.
function(report_key_rules_check src_dir known failures_out count_out)
  file(GLOB_RECURSE files RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp)
  list(SORT files)
  report_key_rules_tables("${src_dir}" REPORT_KEY_RULES_TABLES)
  set(places)
  foreach(file IN LISTS files)
    if(file STREQUAL "reportview/ReportCatalog.cpp" OR file MATCHES "^reporttemplates/")
      continue()
    endif()
    report_key_rules_file("${src_dir}/${file}" "${file}" p)
    list(APPEND places ${p})
  endforeach()

  set(shown)
  foreach(p IN LISTS places)
    string(REPLACE "${REPORT_KEY_RULES_LBR}" "[" p "${p}")
    string(REPLACE "${REPORT_KEY_RULES_RBR}" "]" p "${p}")
    list(APPEND shown "${p}")
  endforeach()
  known_places_compare("${shown}" "${known}"
                       "a report key compared with a text: read a field of its row in the report catalogue" failures seen)
  set(${failures_out} "${failures}" PARENT_SCOPE)
  set(${count_out} ${seen} PARENT_SCOPE)
endfunction()

if(REPORT_KEY_RULES_FUNCTIONS_ONLY)
  return()
endif()

# Places that exist today and are being mended, one entry per occurrence.
set(KNOWN_PLACES)

report_key_rules_check("${SRC_DIR}" "${KNOWN_PLACES}" failures known)
if(failures)
  list(LENGTH failures n)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${n} report key rule failure(s) in src/:\n  ${text}\n")
endif()
message(STATUS "report key rules: ${known} known place(s) left")
