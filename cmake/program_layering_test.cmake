# The test of the program's layering (tvx_check_below_program): the fixture tree in
# cmake/testdata/program_layering configures as it stands, and its configuration fails, naming
# both libraries, when its document library depends on the program's library.
#
# cmake -DFIXTURE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -DMAKE_PROGRAM=<path>
#       -DCXX=<compiler> -DTVX_CMAKE=<cmake/tvx.cmake> -P program_layering_test.cmake

# Configures the fixture in WORK/<name>; sets <result> to the exit code and <output> to what it
# printed.
function(configure_fixture name reach result output)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${tree} -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
            -DCMAKE_CXX_COMPILER=${CXX} -DTVX_CMAKE=${TVX_CMAKE} -DREACH_PROGRAM=${reach}
    RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${result} ${configured} PARENT_SCOPE)
  set(${output} "${log}" PARENT_SCOPE)
endfunction()

configure_fixture(below OFF result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "A document library below the program does not configure:\n${output}")
endif()

configure_fixture(reaching_program ON result output)
if(result EQUAL 0)
  message(FATAL_ERROR "A document library that depends on the program's library configures:\n${output}")
endif()
if(NOT output MATCHES "src/docs/feature" OR NOT output MATCHES "tvx_app_program")
  message(FATAL_ERROR "The configuration failed, but not on the dependency on the program:\n${output}")
endif()
message(STATUS "A document library that depends on the program's library is refused.")
