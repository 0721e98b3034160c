# The generated company every benchmark over business data uses, made with the test company
# builder of the select executor. A tree that builds the tests has that builder in the executor's
# test library already; a benchmark tree compiles it here.
if(TARGET tvx_queries_testing)
  add_library(tvx_bench_support STATIC company_generator.cpp plain_reading.cpp)
  target_link_libraries(tvx_bench_support PUBLIC tvx_queries_testing)
else()
  add_library(tvx_bench_support STATIC company_generator.cpp plain_reading.cpp
                                       ${PROJECT_SOURCE_DIR}/src/queries/testing/company_builder.cpp)
  target_link_libraries(tvx_bench_support PUBLIC tvx_queries)
endif()
target_include_directories(tvx_bench_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(tvx_bench_support PRIVATE ${TVX_TEST_CODE_OPTIONS})
