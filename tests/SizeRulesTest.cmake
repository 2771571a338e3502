# The test of the size rule's checker (tests/SizeRules.cmake), run by CTest as
# "size_rules_checker":
#   cmake -DWORK_DIR=<scratch folder> -P tests/SizeRulesTest.cmake
# A planted tree: a file of 801 lines fails and one of 800 passes; a function
# of 150 lines fails by its name and one of 149 passes, whether its signature
# takes one line or three, it stands indented in a namespace, its template head
# or its attributes stand on its line, it is a member defined in its class body
# or a lambda held at namespace scope; a braced initialiser, a class body and a
# namespace are not functions; an operator and a body whose "}" follows a
# statement are measured as Ctags measures them; the list of known places is
# kept, and a listed long file or function keeps its recorded line count. The tree is checked by
# the scan of lines and, when Universal Ctags is installed, by its ranges, with
# the same findings.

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
body(145 b145)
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

# The forms a line-start scan missed: a function indented in a namespace, a
# template head or attributes on the signature's line, a member defined in its
# class body, a lambda held at namespace scope; each at 150 lines, beside a
# twin of 149 that passes.
# Each form in a file of its own, under 800 lines.
file(WRITE ${WORK_DIR}/src/c/Indented.cpp
  "namespace c {\n"
  "    void Indented(int a) {\n${b148}    }\n\n"
  "    void IndentedShort(int a) {\n${b147}    }\n"
  "}  // namespace c\n")
file(WRITE ${WORK_DIR}/src/c/Templated.cpp
  "template <typename T> void Templated() {\n${b148}}\n\n"
  "template <typename T, typename U = std::vector<int>> int TemplatedShort(T t) {\n${b147}}\n")
file(WRITE ${WORK_DIR}/src/c/Unused.cpp
  "[[maybe_unused]] static int Unused(int a) {\n${b148}}\n\n"
  "[[maybe_unused]] static int UnusedShort(int a) {\n${b147}}\n")
file(WRITE ${WORK_DIR}/src/c/Lambda.cpp
  "const auto kLambda = [](int a) {\n${b148}};\n\n"
  "const auto kLambdaShort = [](int a) {\n${b147}};\n")
file(WRITE ${WORK_DIR}/src/c/Holder.h
  "class Holder : public Base {\n"
  "    Q_OBJECT\n"
  "  public:\n"
  "    int x = 0;\n"
  "    void Inline(int a) {\n${b148}    }\n"
  "    void InlineShort(int a) {\n${b147}    }\n"
  "};\n")

# An operator, and bodies whose closing brace follows a statement (the short
# one first, so that it must end where its braces close, not at the next "}").
file(WRITE ${WORK_DIR}/src/c/Operators.cpp
  "bool Frame::operator==(const Frame& o) const {\n${b148}}\n\n"
  "Frame& operator<<(Frame& f, int a) {\n${b147}}\n\n"
  "void TailShort(int a) {\n    if (a) {\n        x(\"}\"); }\n${b145}    x = 1; }\n\n"
  "void Tail(int a) {\n${b148}    return; }\n")

set(LONG_FILE "a/Long.cpp: file over 800 lines")
set(FORMS "c/Holder.h: function Holder::Inline of 150 lines or more" "c/Indented.cpp: function Indented of 150 lines or more"
    "c/Lambda.cpp: function kLambda of 150 lines or more"
    "c/Operators.cpp: function Frame::operator == of 150 lines or more"
    "c/Operators.cpp: function Tail of 150 lines or more"
    "c/Templated.cpp: function Templated of 150 lines or more"
    "c/Unused.cpp: function Unused of 150 lines or more")
set(ADVICE "too long: split it along its own seams (a file pair per class or window, a member per step)")
set(WAYS scan)
if(SIZE_RULES_CTAGS)
  list(APPEND WAYS ctags)
endif()
foreach(way IN LISTS WAYS)
  if(way STREQUAL "scan")
    set(SIZE_RULES_SCAN_ONLY TRUE)
  else()
    set(SIZE_RULES_SCAN_ONLY FALSE)
  endif()
  size_rules_check(${WORK_DIR}/src "" "" failures known)
  set(want "${LONG_FILE} (1 time(s)): ${ADVICE}"
           "b/Functions.cpp: function Frame::Long of 150 lines or more (1 time(s)): ${ADVICE}"
           "b/Functions.cpp: function Wrapped of 150 lines or more (1 time(s)): ${ADVICE}")
  foreach(f IN LISTS FORMS)
    list(APPEND want "${f} (1 time(s)): ${ADVICE}")
  endforeach()
  expect("${way}: a file over 800 lines and the functions of 150 lines or more fail, by name, in every form"
         "${failures}" "${want}")

  set(ALL "${LONG_FILE}" "b/Functions.cpp: function Frame::Long of 150 lines or more"
      "b/Functions.cpp: function Wrapped of 150 lines or more" ${FORMS})
  set(COUNTS "a/Long.cpp: 801" "b/Functions.cpp: function Frame::Long: 150" "b/Functions.cpp: function Wrapped: 150"
      "c/Holder.h: function Holder::Inline: 150" "c/Indented.cpp: function Indented: 150"
      "c/Lambda.cpp: function kLambda: 150" "c/Operators.cpp: function Frame::operator ==: 150"
      "c/Operators.cpp: function Tail: 150" "c/Templated.cpp: function Templated: 150"
      "c/Unused.cpp: function Unused: 150")
  size_rules_check(${WORK_DIR}/src "${ALL}" "${COUNTS}" failures known)
  expect("${way}: a tree whose places are all listed passes" "${failures}" "")
  expect("${way}: a tree whose places are all listed counts them" "${known}" "10")

  set(SHORTER "${COUNTS}")
  list(TRANSFORM SHORTER REPLACE "Tail: 150" "Tail: 149")
  list(TRANSFORM SHORTER REPLACE "Long.cpp: 801" "Long.cpp: 802")
  size_rules_check(${WORK_DIR}/src "${ALL}" "${SHORTER}" failures known)
  expect("${way}: a listed function that grows past its recorded length fails; a record above the count fails"
         "${failures}"
         "a/Long.cpp: shrank from 802 to 801 lines: record \"a/Long.cpp: 801\" in KNOWN_LINES;c/Operators.cpp: function Tail: grew from 149 to 150 lines while listed as a long function: split it before it takes new code")

  size_rules_check(${WORK_DIR}/src "${ALL};a/Fits.cpp: file over 800 lines" "${COUNTS}" failures known)
  expect("${way}: a listed place that is no longer too long fails" "${failures}"
         "KNOWN_PLACES lists a/Fits.cpp: file over 800 lines 1 time(s) more than it occurs: take it off the list")

  set(LONGER "${COUNTS}")
  list(TRANSFORM LONGER REPLACE "Long.cpp: 801" "Long.cpp: 800")
  size_rules_check(${WORK_DIR}/src "${ALL}" "${LONGER}" failures known)
  expect("${way}: a listed long file that grows past its recorded count fails" "${failures}"
         "a/Long.cpp: grew from 800 to 801 lines while listed as a long file: split it before it takes new code")

  set(UNRECORDED "${COUNTS}")
  list(REMOVE_ITEM UNRECORDED "a/Long.cpp: 801" "c/Operators.cpp: function Tail: 150")
  size_rules_check(${WORK_DIR}/src "${ALL}" "${UNRECORDED}" failures known)
  expect("${way}: a listed long file or function without its recorded count fails" "${failures}"
         "a/Long.cpp: listed as a long file without its line count in KNOWN_LINES: record \"a/Long.cpp: 801\";c/Operators.cpp: function Tail: listed as a long function without its line count in KNOWN_LINES: record \"c/Operators.cpp: function Tail: 150\"")

  size_rules_check(${WORK_DIR}/src "${ALL}" "${COUNTS};a/Fits.cpp: 800;c/Operators.cpp: function TailShort: 149" failures known)
  expect("${way}: a recorded count of a file or function that is not listed fails" "${failures}"
         "KNOWN_LINES records a/Fits.cpp: 800, which is no listed long file or function: take it off the list;KNOWN_LINES records c/Operators.cpp: function TailShort: 149, which is no listed long file or function: take it off the list")
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})

known_places_checker_end("the size rule's checker"
                        "size rule checker (${WAYS}): the planted files and functions found in every form, the look-alikes passed, the known list and the long files' counts kept")
