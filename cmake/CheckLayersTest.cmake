# The layer check's own test, run by CTest: in a scratch tree, each case puts
# one file in a layer's folder (or its test folder) that includes a header of
# another layer, runs CheckLayers.cmake over the tree and expects it to fail
# naming the file for an include of a higher layer, and to pass for a lower
# one. Run with -DLAYERS=<lowest;...;highest> -DCHECK=<CheckLayers.cmake>
# -DWORK=<scratch folder>.

if(NOT LAYERS OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "CheckLayersTest: LAYERS, CHECK and WORK are required")
endif()

# tree|file in the tree|included header|PASS or FAIL
set(_cases
  "src|grid/window/Case.cpp|panes/Overrides.h|FAIL"
  "src|panes/Case.cpp|documents/KalorvaneCC1.h|FAIL"
  "src|documents/Case.cpp|labelmodel/LabelModel.h|FAIL"
  "src|fooddescriptions/Case.cpp|interview/PromptCtl.h|FAIL"
  "src|fooddescriptions/Case.cpp|postprocessing/PostInterviewProcessingTasks.h|FAIL"
  "src|interview/Case.cpp|postprocessing/DBUtilsFrm.h|FAIL"
  "src|postprocessing/Case.cpp|shell/Startup.h|FAIL"
  "src|import/Case.cpp|fooddescriptions/FDDBuilder.h|FAIL"
  "src|controls/Case.cpp|grid/window/FooditemsArray.h|FAIL"
  "tests|grid/window/CaseTest.cpp|panes/Overrides.h|FAIL"
  "tests|fooddescriptions/CaseTest.cpp|postprocessing/DBUtilsFrm.h|FAIL"
  # The grid's folders, each a layer above the one before.
  "src|grid/rows/Case.cpp|grid/window/FooditemsArray.h|FAIL"
  "src|grid/rows/Case.cpp|grid/calculation/FoodItemsResolver.h|FAIL"
  "src|grid/calculation/Case.cpp|grid/recall/InterviewActions.h|FAIL"
  "src|grid/recall/Case.cpp|grid/editing/FoodItemsCellEditors.h|FAIL"
  "src|grid/editing/Case.cpp|grid/window/FoodItemsMenus.h|FAIL"
  "tests|grid/rows/CaseTest.cpp|grid/recall/RecallPromptEngine.h|FAIL"
  "src|grid/window/Case.cpp|grid/Loose.h|FAIL"
  "src|grid/window/Case.cpp|grid/rows/FoodItemsModel.h|PASS"
  "src|grid/editing/Case.cpp|grid/rows/InterviewRows.h|PASS"
  "src|grid/recall/Case.cpp|grid/calculation/FoodItemsTotals.h|PASS"
  "tests|grid/window/CaseTest.cpp|grid/rows/TypedRows.h|PASS"
  "src|panes/Case.cpp|grid/window/FooditemsArray.h|PASS"
  "src|documents/Case.cpp|panes/Overrides.h|PASS"
  "src|postprocessing/Case.cpp|fooddescriptions/FDDBuilder.h|PASS"
  "src|interview/Case.cpp|grid/recall/InterviewPrompt.h|PASS"
  "tests|postprocessing/CaseTest.cpp|fooddescriptions/FDDBuilder.h|PASS")

set(_failures "")
set(_index 0)
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _fields "${_case}")
  list(GET _fields 0 _tree)
  list(GET _fields 1 _file)
  list(GET _fields 2 _header)
  list(GET _fields 3 _expected)
  set(_root "${WORK}/case${_index}")
  math(EXPR _index "${_index} + 1")
  file(REMOVE_RECURSE "${_root}")
  file(WRITE "${_root}/${_tree}/${_file}" "#include \"${_header}\"\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${_root}" "-DLAYERS=${LAYERS}" -P "${CHECK}"
    RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  file(REMOVE_RECURSE "${_root}")
  if(_expected STREQUAL "FAIL")
    string(FIND "${_err}" "${_tree}/${_file}: #include \"${_header}\"" _named)
    if(_status EQUAL 0 OR _named EQUAL -1)
      string(APPEND _failures "  ${_tree}/${_file} including ${_header} was not refused:\n${_err}\n")
    endif()
  elseif(NOT _status EQUAL 0)
    string(APPEND _failures "  ${_tree}/${_file} including ${_header} was refused:\n${_err}\n")
  endif()
endforeach()

list(LENGTH _cases _count)
if(_failures)
  message(FATAL_ERROR "Layer check cases that went wrong:\n${_failures}")
endif()
message(STATUS "${_count} layer check cases as expected")
