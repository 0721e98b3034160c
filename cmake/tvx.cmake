# Build helpers shared by every folder.

# tvx_include_root(<target> <PUBLIC|INTERFACE>)
#
# Gives <target> an include root of its own in the build tree, holding one link: the calling
# folder's path below src/ pointing at the folder. Headers are therefore still included as
# "base/money.h", "platform/textconv/textconv.h", but a library sees only its own folder and the
# roots of the libraries it links, so an include of a library it does not depend on (directly or
# through its dependencies) fails to compile.
function(tvx_include_root target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# tvx_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Makes library <name> from every *.cpp of the calling folder except *_test.cpp, and, when the
# folder has tests, the test executable <name>_test from its *_test.cpp (and any *.cpp under
# testing/), registered with CTest. The library's include root is its own (tvx_include_root);
# DEPS are what its headers need, PRIVATE_DEPS what only its sources need.
#
# A test finds its fixture files (the folder's testdata/) through $TVX_TESTDATA_DIR, which CTest
# sets; TVX_TESTDATA_SUBDIR, the folder relative to the source tree, lets a test started by hand
# find them too (basics/testing/read_file.h). No absolute source path goes into a compile command,
# so the compiler cache serves clones in other folders. Under the sanitizers every test also checks
# for leaks; cmake/lsan.supp lists the system libraries' own.
function(tvx_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB testing CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    tvx_include_root(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    tvx_include_root(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(TVX_BUILD_TESTS AND tests)
    add_executable(${name}_test ${tests} ${testing})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${name}_test PRIVATE TVX_TESTDATA_SUBDIR="${folder}/testdata")
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp;TVX_BUILD_DIR=${PROJECT_BINARY_DIR};TVX_TESTDATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
  endif()
endfunction()
