# Component types register themselves in static initialisers, so executables link
# the project's libraries whole. To keep each archive on the link line exactly once,
# project libraries never link each other: varn_library's DEPS are outside
# libraries, and executables name every project library they need with varn_link_whole.

# varn_library(NAME DIR [DEPS outside-libs...]): a static library of every source in src/DIR.
function(varn_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC varn_options ${ARG_DEPS})
endfunction()

# varn_link_whole(TARGET libs...): links project libraries whole.
function(varn_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# varn_test(FOLDER LIBS ...): one test binary and one ctest entry per tests/ folder.
function(varn_test folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE varn_test_common GTest::gtest GTest::gtest_main)
  varn_link_whole(${target} ${ARG_LIBS})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${folder} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${folder} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "unit;${ARG_LABELS}")
endfunction()
