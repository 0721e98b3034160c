# The generated company every benchmark over business data uses, made with the test company
# builder of the select executor, and the lists' reference reading through working copies that
# some benchmarks measure beside the reading in place. A tree that builds the tests has both in the
# executor's test library already; a benchmark tree compiles them here.
if(TARGET tvx_core_queries_testing)
  add_library(tvx_bench_support STATIC company_generator.cpp plain_reading.cpp)
  target_link_libraries(tvx_bench_support PUBLIC tvx_core_queries_testing)
else()
  add_library(tvx_bench_support STATIC company_generator.cpp plain_reading.cpp
                                       ${PROJECT_SOURCE_DIR}/src/core/queries/testing/company_builder.cpp
                                       ${PROJECT_SOURCE_DIR}/src/core/queries/testing/copying_csv_rows.cpp
                                       ${PROJECT_SOURCE_DIR}/src/core/queries/testing/copying_readings.cpp
                                       ${PROJECT_SOURCE_DIR}/src/core/queries/testing/document_copies.cpp)
  target_link_libraries(tvx_bench_support PUBLIC tvx_core_queries)
endif()
target_include_directories(tvx_bench_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(tvx_bench_support PRIVATE ${TVX_TEST_CODE_OPTIONS})

# The ZIP writer of the store's tests, with which the benchmarks over zipped companies and backups
# write their archives: in the store's test library in a tree that builds the tests, compiled here
# in a benchmark tree.
if(TARGET tvx_core_storage_testing)
  add_library(tvx_bench_zip_writer INTERFACE)
  target_link_libraries(tvx_bench_zip_writer INTERFACE tvx_core_storage_testing)
else()
  find_package(ZLIB REQUIRED)
  add_library(tvx_bench_zip_writer STATIC ${PROJECT_SOURCE_DIR}/src/core/storage/testing/zipped_tail.cpp)
  target_link_libraries(tvx_bench_zip_writer PUBLIC tvx_core_storage ZLIB::ZLIB)
  target_compile_options(tvx_bench_zip_writer PRIVATE ${TVX_TEST_CODE_OPTIONS})
endif()
