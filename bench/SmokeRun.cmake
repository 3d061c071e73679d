# Runs one benchmark program once, each benchmark for the least time Google
# Benchmark allows and one repetition (one round), and fails when the
# program ends with another status than 0, prints fewer goal lines
# ("(goal: ...") than it states, or prints one that does not end in its
# verdict (OK or OVER). No time is judged: a loaded machine passes as a
# quiet one does.
#   cmake -DPROGRAM=<path> -DGOALS=<count> -P SmokeRun.cmake
execute_process(
  COMMAND ${PROGRAM} --benchmark_min_time=0 --benchmark_repetitions=1
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
message("${output}")
if(errors)
  message("${errors}")
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
# A semicolon would part a goal line in two of CMake's list.
string(REPLACE ";" "," output "${output}")
string(REGEX MATCHALL "\\(goal:[^\n]*" goals "${output}")
list(LENGTH goals printed)
if(printed LESS GOALS)
  message(FATAL_ERROR "${PROGRAM} printed ${printed} goal lines of its ${GOALS}")
endif()
foreach(line IN LISTS goals)
  if(NOT line MATCHES "\\) (OK|OVER)$")
    message(FATAL_ERROR "${PROGRAM} printed a goal line without its verdict: ${line}")
  endif()
endforeach()
