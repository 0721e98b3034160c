# Converting an old "invoices.dat" of 20 000 documents (invoices with lines, each with its cash
# slip) beside inserting the same current objects into the store directly.
tvx_bench(legacy_conversion legacy_conversion_bench.cpp
          ${PROJECT_SOURCE_DIR}/src/features/legacy/rules/testing/legacy_fixture_writer.cpp
          DEPS tvx_features_legacy_rules)
target_include_directories(tvx_bench_legacy_conversion PRIVATE ${PROJECT_SOURCE_DIR}/src)
