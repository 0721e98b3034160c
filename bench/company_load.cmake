# Opening the generated company from its storage file as the start-up does, beside reading its
# bytes, emptying the full store and a whole save; and the tool that writes that company into a
# data folder for the program (not a benchmark, so scripts/bench does not run it).
tvx_bench(company_load company_load_bench.cpp DEPS tvx_bench_support)
add_executable(tvx_write_company write_company.cpp)
target_link_libraries(tvx_write_company PRIVATE tvx_bench_support)
