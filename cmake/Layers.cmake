# The layers held by the build: platform, then core, then the areas, then the program.
#
# Each layer compiles against an include view of its own, a folder in the build tree that holds
# links to just the folders it may include: platform/ sees platform; core/ sees platform and core;
# an area sees platform, core and itself; the program (main/) sees platform, core and the areas.
# Code includes "core/app/AppManager.h" as before, and an include of another area's header fails
# to compile because the view has no such folder. The tools, tests and benchmarks see the tree.

set(VARKO_AREAS accounts registration capture home vehicle iconfont)
set(VARKO_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# The folders each layer may include.
set(VARKO_LAYER_platform platform)
set(VARKO_LAYER_core platform core)
foreach(_area ${VARKO_AREAS})
  set(VARKO_LAYER_${_area} platform core ${_area})
endforeach()
set(VARKO_LAYER_main platform core ${VARKO_AREAS} main)
set(VARKO_LAYERS platform core ${VARKO_AREAS} main)

foreach(_layer ${VARKO_LAYERS})
  set(_view ${VARKO_LAYER_ROOT}/${_layer})
  file(MAKE_DIRECTORY ${_view})
  foreach(_folder ${VARKO_LAYER_${_layer}})
    if(NOT IS_SYMLINK ${_view}/${_folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${_folder} ${_view}/${_folder} SYMBOLIC)
    endif()
  endforeach()
endforeach()

# varko_layer(target): gives `target` the include view of the layer its folder belongs to. Called
# once for every target of project code (varko_library calls it).
function(varko_layer target)
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" _top "${_rel}")
  get_target_property(_type ${target} TYPE)
  if(_top IN_LIST VARKO_LAYERS)
    target_include_directories(${target} PRIVATE ${VARKO_LAYER_ROOT}/${_top})
  elseif(_type STREQUAL "STATIC_LIBRARY")
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# The proof, at every configure: through each layer's view, the headers of the layers it may
# include compile and a header of every other area (and of the program) is not found.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DLAYER_ROOT=${VARKO_LAYER_ROOT}
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake
  RESULT_VARIABLE _layer_check)
if(NOT _layer_check EQUAL 0)
  message(FATAL_ERROR "The layer check failed: an area's view reaches a folder it must not include")
endif()
