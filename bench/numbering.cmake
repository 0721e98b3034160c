# The next number of a series asked of the server with 100 000 invoices stored, beside one plain
# pass over the stored numbers.
tvx_bench(numbering numbering_bench.cpp DEPS tvx_core_queries)
