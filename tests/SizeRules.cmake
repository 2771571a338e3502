# The size rule of the source tree: a source file stays at most 800 lines long
# and a function under 150 lines; a longer one is split along its own seams (a
# class per file pair, a file per window, a step per member). Run by CTest as
# the test "size_rules":
#   cmake -DSRC_DIR=<source>/src -P tests/SizeRules.cmake
# Its own test, "size_rules_checker" (tests/SizeRulesTest.cmake), includes this
# file with SIZE_RULES_FUNCTIONS_ONLY set and runs the functions on a planted
# tree.
#
# Functions are measured from their first line (the signature, with a
# template head or attributes on the same line) to their closing brace, at any
# depth of namespaces and classes: free functions and members defined outside
# their class, members defined inside their class body, and lambdas held at
# namespace scope (named by the variable that holds them). Lambdas inside a
# function are counted with that function. When Universal Ctags is installed
# the ranges are its (`ctags --fields=+ne`: every function definition with its
# first and end line and its scope); otherwise a scan of the lines finds them:
# a definition starts at a line that begins, at any indentation, with a return
# type or a name (after attributes such as [[maybe_unused]] and a template head
# on the same line; not namespace, class, struct, enum, using or template
# alone), its body opens with a "{" that ends its line before any ";" (a "="
# before the "(" makes it a variable, unless a lambda or an operator's name
# holds it), and it ends at the line where its braces close, also after a
# statement ("    return x; }"); braces in literals and comments do not
# count. A member is named with its class ("Frame::Long") and an operator as
# Ctags names it ("Frame::operator ==") either way.
#
# The place of a finding is the file and what is too long, by name, so that it
# stays the same place while the figure changes:
#   "import/clsProjInput_XJTU_TZ.cpp: function clsProjInput_XJTU::TZ_Read of 150 lines or more"
#
# Places that exist today and are being split are listed in KNOWN_PLACES. The
# check fails on a place that is not listed, and on a listed place that is no
# longer too long (take it off the list), so the list only shrinks. A listed
# long file has its line count recorded in KNOWN_LINES ("<file>: <lines>"):
# the check fails when it grows past that count (a file being split does not
# take new code meanwhile), and on a record of a file that is not listed.
# A listed long function has its length recorded there too ("<file>: function
# <name>: <lines>"), held the same way. A record above the count fails as
# well: record the smaller count when a file or function shrinks, so that the
# room it gave up is not taken again.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KnownPlaces.cmake)

set(SIZE_RULES_MAX_FILE_LINES 800)
set(SIZE_RULES_MAX_FUNCTION_LINES 149)

# Characters that stand in for ";", "[" and "]" while a file is a CMake list of lines.
string(ASCII 1 SIZE_RULES_SEMI)
string(ASCII 2 SIZE_RULES_LBR)
string(ASCII 3 SIZE_RULES_RBR)

# Universal Ctags, when installed, gives the functions' ranges (see above).
# SIZE_RULES_SCAN_ONLY set makes the check scan the lines even so (the checker's
# own test runs both ways).
if(NOT DEFINED SIZE_RULES_CTAGS)
  find_program(SIZE_RULES_CTAGS NAMES ctags universal-ctags)
  if(SIZE_RULES_CTAGS)
    execute_process(COMMAND ${SIZE_RULES_CTAGS} --version OUTPUT_VARIABLE version ERROR_QUIET)
    if(NOT version MATCHES "Universal Ctags")
      set(SIZE_RULES_CTAGS "")
    endif()
  endif()
endif()

# The name of the function whose first line is given: the text before the
# first "(" ("clsFile_XX::RCJComput_Run"; a free function defined inside its
# namespace is named without it, "GYBB08_Make"); for a lambda held in a
# variable, the variable's name.
function(_size_rules_name line out)
  if(line MATCHES "^([^(=]*)=[ \t]*${SIZE_RULES_LBR}")
    set(head "${CMAKE_MATCH_1}")
  else()
    string(FIND "${line}" "(" at)
    if(at GREATER 0)
      string(SUBSTRING "${line}" 0 ${at} head)
    else()
      set(head "${line}")
    endif()
  endif()
  string(REGEX MATCH "[A-Za-z_~][A-Za-z0-9_:~<>]*[ \t]*$" name "${head}")
  # An operator, named as Ctags names it: "Frame::operator ==", "operator ()".
  if(line MATCHES "(([A-Za-z_][A-Za-z0-9_]*::)*)operator[ \t]*(\\(\\)|[^A-Za-z0-9_ \t(][^(]*)[ \t]*\\(")
    string(STRIP "${CMAKE_MATCH_3}" symbol)
    set(name "${CMAKE_MATCH_1}operator ${symbol}")
  endif()
  string(STRIP "${name}" name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The lines of a file as a CMake list (";", "[" and "]" stood in for).
function(_size_rules_lines path out)
  file(READ "${path}" content)
  string(REPLACE ";" "${SIZE_RULES_SEMI}" content "${content}")
  string(REPLACE "[" "${SIZE_RULES_LBR}" content "${content}")
  string(REPLACE "]" "${SIZE_RULES_RBR}" content "${content}")
  # A file that ends with a newline has as many lines as newlines.
  string(REGEX REPLACE "\n$" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The braces a line of code opens, less those it closes (literals and
# comments do not count).
function(_size_rules_depth code out)
  string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"|'([^'\\\\]|\\\\.)*'|//.*$|/\\*([^*]|\\*+[^*/])*\\*+/" "" code "${code}")
  string(REGEX REPLACE "[^{}]" "" braces "${code}")
  string(REPLACE "}" "" opens "${braces}")
  string(LENGTH "${braces}" all)
  string(LENGTH "${opens}" open)
  math(EXPR depth "2 * ${open} - ${all}")
  set(${out} ${depth} PARENT_SCOPE)
endfunction()

# The functions of one file by the scan of its lines: "<name>|<lines>" each.
function(size_rules_scan lines out)
  set(found)
  set(n 0)
  set(start -1)
  set(inside FALSE)
  set(indent "")
  # The classes whose bodies are open, innermost last: "<indentation>|<name>";
  # and a class whose head runs over several lines.
  set(classes)
  set(pending "")
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(inside)
      _size_rules_depth("${line}" change)
      math(EXPR depth "${depth} + ${change}")
      if(depth LESS_EQUAL 0)
        math(EXPR length "${n} - ${start} + 1")
        list(APPEND found "${name}|${length}")
        set(inside FALSE)
        set(start -1)
      endif()
      continue()
    endif()
    if(classes)
      list(GET classes -1 top)
      string(REGEX REPLACE "\\|.*$" "" top_indent "${top}")
      if(line MATCHES "^${top_indent}}")
        list(POP_BACK classes)
        set(start -1)
        continue()
      endif()
    endif()
    # The code of the line, without a comment at its end.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(REGEX REPLACE "[ \t]+$" "" code "${code}")
    string(REGEX REPLACE "^[ \t]+" "" text "${code}")
    string(LENGTH "${code}" all)
    string(LENGTH "${text}" rest)
    math(EXPR at "${all} - ${rest}")
    string(SUBSTRING "${code}" 0 ${at} lead)
    if(pending)
      if(code MATCHES "{$")
        list(APPEND classes "${pending}")
        set(pending "")
      elseif(code MATCHES "${SIZE_RULES_SEMI}$")
        set(pending "")
      endif()
      continue()
    endif()
    if(start EQUAL -1)
      # Attributes and a template head before the signature on its line.
      string(REGEX REPLACE "^(${SIZE_RULES_LBR}${SIZE_RULES_LBR}[^${SIZE_RULES_RBR}]*${SIZE_RULES_RBR}${SIZE_RULES_RBR}[ \t]*)+" ""
             text "${text}")
      string(REGEX REPLACE "^template[ \t]*<([^<>]|<[^<>]*>)*>[ \t]*" "" text "${text}")
      if(NOT text MATCHES "${SIZE_RULES_SEMI}$" AND text MATCHES "^(class|struct|union)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
        set(class "${CMAKE_MATCH_2}")
        if(code MATCHES "{$")
          list(APPEND classes "${lead}|${class}")
        elseif(NOT code MATCHES "}$")
          set(pending "${lead}|${class}")
        endif()
        continue()
      endif()
      if(NOT text MATCHES "^[A-Za-z_~]" OR text MATCHES "^(namespace|class|struct|enum|extern|union|using|typedef|template|public|private|protected|friend)([^A-Za-z0-9_]|$)")
        continue()
      endif()
      # A macro alone on its line (Q_OBJECT) begins nothing.
      if(text MATCHES "^[A-Z_][A-Z0-9_]*$")
        continue()
      endif()
      set(start ${n})
      set(first "${text}")
      set(indent "${lead}")
    endif()
    if(code MATCHES "{$")
      string(FIND "${first}" "(" paren)
      if(paren GREATER -1)
        string(SUBSTRING "${first}" 0 ${paren} head)
      else()
        set(head "${first}")
      endif()
      if(first MATCHES "^[^(=]*=[ \t]*${SIZE_RULES_LBR}")
        # A lambda held in a variable.
        set(inside TRUE)
      elseif(head MATCHES "=" AND NOT head MATCHES "operator")
        # A variable with a braced initialiser is no function.
        set(start -1)
      else()
        set(inside TRUE)
      endif()
      if(inside)
        _size_rules_depth("${code}" depth)
        _size_rules_name("${first}" name)
        if(classes AND NOT name MATCHES "::")
          list(GET classes -1 top)
          string(REGEX REPLACE "^.*\\|" "" class "${top}")
          set(name "${class}::${name}")
        endif()
      endif()
    elseif(code MATCHES "(${SIZE_RULES_SEMI}|})$")
      set(start -1)
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The functions of the files (paths relative to src_dir) by Universal Ctags:
# sets "<file>|<name>|<lines>" entries in out. A member takes its class's
# name, a lambda at namespace scope its variable's; a lambda inside a
# function is that function's.
function(size_rules_ctags src_dir files out)
  execute_process(COMMAND ${SIZE_RULES_CTAGS} --fields=+ne --excmd=number --languages=C++ --map-C++=+.h
                          --kinds-C++=fv -o - ${files}
                  WORKING_DIRECTORY ${src_dir} OUTPUT_VARIABLE tags RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ctags failed on ${src_dir}")
  endif()
  string(REPLACE ";" "${SIZE_RULES_SEMI}" tags "${tags}")
  string(REPLACE "[" "${SIZE_RULES_LBR}" tags "${tags}")
  string(REPLACE "]" "${SIZE_RULES_RBR}" tags "${tags}")
  string(REGEX REPLACE "\n$" "" tags "${tags}")
  string(REPLACE "\n" ";" tags "${tags}")
  # The variables by file and line, for the lambdas they hold.
  set(found)
  set(lambdas)
  foreach(tag IN LISTS tags)
    string(REPLACE "\t" ";" fields "${tag}")
    list(GET fields 0 name)
    list(GET fields 1 file)
    list(GET fields 3 kind)
    set(line "")
    set(end "")
    set(scope "")
    foreach(f IN LISTS fields)
      if(f MATCHES "^line:([0-9]+)$")
        set(line ${CMAKE_MATCH_1})
      elseif(f MATCHES "^end:([0-9]+)$")
        set(end ${CMAKE_MATCH_1})
      elseif(f MATCHES "^(class|struct|union|namespace|function|enum):(.*)$")
        set(scope_kind ${CMAKE_MATCH_1})
        set(scope "${CMAKE_MATCH_2}")
      endif()
    endforeach()
    if(kind STREQUAL "v")
      string(MAKE_C_IDENTIFIER "${file}_${line}" key)
      set(variable_${key} "${name}")
      continue()
    endif()
    if(NOT kind STREQUAL "f" OR end STREQUAL "")
      continue()
    endif()
    if(scope AND scope_kind MATCHES "^(class|struct|union)$")
      string(REGEX REPLACE "^.*::" "" class "${scope}")
      set(name "${class}::${name}")
    elseif(name MATCHES "^__anon")
      if(scope AND scope_kind STREQUAL "function")
        continue()
      endif()
      list(APPEND lambdas "${file}|${line}|${end}")
      continue()
    endif()
    math(EXPR length "${end} - ${line} + 1")
    list(APPEND found "${file}|${name}|${length}")
  endforeach()
  foreach(l IN LISTS lambdas)
    string(REPLACE "|" ";" l "${l}")
    list(GET l 0 file)
    list(GET l 1 line)
    list(GET l 2 end)
    string(MAKE_C_IDENTIFIER "${file}_${line}" key)
    set(name "lambda")
    if(DEFINED variable_${key})
      set(name "${variable_${key}}")
    endif()
    math(EXPR length "${end} - ${line} + 1")
    list(APPEND found "${file}|${name}|${length}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Checks every .h and .cpp file under src_dir against the known places and the
# recorded line counts of the listed long files and functions ("<file>:
# <lines>", "<file>: function <name>: <lines>"). Sets
# failures_out to the messages (empty: the tree keeps the rule) and count_out
# to the number of known places seen.
function(size_rules_check src_dir known known_lines failures_out count_out)
  file(GLOB_RECURSE files RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp)
  list(SORT files)
  set(places)
  set(growth)
  # The long files and functions measured: "<file>|<lines>", "<file>: function <name>|<lines>".
  set(measured)
  set(use_ctags FALSE)
  if(SIZE_RULES_CTAGS AND NOT SIZE_RULES_SCAN_ONLY)
    set(use_ctags TRUE)
    size_rules_ctags("${src_dir}" "${files}" tagged)
  endif()
  foreach(entry IN LISTS known_lines)
    if(entry MATCHES "^(.*): ([0-9]+)$")
      string(MD5 key "${CMAKE_MATCH_1}")
      set(recorded_${key} ${CMAKE_MATCH_2})
    endif()
  endforeach()
  foreach(file IN LISTS files)
    _size_rules_lines("${src_dir}/${file}" lines)
    list(LENGTH lines count)
    if(count GREATER SIZE_RULES_MAX_FILE_LINES)
      list(APPEND places "${file}: file over ${SIZE_RULES_MAX_FILE_LINES} lines")
      list(APPEND measured "${file}|${count}")
    endif()
    if(NOT use_ctags)
      size_rules_scan("${lines}" functions)
      foreach(f IN LISTS functions)
        string(REGEX MATCH "[0-9]+$" length "${f}")
        string(REGEX REPLACE "\\|[0-9]+$" "" name "${f}")
        if(length GREATER SIZE_RULES_MAX_FUNCTION_LINES)
          list(APPEND places "${file}: function ${name} of 150 lines or more")
          list(APPEND measured "${file}: function ${name}|${length}")
        endif()
      endforeach()
    endif()
  endforeach()
  if(use_ctags)
    foreach(f IN LISTS tagged)
      string(REPLACE "|" ";" f "${f}")
      list(GET f 0 file)
      list(GET f 1 name)
      list(GET f 2 length)
      if(length GREATER SIZE_RULES_MAX_FUNCTION_LINES)
        list(APPEND places "${file}: function ${name} of 150 lines or more")
        list(APPEND measured "${file}: function ${name}|${length}")
      endif()
    endforeach()
  endif()
  list(SORT places)
  # A listed long file or function keeps the count recorded for it: no more,
  # and no less (record the smaller count when it shrinks).
  set(held)
  foreach(m IN LISTS measured)
    string(REGEX MATCH "[0-9]+$" count "${m}")
    string(REGEX REPLACE "\\|[0-9]+$" "" what "${m}")
    if(what MATCHES ": function ")
      set(place "${what} of 150 lines or more")
      set(kind "function")
    else()
      set(place "${what}: file over ${SIZE_RULES_MAX_FILE_LINES} lines")
      set(kind "file")
    endif()
    if(NOT place IN_LIST known)
      continue()
    endif()
    list(APPEND held "${what}")
    string(MD5 key "${what}")
    if(NOT DEFINED recorded_${key})
      list(APPEND growth "${what}: listed as a long ${kind} without its line count in KNOWN_LINES: record \"${what}: ${count}\"")
    elseif(count GREATER recorded_${key})
      list(APPEND growth "${what}: grew from ${recorded_${key}} to ${count} lines while listed as a long ${kind}: split it before it takes new code")
    elseif(count LESS recorded_${key})
      list(APPEND growth "${what}: shrank from ${recorded_${key}} to ${count} lines: record \"${what}: ${count}\" in KNOWN_LINES")
    endif()
  endforeach()
  foreach(entry IN LISTS known_lines)
    string(REGEX REPLACE ": [0-9]+$" "" what "${entry}")
    if(NOT what IN_LIST held)
      list(APPEND growth "KNOWN_LINES records ${entry}, which is no listed long file or function: take it off the list")
    endif()
  endforeach()
  known_places_compare("${places}" "${known}"
                       "too long: split it along its own seams (a file pair per class or window, a member per step)"
                       failures seen)
  list(APPEND failures ${growth})
  set(${failures_out} "${failures}" PARENT_SCOPE)
  set(${count_out} ${seen} PARENT_SCOPE)
endfunction()

if(SIZE_RULES_FUNCTIONS_ONLY)
  return()
endif()

# Places that exist today and are being split, one entry per finding.
set(KNOWN_PLACES
  "adjust/TZDE_Batch.cpp: function TZDE_Batch::Flush of 150 lines or more"
  "adjust/TZDE_Batch.cpp: function TZDE_Batch::TZDE_Batch of 150 lines or more"
  "adjust/clsFile_XX_TZ.cpp: function TZDE_Adjust of 150 lines or more"
  "bill/clsFile_XX_BD.cpp: function BD04_3_Make of 150 lines or more"
  "compute/clsDB_Tarvo_Comput.cpp: function compute::RCJList_02_Insert of 150 lines or more"
  "compute/clsDB_Tarvo_Comput.cpp: function compute::Value_JXCL_Insert of 150 lines or more"
  "compute/clsFile_XX_Comput.cpp: function RCJComput_Run of 150 lines or more"
  "database/Schema_Tables.cpp: function ReportWorkTables of 150 lines or more"
  "database/clsDB_Tarvo_Transfer.cpp: function clsDB_Tarvo::ProjInput of 150 lines or more"
  "import/clsProjInput_XJTU_LHB.cpp: function clsProjInput_XJTU::LHB_Record of 150 lines or more"
  "import/clsProjInput_XJTU_TZ.cpp: function clsProjInput_XJTU::TZ_Read of 150 lines or more"
  "platform/dao/Database.cpp: function Database::RunStatement of 150 lines or more"
  "platform/dao/TableRecordset.cpp: file over 800 lines"
  "reporttables/clsFile_XX_GY.cpp: function GYBB08_Make of 150 lines or more"
)

# The line count of each listed long file and function, which it may not pass.
set(KNOWN_LINES
  "platform/dao/TableRecordset.cpp: 812"
  "adjust/TZDE_Batch.cpp: function TZDE_Batch::Flush: 174"
  "adjust/TZDE_Batch.cpp: function TZDE_Batch::TZDE_Batch: 185"
  "adjust/clsFile_XX_TZ.cpp: function TZDE_Adjust: 239"
  "bill/clsFile_XX_BD.cpp: function BD04_3_Make: 162"
  "compute/clsDB_Tarvo_Comput.cpp: function compute::RCJList_02_Insert: 187"
  "compute/clsDB_Tarvo_Comput.cpp: function compute::Value_JXCL_Insert: 154"
  "compute/clsFile_XX_Comput.cpp: function RCJComput_Run: 175"
  "database/Schema_Tables.cpp: function ReportWorkTables: 187"
  "database/clsDB_Tarvo_Transfer.cpp: function clsDB_Tarvo::ProjInput: 167"
  "import/clsProjInput_XJTU_LHB.cpp: function clsProjInput_XJTU::LHB_Record: 158"
  "import/clsProjInput_XJTU_TZ.cpp: function clsProjInput_XJTU::TZ_Read: 253"
  "platform/dao/Database.cpp: function Database::RunStatement: 183"
  "reporttables/clsFile_XX_GY.cpp: function GYBB08_Make: 217"
)

size_rules_check("${SRC_DIR}" "${KNOWN_PLACES}" "${KNOWN_LINES}" failures known)
if(failures)
  list(LENGTH failures n)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${n} size rule failure(s) in src/:\n  ${text}\n")
endif()
message(STATUS "size rules: ${known} known place(s) left")
