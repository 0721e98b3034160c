# The test of the bands (tvx_check_band): the fixture tree in cmake/testdata/bands configures as it
# stands, and its configuration fails, naming the library and what it asks for, when a core library
# asks for Qt, when a feature's rules depend on a library with Qt, when the tests of a core library
# or of a feature's rules use a library with Qt and when a feature uses another feature it does
# not declare.
#
# cmake -DFIXTURE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -DMAKE_PROGRAM=<path>
#       -DCXX=<compiler> -DTVX_CMAKE=<cmake/tvx.cmake> -P bands_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/configure_fixture.cmake)

configure_fixture(none -DCASE=none result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fixture's libraries, each in its band, do not configure:\n${output}")
endif()

# Each fault with what the refusal names: the library's folder and what it asks for.
foreach(fault IN ITEMS "core_qt|src/core/low|asks for Qt"
                       "rules_qt|src/features/alpha/rules|tvx_ui_kit, which asks for Qt"
                       "core_test_ui|tests of the library of src/core/low|tvx_ui_kit, which asks for Qt"
                       "rules_test_windows|tests of the library of src/features/alpha/rules|tvx_features_alpha_windows, which asks for Qt"
                       "undeclared|src/features/alpha/windows|of the feature beta, which")
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 case)
  list(GET fault 1 folder)
  list(GET fault 2 reason)
  configure_fixture(${case} -DCASE=${case} result output)
  refused_output(${case} ${result} "${output}" flat)
  string(FIND "${flat}" "${folder}" at_folder)
  string(FIND "${flat}" "${reason}" at_reason)
  if(at_folder EQUAL -1 OR at_reason EQUAL -1)
    message(FATAL_ERROR "The configuration with the fault ${case} failed, but not naming ${folder} and "
                        "\"${reason}\":\n${output}")
  endif()
  message(STATUS "The fault ${case} is refused.")
endforeach()
