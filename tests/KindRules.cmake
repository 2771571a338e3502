# The kind rule of the source tree: a file or project kind is never compared
# with a number outside the kind tables. Run by CTest as the test "kind_rules":
#   cmake -DSRC_DIR=<source>/src -P tests/KindRules.cmake
# Its own test, "kind_rules_checker" (tests/KindRulesTest.cmake), includes this
# file with KIND_RULES_FUNCTIONS_ONLY set and runs the functions on planted
# lines and a planted tree.
#
# A place breaks the rule when, in a .h or .cpp file of src/ other than the
# kind tables (database/Kinds.cpp, project_gui/KindsGui.cpp),
#  1. code compares a kind with a number literal: a name that holds a kind
#     (FType, PType, DEType, intFType, intPType, intDEType, and the local
#     spellings fType, pType, deType), also as a member (l.DEType, p->PType,
#     lib->intFType) or a call (FType()), on one side of == != < > <= >= and a
#     number on the other ("intPType == 6", "6 == intPType"; with the number on
#     the left the comparison ">" is not checked: "4> intPType" closes a
#     template argument list);
#     A kind turned into a number counts as the kind, wherever the comparison
#     stands ("return static_cast<int>(kind) == 8", "ok && Kinds::ToInt(kind)
#     != 10");
#  2. a switch runs over a kind (a kind name in its condition: "switch
#     (intFType)", "switch (Kinds::ToFType(n).value())"), or a case label is a
#     kind ("case FType::LX");
#  3. a kind is made from a number: "FType{8}", "PType(2)",
#     "static_cast<FType>(8)", "(FType)8", "Kinds::ToFType(8)", or stored as
#     one into a member ("c.fType = 19": Kinds::ToInt(FType::FLDE)); or a kind
#     table's row is looked up by one: "Kinds::FileOf(8)", "FindProject(6)",
#     "RootShown(kind, 2)";
#  4. SQL text compares a kind column with a number: FType, PType or DEType in
#     a string literal, followed by = == <> != < > <= >= and a number, or by IN
#     or BETWEEN and a number ("FType = 18", "PType IN (4, 6)").
# Besides the fixed names, a name holds a kind in a file when the file declares
# it of type FType or PType (a parameter, a variable, a function: "FType kind",
# "const PType& p") and of no other type, or takes a number straight from a
# kind ("const std::int16_t t = file.intFType", "int n = Kinds::ToInt(kind)",
# "t = p ? p->PType : 0"; not a value computed from one); and in every file,
# read as a member, when a header declares a member or a function of a kind
# type ("h.ownLibrary" for "FType ownLibrary;", "p->Project()" for "PType
# Project() const;").
# Only whole names count: intTabType, SelectedXXFType, FType_Name or PID_FType
# hold no kind, and an SQL column list ("SELECT DEID, DEType, WBS") compares
# nothing. Comments are not code; string literals are SQL only.
#
# The place of a finding is the file and the text that breaks the rule, with
# runs of blanks as one: "adjust/TZText.cpp: DEType == 5".
#
# Places that exist today and are being mended are listed in KNOWN_PLACES, one
# entry per occurrence (a file with the same text twice lists it twice). The
# check fails on a place that is not listed, and on a listed place that no
# longer occurs (take it off the list), so the list only shrinks.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KnownPlaces.cmake)

# Characters that stand in for ";", "[" and "]" while a file is a CMake list of lines.
string(ASCII 1 KIND_RULES_SEMI)
string(ASCII 2 KIND_RULES_LBR)
string(ASCII 3 KIND_RULES_RBR)

set(KIND_RULES_NAMES "(FType|PType|DEType|intFType|intPType|intDEType|fType|pType|deType)")
set(KIND_RULES_COLUMNS "(FType|PType|DEType)")
# String literals, character literals and comments, in the order they start:
# a "//" inside a string is the string's, a quote inside a comment the comment's;
# a "//" comment ends with its line (the pattern also runs over whole files).
set(KIND_RULES_LITERALS "\"([^\"\\\\]|\\\\.)*\"|'([^'\\\\]|\\\\.)*'|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/")

# The finding's text: the match without the character before it that only
# bounded it, blanks as one.
function(_kind_rules_text match out)
  set(t "${match}")
  if(t MATCHES "^[^A-Za-z0-9_-]")
    string(SUBSTRING "${t}" 1 -1 t)
  endif()
  string(REGEX REPLACE "kind_field_([A-Za-z]+)" "\"\\1\"" t "${t}")
  string(REGEX REPLACE "[ \t]+" " " t "${t}")
  string(REPLACE "${KIND_RULES_LBR}" "[" t "${t}")
  string(REPLACE "${KIND_RULES_RBR}" "]" t "${t}")
  set(${out} "${t}" PARENT_SCOPE)
endfunction()

# The texts that break the rule in one line of C++ (a list, empty when none).
function(kind_rules_line line out)
  set(found)
  # The names that hold a kind in this file (KIND_RULES_TYPED, set by
  # kind_rules_file) join the fixed ones.
  set(names "${KIND_RULES_NAMES}")
  if(KIND_RULES_TYPED)
    string(REPLACE ";" "|" typed "${KIND_RULES_TYPED}")
    set(names "(FType|PType|DEType|intFType|intPType|intDEType|fType|pType|deType|${typed})")
  endif()
  # A field named as a kind column ("DEType") is code: it stays when the
  # literals are blanked, as kind_field_DEType.
  string(REGEX REPLACE "\"${KIND_RULES_COLUMNS}\"" "kind_field_\\1" line "${line}")
  string(REGEX MATCHALL "${KIND_RULES_LITERALS}" literals "${line}")
  string(REGEX REPLACE "${KIND_RULES_LITERALS}" "\"\"" code "${line}")

  # A member that headers declare of a kind type, read as a member.
  set(member_matches)
  if(KIND_RULES_MEMBERS)
    string(REGEX MATCHALL "(\\.|->)${KIND_RULES_MEMBERS_RE}(\\(\\))?[ \t]*(==|!=|<=|>=|<|>)[ \t]*-?[0-9][0-9.]*" held
           "${code}")
    foreach(m IN LISTS held)
      string(REGEX REPLACE "^(\\.|->)" "" m "${m}")
      list(APPEND member_matches "${m}")
    endforeach()
  endif()
  # 1. Comparisons with a number, the kind on the left or on the right.
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])${names}(\\(\\))?[ \t]*(==|!=|<=|>=|<|>)[ \t]*-?[0-9][0-9.]*"
         matches "${code}")
  list(APPEND matches ${member_matches})
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_.])-?[0-9][0-9.]*[ \t]*(==|!=|<=|>=|<)[ \t]*([A-Za-z_][A-Za-z0-9_]*(\\.|->|::))*${names}(\\(\\))?([^A-Za-z0-9_]|$)"
         reversed "${code}")
  # A kind turned into a number and compared with one: static_cast<int>(kind)
  # == 8, Kinds::ToInt(kind) != 10, (int)kind < 12; the number first too.
  set(number_of "(static_cast<[ \t]*[A-Za-z_:0-9 ]+>[ \t]*|(Kinds::)?ToInt[ \t]*|\\([ \t]*(std::)?[a-z_0-9]+[ \t]*\\)[ \t]*)\\([^()]*\\)")
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])${number_of}[ \t]*(==|!=|<=|>=|<|>)[ \t]*-?[0-9][0-9.]*" turned "${code}")
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_.])-?[0-9][0-9.]*[ \t]*(==|!=|<=|>=|<)[ \t]*${number_of}" turned_reversed
         "${code}")
  # The conversion's argument holds a kind, whatever stands before it
  # ("return static_cast<int>(t) == 8", "ok && ToInt(t) != 10", "x = ...").
  foreach(m IN LISTS turned turned_reversed)
    string(REGEX MATCH "\\(([^()]*)\\)[ \t]*(==|!=|<=|>=|<|>|$)" argument "${m}")
    if(CMAKE_MATCH_1 MATCHES "(^|[^A-Za-z0-9_])${names}([^A-Za-z0-9_]|$)")
      list(APPEND matches "${m}")
    endif()
  endforeach()
  foreach(m IN LISTS reversed)
    # Without the character after it that only bounded it.
    string(REGEX REPLACE "([A-Za-z0-9_]|\\(\\))[^A-Za-z0-9_]$" "\\1" m "${m}")
    list(APPEND matches "${m}")
  endforeach()
  # A kind read from a field by its name: F(rs, "DEType").ToInt() != 5.
  string(REGEX MATCHALL
         "kind_field_${KIND_RULES_COLUMNS}\\)+(\\.[A-Za-z_]+\\(\\))*[ \t]*(==|!=|<=|>=|<|>)[ \t]*-?[0-9][0-9.]*" fields
         "${code}")
  list(APPEND matches ${fields})
  # A kind made from a number: FType{8}, PType(2), static_cast<FType>(8),
  # Kinds::ToFType(8); the number is a kind only in the kind tables.
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_])(Kinds::)?(FType|PType)[ \t]*[({][ \t]*-?[0-9][0-9.]*[ \t]*[)}]" made "${code}")
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_])static_cast<[ \t]*(Kinds::)?(FType|PType)[ \t]*>[ \t]*\\([ \t]*-?[0-9][0-9.]*[ \t]*\\)"
         casts "${code}")
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(Kinds::)?To(FType|PType)[ \t]*\\([ \t]*-?[0-9][0-9.]*[ \t]*\\)" conversions
         "${code}")
  # A C-style cast: (FType)8, (Kinds::PType) 4.
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])\\([ \t]*(Kinds::)?(FType|PType)[ \t]*\\)[ \t]*\\(?[ \t]*-?[0-9][0-9.]*" c_casts "${code}")
  # A kind table's row looked up by a number: Kinds::FileOf(8), FindProject(6),
  # RootShown(kind, 2).
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_])(Kinds::)?(FileOf|ProjectOf|FindFile|FindProject|LibraryOf|FindLibrary|SummaryOf|ReportOf)[ \t]*\\([ \t]*-?[0-9][0-9.]*[ \t]*\\)"
         lookups "${code}")
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(Kinds::)?RootShown[ \t]*\\([^(),]*,[ \t]*-?[0-9][0-9.]*[ \t]*\\)" shown
         "${code}")
  # A kind stored as a number into a member: c.fType = 19, p->intPType = 6.
  string(REGEX MATCHALL "[.>]${names}[ \t]*=[ \t]*-?[0-9][0-9.]*" stored "${code}")
  list(APPEND matches ${made} ${casts} ${conversions} ${c_casts} ${lookups} ${shown} ${stored})
  # 2. A switch over a kind, a kind as a case label.
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])switch[ \t]*\\([^{${KIND_RULES_SEMI}]*" switches "${code}")
  foreach(s IN LISTS switches)
    if(s MATCHES "\\((.*[^A-Za-z0-9_])?(${names}|To(FType|PType))([^A-Za-z0-9_]|$)" OR
       (KIND_RULES_MEMBERS AND s MATCHES "(\\.|->)${KIND_RULES_MEMBERS_RE}([^A-Za-z0-9_]|$)"))
      string(REGEX REPLACE "[ \t]+$" "" s "${s}")
      list(APPEND matches "${s}")
    endif()
  endforeach()
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_])case[ \t]+(Kinds::)?(FType|PType)::" cases "${code}")
  list(APPEND matches ${cases})
  # 4. SQL: a kind column compared with a number inside a string literal.
  foreach(literal IN LISTS literals)
    if(NOT literal MATCHES "^\"")
      continue()
    endif()
    string(REGEX MATCHALL
           "(^|[^A-Za-z0-9_])${KIND_RULES_COLUMNS}[ \t]*(==|=|<>|!=|<=|>=|<|>)[ \t]*-?[0-9][0-9.]*" sql "${literal}")
    string(REGEX MATCHALL
           "(^|[^A-Za-z0-9_])${KIND_RULES_COLUMNS}[ \t]+(IN|in|In|BETWEEN|between|Between)[ \t]*\\(?[ \t]*-?[0-9][0-9.]*"
           sets "${literal}")
    list(APPEND matches ${sql} ${sets})
  endforeach()

  foreach(m IN LISTS matches)
    _kind_rules_text("${m}" t)
    list(APPEND found "${t}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The places of one file ("<rel>: <text>", one per occurrence).
function(kind_rules_file path rel out)
  file(READ "${path}" content)
  string(REPLACE ";" "${KIND_RULES_SEMI}" content "${content}")
  string(REPLACE "[" "${KIND_RULES_LBR}" content "${content}")
  string(REPLACE "]" "${KIND_RULES_RBR}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  # The names this file gives a kind: declared of type FType or PType
  # ("FType kind", "const PType& p", "FType Kind() const"), made from a kind
  # ("auto k = FType::LX", "auto k = Kinds::ToFType(n)"), or a number that
  # holds one ("const std::int16_t t = file->intFType", "int n =
  # Kinds::ToInt(kind)"). The members that headers declare of a kind type
  # (KIND_RULES_MEMBERS, set by kind_rules_check) count as members only
  # ("h.ownLibrary", "p->Project()"): a bare "type" is another name.
  string(REGEX REPLACE "${KIND_RULES_LITERALS}" "" bare "${content}")
  set(typed)
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_:])(Kinds::)?(FType|PType)[ \t]*[&*]?[ \t]+(const[ \t]+)?[A-Za-z_][A-Za-z0-9_]*" declared
         "${bare}")
  foreach(d IN LISTS declared)
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*$" name "${d}")
    list(APPEND typed "${name}")
  endforeach()
  # A name the file also declares of a number or another type ("[](int type)"
  # beside "FType type") is left out: which one a line reads is not known
  # here.
  string(REGEX MATCHALL
         "(^|[^A-Za-z0-9_])(int|short|long|u?int(8|16|32|64)_t|double|bool|QString|Variant)[ \t]*[&*]?[ \t]+[A-Za-z_][A-Za-z0-9_]*"
         others "${bare}")
  foreach(o IN LISTS others)
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*$" name "${o}")
    list(REMOVE_ITEM typed "${name}")
  endforeach()
  list(REMOVE_ITEM typed FType PType const)
  set(typed_re "${KIND_RULES_NAMES}")
  if(typed)
    string(REPLACE ";" "|" typed_re "(FType|PType|DEType|intFType|intPType|intDEType|fType|pType|deType|${typed})")
  endif()
  string(REGEX MATCHALL
         "(auto|(std::)?u?int(8|16|32|64)_t|int|short|long)[ \t]*[&*]?[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=${KIND_RULES_SEMI}][^${KIND_RULES_SEMI}]*"
         held "${bare}")
  foreach(h IN LISTS held)
    string(REGEX MATCH "^[^=]*=" left "${h}")
    string(REGEX REPLACE "^[^=]*=" "" right "${h}")
    # The number is the kind itself (a member, a conversion, or one side of a
    # choice: "p ? p->PType : 0"), not a value computed from it.
    string(STRIP "${right}" right)
    string(REGEX REPLACE "^[^?]*\\?[ \t]*" "" right "${right}")
    string(REGEX REPLACE "[ \t]*:[ \t]*-?[0-9]+$" "" right "${right}")
    if(right MATCHES "^(static_cast<[^<>]*>[ \t]*\\(|Kinds::ToInt[ \t]*\\(|Kinds::To(FType|PType)[ \t]*\\()?[ \t]*([A-Za-z_][A-Za-z0-9_]*(\\.|->|::))*(${typed_re}|${KIND_RULES_MEMBERS_RE})(\\(\\))?[ \t]*\\)?$")
      string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*=$" name "${left}")
      list(APPEND typed "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES typed)
  list(REMOVE_ITEM typed FType PType const)
  set(KIND_RULES_TYPED ${typed})
  string(REPLACE ";" "|" filter
                 "Type|switch|case|ToInt|FileOf|ProjectOf|LibraryOf|SummaryOf|ReportOf|Find(File|Project|Library)|RootShown;${typed};${KIND_RULES_MEMBERS}")
  set(places)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "${filter}")
      continue()
    endif()
    kind_rules_line("${line}" texts)
    foreach(t IN LISTS texts)
      list(APPEND places "${rel}: ${t}")
    endforeach()
  endforeach()
  set(${out} "${places}" PARENT_SCOPE)
endfunction()

# Checks every .h and .cpp file under src_dir against the known places. Sets
# failures_out to the messages (empty: the tree keeps the rule) and count_out
# to the number of known places seen.
function(kind_rules_check src_dir known failures_out count_out)
  set(exempt "database/Kinds.cpp" "project_gui/KindsGui.cpp")
  file(GLOB_RECURSE files RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp)
  list(SORT files)
  # The members and functions that headers declare of a kind type
  # ("FType type;", "FType Kind() const;"): their names hold a kind in every
  # file.
  set(KIND_RULES_MEMBERS)
  set(other_members)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.h$")
      continue()
    endif()
    file(READ "${src_dir}/${file}" content)
    string(REPLACE ";" "${KIND_RULES_SEMI}" content "${content}")
    string(REGEX REPLACE "${KIND_RULES_LITERALS}" "" content "${content}")
    string(REGEX MATCHALL
           "(^|[^A-Za-z0-9_:])(Kinds::)?(FType|PType)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[(${KIND_RULES_SEMI}={]" members
           "${content}")
    foreach(m IN LISTS members)
      string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*[(${KIND_RULES_SEMI}={]$" name "${m}")
      list(APPEND KIND_RULES_MEMBERS "${CMAKE_MATCH_1}")
    endforeach()
    # Members of that name of another type ("Tok type;" beside "FType type;")
    # make the name another's.
    string(REGEX MATCHALL
           "[A-Za-z_][A-Za-z0-9_:<>]*[ \t]*[&*]?[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[(${KIND_RULES_SEMI}={]" declared
           "${content}")
    foreach(d IN LISTS declared)
      if(NOT d MATCHES "^(Kinds::)?(FType|PType)[^A-Za-z0-9_]" AND NOT d MATCHES "^(return|const|static|inline|virtual)[^A-Za-z0-9_]")
        string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*[(${KIND_RULES_SEMI}={]$" name "${d}")
        list(APPEND other_members "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES KIND_RULES_MEMBERS)
  if(other_members)
    list(REMOVE_ITEM KIND_RULES_MEMBERS ${other_members})
  endif()
  string(REPLACE ";" "|" KIND_RULES_MEMBERS_RE "(${KIND_RULES_MEMBERS})")
  set(places)
  foreach(file IN LISTS files)
    if(file IN_LIST exempt)
      continue()
    endif()
    kind_rules_file("${src_dir}/${file}" "${file}" p)
    list(APPEND places ${p})
  endforeach()

  known_places_compare("${places}" "${known}" "a kind compared with a number: read a field of the kind table" failures
                       seen)
  set(${failures_out} "${failures}" PARENT_SCOPE)
  set(${count_out} ${seen} PARENT_SCOPE)
endfunction()

if(KIND_RULES_FUNCTIONS_ONLY)
  return()
endif()

# Places that exist today and are being mended, one entry per occurrence.
set(KNOWN_PLACES)

kind_rules_check("${SRC_DIR}" "${KNOWN_PLACES}" failures known)
if(failures)
  list(LENGTH failures n)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${n} kind rule failure(s) in src/:\n  ${text}\n")
endif()
message(STATUS "kind rules: ${known} known place(s) left")
