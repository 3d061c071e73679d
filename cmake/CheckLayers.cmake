# Fails when a source file includes a header of a higher layer, or when a
# layer's folder holds another layer's folder. Run by the build (target
# kv_layer_check) with -DSOURCE_DIR=<project> -DLAYERS=<lowest;...;highest>.
#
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

foreach(_tree src tests)
  list(LENGTH LAYERS _count)
  math(EXPR _last "${_count} - 1")
  foreach(_rank RANGE ${_last})
    list(GET LAYERS ${_rank} _layer)
    file(GLOB_RECURSE _files
      "${SOURCE_DIR}/${_tree}/${_layer}/*.h"
      "${SOURCE_DIR}/${_tree}/${_layer}/*.cpp"
      "${SOURCE_DIR}/${_tree}/${_layer}/*.inc")
    foreach(_file IN LISTS _files)
      file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
      foreach(_line IN LISTS _includes)
        string(REGEX MATCH "\"([A-Za-z0-9_]+)/" _match "${_line}")
        set(_target "${CMAKE_MATCH_1}")
        list(FIND LAYERS "${_target}" _targetRank)
        if(_targetRank GREATER _rank)
          file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
          string(STRIP "${_line}" _line)
          string(APPEND _faults "  ${_rel}: ${_line} (${_layer} may not include ${_target}, a higher layer)\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Layer check failed:\n${_faults}")
endif()
