# Fails unless the library defines exactly PluginNameZQ5 and PluginExecZQ5 in its dynamic
# symbol table.
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
if(NOT names STREQUAL "PluginExecZQ5;PluginNameZQ5")
  message(FATAL_ERROR "dynamic symbols defined: ${names}")
endif()
message(STATUS "exported: ${names}")
