# The test of the include roots (tvx_include_root): the fixture tree in cmake/testdata/layering
# builds as it stands, and fails to build, naming the header, when its lowest library includes a
# header of the library at the top.
#
# cmake -DFIXTURE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -DMAKE_PROGRAM=<path>
#       -DCXX=<compiler> -DTVX_CMAKE=<cmake/tvx.cmake> -P layering_test.cmake

# Configures and builds the fixture in WORK/<name>; sets <result> to the build's exit code and
# <output> to what it printed.
function(build_fixture name reachUp result output)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${tree} -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
            -DCMAKE_CXX_COMPILER=${CXX} -DTVX_CMAKE=${TVX_CMAKE} -DREACH_UP=${reachUp}
    RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The fixture ${name} does not configure:\n${log}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree} RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${result} ${built} PARENT_SCOPE)
  set(${output} "${log}" PARENT_SCOPE)
endfunction()

build_fixture(layered OFF result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Libraries that include only their dependencies' headers do not build:\n${output}")
endif()

build_fixture(reaching_up ON result output)
if(result EQUAL 0)
  message(FATAL_ERROR "A library that includes a header of a library above it builds:\n${output}")
endif()
if(NOT output MATCHES "reaching_up\\.cpp" OR NOT output MATCHES "top/top\\.h")
  message(FATAL_ERROR "The build failed, but not on the include that reaches up:\n${output}")
endif()
message(STATUS "The include that reaches up fails the build.")
