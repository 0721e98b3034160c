# The reminders list over 10 000 reminders and demands of 5 overdue items each beside the generated
# company's invoices: opening the list beside the bare refill of its select.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(reminders_list reminders_list_bench.cpp DEPS tvx_bench_support tvx_features_vindication_windows Qt6::Widgets)
