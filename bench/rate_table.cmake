# Reading a large exchange-rate table of the national bank: its time and the memory it takes.
tvx_bench(rate_table rate_table_bench.cpp DEPS tvx_core_rates)
