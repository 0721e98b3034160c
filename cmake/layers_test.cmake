# The test of the sources' refusals (tvx_check_layers): the fixture tree in cmake/testdata/layers
# configures as it stands (a feature declares one it reaches only through another, gamma, and one
# its tests reach only by an include, delta, for its tests), and a copy of it with one fault planted fails to
# configure, naming the file or feature and the reason, when a new source of windows/ needs no Qt,
# when the tests or test fakes of a core library or of a feature's rules include a header with Qt,
# when a feature reaches another it does not declare, through its libraries' dependencies or by an
# include, when a feature declares another that nothing of it uses, for its libraries or for its
# tests, when it declares for its libraries one that only its tests use or for its tests only one
# that its libraries use, and when ARCHITECTURE.md's table of the features' uses (and of their
# tests') is not what their feature.cmake files declare.
#
# cmake -DFIXTURE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -DMAKE_PROGRAM=<path>
#       -DCXX=<compiler> -DTVX_CMAKE=<cmake/tvx.cmake> -P layers_test.cmake

cmake_policy(VERSION 3.25) # a fault that plants no file has an empty field
include(${CMAKE_CURRENT_LIST_DIR}/configure_fixture.cmake)
set(pristine ${FIXTURE})

configure_fixture(none -DCASE=none result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fixture's sources, each keeping to its band and feature, do not configure:\n${output}")
endif()

# Each fault: its case, the files planted ("path=text", "\n" for a line break, "^" for a "|", "%"
# between files) and what the refusal names; the sources that pass must not be named.
set(faults
    "windows_qt_free|src/features/alpha/windows/planted_rules.h=#pragma once\\n#include \"core/low/low.h\"\\n%src/features/alpha/windows/planted_rules.cpp=#include \"features/alpha/windows/planted_rules.h\"\\n|src/features/alpha/windows/planted_rules.cpp: needs no Qt"
    "core_test_ui|src/core/low/low_test.cpp=#include \"ui/kit/kit.h\"\\n|src/core/low/low_test.cpp:1: includes ui/kit/kit.h, which asks for Qt"
    "rules_test_windows|src/features/alpha/rules/testing/alpha_fake.h=#pragma once\\n#include \"features/alpha/windows/alpha_window.h\"\\n|src/features/alpha/rules/testing/alpha_fake.h:2: includes features/alpha/windows/alpha_window.h, which asks for Qt"
    "undeclared_closure||src/features/gamma: reaches the feature alpha through tvx_features_gamma_windows -> tvx_features_beta_windows -> tvx_features_alpha_windows"
    "undeclared_include|src/features/beta/windows/beta_road_test.cpp=#include \"features/gamma/windows/gamma_window.h\"\\n|src/features/beta/windows/beta_road_test.cpp:1: includes features/gamma/windows/gamma_window.h of the feature gamma, which src/features/beta/feature.cmake does not declare"
    "unused_declaration|src/features/delta/feature.cmake=tvx_feature(delta USES alpha beta)\\n|src/features/delta/feature.cmake: declares the feature beta, which nothing of the feature delta uses"
    "unused_test_declaration|src/features/delta/feature.cmake=tvx_feature(delta TEST_USES alpha beta)\\n|src/features/delta/feature.cmake: declares the feature beta for its tests, which nothing of the feature delta uses"
    "uses_for_tests|src/features/delta/feature.cmake=tvx_feature(delta USES alpha)\\n|src/features/delta/feature.cmake: declares the feature alpha as used by its libraries, but only the tests of the feature delta use it"
    "test_uses_for_library|src/features/beta/feature.cmake=tvx_feature(beta TEST_USES alpha)\\n|The library of src/features/beta/windows uses tvx_features_alpha_windows of the feature alpha, which src/features/beta/feature.cmake does not declare"
    "uses_table|ARCHITECTURE.md=^ feature ^ uses ^ its tests also use ^\\n^ --- ^ --- ^ --- ^\\n^ `alpha` ^ no other feature ^ no other feature ^\\n^ `beta` ^ `alpha` ^ no other feature ^\\n^ `delta` ^ no other feature ^ `alpha` ^\\n^ `gamma` ^ `beta` ^ no other feature ^\\n|ARCHITECTURE.md:6: gives the feature gamma as using `beta`, but src/features/gamma/feature.cmake declares `alpha`, `beta`"
    "test_uses_table|ARCHITECTURE.md=^ feature ^ uses ^ its tests also use ^\\n^ --- ^ --- ^ --- ^\\n^ `alpha` ^ no other feature ^ no other feature ^\\n^ `beta` ^ `alpha` ^ no other feature ^\\n^ `delta` ^ no other feature ^ no other feature ^\\n^ `gamma` ^ `alpha`, `beta` ^ no other feature ^\\n|ARCHITECTURE.md:5: gives the tests of the feature delta as also using no other feature, but src/features/delta/feature.cmake declares `alpha` for them")
foreach(fault IN LISTS faults)
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 case)
  list(GET fault 1 planted)
  list(GET fault 2 reason)
  set(FIXTURE ${WORK}/${case}_tree)
  file(REMOVE_RECURSE ${FIXTURE})
  file(COPY ${pristine}/ DESTINATION ${FIXTURE})
  string(REPLACE "%" ";" planted "${planted}")
  foreach(file IN LISTS planted)
    string(FIND "${file}" "=" at)
    string(SUBSTRING "${file}" 0 ${at} path)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${file}" ${at} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    string(REPLACE "^" "|" text "${text}")
    file(WRITE ${FIXTURE}/${path} "${text}")
  endforeach()
  configure_fixture(${case} -DCASE=${case} result output)
  refused_output(${case} ${result} "${output}" flat)
  string(FIND "${flat}" "${reason}" at_reason)
  if(at_reason EQUAL -1)
    message(FATAL_ERROR "The configuration with the fault ${case} failed, but not naming \"${reason}\":\n${output}")
  endif()
  foreach(passing IN ITEMS alpha_module.cpp alpha_window.cpp alpha_window_test.cpp beta_windows.cpp delta_window_test.cpp)
    string(FIND "${flat}" "${passing}" at_passing)
    if(NOT at_passing EQUAL -1)
      message(FATAL_ERROR "The configuration with the fault ${case} refuses ${passing} as well:\n${output}")
    endif()
  endforeach()
  message(STATUS "The fault ${case} is refused.")
endforeach()
