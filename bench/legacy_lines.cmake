# An old "invoices.dat" with far more document lines than the readers' bound, and the most within
# it: the time and the peak memory of each.
if(TARGET tvx_exchange_legacy_testing)
  tvx_bench(legacy_lines legacy_lines_bench.cpp DEPS tvx_exchange_legacy tvx_exchange_legacy_testing)
else()
  tvx_bench(legacy_lines legacy_lines_bench.cpp ${PROJECT_SOURCE_DIR}/src/exchange/legacy/testing/legacy_fixture_writer.cpp
            DEPS tvx_exchange_legacy)
  target_include_directories(tvx_bench_legacy_lines PRIVATE ${PROJECT_SOURCE_DIR}/src)
endif()
