# Window kit: filling the smart list with many rows in grid mode.
tvx_bench(kit kit_bench.cpp DEPS tvx_gui_kit_smartlist)
