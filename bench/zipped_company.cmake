# Opening and restoring zipped companies, among them ones whose entry goes on for gigabytes past
# their tables, written by the ZIP writer of the store's tests (compiled here when the tests are
# not built).
if(TARGET tvx_core_storage_testing)
  tvx_bench(zipped_company zipped_company_bench.cpp DEPS tvx_bench_support tvx_core_storage_testing)
else()
  find_package(ZLIB REQUIRED)
  tvx_bench(zipped_company zipped_company_bench.cpp ${PROJECT_SOURCE_DIR}/src/core/storage/testing/zipped_tail.cpp
            DEPS tvx_bench_support ZLIB::ZLIB)
endif()
