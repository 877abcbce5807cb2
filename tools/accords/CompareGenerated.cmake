# Regenerates the chord dictionary and compares it byte for byte with the
# committed one; fails when they differ, so a change to accords_tool cannot
# leave assets/program/accords.txt stale.
#   cmake -DTOOL=<accords_tool> -DCOMMITTED=<accords.txt> -DOUTPUT=<scratch file>
#         -P CompareGenerated.cmake
foreach(var TOOL COMMITTED OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareGenerated.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${TOOL}" generate
                OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "accords_tool generate failed: ${rc}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${COMMITTED}" "${OUTPUT}"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff -u "${COMMITTED}" "${OUTPUT}" OUTPUT_VARIABLE changes)
  string(SUBSTRING "${changes}" 0 4000 changes)
  message(FATAL_ERROR
    "${COMMITTED} is not what accords_tool generates now:\n${changes}\n"
    "Regenerate it: accords_tool generate > assets/program/accords.txt")
endif()
message(STATUS "accords.txt is exactly what accords_tool generates")
