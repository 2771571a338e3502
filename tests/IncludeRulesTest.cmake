# The test of the include check itself (tests/IncludeRules.cmake): the check
# runs over small trees planted in WORK, each a clean tree of one header per
# kind of file plus the lines of its case, and must pass the clean cases and
# fail each planted violation with exactly its one message. Run by CTest as
# "include_rules_check":
#   cmake -DRULES=tests/IncludeRules.cmake -DWORK=<scratch folder> -P tests/IncludeRulesTest.cmake

cmake_minimum_required(VERSION 3.25)

# The clean tree: core headers and windows on the floors that the cases use.
set(BASE
  platform/Variant.h              # core, floor 0
  platform/grid/DataGrid.h        # the platform GUI half
  database/Schema.h               # core, floor 1
  costfile/clsFile_XX.h           # core, floor 2
  unitprice/frmAddRCJ.h           # window, floor 2
  quota/QuotaWindowsGui.h         # window, floor 2
  project/clsProject.h            # core, floor 3
  project/frmProperty.h           # window, floor 3
  compute/clsFile_XX_Comput.h     # core, floor 4
  bill/clsFile_XX_BD.h            # core, floor 4
  reporttables/clsDB_Tarvo_GY.h   # core, floor 4
  adjust/frmDETZ.h                # window, floor 4
  bill/frmDo.h                    # window, floor 4
  itemlist/ItemListView.h         # core, floor 4
  itemlist/frmList_XM.h           # window, floor 5 (the item list's windows have a floor of their own)
  reportview/ReportCatalogue.h    # core, floor 5
  reportview/frmReport.h          # window, floor 5
  shell/basMain.h                 # core, floor 6
  shell/frmMain.h)                # window, floor 6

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
  # The split of CMakeLists.txt: windows (frm*, *Gui*) and the platform GUI half
  # are not core.
  file(GLOB_RECURSE files ${root}/src/*.h ${root}/src/*.cpp)
  set(core)
  foreach(f IN LISTS files)
    get_filename_component(n ${f} NAME)
    if(NOT (f MATCHES "/src/platform/(grid|gui)/" OR f MATCHES "/src/platform/report/(ReportRenderer|ReportViewer|Printer)"
            OR n MATCHES "^frm" OR n MATCHES "Gui\\.(cpp|h)$"))
      list(APPEND core ${f})
    endif()
  endforeach()
  file(WRITE ${root}/qt/QtWidgets/QWidget "")
  file(WRITE ${root}/input.cmake
       "set(SRC_DIR \"${root}/src\")\nset(CORE_SOURCES \"${core}\")\nset(QT_GUI_DIRS \"${root}/qt/QtWidgets\")\n")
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
  bill/Planted.cpp compute/clsFile_XX_Comput.h
  bill/Planted.cpp itemlist/ItemListView.h
  reporttables/Planted.cpp project/clsProject.h
  project/Planted.cpp costfile/clsFile_XX.h
  costfile/Planted.cpp platform/Variant.h
  shell/Planted.cpp reportview/ReportCatalogue.h)
# Rule 2: a window includes core headers of any floor but the shell's, the
# platform GUI half and windows of its own floor and below; shell windows
# include anything.
run_case(window_own_floor_and_below ""
  adjust/frmPlanted.cpp unitprice/frmAddRCJ.h
  adjust/frmPlanted.cpp project/frmProperty.h
  adjust/frmPlanted.cpp itemlist/ItemListView.h
  adjust/frmPlanted.cpp platform/grid/DataGrid.h
  adjust/PlantedGui.cpp compute/clsFile_XX_Comput.h
  quota/QuotaWindowsGui.cpp unitprice/frmAddRCJ.h
  project/frmPlanted.cpp quota/QuotaWindowsGui.h
  itemlist/frmPlanted.cpp reportview/frmReport.h
  reportview/frmPlanted.cpp itemlist/frmList_XM.h
  shell/frmPlanted.cpp itemlist/frmList_XM.h
  shell/frmPlanted.cpp <QWidget>
  unitprice/frmPlanted.cpp <QtWidgets/QDialog>)

# Each rule broken once.
run_case(core_includes_a_higher_floor "a core file of compute/ (floor 4) includes reportview/ReportCatalogue.h (floor 5)"
  compute/Planted.cpp reportview/ReportCatalogue.h)
run_case(core_includes_a_window "a core file includes the window header unitprice/frmAddRCJ.h"
  costfile/Planted.cpp unitprice/frmAddRCJ.h)
run_case(window_includes_a_higher_window
  "a window of unitprice/ (floor 2) includes the window adjust/frmDETZ.h (floor 4)"
  unitprice/frmPlanted.cpp adjust/frmDETZ.h)
run_case(engine_window_includes_the_item_list_window
  "a window of bill/ (floor 4) includes the window itemlist/frmList_XM.h (floor 5)"
  bill/frmPlanted.cpp itemlist/frmList_XM.h)
run_case(window_includes_the_shell "a window includes shell/basMain.h of the shell"
  itemlist/frmPlanted.cpp shell/basMain.h)
run_case(platform_gui_includes_a_subsystem "the platform GUI half includes database/Schema.h: only platform headers"
  platform/grid/Planted.cpp database/Schema.h)
run_case(core_includes_a_qt_gui_header "a core file includes the GUI header <QWidget>"
  database/Planted.cpp <QWidget>)
run_case(core_includes_a_qt_gui_module_header "a core file includes the GUI header <QtWidgets/QDialog>"
  project/Planted.cpp <QtWidgets/QDialog>)
run_case(folder_without_a_floor "the folder newpart/ has no floor"
  newpart/Planted.cpp platform/Variant.h)
run_case(include_of_a_folder_without_a_floor "includes newpart/Planted.h, a folder without a floor"
  compute/Planted.cpp newpart/Planted.h)

if(FAILED)
  list(LENGTH FAILED n)
  string(REPLACE ";" "\n" text "${FAILED}")
  message(FATAL_ERROR "${n} case(s) of the include check went wrong:\n${text}")
endif()
message(STATUS "include check: every planted case as expected")
