# An old "invoices.dat" with far more document lines than the readers' bound, and the most within
# it: the time and the peak memory of each.
if(TARGET tvx_features_legacy_rules_testing)
  tvx_bench(legacy_lines legacy_lines_bench.cpp DEPS tvx_features_legacy_rules tvx_features_legacy_rules_testing)
else()
  tvx_bench(legacy_lines legacy_lines_bench.cpp ${PROJECT_SOURCE_DIR}/src/features/legacy/rules/testing/legacy_fixture_writer.cpp
            DEPS tvx_features_legacy_rules)
  target_include_directories(tvx_bench_legacy_lines PRIVATE ${PROJECT_SOURCE_DIR}/src)
endif()
