# The test of the include check itself (tests/IncludeRules.cmake): the check
# runs over small trees planted in WORK, each a clean tree of one header per
# kind of file plus the lines of its case, and must pass the clean cases and
# fail each planted violation with exactly its one message. Run by CTest as
# "include_rules_check":
#   cmake -DRULES=tests/IncludeRules.cmake -DWORK=<scratch folder> -P tests/IncludeRulesTest.cmake

cmake_minimum_required(VERSION 3.25)

# The clean tree: core headers and windows on the floors that the cases use.
# A window is a file of a _gui folder or of the platform GUI half, whatever its
# name; a core file is any other.
set(BASE
  platform/Variant.h                  # core, floor 0
  platform/grid/DataGrid.h            # the platform GUI half
  platform/report_gui/ReportViewer.h  # the platform GUI half
  database/Schema.h                   # core, floor 1
  costfile/clsFile_XX.h               # core, floor 2
  unitprice_gui/frmAddRCJ.h           # window, floor 2
  quota_gui/QuotaWindowsGui.h         # window, floor 2
  project/clsProject.h                # core, floor 3
  project_gui/frmProperty.h           # window, floor 3
  project_gui/PaneLayout.h            # window, floor 3, named like a core file
  compute/clsFile_XX_Comput.h         # core, floor 4
  bill/clsFile_XX_BD.h                # core, floor 4
  reporttables/clsDB_Tarvo_GY.h       # core, floor 4
  itemlist/ItemListView.h             # core, floor 4
  adjust_gui/frmDETZ.h                # window, floor 4
  bill_gui/frmDo.h                    # window, floor 4
  itemlist_gui/frmList_XM.h           # window, floor 6 (a floor of its own)
  reportview/ReportCatalogue.h        # core, floor 5
  reportview_gui/frmReport.h          # window, floor 5
  shell/basMain.h                     # core, floor 7
  shell_gui/frmMain.h)                # window, floor 7

set(FAILED)

# Plants the clean tree and the case's lines (pairs: file, included header;
# "<...>" a system header, anything else a header of src/), runs the check and
# compares: expect "" for a tree that passes, else a text the one failure shows.
function(run_case name expect)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(f IN LISTS BASE)
    file(WRITE ${root}/src/${f} "#pragma once\n")
  endforeach()
  set(lines ${ARGN})
  while(lines)
    list(POP_FRONT lines f inc)
    if(inc MATCHES "^<")
      file(APPEND ${root}/src/${f} "#include ${inc}\n")
    else()
      file(APPEND ${root}/src/${f} "#include \"${inc}\"\n")
    endif()
  endwhile()
  file(WRITE ${root}/qt/QtWidgets/QWidget "")
  file(WRITE ${root}/input.cmake "set(SRC_DIR \"${root}/src\")\nset(QT_GUI_DIRS \"${root}/qt/QtWidgets\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${root}/input.cmake -P ${RULES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  if(expect STREQUAL "")
    if(NOT rc EQUAL 0)
      set(FAILED ${FAILED} "${name}: the check failed on a tree that keeps the rules:\n${text}" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0)
    set(FAILED ${FAILED} "${name}: the check passed a planted violation" PARENT_SCOPE)
  else()
    string(FIND "${text}" "${expect}" at)
    if(at LESS 0 OR NOT text MATCHES "1 forbidden include\\(s\\)")
      set(FAILED ${FAILED} "${name}: expected the one failure \"${expect}\", got:\n${text}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Trees that keep the rules.
run_case(clean_tree "")
# Rule 1: a core file includes its own floor (other folders too) and below.
run_case(core_own_floor_and_below ""
  compute/Planted.cpp bill/clsFile_XX_BD.h
  compute/Planted.cpp reporttables/clsDB_Tarvo_GY.h
  bill/Planted.cpp itemlist/ItemListView.h
  itemlist/Planted.cpp compute/clsFile_XX_Comput.h
  reporttables/Planted.cpp project/clsProject.h
  project/Planted.cpp costfile/clsFile_XX.h
  costfile/Planted.cpp platform/Variant.h
  shell/Planted.cpp reportview/ReportCatalogue.h)
# Rule 2: a window includes core headers of any floor but the shell's, the
# platform GUI half and windows of its own floor and below; the item list's
# windows stand above the report windows; shell windows include anything.
run_case(window_own_floor_and_below ""
  adjust_gui/frmPlanted.cpp unitprice_gui/frmAddRCJ.h
  adjust_gui/frmPlanted.cpp project_gui/frmProperty.h
  adjust_gui/frmPlanted.cpp reportview/ReportCatalogue.h
  adjust_gui/frmPlanted.cpp platform/grid/DataGrid.h
  adjust_gui/Planted.cpp compute/clsFile_XX_Comput.h
  quota_gui/QuotaWindowsGui.cpp unitprice_gui/frmAddRCJ.h
  project_gui/frmPlanted.cpp quota_gui/QuotaWindowsGui.h
  itemlist_gui/frmPlanted.cpp reportview_gui/frmReport.h
  reportview_gui/frmPlanted.cpp platform/report_gui/ReportViewer.h
  shell_gui/frmPlanted.cpp itemlist_gui/frmList_XM.h
  shell_gui/frmPlanted.cpp shell/basMain.h
  shell_gui/frmPlanted.cpp <QWidget>
  unitprice_gui/frmPlanted.cpp <QtWidgets/QDialog>)

# Each rule broken once.
run_case(core_includes_a_higher_floor "a core file of compute/ (floor 4) includes reportview/ReportCatalogue.h (floor 5)"
  compute/Planted.cpp reportview/ReportCatalogue.h)
run_case(core_includes_a_window "a core file includes the window header unitprice_gui/frmAddRCJ.h"
  costfile/Planted.cpp unitprice_gui/frmAddRCJ.h)
# A header of src/ in angle brackets is checked as in quotes.
run_case(core_includes_a_higher_floor_in_angle_brackets
  "a core file of compute/ (floor 4) includes reportview/ReportCatalogue.h (floor 5)"
  compute/Planted.cpp <reportview/ReportCatalogue.h>)
run_case(window_includes_the_shell_in_angle_brackets "a window includes shell/basMain.h of the shell"
  itemlist_gui/frmPlanted.cpp <shell/basMain.h>)
# By folder, not by name: a window folder's file named like a core file is a
# window, and a core folder's file named like a window is core.
run_case(core_includes_a_window_named_like_core "a core file includes the window header project_gui/PaneLayout.h"
  project/Planted.cpp project_gui/PaneLayout.h)
run_case(core_file_named_like_a_window "a core file of project/ (floor 3) includes itemlist/ItemListView.h (floor 4)"
  project/frmPlanted.cpp itemlist/ItemListView.h)
run_case(core_includes_the_platform_gui_half "a core file includes the window header platform/grid/DataGrid.h"
  database/Planted.cpp platform/grid/DataGrid.h)
run_case(window_includes_a_higher_window
  "a window of unitprice_gui/ (floor 2) includes the window adjust_gui/frmDETZ.h (floor 4)"
  unitprice_gui/frmPlanted.cpp adjust_gui/frmDETZ.h)
run_case(engine_window_includes_the_item_list_window
  "a window of bill_gui/ (floor 4) includes the window itemlist_gui/frmList_XM.h (floor 6)"
  bill_gui/frmPlanted.cpp itemlist_gui/frmList_XM.h)
run_case(report_window_includes_the_item_list_window
  "a window of reportview_gui/ (floor 5) includes the window itemlist_gui/frmList_XM.h (floor 6)"
  reportview_gui/frmPlanted.cpp itemlist_gui/frmList_XM.h)
run_case(window_includes_the_shell "a window includes shell/basMain.h of the shell"
  itemlist_gui/frmPlanted.cpp shell/basMain.h)
run_case(window_includes_a_shell_window "a window includes shell_gui/frmMain.h of the shell"
  reportview_gui/frmPlanted.cpp shell_gui/frmMain.h)
run_case(platform_gui_includes_a_subsystem "the platform GUI half includes database/Schema.h: only platform headers"
  platform/grid/Planted.cpp database/Schema.h)
run_case(core_includes_a_qt_gui_header "a core file includes the GUI header <QWidget>"
  database/Planted.cpp <QWidget>)
run_case(core_includes_a_qt_gui_module_header "a core file includes the GUI header <QtWidgets/QDialog>"
  project/Planted.cpp <QtWidgets/QDialog>)
run_case(folder_without_a_floor "the folder newpart/ has no floor"
  newpart/Planted.cpp platform/Variant.h)
run_case(window_folder_without_a_floor "the folder newpart_gui/ has no floor"
  newpart_gui/frmPlanted.cpp platform/Variant.h)
run_case(include_of_a_folder_without_a_floor "includes newpart/Planted.h, a folder without a floor"
  compute/Planted.cpp newpart/Planted.h)

if(FAILED)
  list(LENGTH FAILED n)
  string(REPLACE ";" "\n" text "${FAILED}")
  message(FATAL_ERROR "${n} case(s) of the include check went wrong:\n${text}")
endif()
message(STATUS "include check: every planted case as expected")
