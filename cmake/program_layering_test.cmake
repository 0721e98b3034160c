# The test of the program's layering (tvx_check_band): the fixture tree in
# cmake/testdata/program_layering configures as it stands, and its configuration fails, naming
# both libraries, when its feature library depends on the program's library.
#
# cmake -DFIXTURE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -DMAKE_PROGRAM=<path>
#       -DCXX=<compiler> -DTVX_CMAKE=<cmake/tvx.cmake> -P program_layering_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/configure_fixture.cmake)

configure_fixture(below -DREACH_PROGRAM=OFF result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "A feature library below the program does not configure:\n${output}")
endif()

configure_fixture(reaching_program -DREACH_PROGRAM=ON result output)
if(result EQUAL 0)
  message(FATAL_ERROR "A feature library that depends on the program's library configures:\n${output}")
endif()
if(NOT output MATCHES "src/features/feature" OR NOT output MATCHES "tvx_app_program")
  message(FATAL_ERROR "The configuration failed, but not on the dependency on the program:\n${output}")
endif()
message(STATUS "A feature library that depends on the program's library is refused.")
