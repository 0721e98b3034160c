# The inventory documents list over the generated company with 20 000 goods notes of the four kinds
# in one year: opening the list on all kinds beside the bare refill of select 82.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(inventory_list inventory_list_bench.cpp DEPS tvx_bench_support tvx_features_inventory_windows Qt6::Widgets)
