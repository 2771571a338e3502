# The size rule of the source tree: a source file stays at most 800 lines long
# and a function under 150 lines; a longer one is split along its own seams (a
# class per file pair, a file per window, a step per member). Run by CTest as
# the test "size_rules":
#   cmake -DSRC_DIR=<source>/src -P tests/SizeRules.cmake
# Its own test, "size_rules_checker" (tests/SizeRulesTest.cmake), includes this
# file with SIZE_RULES_FUNCTIONS_ONLY set and runs the functions on a planted
# tree.
#
# A function is a definition that starts at the left margin (a return type or
# a name, not namespace, class, struct, enum, using or template alone) and
# whose body opens with a "{" that ends its line before any ";", and ends at
# the first "}" at the left margin; its length counts the lines from its first
# line to that "}". Definitions inside a class body are not measured.
#
# The place of a finding is the file and what is too long, by name, so that it
# stays the same place while the figure changes:
#   "import/clsProjInput_XJTU_TZ.cpp: function clsProjInput_XJTU::TZ_Read of 150 lines or more"
#
# Places that exist today and are being split are listed in KNOWN_PLACES. The
# check fails on a place that is not listed, and on a listed place that is no
# longer too long (take it off the list), so the list only shrinks.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KnownPlaces.cmake)

set(SIZE_RULES_MAX_FILE_LINES 800)
set(SIZE_RULES_MAX_FUNCTION_LINES 149)

# Characters that stand in for ";", "[" and "]" while a file is a CMake list of lines.
string(ASCII 1 SIZE_RULES_SEMI)
string(ASCII 2 SIZE_RULES_LBR)
string(ASCII 3 SIZE_RULES_RBR)

# The name of the function whose first line is given: the qualified name
# before the first "(" ("clsFile_XX::GYBB08_Make").
function(_size_rules_name line out)
  string(FIND "${line}" "(" at)
  if(at GREATER 0)
    string(SUBSTRING "${line}" 0 ${at} head)
  else()
    set(head "${line}")
  endif()
  string(REGEX MATCH "[A-Za-z_~][A-Za-z0-9_:~<>]*[ \t]*$" name "${head}")
  string(STRIP "${name}" name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The places of one file ("<rel>: ...", one per finding).
function(size_rules_file path rel out)
  file(READ "${path}" content)
  string(REPLACE ";" "${SIZE_RULES_SEMI}" content "${content}")
  string(REPLACE "[" "${SIZE_RULES_LBR}" content "${content}")
  string(REPLACE "]" "${SIZE_RULES_RBR}" content "${content}")
  # A file that ends with a newline has as many lines as newlines.
  string(REGEX REPLACE "\n$" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(LENGTH lines count)
  set(places)
  if(count GREATER SIZE_RULES_MAX_FILE_LINES)
    list(APPEND places "${rel}: file over ${SIZE_RULES_MAX_FILE_LINES} lines")
  endif()

  set(n 0)
  set(start -1)
  set(inside FALSE)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(inside)
      if(line MATCHES "^}")
        math(EXPR length "${n} - ${start} + 1")
        if(length GREATER SIZE_RULES_MAX_FUNCTION_LINES)
          _size_rules_name("${first}" name)
          list(APPEND places "${rel}: function ${name} of 150 lines or more")
        endif()
        set(inside FALSE)
        set(start -1)
      endif()
      continue()
    endif()
    if(start EQUAL -1)
      if(NOT line MATCHES "^[A-Za-z_~]" OR line MATCHES "^(namespace|class|struct|enum|extern|union|using|typedef|template|public|private|protected)([^A-Za-z0-9_]|$)")
        continue()
      endif()
      set(start ${n})
      set(first "${line}")
    endif()
    # The code of the line, without a comment at its end.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(REGEX REPLACE "[ \t]+$" "" code "${code}")
    if(code MATCHES "{$")
      # A variable with a braced initialiser is no function.
      string(FIND "${first}" "(" paren)
      if(paren GREATER -1)
        string(SUBSTRING "${first}" 0 ${paren} head)
      else()
        set(head "${first}")
      endif()
      if(head MATCHES "=")
        set(start -1)
      else()
        set(inside TRUE)
      endif()
    elseif(code MATCHES "(${SIZE_RULES_SEMI}|})$")
      set(start -1)
    endif()
  endforeach()
  set(${out} "${places}" PARENT_SCOPE)
endfunction()

# Checks every .h and .cpp file under src_dir against the known places. Sets
# failures_out to the messages (empty: the tree keeps the rule) and count_out
# to the number of known places seen.
function(size_rules_check src_dir known failures_out count_out)
  file(GLOB_RECURSE files RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp)
  list(SORT files)
  set(places)
  foreach(file IN LISTS files)
    size_rules_file("${src_dir}/${file}" "${file}" p)
    list(APPEND places ${p})
  endforeach()
  known_places_compare("${places}" "${known}"
                       "too long: split it along its own seams (a file pair per class or window, a member per step)"
                       failures seen)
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
  "adjust/clsFile_XX_TZ.cpp: function clsFile_XX::TZDE_Adjust of 150 lines or more"
  "adjust_gui/frmDETZ_Pages.cpp: file over 800 lines"
  "bill/clsFile_XX_BD.cpp: function clsFile_XX::BD04_3_Make of 150 lines or more"
  "compute/clsDB_Tarvo_Comput.cpp: file over 800 lines"
  "compute/clsDB_Tarvo_Comput.cpp: function compute::RCJList_02_Insert of 150 lines or more"
  "compute/clsDB_Tarvo_Comput.cpp: function compute::Value_JXCL_Insert of 150 lines or more"
  "compute/clsFile_XX_Comput.cpp: function clsFile_XX::RCJComput_Run of 150 lines or more"
  "database/Schema_Tables.cpp: function ReportWorkTables of 150 lines or more"
  "database/clsDB_Tarvo_Transfer.cpp: function clsDB_Tarvo::ProjInput of 150 lines or more"
  "import/clsProjInput_XJTU_LHB.cpp: function clsProjInput_XJTU::LHB_Record of 150 lines or more"
  "import/clsProjInput_XJTU_TZ.cpp: function clsProjInput_XJTU::TZ_Read of 150 lines or more"
  "platform/dao/Database.cpp: function Database::RunStatement of 150 lines or more"
  "platform/dao/TableRecordset.cpp: file over 800 lines"
  "quota_gui/frmSubList_DE.cpp: file over 800 lines"
  "reporttables/clsFile_XX_GY.cpp: function clsFile_XX::GYBB08_Make of 150 lines or more"
)

size_rules_check("${SRC_DIR}" "${KNOWN_PLACES}" failures known)
if(failures)
  list(LENGTH failures n)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${n} size rule failure(s) in src/:\n  ${text}\n")
endif()
message(STATUS "size rules: ${known} known place(s) left")
