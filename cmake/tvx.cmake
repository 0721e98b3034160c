# Build helpers shared by every folder.

# tvx_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Makes library <name> from every *.cpp of the calling folder except *_test.cpp, and, when the
# folder has tests, the test executable <name>_test from its *_test.cpp (and any *.cpp under
# testing/), registered with CTest. The folder's parent directory (src/) is the include root,
# so headers are included as "base/money.h", "platform/textconv/textconv.h".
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
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(TVX_BUILD_TESTS AND tests)
    add_executable(${name}_test ${tests} ${testing})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_test PRIVATE
      TVX_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata"
      TVX_SHARED_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata")
    add_test(NAME ${name}_test COMMAND ${name}_test)
    set_tests_properties(${name}_test PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;TVX_BUILD_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()
