# The list of known places that the rule checks of the source tree share.
# A rule check finds the places in src/ that break its rule (one entry per
# occurrence, e.g. "reportview_gui/frmReport.cpp: == QLatin1String("BD02")");
# places that exist today and are being mended stand in the check's
# KNOWN_PLACES, one entry per occurrence. The check fails on a place found more
# often than listed, and on a listed place found less often (take it off the
# list), so the list only shrinks.

# Compares the places found with the known ones. Sets failures_out to the
# messages (empty: the tree keeps the rule), an unlisted place told with
# advice, and count_out to the number of known places seen.
function(known_places_compare places known advice failures_out count_out)
  # Occurrences by place, found and listed.
  set(keys)
  foreach(side IN ITEMS found known)
    if(side STREQUAL "found")
      set(entries ${places})
    else()
      set(entries ${known})
    endif()
    foreach(p IN LISTS entries)
      string(MD5 h "${p}")
      if(NOT DEFINED found_${h})
        set(found_${h} 0)
        set(known_${h} 0)
        set(text_${h} "${p}")
        list(APPEND keys ${h})
      endif()
      math(EXPR ${side}_${h} "${${side}_${h}} + 1")
    endforeach()
  endforeach()

  set(failures)
  set(seen 0)
  foreach(h IN LISTS keys)
    if(found_${h} GREATER known_${h})
      math(EXPR n "${found_${h}} - ${known_${h}}")
      if(known_${h} EQUAL 0)
        list(APPEND failures "${text_${h}} (${n} time(s)): ${advice}")
      else()
        list(APPEND failures "${text_${h}} occurs ${n} more time(s) than KNOWN_PLACES lists it")
      endif()
      math(EXPR seen "${seen} + ${known_${h}}")
    elseif(found_${h} LESS known_${h})
      math(EXPR n "${known_${h}} - ${found_${h}}")
      list(APPEND failures
           "KNOWN_PLACES lists ${text_${h}} ${n} time(s) more than it occurs: take it off the list")
      math(EXPR seen "${seen} + ${found_${h}}")
    else()
      math(EXPR seen "${seen} + ${known_${h}}")
    endif()
  endforeach()
  set(${failures_out} "${failures}" PARENT_SCOPE)
  set(${count_out} ${seen} PARENT_SCOPE)
endfunction()

# For the checkers' own tests: records a failure in ERRORS when actual is not
# expected, and ends the script with every failure recorded, or with the
# summary when there is none.
function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    set(ERRORS ${ERRORS} "${what}\n      got:      [${actual}]\n      expected: [${expected}]" PARENT_SCOPE)
  endif()
endfunction()

function(known_places_checker_end checker summary)
  if(ERRORS)
    list(LENGTH ERRORS n)
    string(REPLACE ";" "\n  " text "${ERRORS}")
    message(FATAL_ERROR "${n} failure(s) of ${checker}:\n  ${text}\n")
  endif()
  message(STATUS "${summary}")
endfunction()
