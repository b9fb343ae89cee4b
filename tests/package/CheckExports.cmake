# Compares the dynamic symbols that LIBRARY defines (nm -D --defined-only,
# demangled) with the list in EXPECTED, one symbol a line, and names every
# symbol missing from the library or exported beyond the list. With the
# environment variable TAVRO_UPDATE_GOLDEN=1 the list is rewritten instead
# (review the difference before committing it: every line is a promise to
# the programs linked against libtavro.so.2).
cmake_minimum_required(VERSION 3.24)
foreach(var NM LIBRARY EXPECTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckExports.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D -C --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()

# Lines are "address type name"; the demangled name may hold blanks and
# semicolons never.
string(REPLACE "\n" ";" lines "${listing}")
set(actual)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    list(APPEND actual "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT actual)
list(REMOVE_DUPLICATES actual)

if("$ENV{TAVRO_UPDATE_GOLDEN}" STREQUAL "1")
  list(JOIN actual "\n" text)
  file(WRITE ${EXPECTED} "${text}\n")
  message(STATUS "rewrote ${EXPECTED}")
  return()
endif()

file(STRINGS ${EXPECTED} expected)
set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  list(JOIN missing "\n  " missing_text)
  list(JOIN extra "\n  " extra_text)
  message(FATAL_ERROR "libtavro exports differ from ${EXPECTED}\n"
    "missing from the library:\n  ${missing_text}\n"
    "exported beyond the list:\n  ${extra_text}")
endif()
list(LENGTH actual count)
message(STATUS "libtavro exports the ${count} symbols of the list")
