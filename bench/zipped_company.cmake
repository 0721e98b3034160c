# Opening and restoring zipped companies, among them ones whose entry goes on for gigabytes past
# their tables, written by the ZIP writer of the store's tests.
tvx_bench(zipped_company zipped_company_bench.cpp DEPS tvx_bench_support tvx_bench_zip_writer)
