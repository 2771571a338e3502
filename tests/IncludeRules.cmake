# The include rules of the source tree, checked on every #include of src/.
# Run by CTest as the test "include_rules":
#   cmake -DINPUT=<build>/tests/include_rules_input.cmake -P tests/IncludeRules.cmake
# INPUT sets SRC_DIR (the src folder) and QT_GUI_DIRS (the include folders of
# QtGui, QtWidgets and QtPrintSupport).
# The test "include_rules_check" (tests/IncludeRulesTest.cmake) runs this script
# over small planted trees, one violation of each rule.
#
# Files are told apart by folder, as CMakeLists.txt builds the two libraries:
# a window file is any file of a folder whose name ends in _gui
# (src/itemlist_gui/, src/shell_gui/ ...) and of the platform's GUI half
# (src/platform/grid/, src/platform/gui/, src/platform/report_gui/); every other
# file is core (tarvo_core), whatever its name.
#
# Every folder of src/ stands on a floor of the table FLOORS below, lowest first;
# folders on one floor may include each other. A window folder <x>_gui stands on
# the floor of <x> unless the table gives it a floor of its own. A folder of src/
# without a floor fails the check: give it its floor.
#
# 1. A core file includes only core headers of its own floor and of the floors
#    below, never a window header.
# 2. A window file includes core headers of any floor but the shell's, the
#    platform GUI half, and the windows of its own floor and of the floors below;
#    never anything of shell/ or shell_gui/. The platform GUI half itself
#    includes platform headers only. Shell windows include anything.
# 3. No core file includes a header of QtGui, QtWidgets or QtPrintSupport
#    (<QWidget>, <QPainter>, <QtWidgets/QDialog> ...).
# A header of src/ is checked whether it is included in quotes or in angle
# brackets (#include <reportview/ReportCatalog.h>).

cmake_minimum_required(VERSION 3.25)
include(${INPUT})

# The floors, lowest first: one entry per floor, its folders separated by blanks.
# The item list's core is part of the engine; its windows (itemlist_gui) stand
# on a floor of their own above the report windows they show in their report
# tab: the report windows are handed what they read of the item list window
# and include none of its headers.
set(FLOORS
  "platform"                                   # dao, vb, Variant and its arrays, guards, the report model
  "database"                                   # schema, program state, clsDB_Tarvo core, PropertySheet, basPublic's pure part
  "costfile unitprice feerate quota"           # the file objects
  "project"
  "compute adjust bill reporttables itemlist"  # the engine, with the bill, report-table and item-tree builders it calls
  "reportview reporttemplates import"
  "itemlist_gui"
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

# The floor of a folder of src/ (a window folder <x>_gui takes that of <x>
# unless it has its own); empty when it has none.
function(floor_of folder out)
  set(${out} "" PARENT_SCOPE)
  if(DEFINED FLOOR_${folder})
    set(${out} ${FLOOR_${folder}} PARENT_SCOPE)
  elseif(folder MATCHES "^(.+)_gui$")
    set(core_folder ${CMAKE_MATCH_1})
    if(DEFINED FLOOR_${core_folder})
      set(${out} ${FLOOR_${core_folder}} PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Whether a path of src/ is in the platform's GUI half.
function(is_platform_gui path out)
  if(path MATCHES "^platform/(grid|gui|report_gui)/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether a path of src/ is a window file (a _gui folder or the platform GUI half).
function(is_window path out)
  is_platform_gui(${path} platform_gui)
  if(path MATCHES "^[^/]+_gui/" OR platform_gui)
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
  floor_of(${folder} file_floor)
  if(file_floor STREQUAL "")
    list(APPEND FAILURES "${file}: the folder ${folder}/ has no floor in tests/IncludeRules.cmake")
    continue()
  endif()
  is_window(${file} window)
  is_platform_gui(${file} file_platform_gui)

  file(STRINGS ${SRC_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" spec "${line}")
    string(SUBSTRING "${spec}" 0 1 quote)
    string(SUBSTRING "${spec}" 1 -1 inc)
    set(why "")
    # <compute/clsFile_XX_Comput.h> names a header of src/ as the quoted form
    # does, and is checked the same.
    if(quote STREQUAL "<" AND inc MATCHES "^([^/]+)/")
      if(IS_DIRECTORY "${SRC_DIR}/${CMAKE_MATCH_1}")
        set(quote "\"")
      endif()
    endif()
    if(quote STREQUAL "<")
      # Rule 3.
      if(NOT window)
        get_filename_component(base ${inc} NAME)
        if(inc MATCHES "^Qt(Gui|Widgets|PrintSupport)/" OR (NOT inc MATCHES "/" AND base IN_LIST GUI_HEADERS))
          set(why "a core file includes the GUI header <${inc}>")
        endif()
      endif()
    else()
      string(REGEX MATCH "^[^/]+" inc_folder ${inc})
      floor_of(${inc_folder} inc_floor)
      if(inc_floor STREQUAL "")
        set(why "includes ${inc}, a folder without a floor")
      else()
        # A header that is not in src/ (platform/version.h is generated) is core.
        is_window(${inc} inc_window)
        is_platform_gui(${inc} inc_platform_gui)
        if(NOT window)
          # Rule 1.
          if(inc_window)
            set(why "a core file includes the window header ${inc}")
          elseif(inc_floor GREATER file_floor)
            set(why "a core file of ${folder}/ (floor ${file_floor}) includes ${inc} (floor ${inc_floor})")
          endif()
        elseif(folder STREQUAL "shell_gui")
          # Shell windows include anything.
        elseif(file_platform_gui)
          if(NOT inc_folder STREQUAL "platform")
            set(why "the platform GUI half includes ${inc}: only platform headers")
          endif()
        else()
          # Rule 2.
          if(inc_folder MATCHES "^shell(_gui)?$")
            set(why "a window includes ${inc} of the shell")
          elseif(inc_window AND NOT inc_platform_gui AND inc_floor GREATER file_floor)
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
