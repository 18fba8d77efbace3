# The project's libraries and the layers they stand in (docs/architecture.md).
#
# Each library is one folder of src/, declares the project libraries it stands on (DEPS) and
# the outside ones it uses (EXTERNAL), and may include headers of exactly those folders
# (and of the folders they stand on). The build checks every source's includes against that
# before it compiles the library, so a forbidden include fails with the file and line.
# Component types are registered explicitly by one function per library, so nothing is
# linked whole: a program links the library at its top and gets the rest by its deps.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Layers, lowest first. A library may stand on libraries of a lower layer, and on libraries
# of its own layer that were declared before it.
set(VARN_LAYERS engine platform packages keys game scenes program)

# varn_check_layers(TARGET RULES [REGISTRATION file] SOURCES files...): runs the include
# check of TARGET over its sources before it compiles: they may include the folders of the
# library RULES (VARN_FOLDERS). With REGISTRATION, every type the sources declare with
# VARN_REGISTER must be made in that registration source. An include that reaches a library
# standing on the target is reported as a cycle, as the configure step reports it
# (varn_check_include_cycles).
function(varn_check_layers target rules)
  cmake_parse_arguments(ARG "" "REGISTRATION" "SOURCES" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
  set(script ${CMAKE_SOURCE_DIR}/cmake/check_layers.py)
  set(registration "")
  if(ARG_REGISTRATION)
    set(registration --registration ${ARG_REGISTRATION})
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${script} --target ${target} --root ${CMAKE_SOURCE_DIR}/src
            "--allowed=$<JOIN:$<TARGET_PROPERTY:${rules},VARN_FOLDERS>,|>" ${registration} --stamp ${stamp}
            --libraries ${VARN_LIBRARY_MAP}
            ${ARG_SOURCES}
    DEPENDS ${script} ${ARG_SOURCES}
    COMMENT "Checking the includes of ${target} against the layers"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# varn_library(NAME DIR folder LAYER layer REGISTRATION function [DEPS libs...]
#              [EXTERNAL outside-libs...] [EXCLUDE files...]):
# a static library of every source in src/<folder>. REGISTRATION names the library's
# registration function; its header is src/<folder>/<function>.h.
function(varn_library name)
  cmake_parse_arguments(ARG "" "DIR;LAYER;REGISTRATION" "DEPS;EXTERNAL;EXCLUDE" ${ARGN})
  list(FIND VARN_LAYERS "${ARG_LAYER}" level)
  if(level LESS 0)
    message(FATAL_ERROR "varn_library(${name}): LAYER '${ARG_LAYER}' is none of ${VARN_LAYERS}")
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/src/${ARG_DIR})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "varn_library(${name}): the folder src/${ARG_DIR} does not exist")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${dir}/${excluded})
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "varn_library(${name}): src/${ARG_DIR} has no sources")
  endif()
  if(NOT EXISTS ${dir}/${ARG_REGISTRATION}.h OR NOT EXISTS ${dir}/${ARG_REGISTRATION}.cpp)
    message(FATAL_ERROR "varn_library(${name}): its registration src/${ARG_DIR}/${ARG_REGISTRATION}.h/.cpp is missing")
  endif()

  set(folders ${ARG_DIR})
  foreach(dep ${ARG_DEPS})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "varn_library(${name}): '${dep}' is not a project library declared before it")
    endif()
    get_target_property(dep_level ${dep} VARN_LEVEL)
    if(dep_level STREQUAL "dep_level-NOTFOUND")
      message(FATAL_ERROR "varn_library(${name}): '${dep}' is not a project library (list it under EXTERNAL)")
    endif()
    if(dep_level GREATER level)
      list(GET VARN_LAYERS ${dep_level} dep_layer)
      message(FATAL_ERROR "varn_library(${name}): layer ${ARG_LAYER} may not stand on ${dep} (layer ${dep_layer})")
    endif()
    get_target_property(dep_folders ${dep} VARN_FOLDERS)
    list(APPEND folders ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC varn_options ${ARG_DEPS} ${ARG_EXTERNAL})
  set_target_properties(${name} PROPERTIES VARN_LEVEL ${level} VARN_FOLDERS "${folders}"
                                           VARN_REGISTRATION "${ARG_DIR}/${ARG_REGISTRATION}"
                                           VARN_DIR "${ARG_DIR}" VARN_SOURCES "${sources};${headers}"
                                           VARN_LAYER ${ARG_LAYER} VARN_DEPS "${ARG_DEPS}")
  set_property(GLOBAL APPEND PROPERTY VARN_LIBRARIES ${name})
  varn_check_layers(${name} ${name} REGISTRATION ${dir}/${ARG_REGISTRATION}.cpp SOURCES ${sources} ${headers})
endfunction()

# Every project library, one line each: its name, its folder, the folders it may include, its
# sources, its layer and the libraries it stands on (tab between the parts, | between the
# entries). Written by
# varn_check_include_cycles, read by cmake/check_layers.py.
set(VARN_LIBRARY_MAP ${CMAKE_BINARY_DIR}/varn_libraries.txt)

# varn_check_include_cycles(): called once every library is declared. No library may include
# a library that stands on it: the includes of every library's sources are read now, and one
# that would close a cycle stops the configure step with the file, the line and both
# libraries, before anything is built. (The build checks the includes again before each
# library compiles, so an include added later fails the next build the same way.)
function(varn_check_include_cycles)
  get_property(libraries GLOBAL PROPERTY VARN_LIBRARIES)
  set(lines "")
  foreach(lib ${libraries})
    get_target_property(dir ${lib} VARN_DIR)
    get_target_property(folders ${lib} VARN_FOLDERS)
    get_target_property(sources ${lib} VARN_SOURCES)
    get_target_property(layer ${lib} VARN_LAYER)
    get_target_property(deps ${lib} VARN_DEPS)
    string(JOIN "|" folder_list ${folders})
    string(JOIN "|" source_list ${sources})
    string(JOIN "|" dep_list ${deps})
    string(APPEND lines "${lib}\t${dir}\t${folder_list}\t${source_list}\t${layer}\t${dep_list}\n")
  endforeach()
  file(WRITE ${VARN_LIBRARY_MAP} "${lines}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_layers.py --cycles --root ${CMAKE_SOURCE_DIR}/src
            --libraries ${VARN_LIBRARY_MAP}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "An include makes a cycle between two libraries:\n${errors}")
  endif()
endfunction()

# Writes a source that defines `function` (in namespace `ns`) to call the registration of
# `lib`, for the main of a test or benchmark; returns its path in `out`.
function(varn_registration_source out target lib ns function)
  get_target_property(registration ${lib} VARN_REGISTRATION)
  if(registration STREQUAL "registration-NOTFOUND")
    message(FATAL_ERROR "${target}: '${lib}' is not a project library")
  endif()
  get_filename_component(register ${registration} NAME)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_types.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT
       "// Made by the build: the registration of the library ${target} stands on.\n#include \"${registration}.h\"\n\nnamespace ${ns} {\nvoid ${function}() { ::varn::${register}(); }\n}  // namespace ${ns}\n")
  set(${out} ${file} PARENT_SCOPE)
endfunction()

# varn_test(FOLDER LIB library [TIMEOUT s] [LABELS ...]): one test binary and one ctest entry
# for tests/<FOLDER>, linking the one library it tests (which brings its own deps). The
# shared main registers that library's types before the tests run.
function(varn_test folder)
  cmake_parse_arguments(ARG "" "LIB;TIMEOUT" "LABELS;ENVIRONMENT;LAUNCHER" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "varn_test(${folder}): the folder tests/${folder} does not exist")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT sources)
    message(FATAL_ERROR "varn_test(${folder}): tests/${folder} has no sources")
  endif()
  if(NOT ARG_LIB)
    message(FATAL_ERROR "varn_test(${folder}): name the LIB it tests")
  endif()
  string(REPLACE "/" "_" target "test_${folder}")
  varn_registration_source(registration ${target} ${ARG_LIB} varn::test RegisterTypesUnderTest)
  add_executable(${target} ${sources} ${registration})
  target_link_libraries(${target} PRIVATE varn_test_common ${ARG_LIB})
  varn_check_layers(${target} ${ARG_LIB} SOURCES ${sources} ${headers})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${folder} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${target}> --gtest_brief=1)
  set_tests_properties(${folder} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "unit;${ARG_LABELS}")
  if(ARG_ENVIRONMENT)
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()
