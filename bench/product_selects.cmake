# The products list with its stock over the generated company, beside a plain scan of the
# products and their stock items.
tvx_bench(product_selects product_selects_bench.cpp DEPS tvx_bench_support)
