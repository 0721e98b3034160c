# The lookups and numbering selects over the generated company, beside reading the same from the
# store's indexes and tables directly.
tvx_bench(queries queries_bench.cpp DEPS tvx_bench_support)
