# The include rules of the source tree, checked on every #include of src/.
# Run by CTest as the test "include_rules":
#   cmake -DINPUT=<build>/tests/include_rules_input.cmake -P tests/IncludeRules.cmake
# INPUT sets SRC_DIR (the src folder), CORE_SOURCES (the files of tarvo_core, as
# CMakeLists.txt classifies them; every other file of src/ is a window file) and
# QT_GUI_DIRS (the include folders of QtGui, QtWidgets and QtPrintSupport).
# The test "include_rules_check" (tests/IncludeRulesTest.cmake) runs this script
# over small planted trees, one violation of each rule.
#
# Every folder of src/ stands on a floor of the table FLOORS below, lowest first;
# folders on one floor may include each other. A folder of src/ without a floor
# fails the check: give it its floor.
#
# 1. A core file (everything in tarvo_core) includes only core headers of its
#    own floor and of the floors below, never a window header.
# 2. A window file (frm*, *Gui*, and the platform GUI half: platform/grid,
#    platform/gui, the report renderer and viewer) includes core headers of any
#    floor but shell/, the platform GUI half, and the windows of its own floor
#    and of the floors below; never anything of shell/. The platform GUI half
#    itself includes platform headers only. Shell windows include anything.
# 3. No core file includes a header of QtGui, QtWidgets or QtPrintSupport
#    (<QWidget>, <QPainter>, <QtWidgets/QDialog> ...).

cmake_minimum_required(VERSION 3.25)
include(${INPUT})

# The floors, lowest first: one entry per floor, its folders separated by blanks.
# The windows of a folder <x> stand on the floor of <x>, unless the table gives
# <x>_gui a floor of its own: the item list's core is part of the engine, its
# windows stand with the report windows they show and that read them.
set(FLOORS
  "platform"                                   # dao, vb, Variant and its arrays, guards, the report model
  "database"                                   # schema, program state, clsDB_Tarvo core, PropertySheet, basPublic's pure part
  "costfile unitprice feerate quota"           # the file objects
  "project"
  "compute adjust bill reporttables itemlist"  # the engine, with the bill, report-table and item-tree builders it calls
  "reportview reporttemplates import itemlist_gui"
  "shell")

set(floor 0)
foreach(folders IN LISTS FLOORS)
  string(REPLACE " " ";" folders "${folders}")
  foreach(folder IN LISTS folders)
    if(folder)
      set(FLOOR_${folder} ${floor})
    endif()
  endforeach()
  math(EXPR floor "${floor} + 1")
endforeach()

# Violations that exist today and are being mended. Each entry is
# "file:include"; the check fails on an entry that no longer occurs, so the
# list only shrinks.
set(KNOWN_VIOLATIONS)

# Header names of the GUI modules of Qt (QWidget, QPainter, qpainter.h ...).
set(GUI_HEADERS)
foreach(dir IN LISTS QT_GUI_DIRS)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  list(APPEND GUI_HEADERS ${names})
endforeach()

set(CORE)
foreach(f IN LISTS CORE_SOURCES)
  file(RELATIVE_PATH rel ${SRC_DIR} ${f})
  list(APPEND CORE ${rel})
endforeach()

function(is_platform_gui path out)
  if(path MATCHES "^platform/" AND NOT path IN_LIST CORE)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(FAILURES)
set(SEEN_KNOWN)
file(GLOB_RECURSE FILES RELATIVE ${SRC_DIR} ${SRC_DIR}/*.h ${SRC_DIR}/*.cpp)
foreach(file IN LISTS FILES)
  string(REGEX MATCH "^[^/]+" folder ${file})
  if(NOT DEFINED FLOOR_${folder})
    list(APPEND FAILURES "${file}: the folder ${folder}/ has no floor in tests/IncludeRules.cmake")
    continue()
  endif()
  if(file IN_LIST CORE)
    set(core TRUE)
  else()
    set(core FALSE)
  endif()
  is_platform_gui(${file} file_platform_gui)
  set(file_floor ${FLOOR_${folder}})
  if(NOT core AND DEFINED FLOOR_${folder}_gui)
    set(file_floor ${FLOOR_${folder}_gui})
  endif()

  file(STRINGS ${SRC_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" spec "${line}")
    string(SUBSTRING "${spec}" 0 1 quote)
    string(SUBSTRING "${spec}" 1 -1 inc)
    set(why "")
    if(quote STREQUAL "<")
      # Rule 3.
      if(core)
        get_filename_component(base ${inc} NAME)
        if(inc MATCHES "^Qt(Gui|Widgets|PrintSupport)/" OR (NOT inc MATCHES "/" AND base IN_LIST GUI_HEADERS))
          set(why "a core file includes the GUI header <${inc}>")
        endif()
      endif()
    else()
      string(REGEX MATCH "^[^/]+" inc_folder ${inc})
      if(NOT DEFINED FLOOR_${inc_folder})
        set(why "includes ${inc}, a folder without a floor")
      else()
        # A header that is not in src/ (platform/version.h is generated) is core.
        if(inc IN_LIST CORE OR NOT EXISTS ${SRC_DIR}/${inc})
          set(inc_core TRUE)
        else()
          set(inc_core FALSE)
        endif()
        is_platform_gui(${inc} inc_platform_gui)
        set(inc_floor ${FLOOR_${inc_folder}})
        if(NOT inc_core AND DEFINED FLOOR_${inc_folder}_gui)
          set(inc_floor ${FLOOR_${inc_folder}_gui})
        endif()
        if(core)
          # Rule 1.
          if(NOT inc_core)
            set(why "a core file includes the window header ${inc}")
          elseif(FLOOR_${inc_folder} GREATER FLOOR_${folder})
            set(why "a core file of ${folder}/ (floor ${FLOOR_${folder}}) includes ${inc} (floor ${FLOOR_${inc_folder}})")
          endif()
        elseif(folder STREQUAL "shell")
          # Shell windows include anything.
        elseif(file_platform_gui)
          if(NOT inc_folder STREQUAL "platform")
            set(why "the platform GUI half includes ${inc}: only platform headers")
          endif()
        else()
          # Rule 2.
          if(inc_folder STREQUAL "shell")
            set(why "a window includes ${inc} of the shell")
          elseif(NOT inc_core AND NOT inc_platform_gui AND inc_floor GREATER file_floor)
            set(why "a window of ${folder}/ (floor ${file_floor}) includes the window ${inc} (floor ${inc_floor})")
          endif()
        endif()
      endif()
    endif()
    if(why)
      set(entry "${file}:${inc}")
      if(entry IN_LIST KNOWN_VIOLATIONS)
        list(APPEND SEEN_KNOWN ${entry})
      else()
        list(APPEND FAILURES "${file}: ${why}")
      endif()
    endif()
  endforeach()
endforeach()

foreach(entry IN LISTS KNOWN_VIOLATIONS)
  if(NOT entry IN_LIST SEEN_KNOWN)
    list(APPEND FAILURES "KNOWN_VIOLATIONS lists ${entry}, which no longer occurs: take it off the list")
  endif()
endforeach()

list(LENGTH FILES count)
if(FAILURES)
  list(LENGTH FAILURES n)
  string(REPLACE ";" "\n  " text "${FAILURES}")
  message(FATAL_ERROR "${n} forbidden include(s) in src/:\n  ${text}\n")
endif()
list(LENGTH SEEN_KNOWN known)
message(STATUS "include rules: ${count} files checked, ${known} known violations left")
