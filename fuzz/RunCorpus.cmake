# Runs each fuzz target over its corpus: RUNS is a list of
# "<target program>=<corpus folder>". Fails on the first target that fails.
foreach(_run IN LISTS RUNS)
  string(FIND "${_run}" "=" _at REVERSE)
  string(SUBSTRING "${_run}" 0 ${_at} _program)
  math(EXPR _from "${_at} + 1")
  string(SUBSTRING "${_run}" ${_from} -1 _corpus)
  execute_process(COMMAND "${_program}" "${_corpus}" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${_program} failed over ${_corpus}: ${_result}")
  endif()
endforeach()
