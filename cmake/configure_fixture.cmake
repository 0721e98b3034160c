# configure_fixture(<name> <option> <result> <output>), for the configure tests of cmake/testdata:
# configures the fixture tree FIXTURE in WORK/<name> with the generator, make program, compiler and
# cmake/tvx.cmake the test was given and the cache entry <option> ("-DNAME=VALUE"); sets <result>
# to the exit code and <output> to what it printed.
function(configure_fixture name option result output)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${tree} -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
            -DCMAKE_CXX_COMPILER=${CXX} -DTVX_CMAKE=${TVX_CMAKE} ${option}
    RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${result} ${configured} PARENT_SCOPE)
  set(${output} "${log}" PARENT_SCOPE)
endfunction()

# refused_output(<case> <result> <output> <flat>), after configure_fixture of a fixture with the
# fault <case>: fails the test when it configured, and sets <flat> to what it printed on one line
# with its runs of spaces squeezed, for finding what the refusal names.
function(refused_output case result output flat)
  if(result EQUAL 0)
    message(FATAL_ERROR "The fixture with the fault ${case} configures:\n${output}")
  endif()
  string(REPLACE "\n" " " text "${output}")
  string(REGEX REPLACE " +" " " text "${text}")
  set(${flat} "${text}" PARENT_SCOPE)
endfunction()
