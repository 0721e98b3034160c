# List row logic: refilling a large result with header filters, and refiltering it.
tvx_bench(lists lists_bench.cpp DEPS tvx_ui_lists_base)
