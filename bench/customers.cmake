# The customer picker over 50 000 generated customers: typing and deleting a name key by key
# beside one case-folded substring pass over the names, and opening it beside select 23 alone.
tvx_bench(customers customers_bench.cpp DEPS tvx_bench_support tvx_features_customers_windows)
