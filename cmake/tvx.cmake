# Build helpers shared by every folder.

option(TVX_PCH "Compile with the shared precompiled headers (cmake/pch_*.h)" ON)
# A unity build compiles the sources of a target in batches, each one translation unit, so the
# headers they share are read once a batch. Names local to a source file (an unnamed namespace,
# static functions) therefore have to differ between the sources of one library and of one test.
option(TVX_UNITY_BUILD "Compile each library and its test fakes in batches of sources (CMake unity builds)" ON)
# The test executables are unity builds too: their sources share the large headers of the fixtures
# and the windows, which a batch then reads once (a test executable compiles in about a third of
# the time). Off, each test source compiles on its own.
option(TVX_UNITY_BUILD_TESTS "With TVX_UNITY_BUILD, compile the test executables as unity builds too" ON)
# One batch a target: the inline code of the headers a target's sources share (the fixtures, the
# test helpers, the templates they instantiate) is compiled and sanitized once for the target
# instead of once a batch of eight, which took about a third of a test executable's compile time.
# A change of one source then compiles its whole target again: while working on one library,
# -DTVX_UNITY_BATCH_SIZE=8 makes its rebuilds smaller.
set(TVX_UNITY_BATCH_SIZE 0 CACHE STRING "Sources in one unity batch (0: the whole target)")
set(TVX_UNITY_SKIP_LIST ${CMAKE_CURRENT_LIST_DIR}/unity_skip.txt)

# tvx_include_root(<target> <PUBLIC|INTERFACE>)
#
# Gives <target> an include root of its own in the build tree, holding one link: the calling
# folder's path below src/ pointing at the folder. Headers are therefore still included as
# "core/base/money.h", "core/textconv/textconv.h", but a library sees only its own folder and the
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

# tvx_check_leaf_folder()
#
# A library's folder is a leaf: no folder above it (below src/) and none below it holds a library,
# so that an include root, which shows the whole folder, never shows another library's headers.
function(tvx_check_leaf_folder)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(dir ${dir} DIRECTORY)
  while(NOT dir STREQUAL "${PROJECT_SOURCE_DIR}/src" AND NOT dir STREQUAL "${PROJECT_SOURCE_DIR}")
    if(EXISTS ${dir}/CMakeLists.txt)
      message(FATAL_ERROR "The library folder ${CMAKE_CURRENT_SOURCE_DIR} lies inside the library folder ${dir}: "
                          "move the outer library's files into a leaf folder of their own.")
    endif()
    get_filename_component(dir ${dir} DIRECTORY)
  endwhile()
  file(GLOB_RECURSE nested ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  if(nested)
    list(GET nested 0 first)
    message(FATAL_ERROR "The library folder ${CMAKE_CURRENT_SOURCE_DIR} holds another library (${first}): "
                        "move its own files into a leaf folder of their own.")
  endif()
endfunction()

# The bands below src/, lowest first: a library depends on libraries of its own band or of the
# bands below it only.
#   core/<library>                               no Qt: the basics up to the data, the queries, the
#                                                documents' rules and the markup generators
#   ui/<library>[/<part>]                        Qt, no business window: the kit, the lists, printing
#   features/<feature>/rules[/<part>]            a feature's rules, no Qt
#   features/<feature>/windows[/<part>]          a feature's windows, with Qt
#   app/<library>                                the program
set(TVX_BANDS core ui features app)

# tvx_feature(<feature> [USES <feature>...] [TEST_USES <feature>...])
#
# Declares the other features whose libraries the libraries of src/features/<feature> use (USES),
# and those that only their tests and test fakes use besides (TEST_USES), exactly those:
# tvx_check_layers refuses a feature declared that nothing of the feature uses so, one of USES
# that only the tests use and one of TEST_USES that the libraries use. It is the one call of
# src/features/<feature>/feature.cmake, which tvx_check_band reads for the feature's first library.
function(tvx_feature feature)
  cmake_parse_arguments(ARG "" "" "USES;TEST_USES" ${ARGN})
  set_property(GLOBAL PROPERTY TVX_FEATURE_DECLARED_${feature} ON)
  set_property(GLOBAL PROPERTY TVX_FEATURE_USES_${feature} ${ARG_USES})
  set_property(GLOBAL PROPERTY TVX_FEATURE_TEST_USES_${feature} ${ARG_TEST_USES})
endfunction()

# tvx_check_band(<folder> [QT <modules>...] [DEPS <libraries>...] [TEST_DEPS <libraries>...])
#
# The library of src/<folder> lies in a band (TVX_BANDS) and depends on no library of a band
# above its own: what only the program can do for a feature goes through the kit's services and
# the ports, and its tests may still use the program's fixture (TEST_DEPS). A library of core/ or
# of a feature's rules/ asks for no Qt: no Qt module, no library of ui/, of a feature's windows/ or
# of app/, and nor do its tests (TEST_QT, TEST_DEPS): a test that needs a window goes with the
# window. A feature's library uses only the features its feature.cmake declares (USES), its tests
# those and the features it declares for its tests (TEST_USES).
function(tvx_check_band folder)
  cmake_parse_arguments(ARG "" "" "QT;TEST_QT;DEPS;TEST_DEPS" ${ARGN})
  set(feature)
  set(without_qt OFF)
  if(folder MATCHES "^core/[^/]+$")
    set(band core)
    set(without_qt ON)
  elseif(folder MATCHES "^ui/[^/]+(/[^/]+)?$")
    set(band ui)
  elseif(folder MATCHES "^app/[^/]+$")
    set(band app)
  elseif(folder MATCHES "^features/([a-z0-9]+)/(rules|windows)(/[^/]+)?$")
    set(band features)
    set(feature ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 STREQUAL "rules")
      set(without_qt ON)
    endif()
  else()
    message(FATAL_ERROR "The library of src/${folder} lies in no band: a library folder is core/<library>, "
                        "ui/<library>[/<part>], features/<feature>/rules[/<part>], "
                        "features/<feature>/windows[/<part>] or app/<library>.")
  endif()
  list(FIND TVX_BANDS ${band} rank)
  if(without_qt AND ARG_QT)
    message(FATAL_ERROR "The library of src/${folder} asks for Qt (QT ${ARG_QT}): a library of core/ or of a "
                        "feature's rules/ is without Qt; what needs Qt goes into ui/ or the feature's windows/.")
  endif()
  if(without_qt AND ARG_TEST_QT)
    message(FATAL_ERROR "The tests of the library of src/${folder} ask for Qt (TEST_QT ${ARG_TEST_QT}): the tests "
                        "of a library of core/ or of a feature's rules/ are without Qt; a test that needs Qt goes "
                        "into ui/ or the feature's windows/.")
  endif()
  foreach(dep IN LISTS ARG_TEST_DEPS)
    if(without_qt AND dep MATCHES "^(Qt6?::|tvx_ui_|tvx_app_|tvx_features_[a-z0-9]+_windows)")
      message(FATAL_ERROR "The tests of the library of src/${folder} depend on ${dep}, which asks for Qt: the tests "
                          "of a library of core/ or of a feature's rules/ are without Qt; a test that needs a window "
                          "goes into ui/ or the feature's windows/.")
    endif()
  endforeach()
  foreach(dep IN LISTS ARG_DEPS)
    if(without_qt AND dep MATCHES "^(Qt6?::|tvx_ui_|tvx_app_|tvx_features_[a-z0-9]+_windows)")
      message(FATAL_ERROR "The library of src/${folder} depends on ${dep}, which asks for Qt: a library of core/ or "
                          "of a feature's rules/ is without Qt.")
    endif()
    if(dep MATCHES "^tvx_(core|ui|features|app)_")
      list(FIND TVX_BANDS ${CMAKE_MATCH_1} dep_rank)
      if(dep_rank GREATER rank)
        if(CMAKE_MATCH_1 STREQUAL "app")
          message(FATAL_ERROR "The library of src/${folder} depends on ${dep}, a library of the program: a library "
                              "below app/ reaches the program through the kit's services and ports only.")
        endif()
        message(FATAL_ERROR "The library of src/${folder} depends on ${dep}, a library of ${CMAKE_MATCH_1}/, which lies "
                            "above ${band}/.")
      endif()
    endif()
  endforeach()
  if(NOT feature)
    return()
  endif()
  set(declaration ${PROJECT_SOURCE_DIR}/src/features/${feature}/feature.cmake)
  get_property(declared GLOBAL PROPERTY TVX_FEATURE_DECLARED_${feature})
  if(NOT declared AND EXISTS ${declaration})
    include(${declaration})
    get_property(declared GLOBAL PROPERTY TVX_FEATURE_DECLARED_${feature})
  endif()
  if(NOT declared)
    message(FATAL_ERROR "The feature of src/${folder} is not declared: src/features/${feature}/feature.cmake calls "
                        "tvx_feature(${feature} USES <the features it uses>...).")
  endif()
  get_property(uses GLOBAL PROPERTY TVX_FEATURE_USES_${feature})
  get_property(test_uses GLOBAL PROPERTY TVX_FEATURE_TEST_USES_${feature})
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^tvx_features_([a-z0-9]+)_" AND NOT CMAKE_MATCH_1 STREQUAL feature
       AND NOT CMAKE_MATCH_1 IN_LIST uses)
      message(FATAL_ERROR "The library of src/${folder} uses ${dep} of the feature ${CMAKE_MATCH_1}, which "
                          "src/features/${feature}/feature.cmake does not declare (tvx_feature(${feature} USES ...)).")
    endif()
  endforeach()
  foreach(dep IN LISTS ARG_TEST_DEPS)
    if(dep MATCHES "^tvx_features_([a-z0-9]+)_" AND NOT CMAKE_MATCH_1 STREQUAL feature
       AND NOT CMAKE_MATCH_1 IN_LIST uses AND NOT CMAKE_MATCH_1 IN_LIST test_uses)
      message(FATAL_ERROR "The tests of the library of src/${folder} use ${dep} of the feature ${CMAKE_MATCH_1}, "
                          "which src/features/${feature}/feature.cmake does not declare "
                          "(tvx_feature(${feature} USES ...) or, for its tests only, TEST_USES ...).")
    endif()
  endforeach()
endfunction()

# tvx_unity(<target> <sources>...)
#
# Makes <target> a unity build when TVX_UNITY_BUILD is on (for a test executable, when
# TVX_UNITY_BUILD_TESTS is on as well). The sources listed in
# cmake/unity_skip.txt (paths below the source tree) are compiled on their own: their file-local
# names clash with another source's of the same target.
function(tvx_unity target)
  get_target_property(type ${target} TYPE)
  if(NOT TVX_UNITY_BUILD OR (type STREQUAL "EXECUTABLE" AND NOT TVX_UNITY_BUILD_TESTS))
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TVX_UNITY_BATCH_SIZE})
  set(skipped)
  if(EXISTS ${TVX_UNITY_SKIP_LIST})
    file(STRINGS ${TVX_UNITY_SKIP_LIST} skipped REGEX "^[^#]")
  endif()
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    if(path IN_LIST skipped)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# tvx_automoc(<target>)
#
# Runs Qt's moc over the target's sources (AUTOMOC) without their include path. Given one, moc reads
# every header a header includes, the Qt Widgets headers among them, which made each run about forty
# times slower than reading the header alone. What it writes is the same but for the includes of the
# Qt types it would have found declared there; a header whose generated code needs such a type
# complete includes it itself (the build fails otherwise).
function(tvx_automoc target)
  set(wrapper ${PROJECT_BINARY_DIR}/moc/moc_without_includes)
  get_property(written GLOBAL PROPERTY TVX_MOC_WRAPPER_WRITTEN)
  if(NOT written)
    find_package(Qt6 REQUIRED COMPONENTS Core)
    get_target_property(moc Qt6::moc IMPORTED_LOCATION)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_without_includes.in ${wrapper} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY TVX_MOC_WRAPPER_WRITTEN ON)
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOMOC_EXECUTABLE ${wrapper})
endfunction()

# tvx_links_widgets(<variable> <targets>...)
#
# Sets <variable> to ON when one of the targets links Qt Widgets, directly or through the targets
# it links, else OFF.
function(tvx_links_widgets variable)
  set(pending ${ARGN})
  set(seen)
  set(found OFF)
  while(pending AND NOT found)
    list(POP_FRONT pending target)
    if(target STREQUAL "Qt6::Widgets")
      set(found ON)
    elseif(TARGET ${target} AND NOT target IN_LIST seen)
      list(APPEND seen ${target})
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(FILTER links EXCLUDE REGEX "^\\$<")
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# tvx_use_test_pch(<target> <links>...)
#
# In a tree that builds the tests, makes an executable of its own (a benchmark, a fuzz target)
# reuse the tests' precompiled header: with the Qt headers when <links> link Qt Widgets. The header
# holds GoogleTest's, compiled with its options (-DGTEST_HAS_PTHREAD=1): GCC uses it only when they
# agree, so the executable takes them too.
function(tvx_use_test_pch target)
  if(NOT TARGET tvx_pch_core_test)
    return()
  endif()
  set(flavour core)
  tvx_links_widgets(widgets ${ARGN})
  if(widgets AND TARGET tvx_pch_qt_test)
    set(flavour qt)
  endif()
  tvx_use_pch(${target} ${flavour} executable)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_DEFINITIONS>)
endfunction()

# tvx_use_pch(<target> <core|qt> <library|window|executable>)
#
# Reuses one of the shared precompiled headers: the standard library (and GoogleTest for test
# executables), or the same with the Qt Widgets headers. A library and an executable are compiled
# with different code-model flags (-fPIC, -fPIE), so each kind has its own; a window library (a
# Qt library compiled with TVX_WINDOW_CODE_OPTIONS) has one compiled with those options.
function(tvx_use_pch target flavour kind)
  if(kind STREQUAL "executable")
    # Qt asks its users for -fPIC, which a test of a core library gets when it links a window
    # library: every test is compiled with it, so that one header serves both.
    target_compile_options(${target} PRIVATE -fPIC ${TVX_TEST_CODE_OPTIONS})
  elseif(kind STREQUAL "window")
    target_compile_options(${target} PRIVATE ${TVX_WINDOW_CODE_OPTIONS})
  endif()
  if(NOT TVX_PCH)
    return()
  endif()
  if(kind STREQUAL "executable")
    target_precompile_headers(${target} REUSE_FROM tvx_pch_${flavour}_test)
  elseif(kind STREQUAL "window" AND TVX_WINDOW_CODE_OPTIONS)
    target_precompile_headers(${target} REUSE_FROM tvx_pch_qt_window)
  else()
    target_precompile_headers(${target} REUSE_FROM tvx_pch_${flavour})
  endif()
endfunction()

if(TVX_PCH AND NOT TARGET tvx_pch_core)
  set(pch_dir ${CMAKE_CURRENT_LIST_DIR})
  file(WRITE ${PROJECT_BINARY_DIR}/pch/pch_library.cpp "// Compiles the shared precompiled header.\n")
  file(WRITE ${PROJECT_BINARY_DIR}/pch/pch_executable.cpp "// Compiles the shared precompiled header.\nint main() { return 0; }\n")
  add_library(tvx_pch_core STATIC ${PROJECT_BINARY_DIR}/pch/pch_library.cpp)
  target_precompile_headers(tvx_pch_core PRIVATE ${pch_dir}/pch_core.h)
  if(TVX_BUILD_TESTS)
    add_executable(tvx_pch_core_test ${PROJECT_BINARY_DIR}/pch/pch_executable.cpp)
    target_precompile_headers(tvx_pch_core_test PRIVATE ${pch_dir}/pch_core.h ${pch_dir}/pch_test.h)
    target_link_libraries(tvx_pch_core_test PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(tvx_pch_core_test PRIVATE -fPIC ${TVX_TEST_CODE_OPTIONS})
  endif()
  find_package(Qt6 QUIET COMPONENTS Core Gui Widgets)
  if(Qt6Widgets_FOUND)
    add_library(tvx_pch_qt STATIC ${PROJECT_BINARY_DIR}/pch/pch_library.cpp)
    target_precompile_headers(tvx_pch_qt PRIVATE ${pch_dir}/pch_core.h ${pch_dir}/pch_qt.h)
    target_link_libraries(tvx_pch_qt PRIVATE Qt6::Widgets)
    if(TVX_WINDOW_CODE_OPTIONS)
      add_library(tvx_pch_qt_window STATIC ${PROJECT_BINARY_DIR}/pch/pch_library.cpp)
      target_precompile_headers(tvx_pch_qt_window PRIVATE ${pch_dir}/pch_core.h ${pch_dir}/pch_qt.h)
      target_link_libraries(tvx_pch_qt_window PRIVATE Qt6::Widgets)
      target_compile_options(tvx_pch_qt_window PRIVATE ${TVX_WINDOW_CODE_OPTIONS})
    endif()
    if(TVX_BUILD_TESTS)
      add_executable(tvx_pch_qt_test ${PROJECT_BINARY_DIR}/pch/pch_executable.cpp)
      target_precompile_headers(tvx_pch_qt_test PRIVATE ${pch_dir}/pch_core.h ${pch_dir}/pch_qt.h ${pch_dir}/pch_test.h)
      target_link_libraries(tvx_pch_qt_test PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
      target_compile_options(tvx_pch_qt_test PRIVATE -fPIC ${TVX_TEST_CODE_OPTIONS})
    endif()
  endif()
endif()

# tvx_library(<name> [HOT_CODE] [QT <modules>...] [TEST_QT <modules>...] [DEPS <targets>...]
#             [PRIVATE_DEPS <targets>...] [TEST_DEPS <targets>...] [TESTING_DEPS <targets>...])
#
# Makes library <name> from every *.cpp of the calling folder except *_test.cpp. The name is the
# folder's path below src/ with "_" for "/" after "tvx_" (src/features/invoices/rules is
# tvx_features_invoices_rules), and the folder must be a leaf (tvx_check_leaf_folder)
# in a band (tvx_check_band).
#
# QT names the Qt 6 modules the library links (its sources then go through moc); TEST_QT those only
# its tests add (Test). HOT_CODE keeps a Qt Widgets library at the other libraries' optimisation
# in the sanitizer build (TVX_WINDOW_CODE_OPTIONS), for tests that run long loops over its code.
# DEPS are what its headers need, PRIVATE_DEPS what only its sources need.
#
# The test fakes of the folder's testing/ become the library <name>_testing (on <name>,
# TESTING_DEPS and GoogleTest), which the folder's tests and any test above link. When the folder
# has tests, the test executable <name>_test is made from its *_test.cpp and registered with CTest.
# TEST_SHARDS <n> registers it as n tests instead, <name>_test_0 .. <name>_test_<n-1>, each running
# its part of the tests (GoogleTest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), so that CTest runs
# the parts of a long test program beside each other and beside the rest. The names registered are
# in the global property TVX_TEST_NAMES_<name>.
#
# A test finds its fixture files (the folder's testdata/) through $TVX_TESTDATA_DIR, which CTest
# sets; TVX_TESTDATA_SUBDIR, the folder relative to the source tree, lets a test started by hand
# find them too (core/basics/testing/read_file.h). No absolute source path goes into a compile command,
# so the compiler cache serves clones in other folders. Under the sanitizers every test also checks
# for leaks; cmake/lsan.supp lists the system libraries' own.
function(tvx_library name)
  cmake_parse_arguments(ARG "HOT_CODE" "TEST_SHARDS" "QT;TEST_QT;DEPS;PRIVATE_DEPS;TEST_DEPS;TESTING_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" expected "tvx_${folder}")
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "The library of src/${folder} is named ${expected}, not ${name}.")
  endif()
  tvx_check_leaf_folder()
  tvx_check_band(${folder} QT ${ARG_QT} TEST_QT ${ARG_TEST_QT} DEPS ${ARG_DEPS} ${ARG_PRIVATE_DEPS}
                 TEST_DEPS ${ARG_TEST_DEPS} ${ARG_TESTING_DEPS})

  set(qt_links)
  set(flavour core)
  if(ARG_QT OR ARG_TEST_QT)
    find_package(Qt6 REQUIRED COMPONENTS Core Gui ${ARG_QT} ${ARG_TEST_QT})
    foreach(module IN LISTS ARG_QT)
      list(APPEND qt_links Qt6::${module})
    endforeach()
  endif()
  # The Qt header serves only libraries that see the Widgets headers.
  set(kind library)
  if("Widgets" IN_LIST ARG_QT)
    set(flavour qt)
    if(NOT ARG_HOT_CODE)
      set(kind window)
    endif()
  endif()
  set(test_qt_links)
  foreach(module IN LISTS ARG_TEST_QT)
    list(APPEND test_qt_links Qt6::${module})
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB testing CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    tvx_include_root(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${qt_links} PRIVATE ${ARG_PRIVATE_DEPS})
    if(qt_links)
      tvx_automoc(${name})
    endif()
    tvx_use_pch(${name} ${flavour} ${kind})
    tvx_unity(${name} ${sources})
  else()
    add_library(${name} INTERFACE)
    tvx_include_root(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${qt_links})
  endif()
  set_property(GLOBAL APPEND PROPERTY TVX_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY TVX_FOLDER_${name} src/${folder})
  set_property(GLOBAL PROPERTY TVX_DEPS_${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})

  if(TVX_BUILD_TESTS AND testing)
    add_library(${name}_testing STATIC ${testing})
    target_link_libraries(${name}_testing PUBLIC ${name} ${ARG_TESTING_DEPS} ${test_qt_links} GTest::gtest GTest::gmock)
    if(qt_links OR test_qt_links)
      tvx_automoc(${name}_testing)
    endif()
    tvx_use_pch(${name}_testing ${flavour} ${kind})
    tvx_unity(${name}_testing ${testing})
    set_property(GLOBAL PROPERTY TVX_TESTING_DEPS_${name} ${ARG_TESTING_DEPS})
  endif()

  if(TVX_BUILD_TESTS AND tests)
    add_executable(${name}_test ${tests})
    set(own_testing)
    if(TARGET ${name}_testing)
      set(own_testing ${name}_testing)
    endif()
    target_link_libraries(${name}_test PRIVATE ${name} ${own_testing} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS} ${test_qt_links}
                                               GTest::gtest GTest::gmock GTest::gtest_main)
    if(qt_links OR test_qt_links)
      tvx_automoc(${name}_test)
    endif()
    tvx_use_pch(${name}_test ${flavour} executable)
    tvx_unity(${name}_test ${tests})
    set_property(GLOBAL PROPERTY TVX_TEST_DEPS_${name} ${ARG_TEST_DEPS})
    file(RELATIVE_PATH subdir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${name}_test PRIVATE TVX_TESTDATA_SUBDIR="${subdir}/testdata")
    set(environment "QT_QPA_PLATFORM=offscreen;${TVX_TEST_ENVIRONMENT};TVX_TESTDATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    if(ARG_TEST_SHARDS AND ARG_TEST_SHARDS GREATER 1)
      set(names)
      math(EXPR last "${ARG_TEST_SHARDS} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${name}_test_${shard} COMMAND ${name}_test)
        set_tests_properties(${name}_test_${shard} PROPERTIES
          ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
        list(APPEND names ${name}_test_${shard})
      endforeach()
    else()
      add_test(NAME ${name}_test COMMAND ${name}_test)
      set_tests_properties(${name}_test PROPERTIES ENVIRONMENT "${environment}")
      set(names ${name}_test)
    endif()
    set_property(GLOBAL PROPERTY TVX_TEST_NAMES_${name} ${names})
  endif()
endfunction()

# tvx_test_cost(<name> <cost>)
#
# Gives the tests of library <name> (those tvx_library registered) the cost by which CTest orders a
# first run, which has no times measured yet (a fresh clone's): a long test starts early, beside
# the others, instead of running alone at the end on a machine of few cores.
function(tvx_test_cost name cost)
  get_property(names GLOBAL PROPERTY TVX_TEST_NAMES_${name})
  if(names)
    set_tests_properties(${names} PROPERTIES COST ${cost})
  endif()
endfunction()

# tvx_check_test_fakes(<manifest>)
#
# Refuses the configuration when a library's test fakes (testing/) include a header of a library
# they do not declare (TESTING_DEPS, or their own library's declarations), or a test or test fake
# includes a header of test fakes it does not declare. The fakes' library is linked before the
# libraries its users add, so a linker that reads static libraries in order (the GNU linker) finds
# an undeclared one's symbols only by chance; lld forgives it. cmake/include_check.py --testing
# does the check over the manifest of tvx_write_library_manifest.
function(tvx_check_test_fakes manifest)
  execute_process(
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/include_check.py --root ${PROJECT_SOURCE_DIR} --manifest ${manifest} --testing
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "A test or test fakes' library uses a library it does not declare (the test fakes' "
                        "TESTING_DEPS, the tests' TEST_DEPS):\n${report}")
  endif()
endfunction()

# tvx_check_layers(<manifest>)
#
# Refuses the configuration when the sources break a band's rule that the libraries' declarations
# do not show: a source of a feature's windows/ that needs no Qt (it includes no Qt header, no
# header of ui/ and no header of a feature's windows/ but its own; a .cpp is judged with its own
# header, module and registration files aside), a test or test fake of a library of core/ or of a
# feature's rules/ that includes a header of ui/, of a feature's windows/ or of app/, and a feature
# that reaches another through the dependencies of its libraries (and of their tests and test fakes;
# the program's libraries, a test's fixture, are not followed) or by an include without declaring it
# in its feature.cmake, and a feature.cmake that declares a feature nothing of its feature reaches
# so: a feature declares exactly the features it uses. The table of the features' uses in the
# tree's ARCHITECTURE.md ("| feature | uses |") is what the feature.cmake files declare, so that
# the description cannot drift from them. cmake/include_check.py --layers does the check over the
# manifest of tvx_write_library_manifest.
function(tvx_check_layers manifest)
  execute_process(
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/include_check.py --root ${PROJECT_SOURCE_DIR}
            --manifest ${manifest} --layers --architecture ${PROJECT_SOURCE_DIR}/ARCHITECTURE.md
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "A source breaks the rules of its band, a feature uses a feature its feature.cmake does "
                        "not declare or declares one it does not use, or ARCHITECTURE.md gives the features' uses "
                        "otherwise:\n${report}")
  endif()
endfunction()

# tvx_check_module_order(<manifest> <table>)
#
# Refuses the configuration when the program's table of feature modules (kModules of <table>)
# installs a module before one whose library its own library uses, directly or through the
# libraries' declared dependencies: a module may ask for what those below it provide as it
# installs. cmake/module_order_check.py does the check over the manifest of
# tvx_write_library_manifest.
function(tvx_check_module_order manifest table)
  execute_process(
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/module_order_check.py --root ${PROJECT_SOURCE_DIR}
            --manifest ${manifest} --table ${table}
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "The program's table of feature modules is out of the order of their libraries:\n${report}")
  endif()
  # A change of the table configures again.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
endfunction()

# The sanitizer runtime's options of every test and fuzz seed run (scripts/fuzz sets the same).
# Leak checking stays on. The runtime's interceptor of __tls_get_addr records each thread's
# dynamic TLS blocks for the leak checker to scan, and guesses a block's bounds from a header that
# only old C libraries put before it whenever the block starts 16 bytes into a page; this C
# library has no such header, so the guess reads the heap's bytes as bounds and the leak checker
# crashes scanning them at exit ("Tracer caught signal 11"). Where a block lands depends on the
# heap's layout before it, down to the length of the environment's strings (HOME of 9 characters
# or more did it for the renderer's tests). Without the interceptor those blocks are not scanned.
set(TVX_ASAN_OPTIONS "detect_leaks=1:intercept_tls_get_addr=0")
# The environment of every test but its platform and fixture folder.
set(TVX_TEST_ENVIRONMENT
    "ASAN_OPTIONS=${TVX_ASAN_OPTIONS};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp;TVX_BUILD_DIR=${PROJECT_BINARY_DIR}")

# tvx_display_test(<name> <filter>)
#
# Runs the tests of library <name> that the GoogleTest filter names once more on a real X server
# (the xcb platform on $DISPLAY, which scripts/test starts when there is none), as test
# <name>_display_test, never beside another such test. Without an X display it is skipped and
# says why.
function(tvx_display_test name filter)
  if(NOT TVX_BUILD_TESTS)
    return()
  endif()
  add_test(NAME ${name}_display_test
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/on_display.sh $<TARGET_FILE:${name}_test> --gtest_filter=${filter})
  set_tests_properties(${name}_display_test PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${TVX_TEST_ENVIRONMENT};TVX_TESTDATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}/testdata"
    SKIP_RETURN_CODE 77
    # One at a time: programs on one display take the active window from each other.
    RESOURCE_LOCK tvx_x_display)
endfunction()

# tvx_write_library_manifest(<file>)
#
# Writes every library made so far, one a line: name, folder, the libraries it declares, the
# libraries its tests add, "testing" when it has test fakes (<name>_testing), the libraries its
# test fakes add, and for a feature's library the features its feature.cmake declares for its
# libraries and for its tests only (lists joined by ","), separated by "|". The include check
# (cmake/include_check.py) reads it.
function(tvx_write_library_manifest file)
  get_property(libraries GLOBAL PROPERTY TVX_LIBRARIES)
  set(text "")
  foreach(lib IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY TVX_FOLDER_${lib})
    get_property(deps GLOBAL PROPERTY TVX_DEPS_${lib})
    get_property(test_deps GLOBAL PROPERTY TVX_TEST_DEPS_${lib})
    get_property(testing_deps GLOBAL PROPERTY TVX_TESTING_DEPS_${lib})
    list(FILTER deps INCLUDE REGEX "^tvx_")
    set(testing)
    if(TARGET ${lib}_testing)
      set(testing testing)
    endif()
    list(FILTER test_deps INCLUDE REGEX "^tvx_")
    list(FILTER testing_deps INCLUDE REGEX "^tvx_")
    list(JOIN deps "," deps)
    list(JOIN test_deps "," test_deps)
    list(JOIN testing_deps "," testing_deps)
    set(uses)
    set(test_uses)
    if(folder MATCHES "^src/features/([a-z0-9]+)/")
      get_property(uses GLOBAL PROPERTY TVX_FEATURE_USES_${CMAKE_MATCH_1})
      get_property(test_uses GLOBAL PROPERTY TVX_FEATURE_TEST_USES_${CMAKE_MATCH_1})
    endif()
    list(JOIN uses "," uses)
    list(JOIN test_uses "," test_uses)
    string(APPEND text "${lib}|${folder}|${deps}|${test_deps}|${testing}|${testing_deps}|${uses}|${test_uses}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
