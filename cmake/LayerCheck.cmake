# Checks the layers' include views (cmake/Layers.cmake) against the rule: a layer includes
# platform/, then core/ (all but platform), then its own folder; the program includes the areas
# too; nothing includes the program. For every layer and every folder, a one-line file including
# that folder's header is compiled through the layer's view: it must compile where the rule allows
# it and fail with the header not found where it does not.
#
#   cmake -DCOMPILER=c++ -DLAYER_ROOT=build/layers -DSOURCE_DIR=. -P cmake/LayerCheck.cmake
#
# Run at every configure and as the test Layers.CrossAreaIncludeFails.

cmake_minimum_required(VERSION 3.25)

set(_areas accounts registration capture home vehicle iconfont)
set(_folders platform core ${_areas} main)
# A header of each folder that includes nothing else, so only its own path decides.
set(_probe_platform platform/runtime/Log.h)
set(_probe_core core/app/CoreModule.h)
set(_probe_accounts accounts/AccountsModule.h)
set(_probe_registration registration/RegistrationModule.h)
set(_probe_capture capture/CaptureModule.h)
set(_probe_home home/HomeModule.h)
set(_probe_vehicle vehicle/VehicleModule.h)
set(_probe_iconfont iconfont/IconFontModule.h)
set(_probe_main main/Modules.h)

set(_work ${LAYER_ROOT}/.check)
file(MAKE_DIRECTORY ${_work})
set(_faults 0)
foreach(_layer ${_folders})
  foreach(_folder ${_folders})
    if(_folder STREQUAL _layer OR _folder STREQUAL "platform" OR (_folder STREQUAL "core" AND NOT _layer STREQUAL "platform")
       OR (_layer STREQUAL "main" AND _folder IN_LIST _areas))
      set(_allowed TRUE)
    else()
      set(_allowed FALSE)
    endif()
    set(_header ${_probe_${_folder}})
    if(NOT EXISTS ${SOURCE_DIR}/${_header})
      message(SEND_ERROR "layer check: the probe header ${_header} is missing")
      math(EXPR _faults "${_faults} + 1")
      continue()
    endif()
    set(_probe ${_work}/${_layer}-${_folder}.cpp)
    file(WRITE ${_probe} "#include \"${_header}\"\n")
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I ${LAYER_ROOT}/${_layer} ${_probe}
                    WORKING_DIRECTORY ${_work} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    if(_allowed AND NOT _rc EQUAL 0)
      message(SEND_ERROR "layer check: ${_layer}/ cannot include ${_header}:\n${_out}")
      math(EXPR _faults "${_faults} + 1")
    elseif(NOT _allowed AND _rc EQUAL 0)
      message(SEND_ERROR "layer check: ${_layer}/ can include ${_header}, across the layers")
      math(EXPR _faults "${_faults} + 1")
    elseif(NOT _allowed AND NOT _out MATCHES "No such file|file not found")
      message(SEND_ERROR "layer check: ${_layer}/ including ${_header} failed for another reason:\n${_out}")
      math(EXPR _faults "${_faults} + 1")
    endif()
  endforeach()
endforeach()
if(_faults GREATER 0)
  message(FATAL_ERROR "layer check: ${_faults} fault(s)")
endif()
message(STATUS "Layer check: every layer includes only what it may")
