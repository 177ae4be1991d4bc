# The hardening Debian's own packages carry, for a library, program or module of the package
# (not the tests): the checked forms of the buffer functions, and for what is linked, the
# relocations bound and made read-only before it runs. Programs and modules are loaded with
# every symbol bound at once already, so binding now costs them nothing more.
function(courseware_harden target)
  if(NOT COURSEWARE_HARDENING)
    return()
  endif()
  target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
    # The relative relocations packed as a bitmap: the loader reads a few hundred bytes instead
    # of some eighty kilobytes of relocation entries at every start. Protection is the same.
    if(COURSEWARE_PACKED_RELOCATIONS)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  endif()
endfunction()
if(COURSEWARE_HARDENING)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -Wl,-z,pack-relative-relocs COURSEWARE_PACKED_RELOCATIONS)
endif()

# Every folder is one library: its *.cpp files, less main.cpp and the *_test.cpp files beside them.
# The tests of a folder form one GoogleTest program whose cases CTest lists one by one.
function(courseware_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(REMOVE_ITEM sources ${tests} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(sources)
    courseware_harden(${name})
  endif()
  if(tests AND NOT COURSEWARE_WEB)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 30
      PROPERTIES ENVIRONMENT "COURSEWARE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# A program of the package, from main.cpp beside it. It carries the C++ runtime inside: loading
# the shared one and resolving its symbols took a third of a whole headless run. Sanitizer
# builds keep the shared runtime, which the sanitizers hook into.
function(courseware_program name)
  if(COURSEWARE_WEB)
    courseware_web_program(${name} ${ARGN})
    return()
  endif()
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  if(NOT COURSEWARE_SANITIZE)
    # Only the parts of the runtime the program uses: fewer symbols to bind and fewer pages to
    # relocate at every start.
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
  courseware_harden(${name})
  # The black-box programs it starts run on its screen and service layer.
  set(exported ${PROJECT_SOURCE_DIR}/cmake/exported_services.list)
  target_link_options(${name} PRIVATE -Wl,--dynamic-list=${exported})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${exported})
endfunction()

# A program of the browser build: its main.cpp, whose entry (NAME::run_program) the browser's one
# module calls by the program's name (web/courseware_main.cpp, which links every program in).
function(courseware_web_program name)
  add_library(${name} OBJECT main.cpp)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# How every module of the browser build is linked (the programs and bench/web_trivial's page):
# the whole program optimised for size across its files (-flto with -Oz; the files are compiled
# with -flto too), emscripten's smaller allocator, and waits returning to the page (asyncify).
set(COURSEWARE_WEB_LINK_OPTIONS
  -fexceptions -flto -Oz -sMALLOC=emmalloc
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE=1 -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=callMain
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)

# A layer of the platform: a folder library (as courseware_folder) whose files may include the
# project's headers only from its own folder and the folders of the project libraries named in
# DEPS. The check runs before the layer compiles, so that an include of a layer above, or of one
# not named, fails the build: the arrows between the layers are the DEPS lines, and only those.
function(courseware_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  courseware_folder(${name} DEPS ${ARG_DEPS} EXCLUDE ${ARG_EXCLUDE})
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(allowed ${own})
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      continue()
    endif()
    get_target_property(imported ${dep} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(dep_dir ${dep} SOURCE_DIR)
    file(RELATIVE_PATH dep_folder ${PROJECT_SOURCE_DIR} ${dep_dir})
    list(APPEND allowed ${dep_folder})
  endforeach()
  list(JOIN allowed "|" allowed_text)
  file(GLOB checked CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.stamp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/check_layer_includes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -DROOT=${PROJECT_SOURCE_DIR}
            -DALLOWED=${allowed_text} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${checked} ${script}
    COMMENT "Checking the includes of ${own}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()
