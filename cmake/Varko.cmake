# Shared build helpers: warnings, sanitizers, libraries, tests.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(VARKO_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# Fuzzing builds instrument the libraries that the fuzz targets read for coverage (each fuzz
# folder names its own); clang 14 cannot instrument coroutine code, so it is not applied globally.

if(VARKO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Debug sections are compressed in objects and linked programs: every test program links most of
# the libraries, and uncompressed the development and sanitizer builds together take some 15 GB.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz VARKO_HAS_GZ)
if(VARKO_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt.
function(varko_add_subdirs)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()

# varko_library(NAME name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library of project code, built with warnings as errors; includes are rooted at the
# repository, so code includes "platform/runtime/Object.h", through its layer's view (Layers.cmake).
function(varko_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  varko_layer(${A_NAME})
  target_compile_options(${A_NAME} PRIVATE ${VARKO_WARNINGS})
  if(A_DEPS)
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  endif()
  if(A_PRIVATE_DEPS)
    target_link_libraries(${A_NAME} PRIVATE ${A_PRIVATE_DEPS})
  endif()
endfunction()

# varko_test(NAME name SOURCES ... [LIBS ...] [TIMEOUT s])
# A GoogleTest program whose cases ctest runs one by one.
function(varko_test)
  cmake_parse_arguments(A "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${A_NAME} PRIVATE ${VARKO_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${A_NAME} PRIVATE
    VARKO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VARKO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${A_NAME}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES TIMEOUT ${A_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

find_package(GTest REQUIRED)
