# The VAT invoice list over the generated company, beside reading the same rows from the store's
# tables and indexes directly.
tvx_bench(invoice_lists invoice_lists_bench.cpp DEPS tvx_bench_support)
