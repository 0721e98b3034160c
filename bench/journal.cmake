# Saving after a stored change through the storage file's journal over the generated company at
# 10 000 and 100 000 invoices, beside a whole-file save of the same store.
tvx_bench(journal journal_bench.cpp DEPS tvx_bench_support)
