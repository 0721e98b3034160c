# The generated company every benchmark over business data uses, made with the test company
# builder of the select executor.
add_library(tvx_bench_support STATIC company_generator.cpp plain_reading.cpp ${PROJECT_SOURCE_DIR}/src/queries/testing/company_builder.cpp)
target_include_directories(tvx_bench_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tvx_bench_support PUBLIC tvx_queries)
