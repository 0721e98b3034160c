# The payment documents list over the generated company's payment documents, all kinds: opening
# the list beside the bare refill of its select, and selecting every row with the sums beside one
# plain pass adding the same columns.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(slips_list slips_list_bench.cpp DEPS tvx_bench_support tvx_features_payments_windows Qt6::Widgets)
