# Window kit: filling the smart list with many rows in grid mode.
tvx_bench(kit kit_bench.cpp DEPS tvx_ui_smartlist)
