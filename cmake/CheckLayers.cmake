# Fails when a source file includes a header of a higher layer, or when a
# layer's folder holds another layer's folder. Run by the build (target
# kv_layer_check) with -DSOURCE_DIR=<project> -DLAYERS=<lowest;...;highest>.
#
# A layer is a folder under src/, or a folder inside one;
# a file and an include belong to the longest layer whose folder holds them.
# Tests may include their own layer and every lower one; the benchmarks and
# the build tools sit outside the chain and are not checked.

if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR and LAYERS are required")
endif()

set(_faults "")

foreach(_layer IN LISTS LAYERS)
  foreach(_other IN LISTS LAYERS)
    if(IS_DIRECTORY "${SOURCE_DIR}/src/${_layer}/${_other}")
      string(APPEND _faults "  src/${_layer}/${_other}: a layer's folder holds another layer's folder\n")
    endif()
  endforeach()
endforeach()

# The rank of the longest layer whose folder begins the path; -1 for none.
function(kv_layer_rank path out)
  set(_best -1)
  set(_bestLength 0)
  set(_rank 0)
  foreach(_layer IN LISTS LAYERS)
    string(LENGTH "${_layer}/" _length)
    string(SUBSTRING "${path}" 0 ${_length} _head)
    if(_head STREQUAL "${_layer}/" AND _length GREATER _bestLength)
      set(_best ${_rank})
      set(_bestLength ${_length})
    endif()
    math(EXPR _rank "${_rank} + 1")
  endforeach()
  set(${out} ${_best} PARENT_SCOPE)
endfunction()

foreach(_tree src tests)
  file(GLOB_RECURSE _files
    "${SOURCE_DIR}/${_tree}/*.h"
    "${SOURCE_DIR}/${_tree}/*.cpp"
    "${SOURCE_DIR}/${_tree}/*.inc")
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _inTree "${SOURCE_DIR}/${_tree}" "${_file}")
    kv_layer_rank("${_inTree}" _rank)
    if(_rank LESS 0)
      continue()
    endif()
    list(GET LAYERS ${_rank} _layer)
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
    foreach(_line IN LISTS _includes)
      string(REGEX MATCH "\"([A-Za-z0-9_/]+/)[^/\"]+\"" _match "${_line}")
      kv_layer_rank("${CMAKE_MATCH_1}" _targetRank)
      if(_targetRank GREATER _rank)
        list(GET LAYERS ${_targetRank} _target)
        file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
        string(STRIP "${_line}" _line)
        string(APPEND _faults "  ${_rel}: ${_line} (${_layer} may not include ${_target}, a higher layer)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Layer check failed:\n${_faults}")
endif()
