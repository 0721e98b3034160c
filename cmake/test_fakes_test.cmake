# The test of the test fakes' declarations (tvx_check_test_fakes): the fixture tree in
# cmake/testdata/test_fakes configures as it stands, and its configuration fails, naming the test
# fakes' source and the fakes' library it does not declare, when the fakes of core/mid call those
# of core/low without declaring them.
#
# cmake -DFIXTURE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -DMAKE_PROGRAM=<path>
#       -DCXX=<compiler> -DTVX_CMAKE=<cmake/tvx.cmake> -P test_fakes_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/configure_fixture.cmake)

configure_fixture(none -DCASE=none result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fixture's test fakes, each declaring what it uses, do not configure:\n${output}")
endif()

configure_fixture(undeclared -DCASE=undeclared result output)
if(result EQUAL 0)
  message(FATAL_ERROR "The fixture whose test fakes use undeclared fakes configures:\n${output}")
endif()
string(REPLACE "\n" " " flat "${output}")
foreach(named IN ITEMS "src/core/mid/testing/mid_fake.cpp" "tvx_core_low_testing")
  string(FIND "${flat}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The configuration of the undeclared test fakes failed, but not naming ${named}:\n${output}")
  endif()
endforeach()
message(STATUS "The undeclared use of test fakes is refused.")
