# The invoices list over the generated company, all kinds with the payment columns: selecting
# every row with the sums of the currency columns beside one plain pass adding the same columns,
# and opening the list beside the result frame's refill of the same select.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(invoices_list invoices_list_bench.cpp DEPS tvx_bench_support tvx_features_invoices_windows_list Qt6::Widgets)
