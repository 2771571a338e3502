# The test of the size rule's checker (tests/SizeRules.cmake), run by CTest as
# "size_rules_checker":
#   cmake -DWORK_DIR=<scratch folder> -P tests/SizeRulesTest.cmake
# A planted tree: a file of 801 lines fails and one of 800 passes; a function
# of 150 lines fails by its name and one of 149 passes, whether its signature
# takes one line or three; a braced initialiser, a class body and a namespace
# are not functions; the list of known places is kept.

cmake_minimum_required(VERSION 3.25)
set(SIZE_RULES_FUNCTIONS_ONLY TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/SizeRules.cmake)

set(ERRORS)
# n lines of a body ("    x = 1;\n" each).
function(body n out)
  string(REPEAT "    x = 1;\n" ${n} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
# Files of 801 and 800 lines.
body(801 long)
file(WRITE ${WORK_DIR}/src/a/Long.cpp "${long}")
body(800 fits)
file(WRITE ${WORK_DIR}/src/a/Fits.cpp "${fits}")
# Functions of 150 lines (the signature, 148 lines of body, the closing brace)
# and of 149; one with a signature over three lines.
body(148 b148)
body(147 b147)
body(146 b146)
file(WRITE ${WORK_DIR}/src/b/Functions.cpp
  "namespace b {\n"
  "void Frame::Long(int a) {\n${b148}}\n\n"
  "int Short(int a) {\n${b147}}\n\n"
  "static QString Wrapped(int a,\n"
  "                       int b)\n"
  "{\n${b146}}\n\n"
  "const std::vector<int> kTable = {\n${b148}};\n\n"
  "class Big {\n  public:\n${b148}};\n"
  "}  // namespace b\n")

size_rules_check(${WORK_DIR}/src "" failures known)
expect("a file over 800 lines and the functions of 150 lines or more fail, by name"
       "${failures}"
       "a/Long.cpp: file over 800 lines (1 time(s)): too long: split it along its own seams (a file pair per class or window, a member per step);b/Functions.cpp: function Frame::Long of 150 lines or more (1 time(s)): too long: split it along its own seams (a file pair per class or window, a member per step);b/Functions.cpp: function Wrapped of 150 lines or more (1 time(s)): too long: split it along its own seams (a file pair per class or window, a member per step)")

set(ALL "a/Long.cpp: file over 800 lines" "b/Functions.cpp: function Frame::Long of 150 lines or more"
    "b/Functions.cpp: function Wrapped of 150 lines or more")
size_rules_check(${WORK_DIR}/src "${ALL}" failures known)
expect("a tree whose places are all listed passes" "${failures}" "")
expect("a tree whose places are all listed counts them" "${known}" "3")

size_rules_check(${WORK_DIR}/src "${ALL};a/Fits.cpp: file over 800 lines" failures known)
expect("a listed place that is no longer too long fails" "${failures}"
       "KNOWN_PLACES lists a/Fits.cpp: file over 800 lines 1 time(s) more than it occurs: take it off the list")

file(REMOVE_RECURSE ${WORK_DIR})

known_places_checker_end("the size rule's checker"
                        "size rule checker: the planted files and functions found, the look-alikes passed, the known list kept")
