# The VAT sales register window over the generated company, June 2022: opening it beside its select
# and a bare refill, and its printed report with the table of sums per rate beside the same report
# without it.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(sales_register_window sales_register_window_bench.cpp DEPS tvx_bench_support tvx_features_salesregister_windows
          Qt6::Widgets)
