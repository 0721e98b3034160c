# The fiscal receipts list over 100 000 receipts beside the generated company: opening the list
# beside the bare refill of its select.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(fiscal_receipts_list fiscal_receipts_list_bench.cpp
          DEPS tvx_bench_support tvx_features_fiscal_windows Qt6::Widgets)
